// The host's value serialisation (text protocol 0): reader and writer for
// every host value kind, and the host project file, a concatenation of
// such streams with CRLF line ends.
//
// The reader only builds data: it runs nothing, and makes host objects only
// of classes in the host class registry (objetoHost.h).
//
// The reader is lectorPickle.cpp, the writer escritorPickle.cpp, what one record may hold and
// the writer's check against it limitesPickle.cpp; archivoHost.cpp has the host file's line
// ends and classes, archivoAcotado.cpp the bounded read of a whole file.
#pragma once

#include "plataforma/qv4z/valor/valor.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qv4z {

// Broken or refused input (or a value that cannot be written), with the
// byte offset where it was found.
class ErrorPickle : public FalloHost {
  public:
    ErrorPickle(const std::string& mensaje, std::size_t posicion);
    std::size_t posicion() const { return posicion_; }
    const std::string& mensaje() const { return mensaje_; }

  private:
    std::string mensaje_;
    std::size_t posicion_;
};

// The kind of `v` as a message says it: «una lista», «un diccionario», «nada (None)», ...
std::string tipoEnMensaje(const Valor& v);

// A file that cannot be read, or is not a regular file of a bounded size:
// "<path>: <reason>".
class ErrorArchivo : public FalloHost {
  public:
    using FalloHost::FalloHost;
};

// Nesting of lists, tuples, maps and objects the reader takes and the writer
// writes: one limit, so whatever is written reads back.
constexpr std::size_t kProfundidadPickle = 500;

struct LimitesPickle {
    std::size_t profundidadMaxima = kProfundidadPickle;
    std::size_t bytesMaximos = 128u << 20;  // whole input (host project files are a few MB)
    // Items and text bytes of one record, a value shared through the memo counted once (where
    // it is first stored) and each text copied again counted again: what the record holds.
    std::uint64_t pesoMaximo = std::uint64_t{1} << 26;
    // Under that, one record weighs at most pesoLibre plus pesoPorByte for each of its bytes.
    std::uint64_t pesoLibre = std::uint64_t{1} << 20;
    std::uint64_t pesoPorByte = 8;
    // What one record's values may expand to with every shared reference counted each time it
    // is reached: what a walk that does not follow sharing (a comparison, a text made of the
    // value) goes through. A list of a year's hours shared by a few hundred profiles is read; a
    // few hundred bytes of lists each holding the one below twice, millions of items for such
    // a walk, are not. Never below the record's own weight bound, never above pesoMaximo. A
    // map's key, hashed and compared whole, is held to the weight bound itself.
    std::uint64_t expansionMaxima = std::uint64_t{1} << 22;
    // The map entries one record may set: entradasLibres, and one more for each bytesPorEntrada
    // of its bytes. The host's projects hold one entry in some 50 to 80 bytes (an opening's
    // state is some 28 entries); what the plug-in makes of the entries is bounded where it reads
    // the project, by what it would cost.
    std::uint64_t entradasLibres = std::uint64_t{1} << 16;
    std::uint64_t bytesPorEntrada = 16;
    // The values one record may hold, each counted where it is pushed (a shared one fetched
    // again counts again, a list, tuple, map or object as four): valoresLibres, and one more
    // for each bytesPorValor of its bytes. A value read takes some 27 bytes and a container
    // some 130, while a None or an empty list is a byte or two of the file; the host's
    // projects take some 6.5 to 9 bytes a value so counted.
    std::uint64_t valoresLibres = std::uint64_t{1} << 20;
    std::uint64_t bytesPorValor = 4;
};

// What a record of `bytes` bytes (as they stand in the input) may weigh under `limites`.
std::uint64_t pesoMaximoRegistro(const LimitesPickle& limites, std::uint64_t bytes);
// The map entries a record of `bytes` bytes may set under `limites`.
std::uint64_t entradasMaximasRegistro(const LimitesPickle& limites, std::uint64_t bytes);
// The values it may hold.
std::uint64_t valoresMaximosRegistro(const LimitesPickle& limites, std::uint64_t bytes);
// What its values may expand to, `pesoRegistro` being what it may weigh.
std::uint64_t expansionMaximaRegistro(const LimitesPickle& limites, std::uint64_t pesoRegistro);

