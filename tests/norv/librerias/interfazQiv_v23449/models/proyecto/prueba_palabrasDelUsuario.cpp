// What a user reads where a record, a field or a fault is named: the words the host's pages and
// a Spanish speaker use, never a class name or a half-translated phrase.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/lecturaElementoHost.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/particiones.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/exportacionCasoBase.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "tests/comun/fuenteHostFalsa.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;

// The initializer runs before main, so the environment is registered before the tests start, and
// GoogleTest takes ownership of the raw pointer. The variable is there to force that call; no test
// reads it.
const auto* const entorno = ::testing::AddGlobalTestEnvironment(new pruebas::EntornoFuenteFalsa);

// A record left out of the export, as its line of the export's faults starts.
std::string lineaExportacion(std::shared_ptr<modelo::Model> r) {
    // The fault is built with only its record, so the returned line is the heading that names the
    // record, ending in the colon after which a fault's detail would follow.
    return textoErrorExportacion(ErrorExportacion{nullptr, std::move(r), {}});
}

std::string etiqueta(modelo::Clase& c, const char* campo) {
    return c.campo(campo)->descriptor().etiqueta();
}

// Each text is built by a function, not stored ready-made, so the records are created inside the
// loop under the trace of their own case.
TEST(PalabrasDelUsuario, RegistrosCamposYFaltasEnSusPalabras) {
    const struct {
        const char* que;
        std::function<std::string()> texto;
        std::string esperado;  // how the text starts
    } casos[] = {
        {"un puente térmico fuera de la exportación",
         [] {
             return lineaExportacion(
                 modelo::crear<PuenteTermico>({{"nombre", "PT forjados fachada Sur"}}));
         },
         "Puente térmico «PT forjados fachada Sur»:"},
        {"un hueco fuera de la exportación",
         [] {
             return lineaExportacion(
                 modelo::crear<HuecoEstimado>({{"nombre", "Ventanas salón Sur"}}));
         },
         "Hueco (Estimado) «Ventanas salón Sur»:"},
        {"la U de una partición",
         [] { return etiqueta(ParticionInteriorConocida::claseModelo(), "uConocida"); },
         "Transmitancia térmica de la partición [W/m²K]"},
        {"el espesor de un material", [] { return etiqueta(Material::claseModelo(), "espesor"); },
         "Espesor por defecto para la creación del sistema constructivo (m)"},
        {"un elemento que falta en un bloque",
         [] {
             auto c = modelo::crear<Cerramiento>({{"nombre", "Muro"}});
             try {
                 // The list holds two items and position 3 is asked for, so the call must throw;
                 // the message joins the record, the position and the block name given here.
                 itemElemento(*c, Valor::lista({1, 2}), 3, "el bloque del tipo");
             } catch (const qv4z::ErrorValor& e) {
                 return std::string(e.what());
             }
             // Reached when nothing was thrown: the empty text cannot match the expected start, so
             // the case fails.
             return std::string();
         },
         "El cerramiento Muro: falta el elemento 3 del bloque del tipo"},
        {"la cabecera de las comprobaciones",
         [] { return modelo::crear<Proyecto>()->comprobarDatosParaCertificar().second; },
         "Revise los siguientes datos del proyecto:\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const std::string texto = c.texto();
        // Comparing only the start leaves the rest of each message free to change. A text shorter
        // than expected is also fine for substr from 0: it yields what there is and the comparison
        // fails.
        EXPECT_EQ(texto.substr(0, c.esperado.size()), c.esperado) << texto;
    }
}

}  // namespace
