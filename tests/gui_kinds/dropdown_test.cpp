// Drop-down lists as a user meets them: the field and its dropped list
// against a reference image, a table of gestures and keys read back as the
// choice and Change, the screen the list leaves behind (pixel for pixel
// what it covered), the list dropping above near the screen's bottom, and
// misuse named in a debug build.
#include <deque>
#include <vector>

#include "kinds_fixture.h"

namespace {

const char* const Colours[] = {"Red",   "Orange", "Yellow", "Green", "Blue",  "Indigo",
                               "Violet", "Black", "White",  "Grey",  "Brown", "Pink"};

// One thing the user does while the list's own loop waits: a mouse step,
// a key, or a look at the screen.
struct Act {
  enum What { Mouse, Key, Look } what;
  MouseStep mouse = {};
  uint16_t key = 0;
};
Act M(MouseStep s) { return {Act::Mouse, s, 0}; }
Act K(uint16_t key) { return {Act::Key, {}, key}; }
Act Look() { return {Act::Look, {}, 0}; }

constexpr uint16_t Up = 0x4800, Down = 0x5000, End = 0x4F00, AltDown = 0xA000;

// A field of twelve colours at (112, 130)-(262, 152); its list drops on
// rows 153-284, eight entries of 16 pixels from row 155 (entry i's middle
// on row 163 + 16 i), a scroll bar on columns 245-261.
class DropDowns : public KindsOnTrack {
 protected:
  void SetUp() override {
    KindsOnTrack::SetUp();
    acts.clear();
    looks.clear();
    starved = 0;
    count_ = 0;
    PassInput = &input;
    emu::SetInputHook([this](emu::PollKind kind) {
      if (kind != emu::PollKind::WaitPoll || feeding) return true;
      if (acts.empty()) {
        // A loop left waiting is a failure: close what is open.
        if (++starved == 1000) emu::InjectKey(KeyEscape);
        return false;
      }
      const Act a = acts.front();
      acts.pop_front();
      if (a.what == Act::Mouse) Inject(a.mouse);
      if (a.what == Act::Key) emu::InjectKey(a.key);
      if (a.what == Act::Look) {
        HideCursor();
        looks.push_back(Screen());
      }
      return true;
    });
  }
  int16_t Field(int16_t left, int16_t top, int16_t count, int16_t parent = 2) {
    DropDownRecord& d = lists[count_++];
    d = DropDownRecord{};
    d.Items = Colours;
    d.Count = count;
    CreateDropDown(&records[this->count], &d, parent, 1, left, top, 150, 22);
    byId[records[this->count].Id] = &d;
    return records[this->count++].Id;
  }
  // A pass that starts with `first` and goes on with `then` inside the
  // list's loop; the flags are read after it.
  int16_t PassWith(std::initializer_list<MouseStep> first, std::initializer_list<Act> then) {
    for (const Act& a : then) acts.push_back(a);
    Feed(first);
    return PassUpToDispatch();
  }
  int16_t KeyPassWith(uint16_t key, std::initializer_list<Act> then) {
    for (const Act& a : then) acts.push_back(a);
    emu::InjectKey(key);
    return PassUpToDispatch();
  }
  static MouseStep OnEntry(int16_t i) { return MoveTo(150, int16_t(163 + 16 * i)); }
  static MouseStep OnField() { return MoveTo(150, 140); }
  DropDownRecord& Of(int16_t id) { return *byId[id]; }
  DropDownRecord lists[8];
  DropDownRecord* byId[MaxElements + 1] = {};
  int count_ = 0;
  std::deque<Act> acts;
  std::vector<std::vector<uint8_t>> looks;
  int starved = 0;
};

TEST_F(DropDowns, TheFieldAndItsListAgainstAReferenceImage) {
  // A field with nothing chosen, one with a choice and the focus, and the
  // first one dropped over them with its scroll bar, Green lit.
  const int16_t open = Field(10, 10, 12);
  const int16_t chosen = Field(200, 10, 12);
  Field(200, 60, 12);
  Settle();
  SetDropDownChoice(chosen, 4);
  SetFocus(chosen);
  Redraw();
  PassWith({OnField(), Step(MouseStep::LeftDown)},
           {M(Step(MouseStep::LeftUp)), M(OnEntry(3)), Look(), K(KeyEscape)});
  ASSERT_EQ(looks.size(), 1u);
  EXPECT_EQ(GetProperty(open, PropValue), -1);
  // The look inside the loop, the form's rectangle of it.
  Image shot;
  shot.Width = 400;
  shot.Height = 300;
  for (int row = 100; row < 400; ++row)
    for (int column = 100; column < 500; ++column) {
      const uint8_t* p = looks[0].data() + row * 800 * 4 + column * 4;
      shot.Rgb.insert(shot.Rgb.end(), {p[2], p[1], p[0]});
    }
  const std::string golden = GoldenPath("dropdowns.png");
  if (UpdatingGoldens()) {
    ASSERT_TRUE(WritePng(golden, shot));
    GTEST_SKIP() << "rewrote " << golden;
  }
  Image expected;
  ASSERT_TRUE(ReadPng(golden, &expected)) << "no reference image " << golden;
  EXPECT_TRUE(shot == expected) << "the screen differs from " << golden;
}

TEST_F(DropDowns, GesturesAndKeysChooseAndTheScreenComesBack) {
  const struct {
    const char* what;
    bool byKey;
    uint16_t key;
    std::vector<Act> then;
    int16_t value;
  } cases[] = {
      {"press, drag to Yellow, release", false, 0, {M(OnEntry(2)), M(Step(MouseStep::LeftUp))}, 2},
      {"press and release on the field, then a click on Green", false, 0,
       {M(Step(MouseStep::LeftUp)), M(OnEntry(3)), M(Step(MouseStep::LeftDown)),
        M(Step(MouseStep::LeftUp))}, 3},
      {"released off the entries, then Esc", false, 0,
       {M(Step(MouseStep::LeftUp)), K(KeyEscape)}, -1},
      {"a press elsewhere closes it", false, 0,
       {M(Step(MouseStep::LeftUp)), M(MoveTo(450, 380)), M(Step(MouseStep::LeftDown)),
        M(Step(MouseStep::LeftUp))}, -1},
      {"a second press on the field closes it", false, 0,
       {M(Step(MouseStep::LeftUp)), M(Step(MouseStep::LeftDown)), M(Step(MouseStep::LeftUp))}, -1},
      {"Enter drops it with the first lit, Down Down Enter", true, KeyEnter,
       {K(Down), K(Down), K(KeyEnter)}, 2},
      {"Alt+Down, End scrolls to Pink", true, AltDown, {K(End), K(KeyEnter)}, 11},
      {"a press on the bar's down arrow scrolls without choosing", false, 0,
       {M(Step(MouseStep::LeftUp)), M(MoveTo(253, 278)), M(Step(MouseStep::LeftDown)),
        M(Step(MouseStep::LeftUp)), K(KeyEscape)}, -1},
      {"scrolled by the bar, a click on its last row takes White", false, 0,
       {M(Step(MouseStep::LeftUp)), M(MoveTo(253, 278)), M(Step(MouseStep::LeftDown)),
        M(Step(MouseStep::LeftUp)), M(OnEntry(7)), M(Step(MouseStep::LeftDown)),
        M(Step(MouseStep::LeftUp))}, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const int16_t field = Field(10, 10, 12);
    Settle();
    EnableKeyboard(true);
    SetFocus(field);
    Redraw();
    const std::vector<uint8_t> before = Screen();
    for (const Act& a : c.then) acts.push_back(a);
    if (c.byKey) {
      emu::InjectKey(c.key);
    } else {
      Feed({OnField(), Step(MouseStep::LeftDown)});
    }
    PassUpToDispatch();
    EXPECT_TRUE(acts.empty());
    EXPECT_EQ(Of(field).Open, 0);
    EXPECT_EQ(Of(field).SavedArea, 0);
    EXPECT_EQ(GetProperty(field, PropValue), c.value);
    EXPECT_EQ(GetProperty(field, PropChange), c.value >= 0 ? FlagOn : 0);
    // What the list covered came back as it was; only the field, whose
    // choice may have moved, is drawn again.
    ClearEvents(current);
    EXPECT_NE(GetProperty(2, PropDrawn), 0);
    SetDropDownChoice(field, -1);
    Redraw();
    EXPECT_TRUE(Screen() == before);
    EnableKeyboard(false);
  }
}

TEST_F(DropDowns, KeysOnTheClosedFieldMoveTheChoice) {
  const int16_t field = Field(10, 10, 12);
  Settle();
  EnableKeyboard(true);
  SetFocus(field);
  const struct {
    uint16_t key;
    int16_t value;
    bool change;
  } keys[] = {{Down, 0, true}, {Down, 1, true}, {Up, 0, true}, {Up, 0, false},
              {End, 11, true}, {Down, 11, false}, {0x4700, 0, true}, {0x1E61, 0, false}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.key);
    ClearEvents(current);
    emu::InjectKey(k.key);
    PassUpToDispatch();
    EXPECT_EQ(GetProperty(field, PropValue), k.value);
    EXPECT_EQ(GetProperty(field, PropChange), k.change ? FlagOn : 0);
  }
}

TEST_F(DropDowns, NearTheScreensBottomTheListDropsAbove) {
  // A form low on the screen: the field at rows 560-582, eight rows of
  // list would end past row 599.
  Element low = {};
  CreateForm(&low, 1, 100, 400, 400, 190, "Low");
  const int16_t field = Field(10, 140, 12, low.Id);
  Settle();
  Feed({MoveTo(450, 500), Step(MouseStep::LeftDown)});  // Low active, on top
  Pass();
  Feed({Step(MouseStep::LeftUp)});
  Pass();
  SetFocus(field);  // as the press on it will
  Redraw();
  const std::vector<uint8_t> before = Screen();
  PassWith({MoveTo(150, 570), Step(MouseStep::LeftDown)},
           {M(Step(MouseStep::LeftUp)), M(MoveTo(150, 440)), M(Step(MouseStep::LeftDown)),
            M(Step(MouseStep::LeftUp))});
  EXPECT_EQ(Of(field).DropY2, 559);
  EXPECT_EQ(Of(field).DropY1, 560 - 132);
  // Row 440 is the first entry's (from row 430).
  EXPECT_EQ(GetProperty(field, PropValue), 0);
  ClearEvents(current);
  SetDropDownChoice(field, -1);
  Redraw();
  EXPECT_TRUE(Screen() == before);
}

#if !defined(NDEBUG)
TEST_F(DropDowns, MisuseIsNamedAndNothingPastTheEntriesIsRead) {
  const struct {
    const char* what;
    const char* const* items;
    int16_t count, choice;
    const char* report;
    int16_t value;
  } cases[] = {
      {"a choice past the end", Colours, 12, 40,
       "svgawin: a choice outside the drop-down list's entries: the nearest is taken\n", 11},
      {"a choice before the start", Colours, 12, -5,
       "svgawin: a choice outside the drop-down list's entries: the nearest is taken\n", 0},
      {"no entries: a choice is none", Colours, 0, 0,
       "svgawin: a choice outside the drop-down list's entries: the nearest is taken\n", -1},
      {"a negative count", Colours, -2, -1, "svgawin: a negative entry count: it is taken as 0\n", -1},
      {"entries with no texts", nullptr, 3, 1,
       "svgawin: a drop-down list with entries but neither items nor an entry function: they "
       "are blank\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    DropDownRecord& d = lists[0];
    d = DropDownRecord{};
    d.Items = c.items;
    d.Count = c.count;
    ::testing::internal::CaptureStderr();
    CreateDropDown(&records[2], &d, 2, 1, 10, 10, 150, 22);
    SetDropDownChoice(records[2].Id, c.choice);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.report);
    EXPECT_EQ(GetProperty(records[2].Id, PropValue), c.value);
    // Drawing, dropping (which an empty list does not) and the keys stay
    // inside the entries.
    Pass();
    PassWith({OnField(), Step(MouseStep::LeftDown)},
             {M(Step(MouseStep::LeftUp)), M(OnEntry(2)), K(End), K(KeyEnter)});
    ClearEvents(current);
    acts.clear();
    EXPECT_EQ(d.Open, 0);
    EXPECT_GE(GetProperty(records[2].Id, PropValue), -1);
    EXPECT_LT(GetProperty(records[2].Id, PropValue), d.Count > 0 ? d.Count : 1);
    EnableKeyboard(true);
    SetFocus(records[2].Id);
    for (uint16_t key : {End, Down, Up, uint16_t(0x4700)}) {
      emu::InjectKey(key);
      Pass();
    }
    EnableKeyboard(false);
  }
}
#endif

}  // namespace
