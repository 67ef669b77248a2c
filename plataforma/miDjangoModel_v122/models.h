// Record model layer: the base of every record class of the system.
//
// A record class derives from modelo::Model (virtually, so a class with several
// record bases holds one Model), declares one static field table through
// modelo::Declaracion<T>, and is made through modelo::crear<T>() so that it is
// registered at once. Values are kept unchecked as modelo::Dato (a host value,
// a record reference or a date); checks run only at validation.
//
// Usage:
//
//   // muro.h
//   class Proyecto;
//   // Cerramiento derives `public virtual modelo::Model`; FachadaExterior is a mixin.
//   class Muro : public Cerramiento, public FachadaExterior {
//   public:
//       static modelo::Clase& claseModelo();
//       modelo::Clase& clase() const override { return claseModelo(); }
//       static inline const modelo::Manager<Muro> objects{};
//
//       Muro() { set("tipo", "Fachada"); }  // constants of the class; fields not
//                                           // set here take their default afterwards
//       double area() const { return getFloat("area"); }
//       std::shared_ptr<Proyecto> proyecto() const { return getRegistro<Proyecto>("proyecto"); }
//       modelo::Errores validador_area(const modelo::Kwargs& kw);
//   };
//
//   // muro.cpp
//   modelo::Clase& Muro::claseModelo() {
//       static modelo::Clase& c =
//           modelo::Declaracion<Muro>("Muro", {&Cerramiento::claseModelo(),  // bases in order:
//                                              &FachadaExterior::claseModelo()})  // first wins
//               .campos({
//                   modelo::FloatField("area").required().verbose_name("Superficie").min(0.0),
//                   modelo::ChoiceField("tipo").choices({"Fachada", "Cubierta"}),
//                   modelo::ForeignKey("proyecto").model<Proyecto>().related_name("cerramientos"),
//               })
//               .validador("area", &Muro::validador_area)
//               .registrar();
//       return c;
//   }
//
//   // callers
//   auto m = modelo::crear<Muro>({{"area", 12.5}, {"proyecto", proyecto}});
//   proyecto->relacionados("cerramientos").size();           // 1; m is last
//   auto m2 = Muro::objects.get({{"proyecto", Dato(proyecto)}});  // by name, or:
//   auto grandes = Muro::objects.filter([](const Muro& x) { return x.area() > 10; });
//   m->getDiccErrores();                                       // {} when clean
//   m->getInstanciaDescriptor("area").min = 1.0;               // this record only
//   m->delete_();
//
// A mixin that is no record (it has fields but does not derive Model) declares
// its table with Declaracion<TheMixin> too; its Clase is then given as a base.
// The declared bases must be the C++ bases, in the same order.
//
// More:
//   Proyecto::objects.getOrCreate({{"nombre", "x"}})  -> (record, created)
//   modelo::getOrCreate<Proyecto>({{"nombre", "x"}}) -> record
//   m->set("orientacion", "N");  m->tiene("orientacion")  // plain attributes
//   m->delete_(Proyecto::claseModelo());   // projects keep listing m
//   modelo::duplicar(*m, {{"proyecto", otro}});
//   m->esCorrecto({{"estricto", true}});   // keywords reach the validators
//   Muro::claseModelo().reset();  modelo::Clase::todas();  // class level
//   Muro::claseModelo().setRutaBaseDatos(ruta);  Muro::claseModelo().leerTablaSqlite();
// A class overriding one delete_ overload adds `using Model::delete_;`.
#pragma once

#include <chrono>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "plataforma/qv4z/valor/valor.h"

