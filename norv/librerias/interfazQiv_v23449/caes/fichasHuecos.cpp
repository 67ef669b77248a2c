// Window renovation sheets: the windows of the base project paired by name with those of the
// improved project, one record per window whose U changes, and the justification of the mean
// U before and after.
#include <string>
#include <unordered_map>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/caes/fichas.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv::caes {

using qv4z::formatoFijo;
using qv4z::redondear;

namespace {

// Dereferences each related record as a Hueco and leaves out those of another type, so callers get
// no null pointers. A project without the "huecos" relation gives an empty list, which both
// callers treat as a project with no windows.
std::vector<std::shared_ptr<Hueco>> huecosDe(const Proyecto& p) {
    std::vector<std::shared_ptr<Hueco>> r;
    if (!p.tiene("huecos")) return r;
    for (const auto& h : p.relacionados("huecos"))
        if (auto x = std::dynamic_pointer_cast<Hueco>(h)) r.push_back(std::move(x));
    return r;
}

// The windows of a project by name, each name's in the project's order: every window of the
// other project finds its namesakes without a walk of the list.
using HuecosPorNombre = std::unordered_map<std::string, std::vector<std::shared_ptr<Hueco>>>;
// A name used twice keeps both windows under one key, in list order, so front() is the first
// namesake. The returned map holds shared pointers and stays usable after the temporary list from
// huecosDe is gone.
HuecosPorNombre porNombre(const std::vector<std::shared_ptr<Hueco>>& huecos) {
    HuecosPorNombre res;
    for (const auto& h : huecos) res[texto(*h, "nombre")].push_back(h);
    return res;
}

const char* const kWm2K = "W/m<sup size=6 rise=3>2</sup>K";
const char* const kM2 = "m<sup size=6 rise=3>2</sup>";

// (1 - fm) · Uv + fm · UM = U of one window.
std::string formulaHueco(const Hueco& h) {
    // porcMarco is a percentage and the formula wants a fraction: 25 becomes "0.25". The U at the
    // end is Uhueco() itself and not the product of the printed factors, so those, cut to two
    // decimals, may not reproduce its last digit.
    const std::string fm = formatoFijo(h.getFloat("porcMarco") / 100.0, 2);
    return "(1 - " + fm + ") · " + formatoFijo(h.Uvidrio(), 2) + kWm2K + " + " + fm + " · " +
           formatoFijo(h.Umarco(), 2) + kWm2K + " = " + formatoFijo(h.Uhueco(), 2) + kWm2K;
}

// One product of the ΣUA line, such as 2.80 · 1.5 with their units. It ends in " +" so that terms
// can be appended blindly; sinUltimoMas takes the last one off.
std::string terminoUA(const Hueco& h) {
    return formatoFijo(h.Uhueco(), 2) + kWm2K + " · " + formatoFijo(h.getFloat("superficie"), 1) +
           kM2 + " +";
}

// A window counts as changed as the set's envelope elements do: its U falls below the base U at
// the host's two decimals, so an untouched window computed apart from the host's figure is not.
bool cambiaU(const Hueco& existente, const Hueco& mejorado) {
    // The order of the arguments matters: the existing window goes first and the improved one
    // second, so a window whose U rises is not counted.
    return bajaU(existente.Uhueco(), mejorado.Uhueco());
}

// The running sum without the " +" of its last term.
std::string sinUltimoMas(std::string suma, bool conTerminos) {
    // The two characters cut are the " +" that closes a term. Without terms the sum still ends in
    // its own "=" after a closing tag, and cutting would damage the markup, hence the flag.
    if (conTerminos) suma.resize(suma.size() - 2);
    return suma;
}

}  // namespace

modelo::Clase& Ficha_Res070_Hueco::claseModelo() {
    // The static reference makes the declaration and its registration run once, on the first call;
    // later calls return the same class. The related name "huecos" given here is the one the sheet
    // uses to find its records, apart from the relation of the same name on a project.
    static modelo::Clase& c =
        modelo::Declaracion<Ficha_Res070_Hueco>("Ficha_Res070_Hueco")
            .campos({
                modelo::ForeignKey("ficha")
                    .model<Ficha_Res070_envolvente_renovacionHuecos>()
                    .related_name("huecos"),
                modelo::FloatField("UhuecoExistente").verbose_name("UhuecoExistente").default_(0.0),
                modelo::FloatField("UhuecoMejorado").verbose_name("UhuecoMejorado").default_(0.0),
                modelo::FloatField("superficie").verbose_name("Superficie del hueco").default_(0.0),
            })
            .registrar();
    return c;
}

