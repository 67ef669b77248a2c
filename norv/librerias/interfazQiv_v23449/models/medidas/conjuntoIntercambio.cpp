// Reading a set from its host group, handing it back and rating it.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/tablaTipos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/valoresTexto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/MedidasDeMejora/objetoGrupoMejoras.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/datosEdificio/calificacionGrupos.h"

namespace norv::interfazQiv {

namespace grupos = qv4z::MedidasDeMejora::objetoGrupoMejoras;
using qv4z::Valor;

namespace {

// Positions of a group's `mejoras` and of its entries.
namespace mejoras {
inline constexpr int envolvente = 0, servicios = 1;
inline constexpr int nombre = 0, tipo = 1;    // of an envelope entry
inline constexpr int hayMedidaServicios = 2;  // of the services entry
inline constexpr const char* kAislamiento = "Adición de Aislamiento Térmico";
inline constexpr const char* kHueco = "Sustitución/mejora de Huecos";
inline constexpr const char* kPuentes = "Mejora de Puentes Térmicos";
}  // namespace mejoras

// What a malformed host group says: the set, and the measure and item when known.
[[noreturn]] void errorGrupo(const ConjuntoMedidaMejora& c, const std::string& que) {
    throw ErrorConjunto(
        "Conjunto de medidas de mejora '" + c.getValor("nombre").strEnMensaje() + "': " + que, que);
}

std::shared_ptr<grupos::grupoMedidasMejora> grupoDe(const ConjuntoMedidaMejora& c, const Valor& v) {
    std::shared_ptr<grupos::grupoMedidasMejora> g;
    if (v.esObjeto()) g = std::dynamic_pointer_cast<grupos::grupoMedidasMejora>(v.comoObjeto());
    if (!g) errorGrupo(c, "no tiene grupo de medidas del anfitrión");
    return g;
}

// The host group of the set's name in its project's snapshot, which a set made anew in place of
// another writes over: none when there is none.
std::shared_ptr<qv4z::ObjetoHost> grupoDelNombre(const ConjuntoMedidaMejora& c) {
    const auto p = c.proyecto();
    const auto q = p ? p->qiv() : nullptr;
    const Valor grupos = q ? q->listadoConjuntosMMUsuario() : Valor();
    if (!grupos.esSecuencia()) return nullptr;
    for (const auto& g : grupos.comoLista())
        if (g.esObjeto() && g.comoObjeto()->get("nombre", Valor()) == c.getValor("nombre"))
            return g.comoObjeto();
    return nullptr;
}

// A group's measures ([envelope entries, services entry]) in the forms `anteriores` held them:
// each envelope entry against the entry of its measure's name there, wherever it stood, so
// that a measure added or taken out before it leaves its forms as they were. One entry that
// goes and one that comes are the measure an edit made in place of another, under a new name:
// the new one against the one it replaces.
void mejorasConForma(Valor& nuevas, const Valor& anteriores) {
    if (!nuevas.esLista() || nuevas.size() < 2 || !anteriores.esSecuencia() ||
        anteriores.size() < 2 || !nuevas[0].esLista() || !anteriores[0].esSecuencia())
        return;
    const qv4z::Lista& antes = anteriores[0].comoLista();
    std::vector<bool> usada(antes.size(), false);
    const auto nombre = [](const Valor& e) {
        return e.esSecuencia() && !e.empty() ? e[0] : Valor();
    };
    std::vector<Valor*> sinPareja;
    for (Valor& entrada : nuevas[0].comoLista()) {
        bool hallada = false;
        for (std::size_t i = 0; !hallada && i < antes.size(); ++i)
            if (!usada[i] && nombre(antes[i]) == nombre(entrada)) {
                usada[i] = hallada = true;
                conFormaLeida(entrada, antes[i]);
            }
        if (!hallada) sinPareja.push_back(&entrada);
    }
    if (sinPareja.size() == 1 && std::ranges::count(usada, false) == 1)
        conFormaLeida(
            *sinPareja[0],
            antes[static_cast<std::size_t>(std::ranges::find(usada, false) - usada.begin())]);
    // The services entry ([text, installation lists, flag]) holds its lists as the project does.
    Valor& servicios = nuevas[1];
    if (servicios.esLista() && servicios.size() > 1 && anteriores[1].esSecuencia() &&
        anteriores[1].size() > 1)
        listaConFormaLeida("datosInstalaciones", servicios[1], anteriores[1][1]);
    conFormaLeida(nuevas[1], anteriores[1]);
}

// The rated building of the set's project, as the host group wants it.
Valor edificioDelProyecto(const ConjuntoMedidaMejora& c) {
    auto p = c.proyecto();
    if (!p) errorGrupo(c, "no tiene proyecto");
    return Valor(p->datosEdificio());  // ErrorModelo before the project's rating
}

const Valor& item(const ConjuntoMedidaMejora& c, const Valor& lista, std::size_t i,
                  const std::string& que) {
    if (!lista.esSecuencia() || lista.size() <= i)
        errorGrupo(c, que + ": falta el elemento " + std::to_string(i));
    return lista[static_cast<std::int64_t>(i)];
}

// Steps that a measure kind gives where it reads more of its entry: the
// window measure its dialog values, the services measure its installations.
template <class H>
void leerDatosHueco(H& h) {
    if constexpr (requires { h.importarDeQivHueco(); }) h.importarDeQivHueco();
}
template <class S>
void leerInstalaciones(S& s) {
    if constexpr (requires { s.importarDeQivInstalaciones(); }) s.importarDeQivInstalaciones();
}

std::shared_ptr<MedidaMejora> medidaDeTipo(const std::string& tipo) {
    if (tipo == mejoras::kAislamiento) return modelo::crear<MedidaMejoraAislamiento>();
    if (tipo == mejoras::kHueco) return modelo::crear<MedidaMejoraHueco>();
    if (tipo == mejoras::kPuentes) return modelo::crear<MedidaMejoraPT>();
    return nullptr;
}

// The element names the group narrows a measure to; none when it does not.
Valor elementosDeMedidaEnGrupo(const grupos::grupoMedidasMejora& g, const Valor& medida) {
    const Valor alcance = g.get(grupos::kElementosPorMedida, Valor());
    const Valor* nombres = alcance.esMapa() ? alcance.comoMapa().buscar(medida) : nullptr;
    return nombres ? *nombres : Valor();
}

// Deletes records with what hangs from them (an opening's solar protections,
// a measure's installations and their tanks); used to replace an earlier
// import or undo a failed one.
template <class Lista>
void borrar(const Lista& registros) {
    const std::vector<std::shared_ptr<modelo::Model>> todos(registros.begin(), registros.end());
    borrarConColgantes(todos);
}

}  // namespace

void ConjuntoMedidaMejora::importarDeQiv(const Valor& conjuntoQiv,
                                         const Valor& datosEconomicosMMQiv) {
    auto g = grupoDe(*this, conjuntoQiv);
    const Valor edificio = edificioDelProyecto(*this);
    // A second import replaces the first; a failed one leaves what was there.
    const auto medidasAnteriores = medidas();
    const auto huecosAnteriores = relacionados("huecos");
    const Valor grupoAnterior = this->conjuntoQiv();
    std::vector<std::shared_ptr<modelo::Model>> nuevos;
    std::vector<std::pair<std::string, std::string>> faltan;  // measure, element
    try {
        g->datosEdificioOriginal = edificio;
        setConjuntoQiv(conjuntoQiv);
        g->calificacion();
        for (const auto& h : importarDeQivHuecos()) nuevos.push_back(h);

        const Valor m = g->mejoras();
        const Valor& envolvente = item(*this, m, mejoras::envolvente, "mejoras");
        if (!envolvente.esSecuencia())
            errorGrupo(*this, "las medidas de envolvente no son una lista");
        for (std::size_t i = 0; i < envolvente.size(); ++i) {
            const Valor& entrada = envolvente[i];
            const std::string que = "medida " + std::to_string(i);
            const Valor& nombre = item(*this, entrada, mejoras::nombre, que);
            const Valor& tipo = item(*this, entrada, mejoras::tipo, que);
            auto medida = medidaDeTipo(tipo.esTexto() ? tipo.comoTexto() : std::string());
            if (!medida) continue;
            nuevos.push_back(medida);
            medida->set("nombre", nombre);
            medida->set("datosOriginalQiv", entrada);
            if (auto h = std::dynamic_pointer_cast<MedidaMejoraHueco>(medida)) leerDatosHueco(*h);
            medida->set("conjunto", shared_from_this());
            medida->importarDeQiv(datosEconomicosMMQiv);
            if (auto a = std::dynamic_pointer_cast<MedidaMejoraAislamiento>(medida))
                if (const Valor nombres = elementosDeMedidaEnGrupo(*g, nombre);
                    nombres.esSecuencia())
                    for (auto& e : a->elegirElementosPorNombre(nombres))
                        faltan.emplace_back(nombre.str(), std::move(e));
        }
        set("caracteristicas", g->caracteristicas());
        set("otrosDatos", g->otrosDatos());

        const Valor& servicios = item(*this, m, mejoras::servicios, "mejoras");
        if (item(*this, servicios, mejoras::hayMedidaServicios, "entrada de instalaciones")
                .verdad()) {
            auto s = modelo::crear<MedidaMejoraInstalaciones>();
            nuevos.push_back(s);
            s->set("datosOriginalQiv", servicios);
            s->set("conjunto", shared_from_this());
            leerInstalaciones(*s);
            s->importarDeQiv(datosEconomicosMMQiv);
        }
    } catch (const ErrorConjunto&) {
        borrar(nuevos);
        setConjuntoQiv(grupoAnterior);
        throw;
    } catch (const std::exception& e) {
        borrar(nuevos);
        setConjuntoQiv(grupoAnterior);
        errorGrupo(*this, e.what());
    }
    borrar(medidasAnteriores);
    borrar(huecosAnteriores);
    set("grupoSinLeer", false);
    set("motivoSinImportar", "");
    set("avisosElementos", Valor::lista());
    for (const auto& [medida, elemento] : faltan) anadirAvisoElemento(medida, elemento);
}

std::vector<std::string> ConjuntoMedidaMejora::avisosElementos() const {
    std::vector<std::string> r;
    if (!tieneAtributo("avisosElementos")) return r;
    for (const auto& a : getValor("avisosElementos").comoLista()) r.push_back(a.str());
    return r;
}

void ConjuntoMedidaMejora::anadirAvisoElemento(const std::string& medida,
                                               const std::string& elemento) {
    Valor avisos = tieneAtributo("avisosElementos") ? getValor("avisosElementos") : Valor::lista();
    const Valor aviso(
        qv4z::datosEdificio::avisoElementoQueFalta(getValor("nombre").str(), medida, elemento));
    // Both readers of a maker's set meet the same missing element: it is said once.
    if (avisos.contiene(aviso)) return;
    avisos.push(aviso);
    set("avisosElementos", avisos);
}

std::vector<std::shared_ptr<Hueco>> ConjuntoMedidaMejora::importarDeQivHuecos() {
    auto g = grupoDe(*this, conjuntoQiv());
    std::vector<std::shared_ptr<Hueco>> res;
    std::size_t sinImportar = 0;
    const Valor huecos = g->get("huecosMejorados", Valor::lista());
    if (!huecos.esSecuencia()) errorGrupo(*this, "los huecos mejorados no son una lista");
    try {
        for (std::size_t i = 0; i < huecos.size(); ++i) {
            const Valor& objeto = huecos[i];
            if (!objeto.esObjeto())
                errorGrupo(*this, "el hueco mejorado " + std::to_string(i) + " no es un hueco");
            const FilaTipo<Hueco>* fila = tablaTiposHueco().buscar(objeto);
            if (!fila || !fila->importable) {
                ++sinImportar;
                continue;
            }
            const Valor tipo = objeto.comoObjeto()->get("__tipo__", Valor());
            std::shared_ptr<Hueco> h;
            if (tipo.esTexto() && tipo.comoTexto() == "HuecoEstimadas")
                h = modelo::crear<HuecoEstimado>();
            else
                h = modelo::crear<HuecoConocido>();
            res.push_back(h);
            h->set("conjunto", shared_from_this());
            h->importarDeQiv(objeto);
            h->set("datosOriginalQiv", objeto);
        }
    } catch (...) {
        borrar(res);
        throw;
    }
    set("huecosSinImportar", Valor(static_cast<std::int64_t>(sinImportar)));
    return res;
}

Valor ConjuntoMedidaMejora::exportarAAplicacionQiv() {
    // A group the set could not read goes back as it came.
    if (getBool("grupoSinLeer")) return conjuntoQiv();
    // The set's current name and its project's current building go out every
    // time: a renamed set must find its cost rows again on reload.
    const Valor edificio = edificioDelProyecto(*this);
    Valor envolvente = Valor::lista();
    for (const auto& m : listado_medidasMejora_aislamiento())
        envolvente.push(m->exportarAAplicacionQiv());
    for (const auto& m : listado_medidasMejora_Hueco())
        envolvente.push(m->exportarAAplicacionQiv());
    for (const auto& m : listado_medidasMejora_PT()) envolvente.push(m->exportarAAplicacionQiv());
    Valor servicios = Valor::lista({Valor(""), Valor::lista(), Valor(false)});
    if (auto s = get_medidaMejora_instalaciones()) servicios = s->exportarAAplicacionQiv();

    std::shared_ptr<grupos::grupoMedidasMejora> g;
    std::shared_ptr<qv4z::ObjetoHost> anterior;
    if (conjuntoQiv().esNone()) {
        anterior = grupoDelNombre(*this);
        g = grupos::grupoMedidasMejora::crear({getValor("nombre"), edificio, Valor::lista()});
        setConjuntoQiv(Valor(g));
    } else {
        g = grupoDe(*this, conjuntoQiv());
        anterior = g;
    }
    // What the group held (the one it takes the place of, for a new group), each text that says
    // the same in the form it had there: a group the set does not change is written back as it
    // was.
    const auto antes = [&anterior](const char* atributo) {
        return anterior ? anterior->get(atributo, Valor()) : Valor();
    };
    const auto poner = [&](const char* atributo, Valor v) {
        conFormaLeida(v, antes(atributo));
        g->set(atributo, std::move(v));
    };
    poner("nombre", getValor("nombre"));
    g->datosEdificioOriginal = edificio;
    Valor mejoras = Valor::lista({envolvente, servicios});
    mejorasConForma(mejoras, antes("mejoras"));
    g->setMejoras(std::move(mejoras));
    // The elements a measure was narrowed to go with the group, so that the host
    // rates it on them, and a project read again has them. A list the group holds with the
    // same elements in another order (a file of the earlier version kept them as they were
    // added) stays as it is, so that a visit that changes nothing changes no byte.
    const Valor alcanceAnterior = g->get(grupos::kElementosPorMedida, Valor());
    Valor alcance = Valor::mapa();
    for (const auto& m : listado_medidasMejora_aislamiento()) {
        const Valor nombres = m->nombresElementosElegidos();
        if (nombres.esNone()) continue;
        const Valor& nombre = m->getValor("nombre");
        const Valor* anteriores =
            alcanceAnterior.esMapa() ? alcanceAnterior.comoMapa().buscar(nombre) : nullptr;
        const bool mismos =
            anteriores && anteriores->esSecuencia() &&
            std::ranges::is_permutation(anteriores->comoLista(), nombres.comoLista(),
                                        [](const Valor& a, const Valor& b) {
                                            return qv4z::application::mismoSentido(a, b);
                                        });
        alcance[nombre] = mismos ? *anteriores : nombres;
    }
    if (alcance.empty())
        g->borrar(grupos::kElementosPorMedida);
    else
        g->set(grupos::kElementosPorMedida, alcance);
    auto textoOVacio = [this](const char* campo) {
        const Valor& v = getValor(campo);
        return v.esTexto() && !v.empty() ? v : Valor("");
    };
    poner("caracteristicas", textoOVacio("caracteristicas"));
    poner("otrosDatos", textoOVacio("otrosDatos"));
    return Valor(g);
}

void ConjuntoMedidaMejora::calculoCalificacion() {
    calificarExportado(exportarAAplicacionQiv());
}

void ConjuntoMedidaMejora::calificarExportado(const Valor& grupo) {
    grupoDe(*this, grupo)->calificacion();
}

std::shared_ptr<qv4z::ObjetoHost> ConjuntoMedidaMejora::resultados() const {
    const Valor grupo = conjuntoQiv();
    if (!grupo.esObjeto() || !grupo.comoObjeto()->has("datosNuevoEdificio")) return nullptr;
    const Valor& edificio = grupo.comoObjeto()->get("datosNuevoEdificio");
    if (!edificio.esObjeto()) return nullptr;
    const Valor r = edificio.comoObjeto()->get("datosResultados", Valor());
    if (!r.esObjeto()) return nullptr;
    // A rating that could not rate the improved building leaves results of zeros: none.
    if (const Valor calculado = r.comoObjeto()->get("calculado", Valor(true)); !calculado.verdad())
        return nullptr;
    return r.comoObjeto();
}

std::shared_ptr<ConjuntoMedidaMejora> ConjuntoMedidaMejora::duplicar(
    const std::shared_ptr<Proyecto>& instanciaAscendente, const std::string& nombreNuevoConjunto) {
    auto g = grupoDe(*this, conjuntoQiv());
    auto fuente = proyecto();
    if (!fuente) errorGrupo(*this, "no tiene proyecto");
    // The copy is imported (and so rated) under its new name; the source group
    // is left as it was.
    auto copia = std::dynamic_pointer_cast<grupos::grupoMedidasMejora>(g->copiaProfunda());
    copia->set("nombre", Valor(nombreNuevoConjunto));
    const Valor datosAnalisis = snapshot(*fuente).getValor("datosAnalisis");
    const Valor costes =
        datosAnalisis.esSecuencia() && datosAnalisis.size() > 2 ? datosAnalisis[2] : Valor::lista();
    // The measures find their cost rows under the source set's name.
    auto nuevo = modelo::crear<ConjuntoMedidaMejora>();
    nuevo->set("nombre", get("nombre"));
    nuevo->set("proyecto", instanciaAscendente ? instanciaAscendente : fuente);
    try {
        nuevo->importarDeQiv(Valor(copia), costes);
    } catch (...) {
        nuevo->delete_();
        throw;
    }
    nuevo->set("nombre", nombreNuevoConjunto);
    return nuevo;
}

}  // namespace norv::interfazQiv
