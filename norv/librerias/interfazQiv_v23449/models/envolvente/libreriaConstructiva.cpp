/*
 * Declares the tables and fields of the construction library's records and builds those records
 * from table rows, field maps or names. Each claseModelo registers its descriptor on the first
 * call and returns that same one afterwards. The crear functions tell a row from ready field
 * values by looking for the expected column names. Materials reach their group by name:
 * Material::crear only looks it up, while importarDatosBBDD also makes a missing one. A
 * construction system keeps its layers as numbered pairs of material and thickness, up to
 * capasMaximasSistemaConstructivo.
 */
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"

#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/valor/cotasEdificio.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "plataforma/qv4z/valor/utf8.h"

namespace norv::interfazQiv {

modelo::Clase& GrupoMaterial::claseModelo() {
    // A function-local static: the chain ending in registrar() runs once, on the first call, and
    // the language makes that initialisation thread-safe. In the column map each pair is the table
    // column first and the field it belongs to second.
    static modelo::Clase& c =
        modelo::Declaracion<GrupoMaterial>("GrupoMaterial")
            .campos({
                modelo::CharField("imagen")
                    .required(true)
                    .verbose_name("Imagen del grupo")
                    .default_("defecto.bmp"),
                modelo::CharField("nombre")
                    .required(true)
                    .verbose_name("Grupo material")
                    .default_("Grupo")
                    .unico(false),
                modelo::CharField("tipo").verbose_name("Tipo").default_("C").unico(false),
            })
            .nombreTabla("grupo")
            .columnasSqlite(
                {{"NAME", "nombre"}, {"IMAGE", "imagen"}, {"TYPE", "tipo"}, {"id", "id"}})
            .registrar();
    return c;
}

// The fields carry the column names themselves, so the map pairs each name with itself. Unlike
// GrupoMaterial, no id column is mapped.
modelo::Clase& GrupoVidrio::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<GrupoVidrio>("GrupoVidrio")
            .campos({
                modelo::CharField("NAME")
                    .required(true)
                    .verbose_name("Grupo vidrio")
                    .default_("Grupo")
                    .unico(false),
                modelo::CharField("TYPE").verbose_name("Tipo").default_("C").unico(false),
            })
            .nombreTabla("grupoVidrio")
            .columnasSqlite({{"NAME", "NAME"}, {"TYPE", "TYPE"}})
            .registrar();
    return c;
}

// Same shape as GrupoVidrio but on its own table, so a frame group and a glazing group may share a
// name without meeting.
modelo::Clase& GrupoMarco::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<GrupoMarco>("GrupoMarco")
            .campos({
                modelo::CharField("NAME")
                    .required(true)
                    .verbose_name("Grupo marco")
                    .default_("Grupo")
                    .unico(false),
                modelo::CharField("TYPE").verbose_name("Tipo").default_("C").unico(false),
            })
            .nombreTabla("grupoMarco")
            .columnasSqlite({{"NAME", "NAME"}, {"TYPE", "TYPE"}})
            .registrar();
    return c;
}

// One layer of a stored construction. It refers to the construction and the material by name, as
// text fields and not as foreign keys, so renaming either one does not carry over to these rows by
// itself. The thickness must be above 0 and shares its upper limit with Material's `espesor`.
modelo::Clase& Compone::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<Compone>("Compone")
            .campos({
                modelo::CharField("name_cerr").required(true).verbose_name("Nombre cerramiento"),
                modelo::CharField("name_mat").required(true).verbose_name("Nombre material"),
                modelo::FloatField("orden").required(true).verbose_name("Posición que ocupa"),
                modelo::FloatField("espesor")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .max(qv4z::espesorMaximoCapa)
                    .verbose_name("Espesor de la capa [m]"),
            })
            .nombreTabla("compone")
            .columnasSqlite({{"NAME_CERR", "name_cerr"},
                             {"NAME_MAT", "name_mat"},
                             {"ORDEN", "orden"},
                             {"THICKNESS", "espesor"},
                             {"id", "id"}})
            .registrar();
    return c;
}

// Transmittance and weight are declared as text fields, so no numeric range is declared for them
// here.
modelo::Clase& CerramientoBD::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<CerramientoBD>("CerramientoBD")
            .campos({
                modelo::CharField("nombre").required(true).verbose_name("Nombre cerramiento"),
                modelo::CharField("transmitanciaTermica")
                    .required(true)
                    .verbose_name("Transitancia térmica"),
                modelo::CharField("peso").required(true).verbose_name("Peso por metro cuadrado"),
            })
            .nombreTabla("cerramiento")
            .columnasSqlite({{"NAME", "nombre"},
                             {"TRANS_TERMICA", "transmitanciaTermica"},
                             {"PESOM2", "peso"},
                             {"id", "id"}})
            .registrar();
    return c;
}

