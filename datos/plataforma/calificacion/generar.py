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
    if clave.startswith("red_distrito") or clave in ("energia_ambiente", "solar_termica", "electricidad_producida_in_situ"):
        continue
    vectores[clave] = {"fp_nren": v["fp_nren"], "fp_ren": v["fp_ren"], "co2": v["co2"]}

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
residencial = {
    "mesesCalefaccion": cal["meses"],
    "mesesRefrigeracion": ref_["meses"],
    "consignaCalefaccion": round(sum(cal_h) / len(cal_h), 4),
    "consignaRefrigeracion": round(sum(ref_h) / len(ref_h), 4),
    "cargaInternaMedia": round(carga_res, 4),
    "renovacionesHora": res["implementacion_referencia_openstudio"]["ventilacion_renovaciones_base_h"],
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
    duraciones[clave.lstrip("0")] = {
        "fraccionHorasUso": round(horas / 168.0, 6),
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

salida = {
    "fuente": [
        "Generado por generar.py a partir de shared/datos-referencia; cada bloque lleva su fuente.",
    ],
    "factoresPaso": {
        "fuente": factores["fuente"][:2],
        "unidades": "fp_nren, fp_ren: kWh primaria / kWh final; co2: kg CO2 / kWh final",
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
            "Medias propias: consigna media de las horas con consigna; carga interna media semanal (ocupación sensible + iluminación + equipos).",
            "Terciario: fracción de días de uso = días de la semana con alguna hora de funcionamiento / 7.",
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
        "fuente": "Sistemas de sustitución del procedimiento cuando falta un sistema (y sistemas del edificio de referencia): caldera de gas natural de rendimiento estacional 92 % para calefacción y ACS, máquina frigorífica eléctrica de rendimiento estacional 200 % para refrigeración. Cifras de los sistemas de referencia del CTE DB-HE (HE0), recogidas de memoria y NO cotejadas con el PDF en esta versión: ver docs/calificacion.md.",
        "ACS": {"combustible": "Gas Natural", "rendimiento": 92.0},
        "Cal": {"combustible": "Gas Natural", "rendimiento": 92.0},
        "Ref": {"combustible": "Electricidad", "rendimiento": 200.0},
    },
    "escala": {
        "fuente": escala["fuente"] + [
            "Anclajes PROPIOS de este sustituto (no son los del documento oficial, cuyos valores Ir, R, Is y R' por zona no son públicos): C1 = Io / Ir con Ir el indicador del edificio de referencia; C2 = Io / Is con Is = Ir × (límite de reformas / límite de obra nueva) del HE0 2019 para la letra de invierno.",
        ],
        "umbralesC1": [0.15, 0.5, 1.0, 1.75],
        "umbralesC2": [1.0, 1.5],
        "zonasInvierno": he0["zonas_invierno"],
        "limiteNuevosResidencial": he0["Cep_nren_lim_residencial_privado"]["nuevos_y_ampliaciones"],
        "limiteReformasResidencial": he0["Cep_nren_lim_residencial_privado"]["cambios_de_uso_y_reformas"],
        "cocienteExistenteTerciario": 2.0,
        "fuenteCocienteTerciario": "Supuesto propio: el HE0 2019 no da límite de reformas para otros usos; se toma Is = 2 × Ir, del orden del cociente reformas/nuevos de uso residencial (1,84 a 2,03).",
    },
}
with open(os.path.join(AQUI, "calificacion.json"), "w", encoding="utf-8") as f:
    json.dump(salida, f, ensure_ascii=False, indent=1)
    f.write("\n")
