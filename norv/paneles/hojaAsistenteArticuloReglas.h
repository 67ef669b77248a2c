// The product step's rules that need no window: the order and texts of the
// thickness table, a typed thickness, the thickness of a measure being
// edited, the check before Next and the product's web address.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plataforma/qv4z/valor/cotasEdificio.h"

namespace norv::paneles {

// What the table shows of one characteristic (a thickness variant).
struct DatosCaracteristica {
    long id = 0;
    double espesor = 0;  // mm
    std::string codigo;
    double ancho = 0, largo = 0;  // m
    std::string descripcion;
    bool editable = false;
};

// A description holding "(En rollo)", exactly so, is a roll; anything else a panel.
bool esRollo(std::string_view descripcion);

// Row order of the table as positions into `lista`: panels by ascending
// thickness (equal ones in list order), then rolls by ascending thickness
// with equal rolls in the reverse of their list order.
std::vector<std::size_t> ordenFilas(const std::vector<DatosCaracteristica>& lista);

// Texts of columns 1 to 5 of a row.
std::array<std::string, 5> textosCelda(const DatosCaracteristica& c);

// True when any characteristic's thickness may be typed.
bool hayEditable(const std::vector<DatosCaracteristica>& lista);

// A typed thickness is held to the bound of a catalogue size, in mm.
inline constexpr double kEspesorTecleadoMaximo = qv4z::espesorMaximoProducto * 1000.0;
// And to what a size keeps of it, thousandths of a millimetre: less would be kept as 0.
inline constexpr double kEspesorTecleadoMinimo = 0.001;

// A typed thickness in mm: blanks around it, a decimal comma or point; none
// unless it is a finite number from kEspesorTecleadoMinimo to kEspesorTecleadoMaximo.
std::optional<double> leerEspesorTecleado(std::string_view texto);

// The characteristic a measure of `nuevoEspesor` m loads as the choice: its
// own one when the product lists it, else the last one whose thickness is
// the measure's within 1e-6 mm; none when no thickness matches.
std::optional<long> caracteristicaDeMedida(double nuevoEspesor, std::optional<long> propia,
                                           const std::vector<DatosCaracteristica>& lista);

// The check before Next, untranslated: the empty text when the choice is
// complete; a choice of thickness 0 must be typed first.
std::string textoComprobacion(std::optional<long> elegida,
                              const std::vector<DatosCaracteristica>& lista);

inline constexpr std::string_view kSeleccioneEspesor = "Seleccione un espesor en la tabla";
inline constexpr std::string_view kEditeEspesor =
    "Edite el espesor en la tabla haciendo doble clic";
// A typed thickness refused; {0} and {1} are the bounds.
inline constexpr std::string_view kEspesorTecleadoRechazado =
    "El espesor debe ser un número mayor o igual que {0} y menor o igual que {1}, en milímetros";
inline constexpr std::string_view kNoHayUrl = "No hay URL para este producto";
inline constexpr std::string_view kSinConexionWeb =
    "No se ha podido establecer la conexión a la página web de Norv";

// What the web button does with a product's address.
struct DestinoWeb {
    enum Tipo { SinUrl, Abrir, Rechazar } tipo;
    std::string direccion;  // trimmed, for Abrir
};
// No address, or one of blanks only: SinUrl. An http:// or https://
// address (scheme in any case): Abrir. Anything else is not handed to the
// browser: Rechazar.
DestinoWeb destinoWeb(const std::optional<std::string>& url);

// The name of a measure of a solution at a size (norvModels::nombreMedidaCatalogo).
std::string nombreMedida(std::string_view nombreSolucion, const DatosCaracteristica& talla);

}  // namespace norv::paneles
