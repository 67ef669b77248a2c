/*
 * Builds a large project text out of fixed values and loop indices, so that each run gives the
 * same records, and can rewrite such a text with its strings put in the memo. proyectoGrande sends
 * fourteen records through one writer, in the order they take in the file, and returns what the
 * writer has gathered. formaHost takes that result, works on a copy with LF line ends, and turns
 * it back to CRLF at the end. It changes memo keys and adds puts, and the values stay as they
 * were.
 */
#include "bench/qv4z/proyectoGrande.h"

#include "plataforma/qv4z/pickle.h"

#include <unordered_map>

namespace bancoQv4z {

using qv4z::Valor;

namespace {

const qv4z::ReferenciaClase kGrupo{"MedidasDeMejora.objetoGrupoMejoras", "grupoMedidasMejora"};
const qv4z::ReferenciaClase kComposicion{"LibreriasQV4Z.menuCerramientos",
                                         "composicionCerramiento"};

Valor bytes(const std::string& s) {
    return Valor::bytes(s);
}

// An envelope element array as the host keeps it (15 items, a data block at 9).
Valor elemento(int i) {
    // The index varies the figures a little from element to element: the second item runs from
    // 0.35 at i = 0 to 2.0499 at i = 16999, and i % 7 repeats every seven elements.
    Valor bloque = Valor::lista({bytes("Conocidas"), 0.35 + i * 1e-4, 120.5,
                                 Valor::lista({bytes("Ladrillo perforado"), 0.115, 0.85}),
                                 Valor::tupla({i % 7, bytes("Norte")}), true});
    // F3 is a single Latin-1 byte, not valid UTF-8 in this place, so the text has to travel as
    // bytes.
    return Valor::lista({bytes("Fachada " + std::to_string(i)), bytes("Fachada"), 12.5 + i, 0.57,
                         200.0, bytes(""), bytes(""), bytes("Sin patr\xF3n"), bytes("Conocidas"),
                         bloque, 4.2, 2.7, 1, bytes("Edificio Objeto"), bytes("aire")});
}

}  // namespace

std::string proyectoGrande() {
    qv4z::registrarClaseHost(kGrupo);
    qv4z::registrarClaseHost(kComposicion);
    qv4z::registrarClaseHost({"Envolvente.objetosEnvolvente", "HuecoConocidas"});
    qv4z::EscritorArchivoHost e;
    e.escribir(bytes("QIVv2.1 Residencial"));
    Valor admin = Valor::lista();
    // Of the 26 positions, 15 holds an empty list and the others a text.
    for (int i = 0; i < 26; ++i) admin.push(i == 15 ? Valor::lista() : bytes("dato"));
    e.escribir(admin);
    e.escribir(Valor::lista({bytes("CTE 2013"), bytes("Vivienda unifamiliar"), 120.0}));
    Valor elementos = Valor::lista();
    Valor huecos = Valor::lista();
    for (int i = 0; i < 17000; ++i) {
        elementos.push(elemento(i));
        auto hueco = std::make_shared<qv4z::ObjetoHost>(
            qv4z::ReferenciaClase{"Envolvente.objetosEnvolvente", "HuecoConocidas"});
        hueco->set("nombre", bytes("Ventana " + std::to_string(i)));
        hueco->set("U", 2.7);
        hueco->set("protecciones", Valor::lista({0.0, 0.0, 0.0, Valor::lista({0.5, 0.6})}));
        // The last item names the element with the same index: "Ventana 42" sits in "Fachada 42",
        // the name that elemento(42) gives.
        hueco->set("dimensiones", Valor::lista({1.2, 1.5, bytes("Fachada " + std::to_string(i))}));
        huecos.push(Valor(hueco));
    }
    e.escribir(Valor::lista({elementos, huecos, Valor::lista(), Valor::lista()}));
    Valor instalaciones = Valor::lista();
    for (int k = 0; k < 12; ++k) {
        Valor filas = Valor::lista();
        // Twelve lists of 300 rows make 3600 rows.
        for (int i = 0; i < 300; ++i)
            filas.push(
                Valor::lista({bytes("Equipo"), bytes("ACS"), Valor::lista({92.0, 0.0, 0.0}),
                              bytes("Caldera"), bytes("GasNatural"), 100.0, bytes("Conocido"),
                              Valor::lista(), Valor::lista(), bytes("Edificio Objeto")}));
        instalaciones.push(filas);
    }
    e.escribir(instalaciones);
    Valor grupos = Valor::lista();
    for (int i = 0; i < 200; ++i) {
        auto g = std::make_shared<qv4z::ObjetoHost>(kGrupo);
        g->set("nombre", bytes("Conjunto " + std::to_string(i)));
        // elemento(i) builds the row again, equal to the envelope's element of that index but a
        // separate value.
        g->set("mejoras", Valor::lista({Valor::lista({elemento(i)}),
                                        Valor::lista({bytes(""), Valor::lista(), false})}));
        g->set("caracteristicas", Valor::mapa({{"a", 1}}));
        g->set("conjuntomedidamejora", Valor());
        grupos.push(Valor(g));
    }
    e.escribir(grupos);
    e.escribir(Valor::lista({Valor::lista(), Valor::lista(), Valor::lista()}));
    e.escribir(Valor::lista());
    Valor composiciones = Valor::lista();
    for (int i = 0; i < 500; ++i) {
        // The form is named here, while the groups and openings take the constructor's default.
        auto c = std::make_shared<qv4z::ObjetoHost>(kComposicion, qv4z::FormaPickle::Reconstructor);
        c->set("nombre", bytes("Muro " + std::to_string(i)));
        c->set("capas", Valor::lista({Valor::lista({bytes("Ladrillo"), 0.115, 0.85, 1200.0})}));
        composiciones.push(Valor(c));
    }
    e.escribir(composiciones);
    e.escribir(Valor::lista());
    e.escribir(Valor::lista({bytes("Sin patr\xF3n")}));
    e.escribir(Valor::lista({bytes(""), bytes("")}));
    e.escribir(Valor::mapa({{"norv", bytes("{}")}}));
    e.escribir(true);
    return e.contenido();
}

std::string formaHost(const std::string& crlf) {
    // With CRLF left in, each argument and memo key read below would end in a stray CR.
    const std::string lf = qv4z::crlfALf(crlf);
    std::string s;
    // Room for the added put lines. It is only a capacity estimate: the string still grows if it
    // falls short.
    s.reserve(lf.size() * 5 / 4);
    std::unordered_map<std::string, std::string> nuevas;
    long siguiente = 0;
    std::size_t i = 0;
    // Returns the rest of the current line without its LF and leaves i on the next opcode. It
    // counts on an LF being there.
    auto linea = [&] {
        const std::size_t fin = lf.find('\n', i);
        std::string l = lf.substr(i, fin - i);
        i = fin + 1;
        return l;
    };
    // Each pass starts on an opcode. Example: a text S'a', then "(l", then p0 gives S'a', p0,
    // "(l", p1, because the text has taken key 0; a later g0 becomes g1.
    while (i < lf.size()) {
        const char op = lf[i++];
        if (op == '.') {  // a record ends: its memo too
            // There is no continue here: the dot itself is still copied further down.
            nuevas.clear();
            siguiente = 0;
        }
        if (op == 'p' || op == 'g') {
            const std::string n = linea();
            // A put takes the next free number and a get looks up the one its put received, so a
            // get must come after its put in the same record.
            if (op == 'p') nuevas[n] = std::to_string(siguiente++);
            s += op + nuevas[n] + "\n";
            continue;
        }
        s += op;
        // These two opcodes carry two lines, the module and the class name.
        if (op == 'c' || op == 'i') {
            s += linea() + "\n";
            s += linea() + "\n";
        }
        // The argument is consumed whole, so the dot in 0.35 or a "p" inside a text is never read
        // as an opcode.
        if (op == 'I' || op == 'L' || op == 'F' || op == 'S' || op == 'V') s += linea() + "\n";
        // Drawn from the same counter as the renumbered puts, so no two puts of a record share a
        // key.
        if (op == 'S' || op == 'V') s += "p" + std::to_string(siguiente++) + "\n";
    }
    return qv4z::lfACrlf(s);
}

}  // namespace bancoQv4z
