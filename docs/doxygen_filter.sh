#!/bin/sh
# The headers are documented in plain // comments. For doxygen, the block at
# the head of a header (to #pragma once) documents the file, a comment line
# above a declaration documents that declaration, and a comment after a
# member's semicolon documents the member.
exec sed -e '1i //! \\file' \
         -e '1,/^#pragma once/{s#^//\( \{0,1\}\)#//!\1#;}' \
         -e 's#^\(\s*\)// #\1/// #' \
         -e 's#^\(\s*\)//$#\1///#' \
         -e 's#;\(\s*\)// #;\1///< #' "$1"
