// Drawing only what changed must leave the screen exactly as drawing
// everything does, after every single pass. Each session of mouse input is
// played twice on a fresh emulated PC, once with DemoDrawEverything and once
// without, and the whole screen (with the pixels the cursor keeps under it
// and its place) is compared pass by pass. Every session runs with and
// without an XMS driver (with one, drags show their outline), with the
// emulated PC's own ROM font and with a font whose glyphs use their first
// and last pixel rows, at each of the three ROM font sizes (the 16-row one
// makes the panel's rows, 15 pixels apart, overlap by a row). Each damaged
// area the panel draws again is then left out on purpose, and some session
// must catch it.
#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "gui/demo/demo.h"
#include "gui/elements.h"
#include "mouse/mouse.h"
#include "pc/emu/machine.h"
#include "svga/raster.h"
#include "tests/reliability/demo_harness.h"

namespace {

using reliability::BoxesOf;
using reliability::DemoHarness;
using reliability::FormBoxes;
using reliability::MouseEvent;
using reliability::MoveTo;
using reliability::Press;
using reliability::Release;
using reliability::Rest;

constexpr int16_t Form1 = 3, Form2 = 5, Form3 = 7;
constexpr emu::MouseButton Right = emu::MouseButton::Right;

void Rests(DemoHarness& h, int count) {
  for (int i = 0; i < count; ++i) h.Queue(Rest());
}

void Click(DemoHarness& h, int32_t x, int32_t y) {
  h.Queue({MoveTo(x, y), Rest(), Press(), Rest(), Release()});
  Rests(h, 3);
}

// From (x0, y0) to (x1, y1) in `steps` moves, one a pass.
void Glide(DemoHarness& h, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int steps) {
  for (int i = 0; i <= steps; ++i)
    h.Queue(MoveTo(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps));
}

// A press, moves a pass apart while the button is held (inside a drag's
// loop when the press starts one), and the release.
void Drag(DemoHarness& h, int32_t x0, int32_t y0, std::vector<std::pair<int32_t, int32_t>> path,
          emu::MouseButton button = emu::MouseButton::Left) {
  h.Queue({MoveTo(x0, y0), Rest(), Press(button), Rest()});
  int32_t x = x0, y = y0;
  for (auto [tx, ty] : path) {
    Glide(h, x, y, tx, ty, 12);
    x = tx, y = ty;
  }
  h.Queue(Release(button));
  Rests(h, 3);
}

struct Session {
  const char* name;
  // Queues input and runs it, in stages where a later aim depends on the
  // state (a form's place after a window action).
  std::function<void(DemoHarness&)> play;
};

const std::vector<Session>& Sessions() {
  static const std::vector<Session> sessions = {
      {"Idle", [](DemoHarness& h) { Rests(h, 20); }},
      {"GlideOverFormsAndPanel",
       [](DemoHarness& h) {
         Glide(h, 5, 280, 470, 575, 150);
         Glide(h, 470, 400, 0, 420, 120);
         Glide(h, 140, 600, 400, 290, 100);
         Rests(h, 5);
       }},
      {"ButtonClickTooltipAndTones",
       [](DemoHarness& h) {
         Click(h, 262, 245);
         Rests(h, 220);  // past the two seconds: the tooltip
         h.Queue(MoveTo(263, 246));
         Rests(h, 220);
         Glide(h, 263, 246, 180, 420, 40);  // away across the panel
         Click(h, 265, 260);                // Form2 to the front: three tones
       }},
      {"CheckAndOptionClicks",
       [](DemoHarness& h) {
         Click(h, 265, 295);  // the check box in Form3's shadow
         Click(h, 280, 280);  // Form3 to the front again
         Click(h, 380, 308);
         Click(h, 380, 328);
         Click(h, 350, 409);  // inside "Options in Frame"
         Click(h, 350, 429);
       }},
      {"TitleDragsAcrossThePanel",
       [](DemoHarness& h) {
         Drag(h, 280, 280, {{120, 400}, {300, 560}, {200, 330}});
         h.RunQueued();
         const FormBoxes b = BoxesOf(Form1);
         Drag(h, b.TitleX(), b.TitleY(), {{b.TitleX() - 150, b.TitleY() + 160}});
         h.RunQueued();
         // Resting on the button now puts the tooltip over the panel.
         const FormBoxes moved = BoxesOf(Form1);
         h.Queue(MoveTo(moved.left + 62, moved.top + 45));
         Rests(h, 220);
         h.Queue(MoveTo(moved.left + 64, moved.top + 44));
         Rests(h, 220);
         Glide(h, moved.left + 64, moved.top + 44, 20, 560, 30);
       }},
      {"GripResizesAcrossThePanel",
       [](DemoHarness& h) {
         Click(h, 260, 258);  // Form2 to the front: its grip is uncovered
         h.RunQueued();
         const FormBoxes b = BoxesOf(Form2);
         Drag(h, b.GripX(), b.GripY(), {{150, 560}, {420, 330}, {600, 590}});
         h.RunQueued();
         const FormBoxes c = BoxesOf(Form2);
         Drag(h, c.GripX(), c.GripY(), {{c.GripX() - 300, c.GripY() - 150}});
       }},
      {"MinimiseMaximiseRestore",
       [](DemoHarness& h) {
         FormBoxes b = BoxesOf(Form1);
         Click(h, b.MinimizeX(), b.BoxY());
         h.RunQueued();
         b = BoxesOf(Form1);  // in its slot at the bottom
         Click(h, b.MaximizeX(), b.BoxY());
         h.RunQueued();
         b = BoxesOf(Form1);
         Click(h, b.MaximizeX(), b.BoxY());
         h.RunQueued();
         b = BoxesOf(Form1);  // maximised
         Glide(h, b.MaximizeX(), b.BoxY(), 100, 450, 20);
         Click(h, b.MaximizeX(), b.BoxY());
         h.RunQueued();
         b = BoxesOf(Form3);
         Click(h, b.MinimizeX(), b.BoxY());
         Glide(h, 300, 590, 50, 300, 30);
       }},
      {"RightButtonDragOverThePanel",
       [](DemoHarness& h) {
         Drag(h, 50, 400, {{400, 560}, {200, 300}, {100, 500}}, Right);
         Drag(h, 300, 450, {{20, 350}}, Right);  // starting on Form3
       }},
  };
  return sessions;
}

// The screen, the cursor's place and what it keeps under it, after a pass.
uint64_t StateHash() {
  const emu::VideoModeView mode = emu::CurrentVideoMode();
  const uint8_t* memory = emu::VideoMemory();
  uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](const uint8_t* bytes, size_t count) {
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
      uint64_t word;
      memcpy(&word, bytes + i, 8);
      hash = (hash ^ word) * 1099511628211ull;
    }
    for (; i < count; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  };
  mix(memory, size_t(mode.height) * mode.bytesPerScanLine);
  mix(CursorBackground, sizeof CursorBackground);
  const int16_t cursor[3] = {int16_t(CursorShown), CursorX, CursorY};
  mix(reinterpret_cast<const uint8_t*>(cursor), sizeof cursor);
  return hash;
}

