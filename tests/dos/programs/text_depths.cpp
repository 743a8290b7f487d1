// TEXTDEPT.EXE: the DOS build's own loops for text and for the rows of
// filled rectangles (pc/dos/video_window.h) at the depth given on the
// command line (8, 15, 16, 24 or 32), against a plain per-pixel drawing. Each case fills the text's box
// and a margin round it with a background, draws the text with DrawText or
// DrawTextInBands, and sums the box's bytes from video memory; then the
// same with the per-pixel drawing. The cases: texts across a bank end at
// every kind of row (above, through, below their cells), cut by the clip
// window at the left and right, opaque and with either colour transparent,
// in the 8 x 16 and 8 x 14 fonts. Then rectangles of 1 to 13 columns and
// of the whole width, 1 to 40 rows high, across a bank end, against the
// same pixels set one by one. Prints "depth D: N cases, M differ" and a
// line for each case that differs; ends with status 0 when none does.
// The host runs the same C++ over its own window procedures, which the
// host's tests check; these loops only DOS runs.
#include "pc/dos/dos.h"
#include "svga/raster.h"
#include "svga/text_line.h"
#include "tests/dos/programs/command_tail.h"
#include "vesa/vesa.h"

namespace {

struct Box { int16_t left, top, right, bottom; };  // right and bottom excluded

// The bytes of the box in video memory, summed with their places (an FNV
// hash): a pixel moved, or a byte changed, changes it.
uint32_t SumOfBox(const Box& b) {
  uint32_t sum = 2166136261u;
  const uint32_t size = GraphicsState.BytesPerPixel;
  for (int32_t y = b.top; y < b.bottom; ++y) {
    const uint32_t start = uint32_t(y) * GraphicsState.BytesPerScanLine + uint32_t(b.left) * size;
    const uint32_t end = start + uint32_t(b.right - b.left) * size;
    for (uint32_t at = start; at < end; ++at) {
      SetBank(uint16_t(at >> 16));
      sum = (sum ^ VideoRead8(uint16_t(at))) * 16777619u;
    }
  }
  return sum;
}

// One pixel, byte by byte, each byte's bank selected: no fast path at all.
void PlainPixel(int32_t x, int32_t y, uint32_t pixel) {
  if (x < GraphicsState.ClipLeft || x >= GraphicsState.ClipRight || y < GraphicsState.ClipTop ||
      y >= GraphicsState.ClipBottom)
    return;
  const uint32_t size = GraphicsState.BytesPerPixel;
  const uint32_t at = uint32_t(y) * GraphicsState.BytesPerScanLine + uint32_t(x) * size;
  for (uint32_t b = 0; b < size; ++b) {
    SetBank(uint16_t((at + b) >> 16));
    VideoWrite8(uint16_t(at + b), uint8_t(pixel >> (8 * b)));
  }
}

// The text as the per-pixel rule draws it (colour -1 transparent).
void PlainText(int16_t x, int16_t y, const char* text, int32_t foreground, int32_t background) {
  const uint32_t fg = ToNativePixel(foreground), bg = ToNativePixel(background);
  const int16_t height = GraphicsState.CharHeight;
  for (int32_t i = 0; text[i] != 0; ++i) {
    const uint8_t* glyph = GraphicsState.FontTable + uint32_t(uint8_t(text[i])) * height;
    for (int32_t row = 0; row < height; ++row)
      for (int32_t column = 0; column < 8; ++column) {
        const bool set = (glyph[row] & (0x80 >> column)) != 0;
        const int32_t color = set ? foreground : background;
        if (color != -1) PlainPixel(x + 8 * i + column, y + row, set ? fg : bg);
      }
  }
}

TextLine<80> Line;

}  // namespace

