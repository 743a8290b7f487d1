// Move and resize outlines: a solid rectangle that follows the mouse while
// a form is dragged, drawn over the finished screen. The screen under its
// four edges is lifted into extended memory first and put back after, so
// no exclusive-or trick is needed and every colour survives exactly.
#include "gui/elements.h"
#include "gui/render.h"
#include "mouse/mouse.h"
#include "pc/platform.h"
#include "svga/raster.h"
#include "svga/shapes.h"
#include "xms/xms.h"

namespace {

constexpr uint16_t SolidLine = 0xFFFF;

// One saved two-pixel strip along an outline edge: the edge line and its
// neighbour, inward for the left and top edges, outward for the others.
struct Strip {
  uint16_t handle;
  bool saved;      // false when the strip lay wholly off the screen
  int16_t x, y;    // where its top-left pixel goes back
};

enum { LeftStrip, TopStrip, BottomStrip, RightStrip, StripCount };

struct Outline {
  Strip strips[StripCount];
  // False when extended memory could not hold the strips: the drag then
  // runs without an outline, since nothing drawn could be taken back.
  bool visible;
};

// The outline rectangle, in 32 bits so that forms near the edge of the
// 16-bit range cannot wrap an edge onto the screen.
struct Box {
  int32_t x, y, w, h;
};

int32_t ScreenRight() { return int32_t(GraphicsState.XResolution) - 1; }
int32_t ScreenBottom() { return int32_t(GraphicsState.YResolution) - 1; }

int32_t Clamp(int32_t v, int32_t low, int32_t high) {
  return v < low ? low : (v > high ? high : v);
}

// Every strip is cut to the screen before it is saved. The transfer would
// clip the pixels anyway, but it keeps the rectangle's full row length in
// the block; cutting first bounds each strip by the screen's size, so the
// blocks (sized from the screen) hold any strip a drag can produce.
void SaveStrip(Strip& strip, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // A form of negative size has its edges the other way round.
  if (x2 < x1) { int32_t t = x1; x1 = x2; x2 = t; }
  if (y2 < y1) { int32_t t = y1; y1 = y2; y2 = t; }
  int32_t left = x1 < 0 ? 0 : x1;
  int32_t top = y1 < 0 ? 0 : y1;
  int32_t right = x2 > ScreenRight() ? ScreenRight() : x2;
  int32_t bottom = y2 > ScreenBottom() ? ScreenBottom() : y2;
  strip.saved = left <= right && top <= bottom;
  if (!strip.saved) return;
  strip.x = int16_t(left);
  strip.y = int16_t(top);
  SaveScreenArea(int16_t(left), int16_t(top), int16_t(right), int16_t(bottom),
                 strip.handle);
}

void SaveOutline(Outline& o, const Box& b) {
  if (!o.visible) return;
  SaveStrip(o.strips[LeftStrip], b.x, b.y, b.x + 1, b.y + b.h);
  SaveStrip(o.strips[TopStrip], b.x, b.y, b.x + b.w, b.y + 1);
  SaveStrip(o.strips[BottomStrip], b.x, b.y + b.h, b.x + b.w, b.y + b.h + 1);
  SaveStrip(o.strips[RightStrip], b.x + b.w, b.y, b.x + b.w + 1, b.y + b.h);
}

void RestoreOutline(const Outline& o) {
  if (!o.visible) return;
  for (const Strip& strip : o.strips)
    if (strip.saved) RestoreScreenArea(strip.x, strip.y, strip.handle);
}

// Line ends are pulled in to one pixel beyond the screen: the visible
// pixels of an axis-parallel line stay the same and nothing wraps.
void DrawEdge(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  int32_t xMax = ScreenRight() + 1, yMax = ScreenBottom() + 1;
  DrawLine(int16_t(Clamp(x1, -1, xMax)), int16_t(Clamp(y1, -1, yMax)),
           int16_t(Clamp(x2, -1, xMax)), int16_t(Clamp(y2, -1, yMax)),
           OutlineColor, SolidLine);
}

void DrawOutline(const Outline& o, const Box& b) {
  if (!o.visible) return;
  DrawEdge(b.x, b.y, b.x, b.y + b.h);
  DrawEdge(b.x, b.y, b.x + b.w, b.y);
  DrawEdge(b.x, b.y + b.h, b.x + b.w, b.y + b.h);
  DrawEdge(b.x + b.w, b.y, b.x + b.w, b.y + b.h);
}

// Blocks sized for the longest strip that fits on the screen: two pixels
// by the screen's height (left, right) or width (top, bottom).
uint32_t StripBytes(int which) {
  uint32_t length = (which == LeftStrip || which == RightStrip)
                        ? GraphicsState.YResolution
                        : GraphicsState.XResolution;
  return 2 * length * GraphicsState.BytesPerPixel;
}

// The area directory keys its size records by the low byte of a handle, so
// two strips whose handles share it would restore with each other's size.
// A block whose handle collides is held aside and another one requested.
bool SharesDirectoryEntry(const Outline& o, int count, uint16_t handle) {
  for (int i = 0; i < count; ++i)
    if ((o.strips[i].handle & 0xFF) == (handle & 0xFF)) return true;
  return false;
}

void FreeStrips(Outline& o) {
  for (Strip& strip : o.strips) {
    if (strip.handle != 0) XmsFree(strip.handle);
    strip.handle = 0;
  }
}

void AllocateStrips(Outline& o) {
  constexpr int MaxSetAside = 4;
  uint16_t setAside[MaxSetAside];
  int setAsideCount = 0;
  o.visible = true;
  for (int i = 0; i < StripCount; ++i) {
    Strip& strip = o.strips[i];
    strip.saved = false;
    strip.handle = XmsAlloc(StripBytes(i));
    while (strip.handle != 0 && SharesDirectoryEntry(o, i, strip.handle)) {
      if (setAsideCount == MaxSetAside) {
        XmsFree(strip.handle);
        strip.handle = 0;
        break;
      }
      setAside[setAsideCount++] = strip.handle;
      strip.handle = XmsAlloc(StripBytes(i));
    }
    if (strip.handle == 0) o.visible = false;
  }
  for (int i = 0; i < setAsideCount; ++i) XmsFree(setAside[i]);
  // Sizes are recorded in the directory; without it no strip comes back.
  if (o.visible && DirectoryHandle == 0) CreateAreaDirectory();
  if (DirectoryHandle == 0) o.visible = false;
  if (!o.visible) FreeStrips(o);
}

struct MouseSample {
  int16_t x, y;
  uint16_t buttons;
};

MouseSample ReadMouse() {
  return MouseSample{GetMouseX(), GetMouseY(), GetMouseButtons()};
}

// Polls until the mouse moves or the buttons differ from those at the
// press. Events reach the host build only inside WaitForInput.
MouseSample WaitForChange(MouseSample current, uint16_t pressButtons) {
  for (;;) {
    WaitForInput();
    MoveCursor();
    MouseSample previous = current;
    current = ReadMouse();
    if (current.x != previous.x || current.y != previous.y ||
        current.buttons != pressButtons)
      return current;
  }
}

// Which corner follows the mouse: the whole outline, or its bottom-right.
enum class Drag { Move, Resize };

// The common loop of both drags. Yields the press position minus the final
// position; for a resize limited so the outline never turns inside out.
void TrackOutline(int16_t form, Drag drag, int16_t& da, int16_t& db) {
  da = 0;
  db = 0;
  const Box start{GetProperty(form, PropLeft), GetProperty(form, PropTop),
                  GetProperty(form, PropWidth), GetProperty(form, PropHeight)};
  const MouseSample press = ReadMouse();
  // A drag needs a held button to end on. Flags can claim a press that is
  // over (a chord of both buttons); such a drag ends at once, unmoved.
  if (press.buttons == 0) return;

  Outline outline;
  AllocateStrips(outline);
  // The cursor goes first, so that no saved strip holds cursor pixels
  // that a restore would paint back after the cursor has gone. Without an
  // outline it stays, and follows the mouse, so the drag is not blind.
  const bool cursorWasShown = CursorShown != 0;
  if (outline.visible && cursorWasShown) HideCursor();

  auto boxFor = [&](int32_t a, int32_t b) {
    if (drag == Drag::Move) return Box{start.x - a, start.y - b, start.w, start.h};
    return Box{start.x, start.y, start.w - a, start.h - b};
  };

  SaveOutline(outline, start);
  MouseSample current = press;
  for (;;) {
    DrawOutline(outline, boxFor(da, db));
    current = WaitForChange(current, press.buttons);
    int32_t a = int32_t(press.x) - current.x;
    int32_t b = int32_t(press.y) - current.y;
    if (drag == Drag::Resize) {
      if (start.w - a < 0) a = start.w;
      if (start.h - b < 0) b = start.h;
    }
    da = int16_t(a);
    db = int16_t(b);
    // Erase the old outline, then lift the screen under the new one; on
    // the last turn those strips are simply dropped with their blocks.
    RestoreOutline(outline);
    SaveOutline(outline, boxFor(da, db));
    if (current.buttons != press.buttons) break;
  }

  if (outline.visible) {
    FreeStrips(outline);
    if (cursorWasShown) ShowCursor();
  }
}

}  // namespace

void TrackMove(int16_t form, int16_t& dx, int16_t& dy) {
  TrackOutline(form, Drag::Move, dx, dy);
}

void TrackResize(int16_t form, int16_t& dw, int16_t& dh) {
  TrackOutline(form, Drag::Resize, dw, dh);
}
