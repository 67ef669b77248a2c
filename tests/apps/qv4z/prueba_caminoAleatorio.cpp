// A seeded random walk through the wizard's own events, on the sample with the shipped
// catalogue. At each step the walker takes the window that takes input and picks, as its seed
// says, one of the events that window offers: Siguiente, Atrás, the close box, "+", the pencil,
// the bin, a catalogue size, a typed size, another product or type, fewer elements, a new set
// or one opened from the list, leaving the plug-in and opening it again, a save and reopen, in
// the host a measure's costs typed in its cost table, its group's insulation thickness typed
// with a decimal comma («0,08» for «0.08»), or another building opened (one the host
// cannot rate, one it rates with its default systems, or the sample again). A question is answered
// Yes or No, also as the seed says. The walk keeps its own record of what the user chose, from its
// steps alone: each set's measures by the catalogue size chosen (a typed thickness its own), their
// walls and costs (a new measure's, those typed in the host, an edited measure's kept, two an edit
// merges added), the texts of its host group and whose it is; a set begun in a run and left
// without a measure goes when the run ends, and one the list had when the run began stays, emptied
// by the bin or not. After every step it checks what a user relies on at that moment:
//   - each set of a file saved now holds what the record says, with those texts and costs; the
//     plug-in's sets are its own (stored as such once it is left), a group of the host's is not;
//   - the plug-in's sets are the host's groups, its main window's lines and a file saved now as
//     norv ejemplo reads it: the same sets in the same order, each with the same measures,
//     thicknesses and elements, the same rating, cost rows and element choice (not while a
//     product step is half done, nor for a set named for the run before it has a measure);
//   - no two measures of a set share a name, each has the thickness of its size, and no wall is
//     in two measures but a main type and its lining;
//   - once a run has ended (the set list or the host takes input), a set without a measure is one
//     the list had when its run began;
//   - every figure shown comes from a rating: the results window's scale, figures and savings,
//     the set list's letters and the host's lines are those of the saved file's rating, and no
//     results window stands on a set the host has not rated; a building the host cannot rate
//     shows none;
//   - no box but the wizard's own refusals of an incomplete choice, and the reason a building
//     cannot be rated.
//
// The test command walks the seeds of kSemillas, kPasos steps each. Longer walks by hand (seeds
// as a list and ranges), in the build folder:
//   NORV_PASEO_SEMILLAS=1-40,100 NORV_PASEO_PASOS=1000 ctest -R CaminoAleatorio.Cada
//     --timeout 0 --output-on-failure
// A failing walk prints its seed and its steps; by hand every seed is walked, and each failing
// one also prints the fewest of its steps that still fail at the same check. Each step sequence
// a walk found is replayed as it stands in kCasosFijos.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "caminoCatalogo.h"
#include "comun/muestrasSinSistemas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/miWx/baseAsistente.h"
#include "norv/paneles/hojaAsistenteArticulo.h"
#include "norv/paneles/hojaAsistenteArticuloComun.h"
#include "norv/paneles/hojaAsistenteArticuloDetalle.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/norvModels/conjuntos/conjuntos.h"
#include "plataforma/norvModels/conjuntosGuardados/conjuntosGuardados.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace fs = std::filesystem;
using namespace norv::paneles;
using norv::estadoComun::vg;

namespace {

// The seeds of the test command and the steps of each walk.
constexpr unsigned kSemillas[] = {1, 2, 3};
constexpr int kPasos = 100;

// One measure as a user sees it anywhere: its name, thickness, elements and what the host holds
// of its costs (useful life, investment, maintenance; -1 for an empty cell).
struct MedidaVista {
    std::string nombre;
    double mm = 0;
    std::vector<std::string> elementos;
    std::vector<double> costes;
    auto operator<=>(const MedidaVista&) const = default;
};
struct ConjuntoVisto {
    std::string nombre;
    // The texts the user gave the host's group: its description and other data.
    std::string caracteristicas, otrosDatos;
    // Its insulation measures, and how many measures of every kind it has.
    std::vector<MedidaVista> medidas;
    std::size_t todas = 0;
    // "35,8 D": its emissions and their letter as a rating gives them; empty when unrated.
    std::string calificacion;
    // The other figures its results window shows: the scale's seven limits, then the three
    // savings lines; none when unrated.
    std::vector<std::string> cifras;
    bool operator==(const ConjuntoVisto&) const = default;
};
void PrintTo(const MedidaVista& x, std::ostream* os) {
    *os << " " << x.nombre << " " << x.mm << " mm (";
    for (const auto& e : x.elementos) *os << e << "; ";
    *os << ") costes";
    for (const auto c : x.costes) *os << " " << c;
}
void PrintTo(const ConjuntoVisto& c, std::ostream* os) {
    *os << "«" << c.nombre << "» «" << c.caracteristicas << "» «" << c.otrosDatos << "» "
        << c.calificacion << ", " << c.todas << " medidas [";
    for (const auto& x : c.medidas) PrintTo(x, os);
    *os << " ]";
    for (const auto& t : c.cifras) *os << " |" << t;
}

double mmDe(const modelo::Model& x) {
    // The library keeps centimetres.
    return std::round(x.getFloatOpt("nuevoEspesor").value_or(0) * 1e4) / 1e3;
}

std::string cifra(double x) {
    std::string t = ::qv4z::formatoFijo(x, 1);
    std::replace(t.begin(), t.end(), '.', ',');
    return t;
}

// "35,8 D" of rated results; empty for none, or for a building that could not be rated.
std::string calificacionDe(const std::shared_ptr<::qv4z::ObjetoHost>& r) {
    if (!r || r->get("emisiones_nota", {}).str().empty()) return {};
    return cifra(r->get("emisiones", {}).comoFloat()) + " " + r->get("emisiones_nota", {}).str();
}

// The figures of ConjuntoVisto::cifras, as the results window makes them from a set's rating.
std::vector<std::string> cifrasDe(
    const std::shared_ptr<norv::interfazQiv::ConjuntoMedidaMejora>& c) {
    ResultadosBalance r;
    try {
        r = modeloBalance().resultados(norvModels::ConjuntoMedidaMejora(c));
    } catch (const std::exception&) {
        return {};
    }
    std::vector<std::string> t;
    for (int fila = 1; fila <= 7; ++fila) t.push_back(textoLimite(r.limites, fila));
    t.push_back(textoAhorro(kRotuloCalefaccion, r.porcAhorroDdaCal));
    t.push_back(textoAhorro(kRotuloRefrigeracion, r.porcAhorroDdaRef));
    t.push_back(textoAhorro(kRotuloEnPrimNoRen, r.porcAhorroEnPrimNoRen));
    return t;
}

ConjuntoVisto vistaDe(const std::shared_ptr<norv::interfazQiv::ConjuntoMedidaMejora>& conjunto) {
    const auto& c = *conjunto;
    const auto texto = [&](const char* campo) {
        const ::qv4z::Valor& v = c.getValor(campo);
        return v.esTexto() ? v.str() : std::string();
    };
    ConjuntoVisto r{c.getText("nombre"), texto("caracteristicas"),       texto("otrosDatos"), {},
                    c.medidas().size(),  calificacionDe(c.resultados()), cifrasDe(conjunto)};
    for (const auto& x : c.listado_medidasMejora_aislamiento()) {
        MedidaVista v{x->getText("nombre"), mmDe(*x), {}, {}};
        for (const char* campo : {"vidaUtil", "inversion", "costeMantenimiento"})
            v.costes.push_back(x->getFloatOpt(campo).value_or(-1));
        for (const auto& e : norvModels::elementosDeMedida(*x))
            v.elementos.push_back(e->getText("nombre"));
        std::sort(v.elementos.begin(), v.elementos.end());
        r.medidas.push_back(std::move(v));
    }
    return r;
}

// The notices a walk may meet: the wizard's own refusals of an incomplete choice.
bool avisoEsperado(const std::string& m) {
    static const std::vector<std::string> esperados = {
        "El nombre del conjunto de medidas de mejora ya existe",
        "Introduzca un nombre que no esté vacío",
        "No hay elementos para seleccionar",
        "Selecciona un elemento",
        "Seleccione al menos un tipo de elemento",
        std::string(kSeleccioneEspesor),
        std::string(kEditeEspesor),
        "Esta medida no procede del catálogo de productos y no se puede editar",
    };
    if (std::find(esperados.begin(), esperados.end(), m) != esperados.end()) return true;
    // The building the walk opens that the host cannot rate: why, whatever the plug-in is asked;
    // the one it rates with its default systems: the host's notice, as the plug-in opens.
    if (m.find("falta la altura libre de planta") != std::string::npos) return true;
    if (m ==
        "No se ha definido ningún sistema de calefacción: se ha calculado con el sistema por "
        "defecto.")
        return true;
    return m.starts_with("El espesor debe ser un número mayor o igual que 0,001");
}

// A step as the walk prints it and a replay reads it: "ventana: acción", an argument in «»,
// and " — Sí" or " — No" when the step asked a question.
struct Paso {
    std::string ventana, accion, argumento;
    std::optional<bool> respuesta;

