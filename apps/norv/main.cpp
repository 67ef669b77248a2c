// norv command line: runs the plug-in's jobs on a host project without windows.
#include "apps/norv/cae.h"
#include "apps/norv/casoProyecto.h"
#include "apps/norv/catalogo.h"
#include "apps/norv/fabricante.h"
#include "apps/norv/importarGbXML.h"
#include "apps/norv/informe.h"
#include "apps/norv/mensajes.h"
#include "apps/norv/productosInforme.h"
#include "apps/norv/registroSalidas.h"
#include "apps/norv/salidaEstandar.h"
#include "apps/norv/subcomando.h"
#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/equiposGranTerciario.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/iluminacionAire.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/costeEnergetico.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/documentos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/exportacionCasoBase.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyectoDesdeJson.h"
#include "norv/pdf/generaDocumento.h"
#include "norv/tablasPermanentes/configuracion.h"
#include "plataforma/libreriaQV4Z_relacion/modelsRelacionQV4Z.h"
#include "plataforma/norvModels/conjuntos/conjuntos.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"
#include "plataforma/qv4z/montonProceso.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/pickle.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;
using norvApps::conDetalle;
using norvApps::nombrado;

std::string resumen(const qv4z::Valor& v, std::size_t largo) {
    std::string r = largo ? v.repr(largo) : v.repr();
    if (v.esSecuencia() || v.esMapa()) r += "  [" + std::to_string(v.size()) + " elementos]";
    return r;
}

// Prints each record of a host project file; 1, and nothing printed, when the file is broken.
int volcar(const fs::path& archivo, bool completo) {
    std::ostringstream salida;
    try {
        qv4z::registrarClasesArchivoHost();
        auto lector = qv4z::LectorArchivoHost::desdeArchivo(archivo);
        const auto& nombres = qv4z::nombresRegistrosArchivoHost;
        for (std::size_t i = 0; i < nombres.size(); ++i) {
            if (i >= qv4z::kRegistrosObligatorios && lector.fin()) {
                salida << i + 1 << " " << nombres[i] << ": ausente, se toma el valor por defecto\n";
                continue;
            }
            auto v = lector.leer();
            salida << i + 1 << " " << nombres[i] << ": " << resumen(v, completo ? 0 : 160) << "\n";
        }
        if (!lector.fin()) salida << "(se ignoran los datos tras el último registro)\n";
    } catch (const std::exception& e) {
        std::cerr << "norv volcar: No se puede leer el proyecto " << nombrado(archivo) << ": "
                  << norvApps::motivoProyecto(e, archivo) << "\n";
        return 1;
    }
    std::cout << salida.str();
    return 0;
}

// The shipped sample: under $NORV_RAIZ when set, else under the source tree.
std::filesystem::path ejemploPorDefecto() {
    const char* raiz = std::getenv("NORV_RAIZ");
    const std::filesystem::path base = raiz && *raiz ? raiz : NORV_RAIZ_FUENTE;
    return base / "datos" / "ejemplos" / "bloque-viviendas-medina-del-campo.qiv";
}

std::string textoDe(const modelo::Dato& d) {
    return d.esValor() ? d.valor().str() : d.repr();
}

// The monthly demand model's needs and the primary energy through the
// project's systems; a failure of the model is reported and the job goes on.
// The project's generators: the building's share of each service they cover,
// their seasonal efficiency and their storage tank.
// One line of an installation; one that cannot be worked out says why and the job goes on.
template <class F>
void lineaInstalacion(std::ostream& o, const modelo::Model& r, F&& texto) {
    std::string linea;
    try {
        linea = "  " + textoDe(r.get("nombre")) + " " + texto();
    } catch (const std::exception& e) {
        linea = "  " + textoDe(r.get("nombre")) + ": " + norvApps::explicado(e);
    }
    o << linea << "\n";
}

// Lighting, primary air, fans, pumps and cooling towers of a tertiary building.
void imprimirOtrasInstalaciones(std::ostream& o, norv::interfazQiv::Proyecto& p) {
    using namespace norv::interfazQiv;
    for (const auto& r : p.instalacionesIluminacion())
        if (auto* l = dynamic_cast<Iluminacion*>(r.get()))
            lineaInstalacion(o, *r, [&] {
                std::string linea = "(iluminación, " + textoDe(r->get("modoDefinicion")) +
                                    "): " + qv4z::formatoFijo(l->potencia(), 0) + " W instalados";
                if (r->getBool("controlDeLaIluminacion"))
                    linea += ", " + qv4z::formatoFijo(l->potenciaReal(), 0) +
                             " W tras el control de luz natural";
                // Without a lit area there is no VEEI.
                if (!r->getFloatOpt("superficie")) return linea + ", sin superficie iluminada";
                return linea + ", VEEI " + qv4z::formatoFijo(l->veei(), 2) + " W/m²·100 lx";
            });
    for (const auto& r : p.instalacionesAirePrimario())
        if (auto* a = dynamic_cast<AirePrimario*>(r.get()))
            lineaInstalacion(o, *r, [&] {
                return "(aire primario): " + qv4z::formatoFijo(a->getFloat("caudal"), 0) +
                       " m³/h, " + qv4z::formatoFijo(a->caudalEquivalente(), 0) +
                       " m³/h equivalentes tras la recuperación";
            });
    for (const auto& r : p.contribucionesEnergeticas())
        lineaInstalacion(o, *r, [&] {
            std::string linea = "(contribución energética):";
            const char* separador = " ";
            for (const auto& [campo, servicio] : {std::pair{"porcACS", "ACS"},
                                                  {"porcCal", "calefacción"},
                                                  {"porcRef", "refrigeración"}})
                if (auto x = r->getFloatOpt(campo); x && *x > 0) {
                    linea += separador + std::string(servicio) + " " + qv4z::formatoFijo(*x, 1) +
                             " % de la demanda";
                    separador = ", ";
                }
            if (auto x = r->getFloatOpt("energiaGenerada"); x && *x > 0) {
                linea += separador + std::string("electricidad generada ") +
                         qv4z::formatoFijo(*x, 1) + " kWh/año";
                separador = ", ";
            }
            // Every part unticked or zero: said, not a line cut short.
            if (*separador == ' ') linea += " sin aportación (ninguna parte marcada con un valor)";
            return linea;
        });
    const std::pair<const char*, InstalacionesAuxiliar::Instalaciones> equipos[] = {
        {"ventilador", p.ventiladores()},
        {"bomba", p.bombas()},
        {"torre de refrigeración", p.torresRefrigeracion()}};
    for (const auto& [que, lista] : equipos)
        for (const auto& r : lista)
            if (auto* e = dynamic_cast<EquipoElectricoGranTerciario*>(r.get()))
                lineaInstalacion(o, *r, [&] {
                    return std::string("(") + que + ", " + e->modoDefinicion() +
                           "): " + qv4z::formatoFijo(e->consumo(), 0) + " kWh/año";
                });
}

