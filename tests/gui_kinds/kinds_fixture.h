// The set-up the kinds on a track share in their tests: a form at (100,
// 100) on an 800 x 600 desktop, elements made in it with their range
// records, and comparisons of its pixels with reference images.
#pragma once

#include <string.h>

#include <string>

#include "gui/kinds.h"
#include "tests/demo/demo_run.h"
#include "tests/gui_elements/elements_machine.h"


// A form at (100, 100) holding bars side by side; its client origin is
// (102, 120).
class KindsOnTrack : public ElementsMachineTest {
 protected:
  void SetUp() override {
    StartDesktop(800, 600, false);
    memset(records, 0, sizeof records);
    for (RangeRecord& range : ranges) range = RangeRecord{};
    CreateForm(&records[0], 1, 0, 0, 0, 0, "Desktop");
    CreateForm(&records[1], 1, 100, 100, 400, 300, "Bars");
    count = 2;
  }
  using Creator = void (*)(Element*, RangeRecord*, int16_t, int16_t, int16_t, int16_t,
                           int16_t, int16_t);
  // An element of the form made by create, at (left, top) of its client area.
  int16_t Make(Creator create, bool vertical, int16_t left, int16_t top, int16_t width,
               int16_t height, int16_t minimum, int16_t maximum, int16_t page, int16_t value) {
    RangeRecord& r = ranges[count];
    r = RangeRecord{minimum, maximum, page, int16_t(vertical ? 1 : 0), 0, 0, 0};
    create(&records[count], &r, 2, 1, left, top, width, height);
    SetRangeValue(records[count].Id, value);
    return records[count++].Id;
  }
  // The mouse parked on the form's face, the form active.
  void Settle() {
    Feed({MoveTo(450, 380), Step(MouseStep::LeftDown)});
    Pass();
    Feed({Step(MouseStep::LeftUp)});
    Pass();
  }
  // The screen's rectangle against golden/<name> (rewritten with
  // DEMO_UPDATE_GOLDEN=1).
  void ExpectGolden(const std::string& name, int x, int y, int width, int height) {
    const Image shot = ScreenImage(x, y, width, height);
    const std::string golden = GoldenPath(name);
    if (UpdatingGoldens()) {
      ASSERT_TRUE(WritePng(golden, shot));
      GTEST_SKIP() << "rewrote " << golden;
    }
    Image expected;
    ASSERT_TRUE(ReadPng(golden, &expected)) << "no reference image " << golden;
    EXPECT_TRUE(shot == expected) << "the screen differs from " << golden;
  }
  Image ScreenImage(int x, int y, int width, int height) {
    Image image;
    image.Width = width;
    image.Height = height;
    for (int row = y; row < y + height; ++row)
      for (int column = x; column < x + width; ++column) {
        const uint32_t p = Pixel(column, row);
        image.Rgb.push_back(uint8_t(p >> 16));
        image.Rgb.push_back(uint8_t(p >> 8));
        image.Rgb.push_back(uint8_t(p));
      }
    return image;
  }
  Element records[20];
  RangeRecord ranges[20];
  int count = 0;
};

