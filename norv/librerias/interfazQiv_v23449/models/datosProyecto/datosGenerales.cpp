// General building data and the host general-data list.
#include <cstddef>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/localidadesQiv.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace norv::interfazQiv {

namespace {

namespace pg = qv4z::posiciones::datosGen;

// Two decimals for a number; anything else goes unchanged.
qv4z::Valor dosDecimales(const qv4z::Valor& v) {
    // The number 3 becomes "3.00", while the text "3" stays "3".
    if (v.esNumero()) return qv4z::Valor(qv4z::formatoFijo(v.comoFloat(), 2));
    return v;
}

// The plain text form ("{0}"): 3.0 -> "3.0", 3 -> "3", none -> "None".
qv4z::Valor textoPlanoGeneral(const qv4z::Valor& v) {
    return v.esTexto() ? v : qv4z::Valor(v.str());
}

// A test result: two decimals for a floating-point number, else the empty text.
qv4z::Valor textoEnsayo(const qv4z::Valor& v) {
    // A whole number is not enough: 3.0 gives "3.00" but the integer 3 gives the empty text.
    return v.esReal() ? qv4z::Valor(qv4z::formatoFijo(v.comoFloat(), 2)) : qv4z::Valor("");
}

// A test result of the host's list as a number: the windows' road gives it read, a file its
// text, read as the host's page reads it (none for no number, as there).
qv4z::Valor resultadoEnsayo(const qv4z::Valor& v) {
    // A none produced here is turned into the empty text by textoEnsayo on export.
    return v.esTexto() ? procesadoValoresFlotantes(v) : v;
}

// Only none and the empty text count as empty.
bool vacio(const modelo::Dato& d) {
    return d.esNone() || (d.esValor() && d.valor() == qv4z::Valor(""));
}

}  // namespace

DatosGenerales::DatosGenerales() {
    // Placeholder only: the import replaces it before reading.
    qv4z::Valor lista = qv4z::Valor::lista();
    // Full length even though blank, because the export looks at the air-tightness slot of this
    // list also on a record that was never imported.
    for (std::size_t i = 0; i < pg::tamano; ++i) lista.push(qv4z::Valor(""));
    set("datosOriginalQiv", lista);
}

void DatosGenerales::importarDeQiv() {
    const qv4z::Valor& L = get("datosOriginalQiv").valor();
    if (!L.esSecuencia()) throw qv4z::ErrorValor("the host general-data list is not a list");
    set("normativaVigente", L[pg::normativaVigente]);
    set("masaParticiones", L[pg::masaParticiones]);
    // This slot is a list inside the list: a done flag and two results.
    const qv4z::Valor& ensayo = L[pg::ensayoEstanqueidad];
    if (!ensayo.esSecuencia())
        throw qv4z::ErrorValor("item " + std::to_string(pg::ensayoEstanqueidad) +
                               " of the host general-data list (air-tightness test) is not a list");
    set("blowerDoorTestCheck", ensayo[pg::ensayo::realizado]);
    // Without a test both results become none, even if the host's list carries figures. Those
    // figures survive in "datosOriginalQiv", from where the export fetches them.
    const bool ensayado = ensayo[pg::ensayo::realizado].verdad();
    set("blowerDoorTestQ50",
        ensayado ? modelo::Dato(resultadoEnsayo(ensayo[pg::ensayo::q50])) : modelo::Dato());
    set("blowerDoorTestN",
        ensayado ? modelo::Dato(resultadoEnsayo(ensayo[pg::ensayo::n50])) : modelo::Dato());
    set("extrapeninsular", L[pg::extrapeninsular]);
    set("imagen", L[pg::imagen]);
    set("plano", L[pg::plano]);
    set("anyoConstruccion", L[pg::anyoConstruccion]);
}

