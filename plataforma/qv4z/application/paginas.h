// Headless pages of the host's main window: each keeps the host array it
// shows; cogerDatos() gives it back as the page would read its fields.
#pragma once

#include "plataforma/qv4z/valor/valor.h"

#include <memory>
#include <string>
#include <vector>

namespace qv4z::application {

// Calls into the host, in order ("panelEnvolvente.cargarDatos", ...): scripted sessions check it.
using RegistroLlamadas = std::shared_ptr<std::vector<std::string>>;

class Pagina {
  public:
    Pagina(std::string nombre, RegistroLlamadas registro)
        : nombre_(std::move(nombre)), registro_(std::move(registro)) {}
    virtual ~Pagina() = default;
    const std::string& nombre() const { return nombre_; }
    void Show(bool mostrar = true);
    bool IsShown() const { return visible_; }

  protected:
    void anotar(const std::string& metodo) const;

  private:
    std::string nombre_;
    RegistroLlamadas registro_;
    bool visible_ = true;
};

class PanelBotones : public Pagina {
  public:
    using Pagina::Pagina;
    void OnVistaNormalBoton(std::nullptr_t evento = nullptr);
};

// A page holding one host list, whose shape `comprobador` checks before it is kept.
class PaginaDatos : public Pagina {
  public:
    using Comprobador = void (*)(const Valor&);
    PaginaDatos(std::string nombre, RegistroLlamadas registro, Comprobador comprobador,
                Valor vacio = {})
        : Pagina(std::move(nombre), std::move(registro)),
          datos_(std::move(vacio)),
          comprobador_(comprobador) {}
    // The page's list as it reads its fields: a new top-level list.
    virtual Valor cogerDatos() const;
    // Keeps `datos` (the same object) after checking its shape; on a shape error nothing changes.
    void cargarDatos(const Valor& datos);
    const Valor& datos() const { return datos_; }
    // Sets the page's list without a host call (a new blank project).
    void reiniciar(Valor datos) { datos_ = std::move(datos); }

  protected:
    Valor datos_;

  private:
    Comprobador comprobador_;
};

class PaginaDatosAdministrativos : public PaginaDatos {
  public:
    explicit PaginaDatosAdministrativos(RegistroLlamadas r);
};

// The general-data page shows figures in text fields: cogerDatos() gives
// number texts at the area, height, storeys, hot water, test results and ventilation.
class PaginaDatosGenerales : public PaginaDatos {
  public:
    explicit PaginaDatosGenerales(RegistroLlamadas r);
    Valor cogerDatos() const override;
};

class PaginaEnvolvente : public PaginaDatos {
  public:
    explicit PaginaEnvolvente(RegistroLlamadas r);
    std::shared_ptr<PanelBotones> panelBotones;
};

class PaginaInstalaciones : public PaginaDatos {
  public:
    explicit PaginaInstalaciones(RegistroLlamadas r);
    std::shared_ptr<PanelBotones> panelBotones;
};

// Rating page (host class panelCalificacion.panelCalificacion).
class panelCalificacion : public Pagina {
  public:
    explicit panelCalificacion(RegistroLlamadas r) : Pagina("panelCalificacion", std::move(r)) {}
    void cargarDatos(const Valor& datosEdificio);
    const Valor& datosEdificio() const { return datosEdificio_; }

  private:
    Valor datosEdificio_;
};

// Improvement-measures page (host class panelMedidasMejora.panelMedidasMejora).
class panelMedidasMejora : public Pagina {
  public:
    explicit panelMedidasMejora(RegistroLlamadas r) : Pagina("panelMedidasMejora", std::move(r)) {}
    void abrirPanelMedidasMejora();
};

// Parts of the economic-analysis page.
class PanelListaDatos : public PaginaDatos {
  public:
    using PaginaDatos::PaginaDatos;
};

class HojaBalance : public Pagina {
  public:
    using Pagina::Pagina;
    void incluirConjuntosMedidas();
};

// Economic-analysis page (host class panelAnalisisEconomico.Panel1).
class Panel1 : public Pagina {
  public:
    explicit Panel1(RegistroLlamadas r);
    std::shared_ptr<PanelListaDatos> panelDatosEconomicos;  // the 10 price texts
    std::shared_ptr<PanelListaDatos> panelCosteMedidas;     // cost rows
    std::shared_ptr<HojaBalance> hojaBalance;
    void onNotebookChanged(std::nullptr_t evento = nullptr);
    // [item 0, prices, costs]
    Valor cogerDatos() const;
    // 3 or 4 items; the shape of every part is checked before any is kept.
    void cargarDatos(const Valor& datosAnalisis);
    const Valor& primerElemento() const { return pasa_; }

  private:
    Valor pasa_ = Valor::lista();
};

}  // namespace qv4z::application
