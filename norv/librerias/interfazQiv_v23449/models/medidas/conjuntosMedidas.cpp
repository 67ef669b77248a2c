// The measure set record, its lookups by measure kind and the services of its
// improved state.
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"

#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/funcionesTexto.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

// The function-local static makes the first call build and register the class description; later
// calls return the same object, so references to it stay valid and registration runs once.
modelo::Clase& ConjuntoMedidaMejora::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<ConjuntoMedidaMejora>("ConjuntoMedidaMejora")
            .campos({
                modelo::ForeignKey("proyecto").model<Proyecto>().related_name("conjuntos"),
                modelo::OneToOneField("proyectoMejorado")
                    .required(false)
                    .model<Proyecto>()
                    .related_name("conjuntoMejora"),
                modelo::CharField("nombre").required(true).unico(false).verbose_name(
                    "Nombre del conjunto de medidas de mejora"),
                modelo::CharField("caracteristicas")
                    .required(false)
                    .verbose_name("Características del conjunto de medidas de mejora"),
                modelo::CharField("otrosDatos")
                    .required(false)
                    .verbose_name("Otros datos del conjunto de medidas de mejora"),
            })
            .registrar();
    return c;
}

// Naming the base's claseModelo() among the parents makes the base class register before this one,
// whichever of the two is asked for first. Only `ruta` is declared here.
modelo::Clase& ConjuntoMedidaMejoraEdificioCompleto::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<ConjuntoMedidaMejoraEdificioCompleto>(
            "ConjuntoMedidaMejoraEdificioCompleto", {&ConjuntoMedidaMejora::claseModelo()})
            .campos({
                modelo::CharField("ruta").required(true).verbose_name("Ruta del archivo cargado"),
            })
            .registrar();
    return c;
}

// The attribute is created at once holding an empty Dato, so conjuntoQiv() can read it on a set
// that no host group has reached yet.
ConjuntoMedidaMejora::ConjuntoMedidaMejora() {
    set("conjuntoQiv", modelo::Dato());
}

namespace {

// The text a value prints as (records by their own text form).
std::string texto(const modelo::Dato& d) {
    // A Dato can hold a record instead of a plain value, and valor() is read only once that case
    // is ruled out.
    if (d.esRegistro()) return d.repr();
    return d.valor().strEnMensaje();
}

// Kinds are told apart by exact class name: a derived class is not the kind.
template <class T>
std::shared_ptr<T> siEsDeClase(const std::shared_ptr<MedidaMejora>& m) {
    // The name comparison does the choosing, since the cast alone would also accept classes
    // derived from T. A null measure gives nullptr here, so callers need no check of their own.
    if (!m || m->nombreClase() != T::claseModelo().nombre()) return nullptr;
    return std::dynamic_pointer_cast<T>(m);
}

// Keeps the order of `ms` and gives an empty vector, not an error, when no measure is of the kind.
template <class T>
std::vector<std::shared_ptr<T>> deClase(const std::vector<std::shared_ptr<MedidaMejora>>& ms) {
    std::vector<std::shared_ptr<T>> res;
    for (const auto& m : ms) {
        if (auto t = siEsDeClase<T>(m)) res.push_back(std::move(t));
    }
    return res;
}

// Stops at the first match, so with several measures of one kind the earliest in `ms` wins.
template <class T>
std::shared_ptr<T> primeraDeClase(const std::vector<std::shared_ptr<MedidaMejora>>& ms) {
    for (const auto& m : ms) {
        if (auto t = siEsDeClase<T>(m)) return t;
    }
    return nullptr;
}

// `bandera` names a boolean field of the insulation measure. One measure may have several flags
// set and so answer several lookups: with A flagged aislaSuelo and then B flagged aislaFachada and
// aislaSuelo, the floor lookup gives A and the façade lookup gives B.
std::shared_ptr<MedidaMejoraAislamiento> primeraQueAisla(const ConjuntoMedidaMejora& c,
                                                         std::string_view bandera) {
    for (const auto& m : c.listado_medidasMejora_aislamiento()) {
        if (m->getBool(bandera)) return m;
    }
    return nullptr;
}

}  // namespace

