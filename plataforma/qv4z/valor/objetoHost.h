// Instances of the host's own classes (measure groups, wall compositions,
// openings, zones...): a class reference that can be changed, and the
// attribute map the host stores for them.
#pragma once

#include "plataforma/qv4z/valor/valor.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv4z {

// module + class name, as a pickle names a class ("Envolvente.objetosEnvolvente",
// "HuecoConocidas").
struct ReferenciaClase {
    std::string modulo;
    std::string nombre;
    std::string completo() const { return modulo + "." + nombre; }
    friend bool operator==(const ReferenciaClase&, const ReferenciaClase&) = default;
};

// How an instance was (or will be) stored in a pickle, so it is written back the same way.
enum class FormaPickle {
    Inst,           // old-style class: "(i modulo\nClase\n" + BUILD
    Reconstructor,  // new-style class: copy_reg._reconstructor(Clase, base, estadoBase) + BUILD
};

class ObjetoHost : public std::enable_shared_from_this<ObjetoHost> {
  public:
    ObjetoHost();
    explicit ObjetoHost(ReferenciaClase clase, FormaPickle forma = FormaPickle::Inst);
    ObjetoHost(const ObjetoHost&) = default;
    ObjetoHost& operator=(const ObjetoHost&) = default;
    virtual ~ObjetoHost() = default;

    // The class reference is reassignable (an opening may turn into another class).
    const ReferenciaClase& clase() const { return *clase_; }
    void setClase(ReferenciaClase clase);

    // Attributes by name (the instance's __dict__); keys are Unicode texts
    // or the host's 8-bit texts, which compare equal when ASCII.
    bool has(std::string_view nombre) const;
    // The attribute; ErrorValor naming the class and attribute when missing.
    const Valor& get(std::string_view nombre) const;
    Valor get(std::string_view nombre, Valor porDefecto) const;
    // Sets an attribute; a new name is stored as an 8-bit text key (as the host writes them).
    void set(std::string_view nombre, Valor valor);
    bool borrar(std::string_view nombre);
    Mapa& estado() { return estado_; }
    const Mapa& estado() const { return estado_; }

    // --- pickle form, kept from reading to writing
    FormaPickle forma() const { return forma_; }
    void setForma(FormaPickle forma) { forma_ = forma; }
    // Reconstructor form: the base class and its state argument (object / None).
    const ReferenciaClase& claseBase() const { return *claseBase_; }
    void setClaseBase(ReferenciaClase base);
    const Valor& estadoBase() const { return estadoBase_; }
    void setEstadoBase(Valor v) { estadoBase_ = std::move(v); }
    // Inst form: the arguments stored after the class (usually none).
    const Lista& argumentosInst() const { return argumentosInst_; }
    void setArgumentosInst(Lista args) { argumentosInst_ = std::move(args); }

    // --- hooks for typed host classes
    // After the reader has filled estado() from the stored state.
    virtual void estadoCargado() {}
    // Before the writer reads estado(): typed members go back into the map.
    virtual void prepararEstado() {}
    // A copy of the same dynamic type (members copied as they are); deep copy uses it.
    virtual std::shared_ptr<ObjetoHost> crearCopia() const {
        return std::make_shared<ObjetoHost>(*this);
    }
    // After crearCopia() and the deep copy of estado(): deep-copy own Valor members.
    virtual void copiarProfundo(MemoCopia& /*memo*/) {}

    // A deep copy of this object (state copied, shared references kept shared).
    std::shared_ptr<ObjetoHost> copiaProfunda() const;

  private:
    friend std::shared_ptr<ObjetoHost> crearObjetoHost(std::string_view, std::string_view);

    // Class references are shared: a project holds thousands of objects of a few classes.
    std::shared_ptr<const ReferenciaClase> clase_;
    FormaPickle forma_ = FormaPickle::Inst;
    std::shared_ptr<const ReferenciaClase> claseBase_;
    Valor estadoBase_;
    Lista argumentosInst_;
    Mapa estado_;
};

// Registry of the host classes a project file may hold. Targets that own a
// host class register it from their init function; the pickle reader makes
// only registered classes.
using FabricaObjetoHost = std::function<std::shared_ptr<ObjetoHost>()>;

// Registers (or replaces) the factory of a class. A null factory makes plain ObjetoHost.
void registrarClaseHost(const ReferenciaClase& clase, FabricaObjetoHost fabrica = nullptr);
bool claseHostRegistrada(const ReferenciaClase& clase);
// A new instance with its class reference set; nullptr when the class is not registered.
std::shared_ptr<ObjetoHost> crearObjetoHost(const ReferenciaClase& clase);
std::shared_ptr<ObjetoHost> crearObjetoHost(std::string_view modulo, std::string_view nombre);
std::vector<ReferenciaClase> clasesHostRegistradas();

}  // namespace qv4z