// GRUPO is plain text here, not a link to a GrupoVidrio record. Both figures must be strictly
// above 0.
modelo::Clase& Vidrio::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<Vidrio>("Vidrio")
            .campos({
                modelo::CharField("NAME")
                    .required(true)
                    .verbose_name("Nombre")
                    .default_("Material")
                    .unico(false),
                modelo::CharField("GRUPO").verbose_name("GRUPO").unico(false),
                modelo::FloatField("FACTORSOLAR")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .verbose_name("Factor solar"),
                modelo::FloatField("UVIDRIO").required(true).minNoPuedeSerIgual(0.0).verbose_name(
                    "u vidrio"),
                modelo::CharField("TYPE").verbose_name("Tipo").default_("C").unico(false),
            })
            .nombreTabla("vidrio")
            .columnasSqlite({{"NAME", "NAME"},
                             {"GRUPO", "GRUPO"},
                             {"FACTORSOLAR", "FACTORSOLAR"},
                             {"UVIDRIO", "UVIDRIO"},
                             {"TYPE", "TYPE"}})
            .registrar();
    return c;
}

// Mirrors Vidrio, with absorptance and the frame's U as the two figures; each must be strictly
// above 0 and has no upper limit declared.
modelo::Clase& Marco::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<Marco>("Marco")
            .campos({
                modelo::CharField("NAME")
                    .required(true)
                    .verbose_name("Nombre")
                    .default_("Material")
                    .unico(false),
                modelo::CharField("GRUPO").verbose_name("GRUPO").unico(false),
                modelo::FloatField("ABSORTIVIDAD")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .verbose_name("Absortividad"),
                modelo::FloatField("UMARCO").required(true).minNoPuedeSerIgual(0.0).verbose_name(
                    "u marco"),
                modelo::CharField("TYPE").verbose_name("Tipo").default_("C").unico(false),
            })
            .nombreTabla("marco")
            .columnasSqlite({{"NAME", "NAME"},
                             {"GRUPO", "GRUPO"},
                             {"ABSORTIVIDAD", "ABSORTIVIDAD"},
                             {"UMARCO", "UMARCO"},
                             {"TYPE", "TYPE"}})
            .registrar();
    return c;
}

// The three figures must be above 0, but unlike Material no upper limit is declared for thickness
// or conductivity.
modelo::Clase& ProductoKivrand::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<ProductoKivrand>("ProductoKivrand")
            .campos({
                modelo::CharField("NAME")
                    .required(true)
                    .verbose_name("Nombre")
                    .default_("Producto")
                    .unico(false),
                modelo::CharField("DESCRIPCION").verbose_name("GRUPO").unico(false),
                modelo::FloatField("DENSIDAD")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .verbose_name("Densidad"),
                modelo::FloatField("CONDUCTIVIDAD")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .verbose_name("Conductividad"),
                modelo::FloatField("ESPESOR").required(true).minNoPuedeSerIgual(0.0).verbose_name(
                    "Espesor"),
                modelo::CharField("TYPE").verbose_name("Tipo").default_("C").unico(false),
            })
            .nombreTabla("productosKivrand")
            .columnasSqlite({{"NAME", "NAME"},
                             {"DESCRIPCION", "DESCRIPCION"},
                             {"DENSIDAD", "DENSIDAD"},
                             {"CONDUCTIVIDAD", "CONDUCTIVIDAD"},
                             {"ESPESOR", "ESPESOR"},
                             {"TYPE", "TYPE"}})
            .registrar();
    return c;
}

