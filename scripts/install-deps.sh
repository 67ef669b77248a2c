#!/usr/bin/env bash
# Installs the Debian packages that building and testing norv need.
# Idempotent and quiet when everything is already there.
set -euo pipefail

paquetes=(
  cmake g++ make ninja-build pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libsqlite3-dev libsqlitecpp-dev
  libspdlog-dev libcli11-dev libpugixml-dev libxml2-dev
  gettext
  libcairo2-dev libpango1.0-dev libgdk-pixbuf-2.0-dev libjpeg62-turbo-dev libqpdf-dev
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation fonts-crosextra-carlito
  poppler-utils qpdf
  # windows: wxWidgets and its Spanish texts (stock buttons, dialogs), GTK headers for
  # the test harness's screenshots, a virtual display for the tests, and the metric
  # twin of "Arial"
  libwxgtk3.2-dev wx3.2-i18n libgtk-3-dev xvfb xauth fonts-liberation2
  libcurl4-openssl-dev libcpp-httplib-dev libssl-dev
  # the display launcher's tests look for the processes a launch leaves behind
  procps
  # a window manager for the tests of which window stays in front, and the keys those tests
  # press as a person does
  openbox xdotool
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
