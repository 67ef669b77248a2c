// The companion road out and back: a project written as its energy-data
// document and its gbXML document beside its host file (as `norv xml` and
// `norv gbxml` write them), read back by the import of `norv importar-gbxml`,
// and compared with the original record by record and field by field. One
// table says what the road does not carry, kind by kind, and why; a record
// of a kind it does not carry must be named in a note, never passed over.
// Both samples go round, and a project made by keyword with the records and
// values the samples lack.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "doblesDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/particiones.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/proteccionSolar.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/suelos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/equiposGranTerciario.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/generadores.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/iluminacionAire.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/documentos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacionDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/application/application.h"
#include "tests/comun/entornoPrueba.h"
#include "tests/comun/tamanosRegistros.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/proyecto/documentos/validacionEsquema.h"

namespace {

using namespace norv::interfazQiv;
namespace fs = std::filesystem;

// Writes a project's two documents to a folder, imports them into a new project and walks both
// record trees side by side. The round trip returns the new project with the notes of the export
// and the import; the comparison gathers the originals that found no partner, and each of these
// must then be explained by its kind and by a note. A field table and a list of kinds are the two
// places where a difference is allowed. The later tests reuse the same hand-built project to check
// that discarding an import leaves no records behind and that figures out of range are refused.
const EspaciosNombresXML kEspacios =
    espaciosNombresXML("https://qv4z.example/esquemas/DatosEnergeticos");

// --- what the road does not carry ---------------------------------------------------------

// How the road treats some fields of a kind (and of its subclasses), and why.
enum class Trato {
    noLlevado,     // not carried: not compared
    siHabia,       // compared only where the original holds a value
    vacioEquivale  // zero, blanks and unset are one
};

// One row covers several fields of a class that share a treatment and a reason. The views point to
// string literals, which live as long as the program; text built at run time would not do here.
struct Campos {
    std::string_view clase;
    std::vector<std::string_view> campos;
    Trato trato;
    std::string_view motivo;
};

// A row holds for its class and the classes derived from it, and the first row matching both class
// and field wins. Cerramiento has two rows because its fields are excused for different reasons. A
// field in no row is compared strictly, so a new entry here loosens the test.
const std::vector<Campos>& tablaCampos() {
    static const std::vector<Campos> t{
        {"Model",
         {"id", "proyecto", "datosOriginalQiv"},
         Trato::noLlevado,
         "identity; the host's array"},
        {"Proyecto",
         {"NBE", "numeroVersion", "filasConservadas", "instalacionesSinImportarQiv",
          "avisosImportacion", "rutaSource"},
         Trato::noLlevado,
         "the host's version and old code; bookkeeping of each import"},
        {"DatosCliente",
         {"contacto"},
         Trato::noLlevado,
         "the customer record has no contact element"},
        {"DatosGenerales",
         {"blowerDoorTestQ50", "blowerDoorTestN"},
         Trato::vacioEquivale,
         "the writer leaves a zero and an unset figure alike without text"},
        {"Material", {"imagen"}, Trato::vacioEquivale, "a material without picture reads \" \""},
        // The import writes it on every kind whose construction gives a U.
        {"Cerramiento",
         {"uConocida"},
         Trato::siHabia,
         "a plain attribute of the import on the kinds that do not declare it"},
        {"Cerramiento",
         {"longitud", "altura"},
         Trato::siHabia,
         "an area given alone is written as a square"},
        {"ParticionInteriorConocida",
         {"masaM2Conocida"},
         Trato::noLlevado,
         "its kind's table gives it with the U (the U and mass are compared)"},
        {"Hueco",
         {"tieneDobleVentana"},
         Trato::noLlevado,
         "neither document has a place for a double window"},
        {"Iluminacion",
         {"controlDeLaIluminacion", "superficieConControlIluminacion"},
         Trato::noLlevado,
         "neither document has a place for daylight control"},
        {"CalderaEstimada",
         {"fraccionPotenciaEntra"},
         Trato::noLlevado,
         "the boiler's record has no power fraction"},
    };
    return t;
}

// Kinds the road does not carry at all: the documents hold no record the
// import reads for them. Each such record must be named in a note.
const std::set<std::string, std::less<>>& tiposNoLlevados() {
    // The names are matched exactly against a record's class name, so a derived class needs its
    // own entry. The set excuses only records that did not come back; one that does return is
    // compared like the rest.
    static const std::set<std::string, std::less<>> t{
        // No gbXML surface (their construction alone is written).
        "FachadaTerrenoDefecto", "FachadaTerrenoConocida", "CubiertaTerrenoDefecto",
        "CubiertaTerrenoConocida", "SueloExteriorConocida", "SueloTerrenoConocido", "Medianera",
        "ParticionHorizontalInferiorDefecto",
        // Only in the energy-data document, which the import does not read them from.
        "BombaDeCalorConocida", "BombaDeCalorEstimadaPorCurva", "EfectoJouleConocida",
        "CalderaElectricaConocida", "VentiladorEstimadoPorEscalones", "VentiladorEstimadoPorCurva",
        "BombaEstimadaPorEscalones", "BombaEstimadaPorCurva",
        // In neither document.
        "TorreRefrigeracionConocida", "TorreRefrigeracionEstimada", "ContribucionEnergetica"};
    return t;
}

// The class is looked up by name, and an unknown name gives false rather than an error. A misspelt
// class in the field table therefore excuses nothing, and its fields go on being compared.
bool esDe(const modelo::Model& r, std::string_view clase) {
    const modelo::Clase* c = modelo::Clase::buscar(clase);
    return c && r.clase().esSubclaseDe(*c);
}

// "Model" is accepted without a lookup, so its row applies to every record. No result means that
// the field has no special treatment and must be equal.
std::optional<Trato> tratoDe(const modelo::Model& r, std::string_view campo) {
    for (const auto& [clase, campos, trato, motivo] : tablaCampos())
        if ((clase == "Model" || esDe(r, clase)) &&
            std::find(campos.begin(), campos.end(), campo) != campos.end())
            return trato;
    return std::nullopt;
}

// --- comparison -------------------------------------------------------------------------------

std::string nombreDe(const std::shared_ptr<modelo::Model>& r) {
    if (!r) return "<ninguno>";
    // The class goes into the name, so two records that share a name but not a class do not pair.
    // A name that is not text is shown through its representation instead of being read as text.
    const modelo::Dato& n = r->get("nombre");
    return r->nombreClase() + " «" +
           (n.esValor() && n.valor().esTexto() ? n.valor().comoTexto() : n.repr()) + "»";
}

// Tells whether a field counts as unset. The strict form accepts None and the empty text; the wide
// one adds text made only of blanks and the number zero. So " " and 0.0 are empty only in the wide
// form, while a false flag is a value in both. A reference to a record is not empty.
bool vacio(const modelo::Dato& d, bool amplio = false) {
    if (d.esNone()) return true;
    if (!d.esValor()) return false;
    const qv4z::Valor& v = d.valor();
    if (v.esTexto())
        return amplio ? v.comoTexto().find_first_not_of(' ') == std::string::npos
                      : v.comoTexto().empty();
    return amplio && v.esNumero() && !v.esBool() && v.comoFloat() == 0.0;
}

// Emptiness is settled first: if either side is empty, both must be. Records are compared by class
// and name, since the two projects hold different objects; their contents are compared elsewhere,
// by the recursion in registro.
bool iguales(const modelo::Dato& a, const modelo::Dato& b, bool amplio = false) {
    if (vacio(a, amplio) || vacio(b, amplio)) return vacio(a, amplio) && vacio(b, amplio);
    if (a.esRegistro() || b.esRegistro()) return nombreDe(a.registro()) == nombreDe(b.registro());
    if (a.esValor() && b.esValor() && a.valor().esNumero() && b.valor().esNumero() &&
        !a.valor().esBool() && !b.valor().esBool()) {
        const double x = a.valor().comoFloat(), y = b.valor().comoFloat();
        // The tolerance is relative above 1 and absolute below it: 1620.5 may differ by about
        // 0.0016, and 0.24 by 0.000001. Flags are kept out of this branch, so a flag and a number
        // are not matched by value here.
        return std::abs(x - y) <= 1e-6 * std::max(1.0, std::abs(x));
    }
    return a == b;
}

// One object serves a whole comparison, because the visited records and the missing ones build up
// over all its calls. The visited set holds plain pointers, so the original project has to stay
// alive meanwhile.
class Comparacion {
  public:
    // Every declared field and plain attribute of `o` against `r`; the
    // records they own (construction system, layers, devices, tank,
    // polygons) compared in turn.
    void registro(const modelo::Model& o, const modelo::Model& r, const std::string& donde) {
        // An original is compared on its first visit only. A construction system shared by two
        // walls is walked once, and records that lead back to each other cannot cause endless
        // recursion.
        if (!visitados_.insert(&o).second) return;
        SCOPED_TRACE(donde);
        EXPECT_EQ(r.nombreClase(), o.nombreClase());
        std::set<std::string> nombres;
        // Declared fields and attributes set on the original go into one set, so a name found in
        // both is checked once. The names come from the original: an attribute that only the
        // imported record has is not looked at.
        for (const auto& c : o.clase().campos()) nombres.insert(c.nombre());
        for (const auto& n : o.nombresAtributos()) nombres.insert(n);
        for (const auto& n : nombres) {
            const auto trato = tratoDe(o, n);
            const modelo::Dato &a = o.get(n), &b = r.get(n);
            // The conditional treatment uses the strict sense of empty. A wall whose length is
            // unset is skipped, but a length of 0.0 is a value and has to come back.
            if (trato == Trato::noLlevado || (trato == Trato::siHabia && vacio(a)) ||
                sinAislamiento(o, n))
                continue;
            EXPECT_TRUE(iguales(a, b, trato == Trato::vacioEquivale))
                << n << ": " << a.repr() << " -> " << b.repr();
            // Only these references are followed into their records; others, such as the zone or
            // the wall, are compared by name alone and have their own lists in the project. When
            // one side is missing there is nothing to follow, and the check above has already
            // reported it.
            if (n == "sistemaConstructivo" || n == "grupo" || n.starts_with("material"))
                if (auto x = a.registro(), y = b.registro(); x && y)
                    registro(*x, *y, donde + "/" + n);
        }
        // Devices, polygons and tanks go through the same pairing as the project's own lists. A
        // lost overhang therefore ends up among the missing records and is judged there with the
        // rest.
        for (const char* lista :
             {"voladizo", "retranqueo", "toldo", "lamasHorizontales", "lamasVerticales",
              "lucernario", "otroElementoControlSolar", "poligonosSombra", "depositoAcumulacion"})
            listas(o.relacionados(lista), r.relacionados(lista), donde + "/" + lista);
    }

