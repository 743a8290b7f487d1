// Each misuse a host debug build names on stderr, in one line, and a
// sound program that names none.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "elements_fixture.h"
#include "mouse/mouse.h"

namespace {

// Records enough for a full table, zeroed per case.
Element Pool[MaxElements + 2];

// Takes the first id, which the cases below count on: controls name DesktopId as their parent, and
// both fill loops start at 1.
void Desktop() { CreateForm(&Pool[0], 1, 0, 0, 0, 0, "Desktop"); }
void Control(int i, int16_t parent, int16_t kind = KindButton) {
  CreateControl(&Pool[i], parent, kind, 1, 10, 10, 50, 20, "c");
}

// before builds a legal state and misuse makes the one offending call, so a report can be pinned
// to that call.
struct Misuse {
  const char* line;  // after "svgawin: "
  std::function<void()> before, misuse;
};

#if !defined(NDEBUG)
TEST(ElementsReports, EachMisuseIsNamedInOneLine) {
  const Misuse cases[] = {
      {"the element table is full: the element gets id 0, inert",
       [] {
         Desktop();
         // The desktop plus MaxElements - 1 controls fill the table exactly; the control made
         // next, from Pool[MaxElements], is the first without room.
         for (int i = 1; i < MaxElements; ++i) Control(i, DesktopId);
       },
       [] { Control(MaxElements, DesktopId); }},
      {"the stacking list is full: the form is never drawn or hit",
       [] {
         Desktop();
         // The desktop holds one stacking entry too, so StackingSize - 1 further forms fill the
         // list.
         for (int i = 1; i < StackingSize; ++i) CreateForm(&Pool[i], 1, 0, 0, 9, 9, "f");
       },
       [] { CreateForm(&Pool[StackingSize], 1, 0, 0, 9, 9, "f"); }},
      {"a record is registered twice: it now has two ids",
       [] { Desktop(); },
       [] { CreateForm(&Pool[0], 1, 0, 0, 0, 0, "again"); }},
      {"a record is not zeroed: its old flags and fields stay",
       [] {
         Desktop();
         Pool[1].LMClick = FlagOn;
       },
       [] { Control(1, DesktopId); }},
      {"a control of unknown kind: it is never drawn", [] { Desktop(); },
       [] { Control(1, DesktopId, 8); }},
      {"a control's parent is not a live element", [] { Desktop(); },
       [] { Control(1, 7); }},
      {"a control is created before any form", [] {}, [] { Control(1, DesktopId); }},
      {"DrawAll while the software cursor is shown",
       [] {
         Desktop();
         CursorShown = 1;
       },
       [] { DrawAll(); }},
      {"the desktop is neither hidden nor removed", [] { Desktop(); },
       [] { HideElement(DesktopId); }},
      {"the desktop is neither hidden nor removed", [] { Desktop(); },
       [] { RemoveElement(DesktopId); }},
  };
  for (const Misuse& c : cases) {
    SCOPED_TRACE(c.line);
    ResetToolkit();
    ResetMouse();
    // Records are shared between cases, and one still holding fields from the last case would add
    // the "not zeroed" report to the expected line.
    for (Element& e : Pool) e = Element{};
    c.before();
    ::testing::internal::CaptureStderr();
    // Only this call is captured, and the comparison is exact: a second report, or a missing
    // newline, fails the case.
    c.misuse();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              std::string("svgawin: ") + c.line + "\n");
  }
  ResetMouse();
}
#endif

TEST(ElementsReports, ASoundProgramIsNamedInNone) {
  ResetToolkit();
  DemoElements d;
  ::testing::internal::CaptureStderr();
  // Capture is already on, so creation must be silent as well as the hiding, showing, removal and
  // drawing that follow.
  CreateDemoElements(d);
  Element label{}, text{};
  CreateLabel(&label, d.form1.Id, 1, 10, 40, 100, 20, "label");
  CreateTextBox(&text, d.form1.Id, 1, 10, 70, 100, 20, "text");
  HideElement(d.form2.Id);
  ShowElement(d.form2.Id);
  // Form3 goes while its controls still exist, so the DrawAll after it walks a table with elements
  // removed.
  RemoveElement(d.form3.Id);
  DrawAll();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
