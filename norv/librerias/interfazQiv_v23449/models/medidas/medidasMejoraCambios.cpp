// What a services measure changes against its base project: the installations
// of each kind that have no identical counterpart on the other side, and the
// yes/no questions the savings certificates ask of them.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

using qv4z::Valor;
using Instalaciones = InstalacionesAuxiliar::Instalaciones;

// --- shared helpers --------------------------------------------------------------

Valor filaInstalacion(modelo::Model& instalacion) {
    // The pointer form of dynamic_cast gives null for another type instead of throwing, so a
    // record that is no installation ends in an ErrorModelo carrying its class name.
    auto* i = dynamic_cast<Instalacion*>(&instalacion);
    if (!i) throw modelo::ErrorModelo(instalacion.nombreClase() + " no es una instalación");
    // This exported row is the whole identity used for pairing: two installations count as the
    // same when their rows compare equal, whatever their ids or owners.
    return i->exportarAAplicacionQiv();
}

// Gives a copy that can outlive the project it came from and is listed by neither a project nor a
// measure. The caller's pointer is what keeps it alive, together with its storage tank if the
// original has one.
std::shared_ptr<modelo::Model> copiaSueltaInstalacion(const modelo::Model& instalacion) {
    auto copia = modelo::duplicar(instalacion, {{"proyecto", nullptr}, {"medida", nullptr}});
    // Taking the copy out of its registry does not destroy it, because `copia` still holds a
    // reference.
    copia->delete_();
    // The tank is looked up on the original, and most of what follows matters only when there is
    // one; without it the plain copy is enough.
    const auto deposito = instalacion.relacionado("depositoAcumulacion");
    if (!deposito) return copia;
    // The tank copy leaves its registry but stays in the copy's list, which holds
    // it only weakly: the pointer handed out owns both, so they go together
    // with its last holder, and no registry keeps either.
    auto copiaDeposito = deposito->duplicar({{"equipoGeneracion", copia}});
    copiaDeposito->delete_(copia->clase());
    struct CopiaConDeposito {
        std::shared_ptr<modelo::Model> copia, deposito;
    };
    auto ambas =
        std::make_shared<CopiaConDeposito>(CopiaConDeposito{copia, std::move(copiaDeposito)});
    // This is the aliasing constructor of shared_ptr: the result points at the copy but shares
    // ownership of the struct, so dropping the last such pointer releases the copy and the tank at
    // once. Returning `copia` itself would let the tank die here, since the copy's list holds it
    // only weakly.
    return {ambas, copia.get()};
}

// Cancels equal rows one against one and returns what is left: first the base records without a
// counterpart, as loose copies, then the measure's own records without one, not copied. With base
// rows A, A, B and improved rows A, C, the first list holds copies of A and B and the second holds
// C. Both keep their input order.
std::pair<Instalaciones, Instalaciones> emparejarPorFilaHost(const Instalaciones& base,
                                                             const Instalaciones& mejora) {
    // The base records' rows are worked out once, when first compared; a copy
    // would give the same row, so only the ones left over are copied.
    std::vector<std::pair<std::shared_ptr<modelo::Model>, std::optional<Valor>>> libres;
    // An empty optional marks a row not yet worked out; the search below fills it in on first use
    // and later searches reuse it.
    for (const auto& b : base) libres.emplace_back(b, std::nullopt);
    Instalaciones sinPar;
    for (const auto& m : mejora) {
        const Valor fila = filaInstalacion(*m);
        auto it = std::find_if(libres.begin(), libres.end(), [&](auto& libre) {
            if (!libre.second) libre.second = filaInstalacion(*libre.first);
            return *libre.second == fila;
        });
        // A matched base record is erased so that it can answer for one improved record only.
        // Without that, two equal new units would both pair with a single old one and the added
        // unit would go unnoticed.
        if (it == libres.end())
            sinPar.push_back(m);
        else
            libres.erase(it);
    }
    Instalaciones restoBase;
    for (const auto& [b, _] : libres) restoBase.push_back(copiaSueltaInstalacion(*b));
    return {restoBase, sinPar};
}

