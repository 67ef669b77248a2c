#include "plataforma/qv4z/application/archivoProyecto.h"

#include "plataforma/qv4z/MedidasDeMejora/objetoGrupoMejoras.h"
#include "plataforma/qv4z/pickle.h"

#include <fstream>
#include <sstream>

namespace qv4z::application {
namespace {

const char* const nombresRegistros[] = {"version",
                                        "datosAdmin",
                                        "datosGen",
                                        "datosEnvolvente",
                                        "datosInstalaciones",
                                        "listadoConjuntosMMUsuario",
                                        "datosAnalisis",
                                        "libreriaVidriosMarcos",
                                        "listadoComposicionesCerramientos",
                                        "datosSombras",
                                        "nuevoListadoSombras",
                                        "configuracionInforme",
                                        "diccInformacionExtra",
                                        "esEdificioExistente"};

std::string registro(int n) {
    return "record " + std::to_string(n + 1) + " (" + nombresRegistros[n] + ")";
}

}  // namespace

std::pair<std::string, std::string> partirVersion(const Valor& version) {
    if (!version.esTexto()) throw ErrorProyectoHost("the version is not a text");
    const std::string t = version.comoTexto();
    const auto blanco = t.find(' ');
    if (t.rfind("QIVv", 0) != 0 || blanco == std::string::npos ||
        t.find(' ', blanco + 1) != std::string::npos || blanco == 4 || blanco + 1 == t.size())
        throw ErrorProyectoHost("the version \"" + t + "\" is not \"QIVv<version> <programme>\"");
    return {t.substr(4, blanco - 4), t.substr(blanco + 1)};
}

void comprobarProyecto(const ProyectoHost& p) {
    partirVersion(p.version);
    comprobarDatosAdmin(p.datosAdmin);
    comprobarDatosGen(p.datosGen);
    comprobarDatosEnvolvente(p.datosEnvolvente);
    comprobarDatosInstalaciones(p.datosInstalaciones);
    comprobarListaConjuntos(p.listadoConjuntosMMUsuario);
    comprobarDatosAnalisis(p.datosAnalisis);
    if (!p.libreriaVidriosMarcos.esLista())
        throw ErrorProyectoHost("the glazing and frame library is not a list");
    comprobarListaComposiciones(p.listadoComposicionesCerramientos);
    if (!p.datosSombras.esLista())
        throw ErrorProyectoHost("the shading patterns (datosSombras) are not a list");
    if (!p.nuevoListadoSombras.esLista())
        throw ErrorProyectoHost("nuevoListadoSombras is not a list");
    for (const Valor& e : p.nuevoListadoSombras.comoLista())
        if (!e.esSecuencia() || e.empty())
            throw ErrorProyectoHost("an entry of nuevoListadoSombras has no pattern name");
    comprobarConfiguracionInforme(p.configuracionInforme);
    if (!p.diccInformacionExtra.esMapa())
        throw ErrorProyectoHost("the extra information is not a map");
}

ProyectoHost leerProyectoHost(std::string_view contenido) {
    LectorArchivoHost lector(contenido);
    ProyectoHost p;
    Valor r[12];
    for (int i = 0; i < 12; ++i) {
        try {
            r[i] = lector.leer();
        } catch (const ErrorPickle& e) {
            throw ErrorProyectoHost("the project file is broken at " + registro(i) + ": " +
                                    e.what());
        }
    }
    p.version = r[0];
    p.datosAdmin = r[1];
    p.datosGen = r[2];
    p.datosEnvolvente = r[3];
    p.datosInstalaciones = r[4];
    p.listadoConjuntosMMUsuario = r[5];
    p.datosAnalisis = r[6];
    p.libreriaVidriosMarcos = r[7];
    p.listadoComposicionesCerramientos = r[8];
    p.datosSombras = r[9];
    if (!r[10].esSecuencia())
        throw ErrorProyectoHost(registro(10) + " is not a list of pattern names");
    // The first stored name stands for "no pattern" and is replaced by it.
    p.nuevoListadoSombras =
        Valor::lista({Valor::tupla({Valor("Sin patrón"), Valor("Sin patrón")})});
    for (std::size_t i = 1; i < r[10].size(); ++i)
        p.nuevoListadoSombras.push(Valor::tupla({r[10][i], r[10][i]}));
    p.configuracionInforme = r[11];
    // Older files end earlier: defaults for the last two records.
    try {
        p.diccInformacionExtra = lector.fin() ? Valor::mapa() : lector.leer();
    } catch (const ErrorPickle&) {
        p.diccInformacionExtra = Valor::mapa();
    }
    try {
        p.esEdificioExistente = lector.fin() ? Valor(true) : lector.leer();
    } catch (const ErrorPickle&) {
        p.esEdificioExistente = true;
    }
    if (!p.diccInformacionExtra.esMapa()) p.diccInformacionExtra = Valor::mapa();
    comprobarProyecto(p);
    return p;
}

ProyectoHost leerArchivoProyectoHost(const std::filesystem::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) throw ErrorProyectoHost("cannot open the project file " + ruta.string());
    std::ostringstream s;
    s << f.rdbuf();
    if (f.bad()) throw ErrorProyectoHost("cannot read the project file " + ruta.string());
    try {
        return leerProyectoHost(s.str());
    } catch (const ErrorProyectoHost& e) {
        throw ErrorProyectoHost(ruta.string() + ": " + e.what());
    }
}

