// One table per record family from a host entry's kind texts to the record
// class it becomes, read by the import driver.
//
// A table knows which texts of an entry it tests (`claves`) and lists its rows
// in order; the first row whose keys all admit the entry's texts gives the
// class. A key admits one text, one of several, any text, or any but one; tests
// are exact (case and accents count). A row whose kind cannot be read from the
// host yet is listed with `importable` false: the driver counts such entries
// as not importable instead of making records of them, so a new kind joins by
// giving its hooks and turning its rows to true.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

class Clave {
  public:
    Clave(const char* texto) : textos_{texto} {}  // NOLINT: a row reads best with bare texts
    Clave(std::initializer_list<std::string_view> textos) : textos_(textos) {}
    static Clave cualquiera() { return Clave(Modo::cualquiera, {}); }
    static Clave salvo(std::string_view texto) { return Clave(Modo::salvo, {texto}); }

    bool admite(std::string_view texto) const {
        switch (modo_) {
            case Modo::cualquiera:
                return true;
            case Modo::salvo:
                return texto != textos_.front();
            case Modo::unoDe:
                break;
        }
        for (std::string_view t : textos_)
            if (t == texto) return true;
        return false;
    }

  private:
    enum class Modo { unoDe, cualquiera, salvo };
    Clave(Modo modo, std::vector<std::string_view> textos)
        : textos_(std::move(textos)), modo_(modo) {}
    std::vector<std::string_view> textos_;
    Modo modo_ = Modo::unoDe;
};

template <class Base>
struct FilaTipo {
    std::vector<Clave> claves;
    std::shared_ptr<Base> (*crear)();
    bool importable;
};

// The constructor of a row: a new registered record of class T.
template <class T, class Base>
std::shared_ptr<Base> fabricar() {
    return modelo::crear<T>();
}

template <class Base>
struct TablaTipos {
    // The texts of a host entry that the rows test, in key order; nullopt
    // when the entry has not the shape the family's entries have.
    std::optional<std::vector<std::string>> (*claves)(const qv4z::Valor& entrada);
    std::vector<FilaTipo<Base>> filas;

    // The row an entry belongs to, or nullptr when none admits it.
    const FilaTipo<Base>* buscar(const qv4z::Valor& entrada) const {
        const auto textos = claves(entrada);
        if (!textos) return nullptr;
        for (const auto& fila : filas) {
            bool admitida = fila.claves.size() == textos->size();
            for (std::size_t i = 0; admitida && i < textos->size(); ++i)
                admitida = fila.claves[i].admite((*textos)[i]);
            if (admitida) return &fila;
        }
        return nullptr;
    }
};

// The keys of a family with one class: every entry is admitted.
inline std::optional<std::vector<std::string>> sinClaves(const qv4z::Valor&) {
    return std::vector<std::string>{};
}

// Item i of a host list as the text the rows test (counted from the end when
// negative); nullopt when the list is shorter or the item is no text.
std::optional<std::string> textoDeEntrada(const qv4z::Valor& entrada, int i);

}  // namespace norv::interfazQiv
