/*
 * Draws spans, rectangles, text, lines, images and discs in the simplest way, as the yardstick for
 * the block-wise library code. The functions clip against the shared graphics state, turn a
 * position into a linear address with PixelAddress, and split that into a 64 KB bank and a 16-bit
 * offset. Spans and images then walk along the row and carry the bank when the offset wraps, while
 * text, lines and single pixels select the bank anew for each pixel. Rectangles and discs are
 * built from spans. A mode and a clip window must be set beforehand.
 */
#include "tests/svga/reference.h"

#include "pc/platform.h"
#include "svga/raster.h"

namespace ref {

// An alias, not a copy: clip window, pitch and depth are those the library sees at the moment of
// the call.
static GraphicsStateRecord& G = GraphicsState;

// Rows are multiplied in 32 bits, but the column offset is kept to 16. For 24 bits x is added to
// the shifted x, giving 3x: at 1920 bytes a row, (170, 68) is 68 * 1920 + 510 = 0x1FFFE. Negative
// coordinates would turn into large unsigned ones, so callers clip first.
uint32_t PixelAddress(int16_t x, int16_t y) {
  const uint32_t product = uint32_t(uint16_t(y)) * uint32_t(G.BytesPerScanLine);
  uint16_t column = uint16_t(uint16_t(x) << G.PixelShift);
  if (G.BitsPerPixel == 24) column = uint16_t(column + uint16_t(x));
  return product + column;
}

// One pixel of a row walk: stores, then steps the offset with the carry
// (after the last byte of the pixel too).
static void WalkPixel(uint16_t& bank, uint16_t& offset, uint32_t pixel) {
  // A 24-bit pixel starting at 0xFFFD or later reaches the end of the window. It is stored byte by
  // byte, so that the bank can change between its bytes.
  const uint16_t size = G.BytesPerPixel;
  if (size == 3 && offset > 0xFFFC) {
    for (int b = 0; b < 3; ++b) {
      VideoWrite8(offset, uint8_t(pixel >> (8 * b)));
      offset = uint16_t(offset + 1);
      // The caller's bank is stepped too, so the next pixel of the row carries on from there.
      if (offset == 0) SetBank(++bank);
    }
    return;
  }
  switch (size) {
    case 1: VideoWrite8(offset, uint8_t(pixel)); break;
    case 2: VideoWrite16(offset, uint16_t(pixel)); break;
    case 3:
      VideoWrite16(offset, uint16_t(pixel));
      VideoWrite8(uint16_t(offset + 2), uint8_t(pixel >> 16));
      break;
    default: VideoWrite32(offset, pixel); break;
  }
  // Added in 32 bits to make the wrap visible: 0xFFFC + 4 is 0x10000, so the offset becomes 0 and
  // the bank moves on, even when no pixel follows.
  const uint32_t next = uint32_t(offset) + size;
  offset = uint16_t(next);
  if (next > 0xFFFF) SetBank(++bank);
}

void DrawSpan(int16_t y, int16_t x1, int16_t x2, int32_t color) {
  int16_t left = x1, right = x2;
  if (!(x1 < x2)) { left = x2; right = x1; }
  // The right end is clamped before the rejection test, which relies on it: with an empty window
  // 300 to 300, right becomes 299, falls below ClipLeft and the span is dropped.
  if (right >= G.ClipRight) right = int16_t(G.ClipRight - 1);
  if (left < G.ClipLeft) left = G.ClipLeft;
  // Returning before SetBank matters as well, since a span that draws nothing must not move the
  // window.
  if (right < G.ClipLeft || left >= G.ClipRight || y < G.ClipTop || y >= G.ClipBottom) return;
  const int count = right - left + 1;
  const uint32_t address = PixelAddress(left, y);
  uint16_t bank = uint16_t(address >> 16), offset = uint16_t(address);
  SetBank(bank);
  const uint32_t pixel = ToNativePixel(color);
  for (int i = 0; i < count; ++i) WalkPixel(bank, offset, pixel);
}

void FillRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t color) {
  int top = y1, bottom = y2, left = x1, right = x2;
  if (top > bottom) { top = y2; bottom = y1; }
  if (left > right) { left = x2; right = x1; }
  // The counter is an int, so a bottom row of 32767 still ends the loop. Clipping is left to
  // DrawSpan, row by row.
  for (int y = top; y <= bottom; ++y) DrawSpan(int16_t(y), int16_t(left), int16_t(right), color);
}