// The font the demo draws with: the built-in ROM tables, or tables whose
// every glyph sets its top and bottom pixel rows, differently from each
// other and from glyph to glyph, so that where two rows of text overlap the
// screen shows which of them was drawn last.
struct Font {
  const char* name;
  int rows;  // 0: the built-in tables and the demo's own 8 x 16 choice
};
const Font Fonts[] = {{"RomFont", 0}, {"EdgeRows16", 16}, {"EdgeRows14", 14}, {"EdgeRows8", 8}};

std::vector<uint8_t> EdgeRowsTable(int rows) {
  std::vector<uint8_t> table(256 * rows);
  for (int c = 0; c < 256; ++c)
    for (int r = 0; r < rows; ++r)
      table[c * rows + r] = r == 0 ? uint8_t(0xF0 | (c & 0x0F))
                            : r == rows - 1 ? uint8_t(0x0F | (c & 0xF0))
                                            : uint8_t(c);
  return table;
}

emu::MachineConfig Config(bool xms, const Font& font) {
  emu::MachineConfig config;
  config.xmsInstalled = xms;
  if (font.rows != 0) {
    config.font8 = EdgeRowsTable(8);
    config.font14 = EdgeRowsTable(14);
    config.font16 = EdgeRowsTable(16);
  }
  return config;
}