void imprimirInstalaciones(std::ostream& o, norv::interfazQiv::Proyecto& p) {
    using namespace norv::interfazQiv;
    const auto generadores = p.instalacionesTermicas();
    if (generadores.empty()) return;
    constexpr const char* kNombres[] = {"ACS", "calefacción", "refrigeración"};
    o << "Instalaciones:\n";
    for (const auto& r : generadores) {
        auto* g = dynamic_cast<EquipoGeneracion*>(r.get());
        if (!g) continue;
        lineaInstalacion(o, *r, [&] {
            std::ostringstream linea;
            linea << "(" << textoDe(r->get("tipo")) << ", " << g->modoDefinicion() << "):";
            const char* separador = " ";
            for (Servicio s : kServicios) {
                if (!g->cubre(s)) continue;
                const qv4z::Valor rendimiento = g->rendEst(s);
                linea << separador << kNombres[static_cast<int>(s)] << " "
                      << qv4z::formatoFijo(g->porcCubiertaGlobal(s), 1)
                      << " %, rendimiento estacional "
                      << (rendimiento.esNumero() ? qv4z::formatoFijo(rendimiento.comoFloat(), 1)
                                                 : rendimiento.str())
                      << " %";
                separador = "; ";
            }
            if (auto d = g->depositoAcumulacion())
                linea << "; depósito de UA " << qv4z::formatoFijo(d->uA(), 1) << " W/K";
            return linea.str();
        });
    }
    imprimirOtrasInstalaciones(o, p);
}

// The block whole, or the one line of why it cannot be worked out.
void imprimirDemandaISO52016(std::ostream& o, norv::interfazQiv::Proyecto& p) {
    std::ostringstream bloque;
    try {
        const auto r = p.calculoISO52016();
        // The record keeps cooling negative (heat taken out); a need is read as a magnitude.
        auto linea = [&](const char* que, const char* clave) {
            bloque << "  " << que << ":";
            for (const auto& x : r->get(clave).comoLista())
                bloque << " " << qv4z::formatoFijo(std::fabs(x.comoFloat()), 1);
            bloque << "\n";
        };
        bloque << "Demanda mensual ISO 52016 (kWh/m²):\n";
        linea("calefacción", "demandaCalefaccion");
        linea("refrigeración", "demandaRefrigeracion");
        const auto h = p.calculoISO52016Horario();
        bloque << "  energía primaria " << qv4z::formatoFijo(h->get("enPrim").comoFloat(), 1)
               << ", no renovable " << qv4z::formatoFijo(h->get("enPrimNoRen").comoFloat(), 1)
               << " kWh/m²·año\n";
    } catch (const std::exception& e) {
        o << "Demanda mensual ISO 52016: no se puede calcular: " << norvApps::explicado(e) << "\n";
        return;
    }
    o << bloque.str();
}

// Texts of the summary that are not valid Unicode (a host text may hold a
// lone surrogate) get U+FFFD for each broken sequence; their fields are
// named in `campos`. One such text must not cost the whole summary.
void sanearTextos(nlohmann::ordered_json& j, const std::string& campo,
                  std::vector<std::string>& campos) {
    auto valido = [](const std::string& t) {
        try {
            (void)nlohmann::json(t).dump();
            return true;
        } catch (const nlohmann::json::type_error&) {
            return false;
        }
    };
    auto reparado = [](const std::string& t) {
        return nlohmann::json::parse(
                   nlohmann::json(t).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
            .get<std::string>();
    };
    if (j.is_string()) {
        if (valido(j.get_ref<const std::string&>())) return;
        j = reparado(j.get_ref<const std::string&>());
        campos.push_back(campo);
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i)
            sanearTextos(j[i], campo + "[" + std::to_string(i) + "]", campos);
    } else if (j.is_object()) {
        auto limpio = nlohmann::ordered_json::object();
        for (auto& [clave, valor] : j.items()) {
            std::string k = clave;
            if (!valido(k)) {
                k = reparado(k);
                campos.push_back((campo.empty() ? "" : campo + ".") + k + " (nombre)");
            }
            sanearTextos(valor, campo.empty() ? k : campo + "." + k, campos);
            limpio[k] = std::move(valor);
        }
        j = std::move(limpio);
    }
}

