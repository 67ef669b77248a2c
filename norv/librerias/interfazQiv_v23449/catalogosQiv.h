// The host application's value lists offered to outside callers.
#pragma once

#include <map>
#include <string>

namespace norv::interfazQiv {

// Host fuel key (the keys of the project's energy prices) -> fuel name.
const std::map<std::string, std::string>& diccCombustibles();

}  // namespace norv::interfazQiv