    // Two lists paired by class and name, in order.
    void listas(const std::vector<std::shared_ptr<modelo::Model>>& originales,
                const std::vector<std::shared_ptr<modelo::Model>>& leidos,
                const std::string& donde) {
        // Records of equal class and name queue up in the order they were read, so duplicates pair
        // first with first and second with second.
        std::map<std::string, std::vector<std::shared_ptr<modelo::Model>>> porNombre;
        for (const auto& r : leidos) porNombre[nombreDe(r)].push_back(r);
        std::size_t emparejados = 0;
        for (const auto& o : originales) {
            // Looking up an absent name creates an empty queue. That does no harm, because the
            // list of leftovers below adds nothing for an empty queue.
            auto& candidatos = porNombre[nombreDe(o)];
            if (candidatos.empty()) {
                faltan.push_back(o);
                continue;
            }
            // The record is compared before it leaves the queue, because the reference passed on
            // comes from the queue's front pointer.
            registro(*o, *candidatos.front(), donde + " " + nombreDe(o));
            candidatos.erase(candidatos.begin());
            ++emparejados;
        }
        std::string sobran;
        for (const auto& [nombre, restantes] : porNombre)
            for (std::size_t i = 0; i < restantes.size(); ++i) sobran += " " + nombre;
        // Missing originals are collected for later, but surplus records fail at once: with three
        // read and two paired, the message names the third.
        EXPECT_EQ(leidos.size(), emparejados) << donde << ": registros de más:" << sobran;
    }