nlohmann::json Ficha_Res070_Hueco::get_dict_datos() const {
    // Records hold three decimals and are handed out with two: a stored 2.844 leaves as 2.84.
    return {{"UhuecoExistente", redondear(getFloat("UhuecoExistente"), 2)},
            {"UhuecoMejorado", redondear(getFloat("UhuecoMejorado"), 2)},
            {"superficie", redondear(getFloat("superficie"), 2)}};
}

modelo::Clase& Ficha_Res070_envolvente_renovacionHuecos::claseModelo() {
    // No fields of its own beyond those of Ficha: the window data lives in the Ficha_Res070_Hueco
    // records that point back to the sheet.
    static modelo::Clase& c =
        modelo::Declaracion<Ficha_Res070_envolvente_renovacionHuecos>(
            "Ficha_Res070_envolvente_renovacionHuecos", {&Ficha::claseModelo()})
            .registrar();
    return c;
}

Ficha_Res070_envolvente_renovacionHuecos::Ficha_Res070_envolvente_renovacionHuecos() {
    // The constructors of the derived sheets run after this one and call fijarTipo again with
    // their own code and title.
    fijarTipo("RES070", "Renovación o sustitución de ventanas en edificios de viviendas");
}

void Ficha_Res070_envolvente_renovacionHuecos::borrarHuecos() {
    // A sheet with no "huecos" relation has nothing to remove, so the method can be called before
    // the first calculation.
    if (!tiene("huecos")) return;
    for (const auto& h : relacionados("huecos")) h->delete_();
}

void Ficha_Res070_envolvente_renovacionHuecos::delete_() {
    // The records go first, while the sheet they are reached through still exists.
    borrarHuecos();
    Ficha::delete_();
}

// Pairs windows by name and writes one record for each base window whose U falls. The improved
// project is read after reconstruirMejorado has run, and base windows without a namesake end up in
// avisoProcesado instead of stopping the calculation.
void Ficha_Res070_envolvente_renovacionHuecos::get_parametros_calculo() {
    ConjuntoMedidaMejora& conjunto = conjuntoExigido();
    reconstruirMejorado(conjunto);
    // A new run replaces the records and the warning of the last one.
    borrarHuecos();
    set("avisoProcesado", "");
    const auto mejorados = porNombre(huecosDe(conjunto.proyectoMejoradoExigido()));
    // shared_from_this needs the sheet to be owned by a shared_ptr already; on a sheet built on
    // the stack it would throw. The pointer is what links each record to this sheet.
    auto yo =
        std::dynamic_pointer_cast<Ficha_Res070_envolvente_renovacionHuecos>(shared_from_this());
    std::vector<std::string> noEncontrados;
    for (const auto& existente : huecosDe(conjunto.proyectoExigido())) {
        const std::string nombre = texto(*existente, "nombre");
        std::shared_ptr<Hueco> mejorado;
        // With several improved windows of the same name the first in the project's order is
        // taken. Two base windows called V1 are both compared with that same one, and each can
        // give its own record.
        if (auto it = mejorados.find(nombre); it != mejorados.end()) mejorado = it->second.front();
        if (!mejorado) {
            noEncontrados.push_back(nombre);
            continue;
        }
        // Both windows exist but U does not fall, so there is neither a record nor a warning:
        // avisoProcesado speaks of missing names alone.
        if (!cambiaU(*existente, *mejorado)) continue;
        auto r = modelo::crear<Ficha_Res070_Hueco>();
        r->set("ficha", yo);
        r->set("UhuecoExistente", redondear(existente->Uhueco(), 3));
        r->set("UhuecoMejorado", redondear(mejorado->Uhueco(), 3));
        // The area comes from the existing window, not from the improved one.
        r->set("superficie", redondear(existente->getFloat("superficie"), 3));
    }
    const char* const motivo =
        " no se ha encontrado en el estado reformado. Es necesario que los huecos se llamen igual "
        "en el caso base y en el mejorado\n";
    const char* const motivoVarios =
        " no se han encontrado en el estado reformado. Es necesario que los huecos se llamen "
        "igual en el caso base y en el mejorado\n";
    // When no name is missing, neither branch runs and avisoProcesado keeps the empty text set at
    // the start.
    if (noEncontrados.size() == 1) {
        set("avisoProcesado", "El hueco " + noEncontrados[0] + motivo);
    } else if (noEncontrados.size() > 1) {
        std::string nombres;
        // The separator goes before each name but the first: V1 and V2 give "V1 ,V2".
        for (const auto& n : noEncontrados) nombres += (nombres.empty() ? "" : " ,") + n;
        set("avisoProcesado", "Los huecos " + nombres + motivoVarios);
    }
}