// Here `grupo` is a real link to a GrupoMaterial record, while the table stores the group's name:
// the third item of the GRUPO entry names the field of the linked record that is used. The column
// order matters, because importarDatosBBDD reads a row by these positions, from 0 (name) to 8
// (group); moving a column means changing that method too.
modelo::Clase& Material::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<Material>("Material")
            .campos({
                modelo::CharField("nombre")
                    .required(true)
                    .verbose_name("Nombre")
                    .default_("Material")
                    .unico(false),
                modelo::ForeignKey("grupo").model<GrupoMaterial>().related_name("materiales"),
                modelo::FloatField("espesor")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .max(qv4z::espesorMaximoCapa)
                    .verbose_name(
                        "Espesor por defecto para la creación del sistema constructivo (m)"),
                modelo::FloatField("conductividad")
                    .required(true)
                    .min(qv4z::conductividadMinima)
                    .max(qv4z::conductividadMaxima)
                    .verbose_name("Conductividad (W/mK)"),
                modelo::FloatField("densidad")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .verbose_name("Densidad kg/m3"),
                modelo::FloatField("calorEspecifico")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .verbose_name("Calor específico (J/kgK)"),
                modelo::FloatField("factorDifusionVaporAgua")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .verbose_name("Factor difusión vapor agua"),
                modelo::CharField("imagen").required(true).verbose_name("ruta Imagen"),
                modelo::CharField("tipo").required(true).verbose_name("Tipo").default_("C"),
            })
            .nombreTabla("material")
            // Position 8 is the group's name, as the loader reads it.
            .columnasSqlite({{"NAME", "nombre"},
                             {"THICKNESS", "espesor"},
                             {"CONDUCTIVITY", "conductividad"},
                             {"DENSITY", "densidad"},
                             {"SPECIFIC_HEAT", "calorEspecifico"},
                             {"VAPOUR_DF", "factorDifusionVaporAgua"},
                             {"IMAGE", "imagen"},
                             {"TYPE", "tipo"},
                             {"GRUPO", "grupo", "nombre"},
                             {"id", "id"}})
            .registrar();
    return c;
}

modelo::Clase& SistemaConstructivo::claseModelo() {
    // A lambda builds the descriptor because the thickness fields and their validators are
    // generated in loops; the static still makes it run only once.
    static modelo::Clase& c = []() -> modelo::Clase& {
        std::vector<modelo::Campo> campos{
            modelo::ForeignKey("proyecto").model<Proyecto>().related_name("sistemasConstructivos"),
            modelo::CharField("nombre")
                .required(true)
                .verbose_name("Nombre")
                .default_("Sistema Construtivo")
                .unico(false),
        };
        // Makes espesorMaterial1, espesorMaterial2 and so on up to the limit. The names are
        // assembled from the slot number again in the validators and in the constructor, so the
        // pattern must stay the same everywhere.
        for (int n = 1; n <= capasMaximasSistemaConstructivo; ++n) {
            const std::string i = std::to_string(n);
            auto campo = modelo::FloatField("espesorMaterial" + i)
                             .minNoPuedeSerIgual(0.0)
                             .verbose_name("Espesor Material " + i + "(m)");
            if (n == 1) campo.required(true);
            campos.push_back(std::move(campo));
        }
        modelo::Declaracion<SistemaConstructivo> d("SistemaConstructivo");
        d.campos(std::move(campos));
        // Slot 1 is required by declaration; the others only when they hold a material.
        for (int n = 2; n <= capasMaximasSistemaConstructivo; ++n) {
            // `n` is captured by value because the validator is kept and runs long after this loop
            // has ended.
            d.validador("espesorMaterial" + std::to_string(n),
                        modelo::Validador([n](modelo::Model& r, const modelo::Kwargs&) {
                            const auto campo = "espesorMaterial" + std::to_string(n);
                            // An empty slot reports nothing, whatever its thickness holds: with no
                            // material5, an unset espesorMaterial5 is no error. Once the slot has
                            // a material, the check passes to the descriptor of the thickness
                            // field.
                            if (!dynamic_cast<SistemaConstructivo&>(r).material(n))
                                return modelo::Errores{};
                            return r.getListaErroresDeDescriptor(campo, true);
                        }));
        }
        // The materials are not among the declared fields, so the first one is made obligatory by
        // its attribute name.
        return d.listaAtributosObligatorios({"material1"}).duplicarDescendientes(false).registrar();
    }();
    return c;
}

// The materialN attributes are not declared as fields, so each one is set to an empty Dato here;
// every slot name then exists before any layer is put in.
SistemaConstructivo::SistemaConstructivo() {
    for (int n = 1; n <= capasMaximasSistemaConstructivo; ++n)
        set("material" + std::to_string(n), modelo::Dato());
}

// Defined here because the header only forward-declares Proyecto.
std::shared_ptr<Proyecto> SistemaConstructivo::proyecto() const {
    return getRegistro<Proyecto>("proyecto");
}

