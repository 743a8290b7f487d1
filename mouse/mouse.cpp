// Mouse driver interface and the software cursor.
#include "mouse/mouse.h"

#include "pc/platform.h"
#include "svga/raster.h"
#include "svga/shapes.h"

namespace {

constexpr uint16_t AllMouseEvents = 0x7F;
constexpr uint16_t DoubleSpeedThreshold = 64;
constexpr int16_t CursorSize = 16;
// The header of both image buffers: LastColumn, LastRow of the 16 x 16
// picture as little-endian words.
constexpr uint8_t CursorLast = CursorSize - 1;
// The transparent pixel of the built-in arrow.
constexpr uint32_t ArrowKey = 0xFF;

}  // namespace

volatile int16_t MouseX = 0;
volatile int16_t MouseY = 0;
volatile uint16_t MouseButtons = 0;

uint16_t CursorShown = 0;
int16_t CursorX = 0;
int16_t CursorY = 0;
uint32_t CursorKey = ArrowKey;
uint8_t CursorStale = 1;
uint8_t CursorImage[CursorBufferBytes] = {CursorLast, 0, CursorLast, 0};
uint8_t CursorBackground[CursorBufferBytes] = {CursorLast, 0, CursorLast, 0};

namespace {

// One word per row, bit 15 = column 0. Screen mask bit 1 = transparent;
// otherwise the cursor mask picks white (1) or black (0).
constexpr uint16_t ArrowScreenMask[CursorSize] = {
    0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
    0x003F, 0x003F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC7F};
constexpr uint16_t ArrowCursorMask[CursorSize] = {
    0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
    0x7F80, 0x7800, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000};

struct ArrowColors {
  uint32_t Key, White, Black;
};

ArrowColors ArrowColorsFor(uint8_t bitsPerPixel) {
  switch (bitsPerPixel) {
    case 8: return {0xFF, 0x0F, 0x00};
    case 15:
    case 16: return {0x00FF, 0xFFFF, 0x0000};
    default: return {0x0000FF, 0xFFFFFF, 0x000000};  // 24 and 32
  }
}

void WriteHeader(uint8_t* buffer) {
  buffer[0] = CursorLast;
  buffer[1] = 0;
  buffer[2] = CursorLast;
  buffer[3] = 0;
}

void StorePixel(uint8_t* at, uint32_t value, uint16_t bytesPerPixel) {
  for (uint16_t i = 0; i < bytesPerPixel; ++i) at[i] = uint8_t(value >> (8 * i));
}

void BuildArrow() {
  if (CursorShown) HideCursor();
  WriteHeader(CursorImage);
  WriteHeader(CursorBackground);
  CursorKey = ArrowKey;
  const uint16_t bytesPerPixel = GraphicsState.BytesPerPixel;
  const ArrowColors colors = ArrowColorsFor(GraphicsState.BitsPerPixel);
  uint8_t* pixel = CursorImage + 4;
  for (int16_t row = 0; row < CursorSize; ++row) {
    for (int16_t column = 0; column < CursorSize; ++column) {
      const uint16_t bit = uint16_t(0x8000u >> column);
      const uint32_t value = (ArrowScreenMask[row] & bit) ? colors.Key
                             : (ArrowCursorMask[row] & bit) ? colors.White
                                                            : colors.Black;
      StorePixel(pixel, value, bytesPerPixel);
      pixel += bytesPerPixel;
    }
  }
  CursorStale = 0;
}

// Puts the saved background back, with no transparent colour.
void RestoreBackground() {
  const int32_t savedKey = GraphicsState.ColorKey;
  GraphicsState.ColorKey = -1;
  PutImage(CursorX, CursorY, CursorBackground);
  GraphicsState.ColorKey = savedKey;
}

// Where the picture's top-left pixel goes for a mouse coordinate. Its far
// corner is that position + 15: a driver reporting positions near the top of
// the 16-bit range would make the corner wrap to a negative number, and the
// capture would then be a different, far larger rectangle than the 16 x 16
// background buffer. Nothing of the cursor is on the screen there anyway.
int16_t CursorPositionFor(int16_t mouse) {
  return mouse > INT16_MAX - 15 ? int16_t(INT16_MAX - 15) : mouse;
}

// Saves the screen under the cursor at (MouseX, MouseY) and draws it there.
void DrawAtMouse() {
  CursorX = CursorPositionFor(MouseX);
  CursorY = CursorPositionFor(MouseY);
  GetImage(CursorX, CursorY, int16_t(CursorX + 15), int16_t(CursorY + 15),
           CursorBackground);
  const int32_t savedKey = GraphicsState.ColorKey;
  GraphicsState.ColorKey = int32_t(CursorKey);
  PutImage(CursorX, CursorY, CursorImage);
  GraphicsState.ColorKey = savedKey;
}

}  // namespace

