// The demand model's reference data: every stored schedule (with its periods),
// climate and monthly-values record, built once per process from the shipped
// tables and only read afterwards. The records live outside the model layer's
// class registry, so no walk that resets the project's records can wipe them.
#pragma once

#include <atomic>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/ISO52016/calendarios.h"
#include "norv/librerias/interfazQiv_v23449/ISO52016/clima.h"
#include "norv/librerias/interfazQiv_v23449/ISO52016/tablasHorarios.h"
#include "norv/librerias/interfazQiv_v23449/ISO52016/tablasMeteo.h"

namespace norv::interfazQiv::ISO52016 {

// The records of one class, in creation order, found by identifier.
template <class T>
class Registro {
  public:
    const std::vector<std::shared_ptr<T>>& all() const { return registros_; }
    // nullptr when no record has that identifier.
    std::shared_ptr<T> buscar(Id id) const {
        auto it = indice_.find(id);
        return it == indice_.end() ? nullptr : registros_[it->second];
    }
    // false when the identifier is taken (the record is then not added).
    bool annadir(Id id, std::shared_ptr<T> r) {
        if (!indice_.emplace(id, registros_.size()).second) return false;
        registros_.push_back(std::move(r));
        return true;
    }

  private:
    std::vector<std::shared_ptr<T>> registros_;
    std::unordered_map<Id, std::size_t> indice_;
};

struct DatosReferencia {
    Registro<Calendario> calendarios;
    Registro<PeriodoAnual> periodosAnuales;
    Registro<PeriodoDiario> periodosDiarios;
    Registro<Clima> climas;
    Registro<ValoresMensuales> valoresMensuales;

    // nullptr when none has that name / zone.
    std::shared_ptr<const Calendario> calendarioPorNombre(const std::string& nombre) const;
    std::shared_ptr<const Clima> climaPorZona(const std::string& zona) const;
};

// Builds every record from the tables, in five passes (schedules, yearly
// periods, daily periods, climates, monthly values), then links the climates'
// series. A bad entry is an ErrorISO52016 naming the file, the list, the pk
// and the key; nothing of a failed build is kept.
DatosReferencia construirDatosReferencia(const TablasHorarios& horarios, const TablasMeteo& meteo);
// The tables of `carpeta`, read and built (no cache).
DatosReferencia cargarDatosReferencia(const std::filesystem::path& carpeta);
// The shipped tables (noPyd::rutaActual()), built on first use; a failed build
// is retried on the next call.
const DatosReferencia& datosReferencia();

// Diagnostic flag: while true, the continuous-mode balance writes its
// intermediate values to salidaVerbose() (standard output unless changed).
inline std::atomic<bool> verbose{false};
std::ostream& salidaVerbose();
void setSalidaVerbose(std::ostream* salida);  // nullptr: back to standard output

}  // namespace norv::interfazQiv::ISO52016
