// Input soak of the demo: seeded mouse input of every kind (moves anywhere,
// off the screen too, every button alone and together, drags of title bars
// and grips far past the screen, clicks on every box in every window state,
// long rests), with the toolkit's invariants checked after every pass.
//
// The short run is part of the test command; RELIABILITY_SOAK_EVENTS sets
// the count for the long one (see tests/reliability/README.md).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <set>
#include <string>

#include "gui/demo/demo.h"
#include "gui/elements.h"
#include "tests/reliability/demo_harness.h"
#include "tests/reliability/raster_ops.h"
#include "xms/xms.h"

namespace reliability {
namespace {

using emu::MouseButton;

constexpr uint64_t ShortRunEvents = 4000;

uint64_t SoakEvents() {
  const char* text = getenv("RELIABILITY_SOAK_EVENTS");
  return text && *text ? strtoull(text, nullptr, 10) : ShortRunEvents;
}

class SoakGenerator {
 public:
  explicit SoakGenerator(uint32_t seed) : random_{seed} {}

  // Queues the next burst: one gesture of a user, or a random motion.
  void Next(DemoHarness& h) {
    const uint32_t pick = random_.Next() % 100;
    if (pick < 12) h.Queue(MoveTo(X(), Y()));
    else if (pick < 45) ClickABox(h);
    else if (pick < 68) Drag(h);
    else if (pick < 82) Buttons(h);
    else if (pick < 84) LongRest(h);
    else h.Queue(Rest());
  }

  // The inside of a drag that outlasted its gesture: mostly more motion
  // far off the screen, sometimes the release.
  void DuringDrag(DemoHarness& h) {
    if (random_.Chance(85)) h.Queue(MoveTo(FarX(), FarY()));
    else h.Queue(Release(MouseButton::Left));
  }

 private:
  int32_t Width() const { return DemoScreenWidth; }
  int32_t Height() const { return DemoScreenHeight; }
  int32_t X() {
    return random_.Chance(5) ? random_.Between(-32768, 32767)
                             : random_.Between(-300, Width() + 300);
  }
  int32_t Y() {
    return random_.Chance(5) ? random_.Between(-32768, 32767)
                             : random_.Between(-300, Height() + 300);
  }
  int32_t FarX() { return random_.Between(-6000, Width() + 6000); }
  int32_t FarY() { return random_.Between(-6000, Height() + 6000); }

  MouseButton AnyButton() {
    switch (random_.Next() % 3) {
      case 0: return MouseButton::Left;
      case 1: return MouseButton::Right;
      default: return MouseButton::Middle;
    }
  }

  int16_t AnyForm() { return DemoFormIds[random_.Next() % 3]; }

  int16_t TopmostForm() {
    for (int i = StackingSize - 1; i > 0; --i)
      if (StackingList[i] != 0) return StackingList[i];
    return AnyForm();
  }

  // The form a press on its title bar really reaches, if any is in its
  // normal state (only those move); else any.
  int16_t TopmostNormalForm() {
    for (int i = StackingSize - 1; i > 0; --i) {
      const int16_t id = StackingList[i];
      if (id != 0 && GetProperty(id, PropWindowState) == WindowNormal) return id;
    }
    return AnyForm();
  }

  // A point on one of the places a user aims at: a title bar, one of the
  // three boxes, the grip, or one of the controls.
  void Target(int32_t* x, int32_t* y) {
    const uint32_t pick = random_.Next() % 100;
    // Mostly the form in front, whose boxes no other form covers.
    const int16_t form = pick < 10 ? DesktopId : pick < 60 ? TopmostForm() : AnyForm();
    const FormBoxes b = BoxesOf(form);
    switch (random_.Next() % 6) {
      case 0: *x = b.TitleX() + random_.Between(0, 30); *y = b.TitleY(); return;
      case 1: *x = b.CloseX(); *y = b.BoxY(); return;
      case 2: *x = b.MaximizeX(); *y = b.BoxY(); return;
      case 3: *x = b.MinimizeX(); *y = b.BoxY(); return;
      case 4: *x = b.GripX(); *y = b.GripY(); return;
      default: {
        const int16_t id = int16_t(random_.Between(2, 16));
        *x = GetProperty(id, PropAbsLeft) + GetProperty(id, PropWidth) / 2;
        *y = GetProperty(id, PropAbsTop) + GetProperty(id, PropHeight) / 2;
      }
    }
  }

