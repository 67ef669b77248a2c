#!/usr/bin/env python3
"""Builds the monthly climate and schedule tables of the demand model from the
public reference data (datos-referencia). Run once by hand; the output is
committed: python3 datos/ISO52016/generar.py /work/shared/datos-referencia"""
import json, os, sys

ref = sys.argv[1] if len(sys.argv) > 1 else "/work/shared/datos-referencia"
aqui = os.path.dirname(os.path.abspath(__file__))

def carga(n):
    with open(os.path.join(ref, n), encoding="utf-8") as f:
        return json.load(f)

def escribe(ruta, d):
    with open(ruta, "w", encoding="utf-8") as f:
        json.dump(d, f, ensure_ascii=False, indent=1)
        f.write("\n")

# --- climates ---
cz = carga("climas-zonas.json")
FUENTE_CLIMA = ("Climas de referencia del CTE: temperaturas medias mensuales calculadas de los EPW "
                "de los climas de referencia (energiacte/CTE_OpenStudio, MIT); irradiación mensual "
                "por orientación de pachi/cteenergymodel (MIT), calculada de los .met oficiales. "
                "Recogido en datos-referencia/climas-zonas.json (ver FUENTES.md).")
ORIENT = {"N": "Norte", "NE": "NE", "E": "Este", "SE": "SE", "S": "Sur", "SW": "SO",
          "W": "Oeste", "NW": "NO", "HZ": "Techo"}
SERIE = {"Norte": "northSolarRadiation", "NE": "northEastSolarRadiation", "Este": "eastSolarRadiation",
         "SE": "southEastSolarRadiation", "Sur": "southSolarRadiation", "SO": "southWestSolarRadiation",
         "Oeste": "westSolarRadiation", "NO": "northWestSolarRadiation", "Techo": "horizontalSolarRadiation"}
MESES = ["enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre",
         "octubre", "noviembre", "diciembre"]
climas, valores = [], []
def serie(lista):
    pk = len(valores) + 1
    valores.append({"pk": pk, "fields": dict(zip(MESES, [round(x, 3) for x in lista]))})
    return pk

for grupo, sufijo, region in (("zonas_peninsulares", "", "Península, Illes Balears, Ceuta y Melilla"),
                              ("zonas_canarias", "c", "Canarias")):
    for zona, z in cz[grupo].items():
        nombre = zona + sufijo
        rad = {ORIENT[k]: v["total"] for k, v in z["irradiacion_mensual"].items() if k in ORIENT}
        escribe(os.path.join(aqui, "climas", nombre + ".json"), {
            "fuente": FUENTE_CLIMA, "zona": nombre, "region": region,
            "unidades": {"temperaturaMediaMensual": "°C", "radiacion": "kWh/(m²·mes), enero a diciembre",
                         "julio1Horario": cz["unidades"]["julio_1_horario"]},
            "latitud": z["latitud"], "longitud": z["longitud"], "altitud": z["altitud_m"],
            "temperaturaMediaMensual": z["temperatura_media_mensual"],
            "radiacion": rad, "julio1Horario": z.get("julio_1_horario", [])})
        campos = {"municipio": nombre, "codigoPais": "ES", "zona": nombre,
                  "monthlyAverageTemperature": serie(z["temperatura_media_mensual"])}
        for clave in ("heatingDegreeHours", "coolingDegreeHours", "groundTemperature",
                      "noCoolingDegreeHours", "noHeatingDegreeHours"):
            campos[clave] = None
        for o, s in SERIE.items():
            campos[s] = serie(rad[o])
        campos.update({"nombreArchivoEPW": "", "regionMundo": "Europa", "estado": region,
                       "estadoEPW": "", "origenDatosEPW": "CTE", "codigoEstacionMeteorologicaEPW": "",
                       "latitud": z["latitud"], "longitud": z["longitud"], "zonaHoraria": 1.0,
                       "altitud": z["altitud_m"]})
        climas.append({"pk": len(climas) + 1, "fields": campos})