// One line of a measure set's figures; a figure that cannot be worked out yet
// (a part of the system still missing, a set not rated) says why instead.
template <class F>
void lineaConjunto(std::ostream& o, const char* que, F&& figura) {
    std::string texto;
    try {
        texto = figura();
    } catch (const std::exception& e) {
        texto = "no disponible (" + norvApps::explicado(e) + ")";
    }
    o << "  " << que << ": " << texto << "\n";
}

std::string opcional(const std::optional<double>& v, double factor, int decimales,
                     const char* unidad) {
    return v ? qv4z::formatoFijo(*v * factor, decimales) + unidad : std::string("sin valor");
}

// The mean U of the opaque elements the set insulates, before → after, on its improved project;
// a set of windows or services only has none.
std::string uMedia(norv::interfazQiv::ConjuntoMedidaMejora& c) {
    c.convierteEnCasoBase();
    if (!c.aislaAlgunCerramiento()) return "el conjunto no aísla ningún cerramiento";
    const double mejorada = c.get_UcasoMejorado().first;
    return qv4z::formatoFijo(c.get_UcasoBase(), 2) + " → " + qv4z::formatoFijo(mejorada, 2) +
           " W/m²K";
}

// How the job's lines name a set of `p`: «name», and a whole-building set whose name another
// set shares by its host group too, «mejorado» (edificio completo «mejorado.qiv»), so that two
// blocks never read alike.
std::string nombreEnLineas(const norv::interfazQiv::Proyecto& p,
                           const norv::interfazQiv::ConjuntoMedidaMejora& c) {
    using namespace norv::interfazQiv;
    const std::string nombre = textoDe(c.get("nombre"));
    const std::string texto = "«" + nombre + "»";
    if (!dynamic_cast<const ConjuntoMedidaMejoraEdificioCompleto*>(&c)) return texto;
    const auto todos = conjuntosDe(p);
    const bool compartido = std::ranges::any_of(todos, [&](const auto& otro) {
        return otro.get() != &c && textoDe(otro->get("nombre")) == nombre;
    });
    return compartido
               ? texto + " (edificio completo «" + nombreGrupoEdificioCompleto(c).str() + "»)"
               : texto;
}

// Per set: letters and indicators before and after, reductions, savings,
// investment and financial indicators, rehabilitated envelope and mean U; a set the host did not
// rate, the rating's reason alone.
void imprimirConjuntos(std::ostream& o, norv::interfazQiv::Proyecto& p) {
    using namespace norv::interfazQiv;
    for (const auto& c : conjuntosDe(p)) {
        o << "Conjunto de medidas " << nombreEnLineas(p, *c) << ":";
        if (const auto razon = razonSinCalificar(*c)) {
            o << " sin calificar: " << *razon << "\n";
            continue;
        }
        o << "\n";
        const bool leido = !c->getBool("grupoSinLeer");
        lineaConjunto(o, "calificación", [&] {
            auto antes = p.resultados();
            auto despues = c->resultados();
            if (!despues) throw std::runtime_error("el conjunto no se ha calificado");
            auto cifra = [](const auto& r, const char* n) {
                return qv4z::formatoFijo(r->get(n).comoFloat(), 1);
            };
            return "emisiones " + cifra(antes, "emisiones") + " → " + cifra(despues, "emisiones") +
                   " kgCO2/m²·año (" + antes->get("emisiones_nota").str() + " → " +
                   despues->get("emisiones_nota").str() + "), energía primaria no renovable " +
                   cifra(antes, "enPrimNoRen") + " → " + cifra(despues, "enPrimNoRen") +
                   " kWh/m²·año (" + antes->get("enPrimNoRen_nota").str() + " → " +
                   despues->get("enPrimNoRen_nota").str() + ")";
        });
        lineaConjunto(o, "reducción", [&] {
            return "energía primaria no renovable " +
                   qv4z::formatoFijo(c->porcReduccionEnPrimNoRen(), 1) +
                   " %, demanda bruta de calefacción " +
                   qv4z::formatoFijo(c->porcAhorroDdaBrutaCal(), 2) + " %";
        });
        lineaConjunto(o, "ahorro",
                      [&] { return qv4z::formatoFijo(c->ahorroEconomicoAnual(), 2) + " €/año"; });
        if (!leido) {
            o << "  inversión, VAN, TIR, retorno, envolvente y U media: no disponibles "
                 "(medidas sin importar)\n";
            continue;
        }
        lineaConjunto(o, "inversión", [&] {
            return opcional(c->inversion(), 1.0, 2, " €") + ", VAN " +
                   opcional(c->van(), 1.0, 2, " €") + ", TIR " +
                   opcional(c->tir(), 100.0, 1, " %") + ", retorno " +
                   opcional(c->payBack(), 1.0, 1, " años");
        });
        lineaConjunto(o, "envolvente rehabilitada", [&] {
            const double porcentaje = c->porcentaje_envolvente_rehabilitada();
            return qv4z::formatoFijo(porcentaje, 1) + " % (" +
                   (porcentaje > 25.0 ? "más" : "no más") + " del 25 %)";
        });
        lineaConjunto(o, "U media", [&] {
            // The improved project made for this figure goes once it is read: the job holds one
            // copy of the building at a time, however many sets the project has.
            const bool hecho = !c->proyectoMejorado();
            try {
                std::string texto = uMedia(*c);
                if (hecho) c->descartarProyectoMejorado();
                return texto;
            } catch (...) {
                if (hecho) c->descartarProyectoMejorado();
                throw;
            }
        });
    }
}

