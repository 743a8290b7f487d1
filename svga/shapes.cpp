// Clipped pixels, dashed lines, rectangle outlines, circles and discs.
//
// Positions are carried in 32-bit integers. Inside the 16-bit range they
// give exactly the pixels of the 16-bit stepping rules; beyond it (a line
// longer than 16,383 pixels, a circle whose stepping values overflow 16 bits,
// a shape far off the screen) nothing wraps round into the visible screen.
#include "svga/shapes.h"

#include "svga/raster.h"
#include "svga/raster_walk.h"

static inline void WritePixel(int32_t x, int32_t y, uint32_t pixel) {
  if (!InsideClip(x, y)) return;
  const uint32_t address =
      PixelAddress(static_cast<int16_t>(x), static_cast<int16_t>(y));
  SelectBank(static_cast<uint16_t>(address >> 16));
  StorePixel(address, pixel);
}

void PutClippedPixel(int16_t x, int16_t y, uint32_t pixel) {
  WritePixel(x, y, pixel);
}

// ---- Lines -------------------------------------------------------------------

// A solid horizontal line inside the clip window: the pixels in each bank
// are one block fill. The bank of the first pixel comes first, then (for a
// line that crosses the window's end) the other one, as the pixel walk
// selects them; the walk never moves past its last pixel.
static void DrawInsideRow(uint32_t start, uint32_t count, int32_t step, uint32_t pixel) {
  const uint32_t size = PixelBytes();
  const uint32_t low = step > 0 ? start : start - (count - 1) * size;
  const uint32_t high = low + count * size;  // first byte past the line
  const uint32_t boundary = ((high - 1) >> 16) << 16;
  const uint32_t startBank = start >> 16;
  auto fill = [size, pixel](uint32_t from, uint32_t to) {
    const uint16_t offset = static_cast<uint16_t>(from);
    const uint32_t pixels = (to - from) / size;
    if (PixelBytesAre(4)) VideoFill32(offset, pixel, pixels);
    else if (PixelBytesAre(2)) VideoFill16(offset, static_cast<uint16_t>(pixel), pixels);
    else if (PixelSizeBuilt(1)) VideoFill8(offset, static_cast<uint8_t>(pixel), pixels);
  };
  SelectBank(static_cast<uint16_t>(startBank));
  if (boundary <= low) {
    fill(low, high);
    return;
  }
  if (step > 0) {
    fill(low, boundary);
    SelectBank(static_cast<uint16_t>(boundary >> 16));
    fill(boundary, high);
  } else {
    fill(boundary, high);
    SelectBank(static_cast<uint16_t>(low >> 16));
    fill(low, boundary);
  }
}

// A solid line wholly inside the clip window: no clip test, no pattern, the
// step chosen without a branch. The bank is tested per pixel against the
// last one selected, which is what SetBank does before calling the BIOS.
template <uint16_t Size>
static void DrawInsideLine(int32_t address, int32_t count, int32_t d, int32_t straight,
                           int32_t diagonal, int32_t straightAddress,
                           int32_t diagonalAddress, uint32_t pixel) {
  uint16_t bank = static_cast<uint16_t>(uint32_t(address) >> 16);
  SelectBank(bank);
  for (; count > 0; --count) {
    const uint16_t pixelBank = static_cast<uint16_t>(uint32_t(address) >> 16);
    if (pixelBank != bank) SelectBank(bank = pixelBank);
    if (Size == 4) VideoWrite32(static_cast<uint16_t>(address), pixel);
    else if (Size == 2) VideoWrite16(static_cast<uint16_t>(address), static_cast<uint16_t>(pixel));
    else VideoWrite8(static_cast<uint16_t>(address), static_cast<uint8_t>(pixel));
    const int32_t straightStep = d >> 31;  // all ones when d < 0
    d += diagonal + (straightStep & (straight - diagonal));
    address += diagonalAddress + (straightStep & (straightAddress - diagonalAddress));
  }
}

