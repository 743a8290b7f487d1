// The element toolkit on the emulated PC: a 32-bit VESA mode, the demo's
// elements, main-loop passes, and mouse events fed through the emulated
// mouse driver. Events for the inside of a drag come from a queue that the
// input hook hands out one per wait of the drag loop.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "elements_fixture.h"
#include "mouse/mouse.h"
#include "pc/emu/machine.h"
#include "pc/platform.h"
#include "svga/raster.h"
#include "vesa/vesa.h"
#include "xms/xms.h"

struct MouseStep {
  enum What { Motion, LeftDown, LeftUp, RightDown, RightUp } what;
  int16_t x = 0, y = 0;
};
inline MouseStep MoveTo(int16_t x, int16_t y) { return {MouseStep::Motion, x, y}; }
inline MouseStep Step(MouseStep::What what) { return {what, 0, 0}; }

class ElementsMachineTest : public ::testing::Test {
 protected:
  // Without the demo's elements the toolkit is empty: the test makes its own.
  void StartDesktop(int16_t width = 800, int16_t height = 600,
                    bool demoElements = true) {
    emu::ResetMachine();
    emu::SetConsoleEcho(false);
    // The core's state is its own and outlives a machine reset.
    ResetRaster();
    ResetMouse();
    ResetXms();
    ResetVesa();
    ResetToolkit(width, height);
    if (demoElements) CreateDemoElements(d);
    SetVesaMode(width, height, 32);
    XmsDetect();
    dragSteps.clear();
    starvedWaits = 0;
    emu::SetInputHook([this](emu::PollKind kind) {
      if (kind != emu::PollKind::WaitPoll || feeding) return true;
      if (dragSteps.empty()) {
        // A drag waiting with nothing left to come would wait for ever:
        // count it and, past any sane number, end it with a press.
        if (++starvedWaits == 100000) Inject(Step(MouseStep::LeftDown));
        return false;
      }
      Inject(dragSteps.front());
      dragSteps.pop_front();
      return true;
    });
  }
  void TearDown() override { emu::SetInputHook(nullptr); }

  static void Inject(const MouseStep& s) {
    switch (s.what) {
      case MouseStep::Motion: emu::InjectMouseMotion(s.x, s.y); break;
      case MouseStep::LeftDown: emu::InjectMouseButton(emu::MouseButton::Left, true); break;
      case MouseStep::LeftUp: emu::InjectMouseButton(emu::MouseButton::Left, false); break;
      case MouseStep::RightDown: emu::InjectMouseButton(emu::MouseButton::Right, true); break;
      case MouseStep::RightUp: emu::InjectMouseButton(emu::MouseButton::Right, false); break;
    }
  }
  // Hands events to the driver now, so that the next sample sees them.
  void Feed(std::initializer_list<MouseStep> steps) {
    for (const MouseStep& s : steps) Inject(s);
    feeding = true;
    WaitForInput();
    feeding = false;
  }

  // One pass of the main loop, as the demo runs it, without the cursor (so
  // that the screen shows only what the toolkit drew).
  int16_t Pass() {
    PassUpToDispatch();
    ClearEvents(current);
    HideCursor();  // a drag shows it again at its end
    return current;
  }
  // The pass up to where a program reads the flags, before ClearEvents.
  int16_t PassUpToDispatch() {
    HideCursor();
    DrawAll();
    SampleInput(&input);
    current = HitTest(input.X, input.Y);
    UpdateMouseEvents(current, input.X, input.PreviousX, input.Y, input.PreviousY,
                      input.Buttons, input.PreviousButtons);
    DispatchEvents(current, input.X, input.Y);
    return current;
  }
  // The screen as the toolkit drew it, for whole-screen comparisons.
  static std::vector<uint8_t> Screen() {
    const emu::VideoModeView mode = emu::CurrentVideoMode();
    return std::vector<uint8_t>(emu::VideoMemory(),
                                emu::VideoMemory() + mode.bytesPerScanLine * mode.height);
  }
  // Draws whatever the last pass marked, without sampling.
  void Redraw() {
    HideCursor();
    DrawAll();
  }

  static uint32_t Pixel(int x, int y) {
    const emu::VideoModeView mode = emu::CurrentVideoMode();
    const uint8_t* p = emu::VideoMemory() + y * mode.bytesPerScanLine + x * 4;
    return (p[0] | (p[1] << 8) | (p[2] << 16)) & 0xFFFFFFu;
  }

  DemoElements d;
  InputState input = {};
  int16_t current = 0;
  std::deque<MouseStep> dragSteps;
  long starvedWaits = 0;
  bool feeding = false;
};