    // Gathered by every call of listas, nested ones included, and read by comparar once all lists
    // have been walked. An entry is not yet a failure; its kind and the notes decide that.
    std::vector<std::shared_ptr<modelo::Model>> faltan;

  private:
    // Insulation details say nothing of an element without insulation.
    static bool sinAislamiento(const modelo::Model& o, const std::string& n) {
        // Depends on the original alone: when its insulation flag does not hold, these six fields
        // are skipped whatever the imported record has in them.
        return !o.get("tieneAislamiento").verdad() &&
               (n == "definidoPorTipoAislamiento" || n == "tipoAislamiento" ||
                n == "espesorAislamiento" || n == "resistenciaAislamiento" ||
                n == "conductividadAislamiento" || n == "posicionAislamiento");
    }
    std::set<const modelo::Model*> visitados_;
};

// --- the road ---------------------------------------------------------------------------------

struct Ida {
    // Shares ownership of the imported project, so the records being compared stay available for
    // as long as this result is held.
    std::shared_ptr<Proyecto> leido;
    std::vector<std::string> avisosExportacion, avisosImportacion;
};

// Both documents beside the project's host file, then the import of the pair.
Ida idaYVuelta(const Proyecto& p, const fs::path& carpeta) {
    Ida r;
    // The seed is set before either document is written, so the coordinates do not depend on
    // documents written earlier in the same run.
    fijarSemillaCoordenadasAleatorias(kSemillaCoordenadasAleatoriasPorDefecto);
    // The export notes kept are those of the energy-data writer. They are what can name a record
    // that the import itself has no trace of.
    r.avisosExportacion = escribirDocumentoXML(p, carpeta / "datosEnergeticos.xml", kEspacios);
    escribirDocumentoGbXML(p, carpeta / "proyecto.gbxml");
    r.leido = Proyecto::crear();
    ::testing::internal::CaptureStdout();
    // On an exception the captured output goes to the error stream before the exception travels
    // on, so a failing test still shows what the import had said.
    try {
        importarDeArchivosDrelk(*r.leido, carpeta / "proyecto.gbxml",
                                carpeta / "datosEnergeticos.xml", kEspacios.edificio);
    } catch (...) {
        std::cerr << ::testing::internal::GetCapturedStdout();
        throw;
    }
    ::testing::internal::GetCapturedStdout();
    // Taken before the second import below, so the notes belong to the first one only.
    r.avisosImportacion = avisosImportacion(*r.leido);

    // The same pair again into the project it made is refused: nothing doubles.
    std::map<std::string, std::size_t> antes;
    // Counts each calculation list before the second attempt. The import must throw a model error
    // and leave every count as it was; a refusal that came after some records had been added would
    // fail here.
    for (const char* lista : kListasCalculo) antes[lista] = r.leido->relacionados(lista).size();
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(importarDeArchivosDrelk(*r.leido, carpeta / "proyecto.gbxml",
                                         carpeta / "datosEnergeticos.xml", kEspacios.edificio),
                 modelo::ErrorModelo);
    ::testing::internal::GetCapturedStdout();
    for (const auto& [lista, n] : antes)
        EXPECT_EQ(r.leido->relacionados(lista).size(), n) << lista << " tras importar dos veces";
    return r;
}

// Plain substring search, so callers put quotes or guillemets into the piece they look for to mark
// where a name or an id ends.
bool nombrado(const std::vector<std::string>& avisos, const std::string& trozo) {
    return std::any_of(avisos.begin(), avisos.end(),
                       [&](const std::string& a) { return a.find(trozo) != std::string::npos; });
}

// What names a record left out: its construction or window type id, its
// record's id, or its class and name.
bool estaNombrado(const modelo::Model& r, const Ida& ida) {
    const std::string id = std::to_string(r.id());
    // The id is searched together with its class and both quotes: for a CalderaEstimada with id 12
    // the piece is "CalderaEstimada_12", quotes included, which a note on id 112 does not contain.
    if (nombrado(ida.avisosImportacion, "\"" + r.nombreClase() + "_" + id + "\"")) return true;
    // Openings have their own two wordings in the import's notes, one for an opening not found and
    // one for a generator left out. If those messages are reworded, these pieces have to follow.
    if (esDe(r, "Hueco"))
        return nombrado(ida.avisosImportacion, id + "\" sin hueco") ||
               nombrado(ida.avisosImportacion, "_" + id + "\"]: generador omitido");
    // The underscore before the id and the quote after it fix both ends, so "_12" does not match
    // inside "_112".
    if (nombrado(ida.avisosImportacion, "_" + id + "\"]: ")) return true;
    // Last resort: the export notes give a record's name between guillemets, without an id. Two
    // records of the same name cannot be told apart here.
    return nombrado(ida.avisosExportacion, "«" + r.getText("nombre") + "»");
}

// The whole comparison of `p` with what came back.
void comparar(const Proyecto& p, const Ida& ida) {
    const Proyecto& q = *ida.leido;
    Comparacion c;
    // The two projects are themselves the first records compared, which covers their own fields
    // such as the program and the climate zones.
    c.registro(p, q, "proyecto");
    // These single records are dereferenced directly, so both projects must have all four.
    for (const char* n :
         {"datosAdministrativos", "datosCliente", "datosCertificador", "datosGenerales"})
        c.registro(*p.relacionado(n), *q.relacionado(n), n);
    // The lists are all walked before the missing records are judged, because each call, and each
    // nested one, can add to them.
    for (const char* lista :
         {"zonas", "cerramientos", "huecos", "puentesTermicos", "patronesSombra", "instalaciones"})
        c.listas(p.relacionados(lista), q.relacionados(lista), lista);
    // What did not come back is of a kind the road does not carry, and named.
    for (const auto& r : c.faltan) {
        // An opening is accepted as missing whatever its class, while other kinds must be in the
        // list. Either way the next check still requires a note that names the record.
        EXPECT_TRUE(tiposNoLlevados().contains(r->nombreClase()) || esDe(*r, "Hueco"))
            << nombreDe(r) << " no ha vuelto";
        EXPECT_TRUE(estaNombrado(*r, ida)) << nombreDe(r) << " falta sin aviso que lo nombre";
    }
    // The elements give the same U and mass.
    for (const auto& o : p.relacionados("cerramientos"))
        for (const auto& r : q.relacionados("cerramientos"))
            if (nombreDe(r) == nombreDe(o)) {
                // The calculation is run on both elements, so an error in a layer or a type that
                // slipped past the field comparison would still show in the result. The pairing is
                // by class and name; an element that did not come back has no match here and was
                // dealt with above.
                auto a = std::dynamic_pointer_cast<Cerramiento>(o)->calculoPropiedadesTermicas();
                auto b = std::dynamic_pointer_cast<Cerramiento>(r)->calculoPropiedadesTermicas();
                EXPECT_NEAR(b.first, a.first, 1e-6) << nombreDe(o);
                EXPECT_NEAR(b.second, a.second, 1e-6) << nombreDe(o);
            }
}

class IdaYVueltaPar : public ::testing::Test {
  protected:
    // Runs once for a suite, before its first test; the application is started before the models
    // are initialised.
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
    }
    // The framework builds a new fixture object for each test, so every test gets its own folder
    // and the fixed file names used below do not collide.
    pruebas::CarpetaTemporal carpeta;
};

