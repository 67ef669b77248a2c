// The staging and setting aside of pictures (imagenesApartadas.cpp), as the other pieces of the
// catalogue load use it.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "norv/cargaCatalogo/bloqueoCarpetas.h"
#include "norv/cargaCatalogo/cargaCatalogo.h"
#include "norv/cargaCatalogo/colocacionInterrumpida.h"
#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"

namespace norv::cargaCatalogo {

// One picture of each row of a table: its folder here, its folder on the server (and in the
// snapshot, under "imagenes"), the prefix of its name.
struct Imagen {
    std::filesystem::path AjustesCatalogo::*directorio;
    const char* carpetaUrl;
    const char* prefijo;
    bool enLaReducida;  // the reduced sequence of a download fetches it whatever is here
};

// The tables whose rows name pictures, with the pictures of each row in the order they are
// fetched.
struct ImagenesDeTabla {
    const char* archivo;  // the snapshot's file
    modelo::Clase& (*clase)();
    std::vector<Imagen> imagenes;
};

const std::vector<ImagenesDeTabla>& imagenesPorTabla();
const ImagenesDeTabla& imagenesDe(modelo::Clase& c);

bool esDelInforme(const Imagen& i);

// Whether a whole picture (motivoImagenNoEntera) is at `ruta`.
bool hayImagen(const std::filesystem::path& ruta, bool delInforme);

// Pictures written apart, in a hidden folder of this load's own in the picture folder each goes
// to, until the catalogue that names them is taken, so that a load refused leaves the pictures
// in use as they were. Put in place (each one over the one in use at once, never missing), the
// pictures they replace are set aside there until conservar, and come back otherwise. Loads of
// other documents folders share the installation's picture folder: each keeps to its own hidden
// folder, and a folder is held while one puts its pictures in place. Folders it made are taken
// away again when left empty; what a load killed left is put right and cleared at the next
// start-up (limpiarRestos).
class ImagenesApartadas {
  public:
    // `espera`: how another load's hold of a picture folder is waited for.
    explicit ImagenesApartadas(const EsperaOtraCarga& espera) : espera_(espera) {}
    ImagenesApartadas(const ImagenesApartadas&) = delete;
    ImagenesApartadas& operator=(const ImagenesApartadas&) = delete;
    ~ImagenesApartadas();

    // This load's folder in `carpeta` where its pictures are written apart, made (as its
    // picture folder, when missing) at the first one.
    std::filesystem::path carpetaAparte(const std::filesystem::path& carpeta);
    // `nombre`, written apart in carpetaAparte(carpeta), goes to `carpeta` / `nombre`.
    void anotar(const std::filesystem::path& carpeta, const std::filesystem::path& nombre) {
        traidas_[carpeta / nombre] = {carpeta, nombre};
    }
    bool anotada(const std::filesystem::path& destino) const {
        return traidas_.count(destino) != 0;
    }
    int anotadas() const { return static_cast<int>(traidas_.size()); }

    // Every picture noted in its place, any there before set aside, for the catalogue of the
    // file `base` (the working copy of `rutaBD`, or `rutaBD` itself for a heal): each hidden
    // folder records it first, so that the next start-up after a kill puts right what was put
    // in place (anotarColocacion). A folder where one goes (the user's) is this machine's fault.
    // The picture folders are held until conservar or deshacer.
    void colocar(const std::filesystem::path& rutaBD, const std::filesystem::path& base);
    // Those put in place stay; those they replaced go.
    void conservar();
    // Those put in place taken away, those they replaced back; whether all came back. One that
    // did not stays noted, so that its set-aside copy is kept. Those put in place are no longer
    // apart: a later sequence fetches them again.
    bool deshacer();

  private:
    struct Traida {
        std::filesystem::path carpeta, nombre;
    };
    struct Colocada {
        Traida traida;
        std::filesystem::path destino,
            anterior;             // anterior: where the one before is set aside, if any
        IdentidadArchivo imagen;  // the file put in place
        bool puesta;
        bool apartadaAqui;  // anterior made by this placing, not kept from an earlier one
    };
    struct Carpeta {
        std::vector<std::filesystem::path> hechas;  // the folders made for it
        std::filesystem::path propia;               // this load's hidden folder in it
        BloqueoCarpeta bloqueo;                     // of propia, held while the load lives
        // propia, taken away by a stop until its record of the placing is written: then it says
        // what to put right.
        std::unique_ptr<qv4z::archivoAtomico::TemporalAnotado> aparte;
    };

    // This load's hidden folder made in `carpeta`, held, with the picture folder held while it
    // is made and what no running load uses cleared; another load that takes the picture folder
    // away, empty, in the meantime makes it again.
    Carpeta entrar(const std::filesystem::path& carpeta);
    // The picture folders of the pictures noted, each once, held in one order: two loads never
    // wait for each other.
    void tomarParaColocar();
    static unsigned& contador();

    // From a placing's records until what the load set aside is gone: a stop waits for it, so
    // that it never meets a placing halfway. Destroyed last.
    std::optional<qv4z::archivoAtomico::AplazarParada> aplazada_;
    EsperaOtraCarga espera_;
    std::map<std::filesystem::path, Traida> traidas_;  // by where each goes
    std::vector<Colocada> colocadas_;
    std::map<std::filesystem::path, Carpeta> carpetas_;
    std::vector<std::vector<std::filesystem::path>> hechasAlColocar_;
    std::vector<BloqueoCarpeta> bloqueosColocar_;
};

// The pictures one start-up fetches from the server, kept apart until the catalogue that names
// them is taken, and why each one that did not come whole did not.
class ImagenesDelServidor : public ImagenesApartadas {
  public:
    ImagenesDelServidor(const AjustesCatalogo& a, Progreso& progreso)
        : ImagenesApartadas({a.esperaOtraCarga, progreso}), a_(a) {}

    // A sequence of the download starts: what it asks is counted afresh.
    void empezarSecuencia();
    // `imagen` of a row, for the picture `i`, once in a sequence (rows of two tables may name
    // one); with `siFalta`, only when neither this start-up nor its folder has it whole. A row
    // without a picture (its field may be empty) has none to fetch.
    void traer(const std::string& imagen, const Imagen& i, bool siFalta);
    int traidas() const { return anotadas(); }
    const std::vector<std::string>& fallos() const { return fallos_; }
    // What the user reads of the pictures of this sequence that did not come: how many of those
    // it asked for, and why the first.
    std::string texto() const;

  private:
    const AjustesCatalogo& a_;
    std::set<std::filesystem::path> vistas_;  // this sequence's
    int pedidas_ = 0;
    std::vector<std::string> fallos_;
};

// Copies the snapshot's pictures apart in `nuevas`, to go into the picture folders: every one,
// or only those missing there or not the shipped ones any more (emptied, cut short, overwritten:
// a picture the report could not read). How many were copied.
int copiarImagenesInstantanea(const AjustesCatalogo& a, bool todas, ImagenesApartadas& nuevas);

}  // namespace norv::cargaCatalogo