// The energy-data namespaces from the settings (datosEnergeticosXML.xmlns).
norv::interfazQiv::EspaciosNombresXML espaciosNombres() {
    return norv::interfazQiv::espaciosNombresXML(
        norv::tablasPermanentes::configuracion().espacioNombresDatosEnergeticos);
}

// False, with the reason on stderr, when no document can be written at `ruta`.
bool documentoEscribible(const fs::path& ruta, bool gbXML, const std::string& lead,
                         std::string porque = {}) {
    if (porque.empty()) porque = norvApps::motivoArchivoNoEscribible(ruta);
    if (porque.empty()) return true;
    std::cerr << lead << "No se puede escribir el documento " << (gbXML ? "gbXML " : "XML ")
              << nombrado(ruta) << ": " << porque << "\n";
    return false;
}

// One of the project's documents, made whole in memory before anything is written.
struct Documento {
    fs::path ruta;
    bool gbXML = false;
    std::unique_ptr<pugi::xml_document> xml;
};

// The document for `ruta`; nothing, with the reason on stderr, when it cannot be made or kept
// there. A record that failed to write itself is reported and left out; the document is made
// all the same.
std::optional<Documento> hacerDocumento(const norv::interfazQiv::Proyecto& p, const fs::path& ruta,
                                        bool gbXML, const std::string& lead) {
    using namespace norv::interfazQiv;
    if (!documentoEscribible(ruta, gbXML, lead)) return std::nullopt;
    try {
        // The energy-data writer has logged each record it left out or could not write, and
        // the log goes to stderr as this command's notices: they are not printed again.
        return Documento{ruta, gbXML,
                         gbXML ? documentoGbXML(p) : documentoXML(p, espaciosNombres())};
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        documentoEscribible(ruta, gbXML, lead, norvApps::explicado(e, ruta));
        return std::nullopt;
    }
}

// A document a job refuses by the building before it rates any measure group: the companion
// reader would not take it.
struct DocumentoExcesivo : std::runtime_error {
    DocumentoExcesivo(fs::path r, bool g, const std::string& porque)
        : std::runtime_error(porque), ruta(std::move(r)), gbXML(g) {}
    fs::path ruta;
    bool gbXML;
};

// The energy-data document of the building `p` (imported before its groups) refused when the
// most its records and groups can take passes what the companion reader takes.
void comprobarDocumentoXML(const norv::interfazQiv::Proyecto& p, const fs::path& ruta) {
    using namespace norv::interfazQiv;
    const auto bytes = cargaProyecto(comoProyectoHost(*p.qiv())).bytesDocumentoXML();
    if (bytes > tamanoMaximoDrelk)
        throw DocumentoExcesivo(ruta, false,
                                "el documento podría medir hasta " + std::to_string(bytes) +
                                    " bytes, más de los " + std::to_string(tamanoMaximoDrelk) +
                                    " que lee «norv importar-gbxml»: divida el edificio en "
                                    "proyectos más pequeños; no se ha escrito");
}

// Writes a document made whole, replacing an earlier file only once complete and its line
// printed; false, with the reason on stderr, when it cannot.
bool guardarDocumento(const Documento& d, const std::string& lead) {
    try {
        norvApps::escribirTrasLaSalida(
            d.ruta, [&](const fs::path& t) { norv::interfazQiv::guardarDocumentoXML(*d.xml, t); },
            [&] {
                std::cout << (d.gbXML ? "Documento gbXML: "
                                      : "Documento XML de datos energéticos: ")
                          << d.ruta.string() << "\n";
            });
    } catch (const norvApps::SalidaPerdida&) {
        return false;  // said once the program ends
    } catch (const std::exception& e) {
        return documentoEscribible(d.ruta, d.gbXML, lead, norvApps::explicado(e, d.ruta));
    }
    return true;
}

// Imports the host project and writes one of its documents; 1 when it cannot.
int documento(const fs::path& archivo, const fs::path& ruta, bool gbXML) {
    using namespace norv::interfazQiv;
    const std::string lead = gbXML ? "norv gbxml: " : "norv xml: ";
    // Checked first: a project is not imported for a document that cannot be kept.
    if (!documentoEscribible(ruta, gbXML, lead)) return 1;
    std::shared_ptr<Proyecto> p;
    try {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
        if (gbXML) {
            // The building alone: the document holds none of its measure groups.
            p = Proyecto::crear();
            importarDeArchivoQivCasoBase(*p, archivo);
            // Refused as on every road that opens the project, though its groups are not read.
            exigirCifrasDeLosGrupos(*p);
        } else {
            p = norvApps::importarComoElComplemento(
                archivo, lead, false,
                [&](const Proyecto& edificio) { comprobarDocumentoXML(edificio, ruta); });
        }
    } catch (const DocumentoExcesivo& e) {
        documentoEscribible(e.ruta, e.gbXML, lead, e.what());
        return 1;
    } catch (const std::exception& e) {
        std::cerr << lead << "No se puede abrir el proyecto " << nombrado(archivo) << ": "
                  << norvApps::motivoProyecto(e, archivo) << "\n";
        return 1;
    }
    // The energy-data document carries the host's rating: none to give here. A gbXML document
    // needs none, only the building's data.
    if (!gbXML && norvApps::rechazaSinCalificar(lead, archivo, *p, "no se escribe nada")) return 1;
    norvApps::avisarSistemasPorDefecto(lead, *p);
    const auto d = hacerDocumento(*p, ruta, gbXML, lead);
    return d && guardarDocumento(*d, lead) ? 0 : 1;
}