// The parameter interface is added to the plain fixture, so the sample tests share its folder and
// set-up with the unparameterised tests.
class IdaYVueltaEjemplo : public IdaYVueltaPar,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(IdaYVueltaEjemplo, VuelveTodoLoQueElParLleva) {
    const fs::path archivo = carpeta.ruta() / GetParam();
    fs::copy_file(fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / GetParam(), archivo);
    auto p = Proyecto::crear();
    importarDeArchivoQiv(*p, archivo);
    const Ida ida = idaYVuelta(*p, carpeta.ruta());
    // The schema check reads the file from disk, so it covers what was really written and not a
    // document still in memory.
    std::ifstream gb(carpeta.ruta() / "proyecto.gbxml");
    EXPECT_EQ(pruebas::erroresEsquema(std::string(std::istreambuf_iterator<char>(gb), {}),
                                      NORV_ESQUEMA_GBXML),
              "");
    comparar(*p, ida);
}

INSTANTIATE_TEST_SUITE_P(Ejemplos, IdaYVueltaEjemplo,
                         ::testing::Values("bloque-viviendas-medina-del-campo.qiv",
                                           "oficinas-madrid.qiv"),
                         [](const auto& info) {
                             // A test name may hold only letters, digits and underscores: the
                             // extension is cut at the first dot and the hyphens are erased.
                             std::string n = info.param;
                             n = n.substr(0, n.find('.'));
                             std::erase(n, '-');
                             return n;
                         });

// --- records made by keyword -------------------------------------------------------------------

template <class T>
std::shared_ptr<T> elemento(const std::shared_ptr<Proyecto>& p, const std::shared_ptr<Zona>& zona,
                            const std::string& nombre, const modelo::Valores& valores) {
    // The record is made empty and filled field by field. The caller's values come after the
    // project, name and zone, so an entry for one of these three would replace it.
    auto c = modelo::crear<T>();
    c->set("proyecto", p);
    c->set("nombre", nombre);
    c->set("zona", zona);
    for (const auto& [campo, valor] : valores) c->set(campo, valor);
    return c;
}

