/*
 * Keeps page state in memory and logs host calls under the page's name, in a log the pages share
 * through one pointer. Data pages take an array through cargarDatos, which checks, logs and then
 * stores it, and give it back through cogerDatos, which logs nothing. The economic page has no
 * array of its own: it splits one across its child panels and puts it together again on reading.
 */
#include "plataforma/qv4z/application/paginas.h"

#include "plataforma/qv4z/application/disposicion.h"

namespace qv4z::application {

void Pagina::anotar(const std::string& metodo) const {
    // With a null log the call goes unrecorded and the page works the same.
    if (registro_) registro_->push_back(nombre_ + "." + metodo);
}

void Pagina::Show(bool mostrar) {
    anotar(mostrar ? "Show(True)" : "Show(False)");
    visible_ = mostrar;
}

void PanelBotones::OnVistaNormalBoton(std::nullptr_t) {
    anotar("OnVistaNormalBoton");
}

Valor PaginaDatos::cogerDatos() const {
    // Replacing an item of the result leaves the page's list alone, but nested lists are not
    // copied here. A value that is not a list goes back as it is.
    return datos_.esLista() ? Valor::lista(datos_.comoLista()) : datos_;
}

void PaginaDatos::cargarDatos(const Valor& datos) {
    // Must come first: when it throws, neither the log nor the stored array has changed.
    comprobador_(datos);
    anotar("cargarDatos");
    datos_ = datos;
}

PaginaDatosAdministrativos::PaginaDatosAdministrativos(RegistroLlamadas r)
    : PaginaDatos("panelDatosAdministrativos", std::move(r), &comprobarDatosAdmin,
                  datosAdminVacio()) {}

PaginaDatosGenerales::PaginaDatosGenerales(RegistroLlamadas r)
    : PaginaDatos("panelDatosGenerales", std::move(r), &comprobarDatosGen, datosGenVacio()) {}

namespace {

// A figure as its text field shows it: texts stay, numbers become their text.
Valor comoCampoTexto(const Valor& v) {
    // Tested before the numbers, so a bool or None never turns into text. An integer 120 becomes
    // the text "120".
    if (v.esBool() || v.esNone()) return v;
    if (v.esReal()) return Valor::bytes(textoNumero(v.comoFloat()));
    if (v.esEntero()) return Valor::bytes(v.str());
    return v;
}

}  // namespace

Valor PaginaDatosGenerales::cogerDatos() const {
    Valor d = PaginaDatos::cogerDatos();
    for (int i : {datosGen::superficie, datosGen::alturaLibre, datosGen::numeroPlantas,
                  datosGen::consumoACS, datosGen::ventilacion})
        d[i] = comoCampoTexto(d[i]);
    const Valor& e = d[datosGen::ensayoEstanqueidad];
    // Builds a new inner list instead of writing through e, which may still be shared with the
    // stored array. Item 0 passes unconverted.
    d[datosGen::ensayoEstanqueidad] =
        Valor::lista({e[0], comoCampoTexto(e[1]), comoCampoTexto(e[2])});
    return d;
}

PaginaEnvolvente::PaginaEnvolvente(RegistroLlamadas r)
    : PaginaDatos("panelEnvolvente", r, &comprobarDatosEnvolvente, datosEnvolventeVacio()),
      panelBotones(std::make_shared<PanelBotones>("panelEnvolvente.panelBotones", r)) {}

PaginaInstalaciones::PaginaInstalaciones(RegistroLlamadas r)
    : PaginaDatos("panelInstalaciones", r, &comprobarDatosInstalaciones, datosInstalacionesVacio()),
      panelBotones(std::make_shared<PanelBotones>("panelInstalaciones.panelBotones", r)) {}

void panelCalificacion::cargarDatos(const Valor& datosEdificio) {
    anotar("cargarDatos");
    datosEdificio_ = datosEdificio;
}

void panelMedidasMejora::abrirPanelMedidasMejora() {
    anotar("abrirPanelMedidasMejora");
}

void HojaBalance::incluirConjuntosMedidas() {
    anotar("incluirConjuntosMedidas");
}

Panel1::Panel1(RegistroLlamadas r)
    : Pagina("panelAnalisisEconomico", r),
      panelDatosEconomicos(std::make_shared<PanelListaDatos>(
          "panelAnalisisEconomico.panelDatosEconomicos", r, &comprobarPrecios)),
      panelCosteMedidas(std::make_shared<PanelListaDatos>(
          "panelAnalisisEconomico.panelCosteMedidas", r, &comprobarCostes)),
      hojaBalance(std::make_shared<HojaBalance>("panelAnalisisEconomico.hojaBalance", r)) {
    const Valor vacio = datosAnalisisVacio();
    // Without this the panel would hold the default empty value; reiniciar neither checks nor
    // logs.
    panelDatosEconomicos->reiniciar(vacio[datosAnalisis::precios]);
    panelCosteMedidas->reiniciar(vacio[datosAnalisis::costes]);
}

void Panel1::onNotebookChanged(std::nullptr_t) {
    anotar("onNotebookChanged");
}

Valor Panel1::cogerDatos() const {
    return Valor::lista(
        {pasa_, panelDatosEconomicos->cogerDatos(), panelCosteMedidas->cogerDatos()});
}

void Panel1::cargarDatos(const Valor& d) {
    // Checks the whole array before pasa_ changes. The log then shows this page's call ahead of
    // its two panels' calls. A fourth item is accepted but not kept, so cogerDatos gives three.
    comprobarDatosAnalisis(d);
    anotar("cargarDatos");
    pasa_ = d[datosAnalisis::pasa];
    panelDatosEconomicos->cargarDatos(d[datosAnalisis::precios]);
    panelCosteMedidas->cargarDatos(d[datosAnalisis::costes]);
}

}  // namespace qv4z::application
