// The desktop host with a copy of the sample and the catalogue shipped with the plug-in, and
// the steps its road tests share: the plug-in opened, a facade set made, a set opened from the
// list, and what the host, its main window, a save and the plug-in hold of the sets.
#pragma once

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/menu.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "anfitrionConCatalogo.h"
#include "apps/qv4z/complemento.h"
#include "apps/qv4z/idiomaToolkit.h"
#include "caminoQv4z.h"
#include "comun/herramientasPdf.h"
#include "comun/ventanas.h"
#include "norv/cargaCatalogo/cargaCatalogo.h"
#include "norv/estadoComun/estadoComun.h"
#include "norv/paneles/asistenteArticulo.h"
#include "norv/paneles/asistenteArticuloBiblioteca.h"
#include "norv/paneles/asistenteBalances.h"
#include "norv/paneles/asistenteClaseRemedio.h"
#include "norv/paneles/asistenteIndiceLotes.h"
#include "norv/paneles/asistenteLoteReciente.h"
#include "norv/paneles/asistenteMarcadoPiezas.h"
#include "norv/paneles/hojaAsistenteClaseRemedio.h"
#include "norv/paneles/hojaAsistenteClaseRemedioComun.h"
#include "norv/paneles/hojaAsistenteMarcadoPiezas.h"
#include "norv/paneles/hojaBalance.h"
#include "norv/paneles/modeloAsistente.h"
#include "norv/paneles/modeloBalanceBiblioteca.h"
#include "plataforma/norvModels/conjuntos/proyecto.h"
#include "plataforma/panelesExternos/panelesExternos.h"
#include "plataforma/qv4z/MedidasDeMejora/objetoGrupoMejoras.h"
#include "plataforma/qv4z/application/archivoProyecto.h"

