#!/usr/bin/env bash
# compilacionesALaVez.sh run test: ./run and ./test started together in one copy take turns
# at build/, whichever starts first: the second says on stderr that it waits, and both end as
# they do alone. ./test keeps its turn through the suite, which reads what a configure
# rewrites; a process the suite leaves behind does not keep it, nor one killed while it builds.
# The scripts run from a copy whose package check, cmake, ctest and norv only note when they
# start and end.
set -u
run=$1
test=$2
raiz=$(mktemp -d)
trap 'kill $(cat "$raiz/restos" 2>/dev/null) 2>/dev/null; rm -rf "$raiz"' EXIT
cp "$run" "$raiz/run"
cp "$test" "$raiz/test"
mkdir -p "$raiz/scripts" "$raiz/build/apps/norv" "$raiz/bin"
# Each call notes its start and end, with whose script it is (QUIEN); cmake and ctest take
# ESPERA seconds, so that two at once would overlap; ctest leaves a process behind.
for programa in scripts/install-deps.sh bin/cmake bin/ctest build/apps/norv/norv; do
  cat >"$raiz/$programa" <<FIN
#!/usr/bin/env bash
nombre=\$(basename "\$0")
echo "inicio \$QUIEN \$nombre" >>"$raiz/registro"
case \$nombre in cmake | ctest) sleep "\${ESPERA:-0.3}" ;; esac
if [ "\$nombre" = ctest ]; then
  sleep 60 >/dev/null 2>&1 &
  echo \$! >>"$raiz/restos"
fi
echo "fin \$QUIEN \$nombre" >>"$raiz/registro"
exit 0
FIN
  chmod +x "$raiz/$programa"
done

fallos=0
fallo() {
  echo "FALLO: $*"
  fallos=1
}
# Waits up to 10 s for a line of the record.
esperarLinea() {
  for _ in $(seq 100); do
    grep -qx "$1" "$raiz/registro" 2>/dev/null && return 0
    sleep 0.1
  done
  fallo "no se vio «$1» en el registro"
  return 1
}
lanzar() {  # quien [ESPERA]: the script in the background, in a process group of its own
  QUIEN=$1 ESPERA=${2:-0.3} PATH="$raiz/bin:$PATH" setsid timeout 60 "$raiz/$1" \
    >"$raiz/$1.salida" 2>"$raiz/$1.errores" &
}

for primero in test run; do
  segundo=$([ "$primero" = test ] && echo run || echo test)
  rm -f "$raiz/registro"
  lanzar "$primero" 1
  pid1=$!
  esperarLinea "inicio $primero cmake"
  lanzar "$segundo"
  pid2=$!
  wait "$pid1" || fallo "$primero, primero, termina con $?: $(cat "$raiz/$primero.errores")"
  wait "$pid2" || fallo "$segundo, segundo, termina con $?: $(cat "$raiz/$segundo.errores")"
  grep -q "^$segundo: esperando a que termine otro ./run o ./test en esta copia (comparten build/)$" \
    "$raiz/$segundo.errores" || fallo "$segundo no dice que espera: $(cat "$raiz/$segundo.errores")"
  grep -q "esperando" "$raiz/$primero.errores" && fallo "$primero, que no esperó, dice que espera"
  # The package check, configure, build and suite of one never inside the other's.
  awk '
    /^inicio .* (install-deps.sh|cmake|ctest)$/ {
      if (abierto != "" && abierto != $2) mal = 1
      abierto = $2
      n[$2]++
    }
    /^fin .* (install-deps.sh|cmake|ctest)$/ { if (--n[$2] == 0) abierto = "" }
    END { exit mal }' "$raiz/registro" ||
    fallo "$primero y $segundo compilan a la vez:"$'\n'"$(cat "$raiz/registro")"
done

# A build killed, all it started with it, as Ctrl-C does: the other goes on at once.
rm -f "$raiz/registro"
lanzar run 30
pid=$!
esperarLinea "inicio run cmake"
kill -KILL -- "-$pid"
wait "$pid" 2>/dev/null
inicio=$SECONDS
QUIEN=test PATH="$raiz/bin:$PATH" timeout 20 "$raiz/test" >/dev/null 2>"$raiz/test.errores" ||
  fallo "test tras matar run termina con $?: $(cat "$raiz/test.errores")"
[ $((SECONDS - inicio)) -lt 10 ] || fallo "test esperó $((SECONDS - inicio)) s a un run muerto"
exit "$fallos"