// The order of the arguments matters: the boiler is sought among the base classes and the heat
// pump among the improved ones. {"CalderaEstimada"} with {"BombaDeCalor"} gives true, the same
// lists swapped give false, and so does an empty list on either side.
bool hayCalderaYBombaDeCalor(const std::vector<std::string>& clasesCB,
                             const std::vector<std::string>& clasesCM) {
    const auto hay = [](const std::vector<std::string>& clases,
                        std::initializer_list<std::string_view> nombres) {
        return std::any_of(clases.begin(), clases.end(), [&](const std::string& c) {
            return std::find(nombres.begin(), nombres.end(), c) != nombres.end();
        });
    };
    // Names are compared whole, so a new boiler class counts only once it is added to this list;
    // the same goes for the heat pumps below.
    const bool caldera =
        hay(clasesCB, {"Caldera", "CalderaConocida", "CalderaEstimada", "CalderaEstimadaPorCurva"});
    const bool bomba = hay(clasesCM, {"BombaDeCalor", "BombaDeCalorConocida",
                                      "BombaDeCalorEstimada", "BombaDeCalorEstimadaPorCurva"});
    return caldera && bomba;
}

namespace {

bool distintoDeCero(const modelo::Model& r, const char* campo) {
    return r.getValor(campo) != Valor(0.0);
}

// Renewable, generating no electricity, and for hot water alone.
bool esSolarTermicaACS(const modelo::Model& c) {
    // Together with the return below, which requires porcCal and porcRef to be zero, this comes
    // down to porcACS being nonzero. A contribution with porcACS 60 and zeros elsewhere passes;
    // adding porcCal 20 makes it fail.
    const bool renovable = distintoDeCero(c, "porcACS") || distintoDeCero(c, "porcCal") ||
                           distintoDeCero(c, "porcRef");
    // One nonzero field among the five is enough to rule the contribution out, recovered heat and
    // consumed energy included.
    bool electricidad = false;
    for (const char* campo : {"energiaGenerada", "calorRecuperadoACS", "calorRecuperadoCal",
                              "frioRecuperado", "energiaConsumida"})
        electricidad = electricidad || distintoDeCero(c, campo);
    return renovable && !electricidad && !distintoDeCero(c, "porcCal") &&
           !distintoDeCero(c, "porcRef");
}

std::vector<std::string> nombresClase(const Instalaciones& lista) {
    std::vector<std::string> res;
    for (const auto& r : lista) res.push_back(r->nombreClase());
    return res;
}

// Joins the lists in the order given and drops no duplicates; the elements are the same records,
// not copies.
Instalaciones unir(std::initializer_list<Instalaciones> listas) {
    Instalaciones res;
    for (const auto& l : listas) res.insert(res.end(), l.begin(), l.end());
    return res;
}

}  // namespace

bool haySolarTermicaACS(const Instalaciones& contribuciones) {
    return std::any_of(contribuciones.begin(), contribuciones.end(),
                       [](const auto& c) { return esSolarTermicaACS(*c); });
}

// --- change lists -----------------------------------------------------------------

using Cambios = MedidaMejoraInstalaciones::Cambios;

// Hot water and heating generators, the three-service ones included on both
// sides, so a three-service generator kept as it was finds its counterpart.
Cambios MedidaMejoraInstalaciones::get_cambios_medida_SoloACS_SoloCal_Mixto2() {
    const auto p = proyectoBase();
    // The lists are joined before pairing, so a record can find its counterpart in a list of
    // another kind as long as the rows are equal.
    return emparejarPorFilaHost(unir({p->instalacionesSoloACS(), p->instalacionesSoloCal(),
                                      p->instalacionesMixto2(), p->instalacionesMixto3()}),
                                unir({instalacionesSoloACS(), instalacionesSoloCal(),
                                      instalacionesMixto2(), instalacionesMixto3()}));
}
Cambios MedidaMejoraInstalaciones::get_cambios_medida_SoloRef() {
    return emparejarPorFilaHost(proyectoBase()->instalacionesSoloRef(), instalacionesSoloRef());
}
Cambios MedidaMejoraInstalaciones::get_cambios_medida_Clima() {
    return emparejarPorFilaHost(proyectoBase()->instalacionesClima(), instalacionesClima());
}
Cambios MedidaMejoraInstalaciones::get_cambios_medida_Mixto3() {
    // Three-service generators also take part in get_cambios_medida_SoloACS_SoloCal_Mixto2, so a
    // changed one can appear in both results; adding the two together could count it twice.
    return emparejarPorFilaHost(proyectoBase()->instalacionesMixto3(), instalacionesMixto3());
}
Cambios MedidaMejoraInstalaciones::get_cambios_medida_ventiladores() {
    return emparejarPorFilaHost(proyectoBase()->ventiladores(), ventiladores());
}
Cambios MedidaMejoraInstalaciones::get_cambios_medida_bombas() {
    return emparejarPorFilaHost(proyectoBase()->bombas(), bombas());
}
Cambios MedidaMejoraInstalaciones::get_cambios_medida_torresRefrigeracion() {
    return emparejarPorFilaHost(proyectoBase()->torresRefrigeracion(), torresRefrigeracion());
}
Cambios MedidaMejoraInstalaciones::get_cambios_medida_ContribucionesEnergeticas() {
    return emparejarPorFilaHost(proyectoBase()->contribucionesEnergeticas(),
                                contribucionesEnergeticas());
}