    std::string texto() const {
        std::string t = ventana + ": " + accion;
        if (!argumento.empty()) t += " «" + argumento + "»";
        if (respuesta) t += *respuesta ? " — Sí" : " — No";
        return t;
    }
    static Paso leer(const std::string& t) {
        Paso p;
        std::string resto = t;
        for (const auto& [sufijo, r] : {std::pair{" — Sí", true}, std::pair{" — No", false}})
            if (resto.ends_with(sufijo)) {
                p.respuesta = r;
                resto.resize(resto.size() - std::string(sufijo).size());
            }
        const auto dos = resto.find(": ");
        p.ventana = resto.substr(0, dos);
        resto = dos == std::string::npos ? "" : resto.substr(dos + 2);
        if (const auto a = resto.find(" «"); a != std::string::npos && resto.ends_with("»")) {
            p.argumento =
                resto.substr(a + std::string(" «").size(),
                             resto.size() - a - std::string(" «").size() - std::string("»").size());
            resto.resize(a);
        }
        p.accion = resto;
        return p;
    }
};

// The window that takes input, by the walk's name for it.
std::string nombreVentana(miWxBases::MiFrame* modal) {
    static const std::map<std::string, std::string> nombres = {
        {"AsistenteIndiceLotes", "lista"},
        {"AsistenteRotuloLoteReciente", "nombre"},
        {"AsistenteLoteReciente", "tipos de elemento"},
        {"AsistenteMarcadoPiezas", "elementos"},
        {"AsistenteClaseRemedio", "tipos de solución"},
        {"AsistenteArticulo", "producto"},
        {"AsistenteBalances", "resultados"},
    };
    if (!modal || dynamic_cast<apps::qv4z::MarcoQv4z*>(modal)) return "anfitrión";
    const auto n = nombres.find(modal->nombreClase());
    return n == nombres.end() ? modal->nombreClase() : n->second;
}

// A row of the product window's size table as a step names it: its code, and the thickness of
// a typed size, which shares its code with the row it was typed on.
std::string nombreTalla(const norvModels::Caracteristicas& c) {
    if (!c.editable() || c.espesor() == 0) return c.codigo();
    std::string mm = ::qv4z::formatoFijo(c.espesor(), 1);
    std::replace(mm.begin(), mm.end(), '.', ',');
    return c.codigo() + " (" + mm + " mm)";
}

struct Opcion {
    double peso;
    Paso paso;
};

// --- what the user chose, as the walk records it from its own steps

// A measure's name without a typed thickness's " (45,5 mm)": the solution and the size's code,
// or the host's own measure's name.
std::string origenDe(const std::string& nombre) {
    if (nombre.ends_with(" mm)"))
        if (const auto p = nombre.rfind(" ("); p != std::string::npos) return nombre.substr(0, p);
    return nombre;
}

// A measure as the user made it: the catalogue size chosen (or the host's own measure it is),
// its thickness, the walls chosen for it and the costs the host holds for it. Two typed
// thicknesses of one size are two measures here, whatever names the plug-in gives them.
struct MedidaElegida {
    int id = 0;
    std::string origen;
    double mm = 0;
    std::set<std::string> elementos;
    std::vector<double> costes;
};
struct ConjuntoElegido {
    std::vector<MedidaElegida> medidas;
    // The measures of other kinds (openings, services), which the wizard does not touch.
    std::size_t otras = 0;
    std::string caracteristicas, otrosDatos;
    // A group of the host's own, or one the plug-in made.
    bool delAnfitrion = false;
    // Named in the run under way: it goes if the run ends with no measure in it.
    bool delRecorrido = false;
};
// What a product window's Next put in a set, so that Back over it takes it out again: a new
// measure, or the walls and costs it gave one the set had.
struct Puesta {
    std::string conjunto;
    int medida = 0;
    bool nueva = true;
    std::set<std::string> elementosAnnadidos;
    std::vector<double> costesAntes;
};
// A measure the pencil took out, held by its product window until Next makes it anew or the
// window is left without Next, which puts it back.
struct Edicion {
    std::string conjunto;
    MedidaElegida medida;
    bool hecha = false;
};

// The way a set is compared with what the user chose: its measures by origin, thickness,
// walls and costs, in one order.
std::vector<MedidaVista> clavesDe(const std::vector<MedidaVista>& medidas) {
    std::vector<MedidaVista> r;
    for (const auto& x : medidas) r.push_back({origenDe(x.nombre), x.mm, x.elementos, x.costes});
    std::sort(r.begin(), r.end());
    return r;
}
std::vector<MedidaVista> clavesDe(const ConjuntoElegido& c) {
    std::vector<MedidaVista> r;
    for (const auto& x : c.medidas)
        r.push_back({x.origen, std::round(x.mm * 1e3) / 1e3,
                     std::vector<std::string>(x.elementos.begin(), x.elementos.end()), x.costes});
    std::sort(r.begin(), r.end());
    return r;
}

// The thickness a typed size's name gives, " (45,5 mm)"; none for another name.
std::optional<double> mmDelNombre(const std::string& nombre) {
    if (origenDe(nombre) == nombre) return std::nullopt;
    std::string cifra = nombre.substr(origenDe(nombre).size() + 2);
    cifra.resize(cifra.size() - std::string(" mm)").size());
    std::replace(cifra.begin(), cifra.end(), ',', '.');
    return std::stod(cifra);
}

struct CaminoAleatorio : pruebas::CaminoCatalogo {
    pruebas::RespondedorDialogos avisos{true};
    std::mt19937 azar;
    std::vector<std::string> hechos;
    // Where a save and reopen keeps the project: the sample copy stays as it was.
    fs::path guardado() const { return dir / "paseo.qiv"; }

    double uniforme() { return std::uniform_real_distribution<double>(0, 1)(azar); }

    // --- what each window offers