std::string escribirProyectoHost(const ProyectoHost& p) {
    comprobarProyecto(p);
    Valor nombres = Valor::lista();
    for (const Valor& e : p.nuevoListadoSombras.comoLista()) nombres.push(e[0]);
    Valor grupos = Valor::lista();
    for (const Valor& g : p.listadoConjuntosMMUsuario.comoLista())
        grupos.push(MedidasDeMejora::objetoGrupoMejoras::paraArchivo(g));
    EscritorArchivoHost w;
    try {
        for (const Valor* v : std::initializer_list<const Valor*>{
                 &p.version, &p.datosAdmin, &p.datosGen, &p.datosEnvolvente, &p.datosInstalaciones,
                 &grupos, &p.datosAnalisis, &p.libreriaVidriosMarcos,
                 &p.listadoComposicionesCerramientos, &p.datosSombras, &nombres,
                 &p.configuracionInforme, &p.diccInformacionExtra, &p.esEdificioExistente})
            w.escribir(*v);
    } catch (const ErrorPickle& e) {
        throw ErrorProyectoHost(std::string("the project cannot be written: ") + e.what());
    }
    return w.contenido();
}

void escribirArchivoProyectoHost(const std::filesystem::path& ruta, const ProyectoHost& p) {
    const std::string contenido = escribirProyectoHost(p);
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    if (!f) throw ErrorProyectoHost("cannot create the project file " + ruta.string());
    f << contenido;
    f.flush();
    if (!f) throw ErrorProyectoHost("cannot write the project file " + ruta.string());
}

bool mismoContenido(const Valor& a, const Valor& b) {
    if (a.esObjeto() || b.esObjeto()) {
        if (!a.esObjeto() || !b.esObjeto()) return false;
        const auto oa = a.comoObjeto(), ob = b.comoObjeto();
        if (oa == ob) return true;
        if (oa->clase() != ob->clase() || oa->estado().size() != ob->estado().size()) return false;
        for (const auto& [k, v] : oa->estado()) {
            const Valor* w = ob->estado().buscar(k);
            if (!w || !mismoContenido(v, *w)) return false;
        }
        return true;
    }
    if (a.esSecuencia() || b.esSecuencia()) {
        if (a.tipo() != b.tipo() || a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!mismoContenido(a[i], b[i])) return false;
        return true;
    }
    if (a.esMapa() || b.esMapa()) {
        if (!a.esMapa() || !b.esMapa() || a.size() != b.size()) return false;
        for (const auto& [k, v] : a.comoMapa()) {
            const Valor* w = b.comoMapa().buscar(k);
            if (!w || !mismoContenido(v, *w)) return false;
        }
        return true;
    }
    // Scalars: same kind (8-bit vs Unicode kept apart) and equal.
    return a.tipo() == b.tipo() && a == b;
}

bool mismoContenido(const ProyectoHost& a, const ProyectoHost& b) {
    const Valor ProyectoHost::*campos[] = {&ProyectoHost::version,
                                           &ProyectoHost::datosAdmin,
                                           &ProyectoHost::datosGen,
                                           &ProyectoHost::datosEnvolvente,
                                           &ProyectoHost::datosInstalaciones,
                                           &ProyectoHost::listadoConjuntosMMUsuario,
                                           &ProyectoHost::datosAnalisis,
                                           &ProyectoHost::libreriaVidriosMarcos,
                                           &ProyectoHost::listadoComposicionesCerramientos,
                                           &ProyectoHost::datosSombras,
                                           &ProyectoHost::nuevoListadoSombras,
                                           &ProyectoHost::configuracionInforme,
                                           &ProyectoHost::diccInformacionExtra,
                                           &ProyectoHost::esEdificioExistente};
    for (auto c : campos)
        if (!mismoContenido(a.*c, b.*c)) return false;
    return true;
}

}  // namespace qv4z::application
