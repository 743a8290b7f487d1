// Careless callers: ids that name no element passed to every call that
// takes one, elements that cover no area or reach past the last coordinate,
// and window actions aimed at the desktop. Checked on the emulated PC, so
// that what is drawn is compared with what is hit.
#include "elements_machine.h"
#include "gui/render.h"

#include <string.h>

#include <vector>

namespace {

constexpr uint32_t kGreen = 0x00FF00;
constexpr int16_t kOdd = 17;  // the first element after the demo's sixteen

class ElementsCareless : public ElementsMachineTest {
 public:
  // The tables' calls reach the scene through a reference to the fixture.
  using ElementsMachineTest::d;
  using ElementsMachineTest::Pixel;
  using ElementsMachineTest::Redraw;

  // The demo drawn once, with state that a call taking a bad id for a real
  // one would disturb: an active form with a raised flag, a focused control.
  void Scene() {
    StartDesktop();
    memset(odd, 0, sizeof odd);
    Pass();
    ActiveForm = kForm1;
    FocusId = kButton;
    d.form1.CloseClick = FlagOn;
  }

  // A control of the odd records, filled green so that any drawing shows.
  void Control(int i, int16_t parent, int16_t kind, int16_t left, int16_t top,
               int16_t width, int16_t height) {
    CreateControl(&odd[i], parent, kind, 1, left, top, width, height, "odd");
    odd[i].BackColor = kGreen;
  }

  // The visible screen's bytes, row after row.
  static std::vector<uint8_t> Screen() {
    const uint16_t pitch = emu::CurrentVideoMode().bytesPerScanLine;
    std::vector<uint8_t> bytes(800 * 4 * 600);
    for (int y = 0; y < 600; ++y)
      memcpy(&bytes[y * 800 * 4], emu::VideoMemory() + y * pitch, 800 * 4);
    return bytes;
  }
  static uint32_t At(const std::vector<uint8_t>& screen, int x, int y) {
    const uint8_t* p = &screen[(y * 800 + x) * 4];
    return p[0] | (p[1] << 8) | (p[2] << 16);
  }

  // Everything a call can change: records, tables, globals and the screen.
  std::vector<uint8_t> Model() const {
    std::vector<uint8_t> bytes;
    auto add = [&bytes](const void* p, size_t n) {
      const uint8_t* b = static_cast<const uint8_t*>(p);
      bytes.insert(bytes.end(), b, b + n);
    };
    add(&d, sizeof d);
    add(odd, sizeof odd);
    add(ElementTable, sizeof ElementTable);
    add(Captions, sizeof Captions);
    add(StackingList, sizeof StackingList);
    add(&FocusId, sizeof FocusId);
    add(&ActiveForm, sizeof ActiveForm);
    return bytes;
  }