    std::vector<Opcion> opciones() {
        auto* modal = miWxBases::ventanaModal();
        const std::string ventana = nombreVentana(modal);
        std::vector<Opcion> r;
        const auto poner = [&](double peso, std::string accion, std::string argumento = {}) {
            r.push_back({peso, {ventana, std::move(accion), std::move(argumento), {}}});
        };
        const auto cadaUno = [&](double peso, const std::string& accion,
                                 const std::vector<std::string>& argumentos) {
            for (const auto& a : argumentos)
                poner(peso / static_cast<double>(argumentos.size()), accion, a);
        };
        if (ventana == "anfitrión") {
            poner(6, "complemento");
            poner(1, "guardar y abrir");
            // Now and then the user types a measure's costs in the host's cost table, or opens
            // another building: one the host cannot rate, or the sample again.
            std::vector<std::string> costes;
            for (const auto& f :
                 m->ventana().panelAnalisisEconomico->panelCosteMedidas->datos().comoLista())
                if (medidaElegida(f[1].str(), f[0].str()))
                    for (const char* inversion : {"5000", "12345.5"})
                        costes.push_back(f[1].str() + " · " + f[0].str() + " · " + inversion);
            cadaUno(3, "costes", costes);
            // Or types again with a decimal comma a thickness of the sample's group, as the host
            // reads it.
            if (espesorConPunto()) poner(0.5, "espesor con coma");
            poner(0.3, "abrir", "sin altura");
            poner(0.3, "abrir", "sin calefacción");
            poner(0.3, "abrir", "la muestra");
        } else if (ventana == "lista") {
            auto* lista = dynamic_cast<AsistenteIndiceLotes*>(modal);
            std::vector<std::string> nombres;
            for (const auto& [n, notas] : filas(*lista)) nombres.push_back(n);
            poner(4, "nuevo conjunto");
            cadaUno(3, "abrir", nombres);
            cadaUno(0.5, "eliminar", nombres);
            poner(1, "cerrar");
        } else if (ventana == "nombre") {
            // A free name mostly; now and then one in use, which the window refuses.
            const auto& usados =
                dynamic_cast<AsistenteRotuloLoteReciente*>(modal)->listadoNombresConjuntos;
            std::vector<std::string> libres;
            for (const char* n : {"Uno", "Dos", "Tres", "Cuatro", "Cinco", "Seis", "Siete"})
                if (std::find(usados.begin(), usados.end(), n) == usados.end() && libres.size() < 2)
                    libres.push_back(n);
            cadaUno(6, "siguiente", libres);
            cadaUno(0.4, "siguiente", usados);
            poner(0.5, "atrás");
            poner(0.5, "cerrar");
        } else if (ventana == "tipos de elemento") {
            poner(4, "siguiente", "fachada");
            poner(3, "siguiente", "cubierta");
            for (const auto* t : {"suelo", "bajoForjado", "falsoTecho", "particionVertical"})
                poner(0.5, "siguiente", t);
            poner(1, "atrás");
            poner(0.7, "cerrar");
        } else if (ventana == "elementos") {
            auto& hoja = *dynamic_cast<AsistenteMarcadoPiezas*>(modal)->cuerpoMarcado();
            std::vector<std::string> marcados;
            for (const auto& e : hoja.listadoUtilizadoEnMedida)
                marcados.push_back(e->getText("nombre"));
            std::sort(marcados.begin(), marcados.end());
            marcados.erase(std::unique(marcados.begin(), marcados.end()), marcados.end());
            cadaUno(1.5, "desmarcar", marcados);
            if (std::any_of(hoja.listadoUtilizadoEnMedida.begin(),
                            hoja.listadoUtilizadoEnMedida.end(),
                            [](const auto& e) { return pruebas::noEsFachadaAlAire(*e); }))
                poner(3, "desmarcar los que no dan al aire");
            poner(5, "siguiente");
            poner(1, "atrás");
            poner(0.7, "cerrar");
        } else if (ventana == "tipos de solución") {
            auto& radios =
                *dynamic_cast<AsistenteClaseRemedio*>(modal)->cuerpoClaseRemedio()->panelComun;
            std::vector<std::string> tipos;
            for (const auto& t : radios.listadoTipoSolucion) tipos.push_back(t->nombre());
            cadaUno(3, "pulsar", tipos);
            poner(radios.tipoSolucion || radios.tipoSolucion2 ? 5 : 0.5, "siguiente");
            poner(1, "atrás");
            poner(0.7, "cerrar");
        } else if (ventana == "producto") {
            auto* a = dynamic_cast<AsistenteArticulo*>(modal);
            auto& productos = *a->cuerpo()->panelComun;
            auto& hoja = *a->cuerpo()->panelEspecifico;
            std::vector<std::string> otros, tallas;
            for (const auto& s : *productos.listadoSolucion)
                if (s != productos.solucion) otros.push_back(s->nombre());
            bool editable = false;
            for (const auto& [fila, c] : hoja.myRow) {
                if (c->editable() && c->espesor() == 0)
                    editable = true;
                else
                    tallas.push_back(nombreTalla(*c));
            }
            cadaUno(1, "producto", otros);
            cadaUno(3, "talla", tallas);
            if (editable) {
                cadaUno(2, "teclear", {"70", "120", "45,5"});
                poner(0.2, "teclear", "0");
            }
            poner(hoja.caracteristicaSeleccionada ? 6 : 1, "siguiente");
            poner(1, "atrás");
            poner(0.7, "cerrar");
        } else if (ventana == "resultados") {
            auto& h = *dynamic_cast<HojaBalance*>(
                dynamic_cast<norv::miWx::BaseAsistente*>(modal)->panelCuerpo);
            std::vector<std::string> filasMedidas;
            for (long f = 0; f < h.list_ctrl->GetItemCount(); ++f)
                filasMedidas.push_back(std::to_string(f + 1));
            poner(2.5, "más");
            cadaUno(2, "lápiz", filasMedidas);
            cadaUno(1.2, "papelera", filasMedidas);
            poner(1.5, "atrás");
            poner(2, "siguiente");
            poner(0.7, "cerrar");
        }
        return r;
    }

    // --- a step, as its text says