// The bytes of a file read whole, in a buffer that is not zero-filled before the
// file is read into it (a large project file is written to once, not twice).
class ContenidoArchivo {
  public:
    ContenidoArchivo(std::unique_ptr<char[]> datos, std::size_t tamano)
        : datos_(std::move(datos)), tamano_(tamano) {}
    std::string_view vista() const noexcept { return {datos_.get(), tamano_}; }
    operator std::string_view() const noexcept { return vista(); }

  private:
    std::unique_ptr<char[]> datos_;
    std::size_t tamano_;
};

// The whole of a regular file of at most `maximo` bytes, checked before it
// is read (a FIFO, a device or a folder is refused at once). ErrorArchivo
// with the system's reason otherwise.
ContenidoArchivo leerBytesAcotados(const std::filesystem::path& ruta, std::size_t maximo);
// The same as a text.
std::string leerArchivoAcotado(const std::filesystem::path& ruta, std::size_t maximo);

// Reads the streams of a buffer one after another. The buffer has LF line
// ends (see LectorArchivoHost for files with CRLF).
class LectorPickle {
  public:
    explicit LectorPickle(std::string_view datos, LimitesPickle limites = {});
    // The next stream, up to and including its STOP. ErrorPickle on broken
    // input or when no data is left; the reading position is then undefined.
    Valor leer();
    bool fin() const { return pos_ >= datos_.size(); }
    std::size_t posicion() const { return pos_; }

  private:
    std::string_view datos_;
    LimitesPickle limites_;
    std::size_t pos_ = 0;
};

// Writes streams one after another, each with its own memo and STOP, LF line ends.
class EscritorPickle {
  public:
    void escribir(const Valor& v);
    // The same, stopping as soon as what it holds passes `tope` bytes: an ErrorTamanoPickle
    // that names `maximo`, the limit `tope` stands for, and a size past it by as much (the
    // writer is then spent).
    void escribir(const Valor& v, std::size_t tope, std::uint64_t maximo);
    const std::string& datos() const { return salida_; }
    std::string tomar() { return std::move(salida_); }

  private:
    std::string salida_;
};

// One value as one stream (LF line ends).
std::string escribirPickle(const Valor& v);
// Exactly one stream; data after its STOP is ignored.
Valor leerPickle(std::string_view datos, LimitesPickle limites = {});

// --- host project files: streams one after another, CRLF line ends

// Every CRLF pair becomes LF; a lone CR stays.
std::string crlfALf(std::string_view datos);
// Every LF becomes CRLF.
std::string lfACrlf(std::string_view datos);

// Reads the records of a host project file in order, where the bytes lie
// (a CR before an LF is taken as part of the line end); errors give the byte
// offset in the file as stored.
class LectorArchivoHost {
  public:
    // Reads `contenido` in place: it must outlive the reader.
    explicit LectorArchivoHost(std::string_view contenido, LimitesPickle limites = {});
    // A temporary content is kept by the reader.
    template <class T>
    requires(std::same_as<T, std::string>) explicit LectorArchivoHost(T&& contenido,
                                                                      LimitesPickle limites = {})
        : LectorArchivoHost(std::make_shared<const std::string>(std::move(contenido)), limites) {}
    // Reads the whole file; ErrorArchivo when it cannot (leerArchivoAcotado).
    static LectorArchivoHost desdeArchivo(const std::filesystem::path& ruta,
                                          LimitesPickle limites = {});
    Valor leer();  // next record
    bool fin() const;
    std::size_t registrosLeidos() const { return leidos_; }

  private:
    // Reads what `propio` holds (a text or a file's bytes) and keeps it.
    template <class Propio>
    LectorArchivoHost(std::shared_ptr<const Propio> propio, LimitesPickle limites)
        : LectorArchivoHost(std::string_view(*propio), limites) {
        propio_ = std::move(propio);
    }