namespace modelo {

class Model;
class Clase;
struct Indice;

using Fecha = std::chrono::year_month_day;

namespace detalle {
void ponerFabrica(Clase& c, std::function<std::shared_ptr<Model>()> f);
void enlazar(Model& destino, const std::string& nombre, const std::shared_ptr<Model>& hijo);
void desenlazar(Model& destino, std::string_view nombre, const Model& hijo);
void sacar(Model& r, const Clase* exclusion);
void ponerComprobacion(Clase& c, std::function<bool(const Model&)> f);
}  // namespace detalle
using Errores = std::vector<std::string>;

// A record used wrongly by the program (a value of the wrong kind read as a
// number, a record class that cannot be made...).
class ErrorModelo : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A failure of a table operation (no database path, unknown column, SQLite error).
class ErrorSqlite : public ErrorModelo {
  public:
    using ErrorModelo::ErrorModelo;
};

// A table or column name quoted for SQL text ("a""b"); values are always bound instead.
std::string identificadorSqlite(std::string_view nombre);

// ---------------------------------------------------------------------------
// Dato: what a field or a plain attribute holds.
class Dato {
  public:
    Dato() = default;
    Dato(std::nullptr_t) {}
    Dato(qv4z::Valor v) : v_(std::move(v)) {}
    Dato(bool b) : v_(qv4z::Valor(b)) {}
    Dato(double d) : v_(qv4z::Valor(d)) {}
    template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, char>) Dato(I i) : v_(qv4z::Valor(i)) {}
    Dato(const char* utf8) : v_(qv4z::Valor(utf8)) {}
    Dato(std::string utf8) : v_(qv4z::Valor(std::move(utf8))) {}
    Dato(std::string_view utf8) : v_(qv4z::Valor(utf8)) {}
    Dato(Fecha f) : v_(f) {}
    template <class T>
    requires std::derived_from<T, Model> Dato(std::shared_ptr<T> r) {
        if (r) v_ = std::shared_ptr<Model>(std::move(r));
    }

    bool esNone() const;  // none value (a null record reference is stored as none)
    bool esValor() const { return std::holds_alternative<qv4z::Valor>(v_); }
    bool esRegistro() const { return std::holds_alternative<std::shared_ptr<Model>>(v_); }
    bool esFecha() const { return std::holds_alternative<Fecha>(v_); }

    // The host value; none when this holds a record or a date.
    const qv4z::Valor& valor() const;
    // The record, or nullptr.
    std::shared_ptr<Model> registro() const;
    template <class T>
    std::shared_ptr<T> registro() const {
        return std::dynamic_pointer_cast<T>(registro());
    }
    std::optional<Fecha> fecha() const;

    // Python truth: none, false, 0, empty text/list/map are false; records and dates true.
    bool verdad() const;
    // Records equal only themselves; host values as the host compares them.
    friend bool operator==(const Dato& a, const Dato& b);
    // Host values deep-copied; records and dates kept.
    Dato copiaProfunda() const;
    std::string repr() const;
    // repr() for a message: a list, map or object cut short (qv4z::Valor::reprEnMensaje).
    std::string reprEnMensaje() const;

  private:
    std::variant<qv4z::Valor, std::shared_ptr<Model>, Fecha> v_;
};

// Name -> value, in the caller's order: constructor keywords, query conditions,
// duplicar overrides, table rows. {{"nombre", "Muro 1"}, {"proyecto", p}}
using Valores = std::vector<std::pair<std::string, Dato>>;
// A host map with text keys (a catalogue row's "fields") as Valores, in its order.
Valores valoresDesdeMapa(const qv4z::Valor& mapa);
using Condiciones = Valores;
// Keyword options handed to validators.
using Kwargs = std::map<std::string, Dato, std::less<>>;

// ---------------------------------------------------------------------------
// Fields.
enum class TipoCampo : std::uint8_t {
    FloatField,
    CharField,
    ListField,
    ChoiceField,
    BooleanField,
    DateField,
    ForeignKey,
    OneToOneField,
};
const char* nombreTipoCampo(TipoCampo t);

// The options of one field. A record's copy (getInstanciaDescriptor) may be
// changed; the class's stays as declared.
struct Descriptor {
    std::string nombre;
    TipoCampo tipo = TipoCampo::FloatField;
    bool required = false;
    std::string verbose_name;  // label; the field name when empty (see etiqueta())
    std::optional<Dato> default_;
    std::optional<std::vector<qv4z::Valor>> choices;
    std::optional<double> min;                 // inclusive
    std::optional<double> max;                 // inclusive
    std::optional<double> minNoPuedeSerIgual;  // strict lower bound
    bool unico = false;
    std::optional<double> max_length;
    Clase& (*model)() = nullptr;  // relation target, resolved lazily
    std::string related_name;

