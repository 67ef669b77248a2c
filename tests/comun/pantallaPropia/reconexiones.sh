#!/usr/bin/env bash
# reconexiones.sh lanzador reclamarPantalla: a display outlives its client's disconnects, also
# once its socket file is gone (a neighbour ending on its number removes it): each client
# leaves and comes back, and must find its own token every time, with no hang.
set -u
lanzador=$1 cliente=$2
export TMPDIR
TMPDIR=$(mktemp -d)
trap 'rm -rf "$TMPDIR"' EXIT
# case|what runs before the client
casos=(
  "el cliente vuelve|true"
  "el archivo de su socket borrado|rm -f /tmp/.X11-unix/X\${DISPLAY#:}"
)
nombres=() pids=()
for caso in "${casos[@]}"; do
  nombre=${caso%%|*} antes=${caso#*|}
  "$lanzador" -s "-screen 0 640x480x24" sh -c "$antes && exec \"\$@\"" sh \
    "$cliente" "reconexiones-${#pids[@]}" 5 100 &
  nombres+=("$nombre") pids+=($!)
done
fallos=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { echo "falla: ${nombres[$i]}" >&2; fallos=$((fallos + 1)); }
done
[ "$fallos" -eq 0 ]
