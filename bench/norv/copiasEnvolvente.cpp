/*
 * Parses the records of a host project file, multiplies chosen entries inside them and writes
 * every record back in the same order. Two functions start from a path and also count the opaque
 * elements and openings in the result; the third takes file bytes, so it can be applied to what
 * either of the others returns. All three register the host classes before reading, and reach
 * records by fixed position: 3 is the envelope, 4 the installations and 5 the measure groups,
 * where a missing position throws.
 */
#include "bench/norv/copiasEnvolvente.h"

#include "plataforma/qv4z/pickle.h"
#include "plataforma/qv4z/valor/objetoHost.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace bancoNorv {

namespace {

using qv4z::Valor;

// The name of copy k, of the same text kind as the original's.
Valor nombreCopia(const Valor& nombre, int k) {
    const std::string sufijo = " #" + std::to_string(k);
    if (nombre.esBytes()) return Valor::bytes(std::string(nombre.crudo()) + sufijo);
    return Valor(nombre.comoTexto() + sufijo);
}

// Opened in binary so the CRLF line ends reach the parser, or the result, unchanged.
std::string leerBytes(const std::filesystem::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) throw std::runtime_error("no se puede leer " + ruta.string());
    std::ostringstream os;
    os << f.rdbuf();
    return os.str();
}

}  // namespace

CopiasEnvolvente copiasEnvolvente(const std::filesystem::path& origen, int copias) {
    CopiasEnvolvente res;
    // Stays as the result when `copias` is 1 or less, as nothing is written back then.
    res.contenido = leerBytes(origen);
    namespace pos = qv4z::posiciones;
    qv4z::registrarClasesArchivoHost();
    auto registros = qv4z::leerRegistrosArchivoHost(res.contenido);
    Valor& envolvente = registros.at(3);
    Valor& elementos = envolvente[pos::datosEnvolvente::elementos];
    Valor& huecos = envolvente[pos::datosEnvolvente::huecos];
    // Copies of both lists as first read: the loop below pushes into the live ones, and walking
    // those would copy the copies too. With 10 elements and `copias` 3, passes k = 2 and 3 add 10
    // each, 30 in all.
    const qv4z::Lista elementosOrigen = elementos.comoLista();
    const qv4z::Lista huecosOrigen = huecos.comoLista();
    for (int k = 2; k <= copias; ++k) {
        for (const auto& e : elementosOrigen) {
            Valor copia = e.copiaProfunda();
            copia[pos::elemento::nombre] = nombreCopia(e[pos::elemento::nombre], k);
            elementos.push(std::move(copia));
        }
        for (const auto& h : huecosOrigen) {
            auto copia = h.comoObjeto()->copiaProfunda();
            copia->set("descripcion", nombreCopia(copia->get("descripcion"), k));
            // An opening refers to its wall by name, so this suffix has to match the one given to
            // the wall in the same pass k.
            copia->set("cerramientoAsociado", nombreCopia(copia->get("cerramientoAsociado"), k));
            huecos.push(Valor(copia));
        }
    }
    res.elementos = elementos.size();
    res.huecos = huecos.size();
    if (copias > 1) {
        qv4z::EscritorArchivoHost escritor;
        for (const auto& r : registros) escritor.escribir(r);
        res.contenido = escritor.contenido();
    }
    return res;
}

namespace {

// Where copies of a named entry go and how a copy is named.
struct Lugar {
    // Both pointers lead into the parsed records; `original` holds only until `lista` grows.
    qv4z::Valor* lista = nullptr;
    const qv4z::Valor* original = nullptr;
    const char* atributo = nullptr;  // the name of a host object; none: item 0 of a list
};

// The first entry named `nombre` in `lista` (item 0 of each list, or the object's `atributo`).
void buscarEn(qv4z::Valor& lista, const std::string& nombre, const char* atributo, Lugar& l) {
    // A place already found is kept, so the order of the calls decides between entries of equal
    // name.
    if (l.original || !lista.esSecuencia()) return;
    for (const auto& e : lista.comoLista()) {
        // An entry of another shape gives an empty Valor and is passed over.
        const Valor n = atributo ? (e.esObjeto() ? e.comoObjeto()->get(atributo) : Valor())
                                 : (e.esSecuencia() && !e.empty() ? e[0] : Valor());
        if (n.esTexto() && n.comoTexto() == nombre) {
            l = {&lista, &e, atributo};
            return;
        }
    }
}

}  // namespace