// --- change tests -------------------------------------------------------------------

bool MedidaMejoraInstalaciones::hay_cambios_instalaciones_iluminacion() {
    const auto p = proyectoBase();
    // The set's lighting is its first services measure's, else the base project's.
    return p->potenciaInstaladaIluminacion() != conjunto()->potenciaInstaladaIluminacion();
}
bool MedidaMejoraInstalaciones::hay_cambio_caldera_por_BdC() {
    // Both halves are needed here: `cb` is what the base project loses and `cm` what the measure
    // brings in. If the base has boilers A and B and the measure keeps A and adds a heat pump, A
    // cancels out, `cb` holds B, `cm` holds the heat pump, and the answer is yes.
    const auto [cb, cm] = get_cambios_medida_SoloACS_SoloCal_Mixto2();
    return hayCalderaYBombaDeCalor(nombresClase(cb), nombresClase(cm));
}
bool MedidaMejoraInstalaciones::hay_cambios_instalaciones_soloACS_soloCal_mixto2() {
    // Only the measure's unmatched records count, here and in the sibling tests that read
    // `second`: taking a generator away without adding or altering another gives false. The
    // pairing is redone on each call, copies of the base leftovers included.
    return !get_cambios_medida_SoloACS_SoloCal_Mixto2().second.empty();
}
bool MedidaMejoraInstalaciones::hay_cambios_instalaciones_refrigeracion() {
    return !get_cambios_medida_SoloRef().second.empty();
}
bool MedidaMejoraInstalaciones::hay_cambios_instalaciones_clima() {
    return !get_cambios_medida_Clima().second.empty();
}
bool MedidaMejoraInstalaciones::hay_cambios_instalaciones_mixto3() {
    return !get_cambios_medida_Mixto3().second.empty();
}
bool MedidaMejoraInstalaciones::hay_cambios_instalaciones_ventiladores() {
    return !get_cambios_medida_ventiladores().second.empty();
}
bool MedidaMejoraInstalaciones::hay_cambios_instalaciones_bombas() {
    return !get_cambios_medida_bombas().second.empty();
}
bool MedidaMejoraInstalaciones::hay_cambios_instalaciones_torresRefrigeracion() {
    return !get_cambios_medida_torresRefrigeracion().second.empty();
}
bool MedidaMejoraInstalaciones::hay_cambios_instalacionesTermicas_o_iluminacion() {
    // The lighting test comes first and does no pairing; the || chain stops at the first yes, so
    // later lists are compared only while the answer is still no.
    return hay_cambios_instalaciones_iluminacion() ||
           hay_cambios_instalaciones_soloACS_soloCal_mixto2() ||
           hay_cambios_instalaciones_refrigeracion() || hay_cambios_instalaciones_clima() ||
           hay_cambios_instalaciones_mixto3();
}
bool MedidaMejoraInstalaciones::hay_cambios_instalacionesTermicas_iluminacion_equiposTerciario() {
    // Widens the previous test with fans, pumps and cooling towers. Energy contributions are in
    // neither, so a caller that cares about them has to ask separately.
    return hay_cambios_instalacionesTermicas_o_iluminacion() ||
           hay_cambios_instalaciones_ventiladores() || hay_cambios_instalaciones_bombas() ||
           hay_cambios_instalaciones_torresRefrigeracion();
}
bool MedidaMejoraInstalaciones::hay_cambios_instalaciones_contribucionesEnergeticas() {
    return !get_cambios_medida_ContribucionesEnergeticas().second.empty();
}
bool MedidaMejoraInstalaciones::hay_cambios_instalaciones_SolarTermicaACS() {
    // Looks only at contributions that are new or altered; a solar one already in the base project
    // with an equal row has been paired off and does not count.
    return haySolarTermicaACS(get_cambios_medida_ContribucionesEnergeticas().second);
}

}  // namespace norv::interfazQiv
