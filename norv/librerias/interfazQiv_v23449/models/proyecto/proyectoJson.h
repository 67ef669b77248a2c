// Pieces of the project's JSON summary that callers may use on their own.
#pragma once

#include <chrono>
#include <string>

namespace norv::interfazQiv {

// The machine's time-zone name (area/location, from TZ, /etc/localtime or
// /etc/timezone); "Europe/Paris" when none can be found.
std::string zonaHorariaLocal();

// "year-month-day hour:minute:second" in UTC, numbers without leading zeros
// ("2027-1-5 7:3:9").
std::string textoModificado(std::chrono::system_clock::time_point instante);

}  // namespace norv::interfazQiv
