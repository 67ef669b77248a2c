/*
 * Turns the content of a host project file into a ProyectoHost and back, and compares two
 * projects. Reading goes from bounded file bytes to records checked by kind, and from there to the
 * full check of comprobarProyecto. Writing runs that check first, builds the whole content in
 * memory and only then touches the file. Both directions know a record by its position alone, so
 * the order used by the reader and the writer must stay the same. Errors of the pickle layer are
 * turned into ErrorProyectoHost, while size limits keep error types of their own.
 */
#include "plataforma/qv4z/application/archivoProyecto.h"

#include "plataforma/qv4z/MedidasDeMejora/objetoGrupoMejoras.h"
#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"
#include "plataforma/qv4z/pickle.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"

#include <optional>
#include <system_error>

namespace qv4z::application {
namespace {

// n counts from 0 and the text from 1, so registro(0) starts "registro 1 (". n also indexes the
// name table and must be the index of a record.
std::string registro(int n) {
    return "registro " + std::to_string(n + 1) + " (" +
           nombresRegistrosArchivoHost[static_cast<std::size_t>(n)] + ")";
}

}  // namespace

std::string motivoLimiteLectura(const ErrorTamanoPickle& e) {
    using Limite = ErrorTamanoPickle::Limite;
    const std::string n = std::to_string(e.maximo());
    // The bound reached comes from the error, but the figures that explain its rule come from
    // default limits, so the two agree for a reader that runs with the defaults.
    const LimitesPickle l;
    std::string cuanto;
    // There is no default branch: a new kind of limit needs its own case, or the sentence would
    // end without naming the bound.
    switch (e.limite()) {
        case Limite::niveles:
            cuanto = n + " niveles de valores anidados que se pueden leer";
            break;
        case Limite::elementos:
            cuanto = n + " elementos y bytes de texto por registro que se pueden leer";
            break;
        case Limite::peso:
            // The bound a record's own size gives it, which a map key and the texts its shared
            // references copy are held to as well.
            cuanto = n + " elementos y bytes de texto que se pueden leer en ese registro: " +
                     std::to_string(l.pesoLibre) + ", y " + std::to_string(l.pesoPorByte) +
                     " más por cada uno de sus bytes";
            break;
        case Limite::entradas:
            cuanto = n + " entradas de diccionario que se pueden leer en ese registro: " +
                     std::to_string(l.entradasLibres) + ", y una más por cada " +
                     std::to_string(l.bytesPorEntrada) + " de sus bytes";
            break;
        case Limite::valores:
            cuanto = n + " valores que se pueden leer en ese registro: " +
                     std::to_string(l.valoresLibres) + ", y uno más por cada " +
                     std::to_string(l.bytesPorValor) + " de sus bytes";
            break;
        case Limite::bytes:
            cuanto = n + " bytes que se pueden leer";
            break;
    }
    return "el archivo de proyecto supera el límite de " + cuanto;
}

std::pair<std::string, std::string> partirVersion(const Valor& version) {
    if (!version.esTexto()) throw ErrorProyectoHost("la versión no es un texto");
    const std::string t = version.comoTexto();
    if (!esVersionArchivoHost(t))
        throw ErrorProyectoHost("la versión «" + extracto(t) +
                                "» no tiene la forma «QIVv<versión> <programa>»");
    // The check above has established the prefix and the blank, so neither substr can miss. In
    // "QIVv2.3 Residencial" the blank is at 7, which gives substr(4, 3) = "2.3" and substr(8) =
    // "Residencial". Only the first blank splits, so a programme name of two words stays whole.
    const auto blanco = t.find(' ');
    return {t.substr(4, blanco - 4), t.substr(blanco + 1)};
}

std::optional<std::string> nombrePrograma(std::string_view palabra) {
    if (palabra == "Residencial") return "Residencial";
    // The prefix stops before the "ñ", whose bytes depend on the encoding of the text.
    if (palabra.starts_with("Peque")) return "Pequeño Terciario";
    if (palabra == "GranTerciario" || palabra == "Gran Terciario") return "Gran Terciario";
    return std::nullopt;
}

// Stops at the first part that fails, in the order below. It checks shape only, and
// esEdificioExistente is not looked at.
void comprobarProyecto(const ProyectoHost& p) {
    // Called for its exception only; the two parts are not needed here.
    partirVersion(p.version);
    comprobarDatosAdmin(p.datosAdmin);
    comprobarDatosGen(p.datosGen);
    comprobarDatosEnvolvente(p.datosEnvolvente);
    comprobarDatosInstalaciones(p.datosInstalaciones);
    comprobarListaConjuntos(p.listadoConjuntosMMUsuario);
    comprobarDatosAnalisis(p.datosAnalisis);
    if (!p.libreriaVidriosMarcos.esLista())
        throw ErrorProyectoHost("la biblioteca de vidrios y marcos no es una lista");
    comprobarListaComposiciones(p.listadoComposicionesCerramientos);
    if (!p.datosSombras.esLista())
        throw ErrorProyectoHost("los patrones de sombras (datosSombras) no son una lista");
    if (!p.nuevoListadoSombras.esLista())
        throw ErrorProyectoHost(
            "la lista de patrones de sombras (nuevoListadoSombras) no es una lista");
    // The writer takes item 0 of each entry as the pattern's name, so an empty entry has to be
    // refused.
    for (const Valor& e : p.nuevoListadoSombras.comoLista())
        if (!e.esSecuencia() || e.empty())
            throw ErrorProyectoHost(
                "una entrada de la lista de patrones de sombras (nuevoListadoSombras) no tiene "
                "nombre de patrón");
    comprobarConfiguracionInforme(p.configuracionInforme);
    if (!p.diccInformacionExtra.esMapa())
        throw ErrorProyectoHost("la información adicional no es un diccionario");
}

ProyectoHost leerRegistrosProyectoHost(std::string_view contenido) {
    // Optional because building the reader can itself throw and must sit inside the try, while the
    // reader is used long after that block ends.
    std::optional<LectorArchivoHost> lector;
    try {
        lector.emplace(contenido);
    } catch (const ErrorPickle& e) {
        throw ErrorProyectoHost(std::string("no se puede leer el archivo de proyecto: ") +
                                e.what());
    }
    Valor r[kRegistrosArchivoHost];
    // Each record's kind is checked as it arrives, so a file of another kind
    // is refused at its first record.
    auto exigir = [&](std::size_t i, bool bien, const char* que) {
        if (!bien)
            throw ErrorProyectoHost(registro(static_cast<int>(i)) + " no es " + que + " (es " +
                                    tipoEnMensaje(r[i]) +
                                    "): no es un archivo de proyecto del anfitrión");
    };
    // Declared outside the loop because its final value tells further down which of the optional
    // records were present.
    std::size_t leidos = 0;
    for (; leidos < kRegistrosArchivoHost; ++leidos) {
        // Older files end after record 12 or 13; a record that is there must be sound.
        if (leidos >= kRegistrosObligatorios && lector->fin()) break;
        // The size error is caught ahead of the general one, so that a file over a limit is
        // reported as such and not as damaged.
        try {
            r[leidos] = lector->leer();
        } catch (const ErrorTamanoPickle& e) {
            throw ErrorLimiteProyectoHost(
                std::string("el archivo de proyecto pasa un límite de lectura en el ") + e.what(),
                motivoLimiteLectura(e));
        } catch (const ErrorPickle& e) {
            // The error names the record: the detail of a reason that says "dañado" already.
            throw ErrorProyectoHost(std::string("en el ") + e.what());
        }
        const Valor& v = r[leidos];
        // The cases are indexes from 0, one less than the record numbers in messages: case 10 is
        // record 11. A record without a case of its own must be a list.
        switch (leidos) {
            case 0:
                exigir(leidos, v.esTexto(), "un texto de versión");
                break;
            case 10:
                exigir(leidos, v.esSecuencia(), "una lista de nombres de patrones de sombras");
                break;
            case 12:
                exigir(leidos, v.esMapa(), "un diccionario");
                break;
            // An integer passes as well as a bool, and is kept as it was read.
            case 13:
                exigir(leidos, v.esBool() || v.esEntero(), "un valor sí o no");
                break;
            default:
                exigir(leidos, v.esLista(), "una lista");
        }
    }

    ProyectoHost p;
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
    // "No pattern" always comes first in memory; the file stores it first too,
    // but only that name is dropped so a file without it loses no pattern.
    p.nuevoListadoSombras =
        Valor::lista({Valor::tupla({Valor("Sin patrón"), Valor("Sin patrón")})});
    // Stored names "Sin patrón", "A" and stored names "A" alone both end as the pairs for "Sin
    // patrón" and "A". The same name at a later position is kept like any other.
    for (std::size_t i = 0; i < r[10].size(); ++i) {
        const Valor& nombre = r[10][i];
        if (i == 0 && nombre.esTexto() && nombre.comoTexto() == "Sin patrón") continue;
        p.nuevoListadoSombras.push(Valor::tupla({nombre, nombre}));
    }
    p.configuracionInforme = r[11];
    // With 12 records read both defaults apply; with 13, r[12] is taken and the building counts as
    // existing; with 14, both come from the file.
    p.diccInformacionExtra = leidos > 12 ? r[12] : Valor::mapa();
    p.esEdificioExistente = leidos > 13 ? r[13] : Valor(true);
    return p;
}

// The kinds are settled while reading, but the layout of the arrays is checked only once the whole
// project is assembled.
ProyectoHost leerProyectoHost(std::string_view contenido) {
    ProyectoHost p = leerRegistrosProyectoHost(contenido);
    comprobarProyecto(p);
    return p;
}

std::string leerContenidoArchivo(const std::filesystem::path& ruta) {
    try {
        // The reader's own byte limit also bounds the file read, so an oversized file is refused
        // at this step, before any record is parsed.
        return leerArchivoAcotado(ruta, LimitesPickle{}.bytesMaximos);
    } catch (const ErrorArchivo& e) {
        throw ErrorProyectoHost(e.what());
    }
}

ProyectoHost leerArchivoProyectoHost(const std::filesystem::path& ruta) {
    // Read outside the try, so an error from here passes on as it is, without the path being put
    // in front by the handlers below.
    const std::string contenido = leerContenidoArchivo(ruta);
    try {
        // The limit error needs its handler first: the general one would rebuild it as a plain
        // ErrorProyectoHost, and callers could no longer tell a bound from damage.
        return leerProyectoHost(contenido);
    } catch (const ErrorLimiteProyectoHost& e) {
        throw e.en(ruta.string());  // still a bound, not damage
    } catch (const ErrorProyectoHost& e) {
        throw ErrorProyectoHost(ruta.string() + ": " + e.what());
    }
}

std::string escribirRegistrosProyectoHost(const ProyectoHost& p) {
    if (!p.nuevoListadoSombras.esSecuencia())
        throw ErrorProyectoHost(
            "la lista de patrones de sombras (nuevoListadoSombras) no es una lista");
    // The reverse of what reading does: each pair is cut down to its first item, so ("A", "A") is
    // stored as "A". The leading "Sin patrón" is stored too.
    Valor nombres = Valor::lista();
    for (const Valor& e : p.nuevoListadoSombras.comoLista()) {
        if (!e.esSecuencia() || e.empty())
            throw ErrorProyectoHost(
                "una entrada de la lista de patrones de sombras (nuevoListadoSombras) no tiene "
                "nombre de patrón");
        nombres.push(e[0]);
    }
    if (!p.listadoConjuntosMMUsuario.esSecuencia())
        throw ErrorProyectoHost(
            "los grupos de medidas (listadoConjuntosMMUsuario) no son una lista");
    // The groups are converted into a new list, so p keeps its own list as it was.
    Valor grupos = Valor::lista();
    for (const Valor& g : p.listadoConjuntosMMUsuario.comoLista())
        grupos.push(MedidasDeMejora::objetoGrupoMejoras::paraArchivo(g));
    EscritorArchivoHost w;
    try {
        // This order is the file format. The local lists grupos and nombres stand in sixth and
        // eleventh place instead of the project's own fields, and pointers avoid copying the
        // values.
        for (const Valor* v : std::initializer_list<const Valor*>{
                 &p.version, &p.datosAdmin, &p.datosGen, &p.datosEnvolvente, &p.datosInstalaciones,
                 &grupos, &p.datosAnalisis, &p.libreriaVidriosMarcos,
                 &p.listadoComposicionesCerramientos, &p.datosSombras, &nombres,
                 &p.configuracionInforme, &p.diccInformacionExtra, &p.esEdificioExistente})
            w.escribir(*v);
    } catch (const ErrorTamanoPickle&) {
        throw;
    } catch (const ErrorPickle& e) {
        throw ErrorProyectoHost(std::string("no se puede escribir el proyecto: ") + e.what());
    }
    return w.contenido();
}

std::string escribirProyectoHost(const ProyectoHost& p) {
    comprobarProyecto(p);
    return escribirRegistrosProyectoHost(p);
}

void guardarContenidoArchivo(const std::filesystem::path& ruta, std::string_view contenido) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A failed query also gives false here; the write then goes ahead and reports its own error,
    // which replaces the one in ec.
    if (fs::is_directory(ruta, ec))
        archivoAtomico::lanzarFallo(ruta, std::make_error_code(std::errc::is_a_directory),
                                    "cannot write the project file");
    ec = archivoAtomico::escribirAtomico(ruta, [&](const fs::path& temporal) {
        return archivoAtomico::escribirBytes(temporal, contenido);
    });
    if (ec) archivoAtomico::lanzarFallo(ruta, ec, "cannot write the project file");
}

