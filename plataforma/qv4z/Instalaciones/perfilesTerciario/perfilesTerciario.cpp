/*
 * Turns a zone's twelve mean monthly temperatures into a normalised spread of demand over load
 * bins. The season picks the months and the set-point, each month gets a temperature gap as its
 * load indicator, and that gap decides both the bin and, times the days of the month, the energy
 * put there. Both profile constructors run this same path and differ in the heating flag alone.
 * Nothing is cached here, so each profile looks the climate up again.
 */
#include "plataforma/qv4z/Instalaciones/perfilesTerciario/perfilesTerciario.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "plataforma/libreriaQV4Z/climaMensual.h"
#include "plataforma/libreriaQV4Z/funcionesCalculoISO52016.h"
#include "plataforma/qv4z/Escala/tablasCalificacion.h"

namespace qv4z::Instalaciones::perfilesTerciario {

namespace {

using libreriaQV4Z::funcionesCalculoISO52016::kDiasMes;

// Tries the zone as given, then with "c" appended; an ErrorEntrada moves on to the next key, while
// any other exception passes straight through.
const libreriaQV4Z::ClimaMensual& clima(const std::string& HE1) {
    // Zones that exist only in the Canary set ("alpha1") have their "c" file.
    for (const auto& clave : {HE1, HE1 + "c"}) {
        try {
            return libreriaQV4Z::cargarClimaZona(clave);
        } catch (const libreriaQV4Z::ErrorEntrada&) {
        }
    }
    throw ErrorPerfil(HE1.empty()
                          ? std::string("falta la zona climática HE1")
                          : "la zona climática HE1 «" + HE1 + "» no tiene clima de referencia");
}

struct Temporada {
    std::array<bool, 12> meses{};
    double consigna = 0;
};

Temporada temporada(const std::string& uso, bool calefaccion) {
    const auto& t = Escala::tablasCalificacion();
    Temporada r;
    if (uso == "Residencial") {
        const auto& m =
            calefaccion ? t.residencial.mesesCalefaccion : t.residencial.mesesRefrigeracion;
        // Months are numbered 1 to 12 in the table and 0 to 11 here; numbers outside that range
        // are ignored.
        for (int mes : m)
            if (mes >= 1 && mes <= 12) r.meses[static_cast<std::size_t>(mes - 1)] = true;
        r.consigna =
            calefaccion ? t.residencial.consignaCalefaccion : t.residencial.consignaRefrigeracion;
    } else {
        // Other uses keep their set-points all year; they do not depend on the hours.
        r.meses.fill(true);
        // Takes the first entry whatever its key, so the table must hold at least one.
        const auto& d = t.duraciones.begin()->second;
        r.consigna = calefaccion ? d.consignaCalefaccion : d.consignaRefrigeracion;
    }
    return r;
}

std::array<double, kTramos> repartir(const std::string& HE1, const std::string& uso,
                                     bool calefaccion) {
    const auto& c = clima(HE1);
    const auto tem = temporada(uso, calefaccion);
    const auto& tm = c.temperaturaMediaMensual;
    // Plain mean of the twelve months, not weighted by their days.
    const double media = std::accumulate(tm.begin(), tm.end(), 0.0) / 12.0;
    // Monthly load indicator: heating below the set-point; cooling above the
    // climate's own mean, which stands for the balance point once gains count.
    std::array<double, 12> d{};
    for (std::size_t m = 0; m < 12; ++m) {
        if (!tem.meses[m]) continue;
        // Heating with a set-point of 20 and a month at 8 gives 12; a month at 23 gives 0 and adds
        // no demand.
        d[m] = calefaccion ? std::max(0.0, tem.consigna - tm[m]) : std::max(0.0, tm[m] - media);
    }
    std::array<double, kTramos> e{};
    const double maximo = *std::max_element(d.begin(), d.end());
    // Returning here also keeps the divisions by maximo and total below from dividing by zero.
    if (maximo <= 0) {
        e[kTramos - 1] = 1.0;  // no season: all demand at full load
        return e;
    }
    double total = 0;
    for (std::size_t m = 0; m < 12; ++m) {
        if (d[m] <= 0) continue;
        // The worst month sits in the top bin.
        double x = centroTramo(kTramos - 1) * d[m] / maximo;
        // With a maximum of 12, a month at 6 gives x = 0.95 * 6 / 12 = 0.475 and lands in bin 4;
        // the worst month gives 9.5 and lands in bin 9.
        auto k = std::min<std::size_t>(kTramos - 1, static_cast<std::size_t>(std::floor(x * 10.0)));
        double energia = kDiasMes[m] * d[m];
        e[k] += energia;
        total += energia;
    }
    for (auto& v : e) v /= total;
    return e;
}

}  // namespace

double centroTramo(std::size_t k) {
    return 0.05 + 0.1 * static_cast<double>(k);
}

PerfilDemandaCalefaccion::PerfilDemandaCalefaccion(const std::string& HE1, const std::string& uso) {
    valores = repartir(HE1, uso, true);
}

PerfilDemandaRefrigeracion::PerfilDemandaRefrigeracion(const std::string& HE1,
                                                       const std::string& uso) {
    valores = repartir(HE1, uso, false);
}

// Weights each month by its days, and returns 0.0 when the season has no months. For uses other
// than "Residencial" the season is the whole year, so heating and cooling give the same mean.
double temperaturaMediaTemporada(const std::string& HE1, const std::string& uso, bool calefaccion) {
    const auto& c = clima(HE1);
    const auto tem = temporada(uso, calefaccion);
    double suma = 0, dias = 0;
    for (std::size_t m = 0; m < 12; ++m) {
        if (!tem.meses[m]) continue;
        suma += kDiasMes[m] * c.temperaturaMediaMensual[m];
        dias += kDiasMes[m];
    }
    return dias > 0 ? suma / dias : 0.0;
}

}  // namespace qv4z::Instalaciones::perfilesTerciario
