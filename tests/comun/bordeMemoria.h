// Real large buildings at the memory bound's edge: the dwelling sample's envelope copied as many
// times as puts a project where a test needs it, found from the estimate without building each
// size (every copy adds the same to what the estimate counts).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>

#include "norv/librerias/interfazQiv_v23449/models/proyecto/cargaProyecto.h"
#include "tests/comun/proyectosGrandes.h"

namespace pruebas {

// The host project `origen` with `mas` more copies of its first measure group, and its envelope
// there `copias` times.
inline qv4z::application::ProyectoHost copiasConGrupos(const std::filesystem::path& origen,
                                                       int copias, int mas) {
    qv4z::application::registrarClasesHost();
    auto host = qv4z::application::leerArchivoProyectoHost(origen);
    copiarEnvolvente(host, copias);
    if (mas) copiarConjunto(host, mas);
    return host;
}

// The estimate's counts of `origen` with `mas` more groups and its envelope there `copias`
// times, from those of one and two copies.
class CargaPorCopias {
  public:
    CargaPorCopias(const std::filesystem::path& origen, int mas)
        : uno_(norv::interfazQiv::cargaProyecto(copiasConGrupos(origen, 1, mas))),
          dos_(norv::interfazQiv::cargaProyecto(copiasConGrupos(origen, 2, mas))) {}

    norv::interfazQiv::CargaProyecto en(int copias) const {
        auto c = uno_;
        const auto k = static_cast<std::uint64_t>(copias - 1);
        for (auto campo :
             {&norv::interfazQiv::CargaProyecto::elementos,
              &norv::interfazQiv::CargaProyecto::huecos, &norv::interfazQiv::CargaProyecto::puentes,
              &norv::interfazQiv::CargaProyecto::zonas,
              &norv::interfazQiv::CargaProyecto::instalaciones,
              &norv::interfazQiv::CargaProyecto::patrones,
              &norv::interfazQiv::CargaProyecto::composiciones,
              &norv::interfazQiv::CargaProyecto::informacion,
              &norv::interfazQiv::CargaProyecto::valores})
            c.*campo += k * (dos_.*campo - uno_.*campo);
        return c;
    }

    // The fewest copies, up to `hasta`, for which `cumple(copias, counts)` holds; 0 when none.
    int primeraQue(const std::function<bool(int, const norv::interfazQiv::CargaProyecto&)>& cumple,
                   int hasta = 3000) const {
        for (int copias = 1; copias <= hasta; ++copias)
            if (cumple(copias, en(copias))) return copias;
        return 0;
    }

  private:
    norv::interfazQiv::CargaProyecto uno_, dos_;
};

// Whether one more group that holds no measure would be taken on a project of load `c`.
inline bool cabeOtroGrupo(norv::interfazQiv::CargaProyecto c) {
    ++c.conjuntos;
    return c.memoria() <= norv::interfazQiv::kMemoriaMaximaProyecto;
}

}  // namespace pruebas
