// Envelope records the round-trip tests add to a project: a slab-edge bridge on
// a wall and a neighbouring building, a shading pattern of one polygon.
#pragma once

#include <memory>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace pruebas {

// The round trips' slab-edge bridge on `muro` and their neighbouring
// building, a pattern of one polygon.
inline std::shared_ptr<norv::interfazQiv::PuenteTermico> puenteFrenteForjado(
    const std::shared_ptr<norv::interfazQiv::Cerramiento>& muro, double longitud) {
    auto puente = norv::interfazQiv::PuenteTermico::crear(muro);
    puente->set("nombre", "Frente de forjado");
    puente->set("tipo", "Encuentro de fachada con forjado");
    puente->set("transmitanciaTermicaLineal", 0.41);
    puente->set("longitud", longitud);
    return puente;
}

inline std::shared_ptr<norv::interfazQiv::PatronSombra> patronEdificioVecino(
    const std::shared_ptr<norv::interfazQiv::Proyecto>& p) {
    auto patron = modelo::crear<norv::interfazQiv::PatronSombra>(
        {{"proyecto", p}, {"nombre", "Edificio vecino"}});
    modelo::crear<norv::interfazQiv::PoligonoSombra>({{"patronSombra", patron},
                                                      {"acimut1", -30.0},
                                                      {"elevacion1", 0.0},
                                                      {"acimut2", 30.0},
                                                      {"elevacion2", 0.0},
                                                      {"acimut3", 30.0},
                                                      {"elevacion3", 25.0},
                                                      {"acimut4", -30.0},
                                                      {"elevacion4", 25.0}});
    return patron;
}

}  // namespace pruebas
