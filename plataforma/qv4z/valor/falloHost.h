// The one exception type of a failing host call: every error type of the host
// stand-in derives from it, so a caller at the boundary catches them all at once.
#pragma once

#include <stdexcept>
#include <string>

namespace qv4z {

class FalloHost : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A host calculation refused a value it was given; the text starts with the function's name
// ("calculoRendimientoMedioEstacional: ..."), which a user never reads.
class FalloCalculo : public FalloHost {
  public:
    using FalloHost::FalloHost;
};

// An error that says its reason in the user's words (motivo(), in Spanish), its text being the
// technical detail: every message that explains an error says that reason.
class ConMotivo {
  public:
    virtual ~ConMotivo() = default;
    virtual const std::string& motivo() const = 0;
};

// An error of the kind `Base` whose text is its reason whole.
template <class Base>
class ConMotivoPropio : public Base, public ConMotivo {
  public:
    explicit ConMotivoPropio(const std::string& motivo) : Base(motivo), motivo_(motivo) {}
    const std::string& motivo() const override { return motivo_; }

  private:
    std::string motivo_;
};

}  // namespace qv4z
