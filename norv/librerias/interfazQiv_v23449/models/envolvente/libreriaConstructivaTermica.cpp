// The layers of a construction system: its fourteen slots, and the
// transmittance and mass they give.
#include <array>
#include <cmath>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"

namespace norv::interfazQiv {

double transmitanciaCapas(std::span<const CapaTermica> capas) {
    if (capas.empty()) throw ErrorCapaTermica(0, "no tiene ninguna capa");
    double R = 0.0;  // m²·K/W
    for (std::size_t i = 0; i < capas.size(); ++i) {
        const auto& c = capas[i];
        const int n = static_cast<int>(i + 1);
        // A thickness of 0 is accepted and adds no resistance, while the conductivity is a divisor
        // and must be above 0. isfinite also stops NaN, which would pass both comparisons.
        if (!std::isfinite(c.espesor_m) || c.espesor_m < 0.0)
            throw ErrorCapaTermica(n, "el espesor no es válido");
        if (!std::isfinite(c.conductividad_WmK) || c.conductividad_WmK <= 0.0)
            throw ErrorCapaTermica(n, "la conductividad debe ser mayor que 0");
        R += c.espesor_m / c.conductividad_WmK;
    }
    // Layers that all have zero thickness pass the loop one by one, but their sum of 0 would make
    // U infinite.
    if (!(R > 0.0)) throw ErrorCapaTermica(0, "las capas no tienen espesor");
    return 1.0 / R;
}

// Density times thickness, summed: 0.10 m at 1000 kg/m³ and 0.04 m at 30 kg/m³ give 101.2 kg/m².
// An empty set gives 0 and is no error, unlike in transmitanciaCapas, and the values are not
// checked here.
double masaCapas(std::span<const CapaTermica> capas) {
    double M = 0.0;
    for (const auto& c : capas) M += c.densidad_kgm3 * c.espesor_m;
    return M;
}

namespace {

// The slots' field names, made once: every U, mass and export reads all fourteen.
using NombresSlots = std::array<std::string, capasMaximasSistemaConstructivo + 1>;
// Slots count from 1, so element 0 stays empty and the slot number is the index: element 3 holds
// "material3".
NombresSlots nombresSlots(const std::string& prefijo) {
    NombresSlots a;
    for (int n = 1; n <= capasMaximasSistemaConstructivo; ++n)
        a[static_cast<std::size_t>(n)] = prefijo + std::to_string(n);
    return a;
}
// The table is built on the first call and lives until the program ends, so the reference stays
// valid. The index is not checked here; the caller must have a slot within range, from
// comprobarSlot or from a loop's limits.
const std::string& campoMaterial(int slot) {
    static const NombresSlots nombres = nombresSlots("material");
    return nombres[static_cast<std::size_t>(slot)];
}
const std::string& campoEspesor(int slot) {
    static const NombresSlots nombres = nombresSlots("espesorMaterial");
    return nombres[static_cast<std::size_t>(slot)];
}

void comprobarSlot(int slot) {
    if (slot < 1 || slot > capasMaximasSistemaConstructivo)
        throw modelo::ErrorModelo("Un sistema constructivo no tiene la capa " +
                                  std::to_string(slot));
}

}  // namespace

std::shared_ptr<Material> SistemaConstructivo::material(int slot) const {
    comprobarSlot(slot);
    return getRegistro<Material>(campoMaterial(slot));
}

std::optional<double> SistemaConstructivo::espesor(int slot) const {
    comprobarSlot(slot);
    return getFloatOpt(campoEspesor(slot));
}

// Both fields are always written together, so a slot never keeps the thickness of an earlier
// material. A null material is passed on too, which the shift in incorporaMaterialPorElPrincipio
// needs to move an empty slot.
void SistemaConstructivo::ponerCapa(int slot, std::shared_ptr<Material> m, modelo::Dato e) {
    comprobarSlot(slot);
    set(campoMaterial(slot), modelo::Dato(std::move(m)));
    set(campoEspesor(slot), std::move(e));
}

// Ascending slot numbers, with gaps left out: if only slots 1 and 3 hold a material the result is
// {1, 3}. A position in this list is therefore not a slot number.
std::vector<int> SistemaConstructivo::slotsUsados() const {
    std::vector<int> res;
    for (int n = 1; n <= capasMaximasSistemaConstructivo; ++n)
        if (material(n)) res.push_back(n);
    return res;
}

// A material used in two slots appears twice, in slot order.
std::vector<std::shared_ptr<Material>> SistemaConstructivo::materiales() const {
    std::vector<std::shared_ptr<Material>> res;
    for (int n : slotsUsados()) res.push_back(material(n));
    return res;
}

void SistemaConstructivo::incorporaMaterial(const std::shared_ptr<Material>& m) {
    for (int n = 1; n <= capasMaximasSistemaConstructivo; ++n) {
        // Takes the first empty slot, which may be a gap between used ones. The layer starts with
        // the material's own thickness, so m must not be null.
        if (!material(n)) return ponerCapa(n, m, m->get("espesor"));
    }
    throw modelo::ErrorModelo(repr() + ": ya tiene " +
                              std::to_string(capasMaximasSistemaConstructivo) +
                              " capas y no admite otra");
}

void SistemaConstructivo::incorporaMaterialPorElPrincipio(const std::shared_ptr<Material>& m) {
    // The shift overwrites the last slot, so that one must be free. The test comes before any
    // change, and a refusal leaves the layers as they were.
    if (material(capasMaximasSistemaConstructivo))
        throw modelo::ErrorModelo(repr() + ": ya tiene " +
                                  std::to_string(capasMaximasSistemaConstructivo) +
                                  " capas y no admite otra");
    // Runs from the last slot down, so each layer is copied before its slot is overwritten;
    // upwards, slot 1 would be repeated in all of them. The thickness moves as the raw field
    // value, so one that is no number is kept too.
    for (int n = capasMaximasSistemaConstructivo; n >= 2; --n)
        ponerCapa(n, material(n - 1), get(campoEspesor(n - 1)));
    ponerCapa(1, m, m->get("espesor"));
}

namespace {

// The used slots as plain numbers; a value that is no number is named with its
// construction and layer.
std::vector<CapaTermica> capasTermicas(const SistemaConstructivo& s, bool conConductividad) {
    std::vector<CapaTermica> capas;
    for (int n : s.slotsUsados()) {
        auto m = s.material(n);
        const auto falta = [&](const std::string& que) {
            return modelo::ErrorModelo(s.repr() + ", capa " + std::to_string(n) + " (" +
                                       m->get("nombre").valor().str() + "): " + que +
                                       " no es un número");
        };
        const auto e = s.espesor(n);
        if (!e) throw falta("el espesor");
        CapaTermica c{*e, 0.0, 0.0};
        if (conConductividad) {
            const auto l = m->getFloatOpt("conductividad");
            if (!l) throw falta("la conductividad");
            c.conductividad_WmK = *l;
        } else {
            const auto d = m->getFloatOpt("densidad");
            if (!d) throw falta("la densidad");
            c.densidad_kgm3 = *d;
        }
        capas.push_back(c);
    }
    return capas;
}

}  // namespace

double SistemaConstructivo::U() const {
    const auto capas = capasTermicas(*this, true);
    try {
        return transmitanciaCapas(capas);
    } catch (const ErrorCapaTermica& e) {
        std::string que = repr();
        if (e.capa() > 0) {
            // The error counts the layers passed in, which are the used slots only. With slots 1
            // and 3 in use, layer 2 is element 1 of slotsUsados(), so the message names slot 3.
            // Layer 0 stands for the whole set and names no slot.
            const int slot = slotsUsados()[static_cast<std::size_t>(e.capa() - 1)];
            que += ", capa " + std::to_string(slot) + " (" +
                   material(slot)->get("nombre").valor().str() + ")";
        }
        throw modelo::ErrorModelo(que + ": no se puede calcular la transmitancia: " + e.what());
    }
}

// A construction with no used slot has mass 0, while U() throws for it.
double SistemaConstructivo::masaM2() const {
    return masaCapas(capasTermicas(*this, false));
}

}  // namespace norv::interfazQiv