// The blank large-tertiary project that a JSON description starts from.
fs::path plantillaGranTerciario() {
    const auto& ajuste = norv::tablasPermanentes::configuracion().rutaCasoEnBlanco;
    if (!ajuste.empty()) return ajuste;
    const char* raiz = std::getenv("NORV_RAIZ");
    const fs::path base = raiz && *raiz ? raiz : NORV_RAIZ_FUENTE;
    return base / "datos" / "ejemplos" / "casoEnBlancoGT.qiv";
}

// A host project file from a JSON description; 1 when it cannot be made, and
// then nothing is written.
int desdeJson(const fs::path& descripcion, const fs::path& salida) {
    using namespace norv::interfazQiv;
    const std::string lead = "norv json: ";
    if (auto porque = norvApps::motivoArchivoIlegible(descripcion); !porque.empty()) {
        std::cerr << lead << "No se puede leer la descripción " << nombrado(descripcion) << ": "
                  << porque << "\n";
        return 1;
    }
    if (auto porque = norvApps::motivoArchivoNoEscribible(salida); !porque.empty()) {
        std::cerr << lead << "No se puede escribir el proyecto " << nombrado(salida) << ": "
                  << porque << "\n";
        return 1;
    }
    try {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
        norvApps::escribirTrasLaSalida(
            salida,
            [&](const fs::path& t) {
                const auto errores = creaUnQivDesdeUnJson(descripcion, plantillaGranTerciario(), t);
                // Our own notes, each field named whole.
                for (const auto& e : errores)
                    std::cerr << lead << "Aviso: " << qv4z::extracto(e, e.size()) << "\n";
            },
            [&] { std::cout << "Proyecto del anfitrión: " << salida.string() << "\n"; });
        return 0;
    } catch (const norvApps::SalidaPerdida&) {
        // Said once the program ends.
    } catch (const ErrorDescripcionJson& e) {
        std::cerr << lead << "La descripción " << nombrado(descripcion) << " no es válida:\n";
        for (const auto& x : e.errores()) std::cerr << "  " << qv4z::extracto(x, 400) << "\n";
    } catch (const std::exception& e) {
        std::cerr << lead << "No se puede crear el proyecto desde " << nombrado(descripcion) << ": "
                  << norvApps::explicado(e, descripcion) << "\n";
    }
    return 1;
}

// One of the files norv ejemplo writes: where it goes, what the message of its failure names,
// how it is written (a failure throws), and the line that tells where it is once in place.
struct Salida {
    fs::path ruta;
    std::string que;
    std::function<void(const fs::path& temporal)> escribir;
    std::string hecho;
};

// Writes each output to a temporary beside it and, only once all are complete, moves them over
// their files, so that a failure leaves every earlier file as it was. On a failure `enCurso` is
// the output it belongs to.
void escribirJuntas(const std::vector<Salida>& salidas, std::size_t& enCurso, std::size_t i = 0) {
    if (i == salidas.size()) return;
    const auto ec = qv4z::archivoAtomico::escribirAtomico(salidas[i].ruta, [&](const fs::path& t) {
        enCurso = i;
        salidas[i].escribir(t);
        escribirJuntas(salidas, enCurso, i + 1);
        return true;
    });
    if (ec) {
        enCurso = i;
        qv4z::archivoAtomico::lanzarFallo(salidas[i].ruta, ec);
    }
}

// The outputs to write, each noted in `registro` once complete, and last the record itself, of
// the earlier files and these: it is in place before any output is, so that it names every
// file a run left in the folder whatever the moment this one ends.
std::vector<Salida> conRegistro(const std::vector<Salida>& archivos,
                                norvApps::RegistroSalidas& registro) {
    std::vector<Salida> r;
    for (const auto& s : archivos)
        r.push_back({s.ruta, s.que,
                     [&registro, escribir = s.escribir,
                      nombre = s.ruta.filename().string()](const fs::path& t) {
                         escribir(t);
                         registro.anotar(nombre, t);
                     },
                     s.hecho});
    r.push_back({registro.ruta(),
                 "el registro de lo escrito " + nombrado(registro.ruta()),
                 [&registro](const fs::path& t) { registro.escribirConAnteriores(t); },
                 {}});
    return r;
}

// Writes `texto`, all of it, to the output's temporary file.
std::function<void(const fs::path&)> escribirTexto(std::shared_ptr<const std::string> texto) {
    return [texto = std::move(texto)](const fs::path& t) {
        if (!qv4z::archivoAtomico::escribirBytes(t, *texto))
            throw fs::filesystem_error(
                "no se puede escribir el archivo", t,
                std::error_code(errno ? errno : EIO, std::generic_category()));
    };
}