// Most slots come from the project and only the rest from this record, so the project is required.
// Its checks run once, and the branches below decide which place and zone values are good enough
// to send.
qv4z::Valor DatosGenerales::exportarAAplicacionQiv() const {
    auto p = getRegistro<Proyecto>("proyecto");
    if (!p) throw modelo::ErrorModelo("DatosGenerales has no project");
    const auto errores = p->getDiccErrores();
    const auto hayError = [&](const char* campo) { return errores.contains(campo); };

    // Everything starts blank, so a branch that skips a value sends the empty text for it.
    qv4z::Valor provincia(""), localidad(""), HE1(""), HE4(""), otraLocalidad(""), NBE("");
    const qv4z::Valor localidadProyecto = valorDe(*p, "localidad");
    // With a failing province the zones stay blank too, even if the project holds good ones.
    if (hayError("provincia")) {
        otraLocalidad = localidadProyecto;
    } else {
        provincia = valorDe(*p, "provincia");
        std::shared_ptr<LocalidadQiv> registro;
        // The lookup runs only for localities on the host's list. If it finds no record, the
        // pointer stays null and the locality is handled like an unlisted one.
        if (localidadEnListaDeQiv(*p))
            registro = buscarLocalidadQiv(modelo::Dato(provincia), modelo::Dato(localidadProyecto));
        if (registro) {
            // The host's zones of the locality go to the host; the project
            // itself is left as it is (an export never changes the model).
            localidad = localidadProyecto;
            HE1 = valorDe(*registro, "HE1");
            HE4 = valorDe(*registro, "HE4");
            NBE = valorDe(*registro, "NBE");
        } else {
            // An empty locality is left blank; only a name the host does not know becomes "Otro"
            // plus free text.
            if (!(localidadProyecto == qv4z::Valor(""))) {
                localidad = qv4z::Valor("Otro");
                otraLocalidad = localidadProyecto;
            }
            // Without a host record the zones are the project's, each sent only if it passes its
            // own check. NBE is then derived from HE1, so a failing or empty HE1 leaves NBE blank
            // as well.
            if (!hayError("HE1")) HE1 = valorDe(*p, "HE1");
            if (!hayError("HE4")) HE4 = valorDe(*p, "HE4");
            if (!(HE1 == qv4z::Valor("")))
                NBE = qv4z::Valor(instanciaClaseLocalizacionQiv().getCiudadRepresentativa(
                    HE1.esTexto() ? HE1.comoTexto() : HE1.str()));
        }
    }
    const bool residencial = valorDe(*p, "programa") == qv4z::Valor("Residencial");

    qv4z::Valor datos = qv4z::Valor::lista();
    // The slots are assigned by index below, so the list needs its full length first.
    for (std::size_t i = 0; i < pg::tamano; ++i) datos.push(qv4z::Valor(""));
    datos[pg::normativaVigente] =
        hayError("normativaVigente") ? qv4z::Valor("") : valorDe(*this, "normativaVigente");
    // The host keeps a dwelling's building type and a tertiary use profile in one slot.
    datos[pg::tipoEdificio] = valorDe(*p, residencial ? "tipoEdificio" : "perfilDeUso");
    datos[pg::provincia] = provincia;
    datos[pg::localidad] = localidad;
    datos[pg::HE1] = HE1;
    datos[pg::HE4] = HE4;
    datos[pg::superficie] = dosDecimales(valorDe(*p, "superficie"));
    datos[pg::alturaLibre] = dosDecimales(valorDe(*p, "alturaMediaLibre"));
    // Kept out of dosDecimales so that 3 floors go out as "3" and not "3.00".
    datos[pg::numeroPlantas] = textoPlanoGeneral(valorDe(*p, "numeroPlantas"));
    datos[pg::consumoACS] = dosDecimales(valorDe(*p, "consumoDiarioACS"));
    datos[pg::masaParticiones] = valorDe(*this, "masaParticiones");
    datos[pg::extrapeninsular] = valorDe(*this, "extrapeninsular");
    datos[pg::otraLocalidad] = otraLocalidad;
    // Without a test the host keeps the results typed before, and so does the export.
    const qv4z::Valor& ensayoLeido = get("datosOriginalQiv").valor()[pg::ensayoEstanqueidad];
    // The record's field is used when the test is marked done, or when the original list has no
    // such item; otherwise the original item is used. With the flag off and 4.5 in the original
    // list, "4.50" is exported although the field itself is none. The size test must come before
    // the indexing.
    const auto resultado = [&](const char* campo, int i) {
        if (valorDe(*this, "blowerDoorTestCheck").verdad() || !ensayoLeido.esSecuencia() ||
            ensayoLeido.size() <= static_cast<std::size_t>(i))
            return textoEnsayo(valorDe(*this, campo));
        return textoEnsayo(resultadoEnsayo(ensayoLeido[i]));
    };
    datos[pg::ensayoEstanqueidad] = qv4z::Valor::lista(
        {valorDe(*this, "blowerDoorTestCheck"), resultado("blowerDoorTestQ50", pg::ensayo::q50),
         resultado("blowerDoorTestN", pg::ensayo::n50)});
    datos[pg::fijo] = qv4z::Valor(false);
    datos[pg::NBE] = NBE;
    datos[pg::ventilacion] = dosDecimales(valorDe(*p, "ventilacion"));
    datos[pg::imagen] = valorDe(*this, "imagen");
    datos[pg::plano] = valorDe(*this, "plano");
    // Plain text for the same reason as the floors: 1985 must not become "1985.00".
    datos[pg::anyoConstruccion] = textoPlanoGeneral(valorDe(*this, "anyoConstruccion"));
    // The counterpart of the building-type slot: a dwelling sends its type there and its use
    // profile here, any other programme the reverse, so neither value is lost.
    datos[pg::perfilDeUso] = valorDe(*p, residencial ? "perfilDeUso" : "tipoEdificio");
    return datos;
}

