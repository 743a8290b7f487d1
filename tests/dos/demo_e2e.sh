#!/usr/bin/env bash
# The demo end to end: DEMO<WIDTH>.EXE in DOSBox against the host program,
# as program_e2e.sh plays any program.
#   demo_e2e.sh DOS_BUILD_DIR HOST_PROGRAM WORK_DIR WIDTH SCRIPT [no-xms]
set -euo pipefail
case "$4" in
  800) height=600 ;;
  640) height=480 ;;
  *) echo "FAIL: width $4" >&2; exit 1 ;;
esac
exec bash "$(dirname "$0")/program_e2e.sh" "$1" "DEMO$4.EXE" "$2" "$3" "$4" "$height" "$5" ${6:+"$6"}
