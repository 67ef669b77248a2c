#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (folder build-fuzz/) and runs each one for a
# while over its corpus, seeds and dictionary, several at once, then prints what each did.
#
#   scripts/fuzz.sh [-j N] [segundos] [objetivo...]
#
# segundos: how long each target runs (600 by default). objetivo: target names (fuzz_pickle...),
# all of them when none is given. -j N, or NORV_FUZZ_TRABAJOS=N: how many run at once (the
# number of cores by default). What a run finds (crash-*, timeout-*, oom-*, leak-*, slow-unit-*)
# is left in build-fuzz/hallazgos/<objetivo>/; the inputs it discovers, in
# build-fuzz/corpusTrabajo/<objetivo>/ (the next run starts from them). Exits 1 when a target
# found something.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
compilacion="$raiz/build-fuzz"
clang_version=16

uso() {
  echo "uso: scripts/fuzz.sh [-j N] [segundos] [objetivo...]" >&2
  exit 2
}

trabajos="${NORV_FUZZ_TRABAJOS:-$(nproc)}"
while getopts "j:h" opcion; do
  case "$opcion" in
    j) trabajos="$OPTARG" ;;
    *) uso ;;
  esac
done
shift $((OPTIND - 1))
[[ "$trabajos" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz.sh: -j necesita un número de trabajos mayor que 0" >&2; exit 2; }
segundos=600
if [ $# -gt 0 ] && [[ "$1" =~ ^[0-9]+$ ]]; then
  segundos="$1"
  shift
fi
[ "$segundos" -gt 0 ] || { echo "fuzz.sh: los segundos deben ser más que 0" >&2; exit 2; }

# The compiler and its fuzzing runtime: Debian's packages, installed here only (the ordinary
# build uses gcc).
paquetes=(clang-$clang_version libclang-rt-$clang_version-dev llvm-$clang_version time)
faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
  echo "fuzz.sh: instalando ${faltan[*]}" >&2
  sudo_=""
  [ "$(id -u)" -ne 0 ] && sudo_="sudo"
  $sudo_ apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y -qq --no-install-recommends \
    "${faltan[@]}" >/dev/null
fi
"$raiz/scripts/install-deps.sh"

echo "fuzz.sh: compilando los objetivos en build-fuzz/ (clang-$clang_version)" >&2
CC=clang-$clang_version CXX=clang++-$clang_version \
  cmake -S "$raiz" -B "$compilacion" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNORV_FUZZ=ON >/dev/null
cmake --build "$compilacion" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$trabajos}" |
  { grep --line-buffered -v -E '^\[ *[0-9]+%\] Built target' || true; } >&2

if [ $# -eq 0 ]; then
  mapfile -t objetivos < <(ls "$compilacion/objetivosFuzz")
else
  objetivos=("$@")
fi
for o in "${objetivos[@]}"; do
  [ -f "$compilacion/objetivosFuzz/$o" ] || {
    echo "fuzz.sh: no hay ningún objetivo llamado $o (los hay: $(ls "$compilacion/objetivosFuzz" | tr '\n' ' '))" >&2
    exit 2
  }
done

registros="$compilacion/registrosFuzz"
mkdir -p "$registros"
# AddressSanitizer holds freed memory back (256 MB by default) to catch late uses: the slowest
# targets free 0.2-0.4 MB an input, so 8 MB still holds the last twenty inputs' blocks, and
# reused memory stays in the cache. It records no stack per allocation (thousands an input, each
# an unwinding): a finding run again outside this script shows where its block was made and freed.
# Locals are not moved to a heap frame to catch their use after their function returned: that
# frame, at every call, cost the import targets a third of their speed (docs/fuzz.md).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}symbolize=1:detect_leaks=1:quarantine_size_mb=8:malloc_context_size=0:detect_stack_use_after_return=0"
export ASAN_SYMBOLIZER_PATH="/usr/bin/llvm-symbolizer-$clang_version"

# One target: its working corpus first (new inputs go there), then its kept corpus and seeds.
ejecutar() {
  local o="$1" binario corpus semillas diccionario
  # shellcheck disable=SC1090
  source "$compilacion/objetivosFuzz/$o"
  local trabajo="$compilacion/corpusTrabajo/$o" hallazgos="$compilacion/hallazgos/$o"
  mkdir -p "$trabajo" "$hallazgos"
  # A feature counts as rare, for the entropic schedule, until seen 16 times instead of 255:
  # the targets that run much code per input otherwise keep thousands of rare features and
  # search them at every feature of every input (a quarter of the import targets' time).
  # Each target has its working corpus to itself: it need not read the folder again every
  # second for inputs another process left there (and run them again, a tenth of its time).
  local argumentos=(-max_total_time="$segundos" -timeout=10 -report_slow_units=1
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$hallazgos/"
    -entropic_feature_frequency_threshold=16 -reload=0)
  [ -n "$diccionario" ] && argumentos+=(-dict="$diccionario")
  # The processor time too: on a shared machine the inputs per second of processor time say
  # how fast the target is, those per second of wall time how busy the machine was.
  /usr/bin/time -f '%U %S' -o "$registros/$o.cpu" \
    "$binario" "${argumentos[@]}" "$trabajo" "$corpus" "${semillas[@]}" \
    >"$registros/$o.log" 2>&1 || echo $? >"$registros/$o.fallo"
}

echo "fuzz.sh: ${#objetivos[@]} objetivos, $segundos s cada uno, $trabajos a la vez" >&2
rm -f "$registros"/*.fallo
activos=0
for o in "${objetivos[@]}"; do
  rm -rf "$compilacion/hallazgos/$o"
  ejecutar "$o" &
  activos=$((activos + 1))
  if [ "$activos" -ge "$trabajos" ]; then
    wait -n || true
    activos=$((activos - 1))
  fi
done
wait || true

# A slow input is a finding only when it is slow again: the first input of a run also pays for
# what the reader loads once, and a busy machine can stall any input. Each is run three times
# more; one whose last run takes under a second goes to hallazgos/<objetivo>/descartados/.
revisarLentas() {
  local o="$1" binario corpus semillas diccionario f ms
  # shellcheck disable=SC1090
  source "$compilacion/objetivosFuzz/$o"
  for f in "$compilacion/hallazgos/$o"/slow-unit-*; do
    [ -f "$f" ] || continue
    ms=$("$binario" "$f" "$f" "$f" 2>&1 | sed -n 's/^Executed .* in \([0-9]*\) ms$/\1/p' | tail -1)
    if [ -n "$ms" ] && [ "$ms" -lt 1000 ]; then
      mkdir -p "$compilacion/hallazgos/$o/descartados"
      mv "$f" "$compilacion/hallazgos/$o/descartados/"
      echo "fuzz.sh: $o: $(basename "$f") tarda $ms ms al repetirla; no cuenta" >&2
    fi
  done
}
for o in "${objetivos[@]}"; do revisarLentas "$o"; done

# The figures, from each run's final statistics and last status line.
hubo=0
printf '%-26s %12s %10s %12s %8s %10s %10s\n' objetivo entradas "entradas/s" "por s de CPU" "pico MB" \
  cobertura hallazgos
for o in "${objetivos[@]}"; do
  log="$registros/$o.log"
  entradas=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  pico=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -1)
  porSegundo=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  cobertura=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  porCpu=$(awk -v n="${entradas:-0}" 'NF == 2 && $1 + $2 > 0 { printf "%d", n / ($1 + $2) }' \
    "$registros/$o.cpu" 2>/dev/null || true)
  hallazgos=$(find "$compilacion/hallazgos/$o" -maxdepth 1 -type f | wc -l)
  if [ -f "$registros/$o.fallo" ] && [ "$hallazgos" -eq 0 ]; then hallazgos=1; fi
  [ "$hallazgos" -gt 0 ] && hubo=1
  printf '%-26s %12s %10s %12s %8s %10s %10s\n' "$o" "${entradas:-?}" "${porSegundo:-?}" \
    "${porCpu:-?}" "${pico:-?}" "${cobertura:-?}" "$hallazgos"
done
if [ "$hubo" -ne 0 ]; then
  echo "fuzz.sh: hay hallazgos en build-fuzz/hallazgos/ (registros en build-fuzz/registrosFuzz/)" >&2
  exit 1
fi
