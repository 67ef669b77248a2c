#!/usr/bin/env python3
"""Builds irradiacion-julio.json from datos-referencia/climas-zonas.json. Run by hand."""
import json, os, sys
ref = sys.argv[1] if len(sys.argv) > 1 else "/work/shared/datos-referencia"
cz = json.load(open(os.path.join(ref, "climas-zonas.json"), encoding="utf-8"))
OR = {"N": "Norte", "NE": "NE", "E": "Este", "SE": "SE", "S": "Sur", "SW": "SO", "W": "Oeste", "NW": "NO", "HZ": "Techo"}
def tabla(z):
    j = z.get("irradiacion_julio_DA_DB_HE_1")
    if j:
        return {OR[k]: v for k, v in j.items()}, "DA DB-HE/1 tablas 20 y 21"
    # alpha4 is missing from Table 21: July of the monthly irradiation (same .met data, < 0.6 % apart)
    return {OR[k]: round(v["total"][6], 2) for k, v in z["irradiacion_mensual"].items() if k in OR}, \
        "irradiación mensual de julio de pachi/cteenergymodel (la tabla 21 del DA no trae esta zona)"
zonas, fuentes = {}, {}
for g, suf in (("zonas_canarias", "c"), ("zonas_peninsulares", "")):
    for z, v in cz[g].items():
        t, f = tabla(v)
        zonas[z + suf] = t; fuentes[z + suf] = f
        if suf == "c" and z not in cz["zonas_peninsulares"]:
            zonas[z] = t; fuentes[z] = f  # zones that exist only in the Canaries
for z in cz["zonas_peninsulares"]:
    t, f = tabla(cz["zonas_peninsulares"][z]); zonas[z] = t; fuentes[z] = f
out = {"fuente": "Irradiación solar acumulada del mes de julio, kWh/m²·mes: DA DB-HE/1 (enero 2020), tablas 20 (península) y 21 (Canarias), vía datos-referencia/climas-zonas.json. Zonas con sufijo c: climas canarios; sin sufijo: peninsulares, y canarios donde la zona solo existe allí.",
       "fuentePorZona": fuentes, "zonas": zonas,
       "persianas": {"fuente": "EN ISO 52022-1, método simplificado para protección exterior (G1 = 5, G2 = 10 W/(m²·K)); reflectancia solar por color de EN 14501 / EN 13363-1 (valores típicos de lamas opacas)",
                     "reflectancia": {"blanco": 0.7, "pastel": 0.5, "oscuro": 0.3, "negro": 0.1}, "transmitancia": 0.0}}
json.dump(out, open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "irradiacion-julio.json"), "w", encoding="utf-8"), ensure_ascii=False, indent=1)
print(sorted(zonas))
