#!/usr/bin/env python3
"""Writes horasCortinasCerradas.txt: the monthly share of time the blinds of an
opening are lowered, by climate zone, activation threshold and orientation.

Source: the fsh,with factors of ../../../shared/datos-referencia/climas-zonas.json
(see its FUENTES.md: computed from the official reference climates; at 300 W/m²
they agree with DA DB-HE/1, Table 15, within 0.01). The six lines of zone D3 in
FIJAS are kept as the table has always shown them; they differ from the
reference data by 0.01 here and there.

Run from this folder: python3 generar.py [path to climas-zonas.json]
"""
import json
import os
import sys

ORIGEN = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "..", "shared", "datos-referencia", "climas-zonas.json")
ORIENTACIONES = [("Techo", "HZ"), ("NE", "NE"), ("Este", "E"), ("SE", "SE"), ("Sur", "S"),
                 ("SO", "SW"), ("Oeste", "W"), ("NO", "NW"), ("Norte", "N")]
UMBRALES = ["200", "300", "500"]
# (zone, threshold) pairs the table has no block for.
SIN_BLOQUE = {("A1c", "300"), ("A2c", "200")}
FIJAS = {
    ("D3", "200", "Techo"): [0.7, 0.84, 0.88, 0.91, 0.93, 0.95, 0.96, 0.96, 0.95, 0.88, 0.77, 0.66],
    ("D3", "200", "Sur"): [0.89, 0.91, 0.87, 0.84, 0.74, 0.68, 0.78, 0.87, 0.92, 0.91, 0.9, 0.9],
    ("D3", "200", "Norte"): [0, 0, 0, 0, 0.03, 0.11, 0.08, 0, 0, 0, 0, 0],
    ("D3", "500", "Techo"): [0.12, 0.23, 0.52, 0.59, 0.64, 0.77, 0.78, 0.76, 0.67, 0.43, 0.17, 0.01],
    ("D3", "500", "Sur"): [0.55, 0.62, 0.55, 0.36, 0.2, 0, 0.02, 0.33, 0.55, 0.6, 0.62, 0.55],
    ("D3", "500", "Norte"): [0] * 12,
}
CABECERA = ["zonaClimatica", "umbralActivacionProteccionSolar", "orientacion", "enero", "febrero",
            "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre",
            "noviembre", "diciembre"]


def texto(x):
    x = round(float(x), 2)
    if x == 0:
        return "0"
    t = ("%.2f" % x).rstrip("0").rstrip(".")
    return t


def main():
    datos = json.load(open(ORIGEN, encoding="utf-8"))
    zonas = [(z, d) for z, d in datos["zonas_peninsulares"].items()]
    for z, d in datos["zonas_canarias"].items():
        zonas.append((z if z.startswith("alpha") else z + "c", d))
    # D3 first, as the table has always begun.
    zonas.sort(key=lambda par: par[0] != "D3")
    valores = {}
    for z, d in zonas:
        for u in UMBRALES:
            for nombre, clave in ORIENTACIONES:
                valores[(z, u, nombre)] = FIJAS.get((z, u, nombre), d["fsh_with"][u][clave])
    lineas = ["    ".join(CABECERA)]
    for u in UMBRALES:
        for z, _ in zonas:
            if (z, u) in SIN_BLOQUE:
                continue
            for nombre, _ in ORIENTACIONES:
                meses = valores[(z, u, nombre)]
                assert len(meses) == 12 and all(0 <= m <= 1 for m in meses), (z, u, nombre)
                for mas in UMBRALES[UMBRALES.index(u) + 1:]:
                    otro = valores[(z, mas, nombre)]
                    assert all(round(b, 2) <= round(a, 2) for a, b in zip(meses, otro)), (z, u, mas, nombre)
                lineas.append("    ".join([z, u, nombre] + [texto(m) for m in meses]))
    destino = os.path.join(os.path.dirname(os.path.abspath(__file__)), "horasCortinasCerradas.txt")
    with open(destino, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lineas) + "\n")
    print(destino, len(lineas) - 1, "líneas")


if __name__ == "__main__":
    main()
