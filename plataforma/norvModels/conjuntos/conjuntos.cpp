// The plug-in's measure set and the writing of its report.
#include "plataforma/norvModels/conjuntos/conjuntos.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norvModels {

namespace {

// Spanish accented letters in UTF-8 and the letter they stand on.
struct Acento {
    const char* utf8;
    char letra;
};
constexpr Acento kAcentos[] = {{"á", 'a'}, {"é", 'e'}, {"í", 'i'}, {"ó", 'o'}, {"ú", 'u'},
                               {"ü", 'u'}, {"ñ", 'n'}, {"Á", 'a'}, {"É", 'e'}, {"Í", 'i'},
                               {"Ó", 'o'}, {"Ú", 'u'}, {"Ü", 'u'}, {"Ñ", 'n'}};

void escribir(const norv::interfazQiv::ConjuntoMedidaMejora& c, const Elecciones& elecciones,
              const std::filesystem::path& ruta, const norv::pdf::Abridor& abrir,
              norv::pdf::EntornoInforme entorno) {
    const auto mapa = mapaInformeConjunto(c, elecciones);
    norv::pdf::GeneraInforme(std::nullopt, mapa, ruta, abrir, std::move(entorno));
}

}  // namespace

std::string nombreArchivoInforme(std::string_view nombre) {
    std::string slug;
    bool guion = false;
    for (std::size_t i = 0; i < nombre.size();) {
        char letra = 0;
        const unsigned char b = static_cast<unsigned char>(nombre[i]);
        std::size_t largo = 1;
        if (std::isalnum(b) && b < 0x80) {
            letra = static_cast<char>(std::tolower(b));
        } else {
            for (const auto& a : kAcentos) {
                const std::string_view u = a.utf8;
                if (nombre.substr(i, u.size()) == u) {
                    letra = a.letra;
                    largo = u.size();
                    break;
                }
            }
        }
        i += largo;
        if (letra) {
            if (guion && !slug.empty()) slug += '-';
            slug += letra;
            guion = false;
        } else {
            guion = true;
        }
    }
    return "informe-" + (slug.empty() ? std::string("conjunto") : slug) + ".pdf";
}

void escribirInformeConjunto(const norv::interfazQiv::ConjuntoMedidaMejora& c,
                             const Elecciones& elecciones, const std::filesystem::path& ruta,
                             norv::pdf::EntornoInforme entorno) {
    escribir(c, elecciones, ruta, {}, std::move(entorno));
}

ConjuntoMedidaMejora::ConjuntoMedidaMejora(
    std::shared_ptr<norv::interfazQiv::ConjuntoMedidaMejora> c)
    : conjunto_(std::move(c)) {
    if (!conjunto_) throw modelo::ErrorModelo("Conjunto de medidas sin registro");
}

std::string ConjuntoMedidaMejora::nombre() const {
    return conjunto_->getText("nombre");
}

std::pair<bool, ConjuntoMedidaMejora::Mensaje> ConjuntoMedidaMejora::generarInforme(
    const norv::pdf::Abridor& abrir, norv::pdf::EntornoInforme entorno) {
    const std::filesystem::path ruta =
        rutaInforme.empty() ? std::filesystem::path(nombreArchivoInforme(nombre())) : rutaInforme;
    try {
        escribir(*conjunto_, elecciones, ruta, abrir, std::move(entorno));
    } catch (const std::exception& e) {
        return {false,
                {"No se ha podido generar el informe del conjunto «" + nombre() + "» en " +
                     ruta.string() + ": " + e.what(),
                 "Error al generar el informe"}};
    }
    return {true, {"Informe generado en " + ruta.string(), "Informe del conjunto de medidas"}};
}

void ElementosAislados::annadir(std::shared_ptr<modelo::Model> e) {
    if (e && !contiene(*e)) elementos_.push_back(std::move(e));
}

bool ElementosAislados::contiene(const modelo::Model& e) const {
    return std::any_of(elementos_.begin(), elementos_.end(),
                       [&](const auto& x) { return x.get() == &e; });
}

bool ElementosAislados::contiene(std::string_view nombre) const {
    return std::any_of(elementos_.begin(), elementos_.end(),
                       [&](const auto& x) { return x->getText("nombre") == nombre; });
}

std::vector<std::shared_ptr<modelo::Model>> elementosDeTipo(const norv::interfazQiv::Proyecto& p,
                                                            std::string_view tipo) {
    norv::interfazQiv::Proyecto::Cerramientos c;
    if (tipo == "fachada")
        c = p.listadoFachadas();
    else if (tipo == "cubierta")
        c = p.listadoCubiertas();
    else if (tipo == "suelo")
        c = p.listadoSuelos();
    else if (tipo == "bajoForjado")
        c = p.listadoParticionesInterioresHorizontalesInferiores();
    else if (tipo == "falsoTecho")
        c = p.listadoParticionesInterioresHorizontalesSuperiores();
    else if (tipo == "particionVertical")
        c = p.listadoParticionesInterioresVerticales();
    return {c.begin(), c.end()};
}

std::vector<std::shared_ptr<modelo::Model>> ConjuntoMedidaMejora::getListadoElementos(
    std::string_view tipo) const {
    auto p = conjunto_->proyecto();
    return p ? elementosDeTipo(*p, tipo) : std::vector<std::shared_ptr<modelo::Model>>{};
}

}  // namespace norvModels
