// Each misuse a host debug build names on stderr, in one line naming the
// element, and a sound program that names none.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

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

// How the reports name a record that has no id yet.
std::string Record(int i) {
  std::ostringstream address;
  address << "the record at 0x" << std::hex << reinterpret_cast<uintptr_t>(&Pool[i]);
  return address.str();
}

struct Misuse {
  // The line after "svgawin: ", made after the misuse (it may name the id
  // the misuse gave).
  std::function<std::string()> line;
  std::function<void()> before, misuse;
};

// The desktop, a form (2) with a button (3) and a removed button (4).
void SomeElements() {
  Desktop();
  CreateForm(&Pool[1], 1, 20, 20, 100, 100, "Form");
  Control(2, 2);
  Control(3, 2);
  RemoveElement(4);
}

#if !defined(NDEBUG)
TEST(ElementsReports, EachMisuseIsNamedInOneLineWithItsElement) {
  std::vector<Misuse> cases = {
      {[] { return "the element table is full: the element gets id 0, inert (" + Record(MaxElements) + ")"; },
       [] {
         Desktop();
         for (int i = 1; i < MaxElements; ++i) Control(i, DesktopId);
       },
       [] { Control(MaxElements, DesktopId); }},
      {[] {
         return "the stacking list is full: the form is never drawn or hit (element " +
                std::to_string(Pool[StackingSize].Id) + ", Form \"last\")";
       },
       [] {
         Desktop();
         for (int i = 1; i < StackingSize; ++i) CreateForm(&Pool[i], 1, 0, 0, 9, 9, "f");
       },
       [] { CreateForm(&Pool[StackingSize], 1, 0, 0, 9, 9, "last"); }},
      {[] { return std::string("a record is registered twice: it now has two ids (element 1, Form \"Desktop\")"); },
       [] { Desktop(); }, [] { CreateForm(&Pool[0], 1, 0, 0, 0, 0, "again"); }},
      {[] { return "a record is not zeroed: its old flags and fields stay (" + Record(1) + ")"; },
       [] {
         Desktop();
         Pool[1].LMClick = FlagOn;
       },
       [] { Control(1, DesktopId); }},
      {[] { return "a control of unknown kind: it is never drawn (" + Record(1) + ", kind 8 \"c\")"; },
       [] { Desktop(); }, [] { Control(1, DesktopId, 8); }},
      {[] { return "a control's parent is not a live element (" + Record(1) + ", Button \"c\")"; },
       [] { Desktop(); }, [] { Control(1, 7); }},
      {[] { return "a control is created before any form (" + Record(1) + ", Button \"c\")"; },
       [] {}, [] { Control(1, DesktopId); }},
      {[] { return std::string("DrawAll while the software cursor is shown"); },
       [] {
         Desktop();
         CursorShown = 1;
       },
       [] { DrawAll(); }},
  };
  // The desktop stays, whichever call tries it.
  for (void (*call)(int16_t) : {HideElement, ShowElement, RemoveElement})
    cases.push_back(
        {[] { return std::string("the desktop is neither hidden nor removed (element 1, Form \"Desktop\")"); },
         [] { Desktop(); }, [call] { call(DesktopId); }});
  // Ids that name no live element: none, out of the table, removed, never
  // created.
  const struct {
    const char* name;
    void (*call)(int16_t);
  } calls[] = {{"HideElement", HideElement}, {"ShowElement", ShowElement},
               {"RemoveElement", RemoveElement},
               {"SetCaption", [](int16_t id) { SetCaption(id, "stray"); }}};
  for (const auto& call : calls)
    for (int16_t id : {0, -1, 101, 32767, 4, 9})
      cases.push_back({[name = call.name, id] {
                         return std::string(name) + " of an id that names no live element (id " +
                                std::to_string(id) + ", no live element)";
                       },
                       SomeElements, [call = call.call, id] { call(id); }});
  for (const Misuse& c : cases) {
    ResetToolkit();
    ResetMouse();
    for (Element& e : Pool) e = Element{};
    c.before();
    ::testing::internal::CaptureStderr();
    c.misuse();
    const std::string printed = ::testing::internal::GetCapturedStderr();
    const std::string line = c.line();
    SCOPED_TRACE(line);
    EXPECT_EQ(printed, "svgawin: " + line + "\n");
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
