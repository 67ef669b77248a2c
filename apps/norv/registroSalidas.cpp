/*
 * Remembers the name, size and fingerprint of each output so that a later run can tell its
 * leftovers from the user's files. The constructor loads the earlier list, anotar adds this run's
 * outputs while they are still temporary files, escribirConAnteriores saves both lists, and
 * quitarAnteriores deletes what is stale and saves the final list. That order matters, since
 * quitarAnteriores takes any earlier name not yet noted as stale. A record that cannot be read
 * does not throw: its reason waits in ilegible_ until quitarAnteriores reports it.
 */
#include "apps/norv/registroSalidas.h"

#include "apps/norv/mensajes.h"
#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"
#include "plataforma/qv4z/pickle.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <optional>
#include <set>
#include <system_error>

namespace norvApps {

namespace {

namespace fs = std::filesystem;

// A record is a short list of names; anything much larger is not one this program wrote.
constexpr std::size_t kBytesMaximosRegistro = std::size_t{1} << 20;

// FNV-1a of the file's bytes, in 16 hexadecimal digits; nothing when it cannot be read whole.
std::optional<std::string> huellaDe(const fs::path& archivo) {
    std::ifstream f(archivo, std::ios::binary);
    if (!f) return std::nullopt;
    std::uint64_t h = 0xcbf29ce484222325u;
    char bloque[1 << 16];
    // The last block is usually short, which makes read fail though bytes arrived; gcount lets
    // them in. A file of 70000 bytes comes as 65536 and then 4464.
    while (f.read(bloque, sizeof bloque) || f.gcount() > 0) {
        for (std::streamsize i = 0; i < f.gcount(); ++i) {
            // Without the cast, a signed char such as 0xE1 would widen with its high bits set and
            // give another fingerprint.
            h ^= static_cast<unsigned char>(bloque[i]);
            h *= 0x100000001b3u;
        }
        if (f.eof()) break;
    }
    // A short last block sets failbit too, so only badbit tells a real reading error.
    if (f.bad()) return std::nullopt;
    char texto[17];
    std::snprintf(texto, sizeof texto, "%016llx", static_cast<unsigned long long>(h));
    return std::string(texto);
}

// A name the record may hold: a file right in the folder, never a path out of it.
bool nombreDeLaCarpeta(const std::string& nombre) {
    const fs::path p(nombre);
    // «sub/a.txt» differs from its filename «a.txt» and is refused; «.» and «..» equal their own
    // filename, so they are named apart.
    return !nombre.empty() && p == p.filename() && nombre != "." && nombre != "..";
}

}  // namespace

RegistroSalidas::RegistroSalidas(const fs::path& carpeta, const std::string& nombre)
    : carpeta_(carpeta), ruta_(carpeta / nombre) {
    std::error_code ec;
    // The link itself is looked at, so a dangling link at the record's path is not taken for a
    // first run.
    if (fs::symlink_status(ruta_, ec).type() == fs::file_type::not_found) return;
    try {
        const std::string texto = qv4z::leerArchivoAcotado(ruta_, kBytesMaximosRegistro);
        nlohmann::json j;
        try {
            j = nlohmann::json::parse(texto);
        } catch (const nlohmann::json::exception& e) {
            throw std::runtime_error("no es JSON válido: " + errorJsonDelTexto(texto, e));
        }
        for (const auto& a : j.at("archivos")) {
            // Checked by hand because get would convert a negative number without complaint,
            // turning -1 into a huge size.
            if (!a.at("bytes").is_number_unsigned())
                throw std::runtime_error("«bytes» no es un número de bytes");
            Archivo archivo{a.at("nombre").get<std::string>(), a.at("bytes").get<std::uintmax_t>(),
                            a.at("huella").get<std::string>()};
            // The record's own name is refused as well, so that quitarAnteriores cannot take the
            // record for an old output.
            if (!nombreDeLaCarpeta(archivo.nombre) || archivo.nombre == nombre)
                throw std::runtime_error("el nombre " + nombrado(archivo.nombre) +
                                         " no es el de un archivo de la carpeta");
            anteriores_.push_back(std::move(archivo));
        }
    } catch (const std::exception& e) {
        // All or nothing: one bad entry also drops those already accepted, and nothing is deleted
        // on the word of half a record.
        anteriores_.clear();
        ilegible_ = explicado(e, ruta_);
    }
}

void RegistroSalidas::anotar(const std::string& nombre, const fs::path& temporal) {
    std::error_code ec;
    const auto bytes = fs::file_size(temporal, ec);
    const auto huella = ec ? std::nullopt : huellaDe(temporal);
    // huellaDe gives no error code, so EIO stands in when the size was read but the content was
    // not.
    if (!huella)
        throw fs::filesystem_error("no se puede leer el archivo", temporal,
                                   ec ? ec : std::error_code(EIO, std::generic_category()));
    nuevos_.push_back({nombre, bytes, *huella});
}

void RegistroSalidas::escribirConAnteriores(const fs::path& temporal) const {
    // A name in both lists is written twice, with the old and the new fingerprint. If the run
    // stops here, the next one recognises the file whether or not it had been replaced.
    escribirLista(temporal, anteriores_, nuevos_);
}

void RegistroSalidas::escribirLista(const fs::path& temporal, const std::vector<Archivo>& unos,
                                    const std::vector<Archivo>& otros) {
    auto lista = nlohmann::ordered_json::array();
    for (const auto* archivos : {&unos, &otros})
        for (const auto& a : *archivos)
            lista.push_back({{"nombre", a.nombre}, {"bytes", a.bytes}, {"huella", a.huella}});
    // Cleared so that an older error is not reported as this one's; if it is still zero after a
    // failure, EIO is used.
    errno = 0;
    if (!qv4z::archivoAtomico::escribirBytes(
            temporal, nlohmann::ordered_json{{"archivos", lista}}.dump(2) + "\n"))
        throw fs::filesystem_error("no se puede escribir el archivo", temporal,
                                   std::error_code(errno ? errno : EIO, std::generic_category()));
}

std::vector<std::string> RegistroSalidas::quitarAnteriores() {
    std::vector<std::string> avisos;
    // anteriores_ is empty in this case, so the loop below deletes nothing, yet a new record is
    // still written.
    if (!ilegible_.empty())
        avisos.push_back("no se puede leer el registro de lo que escribió antes en la carpeta, " +
                         nombrado(ruta_) + ": " + ilegible_ +
                         "; no se quita ningún archivo de una ejecución anterior");
    std::set<std::string> escritos;
    for (const auto& a : nuevos_) escritos.insert(a.nombre);
    std::vector<Archivo> quedan;
    for (const auto& a : anteriores_) {
        if (escritos.contains(a.nombre)) continue;
        const fs::path archivo = carpeta_ / a.nombre;
        std::error_code ec;
        // Only a file that still holds what a run wrote: a link, a folder or other bytes are
        // the user's.
        if (fs::symlink_status(archivo, ec).type() != fs::file_type::regular) continue;
        const auto bytes = fs::file_size(archivo, ec);
        // The size is compared first, which spares reading files that already differ. A file whose
        // fingerprint cannot be taken compares unequal and is kept.
        if (ec || bytes != a.bytes || huellaDe(archivo) != a.huella) continue;
        // remove returns false without an error when the file has already gone, which is as good
        // as removed.
        if (fs::remove(archivo, ec) || !ec) continue;
        avisos.push_back("no se puede quitar " + nombrado(archivo) +
                         ", que escribió una ejecución anterior: " + motivoDelSistema(ec));
        // Kept in the record so that the next run tries again; files skipped above are dropped
        // from it.
        quedan.push_back(a);
    }
    // A record of what is left; should it not be written, the one with the earlier files stays,
    // and the next run finds what it names.
    try {
        (void)qv4z::archivoAtomico::escribirAtomico(ruta_, [&](const fs::path& t) {
            escribirLista(t, quedan, nuevos_);
            return true;
        });
    } catch (const std::exception&) {
    }
    anteriores_ = std::move(quedan);
    return avisos;
}

}  // namespace norvApps
