// The opaque element and the thermal bridge in the host's arrays: the element
// array (standard form; kinds with a longer or shorter form write their own),
// the known mode's items, and the 9-item bridge row.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/lecturaElementoHost.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/sistemaConstructivoCerramiento.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/valoresTexto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace norv::interfazQiv {

namespace {

namespace pe = qv4z::posiciones::elemento;
namespace pp = qv4z::posiciones::puenteTermico;
using qv4z::Valor;

// A figure of the bridge that the host must give: qv4z::CifraIlegible naming it otherwise.
double cifraPuente(const modelo::Model& puente, const Valor& v, const char* que) {
    return qv4z::cifraExigida(v, std::string(que) + " del puente térmico «" +
                                     qv4z::extractoStr(puente.getValor("nombre"), 60) + "»");
}

// The array read by an import: the one given unless it is empty or none, else the held one.
Valor arrayDeImportacion(modelo::Model& r, const Valor& dado) {
    if (!dado.esNone() && !(dado.esSecuencia() && dado.empty())) r.set("datosOriginalQiv", dado);
    const Valor a = r.getValor("datosOriginalQiv");
    if (!a.esSecuencia())
        throw qv4z::ErrorValor("la fila del anfitrión no es una lista: " + a.repr(60));
    return a;
}

Valor textoNumeroOVacio(const modelo::Dato& d) {
    if (d.esValor() && d.valor().esNumero()) return Valor(qv4z::textoNumero(d.valor().comoFloat()));
    return Valor("");
}

// A host byte text from a field's text.
Valor bytesDe(const modelo::Model& r, const char* campo) {
    return Valor::bytesDesdeUtf8(r.getText(campo));
}

// The first host composition named `nombre` whose U, with the surface
// resistances of a wall, agrees with the array's at one decimal; a composition
// whose `transmitancia` is 0 or no number is skipped.
std::optional<Valor> composicionHost(const std::shared_ptr<Proyecto>& p, const std::string& nombre,
                                     const Valor& uHost) {
    const auto u = qv4z::cifraDelAnfitrion(uHost);
    if (!p || !u) return std::nullopt;
    const Valor composiciones = snapshot(*p).listadoComposicionesCerramientos();
    if (!composiciones.esSecuencia()) return std::nullopt;
    const double buscada = qv4z::redondear(*u, 1);
    for (const Valor& c : composiciones.comoLista()) {
        if (!c.esObjeto()) continue;
        const Valor n = c.comoObjeto()->get("nombre", Valor());
        if (!n.esTexto() || n.comoTexto() != nombre) continue;
        const auto t = qv4z::cifraDelAnfitrion(c.comoObjeto()->get("transmitancia", Valor()));
        if (!t || *t == 0.0) continue;
        if (qv4z::redondear(uConResistenciasSuperficiales(*t), 1) == buscada) return c;
    }
    return std::nullopt;
}

}  // namespace

// --- element array -------------------------------------------------------------------

void Cerramiento::importarDeQiv(const Valor& datosOriginalQiv) {
    const Valor a = arrayDeImportacion(*this, datosOriginalQiv);
    set("nombre", a[pe::nombre]);
    const Valor& superficie = a[pe::superficie];
    const Valor& patron = a[pe::patronSombras];
    auto p = proyecto();
    if (patron != Valor(kSinPatronSombra))
        set("patronSombra",
            p ? registroPorNombre<PatronSombra>(*p, "patronesSombra", modelo::Dato(patron))
              : nullptr);
    importarDeQivDatosConcretos(a);
    importarDimensiones(a[pe::longitud], a[pe::altura], a[pe::multiplicador], superficie);
    const Valor& nombreZona = a[pe::zona];
    if (!p) {
        // An element of a measure set reaches its project through the set.
        if (auto conjunto = getRegistro("conjunto"))
            p = conjunto->getRegistro<Proyecto>("proyecto");
    }
    if (!p)
        throw modelo::ErrorModelo("El cerramiento " + getText("nombre") +
                                  " no tiene proyecto en el que buscar su zona");
    set("zona", nombreZona.esTexto() ? p->getZona(nombreZona.comoTexto()) : nullptr);
}