escribe(os.path.join(aqui, "clima.json"), {"fuente": FUENTE_CLIMA, "climas": climas,
                                           "valoresMensuales": valores})

# --- schedules ---
pu = carga("perfiles-uso.json")
cal, pa, pd = [], [], []
def calendario(nombre, tipo):
    cal.append({"pk": len(cal) + 1, "fields": {"nombre": nombre, "proyecto": None,
                                               "tipoCalendario": tipo, "soloLectura": True}})
    return len(cal)

def periodo(c, desde, hasta, dias, horas):
    """dias: 7 flags lunes..domingo; horas: 24 values."""
    pk = len(pa) + 1
    f = {"calendario": c, "diaDesde": desde[0], "mesDesde": desde[1], "diaHasta": hasta[0],
         "mesHasta": hasta[1], "esElPeriodoPorDefecto": False, "festivo": False}
    for n, v in zip(["lunes", "martes", "miercoles", "jueves", "viernes", "sabado", "domingo"], dias):
        f[n] = v
    pa.append({"pk": pk, "fields": f})
    h = 0
    while h < 24:  # one daily period per run of equal values
        fin = h
        while fin + 1 < 24 and horas[fin + 1] == horas[h]:
            fin += 1
        pd.append({"pk": len(pd) + 1, "fields": {"periodoAnual": pk, "horaInicial": h, "minutoInicial": 0,
                                                 "horaFinal": fin, "minutoFinal": 59, "valor": horas[h]}})
        h = fin + 1

TODOS = [True] * 7
INVIERNO = [((1, 1), (31, 5)), ((1, 10), (31, 12))]
VERANO = [((1, 6), (30, 9))]
def num(lista, vacio):
    return [vacio if x is None else x for x in lista]

rc = pu["residencial_privado"]["consignas"]
for tipo in ("Unifamiliar", "Bloque de Viviendas", "Vivienda Individual"):
    c = calendario(tipo + " - Calefacción", "Consigna de calefacción")
    for d, h in INVIERNO:
        periodo(c, d, h, TODOS, num(rc["calefaccion_consigna_baja"]["horario"], 0))
    for d, h in VERANO:
        periodo(c, d, h, TODOS, [0] * 24)
    c = calendario(tipo + " - Refrigeración", "Consigna de refrigeración")
    for d, h in INVIERNO:
        periodo(c, d, h, TODOS, [99] * 24)
    for d, h in VERANO:
        periodo(c, d, h, TODOS, num(rc["refrigeracion_consigna_alta"]["horario"], 99))
    c = calendario(tipo + " - Ventilación", "Porcentaje de ventilación")
    periodo(c, (1, 1), (31, 12), TODOS, [100] * 24)

LAB = [True] * 5 + [False, False]
SAB = [False] * 5 + [True, False]
DOM = [False] * 6 + [True]
ter = pu["terciario"]["horarios_por_duracion"]
for intensidad in ("Baja", "Media", "Alta"):
    for dur in ("8h", "12h", "16h", "24h"):
        perfil = "Intensidad %s - %s" % (intensidad, dur)
        h = ter[dur.rjust(3, "0")]
        for clave, tipo, vacio, escala in (("consigna_calefaccion", "Calefacción", 0, 1),
                                           ("consigna_refrigeracion", "Refrigeración", 99, 1),
                                           ("fraccion_funcionamiento", "Ventilación", 0, 100)):
            c = calendario(perfil + " - " + tipo, tipo)
            for dia, flags in (("laborable_lunes_a_viernes", LAB), ("sabado", SAB), ("domingo_y_festivo", DOM)):
                periodo(c, (1, 1), (31, 12), flags,
                        [round(x * escala, 6) for x in num(h[dia][clave], vacio)])
escribe(os.path.join(aqui, "calendarios.json"), {
    "fuente": pu["fuente"] + ["Conversión a calendarios: horas sin consigna = 0 (calefacción) o 99 "
                              "(refrigeración); ventilación en % del caudal nominal."],
    "calendarios": cal, "periodosAnuales": pa, "periodosDiarios": pd})
print(len(climas), "climas,", len(cal), "calendarios")
