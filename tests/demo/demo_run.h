// Runs a front-end program headless on a script and collects what it left
// behind: exit status, screenshots and the tone log.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

struct Image {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Rgb;  // rows top to bottom, three bytes a pixel

  // 0xRRGGBB, or -1 outside the image.
  int32_t Pixel(int x, int y) const;
  // The rectangle (x, y, width, height), clipped to the image.
  Image Crop(int x, int y, int width, int height) const;
  bool operator==(const Image& other) const {
    return Width == other.Width && Height == other.Height && Rgb == other.Rgb;
  }
};

bool ReadPng(const std::string& path, Image* image);
bool WritePng(const std::string& path, const Image& image);

struct DemoRun {
  int Status = -1;
  std::vector<Image> Shots;        // in the order of the script's shot lines
  std::vector<std::string> Tones;  // "500 0.1", one a tone
  std::string Output;              // what the program printed
};

// program is "demo800" or "demo640". Each "shot" line of the script is given
// without a file name; the runner names the files itself.
DemoRun RunDemo(const std::string& program, const std::string& script,
                const std::vector<std::string>& options = {});

// Where the committed reference images live, and whether the run is meant to
// rewrite them (DEMO_UPDATE_GOLDEN=1) instead of comparing.
std::string GoldenPath(const std::string& name);
bool UpdatingGoldens();
