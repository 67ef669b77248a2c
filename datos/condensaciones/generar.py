#!/usr/bin/env python3
"""Writes clima-capitales.json: monthly mean outdoor temperature (°C) and relative
humidity (%) of the 52 capitals (each province's capital, Ceuta and Melilla), keyed
by the capital's name as the province map of datos/plataforma/localizacion.json
gives it ("claveCapital": "Madrid ", "Ourense " and "Avila" as written there).

Source: DA DB-HE/2, Table C.1, as transcribed in datos-referencia/provincias.json
(clima_mensual_capital of each province).

python3 generar.py <path to datos-referencia/provincias.json>
"""
import json
import os
import sys

aqui = os.path.dirname(os.path.abspath(__file__))
provincias = json.load(open(sys.argv[1], encoding="utf-8"))["provincias"]
localizacion = json.load(open(os.path.join(aqui, "..", "plataforma", "localizacion.json"), encoding="utf-8"))
clave = {p["nombre"]: p["claveCapital"] for p in localizacion["provincias"]}
tabla = {}
for p in provincias:
    c = p["clima_mensual_capital"]
    k = clave[p["nombre"]]
    assert len(c["temperatura_media"]) == 12 and len(c["humedad_relativa_media"]) == 12, k
    tabla[k] = {"T": [float(t) for t in c["temperatura_media"]],
                "HR": [int(h) for h in c["humedad_relativa_media"]]}
assert len(tabla) == 52, len(tabla)
salida = {
    "fuente": "DA DB-HE/2 (Documento de Apoyo al DB-HE: comprobación de limitación de condensaciones), "
              "Tabla C.1: temperatura media mensual (°C) y humedad relativa media mensual (%) de las "
              "capitales de provincia, Ceuta y Melilla; transcrita en datos-referencia/provincias.json.",
    "capitales": dict(sorted(tabla.items(), key=lambda kv: kv[0].strip().lower())),
}
with open(os.path.join(aqui, "clima-capitales.json"), "w", encoding="utf-8") as f:
    json.dump(salida, f, ensure_ascii=False, indent=1)
    f.write("\n")
