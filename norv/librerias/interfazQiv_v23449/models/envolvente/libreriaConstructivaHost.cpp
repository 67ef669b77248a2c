// Materials and construction systems to and from the host: material rows
// (the layer rows of a host wall composition) and the compositions of the
// project's host snapshot. Every host text is cp1252, names and group names alike.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/LibreriasQV4Z/menuCerramientos.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"

namespace norv::interfazQiv {

namespace capa = qv4z::LibreriasQV4Z::menuCerramientos::capa;
using qv4z::Valor;

namespace {

// Positions follow the host row, the same order in which Material::exportarAAplicacionQiv builds
// its list, so a capa constant indexes this table directly. The lookups are unchecked: a new item
// in the row needs its name here, in the same place.
const char* const kNombreDato[] = {"nombre",
                                   "espesor",
                                   "conductividad",
                                   "densidad",
                                   "calor específico",
                                   "imagen",
                                   "tipo",
                                   "grupo",
                                   "factor de difusión del vapor"};

[[noreturn]] void falloFila(int item, const std::string& que) {
    throw modelo::ErrorModelo("Fila de material del anfitrión, dato " + std::to_string(item) +
                              " (" + kNombreDato[item] + "): " + que);
}

// Takes the item just as it stands and converts nothing: a number where a text belongs is an
// error, not its digits.
std::string textoFila(const Valor& fila, int item) {
    const Valor& v = fila[item];
    if (!v.esTexto()) falloFila(item, "no es un texto: " + qv4z::extractoRepr(v));
    return v.comoTexto();
}

// A figure of a layer row as the host reads it; qv4z::CifraIlegible naming it and its material
// otherwise.
double numeroFila(const Valor& fila, int item) {
    // The material's name goes through extractoStr and not textoFila, which would throw its own
    // error on a bad name and hide the figure that failed.
    return qv4z::cifraExigida(fila[item], std::string("el dato «") + kNombreDato[item] +
                                              "» del material «" +
                                              qv4z::extractoStr(fila[capa::nombre]) + "»");
}

// The whole number the host keeps, truncated toward zero.
std::optional<Valor> entero(const modelo::Dato& d) {
    // Empty when there is no number to give; the caller decides whether that is an error, as for
    // the density, or a 0, as for the vapour factor.
    if (!d.esValor() || !d.valor().esNumero()) return std::nullopt;
    const double x = std::trunc(d.valor().comoFloat());
    // The cast below is undefined outside the int64 range, whose top is about 9.22e18, so NaN,
    // infinities and anything from 9.2e18 up give no value. Within it 1250.9 becomes 1250 and -0.5
    // becomes 0.
    if (!std::isfinite(x) || std::fabs(x) >= 9.2e18) return std::nullopt;
    return Valor(static_cast<std::int64_t>(x));
}

// A name as the host keeps it: cp1252 bytes; one cp1252 cannot hold is an error.
Valor textoHostLibreria(const modelo::Dato& d, const std::string& que) {
    if (!d.esValor() || !d.valor().esTexto())
        throw modelo::ErrorModelo(que + " no es un texto: " + d.reprEnMensaje());
    // Bytes are taken to be in the host's encoding already and pass untouched; encoding them a
    // second time would spoil the accents. Other text is UTF-8 inside the model: the two bytes of
    // «ñ» become the single byte F1.
    if (d.valor().esBytes()) return d.valor();
    return Valor::bytes(qv4z::utf8ACp1252Estricto(d.valor().crudo()));
}

// The importers store what they are given and then read it back through here, so a call without
// data repeats the import from what the record already holds, and fails if it holds nothing.
const Valor& filaGuardada(const modelo::Model& r, const std::string& que) {
    if (!r.tieneAtributo("datosOriginalQiv"))
        throw modelo::ErrorModelo(que + ": no hay datos del anfitrión que importar");
    return r.getValor("datosOriginalQiv");
}

// None and an empty list both mean that no data was passed, and the importer then falls back on
// the stored datosOriginalQiv.
bool dado(const Valor& v) {
    return !(v.esNone() || (v.esSecuencia() && v.empty()));
}

// Materials by their seven host values, so a composition finds a material to
// reuse without a scan of every material per layer. Built from the registry
// once per import; a candidate is checked against the record as it is now.
class IndiceMateriales {
  public:
    IndiceMateriales() {
        for (auto& m : Material::objects.listadoObjetos()) anotar(m);
    }

