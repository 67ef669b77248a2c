// A catalogue the server does not hold as current is downloaded whole: the main sequence behind
// the progress, and on a failure a reduced one. A download one of whose pictures the server does
// not give whole is not taken (the catalogue in use stays).
#include "norv/cargaCatalogo/descarga.h"

#include <spdlog/spdlog.h>

#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "norv/cargaCatalogo/bloqueoCarpetas.h"
#include "norv/cargaCatalogo/copiaDeTrabajo.h"
#include "norv/cargaCatalogo/imagenesApartadas.h"
#include "norv/estadoComun/estadoComun.h"
#include "plataforma/libreriaQV4Z/funcionesBD.h"
#include "plataforma/miDjangoModel_v122/conexion.h"

namespace norv::cargaCatalogo {

namespace fs = std::filesystem;
namespace bd = libreriaQV4Z::funcionesBD;
using estadoComun::vg;
using nlohmann::json;

namespace {

const char* kPalabraFabricante = "NORV-";

std::string textoCampo(const bd::Fila& f, std::string_view campo) {
    for (const auto& [n, v] : f.campos)
        if (n == campo && v.esValor() && v.valor().esUnicode()) return v.valor().comoTexto();
    return {};
}

class Descarga {
  public:
    // Without `danado`: over a copy of the local database, whose own library rows stay; with
    // it, over a new file (the local one cannot be read), the damaged one kept as CopiaDeTrabajo
    // keeps it.
    // `consola` takes the lines the operation writes for the console; `imagenes` the pictures,
    // which the reduced sequence finds as the main one left them.
    Descarga(const AjustesCatalogo& a, Progreso* p, std::ostream& consola,
             ImagenesDelServidor& imagenes, fs::path* danado = nullptr)
        : a_(a), p_(p), consola_(consola), danado_(danado), imagenes_(imagenes) {}

    // Runs one sequence over a fresh copy of the database; the reduced one shows no progress
    // and fetches one picture per solution type and product, and the others only where they
    // are missing here. Taken only with every picture.
    void ejecutar() {
        const bool principal = p_ != nullptr;
        if (principal) mostrarDialogo(*p_, &Progreso::iniciar);
        imagenes_.empezarSecuencia();
        avanzar(5);
        // The rows are the server's, which the caller names.
        CopiaDeTrabajo copia(a_.rutaBD, danado_ == nullptr, "", danado_);
        copia.trabajar([&] {
            json version;
            // The maker's entries go first, so a repeated download never doubles them.
            bd::eliminarTodosElementosConPalabra(
                kPalabraFabricante, CerramientoBDInterfazQiv::claseModelo(), "nombre", false);
            avanzar(10);
            bd::eliminarTodosElementosConPalabra(
                kPalabraFabricante, ComponeInterfazQiv::claseModelo(), "name_cerr", false);
            if (principal) {
                libreria(version);
            } else {
                // The library part says so when it fails; the catalogue is still taken only whole.
                try {
                    libreria(version);
                } catch (const std::exception& e) {
                    consola_ << "error carga libreria\n" << e.what() << std::endl;
                    throw;
                }
            }
            tablaCatalogo(ElementoAsociado::claseModelo(), "descargaElementoAsociado", {});
            avanzar(60);
            tablaCatalogo(InformacionInforme::claseModelo(), "descargaInformacionInforme", true);
            avanzar(65);
            tablaCatalogo(TipoSolucion::claseModelo(), "descargaTipoSolucion", true);
            avanzar(70);
            tablaCatalogo(Producto::claseModelo(), "descargaProducto", true);
            avanzar(80);
            tablaCatalogo(Caracteristicas::claseModelo(), "descargaCaracteristicas");
            avanzar(90);
            tablaCatalogo(Solucion::claseModelo(), "descargaSolucion");
            // The version last: a database is current only once everything else is in it.
            VersionActual::claseModelo().eliminarTablaSqlite();
            escribir(VersionActual::claseModelo(), version);
        });
        // A catalogue without its pictures would be kept for good: the next start-up finds it
        // current. The server's fault, as a table it does not give.
        if (!imagenes_.fallos().empty()) throw std::runtime_error(imagenes_.texto());
        // The pictures in their place before the database; back as they were if it fails (the
        // reduced sequence may place its own next).
        try {
            copia.confirmar([&] { imagenes_.colocar(a_.rutaBD, copia.ruta()); });
        } catch (...) {
            imagenes_.deshacer();
            throw;
        }
        imagenes_.conservar();
        avanzar(100);
        if (p_) p_->cerrar();
    }