    bool esRelacion() const {
        return tipo == TipoCampo::ForeignKey || tipo == TipoCampo::OneToOneField;
    }
    const std::string& etiqueta() const { return verbose_name.empty() ? nombre : verbose_name; }
    Clase* claseModelo() const { return model ? &model() : nullptr; }
};

// A field declaration, built fluently: FloatField("area").required().min(0.0).
class Campo {
  public:
    Campo(std::string nombre, TipoCampo tipo);

    Campo& required(bool v = true);
    Campo& verbose_name(std::string v);
    Campo& default_(Dato v);
    Campo& choices(std::vector<qv4z::Valor> v);
    Campo& min(double v);
    Campo& max(double v);
    Campo& minNoPuedeSerIgual(double v);
    Campo& unico(bool v = true);
    Campo& max_length(double v);
    Campo& model(Clase& (*claseModelo)());
    template <class T>
    Campo& model() {
        return model(&T::claseModelo);
    }
    Campo& related_name(std::string v);
    // SQLite column of the field when it differs from the field name.
    Campo& columna(std::string nombreColumna);

    const Descriptor& descriptor() const { return d_; }
    const std::string& nombre() const { return d_.nombre; }
    TipoCampo tipo() const { return d_.tipo; }
    const std::string& nombreColumna() const { return columna_.empty() ? d_.nombre : columna_; }

  private:
    Descriptor d_;
    std::string columna_;
};

inline Campo FloatField(std::string n) {
    return Campo(std::move(n), TipoCampo::FloatField);
}
inline Campo CharField(std::string n) {
    return Campo(std::move(n), TipoCampo::CharField);
}
inline Campo ListField(std::string n) {
    return Campo(std::move(n), TipoCampo::ListField);
}
inline Campo ChoiceField(std::string n) {
    return Campo(std::move(n), TipoCampo::ChoiceField);
}
inline Campo BooleanField(std::string n) {
    return Campo(std::move(n), TipoCampo::BooleanField);
}
inline Campo DateField(std::string n) {
    return Campo(std::move(n), TipoCampo::DateField);
}
inline Campo ForeignKey(std::string n) {
    return Campo(std::move(n), TipoCampo::ForeignKey);
}
inline Campo OneToOneField(std::string n) {
    return Campo(std::move(n), TipoCampo::OneToOneField);
}

// A validator of one field: gets the record and the caller's keyword options.
using Validador = std::function<Errores(Model&, const Kwargs&)>;

// One column of a class's SQLite table: its name and the field it carries
// ("id" for the record identifier, empty for a column no field fills). With
// `campoDestino`, `campo` is a relation and the column carries that field of
// the related record (a group's name rather than its id), or the relation's
// own value when it points nowhere; reading the table links the first
// registered target whose field equals the column's value.
struct Columna {
    std::string nombre;
    std::string campo;
    std::string campoDestino = {};
};

// ---------------------------------------------------------------------------
// Clase: the descriptor of one record class (or of a mixin with fields): its
// name, bases, merged field table, validators, registry and table settings.
// Made once per class by Declaracion<T>::registrar(); lives for the process.
class Clase {
  public:
    Clase(const Clase&) = delete;
    Clase& operator=(const Clase&) = delete;
    ~Clase();

    const std::string& nombre() const { return nombre_; }
    const std::vector<Clase*>& bases() const { return bases_; }
    // Method resolution order, this class first (C3, as the host runtime).
    const std::vector<Clase*>& mro() const { return mro_; }
    bool esSubclaseDe(const Clase& otra) const;  // true for itself
    bool esRegistro() const;                     // Model is among its bases
    bool esInstanciable() const { return static_cast<bool>(fabrica_); }

    // Effective fields: the definition of the first class along the MRO that
    // declares the name wins (a subclass may redeclare a field); the order is
    // the first base's fields, then each later base's new ones, then the own.
    const std::vector<Campo>& campos() const { return campos_; }
    const Campo* campo(std::string_view nombre) const;
    // The validator of a field along the MRO, or nullptr.
    const Validador* validador(std::string_view campo) const;
    // Class attributes kept for the record classes.
    const std::vector<std::string>& listaAtributosObligatorios() const { return obligatorios_; }
    bool duplicarDescendientes() const { return duplicarDescendientes_; }

