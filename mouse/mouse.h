// Mouse: the resident driver (int 33h) and a 16 x 16 software cursor.
//
// Contract.
// - MouseEventHandler is what the driver calls on every event; it only
//   stores MouseX, MouseY and MouseButtons (interrupts off around the three
//   stores) and never draws.
// - MouseModeChanged (run by every mode set) marks the cursor picture stale,
//   installs the handler (mask 7Fh) and limits the pointer to 0..XResolution
//   and 0..YResolution, one past the last pixel.
// - The cursor is one flag, not a counter: ShowCursor draws it at the
//   driver's position (rebuilding the built-in arrow first if a mode change
//   made the picture stale), a second ShowCursor only refreshes the
//   position, one HideCursor puts the saved background back. MoveCursor
//   follows MouseX/MouseY while shown and does nothing while hidden.
// - Callers hide the cursor around their own drawing; primitives do not.
// - The hot spot is the picture's top-left pixel. The picture is drawn with
//   CursorKey as the transparent native pixel value (0xFF after every
//   rebuild of the arrow: at 32 bits pure blue is transparent).
// - Cursor drawing is clipped to the current clip window.
#pragma once

#include <stdint.h>

// Mouse state, written at interrupt time by the handler.
extern volatile int16_t MouseX;         // pointer column, screen pixels
extern volatile int16_t MouseY;         // pointer row, screen pixels
extern volatile uint16_t MouseButtons;  // bit 0 left, bit 1 right, bit 2 middle

// Cursor state.
extern uint16_t CursorShown;  // 1 while the cursor is on the screen
extern int16_t CursorX;       // where it was last drawn: column
extern int16_t CursorY;       // where it was last drawn: row
extern uint32_t CursorKey;    // the picture's transparent native pixel value
extern uint8_t CursorStale;   // the picture must be rebuilt before it is drawn
// Image buffers (LastColumn, LastRow, then 16 x 16 native pixels), sized
// for four bytes a pixel so that they serve every pixel format.
constexpr uint16_t CursorBufferBytes = 4 + 16 * 16 * 4;
extern uint8_t CursorImage[CursorBufferBytes];       // the picture
extern uint8_t CursorBackground[CursorBufferBytes];  // the pixels under it while shown

// Puts the mouse state, the cursor state and both image buffers back as they
// are at program start (hidden, picture stale, key 0xFF, position 0, 0). It
// draws nothing and does not call the driver: the screen keeps whatever the
// cursor left on it. For starting the layer over in one process.
void ResetMouse();

// The driver's event handler: stores the position and the buttons.
void MouseEventHandler(uint16_t condition, uint16_t buttons, uint16_t x,
                       uint16_t y);
// Run by every mode set: the picture goes stale, the handler is installed
// and the pointer limited to the new screen.
void MouseModeChanged();

// The latest position and buttons the handler stored.
///@{
int16_t GetMouseX();
int16_t GetMouseY();
uint16_t GetMouseButtons();
///@}

// Draws the cursor at the pointer (saving what is under it).
void ShowCursor();
// Puts the saved background back; drawing may follow.
void HideCursor();
// Redraws a shown cursor where the pointer now is; nothing while hidden.
void MoveCursor();

// Moves the pointer; a shown cursor is redrawn there, a hidden one stays
// hidden.
void SetMousePosition(int16_t x, int16_t y);
// Orders each pair, then sets the driver's limits.
void SetMouseRange(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// The driver's mickeys per 8 pixels, horizontally and vertically.
void SetMouseSensitivity(uint16_t horizontal, uint16_t vertical);
// Key as a native pixel value, without conversion.
void SetCursorKey(uint32_t key);
// 256 native pixels (16 rows of 16, no header) at a real-mode address; the
// cursor is shown afterwards. Transparent pixels must hold CursorKey. The
// next mode change brings the arrow back.
void SetCursorShape(uint32_t pixels);
