#!/usr/bin/env bash
# Builds the API reference of the public headers into build/docs/html (or
# the folder given) with doxygen. Every warning, among them a public
# declaration left undocumented, fails the build: the reference must cover
# the whole interface.
#   scripts/docs.sh [OUTPUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
output=$(realpath -m "${1:-build/docs}")
mkdir -p "$output"
warnings=$output/warnings.txt
(cat docs/Doxyfile; echo "OUTPUT_DIRECTORY = $output"; echo "WARN_LOGFILE = $warnings") |
  doxygen - >/dev/null
if [ -s "$warnings" ]; then
  cat "$warnings" >&2
  echo "scripts/docs.sh: $(wc -l <"$warnings") doxygen warnings" >&2
  exit 1
fi
echo "$output/html/index.html"