    std::shared_ptr<const void> propio_;  // the content when the reader keeps it
    std::string_view datos_;
    LimitesPickle limites_;
    std::size_t pos_ = 0;
    std::size_t leidos_ = 0;
};

// Whether `texto` is a host project's version record, "QIVv<version> <programme>" with both
// parts non-empty.
bool esVersionArchivoHost(std::string_view texto);
// Whether `contenido` starts as a host project file does: its first record such a version. A
// file that does not is another kind of file, not a damaged project.
bool empiezaComoArchivoHost(std::string_view contenido);

// A host project file holds 14 records; the last two may be missing.
constexpr std::size_t kRegistrosArchivoHost = 14;
constexpr std::size_t kRegistrosObligatorios = 12;
// What each record holds, in file order.
inline constexpr std::array<const char*, kRegistrosArchivoHost> nombresRegistrosArchivoHost = {
    "version",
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

// The records of a host project file by the file's rules: the first 12 are
// required (ErrorPickle, with the record's number and name, when one is missing or
// damaged); records 13 and 14 may be absent when the data ends cleanly
// before them, but one that is there must be sound; data after record 14 is
// ignored.
std::vector<Valor> leerRegistrosArchivoHost(std::string_view contenido, LimitesPickle limites = {});

// The host classes a host project file may hold (measure groups, wall
// compositions, openings, zones).
const std::vector<ReferenciaClase>& clasesArchivoHost();
// Registers those of them that no target has registered yet, as plain host objects.
void registrarClasesArchivoHost();

// A value or a file beyond one of the limits (LimitesPickle): the reader refuses it so, not as
// broken input, and the writer refuses it before writing.
class ErrorTamanoPickle : public ErrorPickle {
  public:
    // What the limit counts: the input's bytes; the items and text bytes shared references
    // expand a value to (expansionMaximaRegistro); nesting levels; what one record may hold by
    // its own bytes (pesoMaximoRegistro: its items and text bytes, a map key expanded, the
    // texts its shared references copy); the map entries it sets (entradasMaximasRegistro); the
    // values it holds (valoresMaximosRegistro).
    enum class Limite { bytes, elementos, niveles, peso, entradas, valores };
    ErrorTamanoPickle(const std::string& mensaje, std::uint64_t tamano, std::uint64_t maximo,
                      Limite limite = Limite::bytes, std::size_t posicion = 0)
        : ErrorPickle(mensaje, posicion), tamano_(tamano), maximo_(maximo), limite_(limite) {}
    std::uint64_t tamano() const { return tamano_; }
    std::uint64_t maximo() const { return maximo_; }
    Limite limite() const { return limite_; }

  private:
    std::uint64_t tamano_, maximo_;
    Limite limite_;
};

// What a reader weighs a value at (LimitesPickle::pesoMaximo), or a little more: an item for
// each value and each text's bytes, an object a few items over its state; saturated at
// `tope` + 1. With `expandido`, a shared container each time it is reached (what the value
// expands to); without, once.
std::uint64_t pesoLecturaPickle(const Valor& v, std::uint64_t tope, bool expandido = true);

// Writes records for a host project file (CRLF line ends), none that a reader of the same
// limits would refuse: a record that weighs more, or records that take more bytes, are an
// ErrorTamanoPickle.
class EscritorArchivoHost {
  public:
    explicit EscritorArchivoHost(LimitesPickle limites = {}) : limites_(limites) {}
    void escribir(const Valor& v);
    std::string contenido() const;
    // Replaces the file whole with the records (never half-written); a
    // std::filesystem::filesystem_error naming it and the system's reason when it cannot.
    void guardar(const std::filesystem::path& ruta) const;

  private:
    LimitesPickle limites_;
    EscritorPickle escritor_;
    std::uint64_t bytes_ = 0;  // with CRLF line ends
};

}  // namespace qv4z
