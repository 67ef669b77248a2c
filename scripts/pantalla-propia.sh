#!/usr/bin/env bash
# pantalla-propia.sh [-s "opciones de Xvfb"] programa [argumentos...]
#
# Runs a window test program on a virtual display of its own. Xvfb binds the first free
# display itself and writes its number back (-displayfd), so launches started in the same
# instant never take the same number, as they can when the number is guessed from lock
# files beforehand. Each launch has its own cookie; the server is stopped whatever the
# program's outcome, and the program's exit code is this script's. The program leads a
# process group of its own, so that what it starts goes with it.
set -u

opcionesServidor=()
if [ "${1:-}" = "-s" ]; then
  read -r -a opcionesServidor <<<"${2:-}"
  shift 2
fi
if [ $# -eq 0 ]; then
  echo "uso: pantalla-propia.sh [-s \"opciones de Xvfb\"] programa [argumentos...]" >&2
  exit 2
fi

falta() {
  echo "pantalla-propia: no se pudo iniciar la pantalla virtual: $1" >&2
  exit 125
}

for orden in Xvfb xauth; do
  command -v "$orden" >/dev/null 2>&1 || falta "no está instalado «$orden» (paquetes xvfb y xauth)"
done

# The guard comes before anything that can be left behind: a launcher killed outright runs no
# trap, and its folder, the program's children and a server that outlives it go when this
# shell's end of the pipe closes, however it ends. It knows the folder by its name, which
# holds this shell's number; what it must stop, and whether the trap ran, it is told by lines.
# Nothing long-lived keeps the pipe open: the server and the program are started without it.
raiz=${TMPDIR:-/tmp}
vigilar() {
  trap '' INT TERM HUP
  local clave valor grupo= servidor= fin=
  while read -r clave valor; do
    case $clave in
      grupo) grupo=$valor ;;
      servidor) servidor=$valor ;;
      fin) fin=1 ;;
    esac
  done
  [ -n "$grupo" ] && kill -KILL -- "-$grupo" 2>/dev/null
  [ -z "$fin" ] && [ -n "$servidor" ] && kill -KILL "$servidor" 2>/dev/null
  rm -rf "$raiz/pantalla-propia.$$."*
}
exec 9> >(vigilar >/dev/null 2>&1)

carpeta=$(mktemp -d "$raiz/pantalla-propia.$$.XXXXXX") || falta "no se puede crear una carpeta temporal"
# A kill of the launcher's whole process group or process tree (ctest's, at a timeout) takes the
# guard too: the folder is then taken away by a watcher that is no child of the launcher, in a
# session of its own, once the launcher has gone.
if setsid -f true >/dev/null 2>&1; then
  setsid -f sh -c 'while kill -0 "$1" 2>/dev/null; do sleep 0.5; done; rm -rf "$2"' \
    vigilarCarpeta "$$" "$carpeta" </dev/null >/dev/null 2>&1 9>&-
fi
servidor=
programa=
grupo=
terminar() {
  # The program's children too, also those left behind by a program that has ended: they
  # would hold the caller's output open.
  [ -n "$grupo" ] && kill -- "-$grupo" 2>/dev/null
  if [ -n "$programa" ]; then
    wait "$programa" 2>/dev/null
  fi
  if [ -n "$servidor" ]; then
    kill "$servidor" 2>/dev/null
    # A server can miss its TERM (it came just before the server went to sleep on its
    # sockets, seen under load): it is not waited for without end.
    for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
      kill -0 "$servidor" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$servidor" 2>/dev/null
    wait "$servidor" 2>/dev/null
  fi
  rm -rf "$carpeta"
  # A guard gone already is no reason to change the exit code.
  trap '' PIPE
  echo fin >&9
}
trap terminar EXIT
# A test stopped by ctest's timeout (or by hand) still takes its server with it.
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP

galleta=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
# The server loads every cookie of its file whatever display the entry names.
xauth -q -f "$carpeta/servidor" add :0 MIT-MAGIC-COOKIE-1 "$galleta" 2>/dev/null \
  || falta "xauth no pudo escribir la galleta de la pantalla"

# A launcher killed outright (a test's timeout) runs no trap: the kernel then stops the
# server and the program, which die with it. One killed between the fork and the signal's
# arming is found gone by the check after it: the child no longer has it as its parent.
conPadre=()
command -v setpriv >/dev/null 2>&1 &&
  conPadre=(setpriv --pdeathsig KILL -- sh -c '[ "$PPID" = "$0" ] || exit 125; exec "$@"' "$$")

mkfifo "$carpeta/numero" || falta "no se puede crear la tubería del número de pantalla"
# -noreset: else the server resets whenever its last client leaves, and a reset that finds
# its socket file gone listens on a new one, after which it no longer hears its next client
# (a hang) or drops it ("unable to open display"). The file is not the server's alone: a
# server ending on a number that another one has just taken removes the newcomer's.
"${conPadre[@]}" Xvfb -displayfd 3 -auth "$carpeta/servidor" -nolisten tcp -noreset \
  "${opcionesServidor[@]}" 9>&- </dev/null >"$carpeta/registro" 2>&1 3<>"$carpeta/numero" &
servidor=$!
echo "servidor $servidor" >&9

# Xvfb writes the number once it accepts connections; an end of file means it stopped.
numero=
read -r numero <"$carpeta/numero"
if ! [[ "$numero" =~ ^[0-9]+$ ]]; then
  # The server's own reason: the line after "Fatal server error", else its first line.
  motivo=$(sed -e 's/^(EE) *//' -e '/^$/d' "$carpeta/registro" 2>/dev/null \
    | awk '/^Fatal server error/ { getline; print; hecho = 1; exit } NR == 1 { primera = $0 }
           END { if (!hecho && primera != "") print primera }')
  falta "Xvfb terminó al arrancar${motivo:+ ($motivo)}"
fi

export XAUTHORITY="$carpeta/cliente"
xauth -q -f "$XAUTHORITY" add ":$numero" MIT-MAGIC-COOKIE-1 "$galleta" 2>/dev/null \
  || falta "xauth no pudo escribir la galleta de la pantalla :$numero"
export DISPLAY=":$numero"

# Job control gives the program a process group of its own, numbered as the program.
set -m
"${conPadre[@]}" "$@" 9>&- &
programa=$!
set +m
grupo=$programa
echo "grupo $grupo" >&9
# wait returns early on a trapped signal; the program then goes with the server.
wait "$programa"
codigo=$?
programa=
exit "$codigo"