// The demo picks the 8 x 16 font itself; the other sizes are chosen after
// its start-up, as a program of one's own could.
void SelectFont(const Font& font) {
  if (font.rows == 8) SelectRomFont(RomFont8x8);
  if (font.rows == 14) SelectRomFont(RomFont8x14);
}

struct Played {
  std::vector<uint64_t> hashes;  // one a pass
  std::string problem;
};

Played Play(const Session& session, const Font& font, bool xms, bool everything,
            int16_t dropped) {
  DemoHarness h;
  h.Start(Config(xms, font));
  SelectFont(font);
  DemoDrawEverything = everything;
  DemoDroppedDamage = dropped;
  Played run;
  h.afterEachPass = [&run] { run.hashes.push_back(StateHash()); };
  session.play(h);
  h.RunQueued();
  run.problem = h.problem();
  return run;
}

// The first pass after which the two runs differ, or -1.
long FirstDifference(const Played& a, const Played& b) {
  const size_t n = std::min(a.hashes.size(), b.hashes.size());
  for (size_t i = 0; i < n; ++i)
    if (a.hashes[i] != b.hashes[i]) return long(i);
  return a.hashes.size() == b.hashes.size() ? -1 : long(n);
}

class DemoIdentity : public ::testing::TestWithParam<std::tuple<size_t, size_t>> {};

TEST_P(DemoIdentity, EveryPassLeavesTheScreenOfDrawingEverything) {
  const Session& session = Sessions()[std::get<0>(GetParam())];
  const Font& font = Fonts[std::get<1>(GetParam())];
  for (bool xms : {true, false}) {
    SCOPED_TRACE(xms ? "with XMS" : "without XMS");
    const Played everything = Play(session, font, xms, true, DemoDamageNone);
    const Played changed = Play(session, font, xms, false, DemoDamageNone);
    EXPECT_EQ(everything.problem, "");
    EXPECT_EQ(changed.problem, "");
    EXPECT_GT(everything.hashes.size(), 5u);
    EXPECT_EQ(FirstDifference(everything, changed), -1)
        << "the screens differ after pass " << FirstDifference(everything, changed) << " of "
        << everything.hashes.size();
  }
}

INSTANTIATE_TEST_SUITE_P(Sessions, DemoIdentity,
                         ::testing::Combine(::testing::Range<size_t>(0, Sessions().size()),
                                            ::testing::Range<size_t>(0, std::size(Fonts))),
                         [](const auto& info) {
                           return std::string(Sessions()[std::get<0>(info.param)].name) + "_" +
                                  Fonts[std::get<1>(info.param)].name;
                         });

// Leaving out one kind of damage must show: some session's screens differ.
// The panel's changed texts overlap their neighbours only by the glyphs'
// edge rows, which the ROM font leaves blank: the edge-row font shows them.
class DemoIdentityBroken : public ::testing::TestWithParam<int16_t> {};

TEST_P(DemoIdentityBroken, SomeSessionSeesTheMissingDamage) {
  const int16_t dropped = GetParam();
  const Font& font = Fonts[dropped == DemoDamageChanges ? 1 : 0];
  bool caught = false;
  for (const Session& session : Sessions()) {
    if (Play(session, font, true, false, dropped).hashes !=
        Play(session, font, true, true, DemoDamageNone).hashes) {
      caught = true;
      break;
    }
  }
  EXPECT_TRUE(caught) << "no session tells the broken drawing from the plain one";
}

INSTANTIATE_TEST_SUITE_P(Damage, DemoIdentityBroken,
                         ::testing::Values(DemoDamageCursor, DemoDamageTooltip,
                                           DemoDamagePainted, DemoDamageChanges),
                         [](const ::testing::TestParamInfo<int16_t>& info) {
                           switch (info.param) {
                             case DemoDamageCursor: return std::string("CursorPlaces");
                             case DemoDamageTooltip: return std::string("Tooltip");
                             case DemoDamageChanges: return std::string("ChangedPanelTexts");
                             default: return std::string("PaintedForms");
                           }
                         });

}  // namespace
