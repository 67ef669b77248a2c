// Energy prices of a project and their host price list.
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "plataforma/qv4z/valor/combustiblesHost.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"

namespace norv::interfazQiv {

namespace {

// A host price item as the host reads it ("0,08" too); nullopt when it cannot be read.
std::optional<double> precioDe(const qv4z::Valor& v) {
    return qv4z::cifraDelAnfitrion(v);
}

}  // namespace

// One blank per name in camposPrecio, so that a record not yet filled from the host already holds
// a list of full length.
PreciosEnergia::PreciosEnergia() {
    qv4z::Valor lista = qv4z::Valor::lista();
    for (int i = 0; i < 10; ++i) lista.push(qv4z::Valor(""));
    set("datosOriginalQiv", lista);
}

// The order is a contract: position i is item i of the host list in importarDeQiv and
// exportarAAplicacionQiv, default i in completarPreciosEnergia and fuel i in
// diccPreciosCombustibles. A name moved or inserted here shifts prices to other fields.
const std::vector<std::string>& PreciosEnergia::camposPrecio() {
    static const std::vector<std::string> campos{"precioGasNatural",
                                                 "precioGasoleo",
                                                 "precioElectricidad",
                                                 "precioGLP",
                                                 "precioCarbon",
                                                 "precioBiocarburante",
                                                 "precioBiomasaNoDensificada",
                                                 "precioBiomasaDensificada",
                                                 "incrementoPrecioEnergia",
                                                 "tipoInteres"};
    return campos;
}

const std::vector<std::string>& PreciosEnergia::combustiblesHost() {
    static const std::vector<std::string> nombres(qv4z::combustiblesHost.begin(),
                                                  qv4z::combustiblesHost.end());
    return nombres;
}

// Overwrites each price field: an item that cannot be read, or that lies past the end of a short
// list, makes its field unset. With 8 items held, incrementoPrecioEnergia and tipoInteres end
// unset.
void PreciosEnergia::importarDeQiv() {
    const qv4z::Valor& lista = get("datosOriginalQiv").valor();
    const auto& campos = camposPrecio();
    for (std::size_t i = 0; i < campos.size(); ++i) {
        std::optional<double> x;
        if (lista.esSecuencia() && i < lista.size()) x = precioDe(lista[i]);
        set(campos[i], x ? modelo::Dato(*x) : modelo::Dato());
    }
}

// Builds a new list with one item per name and leaves `datosOriginalQiv` as it was. An unset price
// goes out as a blank, a number through textoNumero, and anything else in its own text form.
qv4z::Valor PreciosEnergia::exportarAAplicacionQiv() const {
    qv4z::Valor lista = qv4z::Valor::lista();
    for (const auto& campo : camposPrecio()) {
        const modelo::Dato& d = get(campo);
        if (d.esNone())
            lista.push(qv4z::Valor(""));
        else if (d.esValor() && d.valor().esNumero())
            lista.push(qv4z::Valor(qv4z::textoNumero(d.valor().comoFloat())));
        else
            lista.push(qv4z::Valor(d.esValor() ? d.valor().str() : d.repr()));
    }
    return lista;
}

void PreciosEnergia::completarPreciosEnergia() {
    completarPreciosEnergia(PorDefecto{});
}

void PreciosEnergia::completarPreciosEnergia(const PorDefecto& d) {
    // Must stay in step with camposPrecio, as the two are joined by index alone.
    const modelo::Dato* porDefecto[] = {&d.precioGasNaturalPorDefecto,
                                        &d.precioGasoleoPorDefecto,
                                        &d.precioElectricidadPorDefecto,
                                        &d.precioGLPPorDefecto,
                                        &d.precioCarbonPorDefecto,
                                        &d.precioBiocarburantePorDefecto,
                                        &d.precioBiomasaNoDensificadaPorDefecto,
                                        &d.precioBiomasaDensificadaPorDefecto,
                                        &d.incrementoPrecioEnergiaPorDefecto,
                                        &d.tipoInteresPorDefecto};
    const auto& campos = camposPrecio();
    // Only unset fields are filled: a price of 0 is a value and stays.
    for (std::size_t i = 0; i < campos.size(); ++i)
        if (get(campos[i]).esNone()) set(campos[i], *porDefecto[i]);
}

bool PreciosEnergia::estanTodosPreciosEnergia() const {
    for (const auto& campo : camposPrecio())
        if (get(campo).esNone()) return false;
    return true;
}

// Goes through all the names in camposPrecio, so the price increase and the interest rate are
// reported too, not only fuels. The texts are the fields' labels, in that order.
std::vector<std::string> PreciosEnergia::listadoCombustiblesFaltaPrecio() {
    std::vector<std::string> faltan;
    for (const auto& campo : camposPrecio())
        if (get(campo).esNone()) faltan.push_back(getInstanciaDescriptor(campo).etiqueta());
    return faltan;
}

qv4z::Valor PreciosEnergia::diccPreciosCombustibles() const {
    qv4z::Valor dicc = qv4z::Valor::mapa();
    const auto& campos = camposPrecio();
    const auto& nombres = combustiblesHost();
    // Fuel i takes price field i with no bound check on `campos`, so the host's fuel list may not
    // be longer than camposPrecio. A fuel without a price keeps its key, with an unset value.
    for (std::size_t i = 0; i < nombres.size(); ++i) {
        const modelo::Dato& d = get(campos[i]);
        dicc[qv4z::Valor(nombres[i])] = d.esValor() ? d.valor() : qv4z::Valor();
    }
    return dicc;
}

}  // namespace norv::interfazQiv