    // The step done on the window that takes input, its questions answered as it says (No when
    // it says nothing); why not, when that window is not the step's or does not offer it.
    std::string hacer(const Paso& p) {
        auto* modal = miWxBases::ventanaModal();
        const std::string ventana = nombreVentana(modal);
        if (ventana != p.ventana)
            return "el paso es de la ventana «" + p.ventana + "» y toma la entrada «" + ventana +
                   "»";
        avisos.respuesta = p.respuesta.value_or(false);
        try {
            if (!hacerEn(modal, ventana, p))
                return "la ventana «" + ventana + "» no ofrece «" + p.accion + "» «" + p.argumento +
                       "»";
        } catch (const std::exception& e) {
            ADD_FAILURE() << "excepción: " << e.what();
        }
        pruebas::drenar();
        return {};
    }
    bool hacerEn(miWxBases::MiFrame* modal, const std::string& ventana, const Paso& p) {
        wxCommandEvent e;
        auto* asistente = dynamic_cast<norv::miWx::BaseAsistente*>(modal);
        const auto no = [] { return false; };
        if (asistente && p.accion == "atrás") {
            asistente->OnButtonAnterior(e);
        } else if (asistente && p.accion == "siguiente" && p.argumento.empty()) {
            asistente->OnButtonSiguiente(e);
        } else if (asistente && p.accion == "cerrar") {
            asistente->Close();
        } else if (ventana == "anfitrión") {
            if (p.accion == "complemento") {
                if (!complementoDesdeElMenu()) return no();
            } else if (p.accion == "guardar y abrir") {
                if (!m->guardar(guardado()) || !m->abrir(guardado())) return no();
            } else if (p.accion == "costes") {
                const auto c = costesDePaso(p.argumento);
                std::ostringstream inversion;
                inversion << c.inversion;
                teclearCostes(c.conjunto, c.medida, {"33.0", inversion.str(), "105.0"});
            } else if (p.accion == "espesor con coma") {
                auto* espesor = espesorConPunto();
                if (!espesor) return no();
                *espesor = ::qv4z::Valor("0,08");
            } else if (p.accion == "abrir" && p.argumento == "sin altura") {
                if (!m->abrir(sinAltura())) return no();
            } else if (p.accion == "abrir" && p.argumento == "sin calefacción") {
                if (!m->abrir(sinCalefaccion())) return no();
            } else if (p.accion == "abrir" && p.argumento == "la muestra") {
                if (!m->abrir(ejemplo)) return no();
            } else {
                return no();
            }
        } else if (ventana == "lista") {
            auto* lista = dynamic_cast<AsistenteIndiceLotes*>(modal);
            if (p.accion == "nuevo conjunto") {
                lista->OnButtonCrearConjunto(e);
            } else if (p.accion == "abrir") {
                if (!filas(*lista).contains(p.argumento)) return no();
                abrirDeLaLista(*lista, p.argumento);
            } else if (p.accion == "eliminar") {
                auto& tabla = *panelLista(*lista).listaConjuntos;
                const long fila = tabla.FindItem(-1, wxString::FromUTF8(p.argumento));
                if (fila < 0) return no();
                tabla.SetItemState(fila, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                panelLista(*lista).eliminarConjunto();
            } else {
                return no();
            }
        } else if (ventana == "nombre" && p.accion == "siguiente") {
            auto* v = dynamic_cast<AsistenteRotuloLoteReciente*>(modal);
            dynamic_cast<HojaRotuloLoteReciente*>(v->panelCuerpo)
                ->nombreCuadro->SetValue(wxString::FromUTF8(p.argumento));
            v->OnButtonSiguiente(e);
        } else if (ventana == "tipos de elemento" && p.accion == "siguiente") {
            auto* v = dynamic_cast<AsistenteLoteReciente*>(modal);
            for (const auto t : norvModels::kTiposElemento)
                casillaDeTipo(v->panelCuerpo, std::string(t))
                    ->SetValue(std::string(t) == p.argumento);
            v->OnButtonSiguiente(e);
        } else if (ventana == "elementos") {
            auto* v = dynamic_cast<AsistenteMarcadoPiezas*>(modal);
            if (p.accion == "desmarcar")
                pruebas::desmarcarElementos(
                    *v, [&](const modelo::Model& f) { return f.getText("nombre") == p.argumento; });
            else if (p.accion == "desmarcar los que no dan al aire")
                pruebas::desmarcarElementos(*v, pruebas::noEsFachadaAlAire);
            else
                return no();
        } else if (ventana == "tipos de solución" && p.accion == "pulsar") {
            auto* v = dynamic_cast<AsistenteClaseRemedio*>(modal);
            pulsarTipo(*v->cuerpoClaseRemedio()->panelComun, p.argumento);
        } else if (ventana == "producto") {
            auto* a = dynamic_cast<AsistenteArticulo*>(modal);
            auto& hoja = *a->cuerpo()->panelEspecifico;
            if (p.accion == "producto") {
                pruebas::pulsarProducto(*a, p.argumento);
            } else if (p.accion == "talla") {
                wxCheckBox* casilla = nullptr;
                for (const auto& [fila, c] : hoja.myRow)
                    if (nombreTalla(*c) == p.argumento)
                        casilla = dynamic_cast<wxCheckBox*>(hoja.list_ctrl->GetItemWindow(fila, 0));
                if (!casilla) return no();
                casilla->SetValue(!casilla->GetValue());
                wxCommandEvent clic(wxEVT_CHECKBOX, casilla->GetId());
                clic.SetEventObject(casilla);
                clic.SetInt(casilla->GetValue());
                hoja.OnCheckBox(clic);
            } else if (p.accion == "teclear") {
                if (!pruebas::teclearTalla(*a, p.argumento)) return no();
            } else {
                return no();
            }
        } else if (ventana == "resultados") {
            auto& h = *dynamic_cast<HojaBalance*>(
                dynamic_cast<norv::miWx::BaseAsistente*>(modal)->panelCuerpo);
            if (p.accion == "más") {
                pruebas::pulsar(*h.anadirBoton);
            } else if (p.accion == "lápiz" || p.accion == "papelera") {
                const long fila = std::stol(p.argumento) - 1;
                if (fila < 0 || fila >= h.list_ctrl->GetItemCount()) return no();
                pruebas::pulsar(*h.list_ctrl->GetItemWindow(fila, p.accion == "lápiz" ? 3 : 4));
            } else {
                return no();
            }
        } else {
            return no();
        }
        return true;
    }

    // --- what a user relies on after each step

    // The plug-in's sets, in its order.
    static std::vector<ConjuntoVisto> conjuntosComplemento() {
        std::vector<ConjuntoVisto> r;
        if (vg().proyectoAuxiliar)
            for (const auto& c : vg().proyectoAuxiliar->conjuntos)
                r.push_back(vistaDe(c->conjunto()));
        return r;
    }
    // A file saved now, as norv ejemplo reads it: its base case's rating and its sets.
    struct Archivo {
        std::string casoBase;
        std::vector<ConjuntoVisto> conjuntos;
        // The sets the maker's stored text holds: whether each is the plug-in's (esNorv).
        std::map<std::string, bool> guardadosNorv;
    };
    Archivo leidoDelArchivo() const {
        const fs::path archivo = dir / "comprobado.qiv";
        ::qv4z::application::escribirArchivoProyectoHost(archivo, m->ventana().proyecto());
        auto p = norv::interfazQiv::Proyecto::crear();
        norv::interfazQiv::importarDeArchivoQiv(*p, archivo);
        Archivo r{calificacionDe(p->resultados()), {}, {}};
        const auto host = ::qv4z::application::leerArchivoProyectoHost(archivo);
        if (const auto* texto = host.diccInformacionExtra.comoMapa().buscar(
                ::qv4z::Valor(std::string(norv::tablasPermanentes::fabricante))))
            for (const auto& c : norvModels::leerConjuntosGuardados(texto->str()).conjuntos)
                r.guardadosNorv[c.nombre] = c.esNorv;
        for (const auto& c : norv::interfazQiv::conjuntosDe(*p)) r.conjuntos.push_back(vistaDe(c));
        norv::interfazQiv::descartarProyecto(*p);
        return r;
    }
    std::shared_ptr<::qv4z::ObjetoHost> grupoHost(const std::string& nombre) const {
        for (const auto& g : m->ventana().listadoConjuntosMMUsuario.comoLista())
            if (g.comoObjeto()->get("nombre", ::qv4z::Valor()).str() == nombre)
                return g.comoObjeto();
        return nullptr;
    }
    // The host group's rated results, or none.
    std::shared_ptr<::qv4z::ObjetoHost> resultadosHost(const std::string& nombre) const {
        const auto g = grupoHost(nombre);
        if (!g) return nullptr;
        const ::qv4z::Valor edificio = g->get("datosNuevoEdificio", ::qv4z::Valor());
        if (!edificio.esObjeto()) return nullptr;
        const ::qv4z::Valor r = edificio.comoObjeto()->get("datosResultados", {});
        if (!r.esObjeto() || !r.comoObjeto()->get("calculado", {}).verdad()) return nullptr;
        return r.comoObjeto();
    }
    // No two measures of a set of the plug-in share a name; no wall is in two measures but a
    // main type and its lining.
    static void comprobarMedidasDeCadaConjunto() {
        if (!vg().proyectoAuxiliar) return;
        for (const auto& c : vg().proyectoAuxiliar->conjuntos) {
            std::set<std::string> nombres;
            std::map<std::string, std::vector<std::string>> tiposPorElemento;
            for (const auto& x : c->conjunto()->listado_medidasMejora_aislamiento()) {
                const std::string n = x->getText("nombre");
                EXPECT_TRUE(nombres.insert(n).second) << c->nombre() << ": dos medidas " << n;
                const auto e = c->elecciones.find(n);
                // Each with its own thickness: the size it was chosen at.
                if (e != c->elecciones.end() && e->second.caracteristica) {
                    EXPECT_NEAR(e->second.caracteristica->espesor(), mmDe(*x), 1e-3)
                        << c->nombre() << ": " << n;
                }
                const bool delCatalogo = e != c->elecciones.end() && e->second.solucion &&
                                         e->second.solucion->tipoSolucion();
                const std::string tipo =
                    delCatalogo ? e->second.solucion->tipoSolucion()->nombre() : n;
                // The walls it was narrowed to, else every wall of its kinds it insulates.
                auto en = norvModels::elementosDeMedida(*x);
                if (!x->elementosElegidos() && c->conjunto()->proyecto())
                    for (const auto& el : x->elementosAislados(*c->conjunto()->proyecto()))
                        en.push_back(el);
                for (const auto& el : en) tiposPorElemento[el->getText("nombre")].push_back(tipo);
            }
            for (const auto& [el, tipos] : tiposPorElemento) {
                const auto forros = std::count(tipos.begin(), tipos.end(), kTrasdosadoInterior);
                EXPECT_TRUE(tipos.size() == 1 || (tipos.size() == 2 && forros == 1))
                    << c->nombre() << ": «" << el << "» en " << tipos.size() << " medidas";
            }
        }
    }

    void comprobar() {
        auto* modal = miWxBases::ventanaModal();
        const std::string ventana = nombreVentana(modal);
        const bool enAnfitrion = ventana == "anfitrión";
        if (enAnfitrion) {
            EXPECT_TRUE(pruebas::abiertas<norv::miWx::BaseAsistente>().empty())
                << "hay ventanas del complemento y ninguna toma la entrada";
        }
        for (const auto& d : avisos.vistos)
            if (d.tipo == norv::miWx::TipoDialogo::Aviso && !avisoEsperado(d.mensaje))
                ADD_FAILURE() << "aviso: " << d.mensaje;
        if (!enAnfitrion) comprobarMedidasDeCadaConjunto();

        // A product step half done holds a set the host does not have yet.
        if (ventana == "producto") return;
        const Archivo archivo = leidoDelArchivo();
        std::vector<std::string> nombres;
        std::map<std::string, const ConjuntoVisto*> delArchivo;
        for (const auto& c : archivo.conjuntos) {
            nombres.push_back(c.nombre);
            delArchivo[c.nombre] = &c;
        }
        EXPECT_EQ(gruposHost(), nombres);
        EXPECT_EQ(conjuntosVentanaPrincipal(), nombres);
        comprobarElegidos(archivo, enAnfitrion);
        // A building the host cannot rate has no rating to show anywhere.
        const bool calificable = !archivo.casoBase.empty();
        const std::string resumen = m->resumen()->GetLabel().utf8_string();
        const auto espacio = archivo.casoBase.rfind(' ');
        if (calificable) {
            EXPECT_NE(
                resumen.find("\nCalificación: emisiones " + archivo.casoBase.substr(0, espacio) +
                             " kgCO2/m²·año (" + archivo.casoBase.substr(espacio + 1) + ")"),
                std::string::npos)
                << resumen;
        }
        if (!enAnfitrion) {
            // A set named for this run has no measure, and is not in the host, until the run
            // gives it one.
            auto propios = conjuntosComplemento();
            if (ventana != "lista")
                std::erase_if(propios, [&](const ConjuntoVisto& c) {
                    return c.todas == 0 && !delArchivo.contains(c.nombre);
                });
            EXPECT_EQ(propios, archivo.conjuntos);
        }
        for (const auto& c : archivo.conjuntos) {
            // Once a run has ended, a set without a measure is one the list had when its run
            // began.
            if ((enAnfitrion || ventana == "lista") && c.todas == 0) {
                const auto e = elegidos.find(c.nombre);
                EXPECT_TRUE(e != elegidos.end() && !e->second.delRecorrido)
                    << "el conjunto «" << c.nombre << "» sin medidas";
            }
            EXPECT_EQ(c.calificacion.empty(), !calificable) << "«" << c.nombre << "»";
            // The host's main window shows the set's rating, or that the host has not rated it yet.
            const auto r = resultadosHost(c.nombre);
            const std::string linea = lineaVentanaPrincipal(c.nombre);
            if (r) {
                EXPECT_EQ(calificacionDe(r), c.calificacion) << c.nombre;
                EXPECT_TRUE(
                    linea.starts_with("emisiones " + cifra(r->get("emisiones", {}).comoFloat()) +
                                      " kgCO2/m²·año (" + r->get("emisiones_nota", {}).str() + ")"))
                    << c.nombre << ": " << linea;
            } else {
                // Not rated yet in this session is told apart from rated without a result.
                const auto g = grupoHost(c.nombre);
                const bool calificado = g && g->get("datosNuevoEdificio", {}).esObjeto();
                EXPECT_EQ(linea, calificado ? "sin calificar" : "pendiente de calificar")
                    << c.nombre;
            }
            // Its cost rows and the elements of each measure.
            EXPECT_EQ(filasCosteHost(c.nombre), c.todas) << c.nombre;
            std::map<std::string, std::vector<std::string>> porMedida, esperado;
            // A measure on every element of its kinds is not in the map.
            for (const auto& x : c.medidas)
                if (!x.elementos.empty()) esperado[x.nombre] = x.elementos;
            const auto grupo = grupoHost(c.nombre);
            if (!grupo) continue;
            const ::qv4z::Valor mapa = grupo->get("elementosPorMedida", {});
            if (!mapa.esMapa()) {
                EXPECT_TRUE(esperado.empty()) << c.nombre << ": el grupo no elige elementos";
                continue;
            }
            for (const auto& [k, v] : mapa.comoMapa()) {
                auto& l = porMedida[k.str()];
                for (const auto& e : v.comoLista()) l.push_back(e.str());
                std::sort(l.begin(), l.end());
            }
            EXPECT_EQ(porMedida, esperado) << c.nombre;
        }
        if (enAnfitrion) return;

        // Every figure the plug-in shows comes from a rating.
        if (auto* lista = dynamic_cast<AsistenteIndiceLotes*>(modal)) {
            std::vector<std::string> enLista;
            auto& tabla = *panelLista(*lista).listaConjuntos;
            for (long f = 0; f < tabla.GetItemCount(); ++f) {
                const std::string n = tabla.GetItemText(f, 0).utf8_string();
                enLista.push_back(n);
                const std::string notas = tabla.GetItemText(f, 1).utf8_string();
                if (!delArchivo.contains(n)) continue;
                const std::string& calificacion = delArchivo[n]->calificacion;
                if (calificacion.empty())
                    EXPECT_EQ(notas, "sin calificar") << n;
                else
                    EXPECT_TRUE(notas.ends_with("\u2192 " +
                                                calificacion.substr(calificacion.rfind(' ') + 1)))
                        << n << ": " << notas;
            }
            EXPECT_EQ(enLista, nombres);
        }
        if (auto* resultados = dynamic_cast<AsistenteBalances*>(modal)) {
            auto& h = *dynamic_cast<HojaBalance*>(resultados->panelCuerpo);
            ASSERT_NE(vg().conjunto, nullptr);
            const std::string nombre = vg().conjunto->nombre();
            ASSERT_TRUE(delArchivo.contains(nombre)) << nombre;
            EXPECT_NE(resultadosHost(nombre), nullptr)
                << "resultados de un conjunto que el anfitrión no ha calificado: " << nombre;
            EXPECT_EQ(h.resultadoEdificioMMText->GetLabel().utf8_string(),
                      delArchivo[nombre]->calificacion);
            EXPECT_EQ(h.resultadoEdificioOriginalText->GetLabel().utf8_string(), archivo.casoBase);
            std::vector<std::string> cifras;
            for (auto* l : h.limiteEscalaText) cifras.push_back(l->GetLabel().utf8_string());
            for (auto* l : {h.calefaccion, h.refrigeracion, h.enPrimNoRen})
                cifras.push_back(l->GetLabel().utf8_string());
            EXPECT_EQ(cifras, delArchivo[nombre]->cifras);
            // Its list shows the set's measures as they are.
            std::vector<std::string> filasMedidas, medidas;
            for (long f = 0; f < h.list_ctrl->GetItemCount(); ++f)
                filasMedidas.push_back(h.list_ctrl->GetItemText(f, 2).utf8_string());
            for (const auto& x : modeloBalance().medidas(*vg().conjunto))
                medidas.push_back(descripcionMedida(x));
            EXPECT_EQ(filasMedidas, medidas);
        }
    }

    // --- the record of what the user chose, from the walk's own steps

    std::map<std::string, ConjuntoElegido> elegidos;
    std::map<const wxWindow*, Puesta> puestas;
    std::map<const wxWindow*, Edicion> ediciones;
    int ultimaMedida = 0;

    // The record as the project opened holds it: its sets as norv ejemplo reads them.
    void elegidosDelArchivo() {
        elegidos.clear();
        puestas.clear();
        ediciones.clear();
        const Archivo a = leidoDelArchivo();
        for (const auto& c : a.conjuntos) {
            ConjuntoElegido e;
            e.otras = c.todas - c.medidas.size();
            e.caracteristicas = c.caracteristicas;
            e.otrosDatos = c.otrosDatos;
            const auto g = a.guardadosNorv.find(c.nombre);
            e.delAnfitrion = g == a.guardadosNorv.end() || !g->second;
            for (const auto& x : c.medidas)
                e.medidas.push_back({++ultimaMedida,
                                     origenDe(x.nombre),
                                     x.mm,
                                     {x.elementos.begin(), x.elementos.end()},
                                     x.costes});
            elegidos[c.nombre] = std::move(e);
        }
    }
    // The record's measure of the set that the plug-in or the host names so (a typed size's
    // name says its thickness), at that thickness when given.
    MedidaElegida* medidaElegida(const std::string& conjunto, const std::string& nombre,
                                 std::optional<double> mm = std::nullopt) {
        const auto c = elegidos.find(conjunto);
        if (c == elegidos.end()) return nullptr;
        if (!mm) mm = mmDelNombre(nombre);
        for (auto& x : c->second.medidas)
            if (x.origen == origenDe(nombre) && (!mm || std::abs(x.mm - *mm) < 1e-3)) return &x;
        return nullptr;
    }
    std::optional<MedidaElegida> quitarElegida(const std::string& conjunto,
                                               const std::string& nombre, double mm) {
        const auto* x = medidaElegida(conjunto, nombre, mm);
        if (!x) return std::nullopt;
        const MedidaElegida copia = *x;
        std::erase_if(elegidos[conjunto].medidas, [&](const auto& y) { return y.id == copia.id; });
        return copia;
    }
    // What a product window's last Next put in a set goes (a measure the set lost meanwhile
    // stays lost).
    void retirar(const wxWindow* ventana) {
        const auto p = puestas.find(ventana);
        if (p == puestas.end()) return;
        const Puesta puesta = p->second;
        puestas.erase(p);
        const auto c = elegidos.find(puesta.conjunto);
        if (c == elegidos.end()) return;
        auto& medidas = c->second.medidas;
        const auto x = std::find_if(medidas.begin(), medidas.end(),
                                    [&](const auto& y) { return y.id == puesta.medida; });
        if (x == medidas.end()) return;
        if (puesta.nueva) {
            medidas.erase(x);
            return;
        }
        for (const auto& e : puesta.elementosAnnadidos) x->elementos.erase(e);
        x->costes = puesta.costesAntes;
    }
    // A product window's Next: its choice in the set, in the place of what its last Next put
    // there. The size chosen again joins the measure of that size; an edited measure's costs go
    // with the choice, added to those of a measure it joins (the longer life).
    void poner(const wxWindow* ventana, const std::string& conjunto, MedidaElegida nueva) {
        retirar(ventana);
        const auto c = elegidos.find(conjunto);
        if (c == elegidos.end()) return;
        std::optional<std::vector<double>> costes;
        if (const auto e = ediciones.find(ventana); e != ediciones.end()) {
            costes = e->second.medida.costes;
            e->second.hecha = true;
        }
        Puesta p{conjunto, 0, true, {}, {}};
        for (auto& x : c->second.medidas)
            if (x.origen == nueva.origen && std::abs(x.mm - nueva.mm) < 1e-3) {
                p.medida = x.id;
                p.nueva = false;
                p.costesAntes = x.costes;
                for (const auto& e : nueva.elementos)
                    if (x.elementos.insert(e).second) p.elementosAnnadidos.insert(e);
                if (costes)
                    x.costes = {std::max(x.costes[0], (*costes)[0]), x.costes[1] + (*costes)[1],
                                x.costes[2] + (*costes)[2]};
                puestas[ventana] = p;
                return;
            }
        nueva.id = p.medida = ++ultimaMedida;
        if (costes) nueva.costes = *costes;
        c->second.medidas.push_back(std::move(nueva));
        puestas[ventana] = p;
    }
    // Left without Next, an edit's window gives its measure back.
    void devolverEditada(const wxWindow* ventana) {
        const auto e = ediciones.find(ventana);
        if (e == ediciones.end()) return;
        if (!e->second.hecha)
            if (const auto c = elegidos.find(e->second.conjunto); c != elegidos.end())
                c->second.medidas.push_back(e->second.medida);
        ediciones.erase(e);
    }

    // What the step `p` changes of the record, read before it is done and kept once it is
    // (told whether its question was answered Yes); none when it changes nothing.
    std::function<void(bool)> eleccion(const Paso& p) {
        auto* modal = miWxBases::ventanaModal();
        const std::string ventana = nombreVentana(modal);
        if (ventana != p.ventana) return {};
        if (ventana == "nombre" && p.accion == "siguiente")
            return [this, n = p.argumento](bool) {
                if (nombreVentana(miWxBases::ventanaModal()) == "tipos de elemento")
                    elegidos[n].delRecorrido = true;
            };
        if (ventana == "lista" && p.accion == "eliminar")
            return [this, n = p.argumento](bool si) {
                if (si) elegidos.erase(n);
            };
        if (ventana == "anfitrión" && p.accion == "costes") {
            const auto costes = costesDePaso(p.argumento);
            return [this, costes](bool) {
                if (auto* x = medidaElegida(costes.conjunto, costes.medida))
                    x->costes = {33, costes.inversion, 105};
            };
        }
        if (ventana == "producto") {
            auto* a = dynamic_cast<AsistenteArticulo*>(modal);
            if (p.accion == "siguiente") {
                auto& hoja = *a->cuerpo()->panelEspecifico;
                std::shared_ptr<norvModels::Caracteristicas> talla;
                if (hoja.caracteristicaSeleccionada)
                    talla = norvModels::Caracteristicas::objects.get(
                        [id = *hoja.caracteristicaSeleccionada](const auto& c) {
                            return c.id() == id;
                        });
                if (!talla || !hoja.solucion || !vg().conjunto) return {};
                MedidaElegida nueva{0,
                                    hoja.solucion->nombre() + " - CODIGO " + talla->codigo(),
                                    talla->espesor(),
                                    {},
                                    {15, 0, 0}};
                for (const auto& e : *a->listadoUtilizadoEnMedida)
                    nueva.elementos.insert(e->getText("nombre"));
                return [this, a, nueva, conjunto = vg().conjunto->nombre()](bool) {
                    // Refused: the window still takes input.
                    if (miWxBases::ventanaModal() != a) poner(a, conjunto, nueva);
                };
            }
            if (p.accion == "atrás")
                return [this, a, edita = a->editaMedida](bool) {
                    if (!edita) retirar(a);
                    devolverEditada(a);
                };
            if (p.accion == "cerrar")
                return [this, a](bool) {
                    if (miWxBases::ventanaModal() != a) devolverEditada(a);
                };
        }
        if (ventana == "resultados" && (p.accion == "lápiz" || p.accion == "papelera")) {
            const long fila = std::stol(p.argumento) - 1;
            const auto medidas = modeloBalance().medidas(*vg().conjunto);
            if (fila < 0 || fila >= static_cast<long>(medidas.size())) return {};
            const auto x = medidas[static_cast<std::size_t>(fila)];
            const std::string conjunto = vg().conjunto->nombre();
            const double mm = std::round(x.nuevoEspesor * 1e6) / 1e3;
            if (p.accion == "papelera")
                return [this, x, conjunto, mm](bool si) {
                    if (si) quitarElegida(conjunto, x.nombre, mm);
                };
            return [this, x, conjunto, mm](bool) {
                auto* a = dynamic_cast<AsistenteArticulo*>(miWxBases::ventanaModal());
                if (!a || !a->editaMedida) return;
                if (auto quitada = quitarElegida(conjunto, x.nombre, mm))
                    ediciones[a] = {conjunto, *quitada, false};
            };
        }
        return {};
    }
    // Once a run has ended, the set it began goes if it has no measure (one the list had stays);
    // a window gone takes with it what it could have taken back.
    void trasElPaso() {
        const std::string ventana = nombreVentana(miWxBases::ventanaModal());
        if (ventana == "lista" || ventana == "anfitrión") {
            std::erase_if(elegidos, [](const auto& e) {
                return e.second.delRecorrido && e.second.medidas.empty() && e.second.otras == 0;
            });
            for (auto& [nombre, e] : elegidos) e.delRecorrido = false;
        }
        const auto abiertas = pruebas::abiertas<AsistenteArticulo>();
        const auto cerrada = [&](const auto& e) {
            return std::none_of(abiertas.begin(), abiertas.end(), [&](const AsistenteArticulo* a) {
                return static_cast<const wxWindow*>(a) == e.first;
            });
        };
        std::erase_if(puestas, cerrada);
        std::erase_if(ediciones, cerrada);
    }
    // Each set of a file saved now holds what the user chose, with its texts and its owner.
    void comprobarElegidos(const Archivo& archivo, bool enAnfitrion) {
        std::set<std::string> enArchivo;
        for (const auto& c : archivo.conjuntos) {
            enArchivo.insert(c.nombre);
            const auto e = elegidos.find(c.nombre);
            if (e == elegidos.end()) {
                ADD_FAILURE() << "«" << c.nombre << "» no es un conjunto que el usuario hiciera";
                continue;
            }
            EXPECT_EQ(clavesDe(c.medidas), clavesDe(e->second)) << c.nombre;
            EXPECT_EQ(c.todas - c.medidas.size(), e->second.otras) << c.nombre;
            EXPECT_EQ(c.caracteristicas, e->second.caracteristicas) << c.nombre;
            EXPECT_EQ(c.otrosDatos, e->second.otrosDatos) << c.nombre;
            // The plug-in's sets are its own, and stored as such once it is left; a group of the
            // host's is not.
            std::optional<bool> comoNorv;
            if (enAnfitrion) {
                const auto g = archivo.guardadosNorv.find(c.nombre);
                if (!c.medidas.empty() || !e->second.delAnfitrion)
                    comoNorv = g != archivo.guardadosNorv.end() && g->second;
            } else if (vg().proyectoAuxiliar) {
                for (const auto& x : vg().proyectoAuxiliar->conjuntos)
                    if (x->nombre() == c.nombre) comoNorv = x->esNorv;
            }
            if (comoNorv) {
                EXPECT_EQ(*comoNorv, !e->second.delAnfitrion) << c.nombre;
            }
        }
        // A set named for the run under way is not there before it has a measure.
        for (const auto& [nombre, e] : elegidos)
            if (!e.medidas.empty() || e.otras || !e.delRecorrido) {
                EXPECT_TRUE(enArchivo.contains(nombre)) << "«" << nombre << "» falta";
            }
    }

    // A host step that types costs: "set · measure · investment".
    struct CostesPaso {
        std::string conjunto, medida;
        double inversion = 0;
    };
    static CostesPaso costesDePaso(const std::string& argumento) {
        const std::string sep = " · ";
        const auto a = argumento.find(sep), b = argumento.rfind(sep);
        return {argumento.substr(0, a), argumento.substr(a + sep.size(), b - a - sep.size()),
                std::stod(argumento.substr(b + sep.size()))};
    }

    // The thickness «0.08» (m) of «SATE fachadas» in the host's group «Rehabilitación integral»,
    // to be typed «0,08»: the same figure, which the record keeps; none when the group or the
    // measure is gone, or it has the comma already.
    ::qv4z::Valor* espesorConPunto() {
        for (auto& g : m->ventana().listadoConjuntosMMUsuario.comoLista()) {
            if (!g.esObjeto() ||
                g.comoObjeto()->get("nombre", ::qv4z::Valor()).str() != "Rehabilitación integral")
                continue;
            ::qv4z::Valor mejoras = g.comoObjeto()->get("mejoras", ::qv4z::Valor());
            if (!mejoras.esSecuencia() || mejoras.empty() || !mejoras[0].esSecuencia()) continue;
            for (auto& medida : mejoras[0].comoLista())
                if (medida.esSecuencia() && medida.size() > 2 &&
                    medida[0].str() == "SATE fachadas" && medida[2].esSecuencia() &&
                    medida[2].size() > 8 && medida[2][8].str() == "0.08")
                    return &medida[2].comoLista()[8];
        }
        return nullptr;
    }

    // --- the walk

    // The sample with its floor height taken away: a building the host cannot rate; and with
    // its two heating groups emptied: one it rates with its default systems.
    fs::path sinAltura() const { return dir / "sin-altura.qiv"; }
    fs::path sinCalefaccion() const { return dir / "sin-calefaccion.qiv"; }

    void empezar() {
        ASSERT_NO_FATAL_FAILURE(empezarDeNuevo(false));
        hechos.clear();
        if (!fs::exists(sinAltura())) {
            auto host = ::qv4z::application::leerArchivoProyectoHost(ejemplo);
            host.datosGen.comoLista()[::qv4z::posiciones::datosGen::alturaLibre] =
                ::qv4z::Valor("");
            ::qv4z::application::escribirArchivoProyectoHost(sinAltura(), host);
            pruebas::copiaSinGeneradores("bloque-viviendas-medina-del-campo.qiv", sinCalefaccion(),
                                         pruebas::kCalefaccionViviendas);
        }
        elegidosDelArchivo();
    }

    // The step done as hacer does it, and what it changes of the record of the user's choices
    // kept; `p` then holds the answer to its question, or none when it asked none.
    std::string hacerYAnotar(Paso& p) {
        const auto elegir = eleccion(p);
        const std::string noOfrecido = hacer(p);
        if (std::any_of(avisos.vistos.begin(), avisos.vistos.end(),
                        [](const auto& d) { return d.tipo == norv::miWx::TipoDialogo::Pregunta; }))
            p.respuesta = avisos.respuesta;
        else
            p.respuesta.reset();
        if (noOfrecido.empty()) {
            if (elegir) elegir(p.respuesta.value_or(false));
            if (p.ventana == "anfitrión" && p.accion == "abrir") elegidosDelArchivo();
        }
        trasElPaso();
        return noOfrecido;
    }

    // One step done and checked, its text kept (with the answer when it asked a question);
    // false when the walk is to stop: the step was not offered, or something failed.
    bool darPaso(Paso p) {
        avisos.vistos.clear();
        const std::string noOfrecido = hacerYAnotar(p);
        hechos.push_back(p.texto());
        if (!noOfrecido.empty()) {
            ADD_FAILURE() << noOfrecido;
            return false;
        }
        const auto antes = fallos();
        comprobar();
        return fallos() == antes;
    }
    // The failures the test has met so far.
    static int fallos() {
        return ::testing::UnitTest::GetInstance()
            ->current_test_info()
            ->result()
            ->total_part_count();
    }

    std::string relato(const std::vector<std::string>& pasos) const {
        std::string r;
        for (const auto& t : pasos) r += "\n    \"" + t + "\",";
        return r;
    }

    // The walk of `semilla`, `pasos` steps or up to the first failure.
    void pasear(unsigned semilla, int pasos) {
        ASSERT_NO_FATAL_FAILURE(empezar());
        azar.seed(semilla);
        for (int i = 0; i < pasos; ++i) {
            const auto ops = opciones();
            if (ops.empty()) {
                ADD_FAILURE() << "la ventana «" << nombreVentana(miWxBases::ventanaModal())
                              << "» no ofrece ningún paso";
                break;
            }
            std::vector<double> pesos;
            for (const auto& o : ops) pesos.push_back(o.peso);
            Paso p =
                ops[std::discrete_distribution<std::size_t>(pesos.begin(), pesos.end())(azar)].paso;
            p.respuesta = uniforme() < 0.8;
            if (!darPaso(p)) break;
        }
    }

    // The steps replayed as they stand from the start, each checked; stops at the first failure.
    void repetir(const std::vector<std::string>& pasos) {
        ASSERT_NO_FATAL_FAILURE(empezar());
        for (const auto& t : pasos)
            if (!darPaso(Paso::leer(t))) return;
    }

    // A replay whose failures are kept apart from the test's, a step it does not offer left
    // out, checked after its last step alone: where the check fails first ("file:line"; empty
    // when it does not), and the steps done.
    std::pair<std::string, std::vector<std::string>> intentar(
        const std::vector<std::string>& pasos) {
        ::testing::TestPartResultArray fallos;
        std::vector<std::string> hechosAqui;
        {
            ::testing::ScopedFakeTestPartResultReporter espia(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &fallos);
            empezar();
            for (const auto& t : pasos) {
                avisos.vistos.clear();
                Paso p = Paso::leer(t);
                if (hacerYAnotar(p).empty()) hechosAqui.push_back(t);
            }
            if (fallos.size() == 0) comprobar();
        }
        if (fallos.size() == 0) return {{}, hechosAqui};
        const auto& f = fallos.GetTestPartResult(0);
        ultimoFallo = f.message();
        return {
            std::string(f.file_name() ? f.file_name() : "") + ":" + std::to_string(f.line_number()),
            hechosAqui};
    }
    // The first failure of the last replay that failed.
    std::string ultimoFallo;

    // The failing steps made shorter while they fail at the same check: runs of steps left out,
    // halves first, then shorter runs.
    std::vector<std::string> reducir(std::vector<std::string> pasos) {
        const auto donde = intentar(pasos).first;
        if (donde.empty()) return pasos;
        for (std::size_t trozo = pasos.size() / 2; trozo >= 1; trozo /= 2)
            for (std::size_t i = 0; i < pasos.size();) {
                auto menos = pasos;
                menos.erase(
                    menos.begin() + static_cast<std::ptrdiff_t>(i),
                    menos.begin() + static_cast<std::ptrdiff_t>(std::min(i + trozo, menos.size())));
                auto [otro, hechosAqui] = intentar(menos);
                if (otro == donde && hechosAqui.size() < pasos.size())
                    pasos = std::move(hechosAqui);
                else
                    i += trozo;
            }
        return pasos;
    }
};

// Step sequences walks found (the seeds of the walk as it then stood), replayed as they stand;
// each failed before its mend.
struct CasoFijo {
    const char* que;
    std::vector<std::string> pasos;
};
const CasoFijo kCasosFijos[] = {
    // Seeds 5007, 5016, 5023 and 5024 (of 40 walked, 300 steps each): on a building the host
    // cannot rate, the host's line of a set the plug-in had rated without letters read empty.
    {"la línea del anfitrión de un conjunto de un edificio que no califica",
     {
         "anfitrión: abrir «sin altura»",
         "anfitrión: complemento",
     }},
    // Written after the road that found it (90 seeds never typed costs and then edited that
    // measure): the pencil with nothing changed made the measure anew with a new measure's
    // costs, dropping those the user typed in the host.
    {"los costes tecleados de una medida editada",
     {
         "anfitrión: complemento",
         "lista: nuevo conjunto",
         "nombre: siguiente «Uno»",
         "tipos de elemento: siguiente «fachada»",
         "elementos: desmarcar los que no dan al aire",
         "elementos: siguiente",
         "tipos de solución: pulsar «Aislamiento por el exterior (SATE)»",
         "tipos de solución: siguiente",
         "producto: talla «SEPS-080»",
         "producto: siguiente",
         "resultados: siguiente",
         "lista: cerrar — Sí",
         "anfitrión: costes «Uno · Aislamiento por el exterior (SATE) con Sistema SATE NORV S-EPS "
         "- CODIGO SEPS-080 · 12345.5»",
         "anfitrión: complemento",
         "lista: abrir «Uno»",
         "resultados: lápiz «1» — Sí",
         "producto: siguiente",
     }},
    // Seed 49, with the typed size's name made without its thickness again: two thicknesses
    // typed on one size became one measure, which the copies agreed on.
    {"dos espesores tecleados de una talla",
     {
         "anfitrión: complemento",
         "lista: nuevo conjunto",
         "nombre: siguiente «Uno»",
         "tipos de elemento: siguiente «particionVertical»",
         "elementos: siguiente",
         "producto: teclear «120»",
         "producto: siguiente",
         "resultados: más",
         "tipos de elemento: siguiente «fachada»",
         "elementos: siguiente",
         "producto: teclear «45,5»",
         "producto: siguiente",
     }},
    // Seed 16: the bin re-made the set at the end of the plug-in's lists, the host and the file
    // keeping its place.
    {"la papelera en un conjunto que no es el último",
     {
         "anfitrión: complemento",
         "lista: nuevo conjunto",
         "nombre: siguiente «Uno»",
         "tipos de elemento: siguiente «falsoTecho»",
         "elementos: siguiente",
         "producto: talla «LM40-160»",
         "producto: siguiente",
         "resultados: siguiente",
         "lista: nuevo conjunto",
         "nombre: siguiente «Tres»",
         "tipos de elemento: siguiente «cubierta»",
         "elementos: siguiente",
         "tipos de solución: pulsar «Cubierta plana por el interior»",
         "tipos de solución: siguiente",
         "producto: talla «P022-030»",
         "producto: siguiente",
         "resultados: siguiente",
         "lista: abrir «Uno»",
         "resultados: papelera «1» — Sí",
     }},
    // Seed 11: the pencil's edit did the same.
    {"el lápiz en un conjunto que no es el último",
     {
         "anfitrión: complemento",
         "lista: nuevo conjunto",
         "nombre: siguiente «Tres»",
         "tipos de elemento: siguiente «fachada»",
         "elementos: desmarcar los que no dan al aire",
         "elementos: siguiente",
         "tipos de solución: pulsar «Aislamiento por el exterior (SATE)»",
         "tipos de solución: siguiente",
         "producto: producto «Aislamiento por el exterior (SATE) con Sistema SATE NORV S-LM»",
         "producto: talla «SLM-100»",
         "producto: siguiente",
         "resultados: más",
         "tipos de elemento: siguiente «falsoTecho»",
         "elementos: siguiente",
         "producto: cerrar — Sí",
         "lista: nuevo conjunto",
         "nombre: siguiente «Dos»",
         "tipos de elemento: siguiente «fachada»",
         "elementos: siguiente",
         "producto: teclear «120»",
         "producto: siguiente",
         "resultados: cerrar",
         "lista: abrir «Tres»",
         "resultados: lápiz «1» — Sí",
         "producto: siguiente",
     }},
    // Seed 1: a new set emptied by the bin and left from a "+" road stayed, empty, in the
    // plug-in, the host and the file.
    {"un conjunto nuevo vaciado y dejado desde un «+»",
     {
         "anfitrión: complemento",
         "lista: nuevo conjunto",
         "nombre: siguiente «Dos»",
         "tipos de elemento: siguiente «fachada»",
         "elementos: siguiente",
         "producto: teclear «120»",
         "producto: siguiente",
         "resultados: papelera «1» — Sí",
         "resultados: más",
         "tipos de elemento: siguiente «cubierta»",
         "elementos: siguiente",
         "tipos de solución: pulsar «Aislamiento bajo cubierta»",
         "tipos de solución: siguiente",
         "producto: cerrar — Sí",
     }},
    // Seed 31: the same after an edit, which hangs from the list.
    {"un conjunto nuevo editado, vaciado y dejado",
     {
         "anfitrión: complemento",
         "lista: nuevo conjunto",
         "nombre: siguiente «Dos»",
         "tipos de elemento: siguiente «fachada»",
         "elementos: siguiente",
         "producto: talla «TEPS-030»",
         "producto: siguiente",
         "resultados: lápiz «1» — Sí",
         "producto: siguiente",
         "resultados: papelera «1» — Sí",
         "resultados: siguiente",
     }},
    // Seed 16 on to the list: a set opened from it and emptied by the bin. The list had it when
    // the run began: it stays, empty, in the plug-in, the host and the file, where the plug-in
    // took it away.
    {"un conjunto abierto de la lista, vaciado y dejado",
     {
         "anfitrión: complemento",
         "lista: nuevo conjunto",
         "nombre: siguiente «Uno»",
         "tipos de elemento: siguiente «falsoTecho»",
         "elementos: siguiente",
         "producto: talla «LM40-160»",
         "producto: siguiente",
         "resultados: siguiente",
         "lista: nuevo conjunto",
         "nombre: siguiente «Tres»",
         "tipos de elemento: siguiente «cubierta»",
         "elementos: siguiente",
         "tipos de solución: pulsar «Cubierta plana por el interior»",
         "tipos de solución: siguiente",
         "producto: talla «P022-030»",
         "producto: siguiente",
         "resultados: siguiente",
         "lista: abrir «Uno»",
         "resultados: papelera «1» — Sí",
         "resultados: siguiente",
     }},
    // Seed 4: "+" offered again the party wall a measure was chosen for, and two linings held
    // it. (One wall left out of the first measure, so that "+" has a wall to offer once mended.)
    {"el «+» sobre la medianería de un trasdosado",
     {
         "anfitrión: complemento",
         "lista: nuevo conjunto",
         "nombre: siguiente «Dos»",
         "tipos de elemento: siguiente «fachada»",
         "elementos: desmarcar «Fachada Norte»",
         "elementos: siguiente",
         "producto: talla «TEPS-040»",
         "producto: siguiente",
         "resultados: más",
         "tipos de elemento: siguiente «fachada»",
         "elementos: siguiente",
         "tipos de solución: pulsar «Trasdosado interior»",
         "tipos de solución: siguiente",
         "producto: teclear «45,5»",
         "producto: siguiente",
     }},
    // Seeds 620 and 637 (300 steps): the bin took the last catalogue measure out of the sample's
    // own group, and the next opening of the plug-in made it again, from the maker's stored text.
    {"la papelera en la única medida del catálogo de un grupo del anfitrión",
     {
         "anfitrión: complemento",
         "lista: abrir «Rehabilitación integral»",
         "resultados: más",
         "tipos de elemento: siguiente «suelo»",
         "elementos: siguiente",
         "producto: teclear «45,5»",
         "producto: siguiente",
         "resultados: papelera «1» — Sí",
         "resultados: siguiente",
         "lista: cerrar — Sí",
         "anfitrión: complemento",
         "lista: abrir «Rehabilitación integral»",
         "resultados: papelera «2» — Sí",
         "resultados: atrás",
         "lista: cerrar — Sí",
         "anfitrión: complemento",
     }},
    {"la papelera en la medida del catálogo y en otra de un grupo del anfitrión",
     {
         "anfitrión: complemento",
         "lista: abrir «Rehabilitación integral»",
         "resultados: más",
         "tipos de elemento: siguiente «particionVertical»",
         "elementos: siguiente",
         "producto: talla «TEPS-030»",
         "producto: siguiente",
         "resultados: siguiente",
         "lista: cerrar — Sí",
         "anfitrión: complemento",
         "lista: abrir «Rehabilitación integral»",
         "resultados: papelera «1» — Sí",
         "resultados: papelera «2» — Sí",
         "resultados: siguiente",
         "lista: cerrar — Sí",
         "anfitrión: complemento",
     }},
};

}  // namespace

// The walks of the test command: every seed of kSemillas, kPasos steps each, or those of
// NORV_PASEO_SEMILLAS and NORV_PASEO_PASOS. A failing walk prints its seed and its steps and,
// on a walk by hand, the shortest of them that still fails there.
TEST_F(CaminoAleatorio, CadaPasoDejaLoQueElUsuarioEligio) {
    std::vector<unsigned> semillas(std::begin(kSemillas), std::end(kSemillas));
    int pasos = kPasos;
    const char* aMano = std::getenv("NORV_PASEO_SEMILLAS");
    if (aMano) {
        semillas.clear();
        std::stringstream lista(aMano);
        for (std::string trozo; std::getline(lista, trozo, ',');) {
            const auto guion = trozo.find('-');
            const unsigned desde = std::stoul(trozo.substr(0, guion));
            const unsigned hasta =
                guion == std::string::npos ? desde : std::stoul(trozo.substr(guion + 1));
            for (unsigned x = desde; x <= hasta; ++x) semillas.push_back(x);
        }
    }
    if (const char* n = std::getenv("NORV_PASEO_PASOS")) pasos = std::stoi(n);
    // By hand every seed is walked, each failing walk made shorter.
    for (const unsigned semilla : semillas) {
        const auto antes = fallos();
        pasear(semilla, pasos);
        if (fallos() == antes) continue;
        const auto todos = hechos;
        ADD_FAILURE() << "semilla " << semilla << ", " << todos.size()
                      << " pasos:" << relato(todos);
        if (!aMano) break;
        const auto corto = reducir(todos);
        intentar(corto);
        ADD_FAILURE() << "semilla " << semilla << ", los " << corto.size()
                      << " pasos que bastan:" << relato(corto)
                      << "\n  donde falla: " << ultimoFallo;
    }
}

// Each step sequence a walk found, replayed from the start and checked after every step.
TEST_F(CaminoAleatorio, LosCasosQueEncontroUnPaseo) {
    for (const auto& c : kCasosFijos) {
        SCOPED_TRACE(c.que);
        const auto antes = fallos();
        repetir(c.pasos);
        if (fallos() != antes)
            ADD_FAILURE() << c.que << ", " << hechos.size() << " pasos:" << relato(hechos);
    }
}
