#include "apps/qv4z/marcoQv4z.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/dialogos.h"
#include "norv/miWx/manejadores.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/datosEdificio/calificacionGrupos.h"
#include "plataforma/qv4z/datosEdificio/datosEdificio.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/pickle.h"
#include "plataforma/qv4z/valor/falloHost.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace apps::qv4z {

using norv::lenguaExtension::_C;
using ::qv4z::Valor;
namespace fs = std::filesystem;

namespace {

RutinaComplemento& rutina() {
    static RutinaComplemento r;
    return r;
}

constexpr std::size_t kMaxHijos = 300;  // items shown per list in the tree
constexpr int kMargenResumen = 8;       // px around the summary and the tree

wxString corto(const std::string& t) {
    wxString s = wxString::FromUTF8(t);
    if (s.length() > 120) s = s.Left(117) + "...";
    return s;
}

// A figure as the host shows it: "," for decimals.
std::string cifra(double x, int decimales) {
    std::string t = ::qv4z::formatoFijo(x, decimales);
    std::replace(t.begin(), t.end(), '.', ',');
    return t;
}

// Item i of a host list: its name when it is a list (an element, an opening, a generator...)
// that starts with one, else its position.
wxString etiquetaElemento(const Valor& v, std::size_t i) {
    if (v.esSecuencia() && v.size() > 0 && v[0].esTexto() && !v[0].comoTexto().empty())
        return corto(v[0].comoTexto());
    return wxString::Format("%zu", i);
}

void anadir(wxTreeCtrl& arbol, const wxTreeItemId& padre, const wxString& etiqueta, const Valor& v,
            int profundidad, const std::vector<std::string>& secciones = {}) {
    if (v.esSecuencia() || v.esMapa()) {
        wxTreeItemId id = arbol.AppendItem(
            padre, wxString::Format("%s  [%zu]", etiqueta, static_cast<std::size_t>(v.size())));
        if (profundidad > 8) return;
        if (v.esMapa()) {
            std::size_t n = 0;
            for (const auto& [clave, valor] : v.comoMapa()) {
                if (n++ == kMaxHijos) break;
                anadir(arbol, id, corto(clave.str()), valor, profundidad + 1);
            }
        } else {
            for (std::size_t i = 0; i < v.size() && i < kMaxHijos; ++i)
                anadir(arbol, id,
                       i < secciones.size() ? wxString::FromUTF8(secciones[i])
                                            : etiquetaElemento(v[i], i),
                       v[i], profundidad + 1);
        }
        if (v.size() > kMaxHijos)
            arbol.AppendItem(id, wxString::Format("... (%zu %s)", v.size() - kMaxHijos,
                                                  wxString::FromUTF8(_C("más"))));
        return;
    }
    arbol.AppendItem(padre, etiqueta + ": " + corto(v.repr()));
}

// What the tree shows of a host page: its name and the names of its lists, in host order.
struct VistaPagina {
    std::string nombre;
    std::vector<std::string> secciones;
};

VistaPagina vistaPagina(const std::string& id) {
    namespace env = ::qv4z::posiciones::datosEnvolvente;
    if (id == "panelDatosAdministrativos") return {_C("Datos administrativos"), {}};
    if (id == "panelDatosGenerales") return {_C("Datos generales"), {}};
    if (id == "panelEnvolvente") {
        std::vector<std::string> s(env::tamano);
        s[env::elementos] = _C("Cerramientos");
        s[env::huecos] = _C("Huecos");
        s[env::puentesTermicos] = _C("Puentes térmicos");
        s[env::zonas] = _C("Zonas");
        return {_C("Envolvente térmica"), s};
    }
    if (id == "panelInstalaciones") {
        namespace ins = ::qv4z::posiciones::datosInstalaciones;
        std::vector<std::string> s(ins::tamano);
        s[ins::ACS] = _C("Agua caliente sanitaria");
        s[ins::calefaccion] = _C("Calefacción");
        s[ins::refrigeracion] = _C("Refrigeración");
        s[ins::climatizacion] = _C("Calefacción y refrigeración");
        s[ins::mixto2] = _C("Equipos mixtos de dos servicios");
        s[ins::mixto3] = _C("Equipos mixtos de tres servicios");
        s[ins::contribuciones] = _C("Contribuciones energéticas");
        s[ins::iluminacion] = _C("Iluminación");
        s[ins::aireprimario] = _C("Aire primario");
        s[ins::ventiladores] = _C("Ventiladores");
        s[ins::bombas] = _C("Bombas");
        s[ins::torres] = _C("Torres de refrigeración");
        return {_C("Instalaciones"), s};
    }
    return {id, {}};
}

// "emisiones 47,8 kgCO2/m²·año (F), energía primaria no renovable 233,3 kWh/m²·año (F)";
// empty when the results hold no letter.
std::string textoResultados(const ::qv4z::datosEdificio::datosResultados& r) {
    if (r.texto("emisiones_nota").empty()) return {};
    return _C("emisiones") + " " + cifra(r.numero("emisiones"), 1) + " kgCO2/m²·" + _C("año") +
           " (" + r.texto("emisiones_nota") + "), " + _C("energía primaria no renovable") + " " +
           cifra(r.numero("enPrimNoRen"), 1) + " kWh/m²·" + _C("año") + " (" +
           r.texto("enPrimNoRen_nota") + ")";
}

// The base case's rating.
std::string textoCalificacion(::qv4z::application::VentanaPrincipal& v) {
    namespace de = ::qv4z::datosEdificio;
    std::string texto = _C("Calificación") + ": ";
    try {
        const auto proyecto = v.proyecto();
        auto edificio = de::edificioDelPrograma(
            {.datosGenerales = proyecto.datosGen,
             .datosEnvolvente = proyecto.datosEnvolvente,
             .datosInstalaciones = proyecto.datosInstalaciones,
             .programa = v.programa,
             .subgrupos = proyecto.datosEnvolvente[::qv4z::posiciones::datosEnvolvente::zonas],
             .datosSombras = proyecto.datosSombras,
             .escala = {},
             .esEdificioExistente = proyecto.esEdificioExistente},
            v.programa == Valor::bytes("Residencial"));
        edificio->calificacion();
        const auto r = edificio->resultados();
        const std::string letras = r ? textoResultados(*r) : std::string();
        texto +=
            letras.empty() ? _C("el caso no es válido") + ": " + edificio->mensajeError() : letras;
    } catch (const std::exception& e) {
        texto += _C("no se ha podido calcular") + ": " + ::qv4z::motivos::explicadoEnVentana(e);
    }
    return texto;
}

namespace de = ::qv4z::datosEdificio;

// What the host's rating refuses of a group's own data, read as every road reads it at the
// opening; none where it would rate it. A whole-building group's file is read again only once it
// has changed: the line is worked out whenever the window is idle.
std::optional<std::string> motivoGrupoRechazado(const ::qv4z::ObjetoHost& grupo,
                                                const ::qv4z::application::VentanaPrincipal& v) {
    try {
        if (grupo.clase().nombre != "mejoraEdificioCompleto") {
            de::leerCifrasGrupo(grupo, v.programa == Valor::bytes("Residencial"));
            return std::nullopt;
        }
        const std::string proyecto = v.filename.str();
        if (proyecto.empty()) return std::nullopt;  // its file is looked for beside the project
        const fs::path carpeta = de::carpetaDeArchivo(fs::u8path(proyecto));
        const fs::path archivo = de::archivoEdificioMejorado(grupo, carpeta);
        std::error_code ec;
        const auto cuando = fs::last_write_time(archivo, ec);
        const auto tamano = fs::file_size(archivo, ec);
        struct Leido {
            fs::file_time_type cuando;
            std::uintmax_t tamano;
            std::optional<std::string> motivo;
        };
        static std::map<fs::path, Leido> leidos;
        if (const auto l = leidos.find(archivo);
            l != leidos.end() && l->second.cuando == cuando && l->second.tamano == tamano)
            return l->second.motivo;
        std::optional<std::string> motivo;
        try {
            de::leerCifrasEdificioCompleto(grupo, carpeta);
        } catch (const ::qv4z::ConMotivo& e) {
            motivo = e.motivo();
        }
        leidos[archivo] = {cuando, tamano, motivo};
        return motivo;
    } catch (const ::qv4z::ConMotivo& e) {
        return e.motivo();
    } catch (const std::exception& e) {
        return ::qv4z::motivos::explicadoEnVentana(e);
    }
}

// One line for each measure group of the host, in its order, with its letters once the group
// has been rated; "sin calificar" where its rating gave none or refuses its data (with the
// rating's words), "pendiente de calificar" where it has not been rated in this session yet (a
// stored group comes without its improved building); each line starts with a line break.
std::string textoConjuntos(const ::qv4z::application::VentanaPrincipal& v) {
    std::string texto;
    if (!v.listadoConjuntosMMUsuario.esSecuencia()) return texto;
    for (const Valor& g : v.listadoConjuntosMMUsuario.comoLista()) {
        if (!g.esObjeto()) continue;
        const auto grupo = g.comoObjeto();
        std::string letras;
        if (const Valor nuevo = grupo->get("datosNuevoEdificio", Valor()); nuevo.esObjeto()) {
            // Results without letters (a building the host cannot rate) are none.
            if (auto e = std::dynamic_pointer_cast<de::datosEdificio>(nuevo.comoObjeto()))
                if (auto r = e->resultados()) letras = textoResultados(*r);
            if (letras.empty()) letras = _C("sin calificar");
        } else if (const auto motivo = motivoGrupoRechazado(*grupo, v)) {
            letras = _C("sin calificar") + ": " + *motivo;
        } else {
            letras = _C("pendiente de calificar");
        }
        texto +=
            "\n" + _C("Conjunto") + " «" + grupo->get("nombre", Valor()).str() + "»: " + letras;
        // What its rating found missing of the elements its measures were narrowed to.
        if (const Valor avisos = grupo->get(de::kAvisosElementos, Valor()); avisos.esSecuencia())
            for (const Valor& a : avisos.comoLista()) texto += "\n  " + a.str();
    }
    return texto;
}

// The project's name as its administrative data give it; else the file's name, or
// "Proyecto nuevo" for a project never saved.
std::string nombreProyecto(const ::qv4z::application::VentanaPrincipal& v) {
    const Valor& admin = v.panelDatosAdministrativos->datos();
    namespace pa = ::qv4z::posiciones::datosAdmin;
    if (admin.esSecuencia() && admin.size() > pa::nombreEdificio) {
        const Valor& nombre = admin[pa::nombreEdificio];
        if (nombre.esTexto() && !nombre.comoTexto().empty()) return nombre.comoTexto();
    }
    const std::string archivo = v.filename.str();
    return archivo.empty() ? _C("Proyecto nuevo") : fs::path(archivo).filename().string();
}

}  // namespace

