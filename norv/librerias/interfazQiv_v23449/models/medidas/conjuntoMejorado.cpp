// The improved project of a set: a complete project built, like a base case
// imported from the host, from the host's rating of the set.
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/Envolvente/objetosEnvolvente.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace norv::interfazQiv {

using qv4z::Valor;
namespace pe = qv4z::posiciones::elemento;
namespace pd = qv4z::posiciones::datosEnvolvente;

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

// Whether a group's envelope measure insulates floors.
bool aislaSuelo(const Valor& entrada) {
    if (!entrada.esSecuencia() || entrada.size() < 3) return false;
    const Valor& tipo = entrada[1];
    const Valor& datos = entrada[2];
    return tipo.esTexto() && tipo.comoTexto() == "Adición de Aislamiento Térmico" &&
           datos.esSecuencia() && datos.size() > 2 && datos[2].verdad();
}

}  // namespace

// Element arrays of the improved building turned into known-values elements,
// so that the element import makes the known kind of each with the host's
// improved U-value. Party walls, and floors when no measure insulates floors,
// stay as the host gave them.
Valor elementoMejorado(const Valor& original, bool sueloAislado) {
    Valor e = original.copiaProfunda();
    if (!e.esSecuencia() || e.size() < pe::tamanoMinimo) return e;
    auto texto = [&](int i) { return e[i].esTexto() ? e[i].comoTexto() : std::string(); };
    const std::string tipo = texto(pe::tipo), contacto = texto(pe::contacto);
    const Valor U = comoTexto(e[pe::U]), masa = comoTexto(e[pe::masa]);
    Valor bloque;
    if (tipo == "Fachada" && contacto != "edificio") {
        bloque = Valor::lista({Valor(true), U, masa});
    } else if (tipo == "Cubierta") {
        bloque = Valor::lista({Valor("Cubierta Plana"), Valor(true), U, masa});
    } else if (tipo == "Suelo" && sueloAislado && contacto == "aire") {
        const Valor& anterior = e[pe::bloque];
        bloque = anterior.esSecuencia() && anterior.size() == 3
                     ? Valor::lista({Valor(true), U, masa})
                     : Valor::lista({Valor(true), Valor(false), U, masa});
    } else if (tipo == "Suelo" && sueloAislado && contacto == "terreno") {
        bloque = Valor::lista({Valor(true), U, masa});
    } else if (tipo == "Partición Interior") {
        bloque = Valor::lista({U});
    } else {
        return e;
    }
    e[pe::modo] = Valor(kConocidas);
    e[pe::bloque] = bloque;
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
            bool sueloAislado = false;
            const Valor medidas = delGrupo(*this, *g, "medidasMejoraEnvolvente");
            if (medidas.esSecuencia())
                for (const Valor& m : medidas.comoLista())
                    sueloAislado = sueloAislado || aislaSuelo(m);
            Valor elementos = Valor::lista();
            for (const Valor& e : delGrupo(*this, *g, "cerramientosMejorados").comoLista())
                elementos.push(elementoMejorado(e, sueloAislado));
            // Copies: the group's own openings stay as the host rated them.
            const qv4z::ReferenciaClase conocidas{qv4z::Envolvente::objetosEnvolvente::kModulo,
                                                  "HuecoConocidas"};
            Valor huecos = Valor::lista();
            for (const Valor& h : delGrupo(*this, *g, "huecosMejorados").comoLista()) {
                if (!h.esObjeto()) throw modelo::ErrorModelo("Un hueco mejorado no es un hueco");
                auto c = h.comoObjeto()->copiaProfunda();
                c->setClase(conocidas);
                c->set("__tipo__", Valor("HuecoConocidas"));
                c->set("UvidrioConocido", c->get("Uvidrio", Valor()));
                c->set("GvidrioConocido", c->get("Gvidrio", Valor()));
                c->set("UmarcoConocido", c->get("Umarco", Valor()));
                huecos.push(Valor(c));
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

}  // namespace norv::interfazQiv
