/*
 * Finds how much of the direct sun is lost to obstacles, by orientation and month. The host entry
 * point converts and checks the values, then porcentajesSombras takes the sun positions for the
 * province's latitude, tests each against the polygons and adds its beam to every orientation it
 * reaches. The fractions are lost beam over total beam, so the beam's unit cancels out.
 */
#include "plataforma/qv4z/Calculos/calculoPerdidasSombras/calculoPerdidasSombras.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "plataforma/libreriaQV4Z/errores.h"
#include "plataforma/libreriaQV4Z/geometriaSolar.h"
#include "plataforma/libreriaQV4Z/tablasJson.h"

namespace qv4z::Calculos::calculoPerdidasSombras {

using libreriaQV4Z::ErrorEntrada;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kF = "calculoPorcentajesSombras";

// Read on the first call and kept for the rest of the run; the references handed out stay valid.
const nlohmann::json& provincias() {
    static const nlohmann::json j =
        libreriaQV4Z::leerJsonDatos("plataforma/solar/provincias-clima.json", kF);
    return j;
}

std::string recortar(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
}

// Resolves the name in steps: trimmed, replaced by its alias if it has one, then matched whole or
// by half. The entry found is itself a key into the "latitud" table. The error quotes the name as
// it was given, not the trimmed one.
double latitud(const std::string& provinciaBruta) {
    const auto& j = provincias();
    std::string p = recortar(provinciaBruta);
    if (j.at("alias").contains(p)) p = j.at("alias").at(p).get<std::string>();
    if (!j.at("provincias").contains(p)) {
        // "Alicante/Alacant" style names also answer to either half.
        for (const auto& [nombre, v] : j.at("provincias").items()) {
            // "Alacant" matches the second half of "Alicante/Alacant", and p then becomes the full
            // key needed for the lookup below.
            auto barra = nombre.find('/');
            if (barra != std::string::npos &&
                (nombre.substr(0, barra) == p || nombre.substr(barra + 1) == p)) {
                p = nombre;
                break;
            }
        }
    }
    if (!j.at("provincias").contains(p))
        throw ErrorEntrada(std::string(kF) + ": provincia = \"" + provinciaBruta +
                           "\" no es una provincia");
    return j.at("latitud").at(j.at("provincias").at(p).get<std::string>()).get<double>();
}

// Point (azimuth, elevation) inside a polygon of corners (azimuth, elevation);
// ray casting, azimuths unwrapped around the point.
bool dentro(const std::array<double, 8>& pol, double az, double el) {
    bool in = false;
    // Offset of corner i from the point, brought into [-180, 180]: a corner at 350 seen from -5
    // gives 355, then -5, so shapes across the ±180 line still work.
    auto x = [&](int i) {
        double a = pol[2 * i] - az;
        while (a > 180) a -= 360;
        while (a < -180) a += 360;
        return a;
    };
    for (int i = 0, j = 3; i < 4; j = i++) {
        double xi = x(i), yi = pol[2 * i + 1], xj = x(j), yj = pol[2 * j + 1];
        // The first test holds only if the edge's ends lie on different sides of the point's
        // elevation, which also keeps yj - yi from being zero. For corners (-10,0), (10,0),
        // (10,20), (-10,20) and the point (0,10), only the edge at azimuth 10 counts: one flip,
        // inside.
        if ((yi > el) != (yj > el) && 0 < (xj - xi) * (el - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

}  // namespace

PorcentajesSombras porcentajesSombras(const std::vector<std::array<double, 8>>& poligonos,
                                      const std::string& provincia) {
    // All corners are checked before any sun position is worked out; even places hold azimuths,
    // odd ones elevations.
    for (const auto& p : poligonos)
        for (int k = 0; k < 8; ++k) {
            if (k % 2)
                libreriaQV4Z::exigirEntre(kF, "elevacion", p[k], 0.0, 90.0);
            else
                libreriaQV4Z::exigirEntre(kF, "azimut", p[k], -360.0, 360.0);
        }
    const auto& kOr = libreriaQV4Z::geometriaSolar::azimutesOrientaciones();
    auto soles = libreriaQV4Z::geometriaSolar::posicionesMensuales(latitud(provincia));
    PorcentajesSombras r;
    // Every orientation gets its twelve zeros first, so the result has all keys even where no sun
    // arrives.
    for (auto [nombre, az] : kOr) r[nombre] = {};
    r["Techo"] = {};
    for (int m = 0; m < 12; ++m) {
        std::map<std::string, std::pair<double, double>> suma;  // (lost, total)
        for (const auto& s : soles[m]) {
            double azG = s.azimut * 180 / kPi, elG = s.altura * 180 / kPi;
            bool tapado = false;
            // One covering polygon is enough; stopping there keeps overlapping obstacles from
            // counting the same beam twice.
            for (const auto& p : poligonos)
                if (dentro(p, azG, elG)) {
                    tapado = true;
                    break;
                }
            auto sumar = [&](const std::string& o, double cosi) {
                // The sun is behind this plane or just grazing it, so it adds to neither sum.
                if (cosi <= 0) return;
                double b = s.directa * cosi;
                suma[o].second += b;
                if (tapado) suma[o].first += b;
            };
            for (auto [nombre, az] : kOr)
                sumar(nombre, std::cos(s.altura) * std::cos(s.azimut - az * kPi / 180));
            // A horizontal plane receives the sine of the sun's altitude, whatever the azimuth.
            sumar("Techo", std::sin(s.altura));
        }
        for (auto& [o, v] : r) {
            auto it = suma.find(o);
            // No beam in the month means nothing to lose, so 0 and no division by zero. With beams
            // of 300, 500 and 200 and only the first covered, the fraction is 300 / 1000 = 0.3.
            v[m] = it == suma.end() || it->second.second <= 0
                       ? 0.0
                       : it->second.first / it->second.second;
        }
    }
    return r;
}

// An empty polygon list is valid and gives zeros throughout, though the province must still be
// known.
Valor calculoPorcentajesSombras(const Valor& poligonos, const Valor& provincia) {
    if (!poligonos.esSecuencia())
        throw ErrorEntrada(std::string(kF) + ": poligonos no es una lista");
    if (!provincia.esTexto()) throw ErrorEntrada(std::string(kF) + ": provincia no es un texto");
    std::vector<std::array<double, 8>> ps;
    for (const auto& p : poligonos.comoLista()) {
        if (!p.esSecuencia() || p.size() != 8)
            throw ErrorEntrada(std::string(kF) + ": cada polígono debe tener 8 números");
        std::array<double, 8> a{};
        for (int k = 0; k < 8; ++k) {
            const Valor& v = p.item(k);
            if (v.esNumero())
                a[k] = v.comoFloat();
            else if (v.esTexto()) {
                // Coordinates may come as texts; stod's own exceptions are turned into the
                // ErrorEntrada that callers expect, quoting the value.
                try {
                    a[k] = std::stod(v.comoTexto());
                } catch (const std::exception&) {
                    throw ErrorEntrada(std::string(kF) + ": coordenada " + v.reprEnMensaje() +
                                       " no es un número");
                }
            } else
                throw ErrorEntrada(std::string(kF) + ": coordenada " + v.reprEnMensaje() +
                                   " no es un número");
        }
        ps.push_back(a);
    }
    Valor r = Valor::mapa();
    for (const auto& [o, meses] : porcentajesSombras(ps, provincia.comoTexto())) {
        r[Valor::bytesDesdeUtf8(o)] = Valor::lista(Lista(meses.begin(), meses.end()));
    }
    return r;
}

}  // namespace qv4z::Calculos::calculoPerdidasSombras
