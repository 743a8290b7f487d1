// PASSTEXT.EXE: how fast a screen of text is drawn, on the shape of the
// file viewer's page: a 640 x 480 desktop holding a text view as the viewer
// lays it out (78 columns, 25 rows), its lines those of the viewer's test
// file (62 characters each). Prints "passes N ticks T" for ten seconds.
//   PASSTEXT [DEPTH]        main-loop passes (RunPass) with PgDn held, one
//                           keystroke in the BIOS buffer before each pass,
//                           so that every pass pages the view and redraws
//                           it (Home at the end starts it over)
//   PASSTEXT [DEPTH] DRAW   the same page's lines drawn straight with
//                           DrawText each pass, nothing else: the text
//                           drawing's own share of a page
//   PASSTEXT [DEPTH] BANDS  the same with DrawTextInBands, as the view draws
//   PASSTEXT [DEPTH] FILL   the page's cells filled with FillRect each pass:
//                           the same bytes stored by block stores, the
//                           floor under any drawing of them
// DEPTH is the mode's: 8, 15, 16 or 32 (32 when not given).
#include "gui/elements.h"
#include "gui/menu.h"
#include "gui/program.h"
#include "mouse/mouse.h"
#include "pc/dos/dos.h"
#include "svga/raster.h"
#include "svga/text_line.h"
#include "tests/dos/programs/command_tail.h"
#include "tests/dos/programs/pass_count.h"
#include "vesa/vesa.h"

namespace {

Element Desktop, View;
TextViewRecord ViewText;
InputState Input;

constexpr int16_t LineCount = 16384;

// "Line 00001 of a file of one megabyte, paged with PgDn held.....", as
// the viewer's test file has them.
const char* LineText(int16_t line) {
  static char text[64];
  static const char tail[] = " of a file of one megabyte, paged with PgDn held.....";
  const char head[] = "Line ";
  int i = 0;
  for (; head[i] != 0; ++i) text[i] = head[i];
  uint32_t number = uint32_t(line) + 1;
  for (int digit = 4; digit >= 0; --digit, number /= 10) text[i + digit] = char('0' + number % 10);
  i += 5;
  for (int j = 0; tail[j] != 0; ++j) text[i++] = tail[j];
  text[i] = 0;
  return text;
}

// The viewer's layout: the text view under the room of its menu bar, the
// room of its status line below.
void Create() {
  CreateForm(&Desktop, 1, 0, 0, 0, 0, "File viewer");
  const ClientArea area = FormClientArea(Desktop.Id);
  const int16_t top = int16_t(MenuBarHeight + 4);
  ViewText.LineText = LineText;
  ViewText.Count = LineCount;
  ViewText.KnownWidest = 62;
  CreateTextView(&View, &ViewText, Desktop.Id, 1, 4, top, int16_t(area.Width - 10),
                 int16_t(area.Height - top - 28));
  EnableKeyboard(true);
}

// The page the view shows from `first`, straight through DrawText, where
// the view puts its rows.
void DrawPage(int16_t first, bool bands) {
  const int16_t left = int16_t(View.AbsLeft + 4), top = int16_t(View.AbsTop + 2);
  const int16_t rows = int16_t((View.Height - 3) / 16);
  for (int16_t row = 0; row < rows; ++row)
    (bands ? DrawTextInBands : DrawText)(left, int16_t(top + 16 * row),
                                         LineText(int16_t(first + row)), 0x000000, 0xFFFFFF);
}

// The page's cells, one FillRect.
void FillPage(uint32_t pass) {
  const int16_t left = int16_t(View.AbsLeft + 4), top = int16_t(View.AbsTop + 2);
  const int16_t rows = int16_t((View.Height - 3) / 16);
  FillRect(left, top, int16_t(left + 62 * 8 - 1), int16_t(top + 16 * rows - 1),
           (pass & 1) ? 0x000000 : 0xFFFFFF);
}

}  // namespace

uint8_t DosProgramMain() {
  const uint16_t asked = TailNumber(32);
  const int16_t depth = asked == 8 || asked == 15 || asked == 16 ? int16_t(asked) : 32;
  const bool bands = TailHas("BANDS");
  const bool drawOnly = bands || TailHas("DRAW"), fillOnly = TailHas("FILL");
  StartScreen(640, 480, depth);
  ResetMouse();
  Create();
  ShowCursor();
  RunPass(&Input);  // the first pass draws everything; it is not counted
  SetFocus(View.Id);
  RunPass(&Input);
  if (drawOnly || fillOnly) HideCursor();
  constexpr uint16_t KeyPageDown = 0x5100, KeyHome = 0x4700;
  const uint16_t start = NextTickEdge();
  uint32_t passes = 0;
  uint16_t elapsed = 0;
  int16_t before = -1;
  while (elapsed < TenSeconds) {
    if (fillOnly) {
      FillPage(passes);
    } else if (drawOnly) {
      DrawPage(int16_t((passes * 24) % (LineCount - 30)), bands);
    } else {
      // A PgDn that moved nothing was at the end: Home next.
      const int16_t first = GetProperty(View.Id, PropValue);
      PushKey(first == before ? KeyHome : KeyPageDown);
      before = first;
      RunPass(&Input);
    }
    ++passes;
    elapsed = TicksSince(start);
  }
  RestoreTextMode();
  PrintPassesLine(passes, elapsed);
  return 0;
}
