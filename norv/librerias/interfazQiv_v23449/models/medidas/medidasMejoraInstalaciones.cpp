// The services measure's installations: read from the host's services entry,
// written back for the host's rating, copied from the base project, handed to
// a project as its own, and taken out by covered services.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/tiposInstalacion.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace norv::interfazQiv {

using qv4z::Valor;

namespace {

namespace pi = qv4z::posiciones::datosInstalaciones;
namespace pa = qv4z::posiciones::auxiliar;

// The services entry: ["", twelve installation groups, True].
namespace entrada {
[[maybe_unused]] inline constexpr int vacio = 0, grupos = 1, tieneMedida = 2;
}

constexpr std::array<const char*, pi::tamano> kNombresGrupo{"ACS",
                                                            "calefacción",
                                                            "refrigeración",
                                                            "climatización",
                                                            "mixto2",
                                                            "mixto3",
                                                            "contribuciones energéticas",
                                                            "iluminación",
                                                            "aire primario",
                                                            "ventiladores",
                                                            "bombas",
                                                            "torres de refrigeración"};

// The services a generator group stands for: hot water, heating, cooling.
constexpr bool kServiciosGrupo[6][3] = {{true, false, false}, {false, true, false},
                                        {false, false, true}, {false, true, true},
                                        {true, true, false},  {true, true, true}};

bool esGrupoGeneradores(int g) {
    return g >= pi::primerGrupoGeneradores && g <= pi::ultimoGrupoGeneradores;
}

// Reads a services entry on behalf of one measure: every message names the
// measure, the group and the row.
class LectorInstalaciones {
  public:
    explicit LectorInstalaciones(std::string medida) : medida_(std::move(medida)) {}

    [[noreturn]] void fallo(const std::string& donde, const std::string& problema) const {
        throw ErrorMedidaMejora(medida_ + ": " + donde + ": " + problema);
    }

    static std::string fila(int grupo, const Valor& f) {
        std::string nombre = f.esSecuencia() && !f.empty() ? f[0].str() : f.repr(40);
        return "grupo " + std::to_string(grupo) + " (" + kNombresGrupo[grupo] + "), fila '" +
               qv4z::extracto(nombre) + "'";
    }

    // The twelve groups of a services entry.
    const Valor& grupos(const Valor& registro) const {
        if (!registro.esSecuencia() || registro.size() <= entrada::grupos)
            fallo("entrada de instalaciones",
                  "no tiene la lista de grupos (" + qv4z::extracto(registro.repr(60)) + ")");
        const Valor& g = registro[entrada::grupos];
        if (!g.esSecuencia() || g.size() < pi::tamano)
            fallo("entrada de instalaciones", "necesita " + std::to_string(pi::tamano) +
                                                  " grupos de instalaciones (" +
                                                  qv4z::extracto(g.repr(60)) + ")");
        for (int i = 0; i < static_cast<int>(pi::tamano); ++i)
            if (!g[i].esSecuencia())
                fallo("grupo " + std::to_string(i) + " (" + kNombresGrupo[i] + ")",
                      "no es una lista");
        return g;
    }

    // The row of the kind table a host row belongs to.
    const FilaTipo<Instalacion>& claseDe(int grupo, const Valor& f) const {
        if (!f.esSecuencia()) fallo(fila(grupo, f), "no es una lista");
        // Fans, pumps and towers: the table reads their host codes itself.
        if (grupo == pi::ventiladores || grupo == pi::bombas || grupo == pi::torres)
            for (int i : {pa::tipo, pa::modo}) {
                if (f.size() <= static_cast<std::size_t>(i))
                    fallo(fila(grupo, f), "no tiene el elemento " + std::to_string(i));
                const Valor& v = f[i];
                if (!v.esEntero() || v.esBool() || v.comoEntero() < 0)
                    fallo(fila(grupo, f), "el elemento " + std::to_string(i) + " ('" +
                                              qv4z::extractoStr(v) +
                                              "') no es una posición de lista");
            }
        const FilaTipo<Instalacion>* r = tablaTiposInstalacion(grupo).buscar(f);
        if (!r) fallo(fila(grupo, f), "ningún tipo de instalación para " + claves(grupo, f));
        return *r;
    }

  private:
    static std::string claves(int grupo, const Valor& f) {
        std::vector<int> items;
        if (esGrupoGeneradores(grupo))
            items = {qv4z::posiciones::generador::tipo, qv4z::posiciones::generador::combustible,
                     qv4z::posiciones::generador::modo};
        else if (grupo == pi::iluminacion)
            items = {qv4z::posiciones::iluminacion::modo};
        else
            items = {pa::tipo, pa::modo};
        std::string res;
        for (int i : items) {
            if (!res.empty()) res += " / ";
            res += static_cast<std::size_t>(i) < f.size()
                       ? "'" + qv4z::extractoStr(f[i]) + "'"
                       : "(sin elemento " + std::to_string(i) + ")";
        }
        return res;
    }

    std::string medida_;
};

}  // namespace

// --- host exchange --------------------------------------------------------------

Valor MedidaMejoraInstalaciones::exportarAAplicacionQiv() {
    Valor grupos = getArrayAplicacionQivInstalaciones();
    // Rows of kinds this system cannot read yet go back as they came.
    if (tieneAtributo("filasSinImportar")) {
        const Valor guardadas = getValor("filasSinImportar");
        for (int g = 0; g < static_cast<int>(pi::tamano); ++g)
            for (const auto& f : guardadas[g].comoLista()) grupos[g].push(f);
    }
    return Valor::lista({Valor::bytes(""), grupos, Valor(true)});
}

