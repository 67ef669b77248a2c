// The host's improvement-measure groups. What a project file stores of a
// group is its attribute map (nombre, mejoras, caracteristicas, otrosDatos,
// conjuntomedidamejora); the rated buildings are rebuilt by the rating.
#pragma once

#include "plataforma/qv4z/valor/objetoHost.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string_view>

namespace qv4z::MedidasDeMejora::objetoGrupoMejoras {

inline const ReferenciaClase claseGrupoMedidasMejora{"MedidasDeMejora.objetoGrupoMejoras",
                                                     "grupoMedidasMejora"};
inline const ReferenciaClase claseMejoraEdificioCompleto{"MedidasDeMejora.objetoGrupoMejoras",
                                                         "mejoraEdificioCompleto"};

// A group of measures on the building `datosEdificioOriginal`.
class grupoMedidasMejora : public ObjetoHost {
  public:
    struct Args {
        Valor nombre = Valor::bytes("");
        Valor datosEdificioOriginal{};   // host building-calculation object (or None)
        Valor mejoras = Valor::lista();  // [envelope entries, services entry]
    };
    // As the file reader makes it: no attributes until its state is loaded.
    grupoMedidasMejora();
    explicit grupoMedidasMejora(Args a);
    static std::shared_ptr<grupoMedidasMejora> crear(Args a);

    Valor nombre() const { return get("nombre", Valor()); }
    Valor mejoras() const { return get("mejoras", Valor()); }
    void setMejoras(Valor v) { set("mejoras", std::move(v)); }
    Valor caracteristicas() const { return get("caracteristicas", Valor()); }
    Valor otrosDatos() const { return get("otrosDatos", Valor()); }

    // Not stored in a project file.
    Valor datosEdificioOriginal;

    std::shared_ptr<ObjetoHost> crearCopia() const override;
    void copiarProfundo(MemoCopia& memo) override;

    // Builds and rates the improved building (datosEdificio::calificacionGrupo);
    // datosEdificio::ErrorGrupo when the group cannot give one.
    void calificacion();
};

// A whole-building measure: the improved building is another host project file.
class mejoraEdificioCompleto : public ObjetoHost {
  public:
    struct Args {
        Valor nombre = Valor::bytes("");
        Valor datosEdificioOriginal{};
        Valor fileName = Valor::bytes("");  // path of the improved building's project file
        Valor caracteristicas = Valor::bytes("");
        Valor otrosDatos = Valor::bytes("");
    };
    mejoraEdificioCompleto();
    explicit mejoraEdificioCompleto(Args a);
    static std::shared_ptr<mejoraEdificioCompleto> crear(Args a);

    Valor nombre() const { return get("nombre", Valor()); }
    // The path of the other project file (readable and writable).
    Valor mejoras() const { return get("mejoras", Valor()); }
    void setMejoras(Valor ruta) { set("mejoras", std::move(ruta)); }
    Valor caracteristicas() const { return get("caracteristicas", Valor()); }
    Valor otrosDatos() const { return get("otrosDatos", Valor()); }

    Valor datosEdificioOriginal;

    std::shared_ptr<ObjetoHost> crearCopia() const override;
    void copiarProfundo(MemoCopia& memo) override;

    // Reads and rates the other project file, found from the folder `carpetaProyecto` of the
    // project it improves (datosEdificio::calificacionMejoraEdificioCompleto).
    void calificacion(const std::filesystem::path& carpetaProyecto);
};

// The group attribute that narrows its insulation measures to chosen elements:
// a map from the measure's name to the element names (calificacionGrupo).
inline constexpr const char* kElementosPorMedida = "elementosPorMedida";

// What a project file keeps of a group or whole-building measure. The rating's
// results (datosNuevoEdificio, cerramientosMejorados, ...) are rebuilt by
// rating again, so they are not written. A file without the element choice
// (written before it was kept) rates each measure on every element of its kinds.
inline constexpr std::array<std::string_view, 6> atributosGuardados{
    "nombre",           "mejoras", "caracteristicas", "otrosDatos", "conjuntomedidamejora",
    kElementosPorMedida};

// For writing a project file: a group or whole-building measure becomes a copy
// holding only `atributosGuardados` (values shared, the original untouched);
// any other value is returned as it is.
Valor paraArchivo(const Valor& grupo);

// Lets the project-file reader make both classes. Call once at start-up.
void registrarClasesHost();

}  // namespace qv4z::MedidasDeMejora::objetoGrupoMejoras
