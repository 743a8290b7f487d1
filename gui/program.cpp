#include "gui/program.h"

#include "gui/elements.h"
#include "svga/raster.h"
#include "vesa/vesa.h"

void StartScreen(int16_t width, int16_t height, int16_t bits) {
  SetToolkitDefaults();
  SetVesaMode(width, height, bits);
  ScreenWidth = static_cast<int16_t>(GraphicsState.XResolution);
  ScreenHeight = static_cast<int16_t>(GraphicsState.YResolution);
}
