#!/usr/bin/env bash
# Builds the API reference of the public headers into build/docs/html (or
# the folder given) with doxygen. Every warning, among them a public
# declaration left undocumented, fails the build: the reference must cover
# the whole interface.
#   scripts/docs.sh [OUTPUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
output=$(realpath -m "${1:-build/docs}")
mkdir -p "$output/pages"
warnings=$output/warnings.txt

# The index page is the guide's overview (its title and the text before its
# first section) with links to the guide's sections and to each header;
# the guide itself becomes a page, its sections labelled guide-1, guide-6b,
# ... Both are made from docs/guide.md at every run, so they cannot drift.
awk '
  NR == 1 { sub(/^# /, ""); print "# " $0 " {#guide}"; next }
  /^## [0-9]+[a-z]?\. / { label = $2; sub(/\.$/, "", label); print $0 " {#guide-" label "}"; next }
  { print }
' docs/guide.md >"$output/pages/guide.md"
{
  echo "svgawin {#mainpage}"
  echo "======="
  awk 'NR == 1 { next } /^## / { exit } { print }' docs/guide.md
  echo "## The guide"
  echo
  echo "\\ref guide \"The whole guide\", and its sections:"
  echo
  awk '/^## [0-9]+[a-z]?\. / { label = $2; sub(/\.$/, "", label); title = $0; sub(/^## /, "", title)
         printf "- \\ref guide-%s \"%s\"\n", label, title }' docs/guide.md
  echo
  echo "## The headers"
  echo
  for header in $(sed -n 's/^INPUT *= *//; /^ *[a-z].*\.h/p' docs/Doxyfile | tr -d '\\'); do
    # The first sentence of the header's own comment says what it holds.
    summary=$(awk '!/^\/\// { exit } { sub(/^\/\/ */, ""); text = text (text == "" ? "" : " ") $0 }
                   END { if (match(text, /\. /)) text = substr(text, 1, RSTART); print text }' "$header")
    echo "- \\ref $header \"$header\": $summary"
  done
} >"$output/pages/mainpage.md"

(cat docs/Doxyfile
 echo "INPUT += $output/pages/mainpage.md $output/pages/guide.md"
 echo "USE_MDFILE_AS_MAINPAGE = $output/pages/mainpage.md"
 echo "OUTPUT_DIRECTORY = $output"
 echo "WARN_LOGFILE = $warnings") |
  doxygen - >/dev/null
if [ -s "$warnings" ]; then
  cat "$warnings" >&2
  echo "scripts/docs.sh: $(wc -l <"$warnings") doxygen warnings" >&2
  exit 1
fi
echo "$output/html/index.html"
