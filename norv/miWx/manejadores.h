// One way to bind a window's handlers: what escapes a handler is logged and
// shown in a notice, the program goes on, and the window (if it still
// lives) is made modal again, so there is always a window that takes input.
#pragma once

#include <wx/event.h>
#include <wx/weakref.h>

#include <functional>
#include <utility>

#include "plataforma/miWxBases/miFrame.h"

namespace norv::miWx {

// Runs f; on a failure: log, notice, then ventana->MakeModal(true) when the
// window lives and is not being destroyed. Returns false when f failed.
bool ejecutarProtegido(miWxBases::MiFrame* ventana, const std::function<void()>& f);

// Binds `f` (taking the event) to `tipo` of `origen`, run through ejecutarProtegido.
template <class Evento, class F>
void enlazar(wxEvtHandler& origen, const wxEventTypeTag<Evento>& tipo, miWxBases::MiFrame* ventana,
             F f, int id = wxID_ANY) {
    origen.Bind(
        tipo,
        [v = wxWeakRef<miWxBases::MiFrame>(ventana), f = std::move(f)](Evento& e) mutable {
            ejecutarProtegido(v.get(), [&] { f(e); });
        },
        id);
}

}  // namespace norv::miWx
