// The improved project of a set: a complete project built, like a base case
// imported from the host, from the host's rating of the set.
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <utility>

#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/Envolvente/objetosEnvolvente.h"
#include "plataforma/qv4z/MedidasDeMejora/objetoGrupoMejoras.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace norv::interfazQiv {

using qv4z::Valor;
namespace pe = qv4z::posiciones::elemento;
namespace pd = qv4z::posiciones::datosEnvolvente;
namespace psuelo = qv4z::posiciones::sueloTerreno;
namespace grupos = qv4z::MedidasDeMejora::objetoGrupoMejoras;

namespace {

constexpr const char* kConocidas = "Conocidas";

// A host value as the Unicode text the element blocks hold.
Valor comoTexto(const Valor& v) {
    return v.esTexto() ? Valor(v.comoTexto()) : Valor(v.str());
}

// An attribute of the rated host group; its absence is a clear error.
const Valor& delGrupo(const ConjuntoMedidaMejora& c, const qv4z::ObjetoHost& g, const char* n) {
    if (!g.has(n))
        throw modelo::ErrorModelo("El grupo de medidas de '" + c.getValor("nombre").strEnMensaje() +
                                  "' no tiene " + n + ": no se ha calificado");
    return g.get(n);
}

// The envelope lists of the building the host rated the group from: the host's improved
// building is a copy of it, item for item, with what the measures changed.
Valor envolventeOriginal(const qv4z::ObjetoHost& g) {
    const auto* grupo = dynamic_cast<const grupos::grupoMedidasMejora*>(&g);
    if (!grupo || !grupo->datosEdificioOriginal.esObjeto()) return Valor();
    return grupo->datosEdificioOriginal.comoObjeto()->get("datosEnvolvente", Valor());
}

// Item `i` of list `lista` of the original envelope; none when there is no such item.
Valor delOriginal(const Valor& envolvente, int lista, std::size_t i) {
    if (!envolvente.esSecuencia() || envolvente.size() <= static_cast<std::size_t>(lista))
        return Valor();
    const Valor& l = envolvente[lista];
    return l.esSecuencia() && i < l.size() ? l[i] : Valor();
}

// A host opening of the improved building as a known window with the glass and frame values the
// host rated. The host's values of a double window already hold the second window, whether a
// measure changed the window or not: the copy holds those final values and no double window, so
// that no reader adds it again.
std::shared_ptr<qv4z::ObjetoHost> huecoMejorado(const qv4z::ObjetoHost& h) {
    auto c = h.copiaProfunda();
    c->setClase({qv4z::Envolvente::objetosEnvolvente::kModulo, "HuecoConocidas"});
    c->set("__tipo__", Valor("HuecoConocidas"));
    for (const auto& [n, conocido] : {std::pair{"Uvidrio", "UvidrioConocido"},
                                      std::pair{"Gvidrio", "GvidrioConocido"},
                                      std::pair{"Umarco", "UmarcoConocido"}})
        c->set(conocido, h.get(n, Valor()));
    c->set("dobleVentana", false);
    return c;
}

}  // namespace

// An element array of the improved building, a copy: as the host gave it when no measure
// changed it (it is then the original building's array, item for item), else a known-values
// element of its kind with the host's improved U-value, so that the element import makes that
// kind. Party walls and types no measure insulates come back as they are.
Valor elementoMejorado(const Valor& mejorado, const Valor& original) {
    Valor e = mejorado.copiaProfunda();
    if (!e.esSecuencia() || e.size() < pe::tamanoMinimo || e == original) return e;
    auto texto = [&](int i) { return e[i].esTexto() ? e[i].comoTexto() : std::string(); };
    const std::string tipo = texto(pe::tipo), contacto = texto(pe::contacto);
    const Valor U = comoTexto(e[pe::U]), masa = comoTexto(e[pe::masa]);
    int posicion = pe::bloque;
    Valor bloque;
    if ((tipo == "Fachada" && contacto != "edificio") ||
        (tipo == "Cubierta" && contacto == "terreno")) {
        bloque = Valor::lista({Valor(true), U, masa});
    } else if (tipo == "Cubierta") {
        bloque = Valor::lista({Valor("Cubierta Plana"), Valor(true), U, masa});
    } else if (tipo == "Suelo" && contacto == "aire") {
        bloque = Valor::lista({Valor(true), Valor(false), U, masa});
    } else if (tipo == "Suelo" && contacto == "terreno" && e.size() >= psuelo::tamano) {
        posicion = psuelo::bloque;
        bloque = Valor::lista({Valor(true), U, masa});
    } else if (tipo == "Partición Interior") {
        bloque = Valor::lista({U});
    } else {
        return e;
    }
    e[pe::modo] = Valor(kConocidas);
    e[posicion] = bloque;
    return e;
}

