#include <gtest/gtest.h>

#include "plataforma/qv4z/pickle.h"

namespace qv4z {
namespace {

// The writer refuses a text it cannot carry rather than write something else.
TEST(EscrituraPickleUtf8, TextoRotoRechazado) {
    EXPECT_NO_THROW(escribirPickle(Valor("Sal\xC3\xB3n \xF0\x9F\x98\x80")));
    for (const char* roto : {"a\x80", "a\xC0\xAF", "a\xE2\x82", "\xF4\x90\x80\x80"})
        EXPECT_THROW(escribirPickle(Valor(roto)), ErrorPickle) << roto;
}

}  // namespace
}  // namespace qv4z