    // A new registered record of this class (defaults, then the values).
    std::shared_ptr<Model> crearRegistro(const Valores& valores = {});

    // Registry. Records of this class and its subclasses, in creation order.
    std::vector<std::shared_ptr<Model>> registros() const;
    // The same, of the classes `incluir` accepts only: a caller after records with a given
    // field skips whole classes (thousands of places) without walking their records.
    std::vector<std::shared_ptr<Model>> registros(
        const std::function<bool(const Clase&)>& incluir) const;
    // Those of them whose field or attribute `campo` equals `valor` (as cumple() compares), and
    // the first of them that `acepta` takes (nullptr when none): read from an index of this
    // class by that name, made at the first such query and kept as records come, change and
    // go, so a look-up costs what it finds rather than the whole registry. ("id" is walked.)
    std::vector<std::shared_ptr<Model>> registrosCon(std::string_view campo,
                                                     const Dato& valor) const;
    std::shared_ptr<Model> primeroCon(
        std::string_view campo, const Dato& valor,
        const std::function<bool(const Model&)>& acepta = nullptr) const;
    // How many records registros() gives, without making the list.
    std::size_t numeroRegistros() const;
    // Records created as exactly this class, and how many there are.
    std::vector<std::shared_ptr<Model>> registrosPropios() const;
    std::size_t numeroRegistrosPropios() const;
    // A mark of the registry's present: the records made after it are those of exactly this
    // class that registrosPropiosDesde(marca) gives, whatever was removed meanwhile.
    static std::uint64_t marcaRegistros();
    std::vector<std::shared_ptr<Model>> registrosPropiosDesde(std::uint64_t marca) const;
    // Removes every record of exactly this class (as delete_() does each).
    void reset();

    // Every class declared so far, in declaration order (record classes and
    // mixins; filter with esRegistro()).
    static std::vector<Clase*> todas();
    static Clase* buscar(std::string_view nombre);

    // SQLite table of the class.
    std::optional<std::string> rutaBaseDatos() const;  // along the MRO; nullopt when unset
    void setRutaBaseDatos(std::optional<std::string> ruta);
    std::string nombreTablaSqlite() const;  // nombreTabla declared, else the class name
    const std::vector<Columna>& columnasSqlite() const;
    bool existeTablaSqlite() const;  // false without a database path or file
    void crearTablaSqlite();
    void eliminarTablaSqlite();
    std::vector<std::vector<qv4z::Valor>> leerTablaSqlite() const;  // rows in table order
    void rellenarTablaSqlite();  // writes every registered record of this class
    std::vector<std::shared_ptr<Model>> generarInstanciasDesdeLaBaseDeDatos();

    // Internal use of the layer.
    struct Estado;
    Estado& estado() const { return *estado_; }

  private:
    template <class T>
    friend class Declaracion;
    friend class DeclaracionBase;
    friend void detalle::ponerFabrica(Clase&, std::function<std::shared_ptr<Model>()>);
    friend void detalle::ponerComprobacion(Clase&, std::function<bool(const Model&)>);
    Clase();

    std::string nombre_;
    std::vector<Clase*> bases_;
    std::vector<Clase*> mro_;
    std::vector<Campo> campos_;
    std::vector<Campo> propios_;
    std::vector<std::pair<std::string, Validador>> validadores_;
    std::vector<std::string> obligatorios_;
    bool duplicarDescendientes_ = false;
    std::optional<std::string> nombreTabla_;
    std::vector<Columna> columnasDeclaradas_;
    std::function<std::shared_ptr<Model>()> fabrica_;
    std::function<bool(const Model&)> esTipo_;  // the C++ type is this class
    bool basesComprobadas_ = false;
    std::unique_ptr<Estado> estado_;
};

// Builds and registers a Clase. Non-template part.
class DeclaracionBase {
  public:
    DeclaracionBase(std::string nombre, std::vector<Clase*> bases);
    DeclaracionBase& campos(std::vector<Campo> campos);
    DeclaracionBase& validador(std::string campo, Validador v);
    // Table name and column layout (column <- field, in table order). Without
    // them the table is named after the class and holds "id" and each field.
    DeclaracionBase& nombreTabla(std::string nombre);
    DeclaracionBase& columnasSqlite(std::vector<Columna> columnas);
    DeclaracionBase& listaAtributosObligatorios(std::vector<std::string> nombres);
    DeclaracionBase& duplicarDescendientes(bool v);
    Clase& registrar();

