/*
 * Implements the two kinds of improvement measure, their copying, their reduced form for project
 * files and the hand-over to the rating functions. Both keep their stored data in the ObjetoHost
 * attribute map under the same keys, while the original building is a plain member beside it. That
 * split decides what gets written and what deep copying must handle separately.
 */
#include "plataforma/qv4z/MedidasDeMejora/objetoGrupoMejoras.h"

#include "plataforma/qv4z/datosEdificio/calificacionGrupos.h"

namespace qv4z::MedidasDeMejora::objetoGrupoMejoras {

grupoMedidasMejora::grupoMedidasMejora() : ObjetoHost(claseGrupoMedidasMejora) {}

grupoMedidasMejora::grupoMedidasMejora(Args a) : ObjetoHost(claseGrupoMedidasMejora) {
    set("nombre", std::move(a.nombre));
    set("mejoras", std::move(a.mejoras));
    set("caracteristicas", Valor::bytes(""));
    set("otrosDatos", Valor::bytes(""));
    // Kept as a member and not with set(), so it never enters the attribute map that paraArchivo
    // filters.
    datosEdificioOriginal = std::move(a.datosEdificioOriginal);
}

std::shared_ptr<grupoMedidasMejora> grupoMedidasMejora::crear(Args a) {
    return std::make_shared<grupoMedidasMejora>(std::move(a));
}

std::shared_ptr<ObjetoHost> grupoMedidasMejora::crearCopia() const {
    return std::make_shared<grupoMedidasMejora>(*this);
}

// The building lies outside the attribute map, so it needs its own deep copy, made with the
// caller's memo.
void grupoMedidasMejora::copiarProfundo(MemoCopia& memo) {
    datosEdificioOriginal = datosEdificioOriginal.copiaProfunda(memo);
}

mejoraEdificioCompleto::mejoraEdificioCompleto() : ObjetoHost(claseMejoraEdificioCompleto) {}

// The file path goes under "mejoras", the key where grupoMedidasMejora holds its list of measures;
// code reading that key must check the class first.
mejoraEdificioCompleto::mejoraEdificioCompleto(Args a) : ObjetoHost(claseMejoraEdificioCompleto) {
    set("nombre", std::move(a.nombre));
    set("mejoras", std::move(a.fileName));
    set("caracteristicas", std::move(a.caracteristicas));
    set("otrosDatos", std::move(a.otrosDatos));
    datosEdificioOriginal = std::move(a.datosEdificioOriginal);
}

std::shared_ptr<mejoraEdificioCompleto> mejoraEdificioCompleto::crear(Args a) {
    return std::make_shared<mejoraEdificioCompleto>(std::move(a));
}

std::shared_ptr<ObjetoHost> mejoraEdificioCompleto::crearCopia() const {
    return std::make_shared<mejoraEdificioCompleto>(*this);
}

void mejoraEdificioCompleto::copiarProfundo(MemoCopia& memo) {
    datosEdificioOriginal = datosEdificioOriginal.copiaProfunda(memo);
}

Valor paraArchivo(const Valor& grupo) {
    if (!grupo.esObjeto()) return grupo;
    const auto o = grupo.comoObjeto();
    // The class reference decides, not the C++ type; objects of other classes come back as the
    // same shared object.
    if (o->clase() != claseGrupoMedidasMejora && o->clase() != claseMejoraEdificioCompleto)
        return grupo;
    // crearCopia keeps the concrete class; its attributes are then emptied and refilled from the
    // original.
    auto copia = o->crearCopia();
    copia->estado().clear();
    // Walks the original's attributes, so a saved name the group lacks is left out rather than
    // added empty.
    for (const auto& [clave, valor] : o->estado())
        for (auto nombre : atributosGuardados)
            if (clave == Valor(nombre)) copia->estado().asignar(clave, valor);
    return Valor(copia);
}

void registrarClasesHost() {
    registrarClaseHost(claseGrupoMedidasMejora,
                       [] { return std::make_shared<grupoMedidasMejora>(); });
    registrarClaseHost(claseMejoraEdificioCompleto,
                       [] { return std::make_shared<mejoraEdificioCompleto>(); });
}

// Passes the group itself by reference along with the building it improves, so both must be set
// before rating.
void grupoMedidasMejora::calificacion() {
    datosEdificio::calificacionGrupo(*this, datosEdificioOriginal);
}

void mejoraEdificioCompleto::calificacion(const std::filesystem::path& carpetaProyecto) {
    datosEdificio::calificacionMejoraEdificioCompleto(*this, datosEdificioOriginal,
                                                      carpetaProyecto);
}

}  // namespace qv4z::MedidasDeMejora::objetoGrupoMejoras
