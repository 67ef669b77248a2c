// A project with one element of every kind that writes a surface (and the
// kinds that write none), zones named with blanks and accents and walls with
// several openings and multipliers: its whole gbXML document is valid against
// the official schema, every reference resolves, and one seed gives the same
// surfaces twice.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/particiones.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/suelos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/documentos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "tests/comun/fuenteHostFalsa.h"
#include "tests/comun/registrosPrueba.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/proyecto/documentos/validacionEsquema.h"

namespace {

using namespace norv::interfazQiv;

const auto* const entorno = ::testing::AddGlobalTestEnvironment(new pruebas::EntornoFuenteFalsa);

const std::string kEsquema = NORV_ESQUEMA_GBXML;

std::string texto(pugi::xml_node n) {
    std::ostringstream s;
    n.print(s);
    return s.str();
}

class ProyectoConTodasLasSuperficies : public ::testing::Test {
  protected:
    void SetUp() override {
        p = pruebas::proyectoGbXML();
        auto sala = zona("Sala de reuniones");
        auto almacen = zona("Almacén Ñ 2");
        sistema = modelo::crear<SistemaConstructivo>({{"proyecto", p}, {"nombre", "Muro"}});
        sistema->set("material1", modelo::crear<pruebas::MaterialPrueba>({{"nombre", "Ladrillo"}}));

        auto sur = elemento<FachadaExteriorDefecto>(
            "Fachada sur", sala, {{"orientacion", "Sur"}, {"longitud", 12.0}, {"altura", 3.0}});
        hueco(sur, "V1", {{"longitud", 1.2}, {"altura", 1.5}, {"multiplicador", 3.0}});
        hueco(sur, "V2", {{"superficie", 2.0}});
        hueco(sur, "V3", {{"longitud", 0.9}, {"altura", 2.1}, {"multiplicador", 0.0}});
        auto este = elemento<FachadaExteriorEstimada>(
            "Fachada este", almacen, {{"orientacion", "NE"}, {"superficie", 30.0}});
        hueco(este, "V4", {{"longitud", 1.0}, {"altura", 1.0}, {"multiplicador", 2.0}});
        hueco(este, "V5", {{"longitud", 2.0}, {"altura", 1.0}});
        // No height: no outline, and the rest of the document as usual.
        elemento<FachadaExteriorConocida>("Fachada oeste", sala,
                                          {{"orientacion", "Oeste"}, {"longitud", 7.0}});
        elemento<SueloExteriorDefecto>("Voladizo", sala, {{"superficie", 9.0}});
        elemento<SueloExteriorEstimada>("Porche", nullptr, {{"longitud", 3.0}, {"altura", 2.0}});
        elemento<SueloExteriorConocida>("Suelo conocido", sala, {{"superficie", 4.0}});
        elemento<SueloTerrenoEstimado>("Solera", sala, {{"superficie", 20.0}});
        elemento<SueloTerrenoDefecto>("Solera 2", almacen, {{"longitud", 5.0}});
        elemento<SueloTerrenoConocido>("Solera conocida", almacen, {{"superficie", 4.0}});
        elemento<ParticionInteriorVerticalEstimada>("Tabique garaje", sala, {{"superficie", 20.0}});
        elemento<ParticionInteriorVerticalDefecto>("Tabique trastero", almacen,
                                                   {{"longitud", 4.0}, {"altura", 2.5}});
        elemento<ParticionInteriorVerticalConocida>("Tabique escalera", sala,
                                                    {{"superficie", 20.0}});
        elemento<ParticionHorizontalSuperiorConocida>("Techo bajo cubierta", sala,
                                                      {{"longitud", 5.0}, {"superficie", 9.0}});
        elemento<ParticionHorizontalSuperiorEstimada>("Techo 2", almacen, {{"superficie", 16.0}});
        elemento<ParticionHorizontalSuperiorDefecto>("Techo 3", sala,
                                                     {{"longitud", 2.0}, {"altura", 3.0}});
        elemento<ParticionHorizontalInferiorConocida>("Suelo sobre garaje", sala,
                                                      {{"altura", 4.0}, {"superficie", 12.0}});
        elemento<ParticionHorizontalInferiorEstimada>("Suelo 2", almacen, {{"superficie", 6.25}});
        elemento<ParticionHorizontalInferiorDefecto>("Suelo 3", almacen, {{"superficie", 6.25}});
    }
    std::shared_ptr<Zona> zona(const std::string& nombre) {
        auto z = modelo::crear<Zona>({{"proyecto", p}, {"nombre", nombre}});
        z->set("superficie", 40.0);
        return z;
    }
    template <class T>
    std::shared_ptr<T> elemento(const std::string& nombre, const std::shared_ptr<Zona>& z,
                                const modelo::Valores& valores) {
        auto c = modelo::crear<T>();
        c->set("proyecto", p);
        c->set("nombre", nombre);
        c->set("zona", z);
        c->set("sistemaConstructivo", sistema);
        // Known by its values: the construction is written from them.
        if constexpr (std::is_base_of_v<CerramientoConocido, T>) {
            c->set("definidoPorCapas", false);
            c->set("uConocida", 0.5);
            c->set("masaM2Conocida", 200.0);
        }
        for (const auto& [campo, valor] : valores) c->set(campo, valor);
        return c;
    }
    void hueco(const std::shared_ptr<Cerramiento>& muro, const std::string& nombre,
               modelo::Kwargs medidas) {
        medidas.insert({{"proyecto", p},
                        {"cerramiento", muro},
                        {"nombre", nombre},
                        {"porcMarco", 30.0},
                        {"UvidrioConocido", 2.7},
                        {"GvidrioConocido", 0.75},
                        {"UmarcoConocido", 5.7}});
        Hueco::crearConArgumentos<HuecoConocido>(medidas);
    }
    std::vector<std::string> superficies() {
        fijarSemillaCoordenadasAleatorias(kSemillaCoordenadasAleatoriasPorDefecto);
        auto doc = documentoGbXML(*p);
        std::vector<std::string> r;
        for (auto s = doc->document_element().child("Campus").child("Surface"); s;
             s = s.next_sibling("Surface"))
            r.push_back(texto(s));
        return r;
    }
    std::shared_ptr<Proyecto> p;
    std::shared_ptr<SistemaConstructivo> sistema;
};

TEST_F(ProyectoConTodasLasSuperficies, DocumentoValidoConSusReferencias) {
    auto doc = documentoGbXML(*p);  // throws on an id used twice or a reference to nothing
    std::ostringstream s;
    doc->save(s);
    EXPECT_EQ(pruebas::erroresEsquema(s.str(), kEsquema), "") << s.str();

    std::vector<std::string> tipos;
    std::size_t aperturas = 0;
    for (auto sup = doc->document_element().child("Campus").child("Surface"); sup;
         sup = sup.next_sibling("Surface")) {
        tipos.emplace_back(sup.attribute("surfaceType").value());
        for (auto o : sup.children("Opening")) {
            (void)o;
            ++aperturas;
        }
    }
    EXPECT_EQ(tipos,
              (std::vector<std::string>{
                  "ExteriorWall", "ExteriorWall", "ExteriorWall", "ExposedFloor", "ExposedFloor",
                  "SlabOnGrade", "SlabOnGrade", "InteriorWall", "InteriorWall", "InteriorWall",
                  "Ceiling", "Ceiling", "Ceiling", "InteriorFloor", "InteriorFloor"}));
    EXPECT_EQ(aperturas, 5u);
}

TEST_F(ProyectoConTodasLasSuperficies, UnaSemillaDaLasMismasSuperficies) {
    const auto primera = superficies();
    ASSERT_EQ(primera.size(), 15u);
    EXPECT_EQ(superficies(), primera);
}

}  // namespace
