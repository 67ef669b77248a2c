#!/usr/bin/env python3
"""Writes calificacion.json, the tables the host rating reads, from the public
reference data of the project (shared/datos-referencia). Run from the
repository root:  python3 datos/plataforma/calificacion/generar.py [carpeta]"""
import json
import os
import sys

REF = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "..", "..", "shared", "datos-referencia")
AQUI = os.path.dirname(os.path.abspath(__file__))
RAIZ = os.path.abspath(os.path.join(AQUI, "..", "..", ".."))


def leer(nombre):
    with open(os.path.join(REF, nombre), encoding="utf-8") as f:
        return json.load(f)


factores = leer("factores-paso.json")
escala = leer("escala-calificacion.json")
provincias = leer("provincias.json")
perfiles = leer("perfiles-uso.json")
normativa = leer("normativa-historica.json")
with open(os.path.join(RAIZ, "datos", "plataforma", "localizacion.json"), encoding="utf-8") as f:
    localizacion = json.load(f)

# Host fuel name -> vector of the weighting-factor document.
COMBUSTIBLES = {
    "Gas Natural": "gas_natural",
    "Gasóleo-C": "gasoleo",
    "Electricidad": "electricidad",
    "GLP": "glp",
    "Carbón": "carbon",
    "Biocarburante": "biocarburante",
    "Biomasa/Renovable": "biomasa",
    "BiomasaDens": "biomasa_densificada",
}
vectores = {}
for clave, v in factores["vectores"].items():
    vectores[clave] = {"fp_nren": v["fp_nren"], "fp_ren": v["fp_ren"], "co2": v["co2"]}
    if "nota" in v and (clave.startswith("red_distrito") or clave in ("energia_ambiente", "solar_termica", "electricidad_producida_in_situ")):
        vectores[clave]["nota"] = v["nota"]

# Electricity system and mains water of each host province (matched by capital).
# Both tables list the provinces in INE code order.
assert len(provincias["provincias"]) == len(localizacion["provincias"])
SISTEMA = {"Illes Balears": "electricidad_baleares", "Canarias": "electricidad_canarias",
           "Ciudad Autónoma de Ceuta": "electricidad_ceuta_melilla",
           "Ciudad Autónoma de Melilla": "electricidad_ceuta_melilla"}
tabla_provincias = {}
for p, ref in zip(localizacion["provincias"], provincias["provincias"]):
    assert p["ccaa"] == ref["comunidad_autonoma"] or p["nombre"] in ("Las Palmas", "Santa Cruz de Tenerife"), p
    ccaa = ref["comunidad_autonoma"]
    tabla_provincias[p["nombre"]] = {
        "sistemaElectrico": SISTEMA.get(ccaa, "electricidad_peninsular"),
        "climaCanario": ccaa == "Canarias",
        "aguaRed": ref["temperatura_agua_red_capital"],
    }

# Residential profile: weekly means of the hourly tables.
res = perfiles["residencial_privado"]
ci = res["cargas_internas"]
semana = 0.0
for h in range(24):
    semana += 5 * ci["ocupacion_sensible"]["laborable"][h] + 2 * ci["ocupacion_sensible"]["sabado_y_festivo"][h]
    semana += 7 * (ci["iluminacion"]["todos_los_dias"][h] + ci["equipos"]["todos_los_dias"][h])
carga_res = semana / (7 * 24)
cal = res["consignas"]["calefaccion_consigna_baja"]
ref_ = res["consignas"]["refrigeracion_consigna_alta"]
cal_h = [t for t in cal["horario"] if t is not None]
ref_h = [t for t in ref_["horario"] if t is not None]
noct = res["implementacion_referencia_openstudio"]["ventilacion_nocturna_verano"]
residencial = {
    "mesesCalefaccion": cal["meses"],
    "mesesRefrigeracion": ref_["meses"],
    "consignaCalefaccion": round(sum(cal_h) / len(cal_h), 4),
    "consignaRefrigeracion": round(sum(ref_h) / len(ref_h), 4),
    "cargaInternaMedia": round(carga_res, 4),
    "renovacionesHora": res["implementacion_referencia_openstudio"]["ventilacion_renovaciones_base_h"],
    "fraccionHorasRefrigeracion": len(ref_h) / len(ref_["horario"]),
    "ventilacionNocturna": {
        "meses": noct["meses"],
        "horasDia": len(noct["horas"]),
        "renovacionesHora": noct["renovaciones_h"],
    },
}