// A solid vertical line inside the clip window, `step` a scan line up or
// down. The pixels under one bank are stored in one run and the bank is
// selected as the run begins, as the pixel walk would select it.
template <uint16_t Size>
static void DrawInsideColumn(uint32_t address, uint32_t count, int32_t step, uint32_t pixel) {
  const uint32_t pitch = uint32_t(step < 0 ? -step : step);
  while (count > 0) {
    SelectBank(static_cast<uint16_t>(address >> 16));
    const uint32_t offset = address & 0xFFFF;
    // A scan line of 0 bytes (a broken mode report) keeps every pixel at one
    // address; it must not divide by zero.
    uint32_t run = pitch != 0 ? WholeRowsIn(step > 0 ? 0xFFFF - offset : offset, pitch) + 1 : count;
    if (run > count) run = count;
    count -= run;
    for (; run > 0; --run, address += uint32_t(step)) {
      if (Size == 4) VideoWrite32(static_cast<uint16_t>(address), pixel);
      else if (Size == 2) VideoWrite16(static_cast<uint16_t>(address), static_cast<uint16_t>(pixel));
      else VideoWrite8(static_cast<uint16_t>(address), static_cast<uint8_t>(pixel));
    }
  }
}

// Cuts the run first..last (either order) to low..high; false when nothing
// of it is left. The run keeps its direction.
static bool ClipRun(int32_t& first, int32_t& last, int32_t low, int32_t high) {
  if (first <= last) {
    if (first < low) first = low;
    if (last > high) last = high;
    return first <= last;
  }
  if (first > high) first = high;
  if (last < low) last = low;
  return first >= last;
}

// A solid horizontal or vertical line, at 8, 16 or 32 bits: what survives
// the clip window is one run of pixels, drawn by the block paths. The
// pixels outside it are exactly those the pixel walk would skip, and it
// selects banks only for the pixels it draws.
static void DrawAxisLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t pixel) {
  const int32_t clipRight = GraphicsState.ClipRight - 1, clipBottom = GraphicsState.ClipBottom - 1;
  if (y1 == y2) {
    if (y1 < GraphicsState.ClipTop || y1 > clipBottom) return;
    if (!ClipRun(x1, x2, GraphicsState.ClipLeft, clipRight)) return;
    const int32_t count = x1 < x2 ? x2 - x1 : x1 - x2;
    DrawInsideRow(uint32_t(LinearAddress(x1, y1)), uint32_t(count + 1), x1 > x2 ? -1 : 1, pixel);
    return;
  }
  if (x1 < GraphicsState.ClipLeft || x1 > clipRight) return;
  if (!ClipRun(y1, y2, GraphicsState.ClipTop, clipBottom)) return;
  const uint32_t address = uint32_t(LinearAddress(x1, y1));
  const uint32_t count = uint32_t(y1 < y2 ? y2 - y1 : y1 - y2) + 1;
  const int32_t pitch = GraphicsState.BytesPerScanLine;
  const int32_t step = y1 > y2 ? -pitch : pitch;
  if (PixelBytesAre(4)) return DrawInsideColumn<4>(address, count, step, pixel);
  if (PixelBytesAre(2)) return DrawInsideColumn<2>(address, count, step, pixel);
  if (PixelSizeBuilt(1)) DrawInsideColumn<1>(address, count, step, pixel);
}

