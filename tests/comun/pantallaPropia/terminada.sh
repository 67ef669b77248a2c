#!/usr/bin/env bash
# terminada.sh lanzador: a launch that ends, however it ends, takes the program's own
# children with it, and leaves no server and no folder behind.
set -u
lanzador=$1
# The children's numbers go beside the launches' own temporary folder, not in it.
fuera=$(mktemp -d)
export TMPDIR
TMPDIR=$(mktemp -d)
# A program the launcher started and was killed before it could hand it over (the kernel's
# parent-death signal set a moment too late) would hold the caller's output for its 300 s: every
# program noted its number, and each goes at the end.
terminarProgramas() {
  local f
  for f in "$fuera"/*; do [ -s "$f" ] && kill -KILL "$(cat "$f")" 2>/dev/null; done
}
trap 'terminarProgramas; rm -rf "$TMPDIR" "$fuera"' EXIT
. "$(dirname "$0")/../esperas.sh"
sinHijo() { ! vivo "$(cat "$1")"; }
sinServidor() { ! pgrep -f -- "-auth $TMPDIR/" >/dev/null; }
sinCarpeta() { [ -z "$(ls -A "$TMPDIR")" ]; }

# how it ends|the launcher's exit code
casos=(
  "sin señal|0"
  "TERM|143"
  "KILL|137"
)
fallos=0
for caso in "${casos[@]}"; do
  senal=${caso%%|*} esperado=${caso#*|}
  hijo="$fuera/hijo-$senal"
  if [ "$senal" = "sin señal" ]; then
    # The program ends and leaves its child running.
    "$lanzador" sh -c 'sleep 300 & echo $! >"$0"' "$hijo" &
  else
    "$lanzador" sh -c 'sleep 300 & echo $! >"$0"; wait' "$hijo" &
  fi
  lanzamiento=$!
  if [ "$senal" != "sin señal" ]; then
    hasta test -s "$hijo" || { echo "$senal: el programa no arrancó" >&2; fallos=$((fallos + 1)); }
    kill "-$senal" "$lanzamiento"
  fi
  wait "$lanzamiento" 2>/dev/null
  codigo=$?
  [ "$codigo" -eq "$esperado" ] || { echo "$senal: código $codigo, no $esperado" >&2; fallos=$((fallos + 1)); }
  hasta sinHijo "$hijo" || { echo "$senal: el hijo del programa sigue vivo" >&2; fallos=$((fallos + 1)); }
  hasta sinServidor || { echo "$senal: queda el servidor" >&2; fallos=$((fallos + 1)); }
  hasta sinCarpeta || { echo "$senal: queda la carpeta temporal: $(ls "$TMPDIR")" >&2; fallos=$((fallos + 1)); }
  kill "$(cat "$hijo")" 2>/dev/null
done

# Killed outright at any moment of its start, before or after the server and the program: no
# server, no program and no folder stay.
for espera in 0 0.005 0.01 0.02 0.03 0.05 0.08 0.15; do
  programa="$fuera/temprano-$espera"
  "$lanzador" -s "-screen 0 640x480x24" sh -c 'echo $$ >"$0"; exec sleep 300' "$programa" &
  lanzamiento=$!
  sleep "$espera"
  kill -KILL "$lanzamiento" 2>/dev/null
  wait "$lanzamiento" 2>/dev/null
  if [ -s "$programa" ]; then
    hasta sinHijo "$programa" || { echo "KILL a los $espera s: el programa sigue vivo" >&2; fallos=$((fallos + 1)); }
  fi
  hasta sinServidor || { echo "KILL a los $espera s: queda el servidor" >&2; fallos=$((fallos + 1)); }
  hasta sinCarpeta || { echo "KILL a los $espera s: queda la carpeta temporal: $(ls "$TMPDIR")" >&2; fallos=$((fallos + 1)); }
  [ -s "$programa" ] && kill "$(cat "$programa")" 2>/dev/null
done
# The launcher's whole process group killed outright, as ctest does at a timeout, once the
# program runs: no server, no program and no folder stay.
programa="$fuera/grupo"
setsid "$lanzador" -s "-screen 0 640x480x24" sh -c 'echo $$ >"$0"; exec sleep 300' "$programa" &
lanzamiento=$!
hasta test -s "$programa" || { echo "grupo: el programa no arrancó" >&2; fallos=$((fallos + 1)); }
kill -KILL -- "-$lanzamiento" 2>/dev/null
wait "$lanzamiento" 2>/dev/null
if [ -s "$programa" ]; then
  hasta sinHijo "$programa" || { echo "grupo: el programa sigue vivo" >&2; fallos=$((fallos + 1)); }
fi
hasta sinServidor || { echo "grupo: queda el servidor" >&2; fallos=$((fallos + 1)); }
hasta sinCarpeta || { echo "grupo: queda la carpeta temporal: $(ls "$TMPDIR")" >&2; fallos=$((fallos + 1)); }
[ "$fallos" -eq 0 ]
