#include "gui/program.h"

#include "gui/elements.h"
#include "svga/raster.h"
#include "vesa/vesa.h"

void StartScreen(int16_t width, int16_t height, int16_t bits) {
  TitleHeight = 20;
  ColorTitle = 0x0000FF;
  ColorFace = 0x808080;
  ColorLight = 0xFFFFFF;
  ColorShadow = 0x3C3C3C;
  SetVesaMode(width, height, bits);
  ScreenWidth = static_cast<int16_t>(GraphicsState.XResolution);
  ScreenHeight = static_cast<int16_t>(GraphicsState.YResolution);
}