  private:
    void avanzar(int v) {
        if (p_) p_->actualizar(v);
    }

    json descargar(const char* funcion) {
        return bd::descargaDatosDelServidor(a_.server, a_.fabricante, funcion)[0];
    }

    // The server's rows of a table checked and written, a refused one named by its table as the
    // user knows it ("tabla producto, fila 7: ...").
    std::vector<bd::Fila> escribir(modelo::Clase& c, const json& filas) {
        return bd::escribirElementosBD(c, filas, "tabla " + c.nombreTablaSqlite());
    }

    // The pictures of the rows of `c`.
    void imagenes(modelo::Clase& c, const std::vector<bd::Fila>& filas) {
        const bool principal = p_ != nullptr;
        for (const auto& f : filas) {
            const std::string imagen = textoCampo(f, "imagen");
            for (const auto& i : imagenesDe(c).imagenes)
                imagenes_.traer(imagen, i, !principal && !i.enLaReducida);
        }
    }

    // The construction library: the server's groups lose their materials and rows, then the
    // server's groups, materials, layers and constructions are written.
    void libreria(json& version) {
        auto& grupos = GrupoMaterialInterfazQiv::claseModelo();
        auto& materiales = MaterialInterfazQiv::claseModelo();
        const json quitar = descargar("descargaGrupo");
        for (std::size_t i = 0; i < quitar.size(); ++i) {
            const auto& f = quitar[i];
            if (!f.is_object() || !f.contains("fields") || !f["fields"].is_object() ||
                !f["fields"].contains("nombre") || !f["fields"]["nombre"].is_string())
                throw bd::ErrorDatos("tabla " + grupos.nombreTablaSqlite() + ", fila " +
                                     std::to_string(i + 1) + ": falta el texto nombre");
            const std::string nombre = f["fields"]["nombre"].get<std::string>();
            bd::eliminarTodosElementosDeGrupo(nombre, grupos, materiales, false);
            bd::eliminarFilasIguales(grupos, "nombre", nombre);
        }
        avanzar(15);
        version = descargar("descargaVersionActual");
        avanzar(20);
        escribir(grupos, descargar("descargaGrupo"));
        avanzar(25);
        const json filasMateriales = descargar("descargaMaterial");
        avanzar(30);
        imagenes(materiales, escribir(materiales, filasMateriales));
        avanzar(35);
        escribir(ComponeInterfazQiv::claseModelo(), descargar("descargaCompone"));
        avanzar(40);
        escribir(CerramientoBDInterfazQiv::claseModelo(), descargar("descargaCerramiento"));
        avanzar(50);
    }

    void tablaCatalogo(modelo::Clase& c, const char* funcion, bool conImagenes = false) {
        c.eliminarTablaSqlite();
        auto filas = escribir(c, descargar(funcion));
        if (conImagenes) imagenes(c, filas);
    }

    const AjustesCatalogo& a_;
    Progreso* p_;
    std::ostream& consola_;
    fs::path* danado_;
    ImagenesDelServidor& imagenes_;
};

}  // namespace

bool esFalloLocal(const std::exception& e) {
    return dynamic_cast<const fs::filesystem_error*>(&e) ||
           dynamic_cast<const modelo::ErrorArchivoBaseDatos*>(&e) ||
           dynamic_cast<const CarpetaOcupada*>(&e);
}

void descargar(const AjustesCatalogo& a, EsperaServidor& progreso, fs::path* danado) {
    std::ostringstream consola;
    ImagenesDelServidor imagenes(a, progreso);
    const auto terminada = [&] {
        std::cout << consola.str() << std::flush;
        // The catalogue in use is the one downloaded.
        const auto version = VersionActual::objects.last();
        vg().versionActualBD = version ? version->version() : "";
    };
    try {
        try {
            Descarga d(a, &progreso, consola, imagenes, danado);
            d.ejecutar();
            return terminada();
        } catch (const std::exception& e) {
            // The dialog stays up: the reduced sequence waits on the server too. It would meet
            // this machine's fault too.
            if (esFalloLocal(e)) throw;
            consola << e.what() << std::endl;
        }
        Descarga d(a, nullptr, consola, imagenes, danado);
        d.ejecutar();
        terminada();
    } catch (...) {
        if (const std::string lineas = consola.str(); !lineas.empty())
            spdlog::info("Descarga del catálogo fallida:\n{}", lineas);
        throw;
    }
}

void descargarDatos(const AjustesCatalogo& a, Progreso& progreso) {
    EsperaServidor espera(progreso, a);
    descargar(a, espera, nullptr);
}

}  // namespace norv::cargaCatalogo
