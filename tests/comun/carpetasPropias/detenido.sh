#!/usr/bin/env bash
# detenido.sh lanzador: a launcher stopped alone (TERM, or killed outright) leaves no program of
# its own running, and the next launch takes away the folder it left; a folder that something the
# program started still runs in stays until that has ended.
set -u
lanzador=$1
raiz=$(mktemp -d)
base="$raiz/pruebas"
fuera="$raiz/numeros"
mkdir -p "$base" "$fuera"
trap 'for f in "$fuera"/*; do [ -s "$f" ] && kill -KILL "$(cat "$f")" 2>/dev/null; done; rm -rf "$raiz"' EXIT
. "$(dirname "$0")/../esperas.sh"
muerto() { ! vivo "$(cat "$1")"; }
carpetaDe() { compgen -G "$base/prueba.$1.*" >/dev/null; }
sinCarpeta() { ! carpetaDe "$1"; }
fallos=0
falla() {
  echo "$1" >&2
  fallos=$((fallos + 1))
}

# how it is stopped|the launcher's exit code|whether its folder stays until the next launch
casos=("TERM|143|no" "KILL|137|sí")
for caso in "${casos[@]}"; do
  IFS='|' read -r senal esperado queda <<<"$caso"
  programa="$fuera/programa-$senal"
  "$lanzador" "$base" sh -c 'echo $$ >"$0"; exec sleep 300' "$programa" &
  lanzamiento=$!
  hasta test -s "$programa" || falla "$senal: el programa no arrancó"
  kill "-$senal" "$lanzamiento"
  wait "$lanzamiento" 2>/dev/null
  codigo=$?
  [ "$codigo" -eq "$esperado" ] || falla "$senal: código $codigo, no $esperado"
  hasta muerto "$programa" || falla "$senal: el programa sigue vivo"
  if [ "$queda" = "no" ]; then
    sinCarpeta "$lanzamiento" || falla "$senal: queda la carpeta"
  fi
  "$lanzador" "$base" true || falla "$senal: el siguiente lanzamiento falla"
  sinCarpeta "$lanzamiento" || falla "$senal: el siguiente lanzamiento no quita la carpeta"
done

# What the program started outlives the launcher killed outright: its folder stays while it runs,
# and goes at the first launch after it has ended.
hijo="$fuera/hijo"
"$lanzador" "$base" sh -c 'sleep 300 & echo $! >"$0"; wait' "$hijo" &
lanzamiento=$!
hasta test -s "$hijo" || falla "hijo: el programa no arrancó"
kill -KILL "$lanzamiento"
wait "$lanzamiento" 2>/dev/null
"$lanzador" "$base" true || falla "hijo: el siguiente lanzamiento falla"
vivo "$(cat "$hijo")" || falla "hijo: no sigue vivo"
carpetaDe "$lanzamiento" || falla "hijo: se ha quitado la carpeta en que sigue"
kill "$(cat "$hijo")"
hasta muerto "$hijo" || falla "hijo: no termina"
"$lanzador" "$base" true || falla "hijo: el último lanzamiento falla"
sinCarpeta "$lanzamiento" || falla "hijo: queda la carpeta una vez terminado"
[ "$fallos" -eq 0 ]