void fijarRutinaComplemento(RutinaComplemento r) {
    rutina() = std::move(r);
}

MarcoQv4z::MarcoQv4z(std::shared_ptr<::qv4z::application::Aplicacion> app)
    : miWxBases::MiFrame(nullptr, "QV4Z", wxSize(900, 700)), app_(std::move(app)) {
    auto* archivo = new wxMenu;
    archivo->Append(wxID_OPEN, wxString::FromUTF8(_C("Abrir...")) + "\tCtrl+O");
    archivo->Append(wxID_SAVE, wxString::FromUTF8(_C("Guardar")) + "\tCtrl+S");
    archivo->Append(wxID_SAVEAS, wxString::FromUTF8(_C("Guardar como...")));
    archivo->AppendSeparator();
    archivo->Append(wxID_EXIT, wxString::FromUTF8(_C("Salir")));
    auto* complementos = new wxMenu;
    menuNorv_ = complementos->Append(wxID_ANY, "Norv");
    menuNorv_->Enable(static_cast<bool>(rutina()));
    auto* barra = new wxMenuBar;
    barra->Append(archivo, wxString::FromUTF8(_C("Archivo")));
    barra->Append(complementos, wxString::FromUTF8(_C("Complementos")));
    SetMenuBar(barra);

    auto* panel = new wxPanel(this);
    resumen_ = new wxStaticText(panel, wxID_ANY, "");
    arbol_ = new wxTreeCtrl(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT);
    auto* caja = new wxBoxSizer(wxVERTICAL);
    caja->Add(resumen_, 0, wxALL | wxEXPAND, kMargenResumen);
    caja->Add(arbol_, 1, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, kMargenResumen);
    panel->SetSizer(caja);

    using norv::miWx::enlazar;
    enlazar(
        *this, wxEVT_MENU, this, [this](wxCommandEvent&) { OnAbrir(); }, wxID_OPEN);
    enlazar(
        *this, wxEVT_MENU, this, [this](wxCommandEvent&) { OnGuardar(false); }, wxID_SAVE);
    enlazar(
        *this, wxEVT_MENU, this, [this](wxCommandEvent&) { OnGuardar(true); }, wxID_SAVEAS);
    enlazar(
        *this, wxEVT_MENU, this, [this](wxCommandEvent&) { Close(); }, wxID_EXIT);
    enlazar(
        *this, wxEVT_MENU, this, [this](wxCommandEvent&) { ejecutarComplemento(); },
        menuNorv_->GetId());
    Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
        e.Skip();
        actualizarConjuntos();
    });
    enlazar(*this, wxEVT_CLOSE_WINDOW, this, [this](wxCloseEvent& e) {
        if (e.CanVeto() && !puedeCerrar()) {
            e.Veto();
            return;
        }
        Destroy();
    });
    refrescar();
}