// The ASCII filter runs over the joined text, so an accented letter in the name is lost here,
// while elConjunto() keeps it for messages.
std::string ConjuntoMedidaMejora::repr() const {
    return soloAscii(nombreClase() + ": " + texto(get("nombre")));
}

// For a set named "Fase 1" the default `quien` gives "El conjunto «Fase 1»"; the ErrorModelo texts
// below start with it.
std::string ConjuntoMedidaMejora::elConjunto(std::string_view quien) const {
    return std::string(quien) + " «" + texto(get("nombre")) + "»";
}

std::shared_ptr<Proyecto> ConjuntoMedidaMejora::proyecto() const {
    return getRegistro<Proyecto>("proyecto");
}

std::shared_ptr<Proyecto> ConjuntoMedidaMejora::proyectoMejorado() const {
    return getRegistro<Proyecto>("proyectoMejorado");
}

// The shared pointer taken here ends with the call and the caller gets a plain reference, which
// does not keep the project alive by itself.
Proyecto& ConjuntoMedidaMejora::proyectoExigido() const {
    auto p = proyecto();
    if (!p) throw modelo::ErrorModelo(elConjunto() + " no tiene proyecto");
    return *p;
}

// Builds nothing: convierteEnCasoBase() stores the improved project and
// descartarProyectoMejorado() clears it, so a call after the latter throws until a new one is
// stored.
Proyecto& ConjuntoMedidaMejora::proyectoMejoradoExigido() const {
    auto p = proyectoMejorado();
    if (!p) throw modelo::ErrorModelo(elConjunto() + " no tiene proyecto mejorado");
    return *p;
}

// The empty Dato set by the constructor is not a value, so it is turned into a default Valor;
// callers test the result instead of catching an error.
qv4z::Valor ConjuntoMedidaMejora::conjuntoQiv() const {
    const auto& d = get("conjuntoQiv");
    return d.esValor() ? d.valor() : qv4z::Valor();
}

void ConjuntoMedidaMejora::setConjuntoQiv(qv4z::Valor grupo) {
    set("conjuntoQiv", modelo::Dato(std::move(grupo)));
}

// A set without a project gives nullptr here, the same answer as a name not found, where
// proyectoExigido() would throw.
std::shared_ptr<Zona> ConjuntoMedidaMejora::getZona(std::string_view nombre) const {
    auto p = proyecto();
    return p ? p->getZona(nombre) : nullptr;
}

// --- lookups

std::vector<std::shared_ptr<MedidaMejora>> ConjuntoMedidaMejora::medidas() const {
    // The list is made afresh from the related records at each call, so the lookups below follow
    // measures added or removed since. A related record that is not a MedidaMejora is skipped.
    std::vector<std::shared_ptr<MedidaMejora>> res;
    for (const auto& r : relacionados("medidas")) {
        if (auto m = std::dynamic_pointer_cast<MedidaMejora>(r)) res.push_back(std::move(m));
    }
    return res;
}

bool ConjuntoMedidaMejora::tiene_medida_aislamiento() const {
    return primeraDeClase<MedidaMejoraAislamiento>(medidas()) != nullptr;
}
bool ConjuntoMedidaMejora::tiene_medidaMejora_aislamiento() const {
    return tiene_medida_aislamiento();
}
bool ConjuntoMedidaMejora::tiene_medidaMejora_huecos() const {
    return primeraDeClase<MedidaMejoraHueco>(medidas()) != nullptr;
}
bool ConjuntoMedidaMejora::tiene_medidaMejora_PT() const {
    return primeraDeClase<MedidaMejoraPT>(medidas()) != nullptr;
}
// Goes through the getter, so the answer is true exactly when duennoInstalaciones() below takes
// the measure's installations over the project's.
bool ConjuntoMedidaMejora::tiene_medidaMejora_instalaciones() const {
    return get_medidaMejora_instalaciones() != nullptr;
}
std::shared_ptr<MedidaMejoraInstalaciones> ConjuntoMedidaMejora::get_medidaMejora_instalaciones()
    const {
    return primeraDeClase<MedidaMejoraInstalaciones>(medidas());
}