// The sizes are read as the host's page reads them, a decimal comma too: one read with a point
// only would be written back empty, and an element without its area left out of the host's list.
// The area from the sides where the host holds its own would be a figure the host does not rate
// (312 for the 312,5 typed on 24 × 13), and a visit would write it over the typed one; where it
// holds one it cannot read, the host refuses the building, and so does the plug-in.
void dimensionesDelAnfitrion(modelo::Model& r, const Valor& longitud, const Valor& altura,
                             const Valor& multiplicador, const Valor& superficie,
                             std::string_view figuraSuperficie) {
    if (auto x = qv4z::cifraDelAnfitrion(longitud)) r.set("longitud", *x);
    if (auto x = qv4z::cifraDelAnfitrion(altura)) r.set("altura", *x);
    if (auto x = qv4z::cifraDelAnfitrion(multiplicador)) r.set("multiplicador", *x);
    const auto l = r.getFloatOpt("longitud"), h = r.getFloatOpt("altura"),
               m = r.getFloatOpt("multiplicador");
    if (auto x = qv4z::cifraOpcionalExigida(superficie, figuraSuperficie))
        r.set("superficie", *x);
    else if (l && h && m)
        r.set("superficie", *l * *h * *m);
}

void Cerramiento::importarDimensiones(const Valor& longitud, const Valor& altura,
                                      const Valor& multiplicador, const Valor& superficie) {
    dimensionesDelAnfitrion(*this, longitud, altura, multiplicador, superficie,
                            figuraDelCerramiento(*this, "la superficie"));
}

Valor Cerramiento::exportarAAplicacionQiv() {
    return Valor::lista(
        {valorDe(*this, "nombre"), bytesDe(*this, "tipo"),
         Valor(qv4z::formatoFijo(getFloat("superficie"), 2)), qv4z::redondear(U(), 2), masaM2(),
         Valor(""), Valor(""), nombrePatronSombraAplicacionQiv(getRegistro("patronSombra")),
         valorDe(*this, "modoDefinicionU"), getDatosConcretosParaExportarAAplicacionQiv(),
         textoNumeroOVacio(get("longitud")), textoNumeroOVacio(get("altura")),
         Valor(qv4z::textoNumero(getFloat("multiplicador"))), Valor(nombreZona()),
         bytesDe(*this, "enContactoCon")});
}

// --- known mode ---------------------------------------------------------------------

void CerramientoConocido::importarDeQivDatosConcretos(const Valor& datosOriginalQiv) {
    const Valor& a = datosOriginalQiv;
    const Valor& bloque = a[pe::bloque];
    set("definidoPorCapas", !bloque[0].verdad());
    if (!definidoPorCapas()) {
        set("uConocida", numeroElemento(*this, bloque[1], "la U conocida"));
        set("masaM2Conocida", numeroElemento(*this, bloque[2], "la masa conocida"));
        return;
    }
    const Valor& nombre = a[pe::nombreConstruccion];
    const std::string nombreConstruccion =
        nombre.esTexto() ? nombre.comoTexto() : nombre.strEnMensaje();
    auto p = proyecto();
    const Valor& uHost = a[pe::U];
    auto valores = [&] {
        set("definidoPorCapas", false);
        set("uConocida", numeroElemento(*this, uHost, "la U"));
        set("masaM2Conocida", numeroElemento(*this, a[pe::masa], "la masa"));
    };
    if (auto s = sistemaDeProyecto(p, nombreConstruccion)) {
        set("sistemaConstructivo", s);
        if (!uHost.verdad()) return;
        const double uSistema = uConResistenciasSuperficiales(uSistemaConstructivo(*s));
        if (qv4z::redondear(uSistema, 2) ==
            qv4z::redondear(numeroElemento(*this, uHost, "la U"), 2))
            return;
        valores();
        set("sistemaConstructivo", nullptr);
        return;
    }
    if (auto composicion = composicionHost(p, nombreConstruccion, uHost)) {
        auto s = modelo::crear<SistemaConstructivo>();
        set("sistemaConstructivo", s);
        s->set("proyecto", p);
        s->set("datosOriginalQiv", *composicion);
        importarSistemaConstructivoDeQiv(*s);
        return;
    }
    valores();
}

Valor CerramientoConocido::exportarAAplicacionQiv() {
    return conSistemaConstructivo(Cerramiento::exportarAAplicacionQiv());
}

