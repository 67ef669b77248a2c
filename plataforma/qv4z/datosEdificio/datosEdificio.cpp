/*
 * Holds a building's input data as named attributes and rates it on demand. A rating reads those
 * attributes into a model, calculates the building and a reference building derived from the same
 * model, and turns both sets of figures into letters through a scale. Results, messages and the
 * validity flag go back onto the object as attributes, which the accessors read. The accessors
 * therefore have nothing to show until calificacion has run, and each run replaces what the last
 * one left. The residential flag fixed at construction steers both the reading of the data and the
 * fallback scale.
 */
#include "plataforma/qv4z/datosEdificio/datosEdificio.h"

#include "plataforma/qv4z/Escala/escalaCalificacion.h"
#include "plataforma/qv4z/Escala/tablasCalificacion.h"
#include "plataforma/qv4z/datosEdificio/disposicion.h"
#include "plataforma/qv4z/datosEdificio/motorCalificacion.h"

namespace qv4z::datosEdificio {

namespace {

namespace ec = Escala::escalaCalificacion;

std::shared_ptr<ObjetoHost> objetoConDatos(const ReferenciaClase& clase) {
    return std::make_shared<ObjetoHost>(clase);
}

// The scale handed in, or the one of the building's kind when it is not a scale.
std::shared_ptr<const ec::escalaCalificacion> escalaDe(const Valor& v, bool residencial) {
    // An object of another class makes the cast give null and falls through to the default scale,
    // just as a value that is no object does.
    if (v.esObjeto())
        if (auto e = std::dynamic_pointer_cast<const ec::escalaCalificacion>(v.comoObjeto()))
            return e;
    if (residencial) return std::make_shared<ec::escalaResidencial>();
    return std::make_shared<ec::escalaTerciario>();
}

}  // namespace

datosEdificio::datosEdificio(Args a) : datosEdificio(std::move(a), claseDatosEdificio, true) {}

// Stores the inputs unchecked: bad data shows up only when calificacion reads them. Until then
// casoValido is false with both messages empty, so an unrated building is not taken for a valid
// one.
datosEdificio::datosEdificio(Args a, const ReferenciaClase& clase, bool residencial)
    : ObjetoHost(clase), residencial_(residencial) {
    set("datosGenerales", a.datosGenerales);
    set("datosEnvolvente", a.datosEnvolvente);
    set("datosInstalaciones", a.datosInstalaciones);
    set("programa", a.programa);
    set("subgrupos", a.subgrupos);
    set("datosSombras", a.datosSombras);
    set("escala", a.escala);
    set("esEdificioExistente", a.esEdificioExistente);
    set("casoValido", false);
    set("mensajeAviso", "");
    set("mensajeError", "");
}

datosEdificioTerciario::datosEdificioTerciario(Args a)
    : datosEdificio(std::move(a), claseDatosEdificioTerciario, false) {}

// Falls back to an empty text both when the attribute is absent and when it holds something other
// than text.
std::string datosEdificio::mensajeAviso() const {
    Valor v = get("mensajeAviso", Valor(""));
    return v.esTexto() ? v.comoTexto() : "";
}

std::string datosEdificio::mensajeError() const {
    Valor v = get("mensajeError", Valor(""));
    return v.esTexto() ? v.comoTexto() : "";
}

// Null before the first rating, because the constructor does not set the attribute. After a failed
// rating it is a default-built object instead, so a non-null result does not prove success;
// casoValido and the messages tell that.
std::shared_ptr<datosResultados> datosEdificio::resultados() const {
    Valor v = get("datosResultados", Valor());
    return v.esObjeto() ? std::dynamic_pointer_cast<datosResultados>(v.comoObjeto()) : nullptr;
}

std::shared_ptr<datosResultados> datosEdificio::resultadosEdifRef() const {
    Valor v = get("datosResultadosEdifRef", Valor());
    return v.esObjeto() ? std::dynamic_pointer_cast<datosResultados>(v.comoObjeto()) : nullptr;
}

void datosEdificio::calificacion() {
    // Whatever happens below, the earlier results go.
    set("casoValido", false);
    set("mensajeAviso", "");
    set("mensajeError", "");
    set("datosResultados", Valor(std::make_shared<datosResultados>()));
    set("datosResultadosEdifRef", Valor(std::make_shared<datosResultados>()));
    // Both objects are attached before they are filled, so the attributes exist even when the
    // rating stops early.
    auto globales = objetoConDatos(claseDatosGlobales);
    auto iniciales = objetoConDatos(claseDatosIniciales);
    set("datosGlobales", Valor(globales));
    set("datosIniciales", Valor(iniciales));
    ModeloEdificio modelo;
    Calculo calc, calcRef;
    // Only DatosNoValidos becomes a message here. Any other exception reaches the caller, with the
    // earlier results already cleared and casoValido false.
    try {
        modelo = leerModelo(residencial_, get("datosGenerales", Valor()),
                            get("datosEnvolvente", Valor()), get("datosInstalaciones", Valor()),
                            get("esEdificioExistente", Valor(true)).verdad());
        // Set before calculating: if a calculation then throws, the handler finds the attribute
        // present and keeps this key instead of the raw text.
        iniciales->set("zonaHE1PeninsularOExtrapeninsular", modelo.claveClima);
        calc = calcular(modelo);
        calcRef = calcular(modeloReferencia(modelo));
    } catch (const DatosNoValidos& e) {
        set("mensajeError", std::string(e.what()));
        // The zone text stays readable: the general data's own, as given.
        if (!iniciales->has("zonaHE1PeninsularOExtrapeninsular")) {
            const Valor gen = get("datosGenerales", Valor());
            std::string zona;
            // The size test must come before the indexing. A short list, or an entry that is not
            // text, leaves the zone empty.
            if (gen.esSecuencia() && gen.size() > static_cast<std::size_t>(pos::datosGen::HE1) &&
                gen[pos::datosGen::HE1].esTexto())
                zona = gen[pos::datosGen::HE1].comoTexto();
            iniciales->set("zonaHE1PeninsularOExtrapeninsular", zona);
        }
        return;
    }
    auto escala = escalaDe(get("escala", Valor()), residencial_);
    // The scale is asked with zonaHE1, while the zone published in the attributes is claveClima;
    // the two are separate fields of the model.
    const std::string& zona = modelo.zonaHE1;
    Letras l;
    l.emisiones = escala->letra(calc.emisiones, calcRef.emisiones, zona);
    l.enPrimNoRen = escala->letra(calc.enPrimNoRen, calcRef.enPrimNoRen, zona);
    l.ddaBrutaCal = escala->letra(calc.ddaCal, calcRef.ddaCal, zona);
    l.ddaBrutaRef = escala->letra(calc.ddaRef, calcRef.ddaRef, zona);
    // Limits depend on the reference building's figures and the zone alone, so the reference
    // results below reuse them.
    l.limitesEmisiones = escala->limites(calcRef.emisiones, zona);
    l.limitesEnPrimNoRen = escala->limites(calcRef.enPrimNoRen, zona);
    Letras lRef;
    // The reference building is rated against itself, value and reference being the same figure.
    lRef.emisiones = escala->letra(calcRef.emisiones, calcRef.emisiones, zona);
    lRef.enPrimNoRen = escala->letra(calcRef.enPrimNoRen, calcRef.enPrimNoRen, zona);
    lRef.ddaBrutaCal = escala->letra(calcRef.ddaCal, calcRef.ddaCal, zona);
    lRef.ddaBrutaRef = escala->letra(calcRef.ddaRef, calcRef.ddaRef, zona);
    lRef.limitesEmisiones = l.limitesEmisiones;
    lRef.limitesEnPrimNoRen = l.limitesEnPrimNoRen;
    set("datosResultados", Valor(std::make_shared<datosResultados>(calc, l)));
    set("datosResultadosEdifRef", Valor(std::make_shared<datosResultados>(calcRef, lRef)));

    globales->set("UA_cerr", calc.UA_cerr);
    globales->set("UA_PT", calc.UA_PT);
    globales->set("UA_huecos", calc.UA_huecos);
    globales->set("volumen", calc.volumen);
    globales->set("superficie", modelo.superficie);
    globales->set("alturaLibre", modelo.alturaLibre);
    globales->set("renovacionesHora", modelo.renovaciones);
    globales->set("infiltracion", modelo.infiltracion);
    globales->set("origenInfiltracion", modelo.origenInfiltracion);
    globales->set("zonaClima", modelo.claveClima);

    // Heating and DHW left without any system: rated with the default systems,
    // valid but for the missing installations.
    std::string aviso;
    // A list holding just "refrigeración" leaves the notice empty and the case valid. Two other
    // services give two sentences parted by a space and casoValido false, though the letters and
    // figures set above remain.
    for (const auto& s : calc.serviciosSinSistema) {
        if (s == "refrigeración") continue;  // no cooling is a normal case
        if (!aviso.empty()) aviso += " ";
        aviso += "No se ha definido ningún sistema de " + s +
                 ": se ha calculado con el sistema por defecto.";
    }
    set("mensajeAviso", aviso);
    set("casoValido", aviso.empty());
}

// Replaces whatever scale the arguments carried with a new one of the building's kind, so class,
// flag and scale agree. The building is returned unrated.
std::shared_ptr<datosEdificio> edificioDelPrograma(Args a, bool residencial) {
    namespace esc = Escala::escalaCalificacion;
    if (residencial) {
        a.escala = Valor(std::shared_ptr<ObjetoHost>(std::make_shared<esc::escalaResidencial>()));
        return std::make_shared<datosEdificio>(std::move(a));
    }
    a.escala = Valor(std::shared_ptr<ObjetoHost>(std::make_shared<esc::escalaTerciario>()));
    return std::make_shared<datosEdificioTerciario>(std::move(a));
}

}  // namespace qv4z::datosEdificio