uint8_t DosProgramMain() {
  const int16_t depth = int16_t(TailNumber(32));
  SetMode800x600(depth);
  const uint32_t pitch = GraphicsState.BytesPerScanLine;
  const char text[] = "Text at a bank end: 0123456789 {|}~";
  const int16_t length = int16_t(sizeof text - 1);
  const int32_t pairs[][2] = {{0x00FFFFFF, 0x00102030}, {-1, 0x00405060}, {0x00708090, -1}};
  const int16_t places[] = {-3, 101, int16_t(800 - 8 * length + 5)};
  const int16_t rowsAbove[] = {-1, 0, 1, 7, 13, 15, 16};
  const uint16_t fonts[] = {RomFont8x16, RomFont8x14};
  uint32_t cases = 0, differ = 0;
  for (uint16_t font : fonts)
    for (uint32_t bank = 1; bank <= 3; bank += 2)
      for (int16_t above : rowsAbove)
        for (int16_t x : places)
          for (const auto& pair : pairs)
            for (int bands = 0; bands < 2; ++bands) {
              SelectRomFont(font);
              const int16_t y = int16_t(bank * 65536u / pitch - uint32_t(above + 1));
              const Box box = {int16_t(x < 4 ? 0 : x - 4), int16_t(y - 2),
                               int16_t(x + 8 * length + 4 > 800 ? 800 : x + 8 * length + 4),
                               int16_t(y + GraphicsState.CharHeight + 2)};
              uint32_t sums[2];
              for (int plain = 0; plain < 2; ++plain) {
                SetClipWindow(0, 0, 800, 600);
                FillRect(box.left, box.top, int16_t(box.right - 1), int16_t(box.bottom - 1),
                         0x00C0A080);
                SetClipWindow(1, 0, 797, 600);
                if (plain)
                  PlainText(x, y, text, pair[0], pair[1]);
                else
                  (bands ? DrawTextInBands : DrawText)(x, y, text, pair[0], pair[1]);
                sums[plain] = SumOfBox(box);
              }
              ++cases;
              if (sums[0] == sums[1]) continue;
              ++differ;
              StartLine(&Line);
              AppendText(&Line, bands ? "DrawTextInBands" : "DrawText");
              AppendText(&Line, " differs: font ");
              AppendDecimal(&Line, font);
              AppendText(&Line, " at ");
              AppendDecimal(&Line, uint32_t(x + 10));
              AppendText(&Line, "-10,");
              AppendDecimal(&Line, uint32_t(y));
              AppendText(&Line, " colours ");
              AppendDecimal(&Line, uint32_t(pair[0] < 0 ? 0 : 1));
              AppendDecimal(&Line, uint32_t(pair[1] < 0 ? 0 : 1));
              ConsolePrintLine(Line.Bytes);
            }
  const int16_t widths[] = {1, 2, 3, 5, 7, 13, 800};
  const int16_t heights[] = {1, 7, 40};
  for (uint32_t bank = 1; bank <= 3; bank += 2)
    for (int16_t width : widths)
      for (int16_t height : heights)
        for (int16_t x = 0; x < 4; ++x) {
          const int16_t left = int16_t(width == 800 ? 0 : 97 + x);
          const int16_t y = int16_t(bank * 65536u / pitch - uint32_t(height / 2));
          const Box box = {0, int16_t(y - 1), 800, int16_t(y + height + 1)};
          const int32_t color = 0x00E0C0A0 + x;
          uint32_t sums[2];
          SetClipWindow(0, 0, 800, 600);
          for (int plain = 0; plain < 2; ++plain) {
            FillRect(0, box.top, 799, int16_t(box.bottom - 1), 0x00102030);
            if (plain) {
              for (int16_t r = y; r < y + height; ++r)
                for (int16_t c = left; c < left + width; ++c) PlainPixel(c, r, ToNativePixel(color));
            } else {
              FillRect(left, y, int16_t(left + width - 1), int16_t(y + height - 1), color);
            }
            sums[plain] = SumOfBox(box);
          }
          ++cases;
          if (sums[0] == sums[1]) continue;
          ++differ;
          StartLine(&Line);
          AppendText(&Line, "FillRect differs: ");
          AppendDecimal(&Line, uint32_t(width));
          AppendText(&Line, " x ");
          AppendDecimal(&Line, uint32_t(height));
          AppendText(&Line, " at ");
          AppendDecimal(&Line, uint32_t(left));
          AppendText(&Line, ",");
          AppendDecimal(&Line, uint32_t(y));
          ConsolePrintLine(Line.Bytes);
        }
  RestoreTextMode();
  StartLine(&Line);
  AppendText(&Line, "depth ");
  AppendDecimal(&Line, uint32_t(depth));
  AppendText(&Line, ": ");
  AppendDecimal(&Line, cases);
  AppendText(&Line, " cases, ");
  AppendDecimal(&Line, differ);
  AppendText(&Line, " differ");
  ConsolePrintLine(Line.Bytes);
  return differ == 0 ? 0 : 1;
}
