// Shapes and images: the clipped pixel write, dashed lines, rectangle
// outlines, circles and discs, screen capture and (keyed) blit.
//
// Contract.
// - Everything draws through the graphics state of svga/raster.h and clips
//   to its clip window (GetImage clips to the screen instead).
// - DrawLine: integer Bresenham from (x1, y1) to (x2, y2), both included;
//   ties take the diagonal step; bit 15 of style governs the first pixel,
//   the pattern restarts on every call; steps outside the clip window are
//   taken too, so clipping never moves a pixel or the dash phase.
// - DrawRect writes every outline pixel exactly once.
// - DrawCircle / FillCircle: four passes of one integer stepping rule; no
//   outline pixel and no disc row is drawn twice; r <= 0 draws nothing.
// - Image buffer: uint16 LastColumn (width - 1), uint16 LastRow
//   (height - 1), little-endian, then the rows of native pixels packed top
//   to bottom. ImageSize(w, h) = 4 + w * h * BytesPerPixel.
// - GetImage: nothing at all when the right or bottom edge is left of or
//   above the screen; otherwise the header of the full rectangle, and the
//   on-screen pixels; buffer pixels off the screen keep their contents.
// - PutImage skips source pixels equal to GraphicsState.ColorKey when that
//   is not negative.
// - The int16_t array forms are the same operations on the caller's array.
#pragma once

#include <stdint.h>

// Writes native pixel `pixel` at (x, y) if it lies inside the clip window.
void PutClippedPixel(int16_t x, int16_t y, uint32_t pixel);

// A line from (x1, y1) to (x2, y2), both ends included, in color, dashed
// by the 16-bit pattern style: bit 15 for the first pixel, then each lower
// bit for the next, a set bit drawing; 0xFFFF is solid, 0 draws nothing.
void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t color,
              uint16_t style);
// The one-pixel outline of the rectangle with opposite corners (x1, y1)
// and (x2, y2), both included, in color.
void DrawRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t color);

// The circle of radius r around (cx, cy) in color: DrawCircle its outline,
// FillCircle the disc; r <= 0 draws nothing.
///@{
void DrawCircle(int16_t cx, int16_t cy, int16_t r, int32_t color);
void FillCircle(int16_t cx, int16_t cy, int16_t r, int32_t color);
///@}

// Moves `rows` screen rows, columns x1 to x2 (both included), from row
// fromY down to row toY down, as a scroll does: the areas may overlap and
// the result is as if the source had been captured first. Nothing is
// clipped: a move not wholly on the screen is left out.
void MoveScreenRows(int16_t x1, int16_t x2, int16_t fromY, int16_t toY, int16_t rows);

// Copies the screen rectangle with opposite corners (x1, y1) and (x2, y2),
// both included, into image (the layout and the clipping are in the file
// header); image holds ImageSize(width, height) bytes.
void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* image);
// Draws image, laid out as GetImage writes it, with its top-left pixel at
// (x, y), clipped, leaving out pixels equal to a non-negative ColorKey.
void PutImage(int16_t x, int16_t y, const uint8_t* image);
// Bytes an image of width x height pixels of the current mode takes:
// 4 + width * height * BytesPerPixel.
uint32_t ImageSize(uint16_t width, uint16_t height);

// The same, with the caller's integer array as the buffer.
///@{
void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t* image);
void PutImage(int16_t x, int16_t y, const int16_t* image);
///@}