std::vector<std::string> Cerramiento::valoresNoGuardadosEnAnfitrion(const Valor& array) {
    std::vector<std::string> res;
    const auto vacio = [&](int i) {
        return array.esSecuencia() && array.size() >= pe::tamanoMinimo && array[i].esTexto() &&
               array[i].empty();
    };
    const auto l = getFloatOpt("longitud"), h = getFloatOpt("altura");
    if ((l && vacio(pe::longitud)) || (h && vacio(pe::altura)))
        res.push_back(
            "El anfitrión guarda este cerramiento por su superficie, sin su longitud ni "
            "su altura: al abrir de nuevo el proyecto no las tendrá.");
    if (getFloatOpt("multiplicador").value_or(1.0) != 1.0 && vacio(pe::multiplicador))
        res.push_back("El anfitrión no guarda su multiplicador (" +
                      qv4z::textoNumero(getFloat("multiplicador")) +
                      "): al abrir de nuevo el proyecto tendrá su superficie total con "
                      "multiplicador 1.");
    return res;
}

Valor CerramientoConocido::bloqueValoresConocidos() {
    return Valor::lista(
        {!definidoPorCapas(), Valor(qv4z::textoNumero(U())), Valor(qv4z::textoNumero(masaM2()))});
}

Valor CerramientoConocido::conSistemaConstructivo(Valor a) {
    if (definidoPorCapas()) {
        auto s = sistemaConstructivo();
        if (!s)
            throw modelo::ErrorModelo("El cerramiento " + getText("nombre") +
                                      " está definido por capas sin sistema constructivo");
        a[pe::nombreConstruccion] = s->getValor("nombre");
        exportarSistemaConstructivoAAplicacionQiv(*s);
    }
    return a;
}

// --- thermal bridge row ----------------------------------------------------------------

IndiceCerramientos elementosPorNombre(const Proyecto& p) {
    IndiceCerramientos indice;
    for (const auto& c : p.relacionados("cerramientos")) {
        const modelo::Dato& nombre = c->get("nombre");
        if (nombre.esValor() && nombre.valor().esTexto())
            indice.try_emplace(nombre.valor().comoTexto(),
                               std::dynamic_pointer_cast<Cerramiento>(c));
    }
    return indice;
}

void PuenteTermico::importarDeQiv(const Valor& datosOriginalQiv) {
    auto p = getRegistro<Proyecto>("proyecto");
    importarDeQiv(datosOriginalQiv, p ? elementosPorNombre(*p) : IndiceCerramientos{});
}

void PuenteTermico::importarDeQiv(const Valor& datosOriginalQiv, const IndiceCerramientos& indice) {
    const Valor a = arrayDeImportacion(*this, datosOriginalQiv);
    set("nombre", a[pp::nombre]);
    set("tipo", a[pp::tipo]);
    set("transmitanciaTermicaLineal",
        cifraPuente(*this, a[pp::psi], "la transmitancia térmica lineal (ψ)"));
    set("longitud", cifraPuente(*this, a[pp::longitud], "la longitud"));
    const modelo::Dato nombreElemento(a[pp::elemento]);
    std::shared_ptr<Cerramiento> elemento;
    if (a[pp::elemento].esTexto()) {
        auto it = indice.find(a[pp::elemento].comoTexto());
        // The index reads 8-bit names decoded; the host compares them as they are.
        if (it != indice.end() && it->second->get("nombre") == nombreElemento) {
            elemento = it->second;
        } else if (auto p = getRegistro<Proyecto>("proyecto")) {
            for (const auto& c : p->relacionados("cerramientos"))
                if (c->get("nombre") == nombreElemento) {
                    elemento = std::dynamic_pointer_cast<Cerramiento>(c);
                    break;
                }
        }
    }
    if (!elemento)
        throw CerramientoNoEncontrado("No se ha encontrado el cerramiento asociado al PT <" +
                                      get("nombre").valor().str() + ">");
    set("cerramiento", elemento);
}

Valor PuenteTermico::exportarAAplicacionQiv() {
    auto c = cerramiento();
    if (!c) throw modelo::ErrorModelo(repr() + " no tiene cerramiento");
    return Valor::lista({getValor("nombre"), Valor("PT"), getValor("tipo"),
                         Valor(qv4z::textoNumero(getFloat("transmitanciaTermicaLineal"))),
                         Valor(qv4z::textoNumero(getFloat("longitud"))), Valor::bytes("usuario_fi"),
                         Valor::bytes("usuario"), c->getValor("nombre"), Valor(c->nombreZona())});
}

}  // namespace norv::interfazQiv
