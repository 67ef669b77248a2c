// Copies of the samples whose host installations have lost some generators, as a user empties
// them in the host: the host rates each with its default systems for the services left without
// one (valid but for the missing installations).
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/valor/posicionesHost.h"
#include "tests/comun/muestrasQiv.h"

namespace pruebas {

// The heating generators of the dwelling sample (the electric radiators, and the community
// boiler that also heats part of its hot water) and its electric water heaters.
inline const std::set<std::string> kCalefaccionViviendas = {"Radiadores eléctricos",
                                                            "Caldera comunitaria de gas"};
inline const std::set<std::string> kCalefaccionYACSViviendas = {
    "Radiadores eléctricos", "Caldera comunitaria de gas", "Termos eléctricos"};
// The office sample's boiler, its only heating.
inline const std::set<std::string> kCalderaOficinas = {"Caldera de gas"};

// The sample `muestra` written to `destino` without the generators of those names in its own
// installations (the measure sets' copies of them are left as they are).
inline void copiaSinGeneradores(const char* muestra, const std::filesystem::path& destino,
                                const std::set<std::string>& nombres) {
    namespace pos = qv4z::posiciones;
    qv4z::application::registrarClasesHost();
    auto host = qv4z::application::leerArchivoProyectoHost(muestraQiv(muestra));
    auto& grupos = host.datosInstalaciones.comoLista();
    for (int g = pos::datosInstalaciones::primerGrupoGeneradores;
         g <= pos::datosInstalaciones::ultimoGrupoGeneradores; ++g) {
        auto& filas = grupos[g].comoLista();
        std::erase_if(filas, [&](const qv4z::Valor& f) {
            return nombres.contains(f[pos::generador::nombre].comoTexto());
        });
    }
    qv4z::application::escribirArchivoProyectoHost(destino, host);
}

}  // namespace pruebas
