#!/usr/bin/python3
"""Measures the main job, `norv ejemplo` on the shipped dwelling, as a whole process.

Runs build/apps/norv/norv ejemplo --proyecto datos/ejemplos/bloque-viviendas-medina-del-campo.qiv
into a temporary folder as many times as asked and prints the medians of wall time, user and
system processor time, peak resident memory and minor page faults. With --antes, another build
folder's norv runs too, alternating with this one's (paired runs: both sides see the same
machine load), and the ratios are printed. Exits 1 when this build's medians miss the goals:
0.2 s of wall time and 0.05 s of system time.

    bench/norv/medir_ejemplo.py [--build build] [--antes OTRO_BUILD] [--veces 9]
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

RAIZ = Path(__file__).resolve().parents[2]
PROYECTO = RAIZ / "datos" / "ejemplos" / "bloque-viviendas-medina-del-campo.qiv"

LIMITE_PARED = 0.2
LIMITE_SISTEMA = 0.05

CAMPOS = ("wall (ms)", "user (ms)", "system (ms)", "peak (MiB)", "minor faults")


def medir(programa, salida, entorno, proyecto=PROYECTO, orden="ejemplo"):
    """Wall, user and system milliseconds, peak MiB and minor page faults of one run of
    `norv ORDEN` (ejemplo, or fabricante on the local catalogue)."""
    argumentos = [orden] + (["--sin-servidor"] if orden == "fabricante" else [])
    t0 = time.perf_counter()
    p = subprocess.Popen([str(programa)] + argumentos + ["--proyecto", str(proyecto), "--salida",
                                                         str(salida)],
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=entorno)
    _, estado, uso = os.wait4(p.pid, 0)
    pared = time.perf_counter() - t0
    error = p.stderr.read()
    p.stderr.close()
    if os.waitstatus_to_exitcode(estado) != 0:
        sys.exit("medir_ejemplo: %s falló: %s" % (programa, error.decode(errors="replace")))
    return (1000 * pared, 1000 * uso.ru_utime, 1000 * uso.ru_stime, uso.ru_maxrss / 1024,
            uso.ru_minflt)


def programa_y_entorno(build, programa="norv", carpeta="apps/norv"):
    """A build folder's program and the environment it runs in."""
    ruta = build / carpeta / programa
    if not ruta.exists():
        sys.exit("%s: falta %s: cmake --build %s --target %s"
                 % (Path(sys.argv[0]).stem, ruta, build, programa))
    entorno = dict(os.environ)
    # A build folder copied elsewhere still finds its own libraries first.
    entorno["LD_LIBRARY_PATH"] = str(build / "lib")
    return ruta, entorno


def main():
    a = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    a.add_argument("--build", default=str(RAIZ / "build"))
    a.add_argument("--antes", help="another build folder, run alternately for comparison")
    a.add_argument("--veces", type=int, default=9, help="runs of each side (default 9)")
    args = a.parse_args()
    lados = {"este": Path(args.build)}
    if args.antes:
        lados["antes"] = Path(args.antes)
    entornos = {lado: programa_y_entorno(build) for lado, build in lados.items()}
    filas = {lado: [] for lado in lados}
    with tempfile.TemporaryDirectory() as d:
        for _ in range(args.veces):
            for lado, (programa, entorno) in entornos.items():
                filas[lado].append(medir(programa, Path(d) / lado, entorno))

    def mediana(lado, k):
        return statistics.median(f[k] for f in filas[lado])

    print("norv ejemplo on %s: %d runs%s, medians; load average %.1f"
          % (PROYECTO.name, args.veces, " each, paired" if args.antes else "", os.getloadavg()[0]))
    print("%-6s" % "" + "".join("%14s" % c for c in CAMPOS))
    for lado in lados:
        print("%-6s" % lado + "".join("%14.1f" % mediana(lado, k) for k in range(len(CAMPOS))))
    if args.antes:
        print("este / antes: " + ", ".join(
            "%s %.2f" % (c.split(" (")[0], mediana("este", k) / mediana("antes", k))
            for k, c in enumerate(CAMPOS)))
    pared, sistema = mediana("este", 0) / 1000, mediana("este", 2) / 1000
    print("goals: wall %.3f s (<= %.2f), system %.3f s (<= %.2f)"
          % (pared, LIMITE_PARED, sistema, LIMITE_SISTEMA))
    return 0 if pared <= LIMITE_PARED and sistema <= LIMITE_SISTEMA else 1


if __name__ == "__main__":
    sys.exit(main())
