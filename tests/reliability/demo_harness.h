// The demo program run in-process on the emulated PC, fed mouse events from
// a queue: one event before each main-loop pass, and one at each wait of a
// drag's loop. After every pass the toolkit's invariants are checked, so a
// broken stacking list or a stray id is caught at the pass that made it.
#pragma once

#include <stdint.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "pc/emu/machine.h"

namespace reliability {

struct MouseEvent {
  enum Kind { Move, Press, Release, Rest } kind = Rest;
  int32_t x = 0, y = 0;              // Move
  emu::MouseButton button = emu::MouseButton::Left;  // Press, Release
};
inline MouseEvent MoveTo(int32_t x, int32_t y) { return {MouseEvent::Move, x, y}; }
inline MouseEvent Press(emu::MouseButton b = emu::MouseButton::Left) {
  return {MouseEvent::Press, 0, 0, b};
}
inline MouseEvent Release(emu::MouseButton b = emu::MouseButton::Left) {
  return {MouseEvent::Release, 0, 0, b};
}
// A pass with nothing new.
inline MouseEvent Rest() { return {}; }

// What is wrong with the toolkit's state now, or "" when nothing is: every
// id it keeps (parents, stacking list, FocusId, ActiveForm) is 0 or a
// registered element, the stacking list holds each form once with the
// desktop first, the clip window lies on the screen and interrupts are on.
// (Pass also wants the cursor shown after every pass.)
std::string ToolkitStateProblem();

class DemoHarness {
 public:
  // Waits of one drag beyond which the drag counts as one that never ends.
  static constexpr uint32_t DragWaitLimit = 20000;

  // A fresh machine from `config`, the program's state as when it is
  // loaded (ResetDemo), and DemoStartUp.
  void Start(const emu::MachineConfig& config);
  ~DemoHarness();

  void Queue(const MouseEvent& event) { events_.push_back(event); }
  void Queue(std::initializer_list<MouseEvent> events) {
    for (const MouseEvent& e : events) events_.push_back(e);
  }
  // Runs passes until the queue is empty, then `settle` passes more.
  void RunQueued(int settle = 3);
  // One pass: the next queued event (if any), DemoPass, the invariants.
  void Pass();

  // Called around every pass (after the event is given), when set.
  std::function<void()> beforeEachPass, afterEachPass;

  // Called at a drag's wait when the queue is empty; it may queue events.
  // Without one, the drag gets the release of the buttons held.
  std::function<void(DemoHarness&)> onDragStarved;

  // The first problem seen (invariant or endless drag), "" while none.
  const std::string& problem() const { return problem_; }
  uint64_t passes() const { return passes_; }
  uint64_t drags() const { return drags_; }
  uint64_t eventsGiven() const { return eventsGiven_; }
  uint32_t longestDrag() const { return longestDrag_; }
  uint8_t heldButtons() const { return held_; }

  // The pixels of the visible screen.
  std::vector<uint8_t> Screen() const;

 private:
  void Give(const MouseEvent& event);
  bool Hook(emu::PollKind kind);
  void Note(const std::string& what);

  std::deque<MouseEvent> events_;
  std::string problem_;
  uint64_t passes_ = 0, drags_ = 0, eventsGiven_ = 0;
  uint32_t waitsThisPass_ = 0, longestDrag_ = 0;
  uint8_t held_ = 0;
};

// Form geometry for aiming events (screen coordinates).
struct FormBoxes {
  int32_t left, top, width, height;
  int32_t TitleX() const { return left + 10; }
  int32_t TitleY() const { return top + 10; }
  int32_t GripX() const { return left + width - 4; }
  int32_t GripY() const { return top + height - 4; }
  int32_t CloseX() const { return left + width - 10; }
  int32_t MaximizeX() const { return left + width - 30; }
  int32_t MinimizeX() const { return left + width - 50; }
  int32_t BoxY() const { return top + 10; }
};
FormBoxes BoxesOf(int16_t form);

// The three ordinary forms of the demo.
constexpr int16_t DemoFormIds[3] = {3, 5, 7};

}  // namespace reliability
