#!/bin/sh
# The headers are documented in plain // comments. For doxygen, the block at
# the head of a header (to #pragma once) documents the file, a comment line
# above a declaration documents that declaration, and a comment after a
# member's semicolon documents the member. Two kinds of comment stay plain
# remarks for the reader of the header: the "// ---- Section ----" rules
# that divide a header, and a block of comment lines that a blank line
# parts from what follows (it documents nothing in particular). Lines keep
# their numbers (#pragma once, of no meaning to doxygen, gives its line to
# the \file command), so that doxygen's warnings point at the header's own
# lines.
exec awk '
function documented(line,   indent) {
  match(line, /^[ \t]*\/\//)
  indent = substr(line, 1, RLENGTH)
  return indent "/" substr(line, RLENGTH + 1)
}
function flush(plain,   i) {
  for (i = 1; i <= pending; ++i)
    print (plain ? block[i] : documented(block[i]))
  pending = 0
}
head && /^#pragma once/ { print "//! \\file"; head = 0; next }
head {
  if ($0 ~ /^\/\//) $0 = "//!" substr($0, 3)
  print
  next
}
/^[ \t]*\/\/ ----/ { flush(0); print; next }
/^[ \t]*\/\/( |$)/ { block[++pending] = $0; next }
/^[ \t]*$/ { flush(1); print; next }
{
  flush(0)
  if (match($0, /;[ \t]*\/\/ /))
    $0 = substr($0, 1, RSTART + RLENGTH - 4) "///< " substr($0, RSTART + RLENGTH)
  print
}
END { flush(1) }
' head=1 "$1"