// The clipped pixel write: SetBank for the pixel, and for a 24-bit pixel
// running past the window, the next bank between its bytes.
static void StoreAt(uint32_t address, uint32_t pixel) {
  uint16_t bank = uint16_t(address >> 16), offset = uint16_t(address);
  SetBank(bank);
  switch (G.BytesPerPixel) {
    case 1: VideoWrite8(offset, uint8_t(pixel)); return;
    case 2: VideoWrite16(offset, uint16_t(pixel)); return;
    case 4: VideoWrite32(offset, pixel); return;
  }
  // Just the 24-bit case gets here. The offset steps before the second and third byte, not after
  // the last, so a pixel ending exactly at 0xFFFF causes no extra bank move, unlike in WalkPixel.
  for (int b = 0; b < 3; ++b) {
    if (b > 0) {
      offset = uint16_t(offset + 1);
      if (offset == 0) SetBank(++bank);
    }
    VideoWrite8(offset, uint8_t(pixel >> (8 * b)));
  }
}

// Takes a pixel already in the screen's format; no colour conversion happens here.
void PutClippedPixel(int16_t x, int16_t y, uint32_t pixel) {
  if (x < G.ClipLeft || x >= G.ClipRight || y < G.ClipTop || y >= G.ClipBottom) return;
  StoreAt(PixelAddress(x, y), pixel);
}

void DrawText(int16_t x, int16_t y, const char* text, int32_t foreground, int32_t background) {
  // Keeps -1 as the mark for transparent, and converts other colours at 15 and 16 bits. At the
  // remaining depths the colour is stored as given.
  auto convert = [](int32_t c) -> int32_t {
    if (c == -1) return -1;
    if (G.BitsPerPixel == 15 || G.BitsPerPixel == 16) return int32_t(ToNativePixel(c));
    return c;
  };
  const int32_t fg = convert(foreground), bg = convert(background);
  int left = x;
  // Characters are read as unsigned, so codes from 128 up index the upper half of the font instead
  // of memory before it.
  for (const uint8_t* c = reinterpret_cast<const uint8_t*>(text); *c; ++c, left += G.CharWidth) {
    const uint8_t* glyph = G.FontTable + *c * G.CharHeight;
    for (int row = 0; row < G.CharHeight; ++row) {
      const uint8_t bits = glyph[row];
      for (int column = 0; column < 8; ++column) {
        // The top bit of a glyph row is its leftmost pixel.
        const int32_t color = (bits & (0x80 >> column)) ? fg : bg;
        if (color < 0) continue;
        const int px = left + column, py = y + row;
        if (px < G.ClipLeft || px >= G.ClipRight || py < G.ClipTop || py >= G.ClipBottom) continue;
        StoreAt(PixelAddress(int16_t(px), int16_t(py)), uint32_t(color));
      }
    }
  }
}