void MarcoQv4z::refrescar() {
    auto& v = ventana();
    textoProyecto_ =
        _C("Proyecto") + ": " + nombreProyecto(v) + "\n" + _C("Programa") + ": " +
        ::qv4z::application::nombrePrograma(v.programa.str()).value_or(v.programa.str()) + " (" +
        v.textoVersion() + ")\n" + textoCalificacion(v);
    textoConjuntos_ = textoConjuntos(v);
    resumen_->SetLabel(wxString::FromUTF8(textoProyecto_ + textoConjuntos_));
    const std::string archivo = v.filename.str();
    SetTitle(
        wxString::FromUTF8("QV4Z - " + (archivo.empty() ? _C("Proyecto nuevo")
                                                        : fs::path(archivo).filename().string())));
    arbol_->Freeze();
    arbol_->DeleteAllItems();
    wxTreeItemId raiz = arbol_->AddRoot("");
    for (const auto& pagina : v.paneles) {
        auto datos = std::dynamic_pointer_cast<::qv4z::application::PaginaDatos>(pagina);
        if (!datos) continue;
        const auto vista = vistaPagina(pagina->nombre());
        anadir(*arbol_, raiz, wxString::FromUTF8(vista.nombre), datos->datos(), 0, vista.secciones);
    }
    arbol_->Thaw();
    // The summary may have grown by a line: the panel places the tree below it again.
    resumen_->GetParent()->Layout();
    ajustarAncho();
}