ter = perfiles["terciario"]
duraciones = {}
for clave, dias in ter["horarios_por_duracion"].items():
    horas = sum(dias["laborable_lunes_a_viernes"]["fraccion_funcionamiento"]) * 5
    horas += sum(dias["sabado"]["fraccion_funcionamiento"]) + sum(dias["domingo_y_festivo"]["fraccion_funcionamiento"])
    consignas = [t for t in dias["laborable_lunes_a_viernes"]["consigna_calefaccion"] if t is not None]
    consignasR = [t for t in dias["laborable_lunes_a_viernes"]["consigna_refrigeracion"] if t is not None]
    horario = dias
    dias = 5 * (sum(horario["laborable_lunes_a_viernes"]["fraccion_funcionamiento"]) > 0)
    dias += sum(horario["sabado"]["fraccion_funcionamiento"]) > 0
    dias += sum(horario["domingo_y_festivo"]["fraccion_funcionamiento"]) > 0
    infiltracion = 5 * sum(horario["laborable_lunes_a_viernes"]["fraccion_infiltracion"])
    infiltracion += sum(horario["sabado"]["fraccion_infiltracion"]) + sum(horario["domingo_y_festivo"]["fraccion_infiltracion"])
    duraciones[clave.lstrip("0")] = {
        "fraccionHorasUso": round(horas / 168.0, 6),
        "fraccionInfiltracion": round(infiltracion / 168.0, 6),
        "fraccionDiasUso": round(dias / 7.0, 6),
        "horasUsoAnuales": round(horas / 7.0 * 365.0, 3),
        "consignaCalefaccion": max(consignas),
        "consignaRefrigeracion": min(consignasR),
    }
cargas = ter["cargas_por_intensidad"]
reparto = cargas["ocupacion_sensible"]["baja"] / cargas["ocupacion_total_sensible_mas_latente"]["baja"]
intensidades = {}
for nivel in ("baja", "media", "alta"):
    intensidades[nivel] = round(cargas["equipos"][nivel] + reparto * cargas["ocupacion_total_sensible_mas_latente"][nivel], 4)

lim = normativa["cte_he1_limites"]["he1_2013"]
t23 = lim["tabla_2_3_transmitancia_maxima_y_permeabilidad"]
t24 = lim["tabla_2_4_particiones_distinto_uso_zonas_comunes_medianerias"]
he0 = escala["limites_DB_HE_2019_HE0"]
sis19 = escala["edificio_referencia"]["sistemas_de_referencia_residencial_privado"]["DB_HE_2019"]
er = escala["edificio_referencia"]["borrador_2018_condiciones_tecnicas"]
t23s = er["tabla_23_sistemas_otros_usos"]
he4 = normativa["zonas_solares_he4"]["he4_2013_tabla_2_1_contribucion_solar_minima_acs"]
res_esc = escala["metodo"]["residencial"]
ter_esc = escala["metodo"]["terciario"]
assert [f["letra"] for f in res_esc] == list("ABCDEFG") and [f["letra"] for f in ter_esc] == list("ABCDEFG")
defecto = leer("valores-defecto-periodo.json")["condiciones_tecnicas_borrador_2018"]
vdoc = "'" + defecto["documento"]["titulo"] + "', " + defecto["documento"]["version"]
vd = defecto["valores_por_defecto"]["infiltracion_y_ventilacion"]
inf = vd
mob = defecto["valores_por_defecto"]["mobiliario"]
ref_sol = defecto["edificio_de_referencia"]
vdh = defecto["valores_por_defecto"]["huecos"]