// Builds the text straight from the two projects, not from the stored records. It does the pairing
// again with the same cambiaU test, and keeps the printed terms and the numeric totals in step
// within one loop.
std::string Ficha_Res070_envolvente_renovacionHuecos::getJustificacion() const {
    ConjuntoMedidaMejora& conjunto = conjuntoExigido();
    const auto existentes = huecosDe(conjunto.proyectoExigido());
    const auto mejorados = porNombre(huecosDe(conjunto.proyectoMejoradoExigido()));
    std::string t =
        "U<sub size=6 rise=3>H</sub> = (1 - fm) · U<sub size=6 rise=3>v</sub> +  fm · U<sub "
        "size=6 rise=3>M</sub><br/>\n        <greek>S</greek>UA = <greek>S</greek>UA<sub size=6 "
        "rise=3>H</sub><br/>\n        <greek>S</greek>A =<greek>S</greek>A<sub size=6 "
        "rise=3>H</sub> + <greek>S</greek>A<sub size=6 rise=3>H</sub><br/>        \n        "
        "<br/><u>Listado huecos que han cambiado:</u> <br/>";
    std::string sumaExistentes = "<br/><greek>S</greek>UA<sub size=6 rise=3>H_existentes</sub>=";
    std::string sumaMejorados = "<br/><greek>S</greek>UA<sub size=6 rise=3>H_mejoraddos</sub>=";
    std::string sumaAreas = "<br/><greek>S</greek>A<sub size=6 rise=3>H</sub>=";
    double uaExistentes = 0.0, uaMejorados = 0.0, area = 0.0;
    // Becomes true with the first term. The three sums grow together, so one flag tells
    // sinUltimoMas about all of them.
    bool conTerminos = false;
    for (const auto& e : existentes) {
        const std::string nombre = texto(*e, "nombre");
        const auto it = mejorados.find(nombre);
        // A window with no namesake is left out silently here; the warning about it belongs to
        // get_parametros_calculo.
        if (it == mejorados.end()) continue;
        for (const auto& m : it->second) {
            if (!cambiaU(*e, *m)) continue;
            // The name is free text placed inside markup, so it is escaped before it is joined.
            t += "\n" + escaparMarcas(nombre) + ": " + formulaHueco(*e) + " ->  " +
                 formulaHueco(*m) + " <br/>";
            sumaExistentes += terminoUA(*e);
            sumaMejorados += terminoUA(*m);
            sumaAreas += formatoFijo(e->getFloat("superficie"), 1) + kM2 + " +";
            // The totals use unrounded U values and areas while the terms show two decimals and
            // one, so adding up the printed terms can differ slightly from the printed total.
            uaExistentes += e->Uhueco() * e->getFloat("superficie");
            uaMejorados += m->Uhueco() * m->getFloat("superficie");
            area += e->getFloat("superficie");
            conTerminos = true;
        }
    }
    t += "\n";
    t += sinUltimoMas(sumaExistentes, conTerminos) + " = " + formatoFijo(uaExistentes, 1) +
         "W/K <br/>";
    t += sinUltimoMas(sumaMejorados, conTerminos) + " = " + formatoFijo(uaMejorados, 1) +
         "W/K <br/>";
    t += sinUltimoMas(sumaAreas, conTerminos) + " = " + formatoFijo(area, 1) + kM2 + " <br/>";
    // Without changed windows the area is zero and the means are left out, which avoids the
    // division. Otherwise each mean is weighted by area: 2.0 m² at 3.00 and 3.0 m² at 2.00 give
    // 12.0 W/K over 5.0 m², that is 2.40.
    if (area != 0.0) {
        t += "<br/>U<sub size=6 rise=3>H_existentes</sub> = " + formatoFijo(uaExistentes, 1) +
             "W/K   /  " + formatoFijo(area, 1) + kM2 + " = " +
             formatoFijo(uaExistentes / area, 2) + kWm2K;
        t += "<br/>U<sub size=6 rise=3>H_mejorados</sub> = " + formatoFijo(uaMejorados, 1) +
             "W/K /  " + formatoFijo(area, 1) + kM2 + " = " + formatoFijo(uaMejorados / area, 2) +
             kWm2K;
    }
    return t;
}

