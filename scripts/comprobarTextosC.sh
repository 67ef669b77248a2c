#!/usr/bin/env bash
# Every text the code passes to _C is an entry of the Spanish catalogue:
# xgettext lists them, msgcmp checks the catalogue holds each one.
set -euo pipefail
raiz="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cd "$raiz"
find norv plataforma apps \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z >"$tmp/archivos"
tr '\0' '\n' <"$tmp/archivos" >"$tmp/lista"
xgettext --language=C++ --keyword=_C --from-code=UTF-8 --no-location --no-wrap \
  -o "$tmp/textos.pot" --files-from="$tmp/lista" 2>"$tmp/avisos" || { cat "$tmp/avisos" >&2; exit 1; }
[ -s "$tmp/textos.pot" ] || exit 0
sed -i 's/charset=CHARSET/charset=UTF-8/' "$tmp/textos.pot"
# Entries of the catalogue that the code does not use are fine (other languages' keys, texts
# passed through variables); a text used and missing is the failure.
msgcmp --use-untranslated datos/Locale/es/LC_MESSAGES/norv.po "$tmp/textos.pot" 2>&1 |
  grep -v "warning: this message is not used" >&2 || true
msgcmp --use-untranslated datos/Locale/es/LC_MESSAGES/norv.po "$tmp/textos.pot" 2>/dev/null
