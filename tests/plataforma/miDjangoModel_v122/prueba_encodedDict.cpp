#include "plataforma/miDjangoModel_v122/encodedDict.h"

#include <cmath>

#include "base.h"

namespace prueba {
namespace {

using qv4z::Valor;

TEST_F(ConRegistrosVacios, EncodedDictParaJson) {
    auto ed = modelo::crear<Edificio>();
    ed->setId(77);
    using namespace std::chrono;
    auto j = modelo::encoded_dict({{"texto", "Técnico"},
                                   {"bytes", Valor::bytes("t\xe9"
                                                          "cnico")},
                                   {"numero", 2.5},
                                   {"noFinito", std::nan("")},
                                   {"nada", nullptr},
                                   {"lista", Valor::tupla({1, "a"})},
                                   {"registro", ed},
                                   {"fecha", year(2021) / March / day(5)}});
    EXPECT_EQ(j.dump(),
              R"({"texto":"Técnico","bytes":"técnico","numero":2.5,"noFinito":null,"nada":null,)"
              R"("lista":[1,"a"],"registro":77,"fecha":"05/03/2021"})");
    auto m = Valor::mapa({{"a", 1}, {"b", Valor::lista({true})}});
    EXPECT_EQ(modelo::encoded_dict(m).dump(), R"({"a":1,"b":[true]})");
    EXPECT_THROW(modelo::encoded_dict(Valor(1)), modelo::ErrorModelo);
}

}  // namespace
}  // namespace prueba