// A large tertiary building with what the samples lack: zones named with
// blanks and accents, walls defined by one layered construction, the
// estimated choices a type leaves empty, an opening with three devices, a
// bridge, a shading pattern, and the kinds of
// service the road carries, with a tank; added to the office sample read from
// `base`, whose rated snapshot the energy-data document copies.
std::shared_ptr<Proyecto> proyectoPorPalabras(const fs::path& base) {
    auto p = Proyecto::crear();
    importarDeArchivoQiv(*p, base);
    // These values replace the general data read from the sample. The area of 280.0 is the sum of
    // the two zones added below, 200.0 and 80.0.
    for (const auto& [campo, valor] : modelo::Valores{{"programa", "Gran Terciario"},
                                                      {"tipoEdificio", "Edificio completo"},
                                                      {"perfilDeUso", "Intensidad Media - 12h"},
                                                      {"provincia", "Madrid"},
                                                      {"localidad", "Madrid"},
                                                      {"HE1", "D3"},
                                                      {"HE4", "IV"},
                                                      {"superficie", 280.0},
                                                      {"alturaMediaLibre", 2.8},
                                                      {"numeroPlantas", 2.0},
                                                      {"ventilacion", 0.8},
                                                      {"consumoDiarioACS", 150.0}})
        p->set(campo, valor);
    auto admin = p->relacionado("datosAdministrativos");
    admin->set("nombre", "Centro cívico Las Eras");
    admin->set("direccion", "Plaza Mayor 1");
    admin->set("codigoPostal", "28001");

    std::vector<std::shared_ptr<Zona>> zonas;
    for (const auto& [nombre, superficie] :
         {std::pair{"Planta baja", 200.0}, std::pair{"Ático Ñ (norte)", 80.0}})
        zonas.push_back(
            modelo::crear<Zona>({{"proyecto", p}, {"nombre", nombre}, {"superficie", superficie}}));

    // One layered construction for two walls.
    auto grupo = modelo::crear<GrupoMaterial>({{"nombre", "Fábricas"}});
    auto sistema =
        modelo::crear<SistemaConstructivo>({{"proyecto", p}, {"nombre", "Muro de 1 pie"}});
    // The materials are handed to the system without a project of their own. Both refer to the
    // same group, which the comparison reaches through each material's "grupo" field.
    sistema->incorporaMaterial(modelo::crear<Material>({{"nombre", "Ladrillo perforado"},
                                                        {"espesor", 0.24},
                                                        {"conductividad", 0.35},
                                                        {"densidad", 1000.0},
                                                        {"calorEspecifico", 1000.0},
                                                        {"factorDifusionVaporAgua", 10.0},
                                                        {"grupo", grupo}}));
    sistema->incorporaMaterial(modelo::crear<Material>({{"nombre", "Enlucido de yeso"},
                                                        {"espesor", 0.015},
                                                        {"conductividad", 0.57},
                                                        {"densidad", 1150.0},
                                                        {"calorEspecifico", 1000.0},
                                                        {"factorDifusionVaporAgua", 6.0},
                                                        {"grupo", grupo}}));
    std::vector<std::shared_ptr<FachadaExteriorConocida>> muros;
    // Both walls point to the one system, so the round trip has to keep a shared construction. The
    // given area agrees with the sides: 12.0 by 3.0 is 36.0.
    for (const auto& [nombre, orientacion, zona] :
         {std::tuple{"Muro norte", "Norte", 0}, std::tuple{"Muro sur", "Sur", 1}})
        muros.push_back(elemento<FachadaExteriorConocida>(p, zonas[static_cast<std::size_t>(zona)],
                                                          nombre,
                                                          {{"orientacion", orientacion},
                                                           {"longitud", 12.0},
                                                           {"altura", 3.0},
                                                           {"superficie", 36.0},
                                                           {"definidoPorCapas", true},
                                                           {"sistemaConstructivo", sistema}}));
    // A single leaf with no cavity; an unventilated flat roof.
    elemento<FachadaExteriorEstimada>(p, zonas[0], "Fachada de una hoja",
                                      {{"orientacion", "Este"},
                                       {"longitud", 8.0},
                                       {"altura", 3.0},
                                       {"superficie", 24.0},
                                       {"tipoFachada", "Una hoja"},
                                       {"composicionMuro", "1 pie de fábrica de ladrillo"},
                                       {"tieneAislamiento", true},
                                       {"posicionAislamiento", "Por el interior"},
                                       {"tipoAislamiento", "MW"},
                                       {"espesorAislamiento", 0.04}});
    // The roof belongs to the second zone, and its sides give that zone's whole area: 10.0 by 8.0
    // is 80.0.
    elemento<CubiertaExteriorEstimada>(p, zonas[1], "Cubierta plana no ventilada",
                                       {{"longitud", 10.0},
                                        {"altura", 8.0},
                                        {"superficie", 80.0},
                                        {"tipoCubierta", "Cubierta plana"},
                                        {"tipoForjado", "Unidireccional"},
                                        {"tieneAislamiento", true},
                                        {"tipoAislamiento", "XPS"},
                                        {"espesorAislamiento", 0.06}});

    // Made from its sides and a frame share of 20 per cent, with no area given, unlike the walls
    // above.
    auto ventana = Hueco::crearConArgumentos<HuecoConocido>({{"proyecto", p},
                                                             {"cerramiento", muros[1]},
                                                             {"nombre", "Ventana sur"},
                                                             {"longitud", 1.2},
                                                             {"altura", 1.5},
                                                             {"porcMarco", 20.0},
                                                             {"UvidrioConocido", 2.7},
                                                             {"GvidrioConocido", 0.6},
                                                             {"UmarcoConocido", 3.2}});
    // The three devices hang on the same opening, each in its own related list, so losing any one
    // of them is reported separately.
    modelo::crear<Voladizo>(
        {{"hueco", ventana}, {"longitud", 0.8}, {"distancia", 0.3}, {"altura", 1.5}});
    modelo::crear<LamasHorizontales>(
        {{"hueco", ventana}, {"angulo", 30.0}, {"transmisividad", 0.1}, {"reflectividad", 0.4}});
    modelo::crear<Toldo>(
        {{"hueco", ventana}, {"tipo", "A"}, {"tipoTejido", "opaco"}, {"angulo", 45.0}});

    pruebas::puenteFrenteForjado(muros[0], 12.0);
    // The wall and its window refer to the same pattern; on the way back both references are
    // compared by the pattern's class and name.
    auto patron = pruebas::patronEdificioVecino(p);
    muros[1]->set("patronSombra", patron);
    ventana->set("patronSombra", patron);

    // The zone is given to a service by name, not as a record, so the text must match a zone made
    // above. The boiler covers heating and hot water over the 200.0 of that zone.
    auto caldera =
        crearInstalacion<CalderaEstimada>({{"proyecto", p},
                                           {"nombre", "Caldera de gas"},
                                           {"zona", "Planta baja"},
                                           {"servicioCal", true},
                                           {"servicioACS", true},
                                           {"supCal", 200.0},
                                           {"supACS", 200.0},
                                           {"tipo", "Caldera Estándar"},
                                           {"combustible", "Gas Natural"},
                                           {"potencia", 60.0},
                                           {"Bcomb", 0.3},
                                           {"rendCombustion", 90.0},
                                           {"estadoCaldera", "Caldera con aislamiento medio"}});
    // The tank is made empty and filled field by field. Only the link to the boiler, set last,
    // ties it to the project, and through it the comparison reaches the tank from the boiler's own
    // list.
    auto deposito = modelo::crear<DepositoAcumulacionEstimado>();
    for (const auto& [campo, valor] : modelo::Valores{{"volumen", 0.5},
                                                      {"multiplicador", 1.0},
                                                      {"temperaturaAlta", 60.0},
                                                      {"temperaturaBaja", 45.0},
                                                      {"tipoAislamiento", "Espuma de Poliuretano"},
                                                      {"espesorAislamiento", 0.05}})
        deposito->set(campo, valor);
    deposito->set("equipoGeneracion", std::dynamic_pointer_cast<EquipoGeneracion>(caldera));
    auto electrica = crearInstalacion<CalderaElectricaEstimada>({{"proyecto", p},
                                                                 {"nombre", "Caldera eléctrica"},
                                                                 {"zona", "Ático Ñ (norte)"},
                                                                 {"servicioCal", true},
                                                                 {"supCal", 80.0},
                                                                 {"rendNominal", 98.0}});
    electrica->set("tipo", "Caldera Estándar");  // the heater's constructor says "Efecto Joule"
    // Changing the type after construction skips whatever the constructor settled, so the record's
    // own validation is asked again; on failure its list of errors is printed.
    EXPECT_TRUE(electrica->esCorrecto()) << ::testing::PrintToString(electrica->getListaErrores());
    // One machine with two services and a different efficiency for each, 320.0 for heating and
    // 280.0 for cooling, so a swap of the two would be noticed.
    crearInstalacion<BombaDeCalorEstimada>({{"proyecto", p},
                                            {"nombre", "Bomba de calor"},
                                            {"zona", "Planta baja"},
                                            {"servicioCal", true},
                                            {"servicioRef", true},
                                            {"supCal", 200.0},
                                            {"supRef", 200.0},
                                            {"tipo", "Bomba de Calor"},
                                            {"antiguedad", "Menos de 5 años"},
                                            {"tipoBombaDeCalor", "Aire-Agua"},
                                            {"rendNominalCal", 320.0},
                                            {"rendNominalRef", 280.0}});
    crearInstalacion<IluminacionConocida>({{"proyecto", p},
                                           {"nombre", "Iluminación salas"},
                                           {"zona", "Planta baja"},
                                           {"actividad", "Administrativo en general"},
                                           {"esZonaRepresentacion", true},
                                           {"potenciaInstalada", 1620.5},
                                           {"iluminanciaMediaHorizontal", 500.0},
                                           {"superficie", 200.0}});
    // The accented zone name is used again here as a reference by text, so it has to survive the
    // documents' encoding in both places.
    crearInstalacion<IluminacionEstimada>({{"proyecto", p},
                                           {"nombre", "Iluminación ático"},
                                           {"zona", "Ático Ñ (norte)"},
                                           {"actividad", "Zonas comunes"},
                                           {"tipoLampara", "Inducción"},
                                           {"iluminanciaMediaHorizontal", 150.0},
                                           {"superficie", 80.0}});
    crearInstalacion<AirePrimario>({{"proyecto", p},
                                    {"nombre", "UTA"},
                                    {"zona", "Planta baja"},
                                    {"caudal", 4050.0},
                                    {"tieneRecuperadorDeCalor", true},
                                    {"rendEstRecuperador", 60.0}});
    crearInstalacion<VentiladorConocido>({{"proyecto", p},
                                          {"nombre", "Ventilador de retorno"},
                                          {"zona", "Planta baja"},
                                          {"tipo", "Ventilador de caudal constante"},
                                          {"servicio", "Calefacción"},
                                          {"consumo", 1500.0}});
    crearInstalacion<BombaEstimada>({{"proyecto", p},
                                     {"nombre", "Bomba del primario"},
                                     {"zona", "Planta baja"},
                                     {"tipo", "Bomba de caudal constante"},
                                     {"servicio", "Calefacción"},
                                     {"potencia", 1.5},
                                     {"numeroHorasHayDemanda", 1200.0}});
    // Kinds the road does not carry: named by the export.
    crearInstalacion<TorreRefrigeracionConocida>({{"proyecto", p},
                                                  {"nombre", "Torre"},
                                                  {"tipo", "Torre de refrigeración: 1 velocidad"},
                                                  {"consumo", 900.0}});
    return p;
}

