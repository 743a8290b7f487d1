#!/usr/bin/env bash
# Builds the browser pages and serves them on 127.0.0.1 until stopped:
#   scripts/web.sh [--port N]      (default port 8800)
# at /, /demo800.html, /demo640.html, /dos800.html and one page per example.
# Installs what it needs first (scripts/setup.sh: emscripten, chromium, the
# npm packages); the pages come from the release tree's web tree.
set -euo pipefail
cd "$(dirname "$0")/.."
# The options are checked before anything is installed or built.
port=8800
while [ $# -gt 0 ]; do
  case "$1" in
    --port) [ $# -ge 2 ] || { echo "scripts/web.sh: --port needs a number" >&2; exit 2; }
            port=$2; shift 2 ;;
    *) echo "scripts/web.sh: unknown option '$1' (usage: scripts/web.sh [--port N])" >&2; exit 2 ;;
  esac
done
# A plain decimal port, 1 to 65535 (no sign, exponent or hex).
if ! [[ $port =~ ^[0-9]{1,5}$ ]] || [ $((10#$port)) -lt 1 ] || [ $((10#$port)) -gt 65535 ]; then
  echo "scripts/web.sh: --port '$port': not a port number (1 to 65535, in decimal)" >&2
  exit 2
fi
scripts/setup.sh
scripts/build.sh release
if [ ! -f build/release/web/site/index.html ]; then
  echo "scripts/web.sh: the pages were not built (is emscripten installed?)" >&2
  exit 1
fi
exec node web/serve.mjs --site build/release/web/site --dos build/release/dos --port "$port"
