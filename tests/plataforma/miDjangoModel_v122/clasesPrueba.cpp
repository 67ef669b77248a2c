#include "clasesPrueba.h"

namespace prueba {

using namespace modelo;

Clase& Edificio::claseModelo() {
    static Clase& c = Declaracion<Edificio>("Edificio")
                          .campos({
                              CharField("nombre").verbose_name("Nombre").max_length(5),
                              ForeignKey("padre").model<Edificio>().related_name("hijos"),
                          })
                          .registrar();
    return c;
}

Clase& Pintado::claseModelo() {
    static Clase& c =
        Declaracion<Pintado>("Pintado")
            .campos({ChoiceField("color").choices({"blanco", "gris"}).default_("blanco"),
                     FloatField("espesor").verbose_name("Espesor pintura").min(0.001)})
            .registrar();
    return c;
}

Clase& Elemento::claseModelo() {
    static Clase& c =
        Declaracion<Elemento>("Elemento")
            .campos({
                CharField("tipo"),
                FloatField("espesor").verbose_name("Espesor").required().min(0.0).max(2.0),
                FloatField("area").verbose_name("Superficie").minNoPuedeSerIgual(0.0),
                ListField("capas").default_(qv4z::Valor::lista()),
                BooleanField("activo").default_(true),
                DateField("fecha").verbose_name("Fecha"),
                ForeignKey("edificio").model<Edificio>().related_name("elementos"),
            })
            .validador("espesor", &Elemento::validador_espesor)
            .registrar();
    return c;
}

Errores Elemento::validador_espesor(const Kwargs& kw) {
    if (auto it = kw.find("estricto"); it != kw.end() && it->second.verdad()) {
        getInstanciaDescriptor("espesor").min = 0.1;
    }
    return getListaErroresDeDescriptor("espesor");
}

Clase& Muro::claseModelo() {
    static Clase& c = Declaracion<Muro>("Muro", {&Elemento::claseModelo(), &Pintado::claseModelo()})
                          .campos({FloatField("altura").default_(3.0),
                                   FloatField("area").verbose_name("Área del muro").min(1.0)})
                          .registrar();
    return c;
}

Clase& Instalado::claseModelo() {
    static Clase& c =
        Declaracion<Instalado>("Instalado")
            .campos({FloatField("potencia").required(), CharField("tipo").default_("Inst")})
            .registrar();
    return c;
}

Clase& MuroInstalado::claseModelo() {
    static Clase& c = Declaracion<MuroInstalado>("MuroInstalado",
                                                 {&Muro::claseModelo(), &Instalado::claseModelo()})
                          .registrar();
    return c;
}

Clase& Placa::claseModelo() {
    static Clase& c = Declaracion<Placa>("Placa")
                          .campos({OneToOneField("muro").model<Muro>().related_name("placa")})
                          .registrar();
    return c;
}

Clase& MuroPintado::claseModelo() {
    static Clase& c =
        Declaracion<MuroPintado>("MuroPintado", {&Pintado::claseModelo(), &Elemento::claseModelo()})
            .registrar();
    return c;
}

Clase& Grupo::claseModelo() {
    static Clase& c = Declaracion<Grupo>("Grupo")
                          .campos({CharField("nombre")})
                          .listaAtributosObligatorios({"material1"})
                          .registrar();
    return c;
}

Clase& Capa::claseModelo() {
    static Clase& c = Declaracion<Capa>("Capa")
                          .campos({
                              CharField("nombre"),
                              FloatField("espesor"),
                              ListField("datos"),
                              BooleanField("activo").default_(false),
                              ForeignKey("grupo").model<Grupo>().related_name("capas"),
                          })
                          .nombreTabla("capa")
                          .columnasSqlite({{"NAME", "nombre"},
                                           {"THICKNESS", "espesor"},
                                           {"NOTA", ""},
                                           {"DATOS", "datos"},
                                           {"ACTIVO", "activo"},
                                           {"GRUPO", "grupo"}})
                          .registrar();
    return c;
}

Clase& Hostil::claseModelo() {
    static Clase& c = Declaracion<Hostil>("Hostil")
                          .campos({CharField("a\"b); DROP TABLE capa; --")})
                          .nombreTabla("t\"; DROP TABLE capa; --")
                          .registrar();
    return c;
}

Clase& MalDeclarada::claseModelo() {
    static Clase& c = Declaracion<MalDeclarada>("MalDeclarada", {&Muro::claseModelo()}).registrar();
    return c;
}

Clase& Abstracto::claseModelo() {
    static Clase& c = Declaracion<Abstracto>("Abstracto").registrar();
    return c;
}

}  // namespace prueba