  protected:
    std::unique_ptr<Clase> c_;
};

template <class T>
class Declaracion : public DeclaracionBase {
  public:
    // No bases: Model itself (for a record class) or none (for a mixin).
    Declaracion(std::string nombre, std::vector<Clase*> bases = {});

    Declaracion& campos(std::vector<Campo> c) {
        DeclaracionBase::campos(std::move(c));
        return *this;
    }
    Declaracion& validador(std::string campo, Validador v) {
        DeclaracionBase::validador(std::move(campo), std::move(v));
        return *this;
    }
    // validador_<campo> as a member function: Errores f(const Kwargs&) or Errores f().
    Declaracion& validador(std::string campo, Errores (T::*f)(const Kwargs&));
    Declaracion& validador(std::string campo, Errores (T::*f)());
    Declaracion& validador(std::string campo, Errores (T::*f)(const Kwargs&) const);
    Declaracion& validador(std::string campo, Errores (T::*f)() const);
    Declaracion& nombreTabla(std::string n) {
        DeclaracionBase::nombreTabla(std::move(n));
        return *this;
    }
    Declaracion& columnasSqlite(std::vector<Columna> c) {
        DeclaracionBase::columnasSqlite(std::move(c));
        return *this;
    }
    Declaracion& listaAtributosObligatorios(std::vector<std::string> n) {
        DeclaracionBase::listaAtributosObligatorios(std::move(n));
        return *this;
    }
    Declaracion& duplicarDescendientes(bool v) {
        DeclaracionBase::duplicarDescendientes(v);
        return *this;
    }
};

// ---------------------------------------------------------------------------
// Reverse relation: the records whose ForeignKey with this related_name points
// at the owner, in linking order. A handle: it reads and changes the owner's
// list; iteration goes over a snapshot taken when the handle was made.
class ListaRelacionada {
  public:
    using const_iterator = std::vector<std::shared_ptr<Model>>::const_iterator;

    ListaRelacionada(std::shared_ptr<Model> duenno, std::string nombre);

    std::size_t size() const { return objetos_->size(); }
    bool empty() const { return objetos_->empty(); }
    const std::shared_ptr<Model>& operator[](std::size_t i) const { return (*objetos_)[i]; }
    const std::shared_ptr<Model>& at(std::size_t i) const { return objetos_->at(i); }
    // Removing while iterating is safe: a loop goes on over what it started with.
    const_iterator begin() const { return objetos_->begin(); }
    const_iterator end() const { return objetos_->end(); }
    bool contiene(const Model& r) const;
    std::optional<std::size_t> indice(const Model& r) const;
    // Takes the record out of the owner's list; the record is not deleted and
    // keeps its link field. False when it was not listed.
    bool remove(const Model& r);
    const std::vector<std::shared_ptr<Model>>& objetos() const { return *objetos_; }
    template <class T>
    std::vector<std::shared_ptr<T>> de() const;

  private:
    using Vector = std::vector<std::shared_ptr<Model>>;
    std::shared_ptr<Model> duenno_;
    std::string nombre_;
    std::shared_ptr<Vector> objetos_;
    std::vector<std::shared_ptr<Vector>> anteriores_;  // keep loops over them valid
};

// Arguments of the record table operations: column -> value maps.
using DiccColumnas = Valores;
struct ArgsFila {
    std::optional<DiccColumnas> diccionario = std::nullopt;          // values to write
    std::optional<DiccColumnas> diccAtributoABuscar = std::nullopt;  // key columns to match
};

// ---------------------------------------------------------------------------
class Model : public std::enable_shared_from_this<Model> {
  public:
    virtual ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    static Clase& claseModelo();
    // Every record class overrides it with its own claseModelo().
    virtual Clase& clase() const { return claseModelo(); }
    const std::string& nombreClase() const;
    bool esInstanciaDe(const Clase& c) const;
    template <class T>
    bool esInstanciaDe() const {
        return esInstanciaDe(T::claseModelo());
    }

