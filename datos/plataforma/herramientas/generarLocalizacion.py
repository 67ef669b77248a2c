#!/usr/bin/env python3
"""Builds datos/plataforma/localizacion.json from the public reference data.

Run by hand when the reference data change:
    python3 datos/plataforma/herramientas/generarLocalizacion.py /work/shared/datos-referencia
"""
import json
import sys
from pathlib import Path

ref = Path(sys.argv[1] if len(sys.argv) > 1 else "/work/shared/datos-referencia")
salida = Path(__file__).resolve().parent.parent / "localizacion.json"

prov = json.loads((ref / "provincias.json").read_text(encoding="utf-8"))
climas = json.loads((ref / "climas-zonas.json").read_text(encoding="utf-8"))
historica = json.loads((ref / "normativa-historica.json").read_text(encoding="utf-8"))

CANARIAS = {"35", "38"}

# Keys of the monthly outdoor climate table of the capitals (spelled as that table has them).
CLAVE_CAPITAL = {
    "01": "Vitoria", "02": "Albacete", "03": "Alicante", "04": "Almería", "05": "Avila",
    "06": "Badajoz", "07": "Palma de Mallorca", "08": "Barcelona", "09": "Burgos", "10": "Cáceres",
    "11": "Cádiz", "12": "Castellón de la Plana", "13": "Ciudad Real", "14": "Córdoba",
    "15": "A Coruña", "16": "Cuenca", "17": "Girona", "18": "Granada", "19": "Guadalajara",
    "20": "San Sebastián", "21": "Huelva", "22": "Huesca", "23": "Jaén", "24": "León",
    "25": "Lérida", "26": "Logroño", "27": "Lugo", "28": "Madrid ", "29": "Málaga", "30": "Murcia",
    "31": "Pamplona", "32": "Ourense ", "33": "Oviedo", "34": "Palencia",
    "35": "Las Palmas de Gran Canaria", "36": "Pontevedra", "37": "Salamanca",
    "38": "Santa Cruz de Tenerife", "39": "Santander", "40": "Segovia", "41": "Sevilla",
    "42": "Soria", "43": "Tarragona", "44": "Teruel", "45": "Toledo", "46": "Valencia",
    "47": "Valladolid", "48": "Bilbao", "49": "Zamora", "50": "Zaragoza", "51": "Ceuta",
    "52": "Melilla",
}

# Solar zone by the H bands (kWh/m2 per day) of the 2013 hot-water section.
bandas = historica["zonas_solares_he4"]["regla_H_2013"]["zonas"]


def zona_he4(h):
    for b in bandas:
        lim = b["H_kWh_m2"]["hasta_excl"]
        if lim is None or h < lim:
            return b["zona"]
    return bandas[-1]["zona"]


def he4_por_clima(grupo):
    res = {}
    for zona, c in climas[grupo].items():
        h = sum(c["irradiacion_mensual"]["HZ"]["total"]) / 365.0
        res[zona] = (zona_he4(h), round(h, 3))
    return res


he4_pen = he4_por_clima("zonas_peninsulares")
he4_can = he4_por_clima("zonas_canarias")

# Winter severity letter -> zone of the older thermal standard (our own correspondence).
NBE = {"alpha": "V", "A": "V", "B": "W", "C": "X", "D": "Y", "E": "Z"}


def letra(zona):
    return "alpha" if zona.startswith("alpha") else zona[0]


cols = prov["municipios"]["columnas"]
filas = [dict(zip(cols, f)) for f in prov["municipios"]["filas"]]
por_prov = {}
for f in filas:
    por_prov.setdefault(f["codigo_provincia"], []).append(f)

provincias = []
for p in prov["provincias"]:
    cod = p["codigo_ine"]
    he4 = he4_can if cod in CANARIAS else he4_pen
    munis = []
    for m in por_prov.get(cod, []):
        z = m["zona_climatica"]
        munis.append([m["nombre"], z, NBE[letra(z)], he4[z][0]])
    zc = p["zona_climatica_capital"]
    # The capital as the municipality list names it (the code is the link).
    capital = next((m["nombre"] for m in por_prov.get(cod, []) if m["codigo_ine"] == p["codigo_ine_municipio_capital"]),
                   p["capital"])
    provincias.append({
        "nombre": p["nombre"],
        "ccaa": "Canarias" if cod in CANARIAS else p["comunidad_autonoma"],
        "capital": capital,
        "claveCapital": CLAVE_CAPITAL[cod],
        "zonaCapital": [zc, NBE[letra(zc)], he4[zc][0]],
        "municipios": munis,
    })

# Representative city of each HE1 zone: the first capital (table order) in that zone,
# else the first municipality in that zone.
zonas = ["alpha1", "alpha2", "alpha3", "alpha4", "A1", "A2", "A3", "A4", "B1", "B2", "B3", "B4",
         "C1", "C2", "C3", "C4", "D1", "D2", "D3", "E1"]
representativas = {}
for z in zonas:
    cap = next((p["capital"] for p in provincias if p["zonaCapital"][0] == z), None)
    if cap is None:
        cap = next((m[0] for p in provincias for m in p["municipios"] if m[1] == z), None)
    if cap is None:
        # Zones only of the Canary climates that no municipality reaches by altitude.
        cap = next(p["capital"] for p in provincias if p["ccaa"] == "Canarias")
    representativas[z] = cap

datos = {
    "fuente": [
        "Provincias, comunidades, capitales, municipios y zona HE1 de cada municipio: datos-referencia/provincias.json "
        "(CTE DB-HE 2019 Tabla a-Anejo B aplicada a la altitud del Nomenclátor IGN/CNIG, CC-BY 4.0 scne.es; "
        "zona de la capital con la altitud del Anejo G).",
        "Zona HE4 (I-V): derivada; H = irradiación global horizontal media diaria anual del clima de referencia de la zona HE1 "
        "del municipio (datos-referencia/climas-zonas.json; climas canarios para Las Palmas y Santa Cruz de Tenerife), "
        "clasificada por los tramos de H de la Tabla 4.4 de HE4 2013 (datos-referencia/normativa-historica.json). "
        "No hay lista pública de zona solar por municipio.",
        "Zona NBE (V-Z): derivada, correspondencia propia con la letra de invierno de la zona HE1 "
        "(alpha y A -> V, B -> W, C -> X, D -> Y, E -> Z). La zonificación de la NBE-CT-79 por capital no se ha encontrado en fuentes públicas.",
        "claveCapital: nombre de la capital tal como lo escribe la tabla de clima mensual de capitales del sistema.",
        "Ciudad representativa de una zona HE1: la primera capital de la tabla con esa zona; si ninguna, el primer municipio con esa zona.",
        "Comunidad autónoma: División territorial del INE; las dos provincias canarias llevan 'Canarias'.",
    ],
    "he4PorZona": {
        "peninsular": {z: {"zona": v[0], "H_kWh_m2_dia": v[1]} for z, v in he4_pen.items()},
        "canarias": {z: {"zona": v[0], "H_kWh_m2_dia": v[1]} for z, v in he4_can.items()},
    },
    "ciudadesRepresentativas": representativas,
    "provincias": provincias,
}
salida.write_text(json.dumps(datos, ensure_ascii=False, separators=(",", ":")) + "\n", encoding="utf-8")
print(salida, sum(len(p["municipios"]) for p in provincias), "municipios")
print(representativas)