void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t color,
              uint16_t style) {
  if (style == 0) return;
  const uint32_t pixel = ToNativePixel(color);
  const int32_t dx = x2 > x1 ? int32_t(x2) - x1 : int32_t(x1) - x2;
  const int32_t dy = y2 > y1 ? int32_t(y2) - y1 : int32_t(y1) - y2;
  const bool xMajor = dy < dx;
  const int32_t major = xMajor ? dx : dy;
  const int32_t minor = xMajor ? dy : dx;
  const int32_t straight = 2 * minor;
  const int32_t diagonal = 2 * (minor - major);
  int32_t d = 2 * minor - major;
  const int32_t sx = x1 > x2 ? -1 : 1;
  const int32_t sy = y1 > y2 ? -1 : 1;
  // A straight step moves along the major axis only; a diagonal one moves
  // both. The byte address is stepped with the position.
  const int32_t size = PixelBytes();
  const int32_t pitch = GraphicsState.BytesPerScanLine;
  const int32_t straightX = xMajor ? sx : 0, straightY = xMajor ? 0 : sy;
  const int32_t straightAddress = straightX * size + straightY * pitch;
  const int32_t diagonalAddress = sx * size + sy * pitch;
  int32_t x = x1, y = y1;
  int32_t address = LinearAddress(x, y);
  if (style == 0xFFFF && !PixelBytesAre(3) && (dx == 0 || dy == 0)) {
    DrawAxisLine(x1, y1, x2, y2, pixel);
    return;
  }
  // Every pixel of a line lies in the box of its end points.
  if (style == 0xFFFF && !PixelBytesAre(3) && InsideClip(x1, y1) && InsideClip(x2, y2)) {
    if (PixelBytesAre(4))
      return DrawInsideLine<4>(address, major + 1, d, straight, diagonal, straightAddress, diagonalAddress, pixel);
    if (PixelBytesAre(2))
      return DrawInsideLine<2>(address, major + 1, d, straight, diagonal, straightAddress, diagonalAddress, pixel);
    if (PixelSizeBuilt(1))
      DrawInsideLine<1>(address, major + 1, d, straight, diagonal, straightAddress, diagonalAddress, pixel);
    return;
  }
  const int32_t clipLeft = GraphicsState.ClipLeft, clipTop = GraphicsState.ClipTop;
  const uint32_t clipWidth = uint32_t(GraphicsState.ClipRight - clipLeft);
  const uint32_t clipHeight = uint32_t(GraphicsState.ClipBottom - clipTop);
  uint16_t pattern = style;
  for (int32_t n = major + 1; n > 0; --n) {
    pattern = static_cast<uint16_t>((pattern << 1) | (pattern >> 15));
    if ((pattern & 1) && uint32_t(x - clipLeft) < clipWidth &&
        uint32_t(y - clipTop) < clipHeight) {
      SelectBank(static_cast<uint16_t>(uint32_t(address) >> 16));
      StorePixel(uint32_t(address), pixel);
    }
    if (d < 0) {
      d += straight;
      x += straightX;
      y += straightY;
      address += straightAddress;
    } else {
      d += diagonal;
      x += sx;
      y += sy;
      address += diagonalAddress;
    }
  }
}

void DrawRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t color) {
  const int16_t left = x1 < x2 ? x1 : x2, right = x1 < x2 ? x2 : x1;
  const int16_t top = y1 < y2 ? y1 : y2, bottom = y1 < y2 ? y2 : y1;
  DrawSpan(top, left, right, color);
  const uint32_t pixel = ToNativePixel(color);
  // Side pixels outside the clip rows are skipped by the pixel write anyway.
  int32_t first = int32_t(top) + 1, last = int32_t(bottom) - 1;
  if (first < GraphicsState.ClipTop) first = GraphicsState.ClipTop;
  if (last >= GraphicsState.ClipBottom) last = GraphicsState.ClipBottom - 1;
  for (int32_t y = first; y <= last; ++y) {
    WritePixel(left, y, pixel);
    if (right != left) WritePixel(right, y, pixel);
  }
  if (bottom != top) DrawSpan(bottom, left, right, color);
}

// ---- Circles -----------------------------------------------------------------

// One pass of the stepping rule, starting on an axis at radius r.
struct CircleStep {
  int32_t U, V, D;
};

static inline CircleStep StartPass(int32_t r) { return CircleStep{0, r, -2 * r}; }

// Takes one step; true when v was decremented. Written without a branch:
// the sign of d follows no pattern the processor could predict.
static inline bool Step(CircleStep& s) {
  s.U += 1;
  const int32_t down = ~(s.D >> 31);  // all ones when d >= 0
  s.D += 4 * s.U - (down & (4 * s.V));
  s.V += down;
  return down != 0;
}

