// Stored constructions from the construction library's layer table.
#include <charconv>
#include <iostream>

#include "norv/cargaCatalogo/cargaCatalogo.h"
#include "plataforma/libreriaQV4Z/funcionesBD.h"

namespace norv::cargaCatalogo {

namespace {

// Compared byte for byte with the name of a material's group, accent included: a layer of that
// group adds to the resistance but not to the weight.
const char* kGrupoCamaras = "Cámaras de aire";

// A value that is not text gives its repr, so an error message can still name a layer whose name
// is missing.
std::string texto(const modelo::Dato& d) {
    return d.esValor() && d.valor().esUnicode() ? d.valor().comoTexto() : d.repr();
}

std::string capa(const ComponeInterfazQiv& c) {
    return "Cerramiento \"" + texto(c.get("name_cerr")) + "\", capa \"" + texto(c.get("name_mat")) +
           "\"";
}

// A number, or a text that reads whole as one.
double numero(const modelo::Dato& d, const ComponeInterfazQiv& c, const char* que) {
    // Text counts only when from_chars uses it up: "0.25" reads as 0.25, while "0,25" stops at the
    // comma and throws.
    if (d.esValor()) {
        const auto& v = d.valor();
        if (v.esEntero() || v.esReal()) return v.comoFloat();
        if (v.esUnicode()) {
            const std::string t = v.comoTexto();
            double x = 0;
            auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), x);
            if (ec == std::errc() && fin == t.data() + t.size()) return x;
        }
    }
    throw ErrorConstruccion(capa(c) + ": " + que + " no es un número (" +
                            libreriaQV4Z::funcionesBD::valorLeido(d) + ")");
}

}  // namespace

// Layers in series: 0.2 thick at conductivity 0.5 and 0.064 at 0.04 give R = 0.4 + 1.6 = 2, so a
// transmittance of 0.5; densities 1000 and 50 give a weight of 200 + 3.2 = 203.2.
ValoresCompuestos calculo_cerramiento_compuesto(
    const std::vector<std::shared_ptr<ComponeInterfazQiv>>& lista_materiales) {
    if (lista_materiales.empty())
        throw ErrorConstruccion("Un cerramiento sin capas no tiene transmitancia");
    double R = 0.0;
    double Peso_m2 = 0.0;
    for (const auto& compone : lista_materiales) {
        auto material = MaterialInterfazQiv::objects.get({{"nombre", compone->get("name_mat")}});
        if (!material) throw ErrorConstruccion(capa(*compone) + ": el material no existe");
        const double e = numero(compone->get("espesor"), *compone, "el espesor");
        const double lambda = numero(material->get("conductividad"), *compone, "la conductividad");
        const double rho = numero(material->get("densidad"), *compone, "la densidad");
        // Dividing by it would make R infinite and the transmittance a plausible-looking 0.
        if (lambda == 0.0) throw ErrorConstruccion(capa(*compone) + ": conductividad 0");
        R += e / lambda;
        auto grupo = material->getRegistro("grupo");
        // A material with no group weighs too.
        if (!grupo || grupo->getText("nombre") != kGrupoCamaras) Peso_m2 += e * rho;
    }
    // Reached when every thickness is 0, for instance; 1 / R would be infinite.
    if (R == 0.0)
        throw ErrorConstruccion(capa(*lista_materiales.front()) + ": resistencia térmica 0");
    return {1.0 / R, Peso_m2};
}

void crearCerramientos() {
    std::vector<std::shared_ptr<ComponeInterfazQiv>> grupo;
    const auto guardar = [&] {
        const auto v = calculo_cerramiento_compuesto(grupo);
        CerramientoBDInterfazQiv::objects.getOrCreate(
            {{"nombre", texto(grupo.front()->get("name_cerr"))},
             {"transmitanciaTermica", v.transmitancia},
             {"peso", v.pesoM2}});
    };
    for (const auto& compone : ComponeInterfazQiv::objects.all()) {
        std::cout << texto(compone->get("name_cerr")) << "\n";
        // A change of name closes the group, so a construction's rows must come together: A, A, B
        // saves A on reaching B.
        if (!grupo.empty() && !(compone->get("name_cerr") == grupo.front()->get("name_cerr"))) {
            guardar();
            grupo.clear();
        }
        grupo.push_back(compone);
    }
    // No later row closes the last group.
    if (!grupo.empty()) guardar();
}

}  // namespace norv::cargaCatalogo