    // Identifier: integer, distinct, stable; settable (loads keep stored numbers).
    std::int64_t id() const { return id_; }
    void setId(std::int64_t id);
    // In its class's registry (false after delete_ or reset).
    bool registrado() const { return registrado_; }

    // --- by name: declared fields and plain attributes alike ("id" too)
    // The value, or a none value when the name is neither a field nor a set attribute.
    const Dato& get(std::string_view nombre) const;
    // Stores unchecked. A relation field also moves the record between the
    // targets' reverse lists; a DateField turns a "d/m/y" text into a date.
    void set(std::string_view nombre, Dato valor);
    // A declared field, a plain attribute that was set, or a reverse relation
    // that holds at least one record.
    bool tiene(std::string_view nombre) const;
    bool esCampo(std::string_view nombre) const;
    bool tieneAtributo(std::string_view nombre) const;  // plain attribute set
    std::vector<std::string> nombresAtributos() const;  // plain attributes, sorted

    // --- typed reads (ErrorModelo when the value is of another kind)
    const qv4z::Valor& getValor(std::string_view nombre) const;        // none for records/dates
    double getFloat(std::string_view nombre) const;                    // any number
    std::optional<double> getFloatOpt(std::string_view nombre) const;  // nullopt unless a number
    std::int64_t getInt(std::string_view nombre) const;
    bool getBool(std::string_view nombre) const;  // truth of the value
    std::string getText(std::string_view nombre) const;
    // Every declared field with its value, in table order.
    Valores valoresCampos() const;
    // The list or tuple itself (shared, like the host's): pushing to it changes the record's.
    qv4z::Valor getLista(std::string_view nombre) const;
    std::optional<Fecha> getFecha(std::string_view nombre) const;
    std::shared_ptr<Model> getRegistro(std::string_view nombre) const;  // nullptr if none
    template <class T>
    std::shared_ptr<T> getRegistro(std::string_view nombre) const {
        return std::dynamic_pointer_cast<T>(getRegistro(nombre));
    }

    // --- reverse relations
    // Empty before the first link.
    ListaRelacionada relacionados(std::string_view related_name);
    // Read-only: the records linked here now, without the list's remove().
    std::vector<std::shared_ptr<Model>> relacionados(std::string_view related_name) const;
    template <class T>
    std::vector<std::shared_ptr<T>> relacionadosDe(std::string_view related_name) {
        return relacionados(related_name).template de<T>();
    }
    // One-to-one: the record pointing here, or nullptr.
    std::shared_ptr<Model> relacionado(std::string_view related_name) const;
    template <class T>
    std::shared_ptr<T> relacionado(std::string_view related_name) const {
        return std::dynamic_pointer_cast<T>(relacionado(related_name));
    }

    // --- life
    // Leaves the registry and every reverse list; its values stay readable.
    virtual void delete_();
    // The same, but records of that class (and its subclasses) keep listing it.
    virtual void delete_(const Clase& claseExclusionAscendente);
    // A new registered record of the same class with the same values
    // (host values deep-copied, records shared), overrides applied.
    virtual std::shared_ptr<Model> duplicar(const Valores& cambios = {});

    // --- validation
    Descriptor& getInstanciaDescriptor(std::string_view nombre);
    // Standard checks of one field against the record's descriptor; `required`
    // overrides the descriptor's flag for this call.
    Errores getListaErroresDeDescriptor(std::string_view nombreDescriptor,
                                        std::optional<bool> required = std::nullopt) const;
    // Each field in table order: its validator if the class has one, else the
    // standard checks; then each plain attribute of listaAtributosObligatorios
    // that is unset, none or empty.
    Errores getListaErrores(const Kwargs& kw = {});
    std::map<std::string, Errores> getDiccErrores(const Kwargs& kw = {});
    bool esCorrecto(const Kwargs& kw = {});

    // --- SQLite row of the record
    // Column -> value of this record; by default from the class's columns.
    virtual DiccColumnas diccionarioTablaSqlite() const;
    bool existeInstanciaEnTablaSqlite(const ArgsFila& args = {});
    void crearInstanciaEnTablaSqlite(const ArgsFila& args = {});
    // Without diccionario: the record's own values; without key: its id (or
    // all its values when the table has no id column).
    virtual void actualizarInstanciaEnTablaSqlite(const ArgsFila& args = {});
    // Deletes the rows matching the given columns (default: as actualizar).
    virtual void borrarInstanciaEnTablaSqlite(const DiccColumnas& coincidencias = {});