  void ClickABox(DemoHarness& h) {
    int32_t x, y;
    Target(&x, &y);
    const MouseButton b = random_.Chance(75) ? MouseButton::Left : AnyButton();
    h.Queue({MoveTo(x, y), Press(b), Release(b)});
    if (random_.Chance(20)) h.Queue({Press(b), Release(b)});  // a double click
  }

  // A press on a title bar or a grip, motion far past the screen, and the
  // end: the release, or a second button that changes the button state.
  void Drag(DemoHarness& h) {
    const FormBoxes b = BoxesOf(random_.Chance(70) ? TopmostNormalForm() : AnyForm());
    const bool grip = random_.Chance(35);
    int32_t x = b.GripX(), y = b.GripY();
    if (!grip) {
      // Forms dragged far off keep only part of their title bar on the
      // screen: aim at that part.
      const int32_t first = std::max<int32_t>(b.left + 1, 0);
      const int32_t last = std::min<int32_t>(b.left + b.width - 61, Width() - 1);
      x = first <= last ? random_.Between(first, last) : b.TitleX();
      y = b.TitleY();
    }
    // The rest lets the press reach a main-loop sample before anything
    // moves: a drag measures from where the mouse is when it begins.
    h.Queue({MoveTo(x, y), Press(MouseButton::Left), Rest()});
    const int moves = random_.Between(1, 6);
    for (int i = 0; i < moves; ++i)
      h.Queue(MoveTo(random_.Chance(50) ? FarX() : X(), random_.Chance(50) ? FarY() : Y()));
    // Mostly end where the form stays within reach, or forms would drift
    // off the screen one drag at a time and nothing would be left to drag.
    if (random_.Chance(95))
      h.Queue(MoveTo(x + random_.Between(-100, Width() - 200) - b.left,
                     y + random_.Between(0, Height() - 60) - b.top));
    if (random_.Chance(15)) {
      const MouseButton other = random_.Chance(50) ? MouseButton::Right : MouseButton::Middle;
      h.Queue({Press(other), Release(MouseButton::Left), Release(other)});
    } else {
      h.Queue(Release(MouseButton::Left));
    }
  }

  // Buttons pressed alone or together and let go in any order.
  void Buttons(DemoHarness& h) {
    const MouseButton all[3] = {MouseButton::Left, MouseButton::Right, MouseButton::Middle};
    const uint32_t set = 1 + random_.Next() % 7;
    for (int i = 0; i < 3; ++i)
      if (set & (1u << i)) h.Queue(Press(all[i]));
    if (random_.Chance(30)) h.Queue(MoveTo(X(), Y()));
    const int first = random_.Between(0, 2);
    for (int k = 0; k < 3; ++k) {
      const int i = (first + k) % 3;
      if (set & (1u << i)) h.Queue(Release(all[i]));
    }
  }

  void LongRest(DemoHarness& h) {
    const int passes = random_.Between(50, 150);
    for (int i = 0; i < passes; ++i) h.Queue(Rest());
  }

  Random random_;
};

// Blocks the XMS layer still hands out; a drag that kept one would lower it.
int FreeXmsBlocks() {
  uint16_t handles[64];
  int count = 0;
  while (count < 64 && (handles[count] = XmsAlloc(1)) != 0) ++count;
  for (int i = 0; i < count; ++i) XmsFree(handles[i]);
  return count;
}

// Which window reactions the run produced, by the state the form was in:
// the soak is meant to reach every box in every window state.
class WindowEventCoverage {
 public:
  void Before() {
    for (int i = 0; i < 3; ++i) states_[i] = GetProperty(DemoFormIds[i], PropWindowState);
  }
  void After() {
    static const struct {
      int16_t property;
      const char* name;
    } events[] = {{PropCloseClick, "close"},
                  {PropMaximized, "maximise"},
                  {PropRestored, "restore"},
                  {PropMinimized, "minimise"}};
    for (int i = 0; i < 3; ++i)
      for (const auto& e : events)
        if (GetProperty(DemoFormIds[i], e.property))
          seen_.insert(std::string(e.name) + " from " + StateName(states_[i]));
  }
  // What a user can do with the three boxes: close in any state, maximise
  // a normal form, restore a maximised or minimised one, minimise in any.
  std::string Missing() const {
    std::string missing;
    for (const char* want :
         {"close from normal", "close from maximised", "close from minimised",
          "maximise from normal", "restore from maximised", "restore from minimised",
          "minimise from normal", "minimise from maximised", "minimise from minimised"})
      if (!seen_.count(want)) missing += std::string(missing.empty() ? "" : ", ") + want;
    return missing;
  }

