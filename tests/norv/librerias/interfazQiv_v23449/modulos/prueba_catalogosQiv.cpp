/*
 * Pins the fuel dictionary at eight entries, where some keys map to another text and some to
 * themselves, and a renamed text is no key.
 */
#include "norv/librerias/interfazQiv_v23449/catalogosQiv.h"

#include <gtest/gtest.h>

namespace {

TEST(CatalogosQiv, CombustiblesDelHost) {
    const auto& d = norv::interfazQiv::diccCombustibles();
    EXPECT_EQ(d.size(), 8u);
    EXPECT_EQ(d.at("Biomasa/Renovable"), "Biomasa no densificada");
    EXPECT_EQ(d.at("BiomasaDens"), "Biomasa densificada (pelets)");
    EXPECT_EQ(d.at("Electricidad"), "Electricidad");
    EXPECT_EQ(d.at("Gasóleo-C"), "Gasóleo-C");
    EXPECT_EQ(d.count("Biomasa no densificada"), 0u);
}

}  // namespace