void escribirArchivoProyectoHost(const std::filesystem::path& ruta, const ProyectoHost& p) {
    // The content is complete before the save starts, so a project that fails its checks leaves an
    // existing file as it was.
    guardarContenidoArchivo(ruta, escribirProyectoHost(p));
}

namespace {

// Equal values; with `porSentido`, also texts that only differ in kind (8-bit or Unicode) or
// that read as the same number ("4", "4.0", "4,0").
bool iguales(const Valor& a, const Valor& b, bool porSentido) {
    // Each block tests whether either side is of its kind, so a mixed pair is settled there as
    // different and never reaches the comparisons further down.
    if (a.esObjeto() || b.esObjeto()) {
        if (!a.esObjeto() || !b.esObjeto()) return false;
        const auto oa = a.comoObjeto(), ob = b.comoObjeto();
        // The same object needs no walk through its state.
        if (oa == ob) return true;
        if (oa->clase() != ob->clase() || oa->estado().size() != ob->estado().size()) return false;
        // With equal sizes, finding every key of one state in the other is enough; the order of
        // the keys does not count.
        for (const auto& [k, v] : oa->estado()) {
            const Valor* w = ob->estado().buscar(k);
            if (!w || !iguales(v, *w, porSentido)) return false;
        }
        return true;
    }
    if (a.esSecuencia() || b.esSecuencia()) {
        // A list and a tuple with the same items differ, even under porSentido.
        if (a.tipo() != b.tipo() || a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!iguales(a[i], b[i], porSentido)) return false;
        return true;
    }
    if (a.esMapa() || b.esMapa()) {
        if (!a.esMapa() || !b.esMapa() || a.size() != b.size()) return false;
        for (const auto& [k, v] : a.comoMapa()) {
            // Keys are matched by buscar in both modes; porSentido loosens only the values.
            const Valor* w = b.comoMapa().buscar(k);
            if (!w || !iguales(v, *w, porSentido)) return false;
        }
        return true;
    }
    // Both sides must be texts: the text "4" and the number 4 stay different in either mode.
    if (porSentido && a.esTexto() && b.esTexto()) {
        const std::string ta = a.comoTexto(), tb = b.comoTexto();
        if (ta == tb) return true;
        // As the host's pages read them: "0,41" says what "0.41" does.
        const auto na = cifraDelAnfitrionTexto(ta), nb = cifraDelAnfitrionTexto(tb);
        // Texts that differ in their letters are equal only when both read as a number, so two
        // different words are never taken for the same.
        return na && nb && *na == *nb;
    }
    // Scalars: same kind (8-bit vs Unicode kept apart) and equal.
    return a.tipo() == b.tipo() && a == b;
}

bool iguales(const ProyectoHost& a, const ProyectoHost& b, bool porSentido) {
    // Lists every field of ProyectoHost. A field added there must be added here too, or projects
    // that differ only in it would compare as equal.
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
    for (const auto c : campos)
        if (!iguales(a.*c, b.*c, porSentido)) return false;
    return true;
}

}  // namespace

// The strict mode: "4" and "4.0" differ, and so do an 8-bit and a Unicode text of the same
// letters.
bool mismoContenido(const Valor& a, const Valor& b) {
    return iguales(a, b, false);
}

bool mismoContenido(const ProyectoHost& a, const ProyectoHost& b) {
    return iguales(a, b, false);
}

bool mismoSentido(const ProyectoHost& a, const ProyectoHost& b) {
    return iguales(a, b, true);
}

bool mismoSentido(const Valor& a, const Valor& b) {
    return iguales(a, b, true);
}

}  // namespace qv4z::application