void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t color, uint16_t style) {
  const uint32_t pixel = ToNativePixel(color);
  const int dx = x2 > x1 ? x2 - x1 : x1 - x2;
  const int dy = y2 > y1 ? y2 - y1 : y1 - y2;
  // An exact diagonal counts as y-major; as dx equals dy, each step then moves both ways.
  const bool xMajor = dy < dx;
  const int major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
  // The error term decides between a straight and a diagonal step, and zero means diagonal. From
  // (0,0) to (4,2) it runs 0, -4, 0, -4, 0, which gives (1,1), (2,1), (3,2), (4,2).
  int d = 2 * minor - major;
  const int sx = x1 > x2 ? -1 : 1, sy = y1 > y2 ? -1 : 1;
  int x = x1, y = y1;
  uint16_t pattern = style;
  for (int n = 0; n <= major; ++n) {
    const bool bit = (pattern & 0x8000) != 0;
    // Rotated for each pixel before the clip test, so that clipped pixels use up their style bits
    // and the dashes keep their phase.
    pattern = uint16_t((pattern << 1) | (pattern >> 15));
    if (bit && x >= G.ClipLeft && x < G.ClipRight && y >= G.ClipTop && y < G.ClipBottom)
      StoreAt(PixelAddress(int16_t(x), int16_t(y)), pixel);
    if (d < 0) {
      d += 2 * minor;
      if (xMajor) x += sx; else y += sy;
    } else {
      d += 2 * (minor - major);
      x += sx;
      y += sy;
    }
  }
}

// Reads one pixel of a row walk into `destination`, carrying the bank.
static void WalkRead(uint16_t& bank, uint16_t& offset, uint8_t* destination) {
  // Reads single bytes at every depth, so a pixel split between two banks needs no special case.
  for (unsigned b = 0; b < G.BytesPerPixel; ++b) {
    destination[b] = VideoRead8(offset);
    offset = uint16_t(offset + 1);
    if (offset == 0) SetBank(++bank);
  }
}

void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* image) {
  int left = x1 < x2 ? x1 : x2, right = x1 < x2 ? x2 : x1;
  const int top = y1 < y2 ? y1 : y2, bottom = y1 < y2 ? y2 : y1;
  // A capture wholly left of or above the screen leaves even the header unwritten. One wholly to
  // the right or below returns later, with its header filled in.
  if (right < 0 || bottom < 0) return;
  const uint16_t lastColumn = uint16_t(right - left), lastRow = uint16_t(bottom - top);
  image[0] = uint8_t(lastColumn); image[1] = uint8_t(lastColumn >> 8);
  image[2] = uint8_t(lastRow); image[3] = uint8_t(lastRow >> 8);
  const int size = G.BytesPerPixel;
  // Computed before the right edge is clamped: rows in the image keep their full width, and parts
  // off the screen stay as unwritten gaps.
  const int stride = (right - left + 1) * size;
  if (right >= G.XResolution) right = G.XResolution - 1;
  const int l0 = left;
  if (left < 0) left = 0;
  const int n = right - left + 1;
  if (left >= G.XResolution || top >= G.YResolution) return;
  for (int y = top; y <= bottom; ++y) {
    if (y < 0 || y >= G.YResolution) continue;
    const uint32_t address = PixelAddress(int16_t(left), int16_t(y));
    uint16_t bank = uint16_t(address >> 16), offset = uint16_t(address);
    SetBank(bank);
    // Starts past the gap: for columns -2 to 5 the stride is eight pixels and the first one read
    // goes to the third place.
    uint8_t* out = image + 4 + (y - top) * stride + (left - l0) * size;
    for (int i = 0; i < n; ++i, out += size) WalkRead(bank, offset, out);
  }
}

