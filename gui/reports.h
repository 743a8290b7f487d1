// The toolkit's debug reports, with the element they concern named.
//
// Contract.
// - Each report is one DebugReport line (pc/platform.h): the mistake, then
//   in parentheses what it concerns: a live element by id, kind and
//   caption (`element 4, Button "Button 1"`), a record not registered yet
//   by its address and the kind and caption it is being created with
//   (`the record at 0x5610c2a4e0a0, Button "OK"`), or an id that names no
//   live element (`id 101, no live element`).
// - Only host debug builds report; call them as `if (DebugReports) ...` so
//   that DOS and release builds keep no code for them.
#pragma once

#include <stdint.h>

#include "gui/elements.h"

// About the element `id`, live or not.
void ReportElement(const char* mistake, int16_t id);
// About a record that has no id yet; kind 0 and a null caption leave them
// out.
void ReportRecord(const char* mistake, const Element* record, int16_t kind,
                  const char* caption);