// The base file name in lower case with ".qiv" turned into "-<set>.qiv".
std::string nombreArchivoMejorado(std::string base, const std::string& conjunto) {
    std::transform(base.begin(), base.end(), base.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    const std::string de = ".qiv", a = "-" + conjunto + ".qiv";
    std::string res;
    std::size_t i = 0;
    for (std::size_t j; (j = base.find(de, i)) != std::string::npos; i = j + de.size())
        res += base.substr(i, j - i) + a;
    return res + base.substr(i);
}

std::shared_ptr<Proyecto> ConjuntoMedidaMejora::convierteEnCasoBase() {
    Proyecto* base = &proyectoExigido();
    calculoCalificacion();
    const Valor grupoValor = conjuntoQiv();
    auto g = grupoValor.comoObjeto();
    const Qiv& qBase = snapshot(*base);
    auto& adminBase = registroDe<>(*base, "datosAdministrativos");
    const std::string nombreMejorado =
        adminBase.getValor("nombre").str() + " -MM: " + getValor("nombre").str();

    auto nuevo = Proyecto::crear();
    try {
        // The copies of the base's data records take the place of the new ones.
        for (const char* n :
             {"datosAdministrativos", "datosGenerales", "datosCertificador", "datosCliente"}) {
            if (auto hecho = nuevo->relacionado(n)) hecho->delete_();
            registroDe<>(*base, n).duplicar({{"proyecto", nuevo}});
        }
        registroDe<>(*nuevo, "datosAdministrativos").set("nombre", nombreMejorado);
        nuevo->set("nombre", nombreMejorado);
        nuevo->set("superficie", base->get("superficie"));
        nuevo->set("tipoEdificio", base->get("tipoEdificio"));

        Qiv* q = &snapshot(*nuevo);
        for (const char* n : {"version", "datosAdmin", "datosGen", "datosEnvolvente"})
            q->set(n, qBase.getValor(n).copiaProfunda());
        q->set("listadoConjuntosMMUsuario", Valor::lista());
        Valor diez = Valor::lista();
        for (int i = 0; i < 10; ++i) diez.push(Valor(""));
        q->set("datosAnalisis", Valor::lista({Valor::lista(), diez, Valor::lista()}));
        for (const char* n :
             {"libreriaVidriosMarcos", "datosSombras", "nuevoListadoSombras",
              "configuracionInforme", "diccInformacionExtra", "esEdificioExistente",
              "listadoNombresSistemasConstrutivos", "listadoComposicionesCerramientos"})
            q->set(n, qBase.getValor(n).copiaProfunda());
        const Valor archivo = qBase.filename();
        q->set("filename", Valor(nombreArchivoMejorado(archivo.esTexto() ? archivo.comoTexto() : "",
                                                       getValor("nombre").str())));

        if (nombreClase() == "ConjuntoMedidaMejora") {
            q->set("datosInstalaciones", delGrupo(*this, *g, "datosInstalaciones").copiaProfunda());
            q->set("datosEdificio", delGrupo(*this, *g, "datosNuevoEdificio").copiaProfunda());
            const Valor original = envolventeOriginal(*g);
            Valor elementos = Valor::lista();
            const Valor mejorados = delGrupo(*this, *g, "cerramientosMejorados");
            for (std::size_t i = 0; i < mejorados.size(); ++i)
                elementos.push(
                    elementoMejorado(mejorados[i], delOriginal(original, pd::elementos, i)));
            // Copies: the group's own openings stay as the host rated them.
            Valor huecos = Valor::lista();
            const Valor huecosGrupo = delGrupo(*this, *g, "huecosMejorados");
            for (const Valor& h : huecosGrupo.comoLista()) {
                if (!h.esObjeto()) throw modelo::ErrorModelo("Un hueco mejorado no es un hueco");
                huecos.push(Valor(huecoMejorado(*h.comoObjeto())));
            }
            Valor env = q->datosEnvolvente();
            if (!env.esSecuencia() || env.size() <= static_cast<std::size_t>(pd::puentesTermicos))
                throw modelo::ErrorModelo("La envolvente del proyecto base está incompleta");
            env[pd::elementos] = elementos;
            env[pd::huecos] = huecos;
            env[pd::puentesTermicos] = delGrupo(*this, *g, "puentesTermicosMejorados");
        } else {
            const Valor edificio = delGrupo(*this, *g, "datosNuevoEdificio");
            if (!edificio.esObjeto())
                throw modelo::ErrorModelo("El edificio mejorado no es un edificio del anfitrión");
            q->set("datosInstalaciones", edificio.comoObjeto()->get("datosInstalaciones", Valor()));
            q->set("datosEdificio", edificio);
            q->importarDeDatosEdificio(edificio, Valor::lista(), Valor::lista(), q->version());
        }
        importarDeQivPatronesSombra(*nuevo);
        importarDeQivCerramientos(*nuevo);
        interfazQiv::importarDeQivHuecos(*nuevo);
        importarDeQivPuentesTermicos(*nuevo);
        importarDeQivInstalaciones(*nuevo);
        for (const char* n : {"HE1", "HE4", "NBE", "alturaMediaLibre", "localidad", "provincia",
                              "numeroPlantas", "ventilacion", "consumoDiarioACS"})
            nuevo->set(n, base->get(n));
    } catch (...) {
        descartarProyecto(*nuevo);
        throw;
    }
    auto anterior = proyectoMejorado();
    set("proyectoMejorado", nuevo);
    if (anterior) descartarProyecto(*anterior);
    return nuevo;
}

void ConjuntoMedidaMejora::descartarProyectoMejorado() {
    auto mejorado = proyectoMejorado();
    if (!mejorado) return;
    set("proyectoMejorado", modelo::Dato());
    descartarProyecto(*mejorado);
}

}  // namespace norv::interfazQiv