namespace pruebas {

// The catalogue's outside insulation of expanded polystyrene.
inline const std::string kSeps = "Aislamiento por el exterior (SATE) con Sistema SATE NORV S-EPS";

// norv with a documents folder of its own; a job that does not end well fails the test.
// What it printed on stdout.
inline std::string lanzarNorv(const std::filesystem::path& documentos,
                              const std::vector<std::string>& argumentos) {
    std::vector<std::string> orden = {"QV4Z_DIRECTORIO_DOC=" + documentos.string(),
                                      NORV_EJECUTABLE};
    orden.insert(orden.end(), argumentos.begin(), argumentos.end());
    const auto r = pdf::ejecutar("env", orden);
    EXPECT_EQ(r.estado, 0) << argumentos.front() << ": " << r.salida << r.errores;
    return r.salida;
}

// The desktop host with a copy of the sample and the shipped catalogue in a database of its own.
struct CaminoCatalogo : AnfitrionConCatalogo {
    // From a results window to the set list with Next, and the plug-in left (its question
    // answered by the caller's responder).
    static void dejarComplemento(norv::paneles::AsistenteBalances& resultados,
                                 norv::paneles::AsistenteIndiceLotes& lista) {
        wxCommandEvent e;
        resultados.OnButtonSiguiente(e);
        drenar();
        lista.OnCloseWindow(e);
        drenar();
    }
    // The plug-in started from the host's menu: its set list.
    norv::paneles::AsistenteIndiceLotes* abrirComplemento() {
        apps::qv4z::ejecutarNorv(*m);
        drenar();
        return abierta<norv::paneles::AsistenteIndiceLotes>();
    }
    // The names of the measure groups the host holds, in its order.
    std::vector<std::string> gruposHost() const {
        std::vector<std::string> r;
        for (const auto& g : m->ventana().listadoConjuntosMMUsuario.comoLista())
            r.push_back(g.comoObjeto()->get("nombre", ::qv4z::Valor()).str());
        return r;
    }
    // How many of the host's measure-cost rows belong to the set of that name.
    std::size_t filasCosteHost(const std::string& conjunto) const {
        const auto filas = m->ventana().panelAnalisisEconomico->panelCosteMedidas->datos();
        return static_cast<std::size_t>(
            std::count_if(filas.comoLista().begin(), filas.comoLista().end(),
                          [&](const ::qv4z::Valor& f) { return f[1].str() == conjunto; }));
    }
    // The host's cost row of that measure of that set: its useful life, investment and
    // maintenance; empty when the host has no such row.
    std::vector<double> costesHost(const std::string& conjunto, const std::string& medida) const {
        return costesDeFilas(m->ventana().panelAnalisisEconomico->panelCosteMedidas->datos(),
                             conjunto, medida);
    }
    static std::vector<double> costesDeFilas(const ::qv4z::Valor& filas,
                                             const std::string& conjunto,
                                             const std::string& medida) {
        for (const auto& f : filas.comoLista())
            if (f[0].str() == medida && f[1].str() == conjunto)
                return {std::stod(f[3].str()), std::stod(f[4].str()), std::stod(f[5].str())};
        return {};
    }
    // Those figures typed in the host's cost table over the row of that measure, as a user
    // edits them there: the table takes the rows anew, and the project is changed.
    void teclearCostes(const std::string& conjunto, const std::string& medida,
                       const std::vector<std::string>& vidaInversionMantenimiento) {
        teclearEnFila(conjunto, medida, 3, vidaInversionMantenimiento);
    }
    // That text typed in the kind column of the row of that measure, likewise.
    void teclearTipo(const std::string& conjunto, const std::string& medida,
                     const std::string& tipo) {
        teclearEnFila(conjunto, medida, 2, {tipo});
    }
    // Those texts typed over the row of that measure from column `desde` on, likewise.
    void teclearEnFila(const std::string& conjunto, const std::string& medida, std::size_t desde,
                       const std::vector<std::string>& textos) {
        auto& tabla = *m->ventana().panelAnalisisEconomico->panelCosteMedidas;
        auto filas = ::qv4z::Valor::lista();
        bool hecho = false;
        for (const auto& f : tabla.datos().comoLista()) {
            auto fila = ::qv4z::Valor::lista();
            for (std::size_t i = 0; i < f.size(); ++i) fila.push(f[i]);
            if (f[0].str() == medida && f[1].str() == conjunto) {
                for (std::size_t i = 0; i < textos.size(); ++i)
                    fila[desde + i] = ::qv4z::Valor(textos[i]);
                hecho = true;
            }
            filas.push(std::move(fila));
        }
        ASSERT_TRUE(hecho) << conjunto << ": " << medida;
        tabla.cargarDatos(filas);
        m->modificado = true;
    }
    // The names of the sets the host's main window shows, in its order.
    std::vector<std::string> conjuntosVentanaPrincipal() const {
        std::vector<std::string> r;
        for (const auto& linea : wxSplit(m->resumen()->GetLabel(), '\n', '\0')) {
            const std::string l = linea.utf8_string();
            if (!l.starts_with("Conjunto «")) continue;
            const auto fin = l.find("»: ");
            r.push_back(
                l.substr(std::string("Conjunto «").size(), fin - std::string("Conjunto «").size()));
        }
        return r;
    }