namespace {

// An entry in `kw` under the field's name overrides the field's own setting: "required" makes the
// image compulsory, and any other value makes it optional even where the descriptor requires it.
// An image that is present passes without a look at its content.
modelo::Errores validarImagen(modelo::Model& r, const char* campo, const modelo::Kwargs& kw) {
    modelo::Errores errores;
    bool requerida;
    if (auto it = kw.find(campo); it != kw.end())
        requerida = it->second == modelo::Dato("required");
    else
        requerida = r.getInstanciaDescriptor(campo).required;
    if (!vacio(r.get(campo))) return errores;
    if (requerida) errores.push_back("El campo es obligatorio");
    return errores;
}

// The results matter only when the test is marked done. Then a none or an integer is refused,
// which matches textoEnsayo: it would export either as an empty text.
modelo::Errores validarEnsayo(const modelo::Model& r, const char* campo) {
    if (!r.get("blowerDoorTestCheck").verdad()) return {};
    const modelo::Dato& d = r.get(campo);
    if (d.esValor() && d.valor().esReal()) return {};
    return {"El campo debe ser flotante"};
}

}  // namespace

// The field name passed here is also the key looked up in `kw`, so a caller overrides the rule
// with an entry named "imagen".
modelo::Errores DatosGenerales::validador_imagen(const modelo::Kwargs& kw) {
    return validarImagen(*this, "imagen", kw);
}
modelo::Errores DatosGenerales::validador_plano(const modelo::Kwargs& kw) {
    return validarImagen(*this, "plano", kw);
}
// The arguments are ignored: whether a result is needed depends on the test flag alone.
modelo::Errores DatosGenerales::validador_blowerDoorTestQ50(const modelo::Kwargs&) {
    return validarEnsayo(*this, "blowerDoorTestQ50");
}
modelo::Errores DatosGenerales::validador_blowerDoorTestN(const modelo::Kwargs&) {
    return validarEnsayo(*this, "blowerDoorTestN");
}

}  // namespace norv::interfazQiv