void DrawCircle(int16_t cx16, int16_t cy16, int16_t r, int32_t color) {
  if (r <= 0) return;
  const uint32_t pixel = ToNativePixel(color);
  const int32_t cx = cx16, cy = cy16;
  // Top: the point on the axis and the octant next to it.
  WritePixel(cx, cy - r, pixel);
  CircleStep s = StartPass(r);
  int32_t topRow;
  do {
    Step(s);
    WritePixel(cx - s.U, cy - s.V, pixel);
    WritePixel(cx + s.U, cy - s.V, pixel);
    topRow = cy - s.V;
  } while (s.U < s.V);
  // Upper sides, up to the rows the top pass covered.
  WritePixel(cx - r, cy, pixel);
  WritePixel(cx + r, cy, pixel);
  s = StartPass(r);
  do {
    Step(s);
    if (cy - s.U <= topRow) break;
    WritePixel(cx - s.V, cy - s.U, pixel);
    WritePixel(cx + s.V, cy - s.U, pixel);
  } while (s.U <= s.V);
  // Lower sides and the bottom point.
  WritePixel(cx, cy + r, pixel);
  s = StartPass(r);
  int32_t lowX, lowY;
  do {
    Step(s);
    lowX = cx + s.V;
    lowY = cy + s.U;
    WritePixel(cx + s.V, cy + s.U, pixel);
    WritePixel(cx - s.V, cy + s.U, pixel);
  } while (s.U < s.V);
  // Bottom, up to the point the lower sides ended on.
  s = StartPass(r);
  do {
    Step(s);
    if (cx + s.U == lowX && cy + s.V == lowY) break;
    WritePixel(cx + s.U, cy + s.V, pixel);
    WritePixel(cx - s.U, cy + s.V, pixel);
  } while (s.U < s.V);
}

namespace {
struct PendingSpan {
  int32_t Row, Left, Right;
};
}  // namespace

// The rows of a disc in the four passes of the stepping rule, each handed
// to `span` (row, left, right).
template <typename Span>
static void DiscSpans(int32_t cx, int32_t cy, int32_t r, Span span) {
  // Top cap: a row is drawn once the stepping has left it (v decremented);
  // the last pending row is left to the next pass.
  CircleStep s = StartPass(r);
  PendingSpan pending{0, 0, 0};
  do {
    if (Step(s)) span(pending.Row, pending.Left, pending.Right);
    pending = PendingSpan{cy - s.V, cx - s.U, cx + s.U};
  } while (s.U < s.V);
  const int32_t topRow = pending.Row;
  // Middle and upper rows, down to and including the row left pending.
  span(cy, cx - r, cx + r);
  s = StartPass(r);
  do {
    Step(s);
    span(cy - s.U, cx - s.V, cx + s.V);
    if (cy - s.U <= topRow) break;
  } while (s.U <= s.V);
  // Lower rows.
  s = StartPass(r);
  int32_t lowX, lowY;
  do {
    Step(s);
    lowX = cx + s.V;
    lowY = cy + s.U;
    span(cy + s.U, cx - s.V, cx + s.V);
  } while (s.U < s.V);
  // Bottom cap, ending at the row the lower rows ended on.
  s = StartPass(r);
  pending = PendingSpan{0, 0, 0};
  do {
    if (Step(s)) span(pending.Row, pending.Left, pending.Right);
    pending = PendingSpan{cy + s.V, cx - s.U, cx + s.U};
    if (pending.Row == lowY && pending.Right == lowX) break;
  } while (s.U < s.V);
}

// On the host each use of the walk has its span laid inline at the walk's
// five places, where a call per row would reload the span's captures each
// time and cost the disc fills their lead. The DOS build, whose code
// segment is small, has one walk that calls each span through a pointer.
struct DiscSpanCall {
  void (*Span)(void* context, int32_t y, int32_t x1, int32_t x2);
  void* Context;
  void operator()(int32_t y, int32_t x1, int32_t x2) const { Span(Context, y, x1, x2); }
};

