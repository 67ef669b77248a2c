#include "apps/qv4z/marcoQv4z.h"

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include <exception>

#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/dialogos.h"
#include "norv/miWx/manejadores.h"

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

wxString corto(const std::string& t) {
    wxString s = wxString::FromUTF8(t);
    if (s.length() > 120) s = s.Left(117) + "...";
    return s;
}

void anadir(wxTreeCtrl& arbol, const wxTreeItemId& padre, const wxString& etiqueta, const Valor& v,
            int profundidad) {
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
                anadir(arbol, id, wxString::Format("%zu", i), v[i], profundidad + 1);
        }
        if (v.size() > kMaxHijos)
            arbol.AppendItem(id, wxString::Format("... (%zu más)", v.size() - kMaxHijos));
        return;
    }
    arbol.AppendItem(padre, etiqueta + ": " + corto(v.repr()));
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
    caja->Add(resumen_, 0, wxALL | wxEXPAND, 8);
    caja->Add(arbol_, 1, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 8);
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
    const std::string nombre = v.filename.str().empty() ? _C("Proyecto nuevo") : v.filename.str();
    const Valor& calif = v.panelCalificacion->datosEdificio();
    std::string texto = _C("Proyecto") + ": " + nombre + "\n" + _C("Programa") + ": " +
                        v.programa.str() + " (" + v.textoVersion() + ")\n" + _C("Calificación") +
                        ": " + (calif.esNone() ? _C("sin calificar") : calif.repr().substr(0, 200));
    resumen_->SetLabel(wxString::FromUTF8(texto));
    SetTitle(wxString::FromUTF8("QV4Z - " + fs::path(nombre).filename().string()));
    arbol_->Freeze();
    arbol_->DeleteAllItems();
    wxTreeItemId raiz = arbol_->AddRoot("");
    for (const auto& pagina : v.paneles) {
        auto datos = std::dynamic_pointer_cast<::qv4z::application::PaginaDatos>(pagina);
        if (!datos) continue;
        anadir(*arbol_, raiz, wxString::FromUTF8(pagina->nombre()), datos->datos(), 0);
    }
    arbol_->Thaw();
    Layout();
}

bool MarcoQv4z::conArchivo(const std::string& fallo, const fs::path& ruta,
                           const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        // The project is untouched: the host checks a whole file before taking it.
        norv::miWx::aviso(fallo + " " + ruta.string() + ":\n" + e.what());
        return false;
    }
    modificado = false;
    refrescar();
    return true;
}

bool MarcoQv4z::abrir(const fs::path& ruta) {
    return conArchivo(_C("No se pudo abrir el proyecto"), ruta,
                      [&] { ventana().abrirArchivo(ruta); });
}

bool MarcoQv4z::guardar(const fs::path& ruta) {
    return conArchivo(_C("No se pudo guardar el proyecto"), ruta,
                      [&] { ventana().guardarArchivo(ruta); });
}

void MarcoQv4z::ejecutarComplemento() {
    if (!rutina()) return;
    rutina()(*this);
    modificado = true;
    refrescar();
}

bool MarcoQv4z::puedeCerrar() {
    if (!modificado) return true;
    return norv::miWx::pregunta(
        _C("El proyecto tiene cambios sin guardar. ¿Desea salir sin "
           "guardarlos?"));
}

void MarcoQv4z::OnAbrir() {
    wxFileDialog d(this, wxString::FromUTF8(_C("Abrir proyecto")), "", "", "QV4Z (*.qiv)|*.qiv|*|*",
                   wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (d.ShowModal() == wxID_OK) abrir(d.GetPath().utf8_string());
}

void MarcoQv4z::OnGuardar(bool preguntarRuta) {
    std::string ruta = ventana().filename.str();
    if (preguntarRuta || ruta.empty()) {
        wxFileDialog d(this, wxString::FromUTF8(_C("Guardar proyecto")), "", "",
                       "QV4Z (*.qiv)|*.qiv", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (d.ShowModal() != wxID_OK) return;
        ruta = d.GetPath().utf8_string();
    }
    guardar(ruta);
}

}  // namespace apps::qv4z