std::vector<std::shared_ptr<MedidaMejoraAislamiento>>
ConjuntoMedidaMejora::listado_medidasMejora_aislamiento() const {
    return deClase<MedidaMejoraAislamiento>(medidas());
}
std::vector<std::shared_ptr<MedidaMejoraHueco>> ConjuntoMedidaMejora::listado_medidasMejora_Hueco()
    const {
    return deClase<MedidaMejoraHueco>(medidas());
}
std::vector<std::shared_ptr<MedidaMejoraPT>> ConjuntoMedidaMejora::listado_medidasMejora_PT()
    const {
    return deClase<MedidaMejoraPT>(medidas());
}

// Writes a tiene_/get_ pair from one flag name, so the two cannot disagree. `sufijo` is pasted
// into the method names, which must match the header's declarations, and `bandera` is the field
// read at run time.
#define NORV_LOOKUP_AISLAMIENTO(sufijo, bandera)                                 \
    bool ConjuntoMedidaMejora::tiene_medidaMejora_aislamiento_##sufijo() const { \
        return primeraQueAisla(*this, bandera) != nullptr;                       \
    }                                                                            \
    std::shared_ptr<MedidaMejoraAislamiento>                                     \
        ConjuntoMedidaMejora::get_medidaMejora_aislamiento_##sufijo() const {    \
        return primeraQueAisla(*this, bandera);                                  \
    }
NORV_LOOKUP_AISLAMIENTO(fachada, "aislaFachada")
NORV_LOOKUP_AISLAMIENTO(cubierta, "aislaCubierta")
NORV_LOOKUP_AISLAMIENTO(suelo, "aislaSuelo")
NORV_LOOKUP_AISLAMIENTO(particionInterior_vertical, "aislaVertical")
NORV_LOOKUP_AISLAMIENTO(particionInterior_horizontalSuperior, "aislaHorizontalSuperior")
NORV_LOOKUP_AISLAMIENTO(particionInterior_horizontalInferior, "aislaHorizontalInferior")
#undef NORV_LOOKUP_AISLAMIENTO

// --- services of the improved state

namespace {

// The services measure holds the complete installations of the improved
// building; without one the project's stay as they are.
const InstalacionesAuxiliar* duennoInstalaciones(const ConjuntoMedidaMejora& c,
                                                 std::shared_ptr<modelo::Model>& sosten) {
    // An existing services measure wins even when it holds no installations: the result is then
    // empty and does not fall back to the project's.
    if (auto m = c.get_medidaMejora_instalaciones()) {
        sosten = m;
        return m.get();
    }
    // The project is handed to `sosten` before the raw pointer is returned, so it outlives this
    // function. With no project `sosten` stays null and proyectoExigido() throws, so the returned
    // pointer is never null.
    auto p = c.proyecto();
    sosten = p;
    return &c.proyectoExigido();
}

}  // namespace

// `s` holds the owner until the returned list has been made; without it the raw pointer could
// outlive its record. The three methods below rely on the same arrangement.
ConjuntoMedidaMejora::Instalaciones ConjuntoMedidaMejora::instalaciones() const {
    std::shared_ptr<modelo::Model> s;
    return duennoInstalaciones(*this, s)->relacionados("instalaciones");
}
ConjuntoMedidaMejora::Instalaciones ConjuntoMedidaMejora::instalacionesTermicas() const {
    std::shared_ptr<modelo::Model> s;
    return duennoInstalaciones(*this, s)->instalacionesTermicas();
}
ConjuntoMedidaMejora::Instalaciones ConjuntoMedidaMejora::instalacionesIluminacion() const {
    std::shared_ptr<modelo::Model> s;
    return duennoInstalaciones(*this, s)->instalacionesIluminacion();
}
ConjuntoMedidaMejora::Instalaciones ConjuntoMedidaMejora::contribucionesEnergeticas() const {
    std::shared_ptr<modelo::Model> s;
    return duennoInstalaciones(*this, s)->contribucionesEnergeticas();
}
// Sums over the list chosen above, so a services measure's lighting replaces the project's in the
// total and is not added to it.
double ConjuntoMedidaMejora::potenciaInstaladaIluminacion() const {
    return sumaPotenciaInstalada(instalacionesIluminacion());
}

}  // namespace norv::interfazQiv
