#!/usr/bin/env bash
# Installs the Debian packages that building and testing norv need.
# Idempotent and quiet when everything is already there.
set -euo pipefail

paquetes=(
  cmake g++ make pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libsqlite3-dev libsqlitecpp-dev
  libspdlog-dev libcli11-dev libpugixml-dev libxml2-dev
  gettext
  libcairo2-dev libpango1.0-dev
  libcurl4-openssl-dev libcpp-httplib-dev libssl-dev
  fonts-dejavu-core
)

faltan=()
for p in "${paquetes[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    faltan+=("$p")
  fi
done
[ ${#faltan[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${faltan[*]}"
sudo_=""
[ "$(id -u)" -ne 0 ] && sudo_="sudo"
$sudo_ apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y -qq --no-install-recommends "${faltan[@]}" >/dev/null