TEST_F(IdaYVueltaPar, RegistrosHechosPorPalabras) {
    const fs::path base = carpeta.ruta() / "centro-civico.qiv";
    // The sample is copied under another name into the test's folder, where the two documents are
    // then written beside it.
    fs::copy_file(fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "oficinas-madrid.qiv", base);
    auto p = proyectoPorPalabras(base);
    const Ida ida = idaYVuelta(*p, carpeta.ruta());
    comparar(*p, ida);
}

// A known boiler that also heats water, with its tank.
TEST_F(IdaYVueltaPar, CalderaConocidaConAgua) {
    const fs::path base = carpeta.ruta() / "centro-civico.qiv";
    fs::copy_file(fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "oficinas-madrid.qiv", base);
    auto p = proyectoPorPalabras(base);
    // Added to the project that already has the estimated boiler and its tank, so the import must
    // attach each of the two tanks to the right equipment.
    auto caldera = crearInstalacion<CalderaConocida>({{"proyecto", p},
                                                      {"nombre", "Caldera conocida"},
                                                      {"zona", "Planta baja"},
                                                      {"servicioCal", true},
                                                      {"servicioACS", true},
                                                      {"supCal", 200.0},
                                                      {"supACS", 200.0},
                                                      {"rendCalConocido", 92.0},
                                                      // the pair carries one efficiency per
                                                      // equipment, for every service it covers
                                                      {"rendACSConocido", 92.0}});
    caldera->set("tipo", "Caldera Condensación");
    caldera->set("combustible", "Gas Natural");
    auto deposito = modelo::crear<DepositoAcumulacionConocido>();
    deposito->set("uAConocida", 1.5);
    // The tank must be linked before the documents are written; without the link it would not
    // belong to the boiler being exported.
    deposito->set("equipoGeneracion", std::dynamic_pointer_cast<EquipoGeneracion>(caldera));
    const Ida ida = idaYVuelta(*p, carpeta.ruta());
    comparar(*p, ida);
}

