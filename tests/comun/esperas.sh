# esperas.sh: what the launchers' shell tests share, read with «.».

# Whether process $1 runs: a zombie waiting for a reaper has gone too.
vivo() {
  local estado
  estado=$(ps -o stat= -p "$1" 2>/dev/null) && [ "${estado#Z}" = "$estado" ]
}

# Runs its arguments until they succeed, for up to 10 s: what goes on its own after a launcher.
hasta() {
  local i
  for i in $(seq 1 100); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