std::string SistemaConstructivo::repr() const {
    return "SistemaConstructivo: " + get("nombre").valor().strEnMensaje();
}

// --- constructors from maps ----------------------------------------------------------

namespace {

// Returns a pointer into `v`, or null when the key is absent. It is valid only while that map
// lives and is not changed; with a repeated key the first entry wins.
const modelo::Dato* buscar(const modelo::Valores& v, std::string_view clave) {
    for (const auto& [k, d] : v)
        if (k == clave) return &d;
    return nullptr;
}

// Replaces the value in place when the key exists and appends it otherwise, so adding a field
// never creates a second entry for the same key.
void poner(modelo::Valores& v, const std::string& clave, const modelo::Dato& d) {
    for (auto& [k, x] : v) {
        if (k == clave) {
            x = d;
            return;
        }
    }
    v.emplace_back(clave, d);
}

}  // namespace

std::shared_ptr<GrupoMaterial> GrupoMaterial::crear(const modelo::Valores& args,
                                                    const modelo::Valores& kwargs) {
    if (args.empty()) return modelo::crear<GrupoMaterial>(kwargs);
    const auto* imagen = buscar(args, "IMAGE");
    const auto* nombre = buscar(args, "NAME");
    const auto* tipo = buscar(args, "TYPE");
    // One missing column is enough to treat `args` as field values: a map with only NAME and TYPE
    // goes to the record as it is, and `kwargs` is not used.
    if (!imagen || !nombre || !tipo) return modelo::crear<GrupoMaterial>(args);
    // The row is written over a copy of the keywords, so on a clash the row wins. The three
    // pointers look into `args`, not into `v`, and so stay valid while `v` grows.
    modelo::Valores v = kwargs;
    poner(v, "imagen", *imagen);
    poner(v, "nombre", *nombre);
    poner(v, "tipo", *tipo);
    return modelo::crear<GrupoMaterial>(v);
}

std::shared_ptr<Material> Material::crear(const modelo::Valores& args,
                                          const modelo::Valores& kwargs) {
    modelo::Valores v = args.empty() ? kwargs : args;
    // Works on the copy, so the caller's map keeps its group name. The value in `d` serves as the
    // search key before the record found replaces it.
    for (auto& [k, d] : v) {
        if (k == "grupo" && !d.registro<GrupoMaterial>())
            d = modelo::Dato(GrupoMaterial::objects.get({{"nombre", d}}));
    }
    return modelo::crear<Material>(v);
}

namespace {

// Pairs a table column with the field it fills, for desdeFila. The pointers refer to string
// literals, so nothing is owned here.
struct ClaveFila {
    const char* columna;
    const char* campo;
    bool esNombre;  // kept as cp1252 bytes
};

// A row map holding every key fills those fields (names as cp1252 bytes) over
// the keywords; one lacking a key is itself the field values.
template <class T>
std::shared_ptr<T> desdeFila(const modelo::Valores& args, const modelo::Valores& kwargs,
                             std::initializer_list<ClaveFila> claves) {
    if (args.empty()) return modelo::crear<T>(kwargs);
    // All the columns are checked before anything is converted, so a map lacking one is never
    // partly read as a row.
    for (const auto& k : claves)
        if (!buscar(args, k.columna)) return modelo::crear<T>(args);
    modelo::Valores v = kwargs;
    for (const auto& k : claves) {
        modelo::Dato d = *buscar(args, k.columna);
        // Names end up as cp1252 bytes: bytes pass unchanged, Unicode text is converted, and
        // anything else is refused with the table and column in the message.
        if (k.esNombre && !(d.esValor() && d.valor().esBytes())) {
            if (!d.esValor() || !d.valor().esUnicode())
                throw modelo::ErrorModelo("Tabla " + T::claseModelo().nombreTablaSqlite() +
                                          ", columna " + k.columna +
                                          ": no es un texto: " + d.reprEnMensaje());
            try {
                // The strict conversion throws on a character cp1252 cannot hold instead of
                // replacing it. For example "é", C3 A9 in UTF-8, becomes the single byte E9. The
                // record is created only after the loop, so a failure here leaves none behind.
                d = qv4z::Valor::bytes(qv4z::utf8ACp1252Estricto(d.valor().crudo()));
            } catch (const qv4z::ErrorValor& e) {
                // Thrown again as a model error to add the table and column, which the conversion
                // does not know.
                throw modelo::ErrorModelo("Tabla " + T::claseModelo().nombreTablaSqlite() +
                                          ", columna " + k.columna + ": " + e.what());
            }
        }
        // Uses poner so that a keyword for the same field is replaced and not duplicated.
        poner(v, k.campo, d);
    }
    return modelo::crear<T>(v);
}

}  // namespace