// A project the pair made, discarded, takes all the import made for it: its construction
// systems' materials and their groups, which only the systems hold, too.
TEST_F(IdaYVueltaPar, UnProyectoImportadoDescartadoSeLlevaSusMateriales) {
    const fs::path base = carpeta.ruta() / "centro-civico.qiv";
    fs::copy_file(fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "oficinas-madrid.qiv", base);
    auto p = proyectoPorPalabras(base);
    escribirDocumentoXML(*p, carpeta.ruta() / "par.xml", kEspacios);
    escribirDocumentoGbXML(*p, carpeta.ruta() / "par.gbxml");
    // Counted after both documents are written and before the new project is made, so the
    // difference comes from the new project and its import alone.
    const auto antes = pruebas::tamanosRegistros();
    auto q = Proyecto::crear();
    ::testing::internal::CaptureStdout();
    importarDeArchivosDrelk(*q, carpeta.ruta() / "par.gbxml", carpeta.ruta() / "par.xml",
                            kEspacios.edificio);
    ::testing::internal::GetCapturedStdout();
    // Proves that the import did create materials. Without this, the equality after discarding
    // could hold for an import that made none.
    EXPECT_GT(pruebas::tamanosRegistros().at("Material"), antes.at("Material"));
    descartarProyecto(*q);
    // The whole table of counts is compared, so a record of any counted class left behind fails,
    // not only a material.
    EXPECT_EQ(pruebas::tamanosRegistros(), antes);
    // The original's own materials stay: only the import's were its.
    std::size_t materiales = 0;
    // Walks the original project's systems to see that discarding the imported one did not take
    // their materials. A system shared by two walls is visited twice, which is harmless because
    // the count only has to be above zero.
    for (const auto& c : p->relacionados("cerramientos"))
        if (auto s = c->get("sistemaConstructivo").registro<SistemaConstructivo>())
            for (const auto& m : s->materiales()) {
                EXPECT_TRUE(m->registrado()) << m->getText("nombre");
                ++materiales;
            }
    EXPECT_GT(materiales, 0u);
}

// --- figures out of range ---------------------------------------------------------------------

