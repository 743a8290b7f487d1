// The emulated int 33h mouse driver. Positions are screen pixels inside the
// limits of 07h and 08h. The front-end queues motions and button changes;
// they reach the driver, and the handler installed with 0Ch, only at the
// program's poll points (DeliverMouseEvents), one event at a time, so the
// handler never runs in the middle of a drawing primitive.
#include <algorithm>

#include "pc/emu/bios.h"
#include "pc/emu/state.h"

namespace emu {
namespace {

// Condition mask bits of the 0Ch handler.
constexpr uint16_t kMoved = 1;
constexpr uint16_t kPressed[3] = {2, 8, 32};    // left, right, middle
constexpr uint16_t kReleased[3] = {4, 16, 64};

int32_t Clamp(int32_t value, uint16_t minimum, uint16_t maximum) {
  return std::min<int32_t>(std::max<int32_t>(value, minimum), maximum);
}

// Where the driver puts a requested position: inside the limits, unless the
// fault of a driver that reports positions beyond them is switched on.
void PlacePointer(int32_t x, int32_t y) {
  Machine& m = TheMachine();
  MouseState& mouse = m.mouse;
  if (m.config.faults.mouseUnclamped) {
    mouse.x = x;
    mouse.y = y;
  } else {
    mouse.x = Clamp(x, mouse.minimumX, mouse.maximumX);
    mouse.y = Clamp(y, mouse.minimumY, mouse.maximumY);
  }
}

void CallHandler(uint16_t condition) {
  MouseState& mouse = TheMachine().mouse;
  if (!mouse.handler || !(condition & mouse.mask)) return;
  mouse.handlerCalls++;
  // The handler may poll no further (it runs "at interrupt time"); it gets
  // the position as the 16-bit registers carry it.
  mouse.handler(condition & mouse.mask, mouse.buttons, uint16_t(mouse.x), uint16_t(mouse.y));
}

void Apply(const MouseEvent& event) {
  MouseState& mouse = TheMachine().mouse;
  if (event.motion) {
    int32_t oldX = mouse.x, oldY = mouse.y;
    PlacePointer(event.x, event.y);
    if (mouse.x != oldX || mouse.y != oldY) CallHandler(kMoved);
    return;
  }
  unsigned index = unsigned(event.button);
  uint16_t bit = uint16_t(1u << index);
  bool wasDown = mouse.buttons & bit;
  if (wasDown == event.down) return;  // no change, no event
  mouse.buttons = event.down ? (mouse.buttons | bit) : (mouse.buttons & ~bit);
  CallHandler(event.down ? kPressed[index] : kReleased[index]);
}

}  // namespace

void DeliverMouseEvents() {
  MouseState& mouse = TheMachine().mouse;
  while (!mouse.queue.empty()) {
    MouseEvent event = mouse.queue.front();
    mouse.queue.pop_front();
    Apply(event);
  }
}

void InjectMouseMotion(int32_t x, int32_t y) {
  TheMachine().mouse.queue.push_back(MouseEvent{true, x, y, MouseButton::Left, false});
}

void InjectMouseButton(MouseButton button, bool down) {
  TheMachine().mouse.queue.push_back(MouseEvent{false, 0, 0, button, down});
}

void MouseDriverGetStatus(uint16_t* buttons, uint16_t* x, uint16_t* y) {
  const MouseState& mouse = TheMachine().mouse;
  *buttons = mouse.buttons;
  *x = uint16_t(mouse.x);
  *y = uint16_t(mouse.y);
}

void MouseDriverSetPosition(uint16_t x, uint16_t y) { PlacePointer(x, y); }

// Limits given the wrong way round are swapped, as the common drivers do,
// and the pointer is moved inside the new limits at once.
void MouseDriverSetHorizontalLimits(uint16_t minimum, uint16_t maximum) {
  MouseState& mouse = TheMachine().mouse;
  mouse.minimumX = std::min(minimum, maximum);
  mouse.maximumX = std::max(minimum, maximum);
  PlacePointer(mouse.x, mouse.y);
}

void MouseDriverSetVerticalLimits(uint16_t minimum, uint16_t maximum) {
  MouseState& mouse = TheMachine().mouse;
  mouse.minimumY = std::min(minimum, maximum);
  mouse.maximumY = std::max(minimum, maximum);
  PlacePointer(mouse.x, mouse.y);
}

void MouseDriverSetHandler(uint16_t mask, MouseDriverHandler handler) {
  MouseState& mouse = TheMachine().mouse;
  mouse.mask = mask;
  mouse.handler = handler;
}

void MouseDriverSetSensitivity(uint16_t horizontal, uint16_t vertical, uint16_t threshold) {
  MouseState& mouse = TheMachine().mouse;
  mouse.sensitivity[0] = horizontal;
  mouse.sensitivity[1] = vertical;
  mouse.sensitivity[2] = threshold;
}

MouseDriverView MouseDriverState() {
  const MouseState& mouse = TheMachine().mouse;
  MouseDriverView view{};
  view.x = uint16_t(mouse.x);
  view.y = uint16_t(mouse.y);
  view.buttons = mouse.buttons;
  view.minimumX = mouse.minimumX;
  view.maximumX = mouse.maximumX;
  view.minimumY = mouse.minimumY;
  view.maximumY = mouse.maximumY;
  view.handlerMask = mouse.mask;
  view.handlerInstalled = mouse.handler != nullptr;
  view.sensitivityHorizontal = mouse.sensitivity[0];
  view.sensitivityVertical = mouse.sensitivity[1];
  view.sensitivityThreshold = mouse.sensitivity[2];
  view.handlerCalls = mouse.handlerCalls;
  return view;
}

}  // namespace emu
