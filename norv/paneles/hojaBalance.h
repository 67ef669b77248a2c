// Body of the results window: the set's name with the add and report
// buttons, the list of its measures, the section titles, and the A to G
// scale of CO2 emissions with the base case, the building with the set's
// measures and the three savings lines. One class; its work is split by
// concern: construction and header (hojaBalance.cpp), scale and savings
// (hojaBalanceEscala.cpp), the measure list (hojaBalanceLista.cpp), the
// actions on the measures and the report (hojaBalanceAcciones.cpp).
#pragma once

#include <wx/gbsizer.h>
#include <wx/image.h>
#include <wx/statbmp.h>

#include <array>
#include <string>

#include "norv/miWx/baseAsistente.h"
#include "norv/miWx/baseEtiquetaDecimal.h"
#include "norv/miWx/basePulsadorImagen.h"
#include "norv/paneles/modeloBalance.h"
#include "plataforma/miWxBases/controles.h"
#include "plataforma/miWxBases/listaInforme.h"

namespace norv::paneles {

class HojaBalance : public miWxBases::MiPanel {
  public:
    explicit HojaBalance(miWx::BaseAsistente& parent);

    miWx::BaseAsistente* parent;
    wxBoxSizer* boxSizer1 = nullptr;
    wxGridBagSizer* gridBagSizer0 = nullptr;
    wxGridBagSizer* gridBagSizer1 = nullptr;
    wxGridBagSizer* gridBagSizer2 = nullptr;
    wxGridBagSizer* gridBagSizer3 = nullptr;

    // header
    wxImage imagenEdificio;
    wxStaticBitmap* imageBitmap = nullptr;
    miWxBases::MiStaticText* titulo2Text = nullptr;
    wxBitmap anadirConjuntoImagen, anadirConjuntoImagenOver;
    miWx::BasePulsadorImagen* anadirBoton = nullptr;
    wxBitmap imagenPDF, imagenPDFOver;
    miWx::BasePulsadorImagen* informeBoton = nullptr;
    // section titles
    wxStaticBitmap* imagenCalifificacion = nullptr;
    wxStaticBitmap* imagenEconomico = nullptr;
    // scale, rows A to G
    miWxBases::MiStaticText* edificioOriginalText = nullptr;
    miWxBases::MiStaticText* edificioMejoradoText = nullptr;
    std::array<wxStaticBitmap*, 7> imagenEtiqueta{};
    std::array<miWxBases::MiStaticText*, 7> limiteEscalaText{};
    miWx::BaseEtiquetaDecimal* resultadoEdificioOriginalText = nullptr;
    miWx::BaseEtiquetaDecimal* resultadoEdificioMMText = nullptr;
    int contadorFilaMM = 0;
    // savings
    miWxBases::MiStaticText* calefaccion = nullptr;
    miWxBases::MiStaticText* refrigeracion = nullptr;
    miWxBases::MiStaticText* enPrimNoRen = nullptr;
    // What the host's rating leaves out; hidden when nothing is.
    miWxBases::MiStaticText* fueraDeLaCalificacionText = nullptr;
    // measures
    miWxBases::ListaInforme* list_ctrl = nullptr;

    void _init_sizers();
    void _init_coll_boxSizer1_Items(wxBoxSizer* parent);
    void _init_coll_gridBagSizer0_Items(wxGridBagSizer* parent);
    void _init_coll_gridBagSizer1_Items(wxGridBagSizer* parent);
    void _init_coll_gridBagSizer2_Items(wxGridBagSizer* parent);
    void _init_coll_gridBagSizer4_Items(wxGridBagSizer* parent);
    void _init_coll_gridBagSizer3_Items(wxGridBagSizer* parent);

    // The building with the set's measures and the savings, from the current set.
    void actualizarResultados();
    void ponerFueraDeLaCalificacion(const std::vector<std::string>& lineas);
    // The list again from the current set.
    void cargarMedidasMejora();

    // Row buttons, named by the measure's id.
    void editar(wxCommandEvent& event);
    void eliminar(wxCommandEvent& event);
    void OnButtonMedida(wxCommandEvent& event);
    void OnButtonGenerarInforme(wxCommandEvent* event = nullptr);

  private:
    // Both row actions: the clicked measure's id, or none for a name that is not one.
    static std::optional<long> idDeBoton(const wxCommandEvent& event);
    // The current set without that measure, made current; false when the set
    // does not hold it, or when a step fails: then the set is back as it was
    // and the user reads `siFalla` with the reason.
    bool recrearConjuntoSin(long id, const std::string& siFalla);
};

// The savings captions, shown as they stand.
inline constexpr const char* kRotuloCalefaccion =
    "Reducción del consumo de energía para calefacción:";
inline constexpr const char* kRotuloRefrigeracion =
    "Reducción del consumo de energía para refrigeración:";
inline constexpr const char* kRotuloEnPrimNoRen =
    "Porcentaje de ahorro de energía primaria no renovable:";

}  // namespace norv::paneles
