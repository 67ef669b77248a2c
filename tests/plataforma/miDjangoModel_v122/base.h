// Every test starts with empty registries: they are process-wide.
#pragma once

#include <gtest/gtest.h>

#include "clasesPrueba.h"

namespace prueba {

class ConRegistrosVacios : public ::testing::Test {
  protected:
    void SetUp() override {
        for (auto* c : modelo::Clase::todas()) c->reset();
    }
};

// The plain attribute "n" of each record, in order: readable expectations.
template <class L>
std::vector<std::string> nombres(const L& lista) {
    std::vector<std::string> res;
    for (const auto& r : lista) res.push_back(r->getText("n"));
    return res;
}

}  // namespace prueba