    // The key is taken from the values of this moment, so call it once the material is complete.
    // One that changes later stays under its old key: buscar will not return it for values it no
    // longer has, nor find it by its new ones.
    void anotar(const std::shared_ptr<Material>& m) {
        modelo::Condiciones c;
        for (const char* campo : kCampos) c.emplace_back(campo, m->get(campo));
        if (auto h = clave(c)) porClave_[*h].push_back(m);
    }

    // Returns the first match in the order noted, or null when there is none or the conditions
    // have no key. The conditions must come in the order of kCampos, because the key depends on
    // it.
    std::shared_ptr<Material> buscar(const modelo::Condiciones& c) const {
        const auto h = clave(c);
        if (!h) return nullptr;
        const auto it = porClave_.find(*h);
        if (it == porClave_.end()) return nullptr;
        for (const auto& w : it->second) {
            // The index holds weak pointers, so it keeps no material alive: one destroyed since
            // gives null here, and one deleted but still held elsewhere fails registrado(). cumple
            // then rules out different values that share a hash.
            auto m = w.lock();
            if (m && m->registrado() && modelo::cumple(*m, c)) return m;
        }
        return nullptr;
    }

    // This order is part of the key and has to match the conditions importarComposicion passes to
    // buscar. The vapour factor is not among the fields, so a row that differs from a known
    // material in that factor alone reuses the material and its factor.
    static constexpr const char* kCampos[] = {
        "nombre", "espesor", "conductividad", "densidad", "calorEspecifico", "imagen", "grupo"};

  private:
    // Equal values give equal keys (host equality: 1 == 1.0, ASCII bytes == text).
    static std::optional<std::size_t> clave(const modelo::Condiciones& c) {
        // Field names are not mixed in, only values and their order: thickness 2 with conductivity
        // 3 gives another sequence than 3 with 2. A record, here the group, counts by its address,
        // so two groups with equal names are different ones.
        std::size_t h = 0;
        for (const auto& [campo, d] : c) {
            std::size_t x = 0;
            if (auto r = d.registro()) {
                x = std::hash<const void*>()(r.get());
            } else if (d.esValor()) {
                try {
                    x = d.valor().hash();
                } catch (const qv4z::ErrorValor&) {
                    return std::nullopt;  // a list: no host row holds one
                }
            } else {
                // Neither a record nor a value: without a key the material is left out of the
                // index, and a search finds nothing.
                return std::nullopt;
            }
            h ^= x + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        }
        return h;
    }