    // A record equals only itself.
    bool operator==(const Model& otro) const { return this == &otro; }

  protected:
    Model();

  private:
    friend class Clase;
    friend struct Clase::Estado;
    friend class ListaRelacionada;
    friend void detalle::enlazar(Model&, const std::string&, const std::shared_ptr<Model>&);
    friend void detalle::desenlazar(Model&, std::string_view, const Model&);
    friend void detalle::sacar(Model&, const Clase*);
    friend struct Indice;
    struct Interno;
    std::unique_ptr<Interno> in_;
    std::int64_t id_ = 0;
    bool registrado_ = false;
};

// ---------------------------------------------------------------------------
// Making records: registered at once. Field defaults are filled after T's
// constructor, then the given values are assigned in order.
template <class T>
std::shared_ptr<T> crear(const Valores& valores = {}) {
    return std::dynamic_pointer_cast<T>(T::claseModelo().crearRegistro(valores));
}

// Class-level getOrCreate: the first record of T (or a subclass) matching the
// conditions, else a new T made with them.
template <class T>
std::shared_ptr<T> getOrCreate(const Condiciones& c);

template <class T>
std::shared_ptr<T> duplicar(const T& r, const Valores& cambios = {}) {
    return std::dynamic_pointer_cast<T>(const_cast<T&>(r).duplicar(cambios));
}

// True when the record's value (field or plain attribute) equals each condition.
bool cumple(const Model& r, const Condiciones& c);
// The record as a relation's value, from a reference: a condition {{"proyecto", datoDe(p)}}.
Dato datoDe(const Model& r);

// A list of records by the value of one field, for many look-ups in it (the namesake of each
// record of another list): the records whose get(campo) equals a value, in the list's order,
// without walking the list.
class PorValor {
  public:
    template <class L>
    PorValor(const L& lista, std::string campo) : campo_(std::move(campo)) {
        for (const auto& r : lista) anadir(r);
    }
    std::vector<std::shared_ptr<Model>> todos(const Dato& valor) const;
    std::shared_ptr<Model> primero(const Dato& valor) const;
    template <class T>
    std::shared_ptr<T> primero(const Dato& valor) const {
        return std::dynamic_pointer_cast<T>(primero(valor));
    }

  private:
    void anadir(std::shared_ptr<Model> r);
    const std::vector<std::shared_ptr<Model>>* candidatos(const Dato& valor) const;

    std::string campo_;
    std::unordered_map<std::size_t, std::vector<std::shared_ptr<Model>>> cubos_;
    std::vector<std::shared_ptr<Model>> sinClave_;  // lists, maps, host objects
};

// The standard checks of a field's options on one value, with no record (a value about to be
// stored, checked as the record would check it); `required` overrides the descriptor's flag.
Errores erroresDeDescriptor(const Descriptor& d, const Dato& valor,
                            std::optional<bool> required = std::nullopt);

// ---------------------------------------------------------------------------
// objects: queries over the registry of T and of its subclasses, in creation
// order. Stateless; declare it `static inline const Manager<T> objects{};`.
template <class T>
class Manager {
  public:
    using Ptr = std::shared_ptr<T>;
    using Predicado = std::function<bool(const T&)>;