// Only the name is converted to bytes; transmittance and weight are passed on as the row holds
// them.
std::shared_ptr<CerramientoBD> CerramientoBD::crear(const modelo::Valores& args,
                                                    const modelo::Valores& kwargs) {
    return desdeFila<CerramientoBD>(args, kwargs,
                                    {{"NAME", "nombre", true},
                                     {"TRANS_TERMICA", "transmitanciaTermica", false},
                                     {"PESOM2", "peso", false}});
}

// Both names take the same conversion as the name in CerramientoBD, so text from either table ends
// up in one byte form.
std::shared_ptr<Compone> Compone::crear(const modelo::Valores& args,
                                        const modelo::Valores& kwargs) {
    return desdeFila<Compone>(args, kwargs,
                              {{"NAME_CERR", "name_cerr", true},
                               {"NAME_MAT", "name_mat", true},
                               {"ORDEN", "orden", false},
                               {"THICKNESS", "espesor", false}});
}

// --- look-up by name ---------------------------------------------------------------

namespace {

// Reads exactly `digitos` hexadecimal digits at `i`. The position moves only on success; too few
// characters left or a non-hexadecimal one gives nothing.
std::optional<unsigned> hexadecimal(std::string_view t, std::size_t& i, int digitos) {
    // Must come before the loop, which indexes t[i + k] without any further check.
    if (i + digitos > t.size()) return std::nullopt;
    unsigned v = 0;
    for (int k = 0; k < digitos; ++k) {
        const char c = t[i + k];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        // "e1" gives 14 * 16 + 1 = 225. The longest use is eight digits, which just fills 32 bits.
        v = v * 16 + static_cast<unsigned>(d);
    }
    i += digitos;
    return v;
}

// An 8-bit text with backslash escapes, as UTF-8; nothing when an escape is malformed.
std::optional<std::string> decodificarEscapes(std::string_view t) {
    std::string r;
    // The loop has no step of its own because each pass consumes a different number of characters,
    // from one plain byte up to ten for a \U escape.
    for (std::size_t i = 0; i < t.size();) {
        const auto c = static_cast<unsigned char>(t[i++]);
        if (c != '\\') {
            // The byte E1 is taken as U+00E1 and written as the two bytes C3 A1.
            qv4z::escribirCodigoUtf8(r, c);  // Latin-1
            continue;
        }
        // A lone backslash at the end starts an escape with nothing after it, which counts as
        // malformed.
        if (i == t.size()) return std::nullopt;
        const char e = t[i++];
        std::optional<unsigned> cp;
        switch (e) {
            case '\n':
                // This `continue` belongs to the for loop, not to the switch: it skips the write
                // below, so backslash and newline both vanish.
                continue;  // a line continuation
            case '\\':
            case '\'':
            case '"':
                cp = static_cast<unsigned char>(e);
                break;
            case 'a':
                cp = 7;
                break;
            case 'b':
                cp = 8;
                break;
            case 'f':
                cp = 12;
                break;
            case 'n':
                cp = 10;
                break;
            case 'r':
                cp = 13;
                break;
            case 't':
                cp = 9;
                break;
            case 'v':
                cp = 11;
                break;
            case 'x':
                cp = hexadecimal(t, i, 2);
                break;
            case 'u':
                cp = hexadecimal(t, i, 4);
                break;
            case 'U':
                cp = hexadecimal(t, i, 8);
                break;
            case 'N':
                return std::nullopt;  // character names are not known here
            default:
                // Octal escape: this digit and up to two more. "\101" gives 1, then 8, then 65,
                // the letter A; a following fourth digit is ordinary text.
                if (e >= '0' && e <= '7') {
                    unsigned v = static_cast<unsigned>(e - '0');
                    for (int k = 0; k < 2 && i < t.size() && t[i] >= '0' && t[i] <= '7'; ++k)
                        v = v * 8 + static_cast<unsigned>(t[i++] - '0');
                    cp = v;
                } else {
                    // Keeps both characters, so "\q" stays "\q"; the digits 8 and 9 also come
                    // here. The `continue` is needed because `cp` is empty and the check below
                    // would reject the whole text.
                    r += '\\';  // not an escape: kept as written
                    qv4z::escribirCodigoUtf8(r, static_cast<unsigned char>(e));
                    continue;
                }
        }
        // An empty `cp` means the hexadecimal digits were bad or missing. The upper limit matters
        // for \U, whose eight digits can go beyond the last Unicode code point.
        if (!cp || *cp > 0x10FFFF) return std::nullopt;
        qv4z::escribirCodigoUtf8(r, *cp);
    }
    return r;
}

}  // namespace

