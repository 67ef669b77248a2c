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
    res.contenido = leerBytes(origen);
    namespace pos = qv4z::posiciones;
    qv4z::registrarClasesArchivoHost();
    auto registros = qv4z::leerRegistrosArchivoHost(res.contenido);
    Valor& envolvente = registros.at(3);
    Valor& elementos = envolvente[pos::datosEnvolvente::elementos];
    Valor& huecos = envolvente[pos::datosEnvolvente::huecos];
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

}  // namespace bancoNorv
