// The demo programs driven end to end through their headless front-ends:
// scripts of mouse moves, presses, clock jumps and keys in, screenshots and
// tone logs out.
//
// Most runs use a "reading" font in which every row of the glyph of code c
// is the byte c, so that the text of the monitor panel and of the tooltip
// can be read back from the pixels exactly. The start screens are compared
// with reference images drawn with the emulated PC's real ROM font.
#include <unistd.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/demo/demo_run.h"

namespace {

// Screen geometry of the 800 x 600 demo at start-up (forms at their created
// places; see the element table of the program).
constexpr int32_t Black = 0x000000;
constexpr int32_t Face = 0x808080;
constexpr int32_t Light = 0xFFFFFF;
constexpr int32_t Shadow = 0x3C3C3C;
constexpr int32_t Blue = 0x0000FF;

// Points used by several scenarios.
constexpr int ButtonX = 230, ButtonY = 245;        // on "Button 1"
constexpr int Form2BodyX = 260, Form2BodyY = 400;  // Form2's uncovered strip
constexpr int CheckX = 300, CheckY = 295;          // on "Check 1"
constexpr int DesktopX = 5, DesktopY = 200;        // bare desktop

std::string Move(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\n";
}
std::string Click(int x, int y) {
  return Move(x, y) + "press left\nrelease left\n";
}

// A raw 8 x 16 font whose glyph c has every row equal to c. Each test process
// writes a file of its own: ctest runs the cases side by side, and a shared
// file could be read while another process is still writing it.
std::string ReadingFontPath() {
  static std::string path = [] {
    std::string file = std::string(DEMO_RUN_DIR) + "/reading_font16." +
                       std::to_string(static_cast<long>(getpid())) + ".bin";
    std::vector<uint8_t> table(256 * 16);
    for (int code = 0; code < 256; ++code) {
      for (int row = 0; row < 16; ++row) table[code * 16 + row] = code;
    }
    FILE* out = fopen(file.c_str(), "wb");
    EXPECT_NE(out, nullptr);
    fwrite(table.data(), 1, table.size(), out);
    fclose(out);
    return file;
  }();
  static const bool removedAtExit = [] {
    return atexit([] { remove(path.c_str()); }) == 0;
  }();
  (void)removedAtExit;
  return path;
}

DemoRun RunReading(const std::string& script,
                   std::vector<std::string> options = {},
                   const std::string& program = "demo800") {
  options.push_back("--font16 '" + ReadingFontPath() + "'");
  DemoRun run = RunDemo(program, script, options);
  EXPECT_EQ(run.Status, 0) << run.Output;
  return run;
}

// The text drawn in the reading font at (x, y), count cells, with glyph bits
// in colour foreground, read from the cells' top `rows` rows. A cell whose
// rows disagree (something drawn over it, or no text at all) reads as
// '\x01'. Rows below the image are not read.
std::string ReadText(const Image& image, int x, int y, int count,
                     int32_t foreground, int rows = 16) {
  std::string text;
  for (int cell = 0; cell < count; ++cell) {
    int code = -1;
    for (int row = 0; row < rows && y + row < image.Height; ++row) {
      int byte = 0;
      for (int bit = 0; bit < 8; ++bit) {
        if (image.Pixel(x + cell * 8 + bit, y + row) == foreground) {
          byte |= 0x80 >> bit;
        }
      }
      if (code == -1) code = byte;
      if (code != byte) code = 1;
    }
    text += static_cast<char>(code);
  }
  return text;
}

// Panel rows are 15 pixels apart and glyphs 16 high: each row's last pixel
// row lies under the next row, so only the top 15 are read.
std::string PanelText(const Image& shot, int x, int y, int count) {
  return ReadText(shot, x, y, count, Face, 15);
}

#define EXPECT_PANEL_TEXT(shot, x, y, expected)                           \
  EXPECT_EQ(PanelText(shot, x, y, static_cast<int>(sizeof expected) - 1), \
            expected)

// Panel geometry: the flag rows and the columns of ids 1-20.
int ColumnX(int id) { return 16 * id + 120; }
constexpr int FocusRowY = 295, CurrentRowY = 310, ColumnHeadY = 330;
constexpr int LMDownY = 405, LMUpY = 435, LMClickY = 465, ChangeY = 555;

// ---- Start screens -----------------------------------------------------

void ExpectStartScreenMatchesGolden(const std::string& program, int width,
                                    int height) {
  DemoRun run = RunDemo(program, "wait 2\nshot\n");
  ASSERT_EQ(run.Status, 0) << run.Output;
  ASSERT_EQ(run.Shots.size(), 1u);
  const Image& shot = run.Shots[0];
  ASSERT_EQ(shot.Width, width);
  ASSERT_EQ(shot.Height, height);
  const std::string golden = GoldenPath(program + "_start.png");
  if (UpdatingGoldens()) {
    ASSERT_TRUE(WritePng(golden, shot));
    GTEST_SKIP() << "rewrote " << golden;
  }
  Image expected;
  ASSERT_TRUE(ReadPng(golden, &expected)) << golden;
  EXPECT_TRUE(shot == expected) << "start screen differs from " << golden;
}

TEST(DemoStartScreen, MatchesGoldenAt800x600) {
  ExpectStartScreenMatchesGolden("demo800", 800, 600);
}

TEST(DemoStartScreen, MatchesGoldenAt640x480) {
  ExpectStartScreenMatchesGolden("demo640", 640, 480);
}

// ---- Monitor panel -----------------------------------------------------

TEST(DemoPanel, ShowsSixteenColumnsAndTheElementUnderTheMouse) {
  DemoRun run = RunReading(Move(DesktopX, DesktopY) + "wait 1\nshot\n");
  ASSERT_EQ(run.Shots.size(), 1u);
  const Image& shot = run.Shots[0];
  EXPECT_PANEL_TEXT(shot, 0, FocusRowY, "Focus   ID: 0       ");
  EXPECT_PANEL_TEXT(shot, 0, CurrentRowY, "Current ID: 1 Main Form      ");
  EXPECT_PANEL_TEXT(shot, 0, LMDownY, "LMDown      0");
  EXPECT_PANEL_TEXT(shot, 0, ChangeY, "Change      0");
  // Numbers of 10 and more take three cells, and the next column, 16 pixels
  // on, covers their last digit: only 16 shows whole.
  EXPECT_PANEL_TEXT(shot, ColumnX(1), ColumnHeadY,
                    " 1 2 3 4 5 6 7 8 9 1 1 1 1 1 1 16");
  EXPECT_PANEL_TEXT(shot, ColumnX(1), LMDownY,
                    " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
}

TEST(DemoPanel, ColumnsSeventeenToTwentyStayEmpty) {
  // With Form3 and Form2 minimised only the desktop lies right of Form1
  // (x > 400) behind the columns of ids 17-20 (x 392-455).
  DemoRun run = RunReading(Click(450, 280) + Click(400, 260) +
                           Move(DesktopX, DesktopY) + "wait 1\nshot\n");
  ASSERT_EQ(run.Shots.size(), 1u);
  const Image& shot = run.Shots[0];
  EXPECT_PANEL_TEXT(shot, ColumnX(16), ColumnHeadY, " 16");
  for (int y = ColumnHeadY; y < ChangeY + 16; ++y) {
    for (int x = 401; x < ColumnX(21); ++x) {
      ASSERT_EQ(shot.Pixel(x, y), Black) << x << "," << y;
    }
  }
}

TEST(DemoPanel, CurrentRowNamesTheCheckBox) {
  // Form2 first comes to the front, uncovering its check box.
  DemoRun run = RunReading(Click(Form2BodyX, Form2BodyY) +
                           Move(CheckX, CheckY) + "wait 1\nshot\n");
  ASSERT_EQ(run.Shots.size(), 1u);
  EXPECT_PANEL_TEXT(run.Shots[0], 0, CurrentRowY,
                    "Current ID: 6 Check 1      ");
}

TEST(DemoPanel, ButtonColumnFollowsPressAndRelease) {
  DemoRun run = RunReading(Move(ButtonX, ButtonY) + "press left\nshot\n" +
                           "release left\nshot\n");
  ASSERT_EQ(run.Shots.size(), 2u);
  const Image& pressed = run.Shots[0];
  const Image& released = run.Shots[1];
  // Form1, just activated, was repainted over the row's tail after the
  // panel was drawn.
  EXPECT_PANEL_TEXT(pressed, 0, FocusRowY, "Focus   ID: 4 Button 1");
  EXPECT_PANEL_TEXT(pressed, ColumnX(4), LMDownY, "-1");
  EXPECT_PANEL_TEXT(pressed, 0, LMDownY, "LMDown     -1");
  EXPECT_PANEL_TEXT(released, ColumnX(4), LMDownY, " 0");
  EXPECT_PANEL_TEXT(released, ColumnX(4), LMUpY, "-1");
  EXPECT_PANEL_TEXT(released, ColumnX(4), LMClickY, "-1");
}

TEST(DemoPanel, RowsBelowTheSmallScreenAreCut) {
  DemoRun run =
      RunReading(Move(DesktopX, DesktopY) + "wait 1\nshot\n", {}, "demo640");
  ASSERT_EQ(run.Shots.size(), 1u);
  const Image& shot = run.Shots[0];
  ASSERT_EQ(shot.Height, 480);
  EXPECT_PANEL_TEXT(shot, 0, CurrentRowY, "Current ID: 1 Main Form      ");
  // The LMClick row at 465 keeps its upper fifteen rows.
  EXPECT_PANEL_TEXT(shot, 0, LMClickY, "LMClick     0");
}

// ---- Button ------------------------------------------------------------

TEST(DemoButton, ClickFocusesPressesReleasesAndBeeps) {
  DemoRun run = RunReading("wait 1\nshot\n" + Move(ButtonX, ButtonY) +
                           "press left\nshot\nrelease left\nshot\n");
  ASSERT_EQ(run.Shots.size(), 3u);
  // Button 1 spans (212, 235)-(312, 255); Form1's title bar y 200-220.
  const Image& before = run.Shots[0];
  const Image& pressed = run.Shots[1];
  const Image& released = run.Shots[2];
  EXPECT_EQ(before.Pixel(300, 210), Shadow);   // Form1 not active yet
  EXPECT_EQ(before.Pixel(260, 235), Light);    // raised
  EXPECT_EQ(pressed.Pixel(300, 210), Blue);    // focus inside Form1
  EXPECT_EQ(pressed.Pixel(260, 235), Shadow);  // sunken
  EXPECT_EQ(pressed.Pixel(212, 245), Shadow);
  EXPECT_EQ(pressed.Pixel(312, 245), Light);
  EXPECT_EQ(released.Pixel(260, 235), Light);
  EXPECT_EQ(released.Pixel(312, 245), Shadow);
  EXPECT_EQ(run.Tones, (std::vector<std::string>{"500 0.1"}));
}

// ---- Check box and option boxes ---------------------------------------

TEST(DemoCheckBox, EachClickTogglesTheTick) {
  // The tick's first stroke runs through (267, 292) inside the indicator
  // square at (265, 288).
  DemoRun run = RunReading(Click(Form2BodyX, Form2BodyY) + "shot\n" +
                           Click(CheckX, CheckY) + "shot\n" +
                           Click(CheckX, CheckY) + "shot\n");
  ASSERT_EQ(run.Shots.size(), 3u);
  EXPECT_EQ(run.Shots[0].Pixel(267, 292), Face);
  EXPECT_EQ(run.Shots[1].Pixel(267, 292), Black);
  EXPECT_EQ(run.Shots[2].Pixel(267, 292), Face);
}

TEST(DemoOptionBoxes, EachGroupKeepsOneSelection) {
  // Form3 is first dragged 200 pixels right, out from under the panel. Its
  // option k is then at (482, 300 + 20k) with its dot at (490, 308 + 20k);
  // option 1-k in the frame is at (492, 400 + 20k), dot at (500, 408 + 20k).
  auto dotOnForm = [](int k) { return 308 + 20 * k; };
  auto dotInFrame = [](int k) { return 408 + 20 * k; };
  DemoRun run =
      RunReading(Move(300, 280) + "press left\n" + Move(500, 280) +
                 "release left\n" + Click(550, 349) + "shot\n" +
                 Click(550, 429) + "shot\n" + Click(550, 309) + "shot\n");
  ASSERT_EQ(run.Shots.size(), 3u);
  struct Expected {
    int formSelected, frameSelected;  // -1: none
  };
  const Expected expected[3] = {{2, -1}, {2, 1}, {0, 1}};
  for (int shot = 0; shot < 3; ++shot) {
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(run.Shots[shot].Pixel(490, dotOnForm(k)),
                k == expected[shot].formSelected ? Black : Face)
          << "shot " << shot << " option " << k + 1;
      EXPECT_EQ(run.Shots[shot].Pixel(500, dotInFrame(k)),
                k == expected[shot].frameSelected ? Black : Face)
          << "shot " << shot << " option 1-" << k + 1;
    }
  }
}

// ---- Window actions ----------------------------------------------------

TEST(DemoWindow, MaximiseAndRestoreForm1) {
  // Maximise box of Form1 around (370, 210); once maximised over the work
  // area (1, 20)-(799, 580) its restore box is around (769, 30).
  DemoRun run =
      RunReading(Click(370, 210) + "shot\n" + Click(769, 30) + "shot\n");
  ASSERT_EQ(run.Shots.size(), 2u);
  const Image& maximised = run.Shots[0];
  const Image& restored = run.Shots[1];
  EXPECT_EQ(maximised.Pixel(400, 30), Blue);
  EXPECT_EQ(maximised.Pixel(600, 500), Face);
  EXPECT_EQ(maximised.Pixel(1, 20), Light);
  EXPECT_EQ(maximised.Pixel(799, 300), Shadow);
  EXPECT_EQ(restored.Pixel(400, 30), Black);
  EXPECT_EQ(restored.Pixel(600, 500), Black);
  EXPECT_EQ(restored.Pixel(300, 210), Blue);
  EXPECT_EQ(restored.Pixel(200, 300), Light);  // left edge back at 200
  EXPECT_TRUE(run.Tones.empty());
}

TEST(DemoWindow, MinimiseIntoTheFormsSlot) {
  struct Case {
    const char* form;
    int boxX, boxY;          // the minimise box
    int slotX;               // 100 per ordinary form created before it
    int vacatedX, vacatedY;  // a point the form covered alone
    std::vector<std::string> tones;
  };
  const Case cases[] = {
      {"Form1", 350, 210, 0, 220, 300, {"500 1"}},
      {"Form3", 450, 280, 200, 480, 480, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    DemoRun run =
        RunReading(Click(c.boxX, c.boxY) + Move(DesktopX, DesktopY) + "shot\n");
    ASSERT_EQ(run.Shots.size(), 1u);
    const Image& shot = run.Shots[0];
    EXPECT_EQ(shot.Pixel(c.slotX + 50, 590), Blue);  // its title bar
    EXPECT_EQ(shot.Pixel(c.slotX, 580), Light);
    EXPECT_EQ(shot.Pixel(c.vacatedX, c.vacatedY), Black);
    EXPECT_EQ(run.Tones, c.tones);
  }
}

class DemoDrag : public ::testing::TestWithParam<bool> {
 protected:
  bool WithXms() const { return GetParam(); }
  std::vector<std::string> Options() const {
    return WithXms() ? std::vector<std::string>{}
                     : std::vector<std::string>{"--no-xms"};
  }
};

TEST_P(DemoDrag, TitleBarDragMovesForm1) {
  // Form1 from (200, 200) to (250, 220): the drag moves the mouse by
  // (50, 20) from a point of its title bar. The probes keep clear of the
  // panel (x < 400 from y = 295 down).
  DemoRun run = RunReading(Move(250, 210) + "press left\n" + Move(300, 230) +
                               "shot\nrelease left\n" +
                               Move(DesktopX, DesktopY) + "shot\n",
                           Options());
  ASSERT_EQ(run.Shots.size(), 2u);
  const Image& dragging = run.Shots[0];
  const Image& moved = run.Shots[1];
  // Without extended memory nothing could put the screen back under an
  // outline, so none is drawn; the drag itself works the same.
  EXPECT_EQ(dragging.Pixel(440, 420), WithXms() ? Blue : Face);
  EXPECT_EQ(dragging.Pixel(220, 260), Face);  // Form1 still at its place
  EXPECT_EQ(moved.Pixel(220, 260), Black);
  EXPECT_EQ(moved.Pixel(350, 230), Blue);    // its title bar, now on top
  EXPECT_EQ(moved.Pixel(440, 420), Shadow);  // its bottom edge
  EXPECT_EQ(moved.Pixel(450, 300), Shadow);  // its right edge
}

TEST_P(DemoDrag, GripResizesForm3) {
  // Form3 (270, 270)-(500, 510) pulled by its grip to 280 x 270.
  DemoRun run = RunReading(Move(495, 505) + "press left\n" + Move(545, 535) +
                               "shot\nrelease left\n" +
                               Move(DesktopX, DesktopY) + "shot\n",
                           Options());
  ASSERT_EQ(run.Shots.size(), 2u);
  const Image& dragging = run.Shots[0];
  const Image& resized = run.Shots[1];
  EXPECT_EQ(dragging.Pixel(520, 540), WithXms() ? Blue : Black);
  EXPECT_EQ(dragging.Pixel(540, 530), Black);
  EXPECT_EQ(resized.Pixel(540, 530), Face);
  EXPECT_EQ(resized.Pixel(520, 540), Shadow);  // bottom edge
  EXPECT_EQ(resized.Pixel(550, 400), Shadow);  // right edge
  EXPECT_EQ(resized.Pixel(470, 280), Blue);    // title bar of the active form
}

TEST(DemoDragWithoutXms, EndsOnTheSameScreen) {
  const std::string script =
      Move(250, 210) + "press left\n" + Move(300, 230) + "release left\n" +
      Move(495, 505) + "press left\n" + Move(545, 535) + "release left\n" +
      Move(DesktopX, DesktopY) + "shot\n";
  DemoRun with = RunReading(script);
  DemoRun without = RunReading(script, {"--no-xms"});
  ASSERT_EQ(with.Shots.size(), 1u);
  ASSERT_EQ(without.Shots.size(), 1u);
  EXPECT_TRUE(with.Shots[0] == without.Shots[0]);
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoDrag, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Xms" : "NoXms";
                         });

// ---- Tooltip -----------------------------------------------------------

// The tip sits 8 right of and 16 below the mouse: black on dark grey.
bool TooltipAt(const Image& shot, int mouseX, int mouseY) {
  const int x = mouseX + 8, y = mouseY + 16;
  if (ReadText(shot, x, y, 16, Black) != "Fucking Tip text") return false;
  for (int row = y; row < y + 16; ++row) {
    for (int column = x; column < x + 128; ++column) {
      const int32_t pixel = shot.Pixel(column, row);
      if (pixel != Black && pixel != Shadow) return false;
    }
  }
  return true;
}

TEST(DemoTooltip, AppearsAfterMoreThanTwoSecondsAtRest) {
  DemoRun run =
      RunReading(Move(ButtonX, ButtonY) + "wait 1\nshot\n" +
                 "sleep 1.5\nwait 1\nshot\n" + "sleep 1.0\nwait 1\nshot\n");
  ASSERT_EQ(run.Shots.size(), 3u);
  EXPECT_FALSE(TooltipAt(run.Shots[0], ButtonX, ButtonY));
  EXPECT_FALSE(TooltipAt(run.Shots[1], ButtonX, ButtonY));
  EXPECT_TRUE(TooltipAt(run.Shots[2], ButtonX, ButtonY));
}

TEST(DemoTooltip, OnePixelMoveRestartsTheDelay) {
  DemoRun run = RunReading(
      Move(ButtonX, ButtonY) + "sleep 1.5\n" + Move(ButtonX + 1, ButtonY) +
      "sleep 1.0\nwait 1\nshot\n" + "sleep 1.5\nwait 1\nshot\n");
  ASSERT_EQ(run.Shots.size(), 2u);
  EXPECT_FALSE(TooltipAt(run.Shots[0], ButtonX + 1, ButtonY));
  EXPECT_TRUE(TooltipAt(run.Shots[1], ButtonX + 1, ButtonY));
}

TEST(DemoTooltip, AfterMidnightWaitsForTheNextMove) {
  // The clock starts at ten in the morning; 14 hours on it reads just past
  // midnight, earlier than the last move, so the rest never counts until the
  // mouse moves over the button again.
  DemoRun run = RunReading(
      Move(ButtonX, ButtonY) + "sleep 50400\n" + "sleep 3\nwait 1\nshot\n" +
      Move(ButtonX, ButtonY + 1) + "sleep 2.5\nwait 1\nshot\n");
  ASSERT_EQ(run.Shots.size(), 2u);
  EXPECT_FALSE(TooltipAt(run.Shots[0], ButtonX, ButtonY));
  EXPECT_TRUE(TooltipAt(run.Shots[1], ButtonX, ButtonY + 1));
}

// ---- Tones -------------------------------------------------------------

TEST(DemoTones, Form2ComingToTheFrontPlaysThreeTones) {
  // The second click finds Form2 active already: no more tones.
  DemoRun run = RunReading(Click(Form2BodyX, Form2BodyY) +
                           Click(Form2BodyX, Form2BodyY + 10));
  EXPECT_EQ(run.Tones,
            (std::vector<std::string>{"500 0.1", "1500 1", "500 0.1"}));
}

TEST(DemoTones, Form1CloseAndMinimiseBoxesBeep) {
  // Close box around (390, 210): reported, the form stays. Then the
  // minimise box around (350, 210).
  DemoRun run = RunReading(Click(390, 210) + Click(350, 210));
  EXPECT_EQ(run.Tones, (std::vector<std::string>{"500 1", "500 1"}));
}

// ---- End of the run ----------------------------------------------------

TEST(DemoEnd, AKeyEndsTheRunEvenWithAButtonHeld) {
  // The key comes while the left button is still down over the button; the
  // pass that reads it is the last.
  DemoRun run = RunReading(Move(ButtonX, ButtonY) + "press left\nshot\nkey\n");
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Shots.size(), 1u);
  EXPECT_TRUE(run.Tones.empty());
}

}  // namespace