// Every text of the elements `etiqueta` (of either prefix) in `texto` replaced by `nuevo`.
std::string conTextos(std::string texto, const std::string& etiqueta, const std::string& nuevo) {
    // The first group keeps the opening tag with any prefix and attributes; the text after it is
    // dropped. With "Power" and "-3", an element reading <Power unit="W">60</Power> becomes <Power
    // unit="W">-3</Power>. An element whose content starts with a child is not matched, unless
    // only text stands before a closing tag.
    const std::regex elemento("(<(?:[A-Za-z]+:)?" + etiqueta + "(?: [^>]*)?>)[^<]*</");
    std::string r;
    auto desde = texto.cbegin();
    // Copies the stretch between matches unchanged and moves the mark to the end of each match.
    // The match swallows the start of the closing tag, so it is put back by hand. With no match
    // the text is returned as it came.
    for (std::sregex_iterator i(texto.begin(), texto.end(), elemento), fin; i != fin; ++i) {
        r.append(desde, (*i)[0].first).append((*i)[1].str()).append(nuevo).append("</");
        desde = (*i)[0].second;
    }
    return r.append(desde, texto.cend());
}

// Binary mode keeps the bytes as written, without any conversion of line ends.
std::string leerTexto(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// One row changes one kind of element in one of the two documents; the flag says which, and the
// other document is passed on as written.
struct FueraDeRango {
    bool enGbXML;
    const char* etiqueta;
    const char* texto;
    const char* motivo;  // what the error says after the element's path
};

// A pair this system writes with one kind of figure made one no building has: refused on
// reading, naming the element, whichever record it was to go into; nothing is left behind.
TEST_F(IdaYVueltaPar, UnaCifraFueraDeRangoSeRechazaNombrandoElElemento) {
    const fs::path base = carpeta.ruta() / "centro-civico.qiv";
    fs::copy_file(fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "oficinas-madrid.qiv", base);
    auto p = proyectoPorPalabras(base);
    fijarSemillaCoordenadasAleatorias(kSemillaCoordenadasAleatoriasPorDefecto);
    escribirDocumentoXML(*p, carpeta.ruta() / "par.xml", kEspacios);
    escribirDocumentoGbXML(*p, carpeta.ruta() / "par.gbxml");
    const std::string gb = leerTexto(carpeta.ruta() / "par.gbxml");
    const std::string x = leerTexto(carpeta.ruta() / "par.xml");
    // The expected pieces are searched inside the message, so some rows begin in the middle of it.
    // The pair 1e9 and 381 tests the same upper bound of 380 from far away and from just above,
    // and zero and negative values have separate messages.
    const FueraDeRango casos[] = {
        {true, "U-value", "-0.5", "U-value, texto: el valor \"-0.5\" es negativo"},
        {true, "Conductivity", "1e9",
         "Conductivity, texto: el valor \"1e9\" es demasiado grande (más de 380 W/(m·K))"},
        {true, "Conductivity", "381", "el valor \"381\" es demasiado grande (más de 380"},
        {true, "Conductivity", "0", "Conductivity, texto: el valor \"0\" es cero"},
        {true, "Conductivity", "-1", "Conductivity, texto: el valor \"-1\" es negativo"},
        {true, "Density", "-1000", "Density, texto: el valor \"-1000\" es negativo"},
        {true, "Density", "0", "Density, texto: el valor \"0\" es cero"},
        {true, "SolarHeatGainCoeff", "1.5", "el valor \"1.5\" es demasiado grande (más de 1)"},
        {true, "Power", "-3", "Power, texto: el valor \"-3\" es negativo"},
        {false, "Mass", "-5", "Mass, texto: el valor \"-5\" es negativo"},
        {false, "FrameRate", "150", "FrameRate, texto: el valor \"150\" no vale: «"},
        {false, "Absortance", "2", "Absortance, texto: el valor \"2\" es demasiado grande"},
        {false, "DifussionResistanceFactor", "0", "el valor \"0\" no vale: «"},
        // A thermal bridge or a shading pattern that fails is left out, but not for a figure.
        {false, "Length", "-3", "Length, texto: el valor \"-3\" es negativo"},
        {false, "Acimut1", "200", "Acimut1, texto: el valor \"200\" no vale: «"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.etiqueta) + " = " + c.texto);
        const std::string gbCambiado = c.enGbXML ? conTextos(gb, c.etiqueta, c.texto) : gb;
        const std::string xCambiado = c.enGbXML ? x : conTextos(x, c.etiqueta, c.texto);
        // Fails if the replacement changed nothing, as when the pair has no such element; the
        // import would then be tested on an untouched pair. Being fatal, it also ends the
        // remaining rows.
        ASSERT_NE(gbCambiado + xCambiado, gb + x) << "no such element";
        // Counted before the project is made, so the project's own records must be gone as well by
        // the end of the row.
        const auto antes = pruebas::tamanosRegistros();
        auto q = Proyecto::crear();
        // Stays as it is when the import does not throw, so the failure message then reads
        // "aceptado" instead of an empty text.
        std::string error = "aceptado";
        ::testing::internal::CaptureStdout();
        try {
            importarDeTextosDrelk(*q, gbCambiado, xCambiado, "par.gbxml", "par.xml",
                                  kEspacios.edificio);
        } catch (const std::exception& e) {
            error = e.what();
        }
        ::testing::internal::GetCapturedStdout();
        EXPECT_NE(error.find(c.motivo), std::string::npos) << error;
        // The refusal must leave no building elements in the project, even when the bad figure
        // belongs to a bridge or a pattern.
        EXPECT_TRUE(q->relacionados("cerramientos").empty());
        // The project itself was made outside the import and still exists after the refusal, so it
        // has to be discarded before the counts can match.
        descartarProyecto(*q);
        EXPECT_EQ(pruebas::tamanosRegistros(), antes);
    }
}

}  // namespace