CopiasEnvolvente copiasElemento(const std::filesystem::path& origen, const std::string& nombre,
                                int mas) {
    CopiasEnvolvente res;
    namespace pos = qv4z::posiciones;
    qv4z::registrarClasesArchivoHost();
    auto registros = qv4z::leerRegistrosArchivoHost(leerBytes(origen));
    Valor& envolvente = registros.at(3);
    Lugar l;
    buscarEn(envolvente[pos::datosEnvolvente::elementos], nombre, nullptr, l);
    buscarEn(envolvente[pos::datosEnvolvente::huecos], nombre, "descripcion", l);
    buscarEn(envolvente[pos::datosEnvolvente::puentesTermicos], nombre, nullptr, l);
    // Record 4 is a list of lists, one for each kind of installation.
    for (auto& servicio : registros.at(4).comoLista()) buscarEn(servicio, nombre, nullptr, l);
    buscarEn(registros.at(5), nombre, "nombre", l);
    if (!l.original) throw std::runtime_error("no hay nada llamado «" + nombre + "»");
    // Held apart from the list, because the first push may move its storage and leave `l.original`
    // dangling.
    const Valor original = *l.original;
    // Measure groups are host objects too; only the list's address tells an opening from them.
    const bool hueco = l.lista == &envolvente[pos::datosEnvolvente::huecos];
    // `mas` 3 gives k = 2, 3 and 4: three copies beside the original.
    for (int k = 2; k < mas + 2; ++k) {
        if (!l.atributo) {
            Valor copia = original.copiaProfunda();
            copia[0] = nombreCopia(original[0], k);
            l.lista->push(std::move(copia));
            continue;
        }
        auto copia = original.comoObjeto()->copiaProfunda();
        copia->set(l.atributo, nombreCopia(copia->get(l.atributo), k));
        if (hueco) {
            // On the same wall, small enough for all of them to fit there.
            copia->set("superficie", Valor("0.001"));
            copia->set("multiplicador", Valor("1.0"));
        }
        l.lista->push(Valor(copia));
    }
    // Unchanged counts if the copied entry is a thermal bridge, an installation or a group.
    res.elementos = envolvente[pos::datosEnvolvente::elementos].size();
    res.huecos = envolvente[pos::datosEnvolvente::huecos].size();
    qv4z::EscritorArchivoHost escritor;
    for (const auto& r : registros) escritor.escribir(r);
    res.contenido = escritor.contenido();
    return res;
}

std::string conConjuntos(const std::string& contenido, int conjuntos) {
    qv4z::registrarClasesArchivoHost();
    auto registros = qv4z::leerRegistrosArchivoHost(contenido);
    Valor& grupos = registros.at(5);
    // Thrown even when `conjuntos` is 0.
    if (grupos.empty()) throw std::runtime_error("el proyecto no tiene conjuntos de medidas");
    const Valor primero = grupos[0];
    Valor hechos = Valor::lista();
    for (int k = 1; k <= conjuntos; ++k) {
        if (k == 1) {
            hechos.push(primero);
            continue;
        }
        auto copia = primero.comoObjeto()->copiaProfunda();
        copia->set("nombre", nombreCopia(copia->get("nombre"), k));
        hechos.push(Valor(copia));
    }
    // Replaces the whole list, so groups after the first do not remain.
    grupos = hechos;
    qv4z::EscritorArchivoHost escritor;
    for (const auto& r : registros) escritor.escribir(r);
    return escritor.contenido();
}

}  // namespace bancoNorv
