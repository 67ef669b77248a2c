/*
 * Declares the model classes of the seven data records that hang from a project, giving each its
 * fields, labels, limits and validators. Each claseModelo() builds its declaration and registers
 * it on the first call, then hands back that same registered class on later calls, also through
 * the clase() override in the header. Six records are tied one to one to their project, while
 * InformacionExtra uses a foreign key and so may occur many times. The field names are plain texts
 * that the import and export code repeats in its set and get calls, so the compiler does not
 * notice a name changed on one side only.
 */
#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"

#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"

namespace norv::interfazQiv {

// The building's own name, address, postcode and cadastral references. The client and certifier
// have records of their own with equally named fields such as "nombre" and "direccion", so a name
// is only meaningful together with its class.
modelo::Clase& DatosAdministrativos::claseModelo() {
    // The postcode is a text of at most five characters because a number would lose leading zeros:
    // "08001" would become 8001. The "-" that the import writes for a missing postcode also fits.
    // The cadastral references are a list, even though the import from the companion documents
    // puts in one entry at most.
    static modelo::Clase& c = modelo::Declaracion<DatosAdministrativos>("DatosAdministrativos")
                                  .campos({
                                      modelo::OneToOneField("proyecto")
                                          .model<Proyecto>()
                                          .related_name("datosAdministrativos"),
                                      modelo::CharField("nombre")
                                          .required(true)
                                          .verbose_name("Nombre del edificio")
                                          .unico(false),
                                      modelo::CharField("direccion")
                                          .required(true)
                                          .verbose_name("Dirección del edificio"),
                                      modelo::CharField("codigoPostal")
                                          .required(true)
                                          .verbose_name("Código postal")
                                          .max_length(5.0),
                                      modelo::ListField("listadoReferenciasCatastrales")
                                          .required(true)
                                          .verbose_name("Referencia catastral"),
                                  })
                                  .registrar();
    return c;
}

// Eight energy prices followed by two financial rates, ten values in all.
modelo::Clase& PreciosEnergia::claseModelo() {
    // Each value is optional and has no default here, so an unset price stays distinct from a
    // price of zero. completarPreciosEnergia relies on that difference: it fills what is unset and
    // keeps a zero. Adding default_(0.0) would make missing prices look as if they had been
    // entered.
    static modelo::Clase& c =
        modelo::Declaracion<PreciosEnergia>("PreciosEnergia")
            .campos({
                modelo::OneToOneField("proyecto").model<Proyecto>().related_name("preciosEnergia"),
                modelo::FloatField("precioGasNatural")
                    .required(false)
                    .verbose_name("Precio Gas natural €/kWh"),
                modelo::FloatField("precioGasoleo")
                    .required(false)
                    .verbose_name("Precio Gasóleo €/kWh"),
                modelo::FloatField("precioElectricidad")
                    .required(false)
                    .verbose_name("Precio Electricidad €/kWh"),
                modelo::FloatField("precioGLP").required(false).verbose_name("Precio GLP €/kWh"),
                modelo::FloatField("precioCarbon")
                    .required(false)
                    .verbose_name("Precio Carbón €/kWh"),
                modelo::FloatField("precioBiocarburante")
                    .required(false)
                    .verbose_name("Precio Biocarburante €/kWh"),
                modelo::FloatField("precioBiomasaNoDensificada")
                    .required(false)
                    .verbose_name("Precio Biomasa no densificada €/kWh"),
                modelo::FloatField("precioBiomasaDensificada")
                    .required(false)
                    .verbose_name("Precio Biomasa densificada (pelets) €/kWh"),
                modelo::FloatField("incrementoPrecioEnergia")
                    .required(false)
                    .verbose_name("Incremento precio energía (tanto por uno)"),
                modelo::FloatField("tipoInteres")
                    .required(false)
                    .verbose_name("Tipo de interés (tanto por uno)"),
            })
            .registrar();
    return c;
}

// The eleven fields are the ones the companion import fills: eight from the gbXML person and
// three, "cif", "nif" and "titulacion", from the extension document.
modelo::Clase& DatosCertificador::claseModelo() {
    // This is the one declaration here that also passes a listaAtributosObligatorios, an empty
    // one, although its eleven fields are marked required. The choices for "provincia" are
    // obtained while this initialiser runs, thus on the first call and not again on later ones.
    static modelo::Clase& c =
        modelo::Declaracion<DatosCertificador>("DatosCertificador")
            .campos({
                modelo::OneToOneField("proyecto")
                    .model<Proyecto>()
                    .related_name("datosCertificador"),
                modelo::CharField("nombre")
                    .required(true)
                    .verbose_name("Nombre y apellidos")
                    .unico(false),
                modelo::CharField("nif").required(true).verbose_name(
                    "NIF del técnico certificador"),
                modelo::CharField("empresa").required(true).verbose_name("Razón social"),
                modelo::CharField("cif").required(true).verbose_name("CIF de la empresa"),
                modelo::CharField("direccion").required(true).verbose_name("Dirección"),
                modelo::ChoiceField("provincia")
                    .required(true)
                    .verbose_name("Provincia")
                    .choices(choicesProvincias()),
                modelo::CharField("localidad").required(true).verbose_name("Localidad"),
                modelo::CharField("codigoPostal")
                    .required(true)
                    .verbose_name("Código Postal")
                    .max_length(5.0),
                modelo::CharField("telefono").required(true).verbose_name("Teléfono"),
                modelo::CharField("email").required(true).verbose_name("Correo electrónico"),
                modelo::CharField("titulacion")
                    .required(true)
                    .verbose_name("Titulación habilitante según normativa vigente"),
            })
            .listaAtributosObligatorios({})
            .registrar();
    return c;
}

// The building-wide data: regulation, partition mass, airtightness test, pictures, construction
// year and location flag.
modelo::Clase& DatosGenerales::claseModelo() {
    // The construction year is a text, not a number, so that it can hold the "-" the import gives
    // when the document has no year. The pictures are texts too, since the import stores them
    // Base64 encoded, and no max_length is set for them. The test starts as not done with both
    // figures at 0.0, which min(0.0) still admits. Each validator is bound by field name, so
    // renaming one of those four fields means changing its validador line as well.
    static modelo::Clase& c =
        modelo::Declaracion<DatosGenerales>("DatosGenerales")
            .campos({
                modelo::OneToOneField("proyecto").model<Proyecto>().related_name("datosGenerales"),
                modelo::ChoiceField("normativaVigente")
                    .required(true)
                    .verbose_name("Normativa vigente en el momento de construcción del edificio")
                    .choices(choicesListaHost("normativaVigente")),
                modelo::ChoiceField("masaParticiones")
                    .required(true)
                    .verbose_name("Masa de las particiones internas")
                    .choices(choicesListaHost("listadoMasas")),
                modelo::BooleanField("blowerDoorTestCheck")
                    .verbose_name("Se ha ensayado la estanqueidad del edificio")
                    .default_(false),
                modelo::FloatField("blowerDoorTestQ50")
                    .verbose_name("Ensayo Blower door test - q50 (l/s)")
                    .default_(0.0)
                    .min(0.0),
                modelo::FloatField("blowerDoorTestN").verbose_name("n").default_(0.0).min(0.0),
                modelo::CharField("imagen").verbose_name("Imagen del edificio"),
                modelo::CharField("plano").verbose_name("Plano de situación del edificio"),
                modelo::CharField("anyoConstruccion")
                    .required(true)
                    .verbose_name("Año de construcción"),
                modelo::BooleanField("extrapeninsular")
                    .verbose_name("¿Es un emplazamiento situado fuera de la península?")
                    .default_(false),
            })
            .validador("imagen", &DatosGenerales::validador_imagen)
            .validador("plano", &DatosGenerales::validador_plano)
            .validador("blowerDoorTestQ50", &DatosGenerales::validador_blowerDoorTestQ50)
            .validador("blowerDoorTestN", &DatosGenerales::validador_blowerDoorTestN)
            .registrar();
    return c;
}

// Holds the seven values read from the customer element, with the same limit of five characters on
// the postcode as the building and certifier records.
modelo::Clase& DatosCliente::claseModelo() {
    // "provincia" is the only client value not marked required. This agrees with the import, which
    // leaves it without a value when its element has no text and gives it the empty text when the
    // element is absent, where the other fields take "-".
    static modelo::Clase& c =
        modelo::Declaracion<DatosCliente>("DatosCliente")
            .campos({
                modelo::OneToOneField("proyecto").model<Proyecto>().related_name("datosCliente"),
                modelo::ChoiceField("provincia")
                    .verbose_name("Provincia")
                    .choices(choicesProvincias()),
                modelo::CharField("nombre")
                    .required(true)
                    .verbose_name("Nombre y apellidos")
                    .unico(false),
                modelo::CharField("direccion").required(true).verbose_name("Dirección"),
                modelo::CharField("telefono").required(true).verbose_name("Teléfono"),
                modelo::CharField("email").required(true).verbose_name("Email"),
                modelo::CharField("localidad").required(true).verbose_name("Localidad"),
                modelo::CharField("codigoPostal")
                    .required(true)
                    .verbose_name("Código postal")
                    .max_length(5.0),
            })
            .registrar();
    return c;
}

// The five text fields must keep the names listed in kTextosInforme, through which DatosInforme
// reads and writes them.
modelo::Clase& DatosInforme::claseModelo() {
    // Nothing in the report is required, and each field apart from the project link defaults to
    // the empty text. The dates are DateField, so the import can hand them a "day/month/year" text
    // while the export asks esFecha() before splitting them up again.
    static modelo::Clase& c =
        modelo::Declaracion<DatosInforme>("DatosInforme")
            .campos({
                modelo::OneToOneField("proyecto").model<Proyecto>().related_name("datosInforme"),
                modelo::DateField("fechaInforme")
                    .required(false)
                    .verbose_name("Fecha de impresión del informe")
                    .default_(""),
                modelo::DateField("fechaVisita")
                    .required(false)
                    .verbose_name("Fecha de de la visita")
                    .default_(""),
                modelo::CharField("conjunto1SeleccionadoNombre")
                    .required(false)
                    .verbose_name("Nombre del conjunto seleccionado 1")
                    .default_(""),
                modelo::CharField("conjunto2SeleccionadoNombre")
                    .required(false)
                    .verbose_name("Nombre del conjunto seleccionado 2")
                    .default_(""),
                modelo::CharField("conjunto3SeleccionadoNombre")
                    .required(false)
                    .verbose_name("Nombre del conjunto seleccionado 3")
                    .default_(""),
                modelo::CharField("comentarios")
                    .required(false)
                    .verbose_name("Comentarios")
                    .default_(""),
                modelo::CharField("documentacion")
                    .required(false)
                    .verbose_name("Documentación")
                    .default_(""),
            })
            .registrar();
    return c;
}

// A foreign key lets one project own several of these notes, unlike the other records.
modelo::Clase& InformacionExtra::claseModelo() {
    // Only the project link is declared. "nombre" and "informacion" are set by the constructor and
    // by nueva() instead, so no label, length or required rule from a declaration covers them.
    static modelo::Clase& c =
        modelo::Declaracion<InformacionExtra>("InformacionExtra")
            .campos({
                modelo::ForeignKey("proyecto").model<Proyecto>().related_name("informacionExtra"),
            })
            .registrar();
    return c;
}

}  // namespace norv::interfazQiv
