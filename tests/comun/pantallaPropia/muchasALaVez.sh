#!/usr/bin/env bash
# muchasALaVez.sh lanzador reclamarPantalla [n]: n launches started in the same instant,
# each of which must get a display no other launch has, and leave no server behind.
set -u
lanzador=$1 cliente=$2 n=${3:-50}
antes=$(pgrep -c -x Xvfb || true)
# Our launches' servers are told apart by their folder, under a temporary folder of ours:
# other tests, and other runs on the machine, start servers of their own meanwhile.
propia=$(mktemp -d "${TMPDIR:-/tmp}/muchasALaVez.XXXXXX") || exit 1
trap 'rm -rf "$propia"' EXIT
export TMPDIR="$propia"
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
despues=$(pgrep -c -x Xvfb || true)
if [ "$despues" -gt "$antes" ]; then
  # Other tests may be starting servers meanwhile: only ours must be gone.
  sleep 3
  quedan=$(pgrep -a -x Xvfb | grep -c -F "$propia/" || true)
  [ "$quedan" -eq 0 ] || { echo "quedan $quedan servidores" >&2; fallos=$((fallos + 1)); }
fi
echo "$n lanzamientos, $fallos fallos"
[ "$fallos" -eq 0 ]