void MarcoQv4z::ajustarAncho() {
    if (IsMaximized() || IsFullScreen()) return;
    // The frame's width, not its panel's: the panel is laid out only once the frame is shown.
    const int falta =
        resumen_->GetBestSize().GetWidth() + 2 * kMargenResumen - GetClientSize().GetWidth();
    if (falta <= 0) return;
    const wxRect pantalla = wxDisplay(this).GetClientArea();
    wxRect marco = GetRect();
    marco.width = std::min(marco.width + falta, pantalla.width);
    // Grown to the right as far as the screen allows, then to the left.
    marco.x = std::max(pantalla.x, std::min(marco.x, pantalla.GetRight() + 1 - marco.width));
    SetSize(marco);
    resumen_->GetParent()->Layout();
}

void MarcoQv4z::actualizarConjuntos() {
    std::string texto = textoConjuntos(ventana());
    if (texto == textoConjuntos_) return;
    textoConjuntos_ = std::move(texto);
    resumen_->SetLabel(wxString::FromUTF8(textoProyecto_ + textoConjuntos_));
    resumen_->GetParent()->Layout();
    ajustarAncho();
}

fs::path MarcoQv4z::carpetaDialogo() const {
    const std::string archivo = app_->main->filename.str();
    std::error_code ec;
    if (!archivo.empty()) {
        const fs::path carpeta = fs::absolute(fs::path(archivo), ec).parent_path();
        if (!ec && fs::is_directory(carpeta, ec)) return carpeta;
    }
    return fs::current_path(ec);
}

namespace {

// Why the host could not write its project file: its own checks' words come after ours.
std::string motivoGuardado(const std::exception& e, const fs::path& ruta) {
    namespace m = ::qv4z::motivos;
    // A save the host refuses before it writes says why itself.
    if (const auto* r = dynamic_cast<const ::qv4z::application::GuardadoRechazado*>(&e))
        return r->motivo();
    if (dynamic_cast<const ::qv4z::ErrorTamanoPickle*>(&e))
        return m::conDetalle(_C("el proyecto es demasiado grande para un archivo de proyecto"),
                             e.what(), {});
    if (dynamic_cast<const ::qv4z::application::ErrorProyectoHost*>(&e))
        return m::conDetalle(_C("el proyecto tiene datos que no se pueden guardar en el archivo"),
                             e.what(), {});
    return m::explicado(e, ruta);
}

}  // namespace

bool MarcoQv4z::conArchivo(const std::string& fallo, const fs::path& ruta,
                           const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        // The project is untouched: the host checks a whole file before taking it.
        norv::miWx::aviso(fallo + " " + ruta.string() + ":\n" + motivoGuardado(e, ruta));
        return false;
    }
    modificado = false;
    refrescar();
    return true;
}

namespace {

// Why a file could not be opened as a project, in the user's words.
std::string motivoApertura(const fs::path& ruta, const std::exception& e) {
    // A bound the file goes beyond says itself: the file is not damaged.
    if (const auto* m = dynamic_cast<const ::qv4z::ConMotivo*>(&e)) return m->motivo();
    std::error_code ec;
    if (!fs::exists(ruta, ec)) return _C("el archivo no existe");
    if (fs::is_directory(ruta, ec)) return _C("es una carpeta, no un archivo");
    std::string contenido;
    try {
        contenido = ::qv4z::application::leerContenidoArchivo(ruta);
    } catch (const std::exception&) {
        return _C("no se puede leer el archivo");
    }
    if (!::qv4z::empiezaComoArchivoHost(contenido)) return _C("no es un archivo de proyecto");
    return _C("el archivo de proyecto está dañado o incompleto");
}

}  // namespace

