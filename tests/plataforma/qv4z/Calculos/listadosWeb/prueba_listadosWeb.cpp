/*
 * Pins down the option lists that other code relies on by text, by position or by name. One test
 * compares texts, either as a whole ordered list or as entries that must be present. Another
 * fetches each list by its name at run time, and the last checks the figure attached to each
 * activity and the exact matching of posicion.
 */
#include "plataforma/qv4z/Calculos/listadosWeb/listadosWeb.h"

#include <gtest/gtest.h>

namespace lw = qv4z::Calculos::listadosWeb;

// Texts other modules compare character for character, with their host codes where they matter.
TEST(ListadosWeb, TextosCitadosEnSuPosicion) {
    struct Caso {
        // A reference, so the case looks at the list itself and not at a copy.
        const lw::Listado& lista;
        std::vector<std::string> textos;
        // True makes order and length count: adding, dropping or swapping one entry fails the
        // case.
        bool exacta;  // the whole list, in order (codes); otherwise "contains"
    };
    const Caso casos[] = {
        {lw::listadoOpcionesVentiladores(),
         {"Ventilador de caudal constante", "Ventilador de varias velocidades"},
         true},
        {lw::listadoOpcionesBombas(),
         {"Bomba de caudal constante", "Bomba de varias velocidades"},
         true},
        {lw::listadoOpcionesServicioVentiladores(), {"ACS", "Calefacción", "Refrigeración"}, true},
        {lw::listadoOpcionesServicioBombas(), {"ACS", "Calefacción", "Refrigeración"}, true},
        {lw::listadoOpcionesTorreDeRefrigeracion(),
         {"Torre de refrigeración: 1 velocidad", "Torre de refrigeración: velocidad variable"},
         true},
        {lw::listadoOpcionesConsumoBombasOVentiladores(),
         {"Conocido (Ensayado/justificado)", "Estimado"},
         true},
        {lw::listadoOpcionesConsumoBombasOVentiladoresCaudalVariable(),
         {"Conocido (Ensayado/justificado)", "Estimado por escalones", "Estimado por curva"},
         true},
        {lw::listadoCombustibles(),
         {"Gas Natural", "Gasóleo-C", "Electricidad", "GLP", "Carbón", "Biocarburante",
          "Biomasa/Renovable", "BiomasaDens"},
         true},
        {lw::listaTipoEquipo(),
         {"Incandescentes halógenas", "Fluorescencia lineal de 26 mm",
          "Fluorescencia lineal de 16 mm", "Fluorescencia compacta", "Sodio Blanco",
          "Vapor de Mercurio", "Halogenuros metálicos", "Inducción", "LED"},
         true},
        {lw::tablaZona1(),
         {"Administrativo en general", "Salas de diagnóstico", "Pabellones de exposición o ferias",
          "Aulas y laboratorios", "Habitaciones de hospital", "Zonas comunes",
          "Almacenes, archivos, salas técnicas y cocinas", "Espacios deportivos", "Otros"},
         false},
        {lw::normativaVigente(), {"Anterior"}, false},
        {lw::listadoMasas(), {"Ligera", "Media", "Pesada"}, false},
    };
    for (const auto& c : casos) {
        if (c.exacta) {
            // textos reduces the entries to their texts, so attached numbers are not compared
            // here.
            EXPECT_EQ(lw::textos(c.lista), c.textos);
        } else {
            // posicion counts from 0 and gives -1 for a missing text, so 0 or more means present.
            // Further entries and their order are left free.
            for (const auto& t : c.textos) EXPECT_GE(lw::posicion(c.lista, t), 0) << t;
        }
    }
}

TEST(ListadosWeb, TodasLasListasDelHostExistenConEntradas) {
    for (const char* n :
         {"listadoCombustibles", "listadoInstalaciones", "listadoOpcionesAislamientoCaldera",
          "normativaVigente", "listadoMasas", "tablaZona1", "tablaZona2", "listaTipoEquipo",
          "listadoOpcionesVentiladores", "listadoOpcionesServicioVentiladores",
          "listadoOpcionesConsumoBombasOVentiladores",
          "listadoOpcionesConsumoBombasOVentiladoresCaudalVariable", "listadoOpcionesBombas",
          "listadoOpcionesServicioBombas", "listadoOpcionesTorreDeRefrigeracion"}) {
        const auto* l = lw::listadoPorNombre(n);
        // Must stop the test on null, since the next line dereferences the pointer.
        ASSERT_NE(l, nullptr) << n;
        EXPECT_FALSE(l->empty()) << n;
    }
    // An unknown name gives a null pointer, not an empty list or an exception, so callers have to
    // test for it.
    EXPECT_EQ(lw::listadoPorNombre("noExiste"), nullptr);
}

TEST(ListadosWeb, TablasDeActividadLlevanVeeiPositivo) {
    // Pointers let the loop visit both tables without copying them.
    for (const auto* t : {&lw::tablaZona1(), &lw::tablaZona2()})
        for (const auto& e : *t) {
            // The size is asserted first because indexing an empty vector on the next line would
            // be undefined behaviour.
            ASSERT_EQ(e.numeros.size(), 1u) << e.texto;
            EXPECT_GT(e.numeros[0], 0.0) << e.texto;
        }
    // Position matters here, not just presence: this entry has to stay first.
    EXPECT_EQ(lw::posicion(lw::normativaVigente(), "Anterior"), 0);
    // Matching is case sensitive, so a lower-case initial is already a different text.
    EXPECT_EQ(lw::posicion(lw::normativaVigente(), "anterior"), -1);
}
