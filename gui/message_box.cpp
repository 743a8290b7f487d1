// Message boxes: a form of the toolkit's own, laid out from the text, run
// modally and removed again.
#include "gui/modal.h"

#include "gui/elements.h"
#include "pc/platform.h"

namespace {

constexpr int16_t Margin = 14;        // client edge to text and buttons
constexpr int16_t LineHeight = 18;    // one label per line
constexpr int16_t ButtonWidth = 80;
constexpr int16_t ButtonHeight = 26;
constexpr int16_t ButtonGap = 12;
constexpr int16_t GlyphWidth = 8;
constexpr int16_t LabelInset = 2 * 2 + 1;  // a label's caption box inside it, and its last column

// The toolkit's records while a box is up: zeroed for each box.
Element Box;
Element Lines[MessageMaxLines];
Element Buttons[2];
char Line[MessageLineLength + 1];

// The length of the line starting at text (at most MessageLineLength
// characters, broken at a line feed or else at the last space that keeps
// it short enough) and where the next line starts.
int16_t NextLine(const char* text, const char** next) {
  int16_t length = 0, lastSpace = -1;
  while (text[length] != 0 && text[length] != '\n' && length < MessageLineLength) {
    if (text[length] == ' ') lastSpace = length;
    ++length;
  }
  const char end = text[length];
  if (end == 0) {
    *next = text + length;
  } else if (end == '\n') {
    *next = text + length + 1;
  } else if (lastSpace > 0 && text[length] != ' ') {
    length = lastSpace;
    *next = text + lastSpace + 1;
  } else {
    *next = text + length + (text[length] == ' ' ? 1 : 0);
  }
  return length;
}

int16_t Length(const char* text) {
  int16_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

}  // namespace

int16_t MessageBox(const char* title, const char* text, int16_t buttons) {
  if (!title) title = "";
  if (!text) text = "";
  const int16_t buttonCount = buttons == MessageOk ? 1 : 2;
  // Enough free ids for the form, its lines and its buttons?
  int16_t lineCount = 0, widest = 0;
  for (const char* at = text; *at != 0 && lineCount < MessageMaxLines; ++lineCount) {
    const int16_t length = NextLine(at, &at);
    if (length > widest) widest = length;
  }
  int16_t freeIds = 0;
  for (int16_t id = 1; id <= MaxElements; ++id)
    if (!ElementTable[id].Used) ++freeIds;
  if (freeIds < 1 + lineCount + buttonCount) {
    if (DebugReports) DebugReport("MessageBox: too few free element ids for the box");
    return MessageNone;
  }

  int16_t clientWidth = int16_t(2 * Margin + widest * GlyphWidth);
  const int16_t row = int16_t(buttonCount * ButtonWidth + (buttonCount - 1) * ButtonGap);
  if (clientWidth < 2 * Margin + row) clientWidth = int16_t(2 * Margin + row);
  // The title and the close box fit the title bar.
  const int16_t titleRoom = int16_t(Length(title) * GlyphWidth + 6 + TitleHeight);
  if (clientWidth < titleRoom) clientWidth = titleRoom;
  const int16_t width = int16_t(clientWidth + 4);
  const int16_t buttonTop = int16_t(Margin + lineCount * LineHeight + Margin);
  const int16_t height = int16_t(TitleHeight + buttonTop + ButtonHeight + Margin + 2);

  Box = Element{};
  CreateForm(&Box, 1, int16_t((ScreenWidth - width) / 2), int16_t((ScreenHeight - height) / 2),
             width, height, title);
  const int16_t form = Box.Id;
  SetProperty(form, PropStyle, StyleNoMin | StyleNoMax | StyleNoSize);
  const char* at = text;
  for (int16_t i = 0; i < lineCount; ++i) {
    const char* start = at;
    const int16_t length = NextLine(start, &at);
    for (int16_t k = 0; k < length; ++k) Line[k] = start[k];
    Line[length] = 0;
    Lines[i] = Element{};
    // A label lays its caption out 2 pixels in from each side: a label
    // only as wide as the widest line would break its last character off
    // onto a row out of sight. The margin has the room.
    CreateLabel(&Lines[i], form, 1, Margin, int16_t(Margin + i * LineHeight),
                int16_t(clientWidth - 2 * Margin + LabelInset), LineHeight, Line);
  }
  static const char* const Captions[3][2] = {{"OK", ""}, {"OK", "Cancel"}, {"Yes", "No"}};
  const int16_t set = buttons == MessageYesNo ? 2 : buttons == MessageOkCancel ? 1 : 0;
  int16_t x = int16_t((clientWidth - row) / 2);
  for (int16_t b = 0; b < buttonCount; ++b) {
    Buttons[b] = Element{};
    CreateControl(&Buttons[b], form, KindButton, 1, x, buttonTop, ButtonWidth, ButtonHeight,
                  Captions[set][b]);
    SetProperty(Buttons[b].Id, PropStyle, StyleCentre);
    x = int16_t(x + ButtonWidth + ButtonGap);
  }
  SetDefaultButton(form, Buttons[0].Id);

  // Enter and Esc answer whether or not the program uses the keyboard.
  void (*keyboard)(int16_t, int16_t, int16_t) = KeyboardReaction;
  EnableKeyboard(true);
  SetFocus(Buttons[0].Id);
  // Removing the form zeroes the Id fields: the answer is read first.
  const bool first = RunModal(form) == Buttons[0].Id;
  KeyboardReaction = keyboard;
  RemoveElement(form);
  if (set == 0) return MessageAnswerOk;
  if (set == 1) return first ? MessageAnswerOk : MessageAnswerCancel;
  return first ? MessageAnswerYes : MessageAnswerNo;
}