// The report of each rated set, informe-<set>.pdf in `salida` (numbered where two sets' names
// give one file name), as outputs to write; a set not rated, or without measures, gets its line
// and no file. False,
// with the reason on stderr, when a report cannot be kept where it goes.
bool salidasInformes(norv::interfazQiv::Proyecto& p, const fs::path& salida,
                     std::vector<Salida>& salidas, const std::string& lead) {
    // Two sets whose names give one file name each get their own.
    std::set<std::string> usados;
    for (const auto& c : norv::interfazQiv::conjuntosDe(p)) {
        const std::string nombre = textoDe(c->get("nombre"));
        const std::string enLineas = nombreEnLineas(p, *c);
        const std::string que = "el informe del conjunto " + enLineas;
        const char* sinInforme = !c->resultados() ? "el conjunto no se ha calificado"
                                 : norvModels::sinMedidasQueInformar(*c)
                                     ? "el conjunto no tiene medidas"
                                     : nullptr;
        if (sinInforme) {
            salidas.push_back(
                {{},
                 que,
                 {},
                 "Informe del conjunto " + enLineas + ": no disponible (" + sinInforme + ")"});
            continue;
        }
        const std::string archivo = norvModels::nombreArchivoInformeLibre(
            nombre, [&](const std::string& n) { return usados.contains(n); });
        usados.insert(archivo);
        const auto ruta = salida / archivo;
        // The report's own refusal does not say why; this does.
        if (auto porque = norvApps::motivoArchivoNoEscribible(ruta); !porque.empty()) {
            std::cerr << lead << "No se puede escribir " << que << " en " << nombrado(ruta) << ": "
                      << porque << "\n";
            return false;
        }
        auto escribir = [c, elecciones = norvApps::eleccionesDeConjunto(p, nombre), lead,
                         nombre](const fs::path& t) {
            // A picture the local catalogue lacks is left out of the report, and said.
            for (const auto& falta : norvModels::escribirInformeConjunto(
                     *c, elecciones, t, norv::pdf::entornoProceso()))
                std::cerr << lead << "Aviso: El informe del conjunto «" << nombre << "» sale "
                          << falta << "; cargue el catálogo con «norv catalogo» para traerla\n";
        };
        salidas.push_back(
            {ruta, que + " en " + nombrado(ruta), escribir,
             "Informe del conjunto " + enLineas + ": " + ruta.string() +
                 (c->getBool("grupoSinLeer") ? " (sin sus medidas, que no se han importado)"
                                             : "")});
    }
    return true;
}

// The building's area as the report's header gives it: the figure, or that there is none.
std::string textoSuperficie(const modelo::Model& p) {
    if (const auto s = p.getFloatOpt("superficie")) return qv4z::formatoFijo(*s, 2) + " m²";
    const auto& d = p.get("superficie");
    const bool vacia = !d.esValor() || d.valor().esNone() ||
                       (d.valor().esTexto() && d.valor().comoTexto().empty());
    return vacia ? "sin valor" : "«" + qv4z::extracto(textoDe(d)) + "», que no es un número";
}

// What the job prints of the project before its files: header, installations, rating,
// demand, sets, export and checks. Made whole before any of it is printed.
std::string informeProyecto(norv::interfazQiv::Proyecto& p, const std::string& lead) {
    using namespace norv::interfazQiv;
    std::ostringstream o;
    auto admin = p.relacionado("datosAdministrativos");
    // A blank field reads "sin valor", not as stray commas and brackets.
    const auto conValor = [](std::string t) { return t.empty() ? std::string("sin valor") : t; };
    const bool sinDireccion =
        textoDe(admin->get("direccion")).empty() && textoDe(admin->get("codigoPostal")).empty() &&
        textoDe(p.get("localidad")).empty() && textoDe(p.get("provincia")).empty();
    o << "Proyecto: " << conValor(textoDe(admin->get("nombre"))) << "\n"
      << "Dirección: "
      << (sinDireccion ? "sin valor"
                       : std::dynamic_pointer_cast<DatosAdministrativos>(admin)->getDireccion())
      << "\n"
      << "Programa: " << conValor(textoDe(p.get("programa"))) << ", zonas HE1 "
      << conValor(textoDe(p.get("HE1"))) << " / HE4 " << conValor(textoDe(p.get("HE4")))
      << ", superficie " << textoSuperficie(p) << "\n";
    // A blank general-data figure is said by the checks below, as a required field.
    for (const auto& aviso : avisosImportacion(p))
        if (!avisaDatoGeneralVacio(aviso)) std::cerr << lead << "Aviso: " << aviso << "\n";
    for (const auto& c : conjuntosDe(p))
        for (const auto& aviso : c->avisosElementos())
            std::cerr << lead << "Aviso: " << qv4z::extracto(aviso, 400) << "\n";
    // Rated with the host's default systems: its notice, once, and the figures as for any other.
    norvApps::avisarSistemasPorDefecto(lead, p);
    imprimirInstalaciones(o, p);

    if (p.casoValidoAFaltaInstalaciones()) {
        auto r = p.resultados();
        o << "Calificación: emisiones " << qv4z::formatoFijo(r->get("emisiones").comoFloat(), 1)
          << " kgCO2/m²·año (" << r->get("emisiones_nota").str()
          << "), energía primaria no renovable "
          << qv4z::formatoFijo(r->get("enPrimNoRen").comoFloat(), 1) << " kWh/m²·año ("
          << r->get("enPrimNoRen_nota").str() << ")\n";
        o << "Coste energético anual: " << qv4z::formatoFijo(costeEnergeticoAnual(p), 2) << " €\n";
        imprimirDemandaISO52016(o, p);
        imprimirConjuntos(o, p);
    } else {
        // Why is said once, by the job's refusal. A set is rated against the project's own
        // rating: none here.
        o << "Calificación: sin calificar\n";
        for (const auto& c : conjuntosDe(p))
            o << "Conjunto de medidas " << nombreEnLineas(p, *c) << ": sin calificar\n";
    }

    norvApps::imprimirExportacion(o, p);
    o << "Comprobaciones antes de certificar:\n";
    const std::pair<const char*, Proyecto::ResultadoComprobacion (Proyecto::*)()> pruebas[] = {
        {"proyecto", &Proyecto::comprobarDatosParaCertificar},
        {"cliente", &Proyecto::comprobarDatosCliente},
        {"datos administrativos", &Proyecto::comprobarDatosAdministrativos},
        {"técnico certificador", &Proyecto::comprobarDatosTecnicoCertificador},
    };
    for (const auto& [que, prueba] : pruebas) {
        const auto [correcto, mensaje] = (p.*prueba)();
        if (correcto) {
            o << "  " << que << ": correcto\n";
            continue;
        }
        // The check's heading in the block, its items under it.
        std::istringstream lineas(mensaje);
        bool cabecera = true;
        for (std::string l; std::getline(lineas, l); cabecera = false)
            o << (cabecera ? "  " : "    ")
              << l.substr(std::min(l.find_first_not_of(' '), l.size())) << "\n";
    }
    return o.str();
}

