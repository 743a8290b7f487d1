/*
 * Runs the demo's main loop on queued mouse events and keeps the first broken invariant it meets.
 * Start installs an input hook, so control comes back here from inside DemoPass when the program
 * polls: a main poll advances the clock, a wait poll hands a drag its next event. Pass and the
 * hook draw on the same queue, so one pass can use up many events. Start must come before the
 * first pass.
 */
#include "tests/reliability/demo_harness.h"

#include <set>
#include <sstream>

#include "gui/demo/demo.h"
#include "gui/elements.h"
#include "mouse/mouse.h"
#include "pc/platform.h"
#include "svga/raster.h"

namespace reliability {
namespace {

// The range test comes first, so a stray id such as -1 never indexes the table. Id 0 fails too, so
// callers that accept 0 as "none" test for it themselves.
bool Registered(int16_t id) {
  return id >= 1 && id <= MaxElements && ElementTable[id].Used == 1 &&
         ElementTable[id].Record != nullptr;
}

bool IsForm(int16_t id) { return Registered(id) && ElementTable[id].Record->Kind == KindForm; }

std::string Problem(const std::string& what, int value) {
  std::ostringstream out;
  out << what << " " << value;
  return out.str();
}

std::string TableProblem() {
  for (int16_t id = 1; id <= MaxElements; ++id) {
    const ElementTableRow& row = ElementTable[id];
    if (row.Used != 0 && row.Used != 1) return Problem("table row has Used", row.Used);
    if (!row.Used) continue;
    if (!row.Record) return Problem("used row without a record:", id);
    if (row.Record->Id != id) return Problem("record of id", id) + " says it is " +
                                     std::to_string(row.Record->Id);
    const int16_t parent = row.Record->Parent;
    if (parent != 0 && !Registered(parent))
      return Problem("parent of", id) + " is unregistered " + std::to_string(parent);
  }
  return "";
}

// Entries are packed from index 0 and zeros fill the rest: desktop, 5, 0, 7 is reported as a gap
// before index 3.
std::string StackingProblem() {
  if (StackingList[0] != DesktopId) return Problem("stacking list starts with", StackingList[0]);
  std::set<int16_t> seen;
  bool ended = false;
  for (int i = 0; i < StackingSize; ++i) {
    const int16_t id = StackingList[i];
    if (id == 0) {
      ended = true;
      continue;
    }
    if (ended) return Problem("stacking list has a gap before index", i);
    if (!IsForm(id)) return Problem("stacking list holds a non-form", id);
    if (!seen.insert(id).second) return Problem("stacking list holds twice form", id);
  }
  // The loop above shows that every entry is a form; this one shows that every form has an entry.
  for (int16_t id = 1; id <= MaxElements; ++id)
    if (IsForm(id) && !seen.count(id)) return Problem("stacking list lacks form", id);
  return "";
}

std::string GlobalsProblem() {
  if (FocusId != 0 && !Registered(FocusId)) return Problem("FocusId is unregistered", FocusId);
  if (ActiveForm != 0 && !IsForm(ActiveForm)) return Problem("ActiveForm is no form:", ActiveForm);
  const GraphicsStateRecord& g = GraphicsState;
  // The right and bottom edges may equal the resolution: at 800 wide, 800 passes and 801 is
  // reported.
  if (g.ClipLeft < 0 || g.ClipTop < 0 || g.ClipRight > int16_t(g.XResolution) ||
      g.ClipBottom > int16_t(g.YResolution) || g.ClipLeft > g.ClipRight ||
      g.ClipTop > g.ClipBottom)
    return "clip window off the screen";
  if (emu::InterruptsOffDepth() != 0) return "interrupts left off";
  return "";
}

// One bit per button lets held_ store a set: left and middle together are 5.
uint8_t Bit(emu::MouseButton b) {
  return b == emu::MouseButton::Left ? 1 : b == emu::MouseButton::Right ? 2 : 4;
}

}  // namespace

// The table goes first because the other checks look ids up in it.
std::string ToolkitStateProblem() {
  std::string problem = TableProblem();
  if (problem.empty()) problem = StackingProblem();
  if (problem.empty()) problem = GlobalsProblem();
  return problem;
}

// A snapshot: after a drag moves the form, it must be read again.
FormBoxes BoxesOf(int16_t form) {
  return {GetProperty(form, PropLeft), GetProperty(form, PropTop), GetProperty(form, PropWidth),
          GetProperty(form, PropHeight)};
}

void DemoHarness::Start(const emu::MachineConfig& config) {
  emu::ResetMachine(config);
  emu::SetConsoleEcho(false);
  ResetDemo();  // the program's static state as when it is loaded
  // Set before DemoStartUp, so polls made during start-up are answered too.
  emu::SetInputHook([this](emu::PollKind kind) { return Hook(kind); });
  DemoStartUp();
}

// The hook captures this and must not outlive the harness.
DemoHarness::~DemoHarness() { emu::SetInputHook(nullptr); }

void DemoHarness::Note(const std::string& what) {
  // Later problems are dropped, since they may only follow from the first.
  if (problem_.empty())
    problem_ = what + " (pass " + std::to_string(passes_) + ", event " +
               std::to_string(eventsGiven_) + ")";
}

void DemoHarness::Give(const MouseEvent& event) {
  ++eventsGiven_;
  switch (event.kind) {
    case MouseEvent::Move: emu::InjectMouseMotion(event.x, event.y); break;
    case MouseEvent::Press:
      held_ |= Bit(event.button);
      emu::InjectMouseButton(event.button, true);
      break;
    case MouseEvent::Release:
      held_ &= uint8_t(~Bit(event.button));
      emu::InjectMouseButton(event.button, false);
      break;
    case MouseEvent::Rest: break;
  }
}

bool DemoHarness::Hook(emu::PollKind kind) {
  if (kind == emu::PollKind::MainPoll) {
    emu::AdvanceClock(10);  // a pass of the main loop, as the front-end counts it
    return true;
  }
  if (kind != emu::PollKind::WaitPoll) return false;
  // Equality, not >=, makes this fire once per pass; later waits take queued events again.
  if (++waitsThisPass_ == DragWaitLimit) {
    Note("a drag did not end after " + std::to_string(DragWaitLimit) + " waits");
    // Change the button state whatever it is, which every drag must notice.
    Give(held_ & 1 ? Release() : Press());
    return true;
  }
  if (events_.empty() && onDragStarved) onDragStarved(*this);
  // Tested again because the callback may have queued something. If not, releasing the held
  // buttons lets the drag end.
  if (events_.empty()) {
    for (emu::MouseButton b : {emu::MouseButton::Left, emu::MouseButton::Right,
                               emu::MouseButton::Middle})
      if (held_ & Bit(b)) Give(Release(b));
    return true;
  }
  const MouseEvent event = events_.front();
  events_.pop_front();
  Give(event);
  return true;
}

void DemoHarness::Pass() {
  if (!events_.empty()) {
    Give(events_.front());
    events_.pop_front();
  }
  // Cleared before DemoPass, so a count above zero afterwards means this pass waited in a drag.
  waitsThisPass_ = 0;
  if (beforeEachPass) beforeEachPass();
  DemoPass();
  ++passes_;
  if (afterEachPass) afterEachPass();
  if (waitsThisPass_ > 0) ++drags_;
  if (waitsThisPass_ > longestDrag_) longestDrag_ = waitsThisPass_;
  std::string problem = ToolkitStateProblem();
  // The main loop shows the cursor after drawing; a drag puts it back.
  if (problem.empty() && CursorShown == 0) problem = "the cursor is hidden after a pass";
  if (!problem.empty()) Note(problem);
}

// Counts passes, not events: a drag can empty the queue within one pass.
void DemoHarness::RunQueued(int settle) {
  while (!events_.empty()) Pass();
  for (int i = 0; i < settle; ++i) Pass();
}

std::vector<uint8_t> DemoHarness::Screen() const {
  const emu::VideoModeView mode = emu::CurrentVideoMode();
  const uint8_t* memory = emu::VideoMemory();
  // Copies whole scan lines, so later drawing cannot alter a saved screen.
  return std::vector<uint8_t>(memory, memory + uint32_t(mode.height) * mode.bytesPerScanLine);
}

}  // namespace reliability
