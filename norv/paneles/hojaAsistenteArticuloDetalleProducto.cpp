// Product sheet: the product shown, its picture and its web page.
#include <spdlog/spdlog.h>

#include <exception>
#include <stdexcept>

#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/dialogos.h"
#include "norv/miWx/imagenes.h"
#include "norv/paneles/hojaAsistenteArticuloDetalle.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/norvModels/catalogo/catalogo.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::paneles {

using lenguaExtension::_C;

namespace {

// Cuts ASCII blanks off both ends. A text of blanks alone has to leave by the early return,
// because substr from npos would throw.
std::string recortado(const std::string& t) {
    const auto a = t.find_first_not_of(" \t\r\n\f\v");
    if (a == std::string::npos) return {};
    return t.substr(a, t.find_last_not_of(" \t\r\n\f\v") - a + 1);
}

// Keeps one opener for the whole process, set to miWx::abrirNavegador at first use. It returns a
// reference so that fijarAbridorWeb can replace it.
AbridorWeb& abridor() {
    static AbridorWeb a = miWx::abrirNavegador;
    return a;
}

}  // namespace

void fijarAbridorWeb(AbridorWeb a) {
    abridor() = std::move(a);
}

void HojaAsistenteArticuloDetalle::actualizarPanel() {
    // Without a solution only the prompt is written, as the rest of the method needs a product to
    // read.
    if (!solucion) {
        descripcion->SetLabel("Selecciona un producto");
        return;
    }
    const auto producto = solucion->producto();
    if (!producto) throw std::runtime_error(_C("La solución no tiene producto"));
    nombreMaterial->SetLabel(
        wxString::FromUTF8(norvModels::textoMostrado(recortado(producto->nombre()))));
    // Wrap writes its line breaks into the label itself, so it has to follow each SetLabel.
    nombreMaterial->Wrap(kAnchoTexto);
    conductividad->SetLabel(wxString::FromUTF8(qv4z::textoNumero(producto->conductividad())));
    cargarImagen(producto->imagen());
    descripcion->SetLabel(wxString::FromUTF8(norvModels::textoMostrado(solucion->descripcion())));
    descripcion->Wrap(kAnchoTexto);
    // The refill also answers whether a thickness may be typed, and editableTxt shows only then.
    // Layout comes last because the table and that text may both have changed.
    editableTxt->Show(onCargarListado());
    Layout();
}

void HojaAsistenteArticuloDetalle::cargarImagen(const std::string& imagen) {
    // A missing or unreadable picture shows the placeholder.
    imagenArch =
        miWx::cargarImagen(tablasPermanentes::tablas().DirectorioImagenesProductos, imagen);
    bmp = wxBitmap(imagenArch);
    imagenProducto->SetBitmap(*bmp);
    Layout();
    Refresh();
}

void HojaAsistenteArticuloDetalle::OnMenuClickWeb(wxCommandEvent&) {
    try {
        if (!solucion || !solucion->producto())
            throw std::runtime_error("no hay producto en la ficha");
        // A url value that is not text is passed on as no address, which destinoWeb answers with
        // SinUrl.
        const auto v = solucion->producto()->getValor("url");
        const auto destino =
            destinoWeb(v.esTexto() ? std::optional<std::string>(v.str()) : std::nullopt);
        if (destino.tipo == DestinoWeb::SinUrl) {
            miWx::aviso(_C(std::string(kNoHayUrl)));
            return;
        }
        // This throw and the next end in the catch below: the log gets the reason, the user one
        // general notice.
        if (destino.tipo == DestinoWeb::Rechazar)
            throw std::runtime_error("dirección que no es de una página web");
        if (!abridor() || !abridor()(destino.direccion))
            throw std::runtime_error("el navegador no ha abierto " + destino.direccion);
    } catch (const std::exception& e) {
        spdlog::info("Exception: {}", e.what());
        miWx::aviso(_C(std::string(kSinConexionWeb)));
    }
}

}  // namespace norv::paneles