// Imports the host project, rates it, prints the checks and writes the JSON summary to
// <salida>/resumen.json, then its documents and reports. 1 with a message when the input is
// broken, when the host cannot rate the project or when an output cannot be made or written;
// every earlier output is then left as it was. The report is printed whole or not at all, and
// the outputs are all made and written beside their files before any of them is put in place.
int ejemplo(const fs::path& archivo, const fs::path& salida) {
    using namespace norv::interfazQiv;
    const std::string lead = "norv ejemplo: ";
    // Checked first: a run that cannot keep its result should not run at all.
    if (const auto porque = norvApps::usarCarpetaDeSalida(salida); !porque.empty()) {
        std::cerr << lead << "No se puede escribir en la carpeta de salida " << nombrado(salida)
                  << ": " << porque << "\n";
        return 1;
    }
    const auto ruta = salida / "resumen.json";
    const auto rutaXML = salida / "datosEnergeticos.xml", rutaGbXML = salida / "proyecto.gbxml";
    std::string fase = "No se puede abrir el proyecto ";
    bool abierto = false;
    try {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
        // The gbXML document needs the building alone: it is made before any measure group is
        // rated, so that one the companion reader would not take is refused before that work,
        // and its bytes are kept for the outputs. Any other fault of it is told in its place.
        std::shared_ptr<const std::string> gbXML;
        std::string falloGbXML;
        auto p =
            norvApps::importarComoElComplemento(archivo, lead, true, [&](const Proyecto& edificio) {
                comprobarDocumentoXML(edificio, rutaXML);
                try {
                    gbXML = std::make_shared<const std::string>(
                        textoDocumentoXML(*documentoGbXML(edificio)));
                } catch (const ErrorTamanoDocumento& e) {
                    throw DocumentoExcesivo(rutaGbXML, true, e.what());
                } catch (const std::bad_alloc&) {
                    throw;
                } catch (const std::exception& e) {
                    falloGbXML = norvApps::explicado(e, rutaGbXML);
                }
            });
        abierto = true;
        fase = "No se puede completar el trabajo con el proyecto ";
        const std::string informe = informeProyecto(*p, lead);
        // A project the host cannot rate has no results to give: the report says why and which
        // records the host leaves out, and nothing is written.
        if (norv::interfazQiv::casoSinCalificar(*p)) {
            std::cout << informe;
            norvApps::rechazaSinCalificar(lead, archivo, *p, "no se escribe nada");
            return 1;
        }

        auto resumen = p->getDiccParaJson();
        std::vector<std::string> campos;
        sanearTextos(resumen, "", campos);
        for (const auto& campo : campos)
            std::cerr << lead << "Aviso: el campo «" << qv4z::extracto(campo)
                      << "» del resumen no es Unicode válido; se escribe con el carácter de "
                      << "sustitución (U+FFFD)\n";
        auto texto = std::make_shared<const std::string>(resumen.dump(2) + "\n");
        // The energy-data document beside the summary, made in memory and measured against its
        // limit as it is written beside its file, before any output is put in place.
        std::optional<Documento> xml;
        std::vector<Salida> salidas;
        bool hechos = true;
        if (auto porque = norvApps::motivoArchivoNoEscribible(ruta); !porque.empty()) {
            std::cerr << lead << "No se puede escribir el resumen " << nombrado(ruta) << ": "
                      << porque << "\n";
            hechos = false;
        }
        hechos = hechos && (xml = hacerDocumento(*p, rutaXML, false, lead)) &&
                 documentoEscribible(rutaGbXML, true, lead, falloGbXML);
        if (hechos) {
            salidas.push_back(
                {ruta, "el resumen " + nombrado(ruta) + " del proyecto " + nombrado(archivo),
                 escribirTexto(texto), "Resumen JSON: " + ruta.string()});
            salidas.push_back({rutaXML, "el documento XML " + nombrado(rutaXML),
                               [d = &*xml](const fs::path& t) { guardarDocumentoXML(*d->xml, t); },
                               "Documento XML de datos energéticos: " + rutaXML.string()});
            salidas.push_back({rutaGbXML, "el documento gbXML " + nombrado(rutaGbXML),
                               escribirTexto(gbXML), "Documento gbXML: " + rutaGbXML.string()});
            hechos = salidasInformes(*p, salida, salidas, lead);
        }
        // Whole, also when an output is refused: its checks say what is wrong.
        std::cout << informe;
        // Nothing is written for a run whose report did not reach its reader.
        if (!hechos || !norvApps::motivoSalidaPerdida().empty()) return 1;

        std::vector<Salida> archivos;
        for (const auto& s : salidas)
            if (!s.ruta.empty()) archivos.push_back(s);
        // What an earlier run wrote here and this one does not write again goes once this
        // run's outputs are in place; nothing else of the folder is touched.
        norvApps::RegistroSalidas registro(salida, ".norv-ejemplo.json");
        archivos = conRegistro(archivos, registro);
        std::size_t enCurso = 0;
        try {
            escribirJuntas(archivos, enCurso);
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& e) {
            const auto& s = archivos.at(enCurso);
            std::cerr << lead << "No se puede escribir " << s.que << ": "
                      << norvApps::explicado(e, s.ruta) << "\n";
            return 1;
        }
        for (const auto& aviso : registro.quitarAnteriores())
            std::cerr << lead << "Aviso: " << aviso << "\n";
        for (const auto& s : salidas) std::cout << s.hecho << "\n";
    } catch (const DocumentoExcesivo& e) {
        documentoEscribible(e.ruta, e.gbXML, lead, e.what());
        return 1;
    } catch (const std::bad_alloc&) {
        std::cerr << lead << fase << nombrado(archivo) << ": no hay memoria suficiente\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << lead << fase << nombrado(archivo) << ": "
                  << (abierto ? norvApps::explicado(e, archivo)
                              : norvApps::motivoProyecto(e, archivo))
                  << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A short job that builds many small records: its heap is taken in one piece.
    qv4z::prepararMontonProceso();
    // A stop before the line is read is said by the subcommand asked for too: set before any
    // stop is taken.
    if (argc > 1 && std::string_view(argv[1]).find_first_not_of("abcdefghijklmnopqrstuvwxyz-") ==
                        std::string_view::npos)
        qv4z::archivoAtomico::avisoAlInterrumpir("norv " + std::string(argv[1]) + ": ");
    // A job stopped with Ctrl-C or a TERM takes away its temporaries and the folders it made.
    qv4z::archivoAtomico::quitarAlInterrumpir();
    qv4z::motivos::escriturasSinSenalDeTamano();
    // The demand model answers the project's demand calls.
    libreriaQV4Z::modelsRelacionQV4Z::registrarModelsRelacionQV4Z();
    CLI::App app{"norv: conjuntos de medidas de mejora de un proyecto de edificio del anfitrión",
                 "norv"};
    norvApps::prepararAyuda(app);
    using norvApps::opcionRuta;

    auto* ejemplo = app.add_subcommand(
        "ejemplo",
        "Importa un proyecto del anfitrión (por defecto, la muestra incluida), lo califica, "
        "imprime las comprobaciones previas a la certificación y escribe su resumen JSON, sus "
        "documentos XML y gbXML y el informe de cada conjunto calificado");
    std::string salida = ".";
    // The last of repeated options holds, so a wrapper's defaults can be overridden.
    opcionRuta(*ejemplo, "--salida", salida,
               "Carpeta del resumen <salida>/resumen.json y de los demás documentos (se crea si "
               "falta; por defecto, la carpeta actual)",
               norvApps::Ruta::carpeta)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    std::string proyectoEjemplo = ejemploPorDefecto().string();
    opcionRuta(*ejemplo, "--proyecto", proyectoEjemplo,
               "Archivo de proyecto del anfitrión, relativo a la carpeta actual (por defecto, la "
               "muestra incluida)")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    ejemplo->footer(
        "Ajustes:\n"
        "  NORV_RAIZ   carpeta que contiene datos/ (proyectos de muestra, climas, tablas); por "
        "defecto, el árbol de las fuentes\n"
        "  NORV_DATOS  la propia carpeta de datos; por defecto, $NORV_RAIZ/datos\n"
        "Véase docs/configuracion.md.\n");
    norvApps::alLlamar(*ejemplo, [&] { return ::ejemplo(proyectoEjemplo, salida); });

    std::string archivo;
    bool completo = false;
    auto* cmdVolcar = app.add_subcommand(
        "volcar", "Imprime los registros de un archivo de proyecto del anfitrión");
    opcionRuta(*cmdVolcar, "archivo", archivo, "Archivo de proyecto del anfitrión (.qiv)");
    cmdVolcar->add_flag("--completo", completo, "Imprime cada registro entero");
    norvApps::alLlamar(*cmdVolcar, [&] { return volcar(archivo, completo); });

    std::string proyectoDoc, salidaDoc;
    auto* cmdXML = app.add_subcommand(
        "xml", "Importa un proyecto del anfitrión y escribe su documento XML de datos energéticos");
    auto* cmdGbXML = app.add_subcommand(
        "gbxml", "Importa un proyecto del anfitrión y escribe su documento gbXML");
    for (auto* c : {cmdXML, cmdGbXML}) {
        opcionRuta(*c, "proyecto", proyectoDoc, "Archivo de proyecto del anfitrión (.qiv)");
        opcionRuta(*c, "salida", salidaDoc,
                   "Documento que se escribe (se sustituye entero cuando está completo)");
        norvApps::alLlamar(
            *c, [&, gbXML = c == cmdGbXML] { return documento(proyectoDoc, salidaDoc, gbXML); });
    }
    cmdXML->footer(
        "Los espacios de nombres salen del ajuste datosEnergeticosXML.xmlns "
        "(docs/configuracion.md).\n");

    std::string descripcionJson, salidaJson;
    auto* cmdJson = app.add_subcommand(
        "json",
        "Crea un archivo de proyecto de gran terciario a partir de una descripción JSON de sus "
        "espacios, superficies de la envolvente, ventanas e iluminación");
    opcionRuta(*cmdJson, "descripcion", descripcionJson, "Descripción JSON");
    opcionRuta(*cmdJson, "salida", salidaJson,
               "Archivo de proyecto del anfitrión que se escribe (solo si se completa)");
    cmdJson->footer(
        "La plantilla es el ajuste proyectoDesdeJson.rutaCasoEnBlanco "
        "(docs/configuracion.md).\n");
    norvApps::alLlamar(*cmdJson, [&] { return desdeJson(descripcionJson, salidaJson); });

    norvApps::registrarCatalogo(app);
    norvApps::registrarFabricante(app);
    norvApps::registrarInforme(app);
    norvApps::registrarCae(app);
    norvApps::registrarImportarGbXML(app);
    return norvApps::ejecutarLineaOrdenes(app, argc, argv);
}
