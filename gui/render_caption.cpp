// Caption layout: where the lines of a caption go inside its caption box.
//
// The layout is arithmetic on the box and the caption length only: every
// glyph of every font is 8 pixels wide, so nothing is measured.
#include "gui/render.h"
#include "gui/render_round.h"
#include "svga/raster.h"

namespace {

constexpr int32_t GlyphWidth = 8;
constexpr char LineBreak = 13;

// Lines are handed to DrawText as NUL-terminated copies. A line longer than
// this buffer goes in several pieces, each placed where its first glyph
// would have been: glyph cells abut exactly, so the pixels are the same.
constexpr int16_t PieceLength = 64;

int32_t TextLength(const char* text) {
  int32_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

bool HasLineBreak(const char* text, int32_t length) {
  for (int32_t i = 0; i < length; ++i)
    if (text[i] == LineBreak) return true;
  return false;
}

void DrawLineOfCaption(int32_t x, int16_t y, const char* text, int32_t count,
                       int32_t foreground, int32_t background) {
  // Cells wholly left of column 0 are outside every clip window; dropping
  // them keeps far-left positions inside the 16-bit range.
  if (x < 0) {
    int32_t hidden = -x / GlyphWidth;
    if (hidden >= count) return;
    text += hidden;
    count -= hidden;
    x += GlyphWidth * hidden;
  }
  char piece[PieceLength + 1];
  for (int32_t done = 0; done < count; done += PieceLength) {
    // Cells that start past the last 16-bit column can never be visible.
    int32_t pieceX = x + GlyphWidth * done;
    if (pieceX > INT16_MAX) return;
    int32_t length = count - done;
    if (length > PieceLength) length = PieceLength;
    for (int32_t i = 0; i < length; ++i) piece[i] = text[done + i];
    piece[length] = 0;
    DrawText(static_cast<int16_t>(pieceX), y, piece, foreground, background);
  }
}

// x of a line of `count` characters: the box's left edge, or centred on the
// box's middle (which may lie half a pixel off the grid, hence the rounding).
int32_t LineX(int32_t x1, int32_t boxWidth, int32_t count, int16_t alignment) {
  if (alignment != 1) return x1;
  return RoundHalvesToEven(2 * x1 + boxWidth - GlyphWidth * count);
}

// The next line from `text[p]`: up to the next CR (which is consumed), or,
// when no CR ends a non-empty line there, a fixed count of characters.
// A CR at the very start of a line gives an empty line: otherwise it would
// be drawn as the font's glyph 13 at the head of the next piece.
void StackedLayout(int32_t x1, int32_t y1, int32_t boxWidth, const char* text,
                   int32_t n, int16_t alignment, int32_t foreground,
                   int32_t background) {
  // A box narrower than one glyph still moves on by one character a line,
  // so the layout ends after at most n lines.
  int32_t perLine = boxWidth / GlyphWidth;
  if (perLine < 1) perLine = 1;

  int32_t lineY = y1;
  int32_t p = 0;  // index of the next character
  while (p < n) {
    int32_t d = 0;
    while (p + d < n && text[p + d] != LineBreak) ++d;
    bool endsAtBreak = p + d < n;

    int32_t count, available, skip;
    if (endsAtBreak && d > 0) {
      count = available = d;
      skip = 1;
    } else if (endsAtBreak && d == 0) {
      count = available = 0;
      skip = 1;
    } else {
      // The centring uses the count asked for, even when the caption ends
      // sooner: a short last piece sits as if it were a full one.
      count = perLine;
      available = (n - p < perLine) ? n - p : perLine;
      skip = 0;
    }

    if (available > 0 && lineY <= INT16_MAX && lineY >= INT16_MIN)
      DrawLineOfCaption(LineX(x1, boxWidth, count, alignment),
                        static_cast<int16_t>(lineY), text + p, available,
                        foreground, background);
    p += available + skip;
    lineY += CaptionLineHeight;
  }
}

}  // namespace

void DrawCaption(int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                 const char* caption, int16_t alignment, int32_t foreground,
                 int32_t background) {
  if (caption == nullptr) return;
  int32_t n = TextLength(caption);
  int32_t boxWidth = int32_t(x2) - x1;
  int32_t boxHeight = int32_t(y2) - y1;
  int32_t textWidth = GlyphWidth * n;

  if (!HasLineBreak(caption, n) && textWidth < boxWidth) {
    // Centred vertically on the box: y1 + height / 2 - 7.5, in half pixels.
    int32_t y = RoundHalvesToEven(2 * int32_t(y1) + boxHeight - 15);
    int32_t x = LineX(x1, boxWidth, n, alignment);
    if (y < INT16_MIN || y > INT16_MAX) return;
    DrawLineOfCaption(x, static_cast<int16_t>(y), caption, n, foreground,
                      background);
    return;
  }
  StackedLayout(x1, y1, boxWidth, caption, n, alignment, foreground,
                background);
}
