// A project in zone D3 with a south wall and a flat roof, for the openings' tests.
#pragma once

#include <memory>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/proteccionSolar.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace pruebas {

// Each test makes its own on the stack, so changing the project's zone or the wall's orientation
// in one test does not affect another.
struct ObraHuecos {
    std::shared_ptr<norv::interfazQiv::Proyecto> p;
    std::shared_ptr<norv::interfazQiv::Cerramiento> muro, cubierta;

    ObraHuecos() {
        using norv::interfazQiv::Cerramiento;
        p = modelo::crear<norv::interfazQiv::Proyecto>();
        // The limits of the 2020 checks follow this zone; tests overwrite it to reach other
        // letters.
        p->set("HE1", "D3");
        muro = modelo::crear<Cerramiento>({{"proyecto", p}, {"nombre", "Fachada sur"}});
        muro->set("tipo", "Fachada");
        muro->set("orientacion", "Sur");
        cubierta = modelo::crear<Cerramiento>({{"proyecto", p}, {"nombre", "Cubierta plana"}});
        // No orientation is set on the roof: its openings report "Techo" by themselves.
        cubierta->set("tipo", "Cubierta");
    }

    // A known window of glass U 2.7, g 0.75, frame 5.7, frame share 30, 1.2 × 1.5.
    std::shared_ptr<norv::interfazQiv::HuecoConocido> conocido(bool enCubierta = false) {
        // Goes through the factory so the area is derived, 1.2 × 1.5 = 1.8. Every call makes a
        // separate window, all of them named V1.
        return norv::interfazQiv::Hueco::crearConArgumentos<norv::interfazQiv::HuecoConocido>(
            {{"proyecto", p},
             {"cerramiento", enCubierta ? cubierta : muro},
             {"nombre", "V1"},
             {"longitud", 1.2},
             {"altura", 1.5},
             {"porcMarco", 30.0},
             {"UvidrioConocido", 2.7},
             {"GvidrioConocido", 0.75},
             {"UmarcoConocido", 5.7}});
    }
};

template <class T>
std::shared_ptr<T> dispositivo(const std::shared_ptr<norv::interfazQiv::Hueco>& h,
                               modelo::Valores valores = {}) {
    // The list was taken by value, so adding the opening leaves the caller's untouched. Sizes are
    // not taken from the opening here; a test that needs them passes them.
    valores.insert(valores.begin(), {"hueco", h});
    return modelo::crear<T>(valores);
}

}  // namespace pruebas
