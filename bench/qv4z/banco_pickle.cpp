// Reading and writing a large host project file (about 10 MB), and the
// peak memory of reading it.
#include "plataforma/qv4z/pickle.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <unordered_map>

// Live and peak bytes on the heap, for the memory counters.
namespace {
std::atomic<std::size_t> vivos{0};
std::atomic<std::size_t> pico{0};

void* reservar(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    const std::size_t ahora = vivos += malloc_usable_size(p);
    std::size_t antes = pico.load();
    while (ahora > antes && !pico.compare_exchange_weak(antes, ahora)) {
    }
    return p;
}

void liberar(void* p) {
    if (!p) return;
    vivos -= malloc_usable_size(p);
    std::free(p);
}
}  // namespace

void* operator new(std::size_t n) {
    return reservar(n);
}
void* operator new[](std::size_t n) {
    return reservar(n);
}
void operator delete(void* p) noexcept {
    liberar(p);
}
void operator delete[](void* p) noexcept {
    liberar(p);
}
void operator delete(void* p, std::size_t) noexcept {
    liberar(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    liberar(p);
}

namespace {

using qv4z::Valor;

const qv4z::ReferenciaClase kGrupo{"MedidasDeMejora.objetoGrupoMejoras", "grupoMedidasMejora"};
const qv4z::ReferenciaClase kComposicion{"LibreriasQV4Z.menuCerramientos",
                                         "composicionCerramiento"};

Valor bytes(const std::string& s) {
    return Valor::bytes(s);
}

// An envelope element array as the host keeps it (15 items, a data block at 9).
Valor elemento(int i) {
    Valor bloque = Valor::lista({bytes("Conocidas"), 0.35 + i * 1e-4, 120.5,
                                 Valor::lista({bytes("Ladrillo perforado"), 0.115, 0.85}),
                                 Valor::tupla({i % 7, bytes("Norte")}), true});
    return Valor::lista({bytes("Fachada " + std::to_string(i)), bytes("Fachada"), 12.5 + i, 0.57,
                         200.0, bytes(""), bytes(""), bytes("Sin patr\xF3n"), bytes("Conocidas"),
                         bloque, 4.2, 2.7, 1, bytes("Edificio Objeto"), bytes("aire")});
}

std::string proyecto() {
    qv4z::registrarClaseHost(kGrupo);
    qv4z::registrarClaseHost(kComposicion);
    qv4z::registrarClaseHost({"Envolvente.objetosEnvolvente", "HuecoConocidas"});
    qv4z::EscritorArchivoHost e;
    e.escribir(bytes("QIVv2.1 Residencial"));
    Valor admin = Valor::lista();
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
        hueco->set("dimensiones", Valor::lista({1.2, 1.5, bytes("Fachada " + std::to_string(i))}));
        huecos.push(Valor(hueco));
    }
    e.escribir(Valor::lista({elementos, huecos, Valor::lista(), Valor::lista()}));
    Valor instalaciones = Valor::lista();
    for (int k = 0; k < 12; ++k) {
        Valor filas = Valor::lista();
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

const std::string& contenido() {
    static const std::string c = proyecto();
    return c;
}

std::vector<Valor> leerTodo(const std::string& c) {
    qv4z::LectorArchivoHost l(c);
    std::vector<Valor> registros;
    while (!l.fin()) registros.push_back(l.leer());
    return registros;
}

void BM_LeerProyecto(benchmark::State& estado) {
    const std::string& c = contenido();
    for (auto _ : estado) {
        auto registros = leerTodo(c);
        benchmark::DoNotOptimize(registros);
    }
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * c.size()));
    estado.counters["MB"] = static_cast<double>(c.size()) / 1e6;
}
BENCHMARK(BM_LeerProyecto)->Unit(benchmark::kMillisecond);

// The same records as the host writes them: every text put in the memo
// (memo keys renumbered in order). Line ends LF.
std::string formaHost(const std::string& crlf) {
    const std::string lf = qv4z::crlfALf(crlf);
    std::string s;
    s.reserve(lf.size() * 5 / 4);
    std::unordered_map<std::string, std::string> nuevas;
    long siguiente = 0;
    std::size_t i = 0;
    auto linea = [&] {
        const std::size_t fin = lf.find('\n', i);
        std::string l = lf.substr(i, fin - i);
        i = fin + 1;
        return l;
    };
    while (i < lf.size()) {
        const char op = lf[i++];
        if (op == '.') {  // a record ends: its memo too
            nuevas.clear();
            siguiente = 0;
        }
        if (op == 'p' || op == 'g') {
            const std::string n = linea();
            if (op == 'p') nuevas[n] = std::to_string(siguiente++);
            s += op + nuevas[n] + "\n";
            continue;
        }
        s += op;
        if (op == 'c' || op == 'i') {
            s += linea() + "\n";
            s += linea() + "\n";
        }
        if (op == 'I' || op == 'L' || op == 'F' || op == 'S' || op == 'V') s += linea() + "\n";
        if (op == 'S' || op == 'V') s += "p" + std::to_string(siguiente++) + "\n";
    }
    return qv4z::lfACrlf(s);
}

// Reading the host's own form; "MiB pico" is the peak heap while it is read
// and its records kept (the content itself not counted).
void BM_LeerProyectoFormaHost(benchmark::State& estado) {
    static const std::string c = formaHost(contenido());
    double mib = 0;
    for (auto _ : estado) {
        const std::size_t base = vivos.load();
        pico = base;
        {
            auto registros = leerTodo(c);
            benchmark::DoNotOptimize(registros);
        }
        mib = static_cast<double>(pico.load() - base) / (1 << 20);
    }
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * c.size()));
    estado.counters["MB"] = static_cast<double>(c.size()) / 1e6;
    estado.counters["MiB pico"] = mib;
}
BENCHMARK(BM_LeerProyectoFormaHost)->Unit(benchmark::kMillisecond);

void BM_EscribirProyecto(benchmark::State& estado) {
    auto registros = leerTodo(contenido());
    for (auto _ : estado) {
        qv4z::EscritorArchivoHost e;
        for (const Valor& r : registros) e.escribir(r);
        std::string salida = e.contenido();
        benchmark::DoNotOptimize(salida);
    }
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * contenido().size()));
}
BENCHMARK(BM_EscribirProyecto)->Unit(benchmark::kMillisecond);

}  // namespace
