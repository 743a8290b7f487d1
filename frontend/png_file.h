// PNG files of screen images (libpng). Kept out of frontend_headless so that
// a front-end with no files to write (a browser) needs no libpng.
//
// Contract.
// - WritePng writes exactly the image, 8 bits per channel, no time stamp or
//   other varying chunk, so equal screens give byte-identical files; on
//   failure it returns false with a one-line message naming the path.
#pragma once

#include <string>

#include "frontend/screen_image.h"

namespace frontend {

bool WritePng(const std::string& path, const RgbImage& image, std::string* error);

}  // namespace frontend
