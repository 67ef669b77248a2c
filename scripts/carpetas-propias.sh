#!/usr/bin/env bash
# carpetas-propias.sh base programa [argumentos...]
#
# Runs one test with folders of its own under `base` (the build's): a home, a temporary folder,
# a documents folder and a host folder whose plug-in folders are the build's. So a test never
# writes in the home of whoever runs the suite, nor in a folder another test uses at the same
# time, whatever the parallelism. The folder goes when the test ends; one a launcher killed
# outright left behind goes at the next launch, once nothing that launch started still runs in
# it. The program's exit code is this script's. Caches (fonts) are shared, in `base`.
set -u
if [ $# -lt 2 ]; then
  echo "uso: carpetas-propias.sh base programa [argumentos...]" >&2
  exit 2
fi
base=$1
shift
instalacion=$(dirname "$base")/qv4z
mkdir -p "$base/cache" || exit 125

# What a launcher no longer running left: its number is in the folder's name. A folder that a
# program it started still uses (it holds the folder's lock, as launches do) stays.
for resto in "$base"/prueba.*; do
  [ -d "$resto" ] || continue
  numero=${resto##*/prueba.}
  numero=${numero%%.*}
  [[ "$numero" =~ ^[0-9]+$ ]] && ! kill -0 "$numero" 2>/dev/null || continue
  if command -v flock >/dev/null 2>&1; then
    flock -n -x "$resto" rm -rf "$resto"
  else
    rm -rf "$resto"
  fi
done

carpeta=$(mktemp -d "$base/prueba.$$.XXXXXX") || exit 125
# Held in use by the launch and all it starts, which inherit the lock: whatever outlives the
# launcher keeps its folder until it ends.
exec 8<"$carpeta" || exit 125
command -v flock >/dev/null 2>&1 && flock -s 8
programa=
terminar() {
  # A launcher stopped by a signal stops its program first, then takes its folder away.
  if [ -n "$programa" ]; then
    kill "$programa" 2>/dev/null
    wait "$programa" 2>/dev/null
  fi
  rm -rf "$carpeta"
}
trap terminar EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP
mkdir -p "$carpeta/casa" "$carpeta/tmp" "$carpeta/documentos" "$carpeta/qv4z" || exit 125
for plugins in Plugins Plugins_Norv; do
  ln -s "$instalacion/$plugins" "$carpeta/qv4z/$plugins" || exit 125
done

export HOME="$carpeta/casa" TMPDIR="$carpeta/tmp" XDG_CACHE_HOME="$base/cache"
export QV4Z_DIRECTORIO="$carpeta/qv4z" QV4Z_DIRECTORIO_DOC="$carpeta/documentos"
# The runner's own settings and folders would reach the tests through these.
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_DOCUMENTS_DIR NORV_CONFIGURACION QV4Z_MODO_DESARROLLADOR

# A launcher killed outright runs no trap: the kernel then stops the program, which dies with it.
# One killed between the fork and the signal's arming is found gone by the check after it: the
# child no longer has it as its parent.
conPadre=()
command -v setpriv >/dev/null 2>&1 &&
  conPadre=(setpriv --pdeathsig KILL -- sh -c '[ "$PPID" = "$0" ] || exit 125; exec "$@"' "$$")
# Started in the background so that a signal reaches the traps at once; with the caller's input.
"${conPadre[@]}" "$@" <&0 &
programa=$!
# wait returns early on a trapped signal; the program then goes as the launcher ends.
wait "$programa"
codigo=$?
programa=
exit "$codigo"