bool MarcoQv4z::abrir(const fs::path& ruta) {
    try {
        // The host checks the whole file before it takes it: a failure changes nothing.
        ventana().abrirArchivo(ruta);
    } catch (const std::exception& e) {
        norv::miWx::aviso(_C("No se pudo abrir el proyecto") + " " + ruta.string() + ": " +
                          motivoApertura(ruta, e) + ".\n\n" + _C("Detalle") + ": " + e.what());
        return false;
    }
    modificado = false;
    refrescar();
    return true;
}

bool MarcoQv4z::guardar(const fs::path& ruta) {
    return conArchivo(_C("No se pudo guardar el proyecto"), ruta,
                      [&] { ventana().guardarArchivo(ruta); });
}

namespace {

// Two saves of the project that a user reads alike: the same bytes, or values that differ only
// in how they are written (a number text "4" as "4.0", an 8-bit text as Unicode).
bool mismoProyecto(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (!a || !b) return false;
    if (*a == *b) return true;
    try {
        return ::qv4z::application::mismoSentido(
            ::qv4z::application::leerRegistrosProyectoHost(*a),
            ::qv4z::application::leerRegistrosProyectoHost(*b));
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::optional<std::string> MarcoQv4z::contenidoProyecto() {
    try {
        return ::qv4z::application::escribirRegistrosProyectoHost(ventana().proyecto());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void MarcoQv4z::ejecutarComplemento() {
    if (!rutina()) return;
    // The project is changed when the plug-in leaves the host holding something a user reads
    // otherwise than before; a project that cannot be written either way counts as changed.
    const bool antes = modificado;
    auto contenido = std::make_shared<std::optional<std::string>>(contenidoProyecto());
    const auto comparar = [antes, contenido](MarcoQv4z& m) {
        m.modificado = antes || !mismoProyecto(*contenido, m.contenidoProyecto());
    };
    wxWindow* raiz = rutina()(*this);
    // While the plug-in is open it may change the project at any step.
    modificado = true;
    if (!raiz) comparar(*this);
    refrescar();
    if (!raiz) return;
    // The plug-in exports the project as its root window closes: the views read it once the
    // window is gone.
    raiz->Bind(wxEVT_DESTROY,
               [marco = wxWeakRef<MarcoQv4z>(this), raiz, comparar](wxWindowDestroyEvent& e) {
                   e.Skip();
                   if (e.GetEventObject() != raiz || !wxTheApp) return;
                   wxTheApp->CallAfter([marco, comparar] {
                       if (!marco || marco->IsBeingDeleted()) return;
                       comparar(*marco);
                       marco->refrescar();
                   });
               });
}

bool MarcoQv4z::puedeCerrar() {
    if (!modificado) return true;
    return norv::miWx::pregunta(
        _C("El proyecto tiene cambios sin guardar. ¿Desea salir sin "
           "guardarlos?"));
}

bool MarcoQv4z::abrirOtro(const fs::path& ruta) {
    if (modificado &&
        !norv::miWx::pregunta(_C("El proyecto tiene cambios sin guardar. ¿Desea abrir otro sin "
                                 "guardarlos?")))
        return false;
    return abrir(ruta);
}

void MarcoQv4z::OnAbrir() {
    wxFileDialog d(this, wxString::FromUTF8(_C("Abrir proyecto")),
                   wxString::FromUTF8(carpetaDialogo().string()), "", "QV4Z (*.qiv)|*.qiv|*|*",
                   wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (d.ShowModal() == wxID_OK) abrirOtro(fs::u8path(d.GetPath().utf8_string()));
}

void MarcoQv4z::OnGuardar(bool preguntarRuta) {
    std::string ruta = ventana().filename.str();
    if (preguntarRuta || ruta.empty()) {
        wxFileDialog d(this, wxString::FromUTF8(_C("Guardar proyecto")),
                       wxString::FromUTF8(carpetaDialogo().string()),
                       wxString::FromUTF8(fs::path(ruta).filename().string()), "QV4Z (*.qiv)|*.qiv",
                       wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (d.ShowModal() != wxID_OK) return;
        ruta = d.GetPath().utf8_string();
    }
    guardar(ruta);
}

}  // namespace apps::qv4z