  Element odd[2];
};

using IdCall = intptr_t (*)(int16_t id, ElementsCareless& f);

struct IdCase {
  const char* what;
  IdCall call;
};

// Every call that takes an id behaves for an id outside 1-100 exactly as
// for 0, and reads nothing outside the tables (the sanitizer build stops at
// the first such read).
TEST_F(ElementsCareless, IdsOutsideTheTableActAsZeroInEveryCall) {
  const IdCase calls[] = {
      {"GetProperty", [](int16_t id, ElementsCareless&) -> intptr_t {
         return GetProperty(id, PropLeft); }},
      {"SetProperty", [](int16_t id, ElementsCareless&) -> intptr_t {
         SetProperty(id, PropLeft, 77); return 0; }},
      {"GetPropertyLong", [](int16_t id, ElementsCareless&) -> intptr_t {
         return GetPropertyLong(id, PropBackColor); }},
      {"SetPropertyLong", [](int16_t id, ElementsCareless&) -> intptr_t {
         SetPropertyLong(id, PropBackColor, 0x123456); return 0; }},
      {"SetGeometry", [](int16_t id, ElementsCareless&) -> intptr_t {
         SetGeometry(id, 1, 2, 3, 4); return 0; }},
      {"GetCaption", [](int16_t id, ElementsCareless&) -> intptr_t {
         return reinterpret_cast<intptr_t>(GetCaption(id)); }},
      {"SetCaption", [](int16_t id, ElementsCareless&) -> intptr_t {
         SetCaption(id, "careless"); return 0; }},
      {"IsChildOf, child", [](int16_t id, ElementsCareless&) -> intptr_t {
         return IsChildOf(id, kForm1); }},
      {"IsChildOf, parent", [](int16_t id, ElementsCareless&) -> intptr_t {
         return IsChildOf(kDesktop, id); }},
      {"CreateControl, parent", [](int16_t id, ElementsCareless& f) -> intptr_t {
         f.Control(0, id, KindButton, 300, 300, 60, 20); return 0; }},
      {"FormOf", [](int16_t id, ElementsCareless&) -> intptr_t { return FormOf(id); }},
      {"MarkForRedraw", [](int16_t id, ElementsCareless&) -> intptr_t {
         MarkForRedraw(id); return 0; }},
      {"BringToFront", [](int16_t id, ElementsCareless&) -> intptr_t {
         BringToFront(id); return 0; }},
      {"HitChildren", [](int16_t id, ElementsCareless&) -> intptr_t {
         return HitChildren(id, 300, 300); }},
      {"FocusAndActivate", [](int16_t id, ElementsCareless&) -> intptr_t {
         FocusAndActivate(id); return 0; }},
      {"DropFocus", [](int16_t id, ElementsCareless&) -> intptr_t {
         DropFocus(id); return 0; }},
      {"UpdateMouseEvents", [](int16_t id, ElementsCareless&) -> intptr_t {
         UpdateMouseEvents(id, 300, 290, 300, 290, 1, 0); return 0; }},
      {"ClearEvents", [](int16_t id, ElementsCareless&) -> intptr_t {
         ClearEvents(id); return 0; }},
      {"DispatchEvents", [](int16_t id, ElementsCareless&) -> intptr_t {
         DispatchEvents(id, 390, 210); return 0; }},
      {"WindowActions", [](int16_t id, ElementsCareless&) -> intptr_t {
         WindowActions(id, 390, 210, 200, 200); return 0; }},
      {"SetWindowState", [](int16_t id, ElementsCareless&) -> intptr_t {
         SetWindowState(id, WindowMinimized); return 0; }},
      {"DrawElement", [](int16_t id, ElementsCareless&) -> intptr_t {
         DrawElement(id); return 0; }},
      {"DrawTree", [](int16_t id, ElementsCareless&) -> intptr_t {
         DrawTree(id); return 0; }},
      {"TrackMove", [](int16_t id, ElementsCareless&) -> intptr_t {
         int16_t dx = 1, dy = 1; TrackMove(id, dx, dy); return dx * 65536 + dy; }},
      {"TrackResize", [](int16_t id, ElementsCareless&) -> intptr_t {
         int16_t dw = 1, dh = 1; TrackResize(id, dw, dh); return dw * 65536 + dh; }},
  };

  struct Outcome {
    intptr_t result;
    std::vector<uint8_t> model;
    std::vector<uint8_t> screen;
  };
  ElementsCareless& f = *this;
  auto run = [&f](const IdCase& c, int16_t id) {
    f.Scene();
    const intptr_t result = c.call(id, f);
    f.Redraw();  // whatever the call marked
    return Outcome{result, f.Model(), f.Screen()};
  };
  for (const IdCase& c : calls) {
    const Outcome zero = run(c, 0);
    for (int16_t id : {-1, 101, 32767, -32768}) {
      SCOPED_TRACE(::testing::Message() << c.what << "(" << id << ")");
      const Outcome bad = run(c, id);
      EXPECT_EQ(bad.result, zero.result);
      EXPECT_TRUE(bad.model == zero.model);
      EXPECT_TRUE(bad.screen == zero.screen);
    }
  }
}

struct AreaCase {
  const char* what;
  void (*act)(ElementsCareless& f);
  int16_t x, y;  // where to look
  int16_t hit;   // what HitTest gives there
  bool drawn;    // the pixel there changed; else the whole screen is the plain one
};

// What is drawn is what is hit: an element that draws nothing is not hit,
// one that is hit is drawn there. Form3 lies on top at (270, 270), 230 x 240,
// its client area from (272, 290); right of its option boxes it is empty.
TEST_F(ElementsCareless, DrawnAndHitAreTheSameRectangle) {
  const AreaCase cases[] = {
      {"a button in Form3's empty corner (the probe sees it)",
       [](ElementsCareless& f) { f.Control(0, kForm3, KindButton, 160, 30, 40, 20); },
       450, 330, kOdd, true},
      {"a control of kind 0 draws nothing and is not hit",
       [](ElementsCareless& f) { f.Control(0, kForm3, 0, 160, 30, 40, 20); },
       450, 330, kForm3, false},
      {"a control of kind 6 draws nothing and is not hit",
       [](ElementsCareless& f) { f.Control(0, kForm3, 6, 160, 30, 40, 20); },
       450, 330, kForm3, false},
      {"a negative width is empty",
       [](ElementsCareless& f) { f.Control(0, kForm3, KindButton, 200, 30, -40, 20); },
       450, 330, kForm3, false},
      {"a negative height is empty",
       [](ElementsCareless& f) { f.Control(0, kForm3, KindButton, 160, 60, 40, -20); },
       450, 330, kForm3, false},
      {"the option box of an empty frame is neither drawn nor hit",
       [](ElementsCareless& f) {
         f.Control(0, kForm3, KindFrame, 160, 120, 40, -80);
         f.Control(1, kOdd, KindOptionBox, 2, -80, 30, 16);
       },
       450, 338, kForm3, false},
      {"a form of Left 100 and Width 32767 covers the screen's width",
       [](ElementsCareless& f) {
         CreateForm(&f.odd[0], 1, 100, 100, 32767, 100, "wide");
         f.odd[0].BackColor = kGreen;
       },
       700, 150, kOdd, true},
      {"a form of Top 100 and Height 32767 covers the screen's height",
       [](ElementsCareless& f) {
         CreateForm(&f.odd[0], 1, 100, 100, 100, 32767, "tall");
         f.odd[0].BackColor = kGreen;
       },
       150, 550, kOdd, true},
      {"a minimised form is hit as a whole, not at its hidden controls",
       [](ElementsCareless& f) {
         // Form1's button ends up over Form1's slot (0, 580), 100 x 20.
         f.d.form1.Left = 0;
         f.d.form1.Top = 540;
         MarkForRedraw(kDesktop);
         f.Redraw();
         SetWindowState(kForm1, WindowMinimized);
       },
       50, 590, kForm1, true},
      {"the desktop is not minimised",
       [](ElementsCareless&) { SetWindowState(kDesktop, WindowMinimized); },
       400, 10, kDesktop, false},
      {"the desktop is not restored to the work area",
       [](ElementsCareless&) { SetWindowState(kDesktop, WindowNormal); },
       400, 10, kDesktop, false},
      {"the desktop's minimise box does nothing, even with its style cleared",
       [](ElementsCareless& f) {
         f.d.desktop.Style = 0;
         f.d.desktop.LMClick = FlagOn;
         WindowActions(kDesktop, 750, 10, 800, 600);
         f.d.desktop.Style = StyleNoMin | StyleNoMax | StyleNoMove | StyleNoSize;
       },
       400, 10, kDesktop, false},
  };

  ElementsCareless& f = *this;
  f.Scene();
  const std::vector<uint8_t> plain = Screen();
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.what);
    f.Scene();
    c.act(f);
    f.Redraw();
    EXPECT_EQ(HitTest(c.x, c.y), c.hit);
    if (c.drawn)
      EXPECT_NE(Pixel(c.x, c.y), At(plain, c.x, c.y));
    else
      EXPECT_TRUE(Screen() == plain);
  }
}

}  // namespace
