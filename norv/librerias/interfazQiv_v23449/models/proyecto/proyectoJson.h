// Pieces of the project's JSON summary that callers may use on their own.
#pragma once

#include <chrono>
#include <string>

namespace norv::interfazQiv {

// The machine's time-zone name (area/location, from TZ, /etc/localtime or
// /etc/timezone); "Europe/Paris" when none can be found.
std::string zonaHorariaLocal();

// "year-month-day hour:minute:second" of the clock reading (shifted to a
// zone first by horaEnZona), numbers without leading zeros ("2027-1-5 7:3:9").
std::string textoModificado(std::chrono::system_clock::time_point instante);

// The instant moved by the UTC offset the zone ("Europe/Madrid") has at it,
// so that textoModificado writes the zone's wall-clock time.
std::chrono::system_clock::time_point horaEnZona(std::chrono::system_clock::time_point instante,
                                                 const std::string& zona);

}  // namespace norv::interfazQiv
