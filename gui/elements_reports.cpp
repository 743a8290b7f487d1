// The debug reports' naming of the element they concern (gui/reports.h).
// Built into every library but called only where DebugReports holds, so
// DOS and release programs link none of it.
#include "gui/reports.h"

#include <stddef.h>

#include "pc/platform.h"
#include "svga/text_line.h"

namespace {

// The mistake, the subject and a caption: CaptionMaxLength bytes and room.
typedef TextLine<CaptionMaxLength + 192> ReportLine;

void AppendKind(ReportLine* line, int16_t kind) {
  static const char* const names[] = {"Form", "Button", "Frame",  "Check",
                                      "OptionBox", "Label", "TextBox"};
  if (kind >= KindForm && kind <= KindTextBox) {
    AppendText(line, names[kind - KindForm]);
    return;
  }
  AppendText(line, "kind ");
  if (kind < 0) AppendChar(line, '-');
  AppendDecimal(line, static_cast<uint32_t>(kind < 0 ? -static_cast<int32_t>(kind) : kind));
}

// `Kind "caption"`, the kind left out when 0, the caption when null.
void AppendKindAndCaption(ReportLine* line, int16_t kind, const char* caption) {
  if (kind != 0) AppendKind(line, kind);
  if (caption == nullptr) return;
  if (kind != 0) AppendChar(line, ' ');
  AppendChar(line, '"');
  for (int16_t i = 0; i < CaptionMaxLength && caption[i] != 0; ++i)
    AppendChar(line, caption[i] == '\r' ? '|' : caption[i]);  // one line
  AppendChar(line, '"');
}

void StartReport(ReportLine* line, const char* mistake) {
  StartLine(line);
  AppendText(line, mistake);
  AppendText(line, " (");
}

void EndReport(ReportLine* line) {
  AppendChar(line, ')');
  DebugReport(line->Bytes);
}

}  // namespace

void ReportElement(const char* mistake, int16_t id) {
  ReportLine line;
  StartReport(&line, mistake);
  const bool live = IsElementId(id) && ElementTable[id].Used && ElementTable[id].Record;
  AppendText(&line, live ? "element " : "id ");
  if (id < 0) AppendChar(&line, '-');
  AppendDecimal(&line, static_cast<uint32_t>(id < 0 ? -static_cast<int32_t>(id) : id));
  if (live) {
    AppendText(&line, ", ");
    AppendKindAndCaption(&line, GetProperty(id, PropKind), GetCaption(id));
  } else {
    AppendText(&line, ", no live element");
  }
  EndReport(&line);
}

void ReportRecord(const char* mistake, const Element* record, int16_t kind,
                  const char* caption) {
  ReportLine line;
  StartReport(&line, mistake);
  AppendText(&line, "the record at 0x");
  const uintptr_t address = reinterpret_cast<uintptr_t>(record);
  int shift = static_cast<int>(sizeof address) * 8 - 4;
  while (shift > 0 && ((address >> shift) & 15) == 0) shift -= 4;
  for (; shift >= 0; shift -= 4) AppendChar(&line, "0123456789abcdef"[(address >> shift) & 15]);
  if (kind != 0 || caption != nullptr) AppendText(&line, ", ");
  AppendKindAndCaption(&line, kind, caption);
  EndReport(&line);
}
