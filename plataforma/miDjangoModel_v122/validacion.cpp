// Field checks: the standard ones from a field's options, and the classes'
// own validators.
#include <charconv>
#include <cmath>
#include <cstdio>

#include "plataforma/miDjangoModel_v122/interno.h"
#include "plataforma/miDjangoModel_v122/models.h"

namespace modelo {

namespace {

std::string numero(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", x);
    return buf;
}

std::string entreComillas(const Descriptor& d) {
    return "«" + d.etiqueta() + "»";
}

std::size_t puntosDeCodigo(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

// The value as a number: numbers as they are, texts that read whole as one. A
// yes/no value is none: no writer of a number field can write it as one.
std::optional<double> comoNumero(const Dato& d) {
    if (!d.esValor()) return std::nullopt;
    const auto& v = d.valor();
    if (v.esBool()) return std::nullopt;
    if (v.esNumero()) return v.comoFloat();
    if (v.esTexto()) {
        std::string t = v.comoTexto();
        auto ini = t.find_first_not_of(" \t");
        auto fin = t.find_last_not_of(" \t");
        if (ini == std::string::npos) return std::nullopt;
        double x = 0;
        auto [p, ec] = std::from_chars(t.data() + ini, t.data() + fin + 1, x);
        if (ec == std::errc() && p == t.data() + fin + 1) return x;
    }
    return std::nullopt;
}

bool ausente(const Dato& d) {
    if (d.esNone()) return true;
    if (!d.esValor()) return false;
    const auto& v = d.valor();
    return (v.esTexto() || v.esSecuencia()) && v.empty();
}

}  // namespace

Descriptor& Model::getInstanciaDescriptor(std::string_view nombre) {
    auto it = in_->descriptores.find(nombre);
    if (it != in_->descriptores.end()) return it->second;
    const Campo* c = clase().campo(nombre);
    if (!c) throw ErrorModelo(nombreClase() + " no tiene el campo " + std::string(nombre));
    return in_->descriptores.emplace(std::string(nombre), c->descriptor()).first->second;
}

Errores Model::getListaErroresDeDescriptor(std::string_view nombreDescriptor,
                                           std::optional<bool> required) const {
    const Descriptor* d = nullptr;
    if (auto it = in_->descriptores.find(nombreDescriptor); it != in_->descriptores.end()) {
        d = &it->second;
    } else if (const Campo* c = clase().campo(nombreDescriptor)) {
        d = &c->descriptor();
    } else {
        throw ErrorModelo(nombreClase() + " no tiene el campo " + std::string(nombreDescriptor));
    }
    return erroresDeDescriptor(*d, get(nombreDescriptor), required);
}

Errores erroresDeDescriptor(const Descriptor& descriptor, const Dato& v,
                            std::optional<bool> required) {
    const Descriptor* d = &descriptor;
    // Its label, built only for an error: most fields checked have none.
    const auto e = [&] { return entreComillas(descriptor); };
    Errores errores;
    // An empty text that the field lists among its choices is a value the user
    // chose ("no profile"), not a missing one.
    const bool opcionDeclarada = d->choices && v.esValor() &&
                                 std::any_of(d->choices->begin(), d->choices->end(),
                                             [&](const qv4z::Valor& o) { return o == v.valor(); });
    if (ausente(v) && !opcionDeclarada) {
        if (required.value_or(d->required)) errores.push_back(e() + " es obligatorio.");
        return errores;
    }
    switch (d->tipo) {
        case TipoCampo::FloatField: {
            auto x = comoNumero(v);
            // An infinite number is no figure of a building either.
            if (!x || !std::isfinite(*x)) {
                errores.push_back(e() + " debe ser un número.");
                break;
            }
            if (d->min && *x < *d->min) {
                errores.push_back(e() + " debe ser mayor o igual que " + numero(*d->min) + ".");
            }
            if (d->minNoPuedeSerIgual && *x <= *d->minNoPuedeSerIgual) {
                errores.push_back(e() + " debe ser mayor que " + numero(*d->minNoPuedeSerIgual) +
                                  ".");
            }
            if (d->max && *x > *d->max) {
                errores.push_back(e() + " debe ser menor o igual que " + numero(*d->max) + ".");
            }
            break;
        }
        case TipoCampo::DateField:
            if (!v.esFecha()) errores.push_back(e() + " no es una fecha válida.");
            break;
        case TipoCampo::ForeignKey:
        case TipoCampo::OneToOneField: {
            auto r = v.registro();
            Clase* destino = d->claseModelo();
            if (!r || (destino && !r->esInstanciaDe(*destino))) {
                errores.push_back(e() + " no es un registro válido.");
            }
            break;
        }
        default:
            break;
    }
    if (d->choices) {
        bool vale =
            v.esValor() && std::any_of(d->choices->begin(), d->choices->end(),
                                       [&](const qv4z::Valor& o) { return o == v.valor(); });
        if (!vale) errores.push_back(e() + " no tiene un valor permitido.");
    }
    if (d->max_length && v.esValor() && v.valor().esTexto() &&
        static_cast<double>(puntosDeCodigo(v.valor().comoTexto())) > *d->max_length) {
        errores.push_back(e() + " no puede tener más de " + numero(*d->max_length) +
                          " caracteres.");
    }
    return errores;
}

namespace {
// Each field in table order, then the plain attributes the class requires.
template <class F>
void recorrerErrores(Model& r, const Kwargs& kw, F&& anotar) {
    Clase& c = r.clase();
    for (const auto& campo : c.campos()) {
        if (const Validador* v = c.validador(campo.nombre())) {
            anotar(campo.nombre(), (*v)(r, kw));
        } else {
            anotar(campo.nombre(), r.getListaErroresDeDescriptor(campo.nombre()));
        }
    }
    for (const auto& n : c.listaAtributosObligatorios()) {
        if (c.campo(n)) continue;  // a field is checked by its options
        if (ausente(r.get(n))) anotar(n, Errores{"«" + n + "» es obligatorio."});
    }
}
}  // namespace

std::map<std::string, Errores> Model::getDiccErrores(const Kwargs& kw) {
    std::map<std::string, Errores> res;
    recorrerErrores(*this, kw, [&](const std::string& n, Errores e) {
        if (!e.empty()) res[n] = std::move(e);
    });
    return res;
}

Errores Model::getListaErrores(const Kwargs& kw) {
    Errores res;
    recorrerErrores(*this, kw, [&](const std::string&, Errores e) {
        res.insert(res.end(), std::make_move_iterator(e.begin()), std::make_move_iterator(e.end()));
    });
    return res;
}

bool Model::esCorrecto(const Kwargs& kw) {
    return getListaErrores(kw).empty();
}

}  // namespace modelo