nlohmann::json Ficha_Res070_envolvente_renovacionHuecos::get_listado_huecos() const {
    nlohmann::json r = nlohmann::json::array();
    // A sheet without records yields an empty array, not null, so the "huecos" key holds a list
    // either way.
    if (!tiene("huecos")) return r;
    for (const auto& h : relacionados("huecos"))
        r.push_back(std::dynamic_pointer_cast<Ficha_Res070_Hueco>(h)->get_dict_datos());
    return r;
}

nlohmann::json Ficha_Res070_envolvente_renovacionHuecos::get_dict_datos() const {
    // The justification is composed anew on each call and needs both projects of the set, while
    // "huecos" shows the records of the last calculation.
    const std::string j = getJustificacion();
    return {{"codigo", texto(*this, "codigo")},
            {"duracion", getFloat("duracion")},
            {"huecos", get_listado_huecos()},
            {"justificacion", j}};
}

modelo::Clase& Ficha_Res071_envolvente_renovacionHuecos::claseModelo() {
    // Declares the RES070 class as parent, whose claseModelo call registers it first if needed.
    // The calculation, records and justification are inherited unchanged.
    static modelo::Clase& c = modelo::Declaracion<Ficha_Res071_envolvente_renovacionHuecos>(
                                  "Ficha_Res071_envolvente_renovacionHuecos",
                                  {&Ficha_Res070_envolvente_renovacionHuecos::claseModelo()})
                                  .registrar();
    return c;
}

Ficha_Res071_envolvente_renovacionHuecos::Ficha_Res071_envolvente_renovacionHuecos() {
    // The trailing blank belongs to the code.
    fijarTipo("RES071 ",
              "Renovación o sustitución de ventanas en edificios de viviendas (Canarias)");
}

modelo::Clase& Ficha_Ter060_envolvente_renovacionHuecos::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<Ficha_Ter060_envolvente_renovacionHuecos>(
                                  "Ficha_Ter060_envolvente_renovacionHuecos",
                                  {&Ficha_Res070_envolvente_renovacionHuecos::claseModelo()})
                                  .registrar();
    return c;
}

Ficha_Ter060_envolvente_renovacionHuecos::Ficha_Ter060_envolvente_renovacionHuecos() {
    fijarTipo("TER060", "Renovación o sustitución de ventanas en edificios terciarios existentes");
}

modelo::Clase& Ficha_Ter061_envolvente_renovacionHuecos::claseModelo() {
    // The parent here is TER060, itself a child of RES070, so three fijarTipo calls run during
    // construction and the last one stands.
    static modelo::Clase& c = modelo::Declaracion<Ficha_Ter061_envolvente_renovacionHuecos>(
                                  "Ficha_Ter061_envolvente_renovacionHuecos",
                                  {&Ficha_Ter060_envolvente_renovacionHuecos::claseModelo()})
                                  .registrar();
    return c;
}

Ficha_Ter061_envolvente_renovacionHuecos::Ficha_Ter061_envolvente_renovacionHuecos() {
    fijarTipo("TER061",
              "Renovación o sustitución de ventanas en edificios terciarios existentes "
              "(Canarias)");
}

}  // namespace norv::interfazQiv::caes