    Ptr create(const Valores& v = {}) const { return crear<T>(v); }
    // First match in registry order, or nullptr. The records are looked up by the first
    // condition (the class's index by that name, Clase::registrosCon), so it should be the one
    // that tells them apart best: {{"nombre", n}, {"proyecto", p}}.
    Ptr get(const Condiciones& c) const {
        if (c.empty()) return first();
        return std::dynamic_pointer_cast<T>(T::claseModelo().primeroCon(
            c.front().first, c.front().second,
            [&c](const Model& r) { return dynamic_cast<const T*>(&r) && cumple(r, c); }));
    }
    Ptr get(const Predicado& p) const {
        for (auto& r : T::claseModelo().registros()) {
            if (auto t = std::dynamic_pointer_cast<T>(r); t && p(*t)) return t;
        }
        return nullptr;
    }
    std::vector<Ptr> filter(const Condiciones& c) const {
        if (c.empty()) return listadoObjetos();
        std::vector<Ptr> res;
        for (auto& r : T::claseModelo().registrosCon(c.front().first, c.front().second)) {
            if (auto t = std::dynamic_pointer_cast<T>(r); t && cumple(*t, c))
                res.push_back(std::move(t));
        }
        return res;
    }
    std::vector<Ptr> filter(const Predicado& p) const {
        std::vector<Ptr> res;
        for (auto& r : T::claseModelo().registros()) {
            if (auto t = std::dynamic_pointer_cast<T>(r); t && p(*t)) res.push_back(std::move(t));
        }
        return res;
    }
    // (record, created)
    std::pair<Ptr, bool> getOrCreate(const Condiciones& c) const {
        if (auto r = get(c)) return {r, false};
        return {crear<T>(c), true};
    }
    std::vector<Ptr> listadoObjetos() const {
        return filter([](const T&) { return true; });
    }
    std::vector<Ptr> all() const { return listadoObjetos(); }
    Ptr first() const {
        return get([](const T&) { return true; });
    }
    Ptr last() const {
        auto v = T::claseModelo().registros();
        for (auto it = v.rbegin(); it != v.rend(); ++it) {
            if (auto t = std::dynamic_pointer_cast<T>(*it)) return t;
        }
        return nullptr;
    }
    std::size_t count() const { return T::claseModelo().numeroRegistros(); }
    void reset() const { T::claseModelo().reset(); }
};

template <class T>
std::shared_ptr<T> getOrCreate(const Condiciones& c) {
    return Manager<T>{}.getOrCreate(c).first;
}

// ---------------------------------------------------------------------------
// Template definitions.
template <class T>
std::vector<std::shared_ptr<T>> ListaRelacionada::de() const {
    std::vector<std::shared_ptr<T>> res;
    res.reserve(objetos_->size());
    for (auto& r : *objetos_) {
        if (auto t = std::dynamic_pointer_cast<T>(r)) res.push_back(std::move(t));
    }
    return res;
}

template <class T>
Declaracion<T>::Declaracion(std::string nombre, std::vector<Clase*> bases)
    : DeclaracionBase(std::move(nombre), [&] {
          if constexpr (std::is_base_of_v<Model, T>) {
              if (bases.empty()) bases.push_back(&Model::claseModelo());
          }
          return std::move(bases);
      }()) {
    if constexpr (std::is_base_of_v<Model, T> && !std::is_abstract_v<T> &&
                  std::is_default_constructible_v<T>) {
        detalle::ponerFabrica(*c_, [] { return std::shared_ptr<Model>(std::make_shared<T>()); });
    }
    detalle::ponerComprobacion(
        *c_, [](const Model& r) { return dynamic_cast<const T*>(&r) != nullptr; });
}

template <class T>
Declaracion<T>& Declaracion<T>::validador(std::string campo, Errores (T::*f)(const Kwargs&)) {
    return validador(std::move(campo), Validador([f](Model& r, const Kwargs& kw) {
                         return (dynamic_cast<T&>(r).*f)(kw);
                     }));
}
template <class T>
Declaracion<T>& Declaracion<T>::validador(std::string campo, Errores (T::*f)()) {
    return validador(std::move(campo), Validador([f](Model& r, const Kwargs&) {
                         return (dynamic_cast<T&>(r).*f)();
                     }));
}
template <class T>
Declaracion<T>& Declaracion<T>::validador(std::string campo, Errores (T::*f)(const Kwargs&) const) {
    return validador(std::move(campo), Validador([f](Model& r, const Kwargs& kw) {
                         return (dynamic_cast<T&>(r).*f)(kw);
                     }));
}
template <class T>
Declaracion<T>& Declaracion<T>::validador(std::string campo, Errores (T::*f)() const) {
    return validador(std::move(campo), Validador([f](Model& r, const Kwargs&) {
                         return (dynamic_cast<T&>(r).*f)();
                     }));
}

}  // namespace modelo
