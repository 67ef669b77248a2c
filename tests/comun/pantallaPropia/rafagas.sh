#!/usr/bin/env bash
# rafagas.sh lanzador reclamarPantalla [largas tandas porTanda pausa reconexiones]
# Bursts of launches beside a few long ones: the long launches start first and last the
# whole burst; then tandas batches of porTanda launches start pausa seconds apart, their
# servers starting and stopping beside each other. Every client leaves and comes back
# reconexiones times, 0.2 s apart (the long ones throughout), and must find its own display
# each time, with no hang. The suite runs a small burst; the full one, by hand, five times:
#   for i in 1 2 3 4 5; do tests/comun/pantallaPropia/rafagas.sh scripts/pantalla-propia.sh \
#     build/tests/comun/pantallaPropia/reclamarPantalla || break; done
set -u
lanzador=$1 cliente=$2 largas=${3:-10} tandas=${4:-3} porTanda=${5:-50} pausa=${6:-3}
reconexiones=${7:-10}
# The launches' own temporary folder tells their servers from those of tests running beside.
export TMPDIR
TMPDIR=$(mktemp -d)
trap 'rm -rf "$TMPDIR"' EXIT
opciones="-screen 0 640x480x24"
# Five reconnections a second: the long ones end with the last batch.
reconexionesLargas=$(((tandas - 1) * pausa * 5 + reconexiones))
pids=()
for i in $(seq 1 "$largas"); do
  "$lanzador" -s "$opciones" "$cliente" "larga-$i" "$reconexionesLargas" 200 &
  pids+=($!)
done
for t in $(seq 1 "$tandas"); do
  [ "$t" -gt 1 ] && sleep "$pausa"
  for i in $(seq 1 "$porTanda"); do
    "$lanzador" -s "$opciones" "$cliente" "tanda-$t-$i" "$reconexiones" 200 &
    pids+=($!)
  done
done
fallos=0
for p in "${pids[@]}"; do
  wait "$p" || fallos=$((fallos + 1))
done
quedan=$(pgrep -f -- "-auth $TMPDIR/" | wc -l)
[ "$quedan" -eq 0 ] || { echo "quedan $quedan servidores" >&2; fallos=$((fallos + 1)); }
[ -z "$(ls -A "$TMPDIR")" ] || { echo "quedan carpetas temporales: $(ls "$TMPDIR")" >&2; fallos=$((fallos + 1)); }
echo "${#pids[@]} lanzamientos, $fallos fallos"
[ "$fallos" -eq 0 ]
