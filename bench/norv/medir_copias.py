#!/usr/bin/python3
"""Measures the main job on large buildings: the dwelling's envelope copied N times.

Writes the sample (the dwelling unless --muestra names another host project) with its opaque
elements and openings there 1, 10, 50, 100 and 222 times (build/bench/norv/generar_copias, into
a temporary folder), then runs `norv ejemplo --proyecto` on each (`norv fabricante
--sin-servidor` with --orden fabricante: the maker's set, saved and restored), the sizes in turn,
as many rounds as asked, and prints the medians of wall time and peak resident memory per size.
With --antes, another build folder's norv runs too, each size alternating with this one's.

The goal is a ratio of one run's figures: the 222x building's wall time at most 8 times the
10x building's (growth in proportion to the elements would be about 12 times, given what the
job costs whatever the building). With --banco, the stage benchmark (banco_trabajoPrincipal)
runs too (the main job, and the maker's set of `norv fabricante` with the start-up that
restores it) and its time per element of each stage is printed; the goal there is that no stage
takes at 222x more than twice its time per element at 10x. Exits 1 when a goal is missed.

    bench/norv/medir_copias.py [--build build] [--antes OTRO_BUILD] [--veces 5] [--banco]
                               [--orden ejemplo|fabricante]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from medir_ejemplo import PROYECTO, medir, programa_y_entorno  # noqa: E402

COPIAS = (1, 10, 50, 100, 222)
LIMITE_COCIENTE = 8.0
LIMITE_ETAPA = 2.0


def generar(build, muestra, carpeta):
    """{copies: (file, KB, opaque elements, openings)} of the large buildings."""
    programa, entorno = programa_y_entorno(build, "generar_copias", "bench/norv")
    res = {}
    for n in COPIAS:
        ruta = carpeta / ("copias-%d.qiv" % n)
        salida = subprocess.run([str(programa), str(muestra), str(n), str(ruta)], env=entorno,
                                check=True, capture_output=True, text=True).stdout.split()
        res[n] = (ruta, ruta.stat().st_size / 1000, int(salida[0]), int(salida[1]))
    return res


def etapas(build, muestra):
    """{benchmark: {copies: {stage: microseconds per element}}} from the stage benchmark: the
    main job (BM_TrabajoPrincipal) and the maker's set with the start-up that restores it
    (BM_Fabricante)."""
    programa, entorno = programa_y_entorno(build, "banco_trabajoPrincipal", "bench/norv")
    if muestra != PROYECTO:
        print("(the stage benchmark builds on the dwelling sample)")
    datos = json.loads(subprocess.run(
        [str(programa), "--benchmark_format=json"], env=entorno, check=True,
        capture_output=True, text=True).stdout)
    res = {}
    for b in datos["benchmarks"]:
        nombre, n = b["name"].split("/")[:2]
        res.setdefault(nombre, {})[int(n)] = {k[:-len(" (us/elemento)")]: v
                                              for k, v in b.items()
                                              if k.endswith(" (us/elemento)")}
    return res


def main():
    a = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    a.add_argument("--build", default=str(Path(__file__).resolve().parents[2] / "build"))
    a.add_argument("--antes", help="another build folder, run alternately for comparison")
    a.add_argument("--veces", type=int, default=5, help="rounds over the sizes (default 5)")
    a.add_argument("--muestra", default=str(PROYECTO), help="the host project to copy")
    a.add_argument("--banco", action="store_true", help="run the stage benchmark too")
    a.add_argument("--orden", choices=("ejemplo", "fabricante"), default="ejemplo",
                   help="the command run on each building (default ejemplo)")
    args = a.parse_args()
    lados = {"este": Path(args.build)}
    if args.antes:
        lados["antes"] = Path(args.antes)
    entornos = {lado: programa_y_entorno(build) for lado, build in lados.items()}
    filas = {(lado, n): [] for lado in lados for n in COPIAS}
    with tempfile.TemporaryDirectory() as d:
        edificios = generar(lados["este"], Path(args.muestra), Path(d))
        for _ in range(args.veces):
            for n in COPIAS:
                for lado, (programa, entorno) in entornos.items():
                    filas[(lado, n)].append(
                        medir(programa, Path(d) / lado, entorno, edificios[n][0], args.orden))

    def mediana(lado, n, k):
        return statistics.median(f[k] for f in filas[(lado, n)])

    print("norv %s on %s copied N times: %d rounds, medians; load average %.1f"
          % (args.orden, Path(args.muestra).name, args.veces, os.getloadavg()[0]))
    print("%-6s %7s %9s %9s %9s %9s %9s %11s" % ("", "copies", "elements", "openings", "file KB",
                                                 "wall (s)", "cpu (s)", "peak (MiB)"))
    for lado in lados:
        for n in COPIAS:
            _, kb, elementos, huecos = edificios[n]
            print("%-6s %7d %9d %9d %9.0f %9.2f %9.2f %11.1f"
                  % (lado, n, elementos, huecos, kb, mediana(lado, n, 0) / 1000,
                     (mediana(lado, n, 1) + mediana(lado, n, 2)) / 1000, mediana(lado, n, 3)))
    bien = True
    for lado in lados:
        cociente = mediana(lado, 222, 0) / mediana(lado, 10, 0)
        print("%s: wall 222x / 10x = %.2f (goal <= %.0f)" % (lado, cociente, LIMITE_COCIENTE))
        bien = bien and (lado != "este" or cociente <= LIMITE_COCIENTE)
    if args.banco:
        for banco, t in etapas(lados["este"], Path(args.muestra)).items():
            nombres = sorted(t[10])
            print("%s, microseconds per element (opaque elements and openings):" % banco)
            print("%-28s" % "stage" + "".join("%9s" % ("%dx" % n) for n in sorted(t))
                  + "  222x/10x")
            for e in nombres:
                cociente = t[222][e] / t[10][e]
                print("%-28s" % e + "".join("%9.1f" % t[n][e] for n in sorted(t))
                      + "%10.2f" % cociente)
                bien = bien and cociente <= LIMITE_ETAPA
        print("goal: every stage's 222x/10x <= %.0f" % LIMITE_ETAPA)
    return 0 if bien else 1


if __name__ == "__main__":
    sys.exit(main())
