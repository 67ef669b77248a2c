/*
 * Hands each caller a reference to one object built at the first call.
 */
#include "norv/estadoComun/estadoComun.h"

namespace norv::estadoComun {

EstadoComun& vg() {
    static EstadoComun estado;
    return estado;
}

}  // namespace norv::estadoComun
