#!/usr/bin/env bash
# proyectoQueNoSePuedeAbrir.sh run: ./run with a project that is not there, or that is a folder,
# says so, on stderr, and ends with 1 before it installs, builds or loads anything (the catalogue's
# counts are not printed first): the script is run from a copy whose package check, build tool and
# norv only note that they were called (and norv catalogo prints counts, as the real one does).
set -u
run=$1
raiz=$(mktemp -d)
trap 'rm -rf "$raiz"' EXIT
cp "$run" "$raiz/run"
mkdir -p "$raiz/scripts" "$raiz/build/apps/norv" "$raiz/bin"
for programa in scripts/install-deps.sh build/apps/norv/norv bin/cmake; do
  cat >"$raiz/$programa" <<FIN
#!/usr/bin/env bash
echo "\$0 \$*" >>"$raiz/llamadas"
[ "\${1:-}" = catalogo ] && echo "Catálogo: 3 tipos de solución, 5 productos"
exit 0
FIN
  chmod +x "$raiz/$programa"
done

fallos=0
mkdir "$raiz/carpeta"
# What ./run is to say, then the arguments given to it.
comprobar() {
  local esperado=$1
  shift
  PATH="$raiz/bin:$PATH" "$raiz/run" "$@" >"$raiz/salida" 2>"$raiz/errores"
  local codigo=$?
  if [ "$codigo" -ne 1 ]; then
    echo "FALLO ($*): código $codigo, se esperaba 1"
    fallos=1
  fi
  if [ -s "$raiz/salida" ]; then
    echo "FALLO ($*): la salida estándar no está vacía:"
    cat "$raiz/salida"
    fallos=1
  fi
  if [ "$(cat "$raiz/errores")" != "$esperado" ]; then
    echo "FALLO ($*): los errores dicen:"
    cat "$raiz/errores"
    fallos=1
  fi
  if [ -e "$raiz/llamadas" ]; then
    echo "FALLO ($*): se hizo trabajo antes de decirlo:"
    cat "$raiz/llamadas"
    rm -f "$raiz/llamadas"
    fallos=1
  fi
}
noExiste="run: No se puede abrir el proyecto «$raiz/noexiste.qiv»: no existe"
comprobar "$noExiste" --proyecto "$raiz/noexiste.qiv"
comprobar "$noExiste" "--proyecto=$raiz/noexiste.qiv" --salida "$raiz/salida-ejemplo"
comprobar "run: No se puede abrir el proyecto «$raiz/carpeta»: es una carpeta, no un archivo" \
  --proyecto "$raiz/carpeta"
exit "$fallos"
