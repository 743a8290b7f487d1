// The primitives as plain per-pixel loops: each pixel addressed on its own,
// its bank selected with SetBank, bytes stored one pixel at a time, the
// bank carried along a row exactly as the per-pixel rules say. The library's
// block stores, row-wise text and stepped addresses must match these byte
// for byte and window move for window move.
#pragma once

#include <stdint.h>

namespace ref {

uint32_t PixelAddress(int16_t x, int16_t y);
void DrawSpan(int16_t y, int16_t x1, int16_t x2, int32_t color);
void FillRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t color);
void DrawText(int16_t x, int16_t y, const char* text, int32_t foreground, int32_t background);
void PutClippedPixel(int16_t x, int16_t y, uint32_t pixel);
void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t color, uint16_t style);
void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* image);
void PutImage(int16_t x, int16_t y, const uint8_t* image);
void FillCircle(int16_t cx, int16_t cy, int16_t r, int32_t color);

}  // namespace ref
