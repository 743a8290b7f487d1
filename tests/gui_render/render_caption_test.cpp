// Caption placement: each case gives the lines that must appear and where;
// the screen after DrawCaption must equal the screen after drawing exactly
// those lines with DrawText, pixel for pixel (cell backgrounds included, so
// a line one pixel off or one character longer shows).
#include <string>
#include <vector>

#include "render_fixture.h"

using namespace render_test;

namespace {

constexpr int32_t Ink = 0xFFFF00, Paper = 0x0000AA;

struct Line {
  int16_t x, y;
  std::string text;
};

struct CaptionCase {
  const char* what;
  int16_t x1, y1, x2, y2;
  std::string caption;
  int16_t alignment;
  std::vector<Line> lines;
};

const std::string DemoFrame =
    "Frame 1\r Is an element container\r which is used as Lebel as well";

void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.what; }

class RenderCaption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(RenderCaption, LinesLandWhereTheLayoutPutsThem) {
  const CaptionCase& c = GetParam();
  ResetScreen();
  for (const Line& line : c.lines) DrawText(line.x, line.y, line.text.c_str(), Ink, Paper);
  const std::vector<int32_t> expected = Snapshot();

  FillRect(0, 0, 799, 599, Black);
  DrawCaption(c.x1, c.y1, c.x2, c.y2, c.caption.c_str(), c.alignment, Ink, Paper);
  EXPECT_TRUE(SameScreen(expected, Snapshot()));
}

const CaptionCase Cases[] = {
    // One line: y = r(y1 + (y2 - y1) / 2 - 7.5), halves to even.
    {"button left", 2, 2, 98, 18, "Button 1", 0, {{2, 2, "Button 1"}}},
    {"button centred", 2, 2, 98, 18, "Button 1", 1, {{18, 2, "Button 1"}}},
    {"pressed button left", 4, 4, 98, 18, "Button 1", 0, {{4, 4, "Button 1"}}},
    {"pressed button centred", 4, 4, 98, 18, "Button 1", 1, {{19, 4, "Button 1"}}},
    {"negative half rounds to even", 0, 0, 100, 0, "AB", 0, {{0, -8, "AB"}}},
    {"empty caption draws nothing", 0, 0, 100, 20, "", 1, {}},
    {"long single line", 0, 0, 1100, 20, std::string(127, 'x'), 0,
     {{0, 2, std::string(127, 'x')}}},
    // Exactly as wide as the box: wrapped, placed at the top.
    {"as wide as the box", 2, 2, 66, 18, "Button 1", 0, {{2, 2, "Button 1"}}},
    {"as wide as the box, centred", 2, 2, 66, 18, "Button 1", 1, {{2, 2, "Button 1"}}},
    // The demo's frame caption: breaks at CR, then after 24 characters.
    {"demo frame left", 12, 12, 208, 108, DemoFrame, 0,
     {{12, 12, "Frame 1"},
      {12, 27, " Is an element container"},
      {12, 42, " which is used as Lebel "},
      {12, 57, "as well"}}},
    {"demo frame centred", 12, 12, 208, 108, DemoFrame, 1,
     {{82, 12, "Frame 1"},
      {14, 27, " Is an element container"},
      {14, 42, " which is used as Lebel "},
      {14, 57, "as well"}}},
    {"cut every c characters", 0, 0, 40, 20, "ABCDEFGHIJK", 0,
     {{0, 0, "ABCDE"}, {0, 15, "FGHIJ"}, {0, 30, "K"}}},
    {"a CR line is not cut to the count", 0, 0, 40, 20, "ABCDEFGH\rI", 0,
     {{0, 0, "ABCDEFGH"}, {0, 15, "I"}}},
    {"trailing CR ends the last line", 0, 0, 100, 20, "AB\r", 0, {{0, 0, "AB"}}},
    // A CR at the head of a line is an empty line, never glyph 13.
    {"two CRs give an empty line", 0, 0, 100, 20, "A\r\rB", 0, {{0, 0, "A"}, {0, 30, "B"}}},
    {"leading CR", 0, 0, 100, 20, "\rX", 0, {{0, 15, "X"}}},
    // Narrower than one glyph: one character a line, and the layout ends.
    {"narrow box", 10, 10, 15, 30, "Chk", 0, {{10, 10, "C"}, {10, 25, "h"}, {10, 40, "k"}}},
    {"narrow box centred", 10, 10, 15, 30, "Chk", 1, {{8, 10, "C"}, {8, 25, "h"}, {8, 40, "k"}}},
    {"narrow box keeps CR lines", 10, 10, 14, 30, "Ab\rC", 0, {{10, 10, "Ab"}, {10, 25, "C"}}},
    {"box turned inside out", 10, 10, 5, 30, "AB", 0, {{10, 10, "A"}, {10, 25, "B"}}},
};

INSTANTIATE_TEST_SUITE_P(RenderPlacements, RenderCaption, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<CaptionCase>& info) {
                           std::string name;
                           for (const char* p = info.param.what; *p; ++p)
                             name += isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

}  // namespace