static __attribute__((noinline, unused)) void CallDiscSpans(int32_t cx, int32_t cy, int32_t r,
                                                            DiscSpanCall call) {
  DiscSpans(cx, cy, r, call);
}

template <typename Span>
static inline void ForEachDiscRow(int32_t cx, int32_t cy, int32_t r, Span& span) {
#if defined(PLATFORM_DOS)
  CallDiscSpans(cx, cy, r,
                DiscSpanCall{[](void* context, int32_t y, int32_t x1, int32_t x2) {
                               (*static_cast<Span*>(context))(y, x1, x2);
                             },
                             &span});
#else
  DiscSpans(cx, cy, r, span);
#endif
}

// A disc wholly inside the clip window: its spans need no clipping, and the
// bank is compared with the last one selected before SetBank's own test.
// Fixed is the pixel size where it is 32 bits (the system's own mode), 0
// where it is read at run time (one copy serves the other sizes, which
// keeps the DOS code small).
template <uint16_t Fixed>
static void FillInsideDisc(int32_t cx, int32_t cy, int32_t r, const FillPattern& pattern) {
  const uint32_t size = Fixed ? Fixed : PixelBytes();
  const uint32_t pitch = GraphicsState.BytesPerScanLine;
  uint32_t bank = GraphicsState.CurrentWindow >> GraphicsState.BankShift;
  bool known = false;
  auto span = [&](int32_t y, int32_t x1, int32_t x2) __attribute__((always_inline)) {
    const uint32_t address = uint32_t(y) * pitch + uint32_t(x1) * size;
    const uint32_t length = uint32_t(x2 - x1 + 1) * size;
    const uint32_t offset = address & 0xFFFF;
    if (__builtin_expect(offset + length >= 65536, 0)) {
      if (Fixed == 4 && (offset & 3) == 0)
        FillWordsAcrossWindowEnd(address, length, pattern.Word);
      else
        FillVideoRun(address, length, pattern);
      known = false;
      return;
    }
    if (__builtin_expect(!known || (address >> 16) != bank, 0)) {
      bank = address >> 16;
      SelectBank(static_cast<uint16_t>(bank));
      known = true;
    }
    VideoFill32(static_cast<uint16_t>(offset), pattern.Word, length >> 2);
    if (length & 2)
      VideoWrite16(static_cast<uint16_t>(offset + (length & ~3u)),
                   static_cast<uint16_t>(pattern.Word));
    if (length & 1)
      VideoWrite8(static_cast<uint16_t>(offset + (length & ~1u)), pattern.Bytes[length & 2]);
  };
  ForEachDiscRow(cx, cy, r, span);
}

// A row of a disc that the clip window may cut: the rare case, so one copy
// of the clipped span serves the five places the rows come from.
static __attribute__((noinline)) void DrawClippedDiscRow(int32_t y, int32_t x1, int32_t x2,
                                                         const FillPattern& pattern) {
  DrawSpanWide(y, x1, x2, pattern);
}

void FillCircle(int16_t cx16, int16_t cy16, int16_t r, int32_t color) {
  if (r <= 0) return;
  FillPattern pattern;
  MakeFillPattern(ToNativePixel(color), &pattern);
  const int32_t cx = cx16, cy = cy16;
  const bool inside = !PixelBytesAre(3) && cx - r >= GraphicsState.ClipLeft &&
                      cx + r < GraphicsState.ClipRight && cy - r >= GraphicsState.ClipTop &&
                      cy + r < GraphicsState.ClipBottom;
  if (!inside) {
    auto span = [&pattern](int32_t y, int32_t x1, int32_t x2) {
      DrawClippedDiscRow(y, x1, x2, pattern);
    };
    ForEachDiscRow(cx, cy, r, span);
    return;
  }
  if (PixelBytesAre(4))
    FillInsideDisc<4>(cx, cy, r, pattern);
  else
    FillInsideDisc<0>(cx, cy, r, pattern);
}
