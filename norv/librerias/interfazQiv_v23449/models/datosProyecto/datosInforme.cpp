// Report data, extra information and their host lists.
#include <cstdio>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace norv::interfazQiv {

namespace {

namespace pc = qv4z::posiciones::configuracionInforme;

// Position matters here: import pairs the name at index i with the host item at primerTexto + i,
// and export pushes the values in this same order.
constexpr const char* kTextosInforme[] = {
    "conjunto1SeleccionadoNombre", "conjunto2SeleccionadoNombre", "conjunto3SeleccionadoNombre",
    "comentarios", "documentacion"};

qv4z::Valor textosVacios(int n) {
    qv4z::Valor lista = qv4z::Valor::lista();
    for (int i = 0; i < n; ++i) lista.push(qv4z::Valor(""));
    return lista;
}

// A host date array [day, month, year] into a date field; unset when it does not fit.
void leerFecha(modelo::Model& r, const char* campo, const qv4z::Valor& fecha) {
    // Reading the three parts and converting the joined text share one try, so a failure in either
    // leaves the date unset. Items 5, 3 and 2024 are set as "5/3/2024".
    try {
        const std::string texto =
            fecha.item(0).str() + "/" + fecha.item(1).str() + "/" + fecha.item(2).str();
        r.set(campo, texto);
    } catch (const std::exception&) {
        // Clearing the field keeps a date from an earlier import from surviving a failed one.
        r.set(campo, modelo::Dato());
    }
}

// The reverse of leerFecha: 5 March 2024 gives ["05", "03", "2024"], and anything that is not a
// date gives three empty texts, so the result has three items either way.
qv4z::Valor fechaHost(const modelo::Dato& d) {
    if (!d.esFecha()) return textosVacios(3);
    const modelo::Fecha f = *d.fecha();
    char dia[8], mes[8], anyo[16];
    std::snprintf(dia, sizeof dia, "%02u", static_cast<unsigned>(f.day()));
    std::snprintf(mes, sizeof mes, "%02u", static_cast<unsigned>(f.month()));
    std::snprintf(anyo, sizeof anyo, "%04d", static_cast<int>(f.year()));
    return qv4z::Valor::lista({qv4z::Valor(dia), qv4z::Valor(mes), qv4z::Valor(anyo)});
}

}  // namespace

// The blank list has the shape that export writes: five texts, then two arrays of three.
DatosInforme::DatosInforme() {
    qv4z::Valor lista = textosVacios(5);
    lista.push(textosVacios(3));
    lista.push(textosVacios(3));
    set("datosOriginalQiv", lista);
}

void DatosInforme::importarDeQiv() {
    const modelo::Dato& d = get("datosOriginalQiv");
    // The checks run in this order because valor() is only asked for once esValor() holds. Without
    // a usable list every report field is unset, so no old value remains.
    if (!d.verdad() || !d.esValor() || !d.valor().esSecuencia()) {
        for (const char* c : kTextosInforme) set(c, modelo::Dato());
        set("fechaInforme", modelo::Dato());
        set("fechaVisita", modelo::Dato());
        return;
    }
    const qv4z::Valor L = d.valor();
    for (std::size_t i = 0; i < pc::numeroTextos; ++i)
        set(kTextosInforme[i], L[pc::primerTexto + static_cast<int>(i)]);
    // A position p exists only from size p + 1 on, so a list that ends before its dates unsets
    // them.
    if (L.size() > static_cast<std::size_t>(pc::fechaInforme))
        leerFecha(*this, "fechaInforme", L[pc::fechaInforme]);
    else
        set("fechaInforme", modelo::Dato());
    if (L.size() > static_cast<std::size_t>(pc::fechaVisita))
        leerFecha(*this, "fechaVisita", L[pc::fechaVisita]);
    else
        set("fechaVisita", modelo::Dato());
}

// Built from the fields alone; datosOriginalQiv is neither read nor updated.
qv4z::Valor DatosInforme::exportarAAplicacionQiv() const {
    const qv4z::Valor informe = fechaHost(get("fechaInforme"));
    const qv4z::Valor visita = fechaHost(get("fechaVisita"));
    qv4z::Valor lista = qv4z::Valor::lista();
    for (const char* c : kTextosInforme) {
        const modelo::Dato& v = get(c);
        // A field that holds no plain value goes out as its repr text, which keeps the later items
        // in their positions.
        lista.push(v.esValor() ? v.valor() : qv4z::Valor(v.repr()));
    }
    lista.push(informe);
    lista.push(visita);
    return lista;
}

InformacionExtra::InformacionExtra() {
    set("nombre", "");
    set("informacion", "");
}

std::shared_ptr<InformacionExtra> InformacionExtra::nueva(std::string nombre,
                                                          std::string informacion) {
    // The constructor has already set both texts to empty; the project link is left to the caller.
    auto r = modelo::crear<InformacionExtra>();
    r->set("nombre", std::move(nombre));
    r->set("informacion", std::move(informacion));
    return r;
}

}  // namespace norv::interfazQiv
