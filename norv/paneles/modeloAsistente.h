// What the measure-set windows ask of the plug-in's catalogue model: the
// working project's sets and its export to the host. By default they go to
// the working and auxiliary projects of vg(); tests install their own. A call
// while one is missing throws std::logic_error, so a window never acts on a
// project it cannot reach.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace norvModels {
class ConjuntoMedidaMejora;
}

namespace norv::paneles {

struct ModeloAsistente {
    // The working project's set of that name (made when there is none).
    std::function<std::shared_ptr<norvModels::ConjuntoMedidaMejora>(const std::string& nombre)>
        crearOModificarConjunto;
    // Marks the set as one of ours (esNorv).
    std::function<void(norvModels::ConjuntoMedidaMejora&)> marcarEsNorv;
    // Hands the working project back to the host.
    std::function<void()> exportarAInterfazQiv;
    // After that: one line per record the host keeps without some of its
    // values (a project read again from the host will lack them); none given,
    // no lines.
    std::function<std::vector<std::string>()> avisosGuardado;
    // Names of the auxiliary project's sets, in order.
    std::function<std::vector<std::string>()> nombresConjuntos;
    // Names of the host's measure groups, in its order: a new set takes the place of the group
    // of its name when the plug-in is left.
    std::function<std::vector<std::string>()> nombresGrupos;
};

// The catalogue model's own: a set made in vg().proyecto also joins the
// auxiliary project's sets; without a working project, making a set is an
// error and leaving exports nothing.
ModeloAsistente modeloDelCatalogo();

void fijarModeloAsistente(ModeloAsistente m);
const ModeloAsistente& modeloAsistente();

std::shared_ptr<norvModels::ConjuntoMedidaMejora> crearOModificarConjunto(
    const std::string& nombre);
void marcarEsNorv(norvModels::ConjuntoMedidaMejora& conjunto);
// The export, then the lines of avisosGuardado.
std::vector<std::string> exportarProyectoAInterfazQiv();
std::vector<std::string> nombresConjuntosAuxiliar();
std::vector<std::string> nombresGruposAnfitrion();

}  // namespace norv::paneles
