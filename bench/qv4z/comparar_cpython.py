#!/usr/bin/python3
"""Sets our host-file reader against CPython's unpickler on the same 10 MB project file.

Writes the large host project file with bench/qv4z/leer_archivo_host (records as the host
writes them, every text in the memo), then times and measures two whole processes, back to
back, as many times as asked: ours reading every record of the CRLF file the way a project is
opened (bench/qv4z/leer_archivo_host leer), and this machine's python3 loading every record of
the same bytes with LF line ends (its text protocol reader takes no CR) with pickle.load, its C
unpickler, the host's classes standing in as empty classes. Prints the medians of wall time,
processor time and peak resident memory of each side and their ratios, and exits 1 when ours
takes more than half of CPython's wall time or more than its peak memory.

    bench/qv4z/comparar_cpython.py [--build build] [--veces 9]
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

# Goals: ours / CPython's.
LIMITE_TIEMPO = 0.5
LIMITE_MEMORIA = 1.0

# Every record of the file, with the host's classes as empty classes of modules made here.
GUION_PYTHON = r"""
import pickle, sys, types
for completo in ["MedidasDeMejora.objetoGrupoMejoras", "LibreriasQV4Z.menuCerramientos",
                 "Envolvente.objetosEnvolvente", "ventanaSubgrupo"]:
    partes = completo.split(".")
    for i in range(1, len(partes) + 1):
        nombre = ".".join(partes[:i])
        sys.modules.setdefault(nombre, types.ModuleType(nombre))
for modulo, clase in [("MedidasDeMejora.objetoGrupoMejoras", "grupoMedidasMejora"),
                      ("MedidasDeMejora.objetoGrupoMejoras", "mejoraEdificioCompleto"),
                      ("LibreriasQV4Z.menuCerramientos", "composicionCerramiento"),
                      ("Envolvente.objetosEnvolvente", "HuecoEstimadas"),
                      ("Envolvente.objetosEnvolvente", "HuecoConocidas"),
                      ("ventanaSubgrupo", "claseZona")]:
    setattr(sys.modules[modulo], clase, type(clase, (), {}))
registros = []
with open(sys.argv[1], "rb") as f:
    while f.peek(1):
        registros.append(pickle.load(f, encoding="bytes"))
print(len(registros), "registros")
"""


def medir(orden):
    """Wall seconds, processor seconds and peak resident MiB of one whole process."""
    t0 = time.perf_counter()
    p = subprocess.Popen(orden, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    _, estado, uso = os.wait4(p.pid, 0)
    pared = time.perf_counter() - t0
    salida, error = p.stdout.read(), p.stderr.read()
    p.stdout.close()
    p.stderr.close()
    p.returncode = os.waitstatus_to_exitcode(estado)
    if p.returncode != 0:
        sys.exit("comparar_cpython: %s falló (%d): %s" % (orden[0], p.returncode,
                                                          error.decode(errors="replace")))
    return pared, uso.ru_utime + uso.ru_stime, uso.ru_maxrss / 1024, salida


def main():
    a = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    a.add_argument("--build", default=str(RAIZ / "build"))
    a.add_argument("--veces", type=int, default=9, help="paired runs (default 9)")
    args = a.parse_args()
    programa = Path(args.build) / "bench" / "qv4z" / "leer_archivo_host"
    if not programa.exists():
        sys.exit("comparar_cpython: falta %s: cmake --build %s --target leer_archivo_host"
                 % (programa, args.build))
    with tempfile.TemporaryDirectory() as d:
        d = Path(d)
        crlf, lf, guion = d / "grande.qiv", d / "grande-lf.pickle", d / "leer.py"
        subprocess.run([str(programa), "escribir", str(crlf)], check=True)
        lf.write_bytes(crlf.read_bytes().replace(b"\r\n", b"\n"))
        guion.write_text(GUION_PYTHON)
        nuestro = [str(programa), "leer", str(crlf)]
        python = [sys.executable, str(guion), str(lf)]
        n, m = None, None
        filas = {"norv": [], "CPython": []}
        for _ in range(args.veces):
            for lado, orden in (("norv", nuestro), ("CPython", python)):
                pared, cpu, mib, salida = medir(orden)
                filas[lado].append((pared, cpu, mib))
                if lado == "norv":
                    n = salida
                else:
                    m = salida
        if n != m:
            sys.exit("comparar_cpython: los dos lados no leen lo mismo: %r / %r" % (n, m))
        tam = crlf.stat().st_size / 1e6

    def mediana(lado, k):
        return statistics.median(f[k] for f in filas[lado])

    print("File: %.1f MB, %s; %d paired runs, medians; load average %.1f"
          % (tam, n.decode().strip(), args.veces, os.getloadavg()[0]))
    print("%-8s %10s %16s %12s" % ("", "wall (ms)", "processor (ms)", "peak (MiB)"))
    for lado in ("norv", "CPython"):
        print("%-8s %10.1f %16.1f %12.1f" % (lado, 1000 * mediana(lado, 0), 1000 * mediana(lado, 1),
                                             mediana(lado, 2)))
    tiempo = mediana("norv", 0) / mediana("CPython", 0)
    cpu = mediana("norv", 1) / mediana("CPython", 1)
    memoria = mediana("norv", 2) / mediana("CPython", 2)
    print("norv / CPython: wall %.2f (goal <= %.2f), processor %.2f, peak memory %.2f (goal <= %.2f)"
          % (tiempo, LIMITE_TIEMPO, cpu, memoria, LIMITE_MEMORIA))
    return 0 if tiempo <= LIMITE_TIEMPO and memoria <= LIMITE_MEMORIA else 1


if __name__ == "__main__":
    sys.exit(main())
