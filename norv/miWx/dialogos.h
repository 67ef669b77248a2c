// Notices and Yes/No questions of every window. Tests (and any caller that
// must not block) install an answerer that sees each dialog instead of the user. A wait box
// that stands (ventanaEspera.h) goes before either is shown.
#pragma once

#include <functional>
#include <string>

class wxWindow;

namespace norv::miWx {

enum class TipoDialogo { Aviso, Pregunta };

struct Dialogo {
    TipoDialogo tipo;
    std::string mensaje;  // already translated
    std::string titulo;
    // The window the box stands over and gives back once closed: the one that asked
    // (miWxBases::ventanaQuePregunta).
    wxWindow* padre = nullptr;
};

// Gives the answer of a question (true = Yes); a notice's answer is ignored.
using Respondedor = std::function<bool(const Dialogo&)>;

// Installs the answerer; an empty one shows the toolkit's dialogs again.
void fijarRespondedor(Respondedor r);

// A notice with the caption _C("Aviso") over the window that asked.
void aviso(const std::string& mensaje);
// A notice with a caption of the caller's, shown as given.
void mensaje(const std::string& texto, const std::string& titulo);
// A question with Yes and No, No preselected, a question icon; true on Yes.
bool pregunta(const std::string& mensaje);

// Opens a web address in the user's browser; false when none opens it. The toolkit's own
// message about the failure is not shown: the caller tells the user in its words, once.
bool abrirNavegador(const std::string& direccion);

}  // namespace norv::miWx
