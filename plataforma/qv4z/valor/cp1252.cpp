// cp1252 <-> UTF-8 at the host boundary, through iconv.
#include "plataforma/qv4z/valor/utf8.h"
#include "plataforma/qv4z/valor/valor.h"

#include <iconv.h>

#include <cerrno>

namespace qv4z {

namespace {

class Conversor {
  public:
    Conversor(const char* a, const char* de) : cd_(iconv_open(a, de)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw ErrorValor(std::string("iconv cannot convert ") + de + " to " + a);
    }
    ~Conversor() { iconv_close(cd_); }
    Conversor(const Conversor&) = delete;
    Conversor& operator=(const Conversor&) = delete;

    // Converts; on a byte sequence it cannot take, saltar() says how many bytes
    // to skip and what to put in their place.
    template <typename Saltar>
    std::string convertir(std::string_view entrada, Saltar saltar) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string salida;
        salida.resize(entrada.size() * 2 + 16);
        char* in = const_cast<char*>(entrada.data());
        std::size_t quedan = entrada.size();
        std::size_t escritos = 0;
        while (quedan > 0) {
            char* out = salida.data() + escritos;
            std::size_t libre = salida.size() - escritos;
            std::size_t r = iconv(cd_, &in, &quedan, &out, &libre);
            escritos = salida.size() - libre;
            if (r != static_cast<std::size_t>(-1)) break;
            if (errno == E2BIG) {
                salida.resize(salida.size() * 2);
            } else {  // EILSEQ or EINVAL: a sequence the target lacks or a cut one
                auto [saltados, reemplazo] = saltar(std::string_view(in, quedan));
                in += saltados;
                quedan -= saltados;
                salida.resize(std::max(salida.size(), escritos + reemplazo.size() + 16));
                salida.replace(escritos, reemplazo.size(), reemplazo);
                escritos += reemplazo.size();
            }
        }
        salida.resize(escritos);
        return salida;
    }

  private:
    iconv_t cd_;
};

// Bytes of the character iconv stopped at; a broken sequence is skipped one byte at a time.
std::size_t largoUtf8(std::string_view t) {
    std::size_t i = 0;
    return leerCodigoUtf8(t, i) ? i : 1;
}

}  // namespace

bool esAscii(std::string_view bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

std::string cp1252AUtf8(std::string_view bytes) {
    if (esAscii(bytes)) return std::string(bytes);
    thread_local Conversor conversor("UTF-8", "CP1252");
    return conversor.convertir(bytes, [](std::string_view) {
        return std::pair<std::size_t, std::string_view>(1, "");  // undefined byte: dropped
    });
}

std::string utf8ACp1252(std::string_view utf8) {
    if (esAscii(utf8)) return std::string(utf8);
    thread_local Conversor conversor("CP1252", "UTF-8");
    return conversor.convertir(utf8, [](std::string_view resto) {
        return std::pair<std::size_t, std::string_view>(largoUtf8(resto), "?");
    });
}

std::string utf8ACp1252Estricto(std::string_view utf8) {
    if (esAscii(utf8)) return std::string(utf8);
    thread_local Conversor conversor("CP1252", "UTF-8");
    return conversor.convertir(
        utf8, [utf8](std::string_view resto) -> std::pair<std::size_t, std::string_view> {
            const std::size_t n = largoUtf8(resto);
            throw ErrorValor(
                "El texto " + extracto(utf8) +
                " tiene un carácter que cp1252 no admite: " + extracto(resto.substr(0, n)));
        });
}

}  // namespace qv4z
