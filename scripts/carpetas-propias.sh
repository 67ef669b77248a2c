#!/usr/bin/env bash
# carpetas-propias.sh base programa [argumentos...]
#
# Runs one test with folders of its own under `base` (the build's): a home, a temporary folder,
# a documents folder and a host folder whose plug-in folders are the build's. So a test never
# writes in the home of whoever runs the suite, nor in a folder another test uses at the same
# time, whatever the parallelism. The folder goes when the test ends; one a launcher killed
# outright left behind goes at the next launch. Caches (fonts) are shared, in `base`.
set -u
if [ $# -lt 2 ]; then
  echo "uso: carpetas-propias.sh base programa [argumentos...]" >&2
  exit 2
fi
base=$1
shift
instalacion=$(dirname "$base")/qv4z
mkdir -p "$base/cache" || exit 125

# What a launcher no longer running left: its number is in the folder's name.
for resto in "$base"/prueba.*; do
  [ -d "$resto" ] || continue
  numero=${resto##*/prueba.}
  numero=${numero%%.*}
  [[ "$numero" =~ ^[0-9]+$ ]] && ! kill -0 "$numero" 2>/dev/null && rm -rf "$resto"
done

carpeta=$(mktemp -d "$base/prueba.$$.XXXXXX") || exit 125
trap 'rm -rf "$carpeta"' EXIT
mkdir -p "$carpeta/casa" "$carpeta/tmp" "$carpeta/documentos" "$carpeta/qv4z" || exit 125
for plugins in Plugins Plugins_Norv; do
  ln -s "$instalacion/$plugins" "$carpeta/qv4z/$plugins" || exit 125
done

export HOME="$carpeta/casa" TMPDIR="$carpeta/tmp" XDG_CACHE_HOME="$base/cache"
export QV4Z_DIRECTORIO="$carpeta/qv4z" QV4Z_DIRECTORIO_DOC="$carpeta/documentos"
# The runner's own settings and folders would reach the tests through these.
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_DOCUMENTS_DIR NORV_CONFIGURACION QV4Z_MODO_DESARROLLADOR

"$@"