    // Every window closed and the plug-in's state emptied; the host started again, with the
    // sample open or with its blank project.
    void empezarDeNuevo(bool enBlanco) {
        cerrarCamino();
        m = new apps::qv4z::MarcoQv4z(::qv4z::application::iniciarAplicacion());
        norv::paneles::fijarModeloArticulo(norv::paneles::modeloArticuloBiblioteca());
        norv::paneles::fijarModeloBalance(norv::paneles::modeloBalanceBiblioteca({}));
        if (!enBlanco) {
            ASSERT_TRUE(m->abrir(ejemplo));
        }
    }
    // From a new-set window, the facades: the element selection with the party wall and the
    // walls against the ground unticked, then the outside insulation ticked, and the lining
    // after it when `conTrasdosado`. The first product window, or null (with a failure).
    static norv::paneles::AsistenteArticulo* productosDeFachadas(
        norv::paneles::AsistenteLoteReciente& nuevo, bool conTrasdosado) {
        wxCommandEvent e;
        nuevo.cuerpoNuevoConjunto()->fachadaCheck->SetValue(true);
        nuevo.OnButtonSiguiente(e);
        auto* marcado = abierta<norv::paneles::AsistenteMarcadoPiezas>();
        EXPECT_NE(marcado, nullptr);
        if (!marcado) return nullptr;
        desmarcarElementos(*marcado, [](const modelo::Model& f) {
            const std::string contacto = f.getText("enContactoCon");
            return contacto == "terreno" || contacto == "edificio";
        });
        marcado->OnButtonSiguiente(e);
        drenar();
        auto* clase = abierta<norv::paneles::AsistenteClaseRemedio>();
        EXPECT_NE(clase, nullptr);
        if (!clase) return nullptr;
        auto& radios = *clase->cuerpoClaseRemedio()->panelComun;
        const auto botones = radios.botones();
        for (std::size_t i = 0; i < botones.size() && i < (conTrasdosado ? 2u : 1u); ++i)
            radios.pulsar(*botones[i]);
        clase->OnButtonSiguiente(e);
        drenar();
        return abierta<norv::paneles::AsistenteArticulo>();
    }
    // From a new-set or "+" window, the facades with those for which `quitar` holds unticked
    // (and always the party wall and the walls against the ground), the outside insulation: its
    // first product window (S-EPS), or null (with a failure).
    static norv::paneles::AsistenteArticulo* sateEn(
        norv::paneles::AsistenteLoteReciente& nuevo,
        const std::function<bool(const modelo::Model&)>& quitar) {
        return productosDesde(
            nuevo, &norv::paneles::PanelNuevoConjuntoMM::fachadaCheck,
            [&](const modelo::Model& f) { return noEsFachadaAlAire(f) || quitar(f); },
            "Aislamiento por el exterior (SATE)");
    }
    // From the set list, a new set named `nombre` and sateEn on every facade against the air
    // but the North one: the product window, or null (with a failure).
    static norv::paneles::AsistenteArticulo* sateSinNorte(
        norv::paneles::AsistenteIndiceLotes& lista, const std::string& nombre) {
        auto* nuevo = conjuntoNuevo(lista, nombre);
        EXPECT_NE(nuevo, nullptr);
        if (!nuevo) return nullptr;
        return sateEn(
            *nuevo, [](const modelo::Model& f) { return f.getText("nombre") == "Fachada Norte"; });
    }
    // `mm` typed into the editable row, then Next: the results, or null (with a failure).
    static norv::paneles::AsistenteBalances* teclearYSeguir(norv::paneles::AsistenteArticulo& a,
                                                            const std::string& mm) {
        EXPECT_TRUE(teclearTalla(a, mm));
        wxCommandEvent e;
        a.OnButtonSiguiente(e);
        drenar();
        return abierta<norv::paneles::AsistenteBalances>();
    }
    // The results window's "+" over the kind of that check box, every element offered, the
    // solution type `tipo` where the wizard asks for one and the size `codigo`: the results
    // again, or null (with a failure).
    static norv::paneles::AsistenteBalances* masYElegir(
        norv::paneles::HojaBalance& h,
        miWxBases::MiCheckBox* norv::paneles::PanelNuevoConjuntoMM::*casilla,
        const std::string& tipo, const std::string& codigo) {
        pulsar(*h.anadirBoton);
        drenar();
        auto* mas = abierta<norv::paneles::AsistenteLoteReciente>();
        EXPECT_NE(mas, nullptr);
        if (!mas) return nullptr;
        auto* producto = productosDesde(
            *mas, casilla, [](const modelo::Model&) { return false; }, tipo);
        if (!producto) return nullptr;
        elegirYSeguir(*producto, codigo);
        return abierta<norv::paneles::AsistenteBalances>();
    }
    // The plug-in from the host's menu and a new set "Fachadas" (or `nombre`) in it: the walls
    // against the air insulated from outside, SEPS-080. Its results, or null (with a failure);
    // `lista` is the set list.
    norv::paneles::AsistenteBalances* conjuntoDeFachadas(
        norv::paneles::AsistenteIndiceLotes*& lista, const std::string& nombre = "Fachadas") {
        lista = complementoDesdeElMenu();
        EXPECT_NE(lista, nullptr);
        if (!lista) return nullptr;
        auto* nuevo = conjuntoNuevo(*lista, nombre);
        EXPECT_NE(nuevo, nullptr);
        return nuevo ? fachadasSeps080(*nuevo) : nullptr;
    }
    // From a new-set window, the walls against the air insulated from outside, SEPS-080: the
    // results, or null (with a failure).
    static norv::paneles::AsistenteBalances* fachadasSeps080(
        norv::paneles::AsistenteLoteReciente& nuevo) {
        auto* sate = productosDeFachadas(nuevo, false);
        EXPECT_NE(sate, nullptr);
        if (!sate) return nullptr;
        elegirYSeguir(*sate, "SEPS-080");
        auto* resultados = abierta<norv::paneles::AsistenteBalances>();
        EXPECT_NE(resultados, nullptr);
        return resultados;
    }
    // The host's main window's line of the set of that name, without its name; empty when
    // there is none.
    std::string lineaVentanaPrincipal(const std::string& conjunto) const {
        const std::string inicio = "Conjunto «" + conjunto + "»: ";
        for (const auto& linea : wxSplit(m->resumen()->GetLabel(), '\n', '\0'))
            if (const std::string l = linea.utf8_string(); l.starts_with(inicio))
                return l.substr(inicio.size());
        return {};
    }
    // The names of the measure groups a save writes now, in the file's order.
    std::vector<std::string> gruposGuardados() const {
        const std::filesystem::path archivo = dir / "guardado-ahora.qiv";
        ::qv4z::application::escribirArchivoProyectoHost(archivo, m->ventana().proyecto());
        std::vector<std::string> r;
        const auto leido = ::qv4z::application::leerArchivoProyectoHost(archivo);
        for (const auto& g : leido.listadoConjuntosMMUsuario.comoLista())
            r.push_back(g.comoObjeto()->get("nombre", ::qv4z::Valor()).str());
        return r;
    }
    // A copy of the sample with a group of the host's own named `nombre` after the sample's,
    // that has no measure (no envelope measure, and the services' one not in use), saved at
    // `archivo`.
    void guardarConGrupoVacio(const std::string& nombre, const std::filesystem::path& archivo) {
        auto host = ::qv4z::application::leerArchivoProyectoHost(ejemplo);
        auto& grupos = host.listadoConjuntosMMUsuario.comoLista();
        ASSERT_FALSE(grupos.empty());
        auto vacio = grupos[0].copiaProfunda();
        vacio.comoObjeto()->set("nombre", ::qv4z::Valor(nombre));
        auto mejoras = vacio.comoObjeto()->get("mejoras", ::qv4z::Valor());
        ASSERT_TRUE(mejoras.esSecuencia());
        mejoras.comoLista()[0] = ::qv4z::Valor::lista();
        mejoras.comoLista()[1].comoLista()[2] = ::qv4z::Valor(false);
        vacio.comoObjeto()->set("mejoras", mejoras);
        grupos.push_back(vacio);
        ::qv4z::application::escribirArchivoProyectoHost(archivo, host);
    }
    // The host's groups, the main window's lines, the plug-in's sets and a file saved now hold
    // `nombres` in that order, each once; the host's group of `conjunto` holds the plug-in's
    // rating of it, which the main window shows. That rating.
    norv::paneles::Calificacion comprobarConjuntos(const std::vector<std::string>& nombres,
                                                   const std::string& conjunto) {
        drenar();
        EXPECT_EQ(gruposHost(), nombres);
        EXPECT_EQ(conjuntosVentanaPrincipal(), nombres);
        EXPECT_EQ(gruposGuardados(), nombres);
        EXPECT_EQ(norv::paneles::nombresConjuntosAuxiliar(), nombres);
        std::shared_ptr<norvModels::ConjuntoMedidaMejora> propio;
        for (const auto& c : norv::estadoComun::vg().proyectoAuxiliar->conjuntos)
            if (c->nombre() == conjunto) propio = c;
        EXPECT_NE(propio, nullptr) << conjunto;
        if (!propio) return {};
        norv::paneles::Calificacion calificado;
        try {
            calificado = norv::paneles::modeloBalance().resultados(*propio).mejorado;
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            return {};
        }
        for (const auto& g : m->ventana().listadoConjuntosMMUsuario.comoLista()) {
            const auto grupo = g.comoObjeto();
            if (grupo->get("nombre", ::qv4z::Valor()).str() != conjunto) continue;
            const ::qv4z::Valor edificio = grupo->get("datosNuevoEdificio", ::qv4z::Valor());
            const ::qv4z::Valor r = edificio.esObjeto()
                                        ? edificio.comoObjeto()->get("datosResultados", {})
                                        : ::qv4z::Valor();
            EXPECT_TRUE(r.esObjeto()) << "el grupo del anfitrión no está calificado: " << conjunto;
            if (r.esObjeto()) {
                EXPECT_EQ(r.comoObjeto()->get("emisiones", {}).comoFloat(), calificado.emisiones);
            }
        }
        std::string cifra = ::qv4z::formatoFijo(calificado.emisiones, 1);
        std::replace(cifra.begin(), cifra.end(), '.', ',');
        EXPECT_TRUE(lineaVentanaPrincipal(conjunto).starts_with(
            "emisiones " + cifra + " kgCO2/m²·año (" + calificado.nota + ")"))
            << lineaVentanaPrincipal(conjunto);
        return calificado;
    }