    std::unordered_map<std::size_t, std::vector<std::weak_ptr<Material>>> porClave_;
};

// Fills the system from a host composition: its name, then one slot per layer, each with a reused
// or a new material. The caller supplies the index so that several compositions can share it.
void importarComposicion(SistemaConstructivo& s, const Valor& dada, IndiceMateriales& indice) {
    if (dado(dada)) s.set("datosOriginalQiv", dada);
    const Valor& composicion = filaGuardada(s, s.repr());
    if (!composicion.esObjeto())
        throw modelo::ErrorModelo(s.repr() + ": la composición del anfitrión no es un objeto: " +
                                  qv4z::extractoRepr(composicion));
    const auto& objeto = *composicion.comoObjeto();
    const Valor nombre = objeto.get("nombre", Valor());
    if (!nombre.esTexto())
        throw modelo::ErrorModelo("Composición del anfitrión sin nombre: " +
                                  qv4z::extractoRepr(nombre));
    s.set("nombre", nombre.comoTexto());
    const Valor capas = objeto.get("materiales", Valor());
    if (!capas.esSecuencia())
        throw modelo::ErrorModelo(s.repr() + ": las capas de la composición no son una lista");

    // Layers beyond the model's maximum are not even read, so a bad row among them raises no
    // error; the warning at the end reports them.
    const std::size_t n =
        std::min(capas.size(), static_cast<std::size_t>(capasMaximasSistemaConstructivo));
    for (std::size_t i = 0; i < n; ++i) {
        const int slot = static_cast<int>(i + 1);
        try {
            const Valor& fila = capas[i];
            // The vapour factor is the row's last item and may be missing: the items before it are
            // enough to pass this check.
            if (!fila.esSecuencia() || fila.size() < capa::mu)
                throw modelo::ErrorModelo("la fila de material no es una lista de al menos " +
                                          std::to_string(capa::mu) + " datos");
            const std::string nombreGrupo = textoFila(fila, capa::grupo);
            // An unknown group means that no registered material can match, so the search is
            // skipped and Material::importarDeQiv creates the group along with the material.
            auto grupo = GrupoMaterial::objects.get({{"nombre", nombreGrupo}});
            const double densidad =
                nombreGrupo == grupoCamarasDeAire ? 0.0 : numeroFila(fila, capa::densidad);
            std::shared_ptr<Material> m;
            if (grupo) {
                // These values are read just as Material::importarDeQiv reads them, air cavities
                // with density 0 included. If the two readings differed, a material made from a
                // row would not be found again by an equal row.
                m = indice.buscar({{"nombre", textoFila(fila, capa::nombre)},
                                   {"espesor", numeroFila(fila, capa::espesor)},
                                   {"conductividad", numeroFila(fila, capa::conductividad)},
                                   {"densidad", densidad},
                                   {"calorEspecifico", numeroFila(fila, capa::calorEspecifico)},
                                   {"imagen", fila[capa::imagen]},
                                   {"grupo", grupo}});
            }
            if (!m) {
                m = modelo::crear<Material>();
                m->set("datosOriginalQiv", fila);
                m->importarDeQiv();
                // Noted after the import, when the values that form its key are set. With layers
                // A, B, A the third then reuses the material made for the first.
                indice.anotar(m);
            }
            s.ponerCapa(slot, m, numeroFila(fila, capa::espesor));
        } catch (const qv4z::CifraIlegible& c) {
            // Caught ahead of the general handler so that an unreadable figure keeps its own type
            // and gains the layer and the composition; the other failures become an ErrorModelo
            // with the slot, counted from 1.
            throw qv4z::CifraIlegible(c, "de la capa " + std::to_string(slot) +
                                             " de la composición «" + s.getText("nombre") + "»");
        } catch (const std::exception& e) {
            throw modelo::ErrorModelo(s.repr() + ", capa " + std::to_string(slot) + ": " +
                                      e.what());
        }
    }
    // The surplus is not an error: the system keeps its first n layers, and the project, if there
    // is one, gets a warning with both counts.
    if (capas.size() > n) {
        if (auto p = s.proyecto()) {
            anotarAvisoImportacion(
                *p, s.repr() + ": la composición tiene " + std::to_string(capas.size()) +
                        " capas; solo se han importado las " + std::to_string(n) + " primeras");
        }
    }
}

// A list of the snapshot, made when the snapshot has none.
Valor listaQiv(Qiv& q, const char* nombre) {
    // The export pushes into the returned value and does not set it back, so it relies on copies
    // of a list value sharing one list. That is why a new list is stored in the snapshot before it
    // is returned.
    Valor l = q.getValor(nombre);
    if (!l.esLista()) {
        l = Valor::lista();
        q.set(nombre, l);
    }
    return l;
}

// None stands for an entry that is not an object or has no name. It does not equal a text, so such
// entries drop out of the searches by name.
Valor nombreComposicion(const Valor& composicion) {
    if (!composicion.esObjeto()) return Valor();
    return composicion.comoObjeto()->get("nombre", Valor());
}

}  // namespace

// --- material rows ---------------------------------------------------------------------

Valor Material::exportarAAplicacionQiv() const {
    // The vapour factor alone may be missing: the host then reads 0.
    const Valor mu = entero(get("factorDifusionVaporAgua")).value_or(Valor(0));
    // Density and specific heat are required, unlike the vapour factor: a missing one, or one too
    // large for the host's whole number, stops the export with the field's name.
    const auto numero = [this](const char* campo) {
        auto x = entero(get(campo));
        if (!x)
            throw modelo::ErrorModelo("Material " + get("nombre").reprEnMensaje() + ": " + campo +
                                      " no es un número: " + get(campo).reprEnMensaje());
        return *x;
    };
    auto g = grupo();
    if (!g)
        throw modelo::ErrorModelo("Material " + get("nombre").reprEnMensaje() + ": no tiene grupo");
    // The row's items in their order, made into the list in one go.
    return Valor::lista({textoHostLibreria(get("nombre"), "El nombre del material"),
                         get("espesor").valor(), get("conductividad").valor(), numero("densidad"),
                         numero("calorEspecifico"), get("imagen").valor(), Valor::bytes("C"),
                         textoHostLibreria(g->get("nombre"), "El nombre del grupo del material"),
                         mu});
}

void Material::importarDeQiv(const Valor& datos) {
    if (dado(datos)) set("datosOriginalQiv", datos);
    // A call without data reads the row stored earlier, which is how a composition brings in its
    // new materials.
    const Valor fila = filaGuardada(*this, "Material " + get("nombre").reprEnMensaje());
    if (!fila.esSecuencia() || fila.size() < capa::mu)
        throw modelo::ErrorModelo("La fila de material del anfitrión no es una lista de al menos " +
                                  std::to_string(capa::mu) + " datos: " + qv4z::extractoRepr(fila));
    set("nombre", textoFila(fila, capa::nombre));
    set("espesor", numeroFila(fila, capa::espesor));
    set("conductividad", numeroFila(fila, capa::conductividad));
    const std::string nombreGrupo = textoFila(fila, capa::grupo);
    set("densidad", nombreGrupo == grupoCamarasDeAire ? 0.0 : numeroFila(fila, capa::densidad));
    set("calorEspecifico", numeroFila(fila, capa::calorEspecifico));
    set("imagen", fila[capa::imagen]);
    // Groups are shared by name: one is created only when the registry has none, and later rows
    // naming it find that same group.
    auto g = GrupoMaterial::objects.get({{"nombre", nombreGrupo}});
    if (!g) {
        g = modelo::crear<GrupoMaterial>();
        g->set("nombre", nombreGrupo);
    }
    set("grupo", g);
    // The factor is read only from a row of full length whose last item is not an empty text. In
    // the other cases the record keeps its factor.
    if (fila.size() == capa::tamano && !(fila[capa::mu].esTexto() && fila[capa::mu].empty())) {
        // A factor the host cannot give as a number leaves the one there was.
        if (auto mu = qv4z::cifraDelAnfitrion(fila[capa::mu])) set("factorDifusionVaporAgua", *mu);
    }
}

// --- compositions ----------------------------------------------------------------------

void SistemaConstructivo::importarDeQiv(const Valor& datos) {
    // Building the index goes through every registered material, and this one serves a single
    // composition. To import many, share one index as importarComposicionesDeQiv does.
    IndiceMateriales indice;
    importarComposicion(*this, datos, indice);
}

Valor SistemaConstructivo::exportarAAplicacionQivMateriales() const {
    qv4z::Lista filas;
    for (int n : slotsUsados()) {
        Valor fila = material(n)->exportarAAplicacionQiv();
        // The thickness belongs to the slot, not to the material, so it replaces the one the
        // material wrote in its row.
        fila[capa::espesor] = get("espesorMaterial" + std::to_string(n)).valor();
        filas.push_back(std::move(fila));
    }
    return Valor::lista(std::move(filas));
}

// --- the names already in a snapshot's two lists -------------------------------------

// The names of one list as they stood when last looked at: the list (by
// identity) and its length tell whether they still do. Only texts can equal a
// name: nothing else is kept.
struct IndiceComposicionesQiv::Lista {
    // Serves only to be compared with the address of the list at hand; the names are never read
    // through it.
    const qv4z::Lista* lista = nullptr;
    std::size_t tamano = 0;
    std::unordered_set<Valor, qv4z::HashValor> nombres;