void ResetMouse() {
  MouseX = 0;
  MouseY = 0;
  MouseButtons = 0;
  CursorShown = 0;
  CursorX = 0;
  CursorY = 0;
  CursorKey = ArrowKey;
  CursorStale = 1;
  for (uint16_t i = 0; i < CursorBufferBytes; ++i) CursorImage[i] = CursorBackground[i] = 0;
  WriteHeader(CursorImage);
  WriteHeader(CursorBackground);
}

void MouseEventHandler(uint16_t condition, uint16_t buttons, uint16_t x,
                       uint16_t y) {
  (void)condition;
  InterruptsOff();
  MouseX = int16_t(x);
  MouseY = int16_t(y);
  MouseButtons = buttons;
  InterruptsOn();
}

void MouseModeChanged() {
  CursorStale = 1;
  MouseDriverSetHandler(AllMouseEvents, MouseEventHandler);
  MouseDriverSetHorizontalLimits(0, GraphicsState.XResolution);
  MouseDriverSetVerticalLimits(0, GraphicsState.YResolution);
}

int16_t GetMouseX() { return MouseX; }
int16_t GetMouseY() { return MouseY; }
uint16_t GetMouseButtons() { return MouseButtons; }

void ShowCursor() {
  uint16_t buttons, x, y;
  MouseDriverGetStatus(&buttons, &x, &y);
  MouseX = int16_t(x);
  MouseY = int16_t(y);
  if (CursorStale) BuildArrow();
  if (CursorShown) return;
  CursorShown = 1;
  DrawAtMouse();
}

void HideCursor() {
  if (!CursorShown) return;
  CursorShown = 0;
  RestoreBackground();
}

void MoveCursor() {
  if (!CursorShown) return;
  if (CursorPositionFor(MouseX) == CursorX && CursorPositionFor(MouseY) == CursorY) return;
  RestoreBackground();
  DrawAtMouse();
}

void SetMousePosition(int16_t x, int16_t y) {
  const bool wasShown = CursorShown != 0;
  if (wasShown) HideCursor();
  MouseX = x;
  MouseY = y;
  MouseDriverSetPosition(uint16_t(x), uint16_t(y));
  if (wasShown) ShowCursor();
}

void SetMouseRange(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (x1 >= x2) { const int16_t t = x1; x1 = x2; x2 = t; }
  if (y1 >= y2) { const int16_t t = y1; y1 = y2; y2 = t; }
  MouseDriverSetHorizontalLimits(uint16_t(x1), uint16_t(x2));
  MouseDriverSetVerticalLimits(uint16_t(y1), uint16_t(y2));
}

void SetMouseSensitivity(uint16_t horizontal, uint16_t vertical) {
  MouseDriverSetSensitivity(horizontal, vertical, DoubleSpeedThreshold);
}

void SetCursorKey(uint32_t key) { CursorKey = key; }

void SetCursorShape(uint32_t pixels) {
  HideCursor();
  WriteHeader(CursorImage);
  WriteHeader(CursorBackground);
  CopyFromRealAddress(CursorImage + 4, pixels,
                      uint16_t(CursorSize * CursorSize * GraphicsState.BytesPerPixel));
  CursorStale = 0;
  ShowCursor();
}