void PutImage(int16_t x16, int16_t y16, const uint8_t* image) {
  const int lastColumn = image[0] | image[1] << 8, lastRow = image[2] | image[3] << 8;
  const int size = G.BytesPerPixel;
  const int stride = (lastColumn + 1) * size;
  int x = x16, y = y16, right = x + lastColumn, bottom = y + lastRow;
  if (right < G.ClipLeft || bottom < G.ClipTop) return;
  if (right >= G.ClipRight) right = G.ClipRight - 1;
  int skip = 0;
  // When x moves to the clip edge, the source must skip as many columns: x = 95 with ClipLeft 100
  // skips 5.
  if (x < G.ClipLeft) { skip = G.ClipLeft - x; x = G.ClipLeft; }
  const int n = right - x + 1;
  if (x >= G.ClipRight || y >= G.ClipBottom) return;
  int skipRows = 0;
  if (y < G.ClipTop) { skipRows = G.ClipTop - y; y = G.ClipTop; }
  if (bottom >= G.ClipBottom) bottom = G.ClipBottom - 1;
  for (int row = y; row <= bottom; ++row) {
    const uint8_t* source = image + 4 + (row - y + skipRows) * stride + skip * size;
    const uint32_t address = PixelAddress(int16_t(x), int16_t(row));
    uint16_t bank = uint16_t(address >> 16), offset = uint16_t(address);
    SetBank(bank);
    for (int i = 0; i < n; ++i, source += size) {
      uint32_t value = 0;
      for (int b = 0; b < size; ++b) value |= uint32_t(source[b]) << (8 * b);
      // The key is compared with the whole pixel, not with single bytes.
      const bool keyed = G.ColorKey >= 0 && value == uint32_t(G.ColorKey);
      for (int b = 0; b < size; ++b) {
        // A keyed pixel is not stored, but the offset still advances and the bank still carries.
        if (!keyed) VideoWrite8(offset, source[b]);
        offset = uint16_t(offset + 1);
        if (offset == 0) SetBank(++bank);
      }
    }
  }
}

}  // namespace ref

namespace ref {

// The stepping rule of the four passes, written out as stated, each row a
// span of the per-pixel walk.
namespace {
// Walks one eighth of a circle from (0, r), with u growing by one each step and v shrinking when d
// is not negative. For r = 5 the points are (1,5), (2,5), (3,4), (4,4).
struct Stepper {
  int32_t u, v, d;
  explicit Stepper(int32_t r) : u(0), v(r), d(-2 * r) {}
  bool Step() {  // true when v was decremented
    ++u;
    if (d < 0) {
      d += 4 * u;
      return false;
    }
    d += 4 * (u - v);
    --v;
    return true;
  }
};
}  // namespace

void FillCircle(int16_t cx, int16_t cy, int16_t r, int32_t color) {
  if (r <= 0) return;
  auto span = [color](int32_t y, int32_t a, int32_t b) { DrawSpan(int16_t(y), int16_t(a), int16_t(b), color); };
  Stepper s(r);
  int32_t pendingRow = 0, pendingLeft = 0, pendingRight = 0;
  do {
    // A cap row is held back until v drops, as it widens with each step before that. For r = 5 row
    // -5 grows from 1 to 2 and is drawn once, at half width 2. The first step never decrements v,
    // so the zero initial values are not drawn.
    if (s.Step()) span(pendingRow, pendingLeft, pendingRight);
    pendingRow = cy - s.v, pendingLeft = cx - s.u, pendingRight = cx + s.u;
  } while (s.u < s.v);
  // The row still pending is not drawn here; the second pass comes down to it and stops there.
  const int32_t top = pendingRow;
  span(cy, cx - r, cx + r);
  s = Stepper(r);
  do {
    s.Step();
    span(cy - s.u, cx - s.v, cx + s.v);
    if (cy - s.u <= top) break;
  } while (s.u <= s.v);
  s = Stepper(r);
  int32_t lowX = 0, lowY = 0;
  do {
    s.Step();
    lowX = cx + s.v, lowY = cy + s.u;
    // The ends are passed right to left, which DrawSpan sorts out.
    span(cy + s.u, cx + s.v, cx - s.v);
  } while (s.u < s.v);
  s = Stepper(r);
  do {
    if (s.Step()) span(pendingRow, pendingLeft, pendingRight);
    pendingRow = cy + s.v, pendingLeft = cx - s.u, pendingRight = cx + s.u;
    // Stops at the point where the third pass ended, because that row is already filled. For r = 5
    // this is (4,4) below the centre.
    if (pendingRow == lowY && pendingRight == lowX) break;
  } while (s.u < s.v);
}

}  // namespace ref