salida = {
    "fuente": [
        "Generado por generar.py a partir de shared/datos-referencia; cada bloque lleva su fuente.",
    ],
    "factoresPaso": {
        "fuente": factores["fuente"][:2],
        "unidades": "fp_nren, fp_ren: kWh primaria / kWh final; co2: kg CO2 / kWh final",
        "notaRenovables": "Electricidad producida in situ, energía ambiente (bombas de calor) y solar térmica: mismas fuentes; pesan la energía renovable captada o producida en el edificio (ponderación de la UNE-EN ISO 52000-1). Las redes de distrito no tienen combustible en el programa anfitrión; sus factores por defecto NO son normativos.",
        "combustibles": COMBUSTIBLES,
        "vectores": vectores,
    },
    "provincias": {
        "fuente": "Sistema eléctrico: comunidad autónoma de la provincia (División territorial del INE). Agua de red: DB-HE 2019, Tabla a-Anejo G (capital de provincia), vía datos-referencia/provincias.json.",
        "tabla": tabla_provincias,
    },
    "acs": {
        "fuente": "Temperatura de referencia del ACS 60 °C: DB-HE 2019, Anejo F (demanda de referencia a 60 °C). Calor específico del agua 4,186 kJ/(kg·K), densidad 1 kg/l.",
        "temperaturaReferencia": 60.0,
        "calorEspecifico_kWh_lK": 4.186 / 3600.0,
    },
    "perfiles": {
        "fuente": perfiles["fuente"] + [
            "Medias propias: consigna media de las horas con consigna; carga interna media semanal (ocupación sensible + iluminación + equipos), la misma todos los meses (media temporal de las cargas, como admite el método mensual de la UNE-EN ISO 13790).",
            "Residencial: fracción de horas con consigna de refrigeración (16 de 24: el perfil deja libres de 7 a 15 h); ventilación nocturna de verano de 4 ren/h de 0 a 8 h de junio a septiembre (modelo OpenStudio de referencia, perfiles-uso.json), como media diaria del caudal (caudal medio en el tiempo, como admite el método mensual de la UNE-EN ISO 13790).",
            "Terciario: fracción de días de uso = días de la semana con alguna hora de funcionamiento / 7.",
            "Terciario: la ventilación actúa en las horas de funcionamiento y la infiltración en las horas en que el perfil le da fracción 1 (fuera de ellas); el método mensual toma el caudal medio en el tiempo (UNE-EN ISO 13790, apartado 9.3: caudal por la fracción de tiempo en que actúa): ventilación × fraccionHorasUso, infiltración × fraccionInfiltracion (media semanal de la fracción horaria).",
            "Protección solar móvil: actúa en los meses con consigna de refrigeración del perfil residencial (junio a septiembre, DB-HE 2019 Anejo D, Tabla a); los perfiles de otros usos tienen consignas todo el año y ninguna temporada, y toman esos mismos meses (elección propia).",
            "Terciario: carga sensible por intensidad = equipos + ocupación total × (2,0 / 3,26), el reparto sensible/total de la intensidad baja aplicado a media y alta (supuesto propio); fracción de horas de uso = horas de funcionamiento de la semana / 168.",
        ],
        "residencial": residencial,
        "terciario": {
            "duraciones": duraciones,
            "cargaSensiblePorIntensidad": intensidades,
            "renovacionesHora": 1.0,
            "fuenteRenovaciones": "1 ren/h durante el funcionamiento, valor de plantilla del modelo de referencia (perfiles-uso.json, terciario.cargas_por_intensidad.ventilacion).",
        },
    },
    "inercia": {
        "fuente": [
            "Capacidad térmica interna C_m = Σ κ_j·A_j de los elementos en contacto con el aire interior (UNE-EN ISO 13790, 12.3.1.2), con κ_j por el método simplificado de la UNE-EN ISO 13786 (Anexo A: espesor eficaz, el menor de la mitad del elemento y 10 cm). Del elemento solo se conoce su masa por m² (dato del programa anfitrión): masa eficaz = min(masa / 2, 10 cm de la capa más densa de las soluciones de referencia, hormigón armado de 2500 kg/m³ = 250 kg/m²), calor específico 1000 J/(kg·K), el de las capas pesadas de esas soluciones: " + vdoc + ", Tablas 24-29 (borrador sin valor oficial), vía datos-referencia/valores-defecto-periodo.json.",
            "Mobiliario: " + vdoc + ", Tabla 14 (masa 45 kg/m² en uso residencial privado y 30 kg/m² en otros usos, calor específico 1200 J/(kg·K)).",
            "Cuenta los elementos que enumera el programa anfitrión (envolvente, particiones con otros espacios y medianeras) y el mobiliario; los tabiques y forjados interiores, que el anfitrión no enumera, quedan fuera (supuesto propio, del lado de menos inercia). Sin ningún elemento con masa, C_m sale de la clase de masa de los datos generales (UNE-EN ISO 13790, Tabla 12, κ por m² útil), como antes.",
        ],
        "calorEspecifico_J_kgK": 1000.0,
        "masaEficazMaxima_kg_m2": round(0.10 * max(c["rho"] for k in ("muros_exteriores", "cubiertas", "suelos") for c in ref_sol[k]["capas"] if c["rho"]), 6),
        "mobiliario": {
            "residencial": {"masa_kg_m2": mob["residencial_privado"]["masa_kg_m2"], "cp_J_kgK": mob["residencial_privado"]["cp"]},
            "terciario": {"masa_kg_m2": mob["otros_usos"]["masa_kg_m2"], "cp_J_kgK": mob["otros_usos"]["cp"]},
        },
    },
    "edificioReferencia": {
        "fuente": [
            "Transmitancias: CTE DB-HE 2013 (texto de 2017), HE1, Tabla 2.3 (muros y terreno; cubiertas y suelos; huecos) y Tabla 2.4 (particiones), por letra de invierno, vía datos-referencia/normativa-historica.json.",
            "Misma geometría, orientación, factor solar, puentes térmicos, ventilación y cargas que el edificio objeto.",
        ],
        "zonasInvierno": t23["zonas"],
        "Umuros": t23["muros_y_elementos_en_contacto_con_terreno"],
        "UcubiertasSuelos": t23["cubiertas_y_suelos_en_contacto_con_aire"],
        "Uhuecos": t23["huecos"],
        "Uparticiones": t24["particiones_horizontales_y_verticales"],
    },
    "sistemasPorDefecto": {
        "fuente": sis19["fuente"] + " Sistemas que toma el procedimiento cuando el edificio no define equipos para un servicio, y sistemas del edificio de referencia de uso residencial. El 0,92 de la caldera es sobre el poder calorífico superior (PCS), la base de los factores de paso del documento reconocido; se aplica tal cual. Los mismos sistemas suplen los servicios sin equipo de los edificios de otros usos (elección propia: la tabla se da para uso residencial privado).",
        "ACS": {"combustible": "Gas Natural", "rendimiento": round(100 * sis19["produccion_de_calor_y_ACS"]["rendimiento_nominal"], 6)},
        "Cal": {"combustible": "Gas Natural", "rendimiento": round(100 * sis19["produccion_de_calor_y_ACS"]["rendimiento_nominal"], 6)},
        "Ref": {"combustible": "Electricidad", "rendimiento": round(100 * sis19["produccion_de_frio"]["rendimiento_nominal"], 6)},
    },
    "sistemasReferenciaTerciario": {
        "fuente": [
            "Edificio de referencia de otros usos: " + er["fuente"] + " Tabla 23: calefacción de gasóleo de rendimiento medio estacional 0,7, refrigeración eléctrica de 1,7, ACS de rendimiento 1,0 con la contribución solar mínima del DB-HE4 (borrador sin valor oficial).",
            "Vector del ACS: la Tabla 23 no lo dice; se toma electricidad, la que corresponde a un rendimiento de 1,0 (efecto Joule). Valor típico, propio de este sustituto.",
            "Contribución solar mínima: DB-HE 2013 con comentarios, HE4 Tabla 2.1 (zona solar I-V y demanda en l/día a 60 °C), vía datos-referencia/normativa-historica.json; sin zona solar en los datos generales se toma la zona I (elección propia).",
        ],
        "ACS": {"combustible": "Electricidad", "rendimiento": round(100 * t23s["ACS_generacion_rendimiento_medio_estacional"], 6)},
        "Cal": {"combustible": "Gasóleo-C", "rendimiento": round(100 * t23s["calefaccion"]["rendimiento_medio_estacional"], 6)},
        "Ref": {"combustible": "Electricidad", "rendimiento": round(100 * t23s["refrigeracion"]["rendimiento_medio_estacional"], 6)},
        "contribucionSolarMinimaACS": {
            "zonas": he4["zonas"],
            "filas": [{"desde_l_dia": f.get("desde_l_dia", f.get("mayor_que_l_dia")),
                       "hasta_l_dia_incl": f.get("hasta_l_dia_incl"),
                       "porcentaje": f["porcentaje"]} for f in he4["filas"]],
        },
    },
    "valoresPorDefectoExistentes": {
        "fuente": vd["tabla"] + " y " + vdh["tabla"] + " del documento " + vdoc + " (borrador sin valor oficial), vía datos-referencia/valores-defecto-periodo.json.",
        "exponenteInfiltracion": inf["exponente_n_opacos_y_huecos"],
        "C100Opacos": {"existente": inf["C_opacos"]["edificio_existente"],
                       "nuevoOIntervenido": inf["C_opacos"]["edificio_nuevo_o_existente_con_intervencion_que_reduce_la_infiltracion"]},
        "C100Ventanas": {k.replace("clase_", ""): v for k, v in inf["C_ventanas_por_clase_UNE_EN_12207"].items()},
        "C100Puertas": inf["C_puertas"],
        "Upuertas": vdh["U_puertas_sin_datos"],
        "fraccionMarco": vdh["fraccion_de_marco_FM_simplificada"],
        "gVidrioPorTipo": vdh["g_perpendicular_por_tipo_de_vidrio"],
        "ventilacionNocturnaVerano": inf["ventilacion_nocturna_verano_opcional_ren_h"],
    },
    "escala": {
        "fuente": [
            "Viviendas: umbrales de C1 (0,15 / 0,50 / 1,00 / 1,75) y de C2 (1,00 / 1,50): RD 47/2007, Anexo II, apartado 4, Tabla I (fuente primaria, norma derogada; mismos umbrales que la Tabla I del 'Modelo de etiqueta' del Ministerio de Industria). C1 = 1,75 exacto se toma como E (convenio de datos-referencia/escala-calificacion.json, metodo.notas_residencial).",
            "Otros usos: C = Io / Ir, umbrales 0,40 / 0,65 / 1,00 / 1,3 / 1,6 / 2: RD 47/2007, Anexo II, apartado 5, Tabla II (fuente primaria, norma derogada).",
            escala["convenio_limites_de_clase"]["regla"] + " " + escala["convenio_limites_de_clase"]["fuente"],
            "Anclajes PROPIOS de este sustituto para viviendas (no son los del documento oficial, cuyos valores Ir, R, Is y R' por zona no son públicos): C1 = Io / Ir con Ir el indicador del edificio de referencia del sustituto; C2 = Io / Is con Is = Ir × (límite de reformas / límite de obra nueva) del HE0 2019 (Tablas 3.1.a) para la letra de invierno.",
            "Otros usos: C = Io / Ir con Ir el indicador del edificio de referencia del sustituto, un índice para cada indicador (emisiones y energía primaria no renovable).",
        ],
        "umbralesC1": [f["C1_max"] for f in res_esc[:4]],
        "umbralesC2": [f["C2_max"] for f in res_esc[4:6]],
        "umbralesTerciario": [f["C_max"] for f in ter_esc[:6]],
        "zonasInvierno": he0["zonas_invierno"],
        "limiteNuevosResidencial": he0["Cep_nren_lim_residencial_privado"]["nuevos_y_ampliaciones"],
        "limiteReformasResidencial": he0["Cep_nren_lim_residencial_privado"]["cambios_de_uso_y_reformas"],
    },
}
with open(os.path.join(AQUI, "calificacion.json"), "w", encoding="utf-8") as f:
    json.dump(salida, f, ensure_ascii=False, indent=1)
    f.write("\n")