std::shared_ptr<Material> Material::getPorNombre(std::string_view nombre) {
    return objects.get([nombre](const Material& m) {
        const modelo::Dato& d = m.get("nombre");
        // A material whose name holds no plain value is passed over, not reported.
        if (!d.esValor()) return false;
        const qv4z::Valor& v = d.valor();
        // Unicode names are compared as stored, with no escape handling, so a backslash in them is
        // just a character.
        if (v.esUnicode()) return v.crudo() == nombre;
        if (!v.esBytes()) return false;
        // 8-bit names are decoded for the comparison only; the stored name is not altered.
        const auto texto = decodificarEscapes(v.crudo());
        return texto && *texto == nombre;
    });
}

// --- a positional row of the material table --------------------------------------

namespace {

// Gives a reference into the row, valid while the row lives. A short row is reported with its
// length and the missing position, counted from 0.
const qv4z::Valor& entrada(const qv4z::Lista& datos, std::size_t i) {
    if (i >= datos.size())
        throw modelo::ErrorModelo("Fila de material: tiene " + std::to_string(datos.size()) +
                                  " datos y falta el dato " + std::to_string(i));
    return datos[i];
}

// A number or its text form, with "," read as ".".
double numeroBBDD(const qv4z::Lista& datos, std::size_t i, std::string_view campo) {
    const qv4z::Valor& v = entrada(datos, i);
    std::optional<double> x;
    // Booleans are excluded explicitly, so a true value is not read as the number 1.
    if (v.esNumero() && !v.esBool())
        x = v.comoFloat();
    else if (v.esTexto())
        x = qv4z::leerNumeroTexto(v.comoTexto(), {.comaDecimal = true});
    // Covers both a text that does not parse and a value of another type. With the decimal comma
    // allowed, "0,04" does not end here but reads as 0.04.
    if (!x)
        throw modelo::ErrorModelo("Fila de material: el dato " + std::to_string(i) + " (" +
                                  std::string(campo) +
                                  ") no es un número: " + qv4z::extractoRepr(v));
    return *x;
}

}  // namespace

// Fields are set one by one as the row is read, so the order of these steps decides what has
// already changed when an entry fails.
void Material::importarDatosBBDD(const qv4z::Lista& datos) {
    set("nombre", entrada(datos, 0));
    set("espesor", numeroBBDD(datos, 1, "espesor"));
    set("conductividad", numeroBBDD(datos, 2, "conductividad"));
    // Reading position 8 this early makes any row of fewer than nine entries fail here, before a
    // group is looked up or made.
    const qv4z::Valor& g = entrada(datos, 8);
    if (!g.esTexto())
        throw modelo::ErrorModelo("Fila de material: el dato 8 (grupo) no es un texto: " +
                                  qv4z::extractoRepr(g));
    const std::string nombreGrupo = g.comoTexto();
    set("densidad", numeroBBDD(datos, 3, "densidad"));
    set("calorEspecifico", numeroBBDD(datos, 4, "calorEspecifico"));
    set("imagen", entrada(datos, 6));
    // Looked up only after the entries above have been read, so a row that fails on one of them
    // does not leave a new group behind.
    auto grupo = GrupoMaterial::objects.get({{"nombre", nombreGrupo}});
    // Unlike Material::crear, an unknown name makes a group here. Only its name is set, so the
    // picture and type are left to the defaults declared for GrupoMaterial.
    if (!grupo) {
        grupo = modelo::crear<GrupoMaterial>();
        grupo->set("nombre", nombreGrupo);
    }
    set("grupo", grupo);
    // The vapour factor is read only from a row of exactly nine entries whose position 5 is not an
    // empty text; otherwise the field keeps the value it had. Position 5 surely exists, since
    // position 8 was read above.
    if (datos.size() == 9 && !(datos[5].esTexto() && datos[5].empty()))
        set("factorDifusionVaporAgua", numeroBBDD(datos, 5, "factorDifusionVaporAgua"));
}

}  // namespace norv::interfazQiv