namespace {

// Makes the records of the chosen rows, in order; rows of kinds not readable yet are kept.
void crearInstalaciones(MedidaMejoraInstalaciones& m, int grupo,
                        const std::vector<std::pair<const FilaTipo<Instalacion>*, Valor>>& filas,
                        bool acs, bool cal, bool ref) {
    auto yo = std::dynamic_pointer_cast<MedidaMejoraInstalaciones>(m.shared_from_this());
    for (const auto& [tipo, fila] : filas) {
        if (!tipo->importable) {
            Valor guardadas =
                m.tieneAtributo("filasSinImportar") ? m.getValor("filasSinImportar") : Valor();
            if (guardadas.esNone()) {
                guardadas = Valor::lista();
                for (std::size_t i = 0; i < pi::tamano; ++i) guardadas.push(Valor::lista());
                m.set("filasSinImportar", guardadas);
            }
            guardadas[grupo].push(fila);
            continue;
        }
        auto r = tipo->crear();
        if (esGrupoGeneradores(grupo)) {
            r->set("servicioACS", acs);
            r->set("servicioCal", cal);
            r->set("servicioRef", ref);
        }
        r->set("medida", yo);
        r->importarDeQiv(fila);
    }
}

}  // namespace

void MedidaMejoraInstalaciones::importarDeQivInstalacionesSegunServicioCubierto(
    const Valor& listadoInstalacionesQiv, bool servicioACS, bool servicioCal, bool servicioRef) {
    const LectorInstalaciones leer(descripcion());
    if (!listadoInstalacionesQiv.esSecuencia())
        leer.fallo("generadores", "la lista de generadores no es una lista");
    // The group whose services these are, for the messages; any generator group reads alike.
    int grupo = pi::primerGrupoGeneradores;
    for (int g = pi::primerGrupoGeneradores; g <= pi::ultimoGrupoGeneradores; ++g)
        if (kServiciosGrupo[g][0] == servicioACS && kServiciosGrupo[g][1] == servicioCal &&
            kServiciosGrupo[g][2] == servicioRef)
            grupo = g;
    std::vector<std::pair<const FilaTipo<Instalacion>*, Valor>> filas;
    for (const auto& f : listadoInstalacionesQiv.comoLista())
        filas.emplace_back(&leer.claseDe(grupo, f), f);
    crearInstalaciones(*this, grupo, filas, servicioACS, servicioCal, servicioRef);
}

void MedidaMejoraInstalaciones::importarDeQivInstalaciones() {
    const LectorInstalaciones leer(descripcion());
    const Valor& grupos = leer.grupos(datosOriginalQiv());
    // Every row's class first: a row that fits no kind stops the import before any record.
    std::vector<std::vector<std::pair<const FilaTipo<Instalacion>*, Valor>>> elegidas(pi::tamano);
    for (int g = 0; g < static_cast<int>(pi::tamano); ++g)
        for (const auto& f : grupos[g].comoLista())
            elegidas[g].emplace_back(&leer.claseDe(g, f), f);
    for (int g = 0; g < static_cast<int>(pi::tamano); ++g) {
        const bool gen = esGrupoGeneradores(g);
        crearInstalaciones(*this, g, elegidas[g], gen && kServiciosGrupo[g][0],
                           gen && kServiciosGrupo[g][1], gen && kServiciosGrupo[g][2]);
    }
}

// --- copies and the base case ---------------------------------------------------

namespace {

// A copy of an installation with the given relations, its tank copied with it.
std::shared_ptr<modelo::Model> copiaConDeposito(const modelo::Model& r,
                                                const modelo::Valores& relaciones) {
    auto copia = modelo::duplicar(r, relaciones);
    if (auto deposito = r.relacionado("depositoAcumulacion"))
        deposito->duplicar({{"equipoGeneracion", copia}});
    return copia;
}

}  // namespace

void MedidaMejoraInstalaciones::cargarInstalacionesOriginales() {
    auto p = proyectoBase();
    if (!p->tieneInstalaciones()) return;
    auto yo = std::dynamic_pointer_cast<MedidaMejoraInstalaciones>(shared_from_this());
    for (const auto& i : std::as_const(*p).relacionados("instalaciones")) {
        if (i->get("medida").verdad()) continue;
        copiaConDeposito(*i, {{"proyecto", nullptr}, {"medida", yo}});
    }
}

void MedidaMejoraInstalaciones::exportarComoCasoBase(const std::shared_ptr<Proyecto>& proyecto) {
    const LectorInstalaciones leer(descripcion());
    if (!proyecto) leer.fallo("exportarComoCasoBase", "sin proyecto");
    auto snapshot = proyecto->qiv();
    if (!snapshot)
        leer.fallo("exportarComoCasoBase", "el proyecto no tiene instantánea del anfitrión");
    // Only a measure read from the host has installation groups to give.
    const Valor grupos = leer.grupos(datosOriginalQiv());
    for (int g = 0; g < static_cast<int>(pi::tamano); ++g)
        for (const auto& f : grupos[g].comoLista()) leer.claseDe(g, f);

    auto lista = proyecto->relacionados("instalaciones");
    const auto anteriores = lista.objetos();
    for (auto it = anteriores.rbegin(); it != anteriores.rend(); ++it) {
        const auto& r = *it;
        lista.remove(*r);
        // The replaced installations go for good, their tanks with them.
        if (auto deposito = r->relacionado("depositoAcumulacion")) deposito->delete_();
        r->delete_();
    }
    // The snapshot's own groups: later changes to either side stay apart.
    snapshot->set("datosInstalaciones", grupos.copiaProfunda());
    norv::interfazQiv::importarDeQivInstalaciones(*proyecto);
}

}  // namespace norv::interfazQiv
