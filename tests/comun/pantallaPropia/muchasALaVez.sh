#!/usr/bin/env bash
# muchasALaVez.sh lanzador reclamarPantalla [n]: n launches started in the same instant,
# each of which must get a display no other launch has, and leave no server behind.
set -u
lanzador=$1 cliente=$2 n=${3:-50}
# The launches' own temporary folder tells their servers from those of tests running beside.
export TMPDIR
TMPDIR=$(mktemp -d)
trap 'rm -rf "$TMPDIR"' EXIT
pids=()
for i in $(seq 1 "$n"); do
  "$lanzador" -s "-screen 0 640x480x24" "$cliente" "lanzamiento-$i" &
  pids+=($!)
done
fallos=0
for p in "${pids[@]}"; do
  wait "$p" || fallos=$((fallos + 1))
done
# The program's own exit code comes through.
"$lanzador" sh -c 'exit 7'
[ $? -eq 7 ] || { echo "el código de salida del programa no llega" >&2; fallos=$((fallos + 1)); }
quedan=$(pgrep -f -- "-auth $TMPDIR/" | wc -l)
[ "$quedan" -eq 0 ] || { echo "quedan $quedan servidores" >&2; fallos=$((fallos + 1)); }
[ -z "$(ls -A "$TMPDIR")" ] || { echo "quedan carpetas temporales: $(ls "$TMPDIR")" >&2; fallos=$((fallos + 1)); }
echo "$n lanzamientos, $fallos fallos"
[ "$fallos" -eq 0 ]