    // A file's bytes.
    static std::string contenido(const std::filesystem::path& archivo) {
        std::ifstream f(archivo, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    // A whole-building group of the user's own named `nombre` put after the project's groups,
    // its improved state the project file `archivo` (a copy of the sample where `conArchivo`,
    // else missing), with a description and a cost row the user typed.
    void annadirGrupoEdificioCompleto(::qv4z::application::ProyectoHost& host,
                                      const std::string& nombre,
                                      const std::filesystem::path& archivo, bool conArchivo) {
        auto g = ::qv4z::MedidasDeMejora::objetoGrupoMejoras::mejoraEdificioCompleto::crear(
            {.nombre = ::qv4z::Valor(nombre),
             .fileName = ::qv4z::Valor(archivo.string()),
             .caracteristicas = ::qv4z::Valor("Fase 2: ampliación del usuario")});
        host.listadoConjuntosMMUsuario.comoLista().push_back(
            ::qv4z::Valor(std::shared_ptr<::qv4z::ObjetoHost>(g)));
        host.datosAnalisis[2].push(
            ::qv4z::Valor::lista({::qv4z::Valor("Ampliación"), ::qv4z::Valor(nombre),
                                  ::qv4z::Valor::bytes("Edificio completo"), ::qv4z::Valor("30"),
                                  ::qv4z::Valor("150000"), ::qv4z::Valor("0")}));
        std::filesystem::remove(archivo);
        if (conArchivo) std::filesystem::copy_file(ejemplo, archivo);
    }

    static panelesExternos::PanelPrincipalExterno& panelLista(
        norv::paneles::AsistenteIndiceLotes& l) {
        return *dynamic_cast<panelesExternos::PanelPrincipalExterno*>(l.panelCuerpo);
    }

    // The set of that name chosen in the set list and its Eliminar pressed, the question
    // answered by the caller's responder.
    static void eliminarDeLaLista(norv::paneles::AsistenteIndiceLotes& lista,
                                  const std::string& nombre) {
        auto& tabla = *panelLista(lista).listaConjuntos;
        const long fila = tabla.FindItem(-1, wxString::FromUTF8(nombre));
        ASSERT_GE(fila, 0) << nombre;
        tabla.SetItemState(fila, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        panelLista(lista).eliminarConjunto();
    }

    static norv::paneles::AsistenteBalances* abrirDeLaLista(
        norv::paneles::AsistenteIndiceLotes& lista, const std::string& nombre) {
        return pruebas::abrirDeLaLista(lista, nombre);
    }

    // The rows of the set list: name → letters.
    static std::map<std::string, std::string> filas(norv::paneles::AsistenteIndiceLotes& l) {
        std::map<std::string, std::string> r;
        auto& lista = *panelLista(l).listaConjuntos;
        for (long f = 0; f < lista.GetItemCount(); ++f)
            r[lista.GetItemText(f, 0).utf8_string()] = lista.GetItemText(f, 1).utf8_string();
        return r;
    }

    // The solution-type step's radio button of the type of that name pressed.
    static void pulsarTipo(norv::paneles::HojaAsistenteClaseRemedio& radios,
                           const std::string& nombre) {
        for (auto* b : radios.botones())
            for (const auto& t : radios.listadoTipoSolucion)
                if (t->nombre() == nombre &&
                    b->GetName() == wxString::Format("%lld", static_cast<long long>(t->id())))
                    radios.pulsar(*b);
    }

    static std::vector<std::string> nombresTipos(const norv::paneles::ListaTiposSolucion& tipos) {
        std::vector<std::string> r;
        for (const auto& t : tipos) r.push_back(t->nombre());
        return r;
    }
};

// The same, with the steps of a set "Fachadas" that a roof measure joins with "+", made in this
// opening of the plug-in or read back in the next.
struct CaminoReabierto : CaminoCatalogo {
    // The results window's "+" over the roofs, the flat roof from inside at `codigo`: the
    // results again, or null (with a failure).
    static norv::paneles::AsistenteBalances* masCubiertas(norv::paneles::HojaBalance& h,
                                                          const std::string& codigo) {
        return masYElegir(h, &norv::paneles::PanelNuevoConjuntoMM::cubiertaCheck,
                          "Cubierta plana por el interior", codigo);
    }
    // conjuntoDeFachadas, then with "+" every roof, P022-080; with `reabrir` the plug-in is then
    // left (the question answered by `avisos`, which forgets it) and opened again, and the set
    // opened from the list. Its results, or null (with a failure).
    norv::paneles::AsistenteBalances* fachadasYCubiertas(
        bool reabrir, norv::paneles::AsistenteIndiceLotes*& lista, RespondedorDialogos& avisos) {
        auto* resultados = conjuntoDeFachadas(lista);
        if (!resultados) return nullptr;
        resultados = masCubiertas(
            *dynamic_cast<norv::paneles::HojaBalance*>(resultados->panelCuerpo), "P022-080");
        EXPECT_NE(resultados, nullptr);
        if (!resultados || !reabrir) return resultados;
        wxCommandEvent e;
        resultados->OnButtonSiguiente(e);
        drenar();
        lista->OnCloseWindow(e);
        drenar();
        avisos.vistos.clear();
        lista = complementoDesdeElMenu();
        EXPECT_NE(lista, nullptr);
        if (!lista) return nullptr;
        resultados = abrirDeLaLista(*lista, "Fachadas");
        EXPECT_NE(resultados, nullptr);
        return resultados;
    }
};

}  // namespace pruebas
