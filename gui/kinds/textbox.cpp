// Text boxes: a sunken one-line field whose caption is its text. With the
// keyboard on, a focused text box takes printable characters, Backspace and
// Enter (which raises Change); Tab stops at it.
#include "gui/kinds/look.h"
#include "gui/render.h"
#include "gui/render_round.h"
#include "svga/raster.h"

namespace {

constexpr uint8_t AsciiBackspace = 0x08;
constexpr uint8_t AsciiEnter = 0x0D;
constexpr uint8_t AsciiSpace = 0x20;
constexpr uint8_t AsciiDelete = 0x7F;

// One line of text, 4 pixels in and centred vertically as a one-line
// caption is. Text wider than the field shows its end, where typing goes;
// the caret stands after the last character while the box has the focus.
void DrawTextBox(const ElementLook& e) {
  DrawBevel(e.x1, e.y1, e.x2, e.y2, e.topLeftColor, e.backColor,
            e.bottomRightColor);
  const char* text = e.caption;
  int16_t length = 0;
  while (text[length] != 0) ++length;
  int16_t room = int16_t((e.x2 - e.x1 - 8) / 8);
  if (room < 0) room = 0;
  if (length > room) {
    text += length - room;
    length = room;
  }
  const int16_t x = int16_t(e.x1 + 4);
  const int16_t y =
      int16_t(RoundHalvesToEven(2 * int32_t(e.y1) + (e.y2 - e.y1) - 15));
  DrawText(x, y, text, e.foreColor, e.backColor);
  if (e.id == FocusId) {
    const int16_t caretX = int16_t(x + 8 * length);
    FillRect(caretX, int16_t(y + 1), caretX, int16_t(y + 14), e.foreColor);
  }
}

// Printable characters (20h-7Eh, 80h-FFh) are appended while the text is
// shorter than CaptionMaxLength, Backspace takes the last one off, Enter
// raises Change. Every other key is left to the toolkit.
bool EditText(int16_t box, uint16_t key) {
  const uint8_t ascii = static_cast<uint8_t>(key & 0xFF);
  char* text = Captions[box];
  int16_t length = 0;
  while (text[length] != 0) ++length;
  if (ascii == AsciiEnter) {
    SetProperty(box, PropChange, FlagOn);
    return true;
  }
  if (ascii == AsciiBackspace) {
    if (length == 0) return true;
    text[length - 1] = 0;
  } else if (ascii >= AsciiSpace && ascii != AsciiDelete) {
    if (length >= CaptionMaxLength) return true;
    text[length] = static_cast<char>(ascii);
    text[length + 1] = 0;
  } else {
    return false;
  }
  MarkForRedraw(box);
  return true;
}

}  // namespace

const KindEntry TextBoxKind = {DrawTextBox, HitsLaidOutRectangle, nullptr, EditText,
                                KindTakesFocus};

void CreateTextBox(Element* record, int16_t parent, int16_t visible,
                   int16_t left, int16_t top, int16_t width, int16_t height,
                   const char* text) {
  RegisterKind(KindTextBox, &TextBoxKind);
  CreateControl(record, parent, KindTextBox, visible, left, top, width, height,
                text);
}