 private:
  static const char* StateName(int16_t state) {
    return state == WindowMaximized ? "maximised" : state == WindowMinimized ? "minimised" : "normal";
  }
  int16_t states_[3] = {};
  std::set<std::string> seen_;
};

// The machines the soak runs on: the usual one, and those that change what
// a drag can do (no outline, far positions, sixteen times the bank moves).
struct SoakMachine {
  const char* name;
  void (*apply)(emu::MachineConfig&);
};
const SoakMachine SoakMachines[] = {
    {"Default", [](emu::MachineConfig&) {}},
    {"MouseUnclamped", [](emu::MachineConfig& c) { c.faults.mouseUnclamped = true; }},
    {"NoXms", [](emu::MachineConfig& c) { c.xmsInstalled = false; }},
    {"Granularity4k", [](emu::MachineConfig& c) { c.profile = emu::AdapterProfile::Gran4k; }},
};

class ReliabilityDemoSoak : public ::testing::TestWithParam<size_t> {};

TEST_P(ReliabilityDemoSoak, InvariantsHoldAfterEveryPassOfSeededInput) {
  const SoakMachine& machine = SoakMachines[GetParam()];
  emu::MachineConfig config;
  machine.apply(config);
  DemoHarness h;
  h.Start(config);
  const int freeAtStart = FreeXmsBlocks();
  SoakGenerator generator(0xC0FFEE ^ uint32_t(DemoScreenWidth) ^ uint32_t(GetParam() << 20));
  h.onDragStarved = [&](DemoHarness& harness) { generator.DuringDrag(harness); };
  WindowEventCoverage coverage;
  h.beforeEachPass = [&] { coverage.Before(); };
  h.afterEachPass = [&] { coverage.After(); };
  const uint64_t events = SoakEvents();
  while (h.eventsGiven() < events && h.problem().empty()) {
    generator.Next(h);
    h.RunQueued(0);
  }
  h.RunQueued(3);
  EXPECT_EQ(h.problem(), "");
  // The gestures really reached the window actions. (Measured on the
  // short run's length: in a long run an unclamped mouse can leave every
  // form far off the screen, out of reach of further drags.)
  EXPECT_GT(h.drags(), std::min(events, ShortRunEvents) / 200) << "passes " << h.passes();
  EXPECT_EQ(coverage.Missing(), "") << "window reactions never reached";
  // Only the directory block outlives a drag.
  EXPECT_EQ(FreeXmsBlocks(), freeAtStart - (DirectoryHandle != 0 ? 1 : 0))
      << "XMS blocks leaked by " << h.drags() << " drags";
  RecordProperty("events", std::to_string(h.eventsGiven()));
  RecordProperty("passes", std::to_string(h.passes()));
  RecordProperty("drags", std::to_string(h.drags()));
  for (int16_t form : DemoFormIds) {
    const FormBoxes b = BoxesOf(form);
    printf("form %d at %d,%d size %dx%d state %d\n", form, b.left, b.top, b.width, b.height,
           GetProperty(form, PropWindowState));
  }
  printf("soak %s %dx%d: %llu events, %llu passes, %llu drags, longest drag %u waits\n",
         machine.name, DemoScreenWidth, DemoScreenHeight, (unsigned long long)h.eventsGiven(),
         (unsigned long long)h.passes(), (unsigned long long)h.drags(), h.longestDrag());
}

INSTANTIATE_TEST_SUITE_P(Reliability, ReliabilityDemoSoak,
                         ::testing::Range<size_t>(0, sizeof SoakMachines / sizeof SoakMachines[0]),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return std::string(SoakMachines[info.param].name);
                         });

}  // namespace
}  // namespace reliability
