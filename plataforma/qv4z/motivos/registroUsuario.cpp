#include "plataforma/qv4z/motivos/registroUsuario.h"

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string_view>

namespace qv4z::motivos {

namespace {

// The level of a log line as the user reads it, "Error: " or "Aviso: "; nothing for a message
// that starts with that word already ("Error en el archivo de configuración ...").
class NivelEnEspanol : public spdlog::custom_flag_formatter {
  public:
    void format(const spdlog::details::log_msg& m, const std::tm&,
                spdlog::memory_buf_t& destino) override {
        const std::string_view t = m.level >= spdlog::level::err ? "Error" : "Aviso";
        const std::string_view texto(m.payload.data(), m.payload.size());
        if (texto.starts_with(t) && texto.size() > t.size() &&
            (texto[t.size()] == ' ' || texto[t.size()] == ':'))
            return;
        destino.append(t.data(), t.data() + t.size());
        destino.append(std::string_view(": "));
    }
    std::unique_ptr<custom_flag_formatter> clone() const override {
        return std::make_unique<NivelEnEspanol>();
    }
};

}  // namespace

void registroEnErrorEstandar(const std::string& prefijo) {
    auto registro =
        std::make_shared<spdlog::logger>("norv", std::make_shared<spdlog::sinks::stderr_sink_mt>());
    auto formato = std::make_unique<spdlog::pattern_formatter>();
    formato->add_flag<NivelEnEspanol>('*').set_pattern(prefijo + ": %*%v");
    registro->set_formatter(std::move(formato));
    registro->set_level(spdlog::level::warn);
    spdlog::set_default_logger(std::move(registro));
}

}  // namespace qv4z::motivos
