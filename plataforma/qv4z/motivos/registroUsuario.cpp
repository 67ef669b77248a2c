#include "plataforma/qv4z/motivos/registroUsuario.h"

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string_view>

namespace qv4z::motivos {

namespace {

// The level of a log line as the user reads it.
class NivelEnEspanol : public spdlog::custom_flag_formatter {
  public:
    void format(const spdlog::details::log_msg& m, const std::tm&,
                spdlog::memory_buf_t& destino) override {
        const std::string_view t = m.level >= spdlog::level::err ? "Error" : "Aviso";
        destino.append(t.data(), t.data() + t.size());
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
    formato->add_flag<NivelEnEspanol>('*').set_pattern(prefijo + ": %*: %v");
    registro->set_formatter(std::move(formato));
    registro->set_level(spdlog::level::warn);
    spdlog::set_default_logger(std::move(registro));
}

}  // namespace qv4z::motivos