    template <class Nombre>
    bool contiene(const Valor& l, const Valor& nombre, Nombre nombreDe) {
        const qv4z::Lista& items = l.comoLista();
        // If three names were read and other code pushes a fourth, 4 differs from 3 and all are
        // read again. A name changed in place alters neither address nor length, so while an index
        // is open the lists should change only by growing or being replaced.
        if (&items != lista || items.size() != tamano) {
            // Replaced or changed behind the index: read it again.
            lista = &items;
            tamano = items.size();
            nombres.clear();
            for (const Valor& item : items) {
                const Valor n = nombreDe(item);
                if (n.esTexto()) nombres.insert(n);
            }
        }
        return nombres.contains(nombre);
    }
    // Call it right after pushing that one item to the list: the length noted here keeps step with
    // the real one, and the next contiene needs no new reading.
    void anadido(const Valor& nombre) {
        nombres.insert(nombre);
        ++tamano;
    }
};

namespace {
// Head of the chain of open indexes in this thread, the innermost first; each one points to the
// one before it through anterior_.
thread_local IndiceComposicionesQiv* indiceAbierto = nullptr;
}  // namespace

IndiceComposicionesQiv::IndiceComposicionesQiv(const Qiv& q)
    : qiv_(q),
      anterior_(indiceAbierto),
      nombres_(std::make_unique<Lista>()),
      composiciones_(std::make_unique<Lista>()) {
    indiceAbierto = this;
}

// Puts back the index that was open before, so indexes must close in the reverse order of opening,
// and on the thread that opened them.
IndiceComposicionesQiv::~IndiceComposicionesQiv() {
    indiceAbierto = anterior_;
}

// Adds the system to the snapshot's two lists, each checked on its own: if the name is there but
// the composition is not, only the composition goes in. An existing composition of that name is
// left as it is.
void SistemaConstructivo::exportarAAplicacionQiv() const {
    auto p = proyecto();
    if (!p) throw modelo::ErrorModelo(repr() + ": no pertenece a ningún proyecto");
    auto q = p->qiv();
    if (!q) throw modelo::ErrorModelo(repr() + ": el proyecto no tiene datos del anfitrión");
    const Valor nombre = textoHostLibreria(get("nombre"), repr() + ": el nombre");
    Valor nombres = listaQiv(*q, "listadoNombresSistemasConstrutivos");
    Valor composiciones = listaQiv(*q, "listadoComposicionesCerramientos");
    // Looks outwards for an index opened on this very snapshot, compared by address. With none,
    // the export still works and scans both lists instead.
    IndiceComposicionesQiv* indice = indiceAbierto;
    while (indice && &indice->qiv_ != q.get()) indice = indice->anterior_;
    const auto mismo = [](const Valor& v) { return v; };
    const bool hayNombre =
        indice ? indice->nombres_->contiene(nombres, nombre, mismo) : nombres.contiene(nombre);
    bool hayComposicion = false;
    if (indice) {
        hayComposicion = indice->composiciones_->contiene(composiciones, nombre, nombreComposicion);
    } else {
        for (const Valor& c : composiciones.comoLista()) {
            if (nombreComposicion(c) == nombre) {
                hayComposicion = true;
                break;
            }
        }
    }
    // Everything is computed before anything is added: name and composition go in together.
    Valor nueva;
    if (!hayComposicion) {
        namespace mc = qv4z::LibreriasQV4Z::menuCerramientos;
        const double u = U();
        const double masa = masaM2();
        nueva = Valor(
            mc::composicionCerramiento::crear({.nombre = nombre,
                                               .transmitancia = u,
                                               .peso = masa,
                                               .materiales = exportarAAplicacionQivMateriales()}));
    }
    if (!hayNombre) {
        nombres.push(nombre);
        if (indice) indice->nombres_->anadido(nombre);
    }
    if (!hayComposicion) {
        composiciones.push(std::move(nueva));
        if (indice) indice->composiciones_->anadido(nombre);
    }
}

// --- the project's compositions --------------------------------------------------------

void importarComposicionesDeQiv(Proyecto& p) {
    auto q = p.qiv();
    if (!q) return;
    const Valor composiciones = q->listadoComposicionesCerramientos();
    if (!composiciones.esSecuencia()) return;
    auto proyecto = std::dynamic_pointer_cast<Proyecto>(p.shared_from_this());
    // One index for the whole project, so a material created for one composition is reused by the
    // following ones.
    IndiceMateriales indice;
    for (const Valor& c : composiciones.comoLista()) {
        auto s = modelo::crear<SistemaConstructivo>();
        // The project is set before the import, which looks it up to leave its warning about
        // surplus layers. The empty list passed below means no new data: the composition just
        // stored is the one read.
        s->set("proyecto", proyecto);
        s->set("datosOriginalQiv", c);
        importarComposicion(*s, Valor::lista(), indice);
    }
}

// Gives the first composition with that name, or None when there is no snapshot, no list or no
// match.
Valor composicionDeQiv(const Proyecto& p, std::string_view nombre) {
    auto q = p.qiv();
    if (!q) return Valor();
    const Valor composiciones = q->listadoComposicionesCerramientos();
    if (!composiciones.esSecuencia()) return Valor();
    for (const Valor& c : composiciones.comoLista()) {
        const Valor n = nombreComposicion(c);
        if (n.esTexto() && n.comoTexto() == nombre) return c;
    }
    return Valor();
}

std::shared_ptr<SistemaConstructivo> sistemaConstructivoDeQiv(Proyecto& p,
                                                              std::string_view nombre) {
    auto proyecto = std::dynamic_pointer_cast<Proyecto>(p.shared_from_this());
    // A system already registered in this project wins over the snapshot and is not imported
    // again, so changes made to it survive. Only otherwise is one created from the composition of
    // that name; null when the snapshot has none.
    if (auto s = SistemaConstructivo::objects.get(
            {{"nombre", std::string(nombre)}, {"proyecto", proyecto}}))
        return s;
    const Valor c = composicionDeQiv(p, nombre);
    if (c.esNone()) return nullptr;
    auto s = modelo::crear<SistemaConstructivo>();
    s->set("proyecto", proyecto);
    s->set("datosOriginalQiv", c);
    s->importarDeQiv();
    return s;
}

}  // namespace norv::interfazQiv
