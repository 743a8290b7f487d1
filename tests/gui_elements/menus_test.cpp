// Menu bars, modal forms and message boxes on the emulated PC, as a user
// meets them: the pixels of the bar and its menus in their states, what a
// gesture or a keystroke chooses, the screen an open menu leaves behind and
// the bytes it writes, the modal loop's deafness to other forms, and the
// answers of a message box.
#include <functional>

#include "../demo/demo_run.h"
#include "elements_machine.h"
#include "gui/menu.h"
#include "gui/modal.h"

namespace {

constexpr uint16_t KeyUp = 0x4800, KeyDown = 0x5000, KeyLeft = 0x4B00, KeyRight = 0x4D00,
                   KeyF10 = 0x4400, KeyAltV = 0x2F00, KeyAltF = 0x2100, KeyAltQ = 0x1000;
constexpr int16_t CodeNew = 1, CodeOpen = 2, CodeSave = 3, CodeExit = 4, CodeToolbar = 5,
                  CodeStatus = 6;

// One thing the user does while a loop of the toolkit's own waits: a mouse
// step, a key, or a look at the screen.
struct Act {
  enum What { Mouse, Key, Look } what;
  MouseStep mouse = {};
  uint16_t key = 0;
};
Act M(MouseStep s) { return {Act::Mouse, s, 0}; }
Act K(uint16_t key) { return {Act::Key, {}, key}; }
Act Look() { return {Act::Look, {}, 0}; }

class Menus : public ElementsMachineTest {
 protected:
  // The desktop with a bar of two menus; form1 below it with a button
  // and a text box, and the bar of the file menu sits over the desktop.
  void Start(bool demo = false) {
    StartDesktop(800, 600, demo);
    desk = form = button = box = Element{};
    if (!demo) {
      CreateForm(&desk, 1, 0, 0, 0, 0, "Desktop");
      CreateForm(&form, 1, 40, 140, 300, 200, "Form");
      CreateControl(&button, form.Id, KindButton, 1, 10, 20, 100, 24, "Button");
      CreateTextBox(&box, form.Id, 1, 10, 60, 120, 22, "text");
    }
    entries[0] = {"New", CodeNew, 0};
    entries[1] = {"Open...", CodeOpen, 0};
    entries[2] = {nullptr, 0, MenuSeparator};
    entries[3] = {"Save", CodeSave, MenuDisabled};
    entries[4] = {"Exit", CodeExit, 0};
    viewEntries[0] = {"Toolbar", CodeToolbar, MenuChecked};
    viewEntries[1] = {"Status bar", CodeStatus, 0};
    menus[0] = {"File", entries, 5};
    menus[1] = {"View", viewEntries, 2};
    bar = MenuBar{};
    bar.Menus = menus;
    bar.Count = 2;
    barElement = Element{};
    CreateMenuBar(&barElement, &bar, DesktopId);
    acts.clear();
    looks.clear();
    // As RunPass does: the menu's loop samples into the pass's record.
    PassInput = &input;
    emu::SetInputHook([this](emu::PollKind kind) {
      if (kind != feedAt || feeding) return true;
      if (acts.empty()) {
        // A loop left waiting is a failure: close what is open.
        if (++starvedWaits == 1000) emu::InjectKey(KeyEscape);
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
    Redraw();
  }
  // A pass that starts with `first` (what opens a menu) and goes on with
  // `then` inside the loops the pass runs; the flags are read after it.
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
  // Title and entry positions of the bar on the desktop (client origin 2, 20).
  static MouseStep OnFile() { return MoveTo(22, 30); }
  static MouseStep OnView() { return MoveTo(60, 30); }
  static MouseStep OnEntry(int16_t top) { return MoveTo(30, int16_t(40 + 2 + top + 9)); }
  // Entry tops in the file menu: New 0, Open 18, separator 36, Save 44, Exit 62.

  Element desk = {}, form = {}, button = {}, box = {}, barElement = {};
  MenuEntry entries[5] = {}, viewEntries[2] = {};
  Menu menus[2] = {};
  MenuBar bar = {};
  std::deque<Act> acts;
  std::vector<std::vector<uint8_t>> looks;
  emu::PollKind feedAt = emu::PollKind::WaitPoll;
};

Image Crop(const std::vector<uint8_t>& screen, int x, int y, int w, int h) {
  Image image;
  image.Width = w;
  image.Height = h;
  for (int row = y; row < y + h; ++row)
    for (int col = x; col < x + w; ++col) {
      const uint8_t* p = screen.data() + row * 800 * 4 + col * 4;
      image.Rgb.push_back(p[2]);
      image.Rgb.push_back(p[1]);
      image.Rgb.push_back(p[0]);
    }
  return image;
}

void ExpectGolden(const Image& image, const std::string& name) {
  const std::string path = GoldenPath(name);
  if (UpdatingGoldens()) {
    ASSERT_TRUE(WritePng(path, image)) << path;
    return;
  }
  Image golden;
  ASSERT_TRUE(ReadPng(path, &golden)) << path;
  EXPECT_TRUE(image == golden) << name << " differs from its golden image";
}

TEST_F(Menus, BarAndMenuLookInTheirStates) {
  // Each from a click on a title, which leaves its menu open.
  const struct {
    const char* name;
    MouseStep title;
    std::vector<Act> acts;
  } cases[] = {
      {"menu_open.png", OnFile(), {Look()}},
      {"menu_highlight.png", OnFile(), {M(OnEntry(18)), Look()}},
      {"menu_disabled.png", OnFile(), {M(OnEntry(44)), Look()}},
      {"menu_checked.png", OnView(), {M(MoveTo(70, 51)), Look()}},
  };
  Start();
  ExpectGolden(Crop(Screen(), 0, 18, 260, 130), "menu_closed.png");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    acts.push_back(M(Step(MouseStep::LeftUp)));
    for (const Act& a : c.acts) acts.push_back(a);
    acts.push_back(K(KeyEscape));
    Feed({c.title, Step(MouseStep::LeftDown)});
    PassUpToDispatch();
    ASSERT_EQ(looks.size(), 1u);
    ExpectGolden(Crop(looks[0], 0, 18, 260, 130), c.name);
  }
}

// What the mouse chooses: press, drag and release in one gesture, or two
// clicks; what leaves the menu open, and what closes it with no choice.
TEST_F(Menus, MouseGesturesChooseAsAUserExpects) {
  const struct {
    const char* what;
    std::vector<Act> acts;  // after a press on File
    int16_t chosen;
  } cases[] = {
      {"drag to New and release", {M(OnEntry(0)), M(Step(MouseStep::LeftUp))}, CodeNew},
      {"click the title, then an entry",
       {M(Step(MouseStep::LeftUp)), M(OnEntry(18)), M(Step(MouseStep::LeftDown)),
        M(Step(MouseStep::LeftUp))},
       CodeOpen},
      {"release on a disabled entry keeps it open",
       {M(OnEntry(44)), M(Step(MouseStep::LeftUp)), M(OnEntry(62)), M(Step(MouseStep::LeftDown)),
        M(Step(MouseStep::LeftUp))},
       CodeExit},
      {"release on the separator keeps it open",
       {M(OnEntry(37)), M(Step(MouseStep::LeftUp)), K(KeyEscape)},
       0},
      {"drag across to View and down",
       {M(OnView()), M(MoveTo(70, 51)), M(Step(MouseStep::LeftUp))},
       CodeToolbar},
      {"release far away closes",
       {M(MoveTo(600, 500)), M(Step(MouseStep::LeftUp))},
       0},
      {"a click outside closes, and is the menu's",
       {M(Step(MouseStep::LeftUp)), M(MoveTo(100, 190)), M(Step(MouseStep::LeftDown)),
        M(Step(MouseStep::LeftUp))},
       0},
      {"a second click on the title closes",
       {M(Step(MouseStep::LeftUp)), M(Step(MouseStep::LeftDown)), M(Step(MouseStep::LeftUp))},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    SetFocus(box.Id);
    for (const Act& a : c.acts) acts.push_back(a);
    Feed({OnFile(), Step(MouseStep::LeftDown)});
    PassUpToDispatch();
    EXPECT_TRUE(acts.empty());
    EXPECT_EQ(bar.Open, 0);
    EXPECT_EQ(MenuChoice(barElement.Id), c.chosen);
    EXPECT_EQ(MenuChoice(barElement.Id), 0);  // taken once
    // The focus is where it was, and nothing under the menu was pressed.
    EXPECT_EQ(FocusId, box.Id);
    EXPECT_EQ(GetProperty(button.Id, PropLMDown), 0);
    EXPECT_EQ(GetProperty(button.Id, PropLMClick), 0);
    // The next pass of the program sees no button come up.
    Pass();
    Pass();
    EXPECT_EQ(GetProperty(current, PropLMUp), 0);
  }
}

// Through the program's own loop: the choice is read after the RunPass that
// made it, and the next pass finds none and sees no stray release.
TEST_F(Menus, AChoiceLastsOnePassOfRunPass) {
  Start();
  PassInput = nullptr;  // RunPass sets it
  InputState loop = {};
  RunPass(&loop);
  for (const Act& a : {M(Step(MouseStep::LeftUp)), M(OnEntry(18)), M(Step(MouseStep::LeftDown)),
                       M(Step(MouseStep::LeftUp))})
    acts.push_back(a);
  Feed({OnFile(), Step(MouseStep::LeftDown)});
  RunPass(&loop);
  EXPECT_TRUE(acts.empty());
  EXPECT_EQ(MenuChoice(barElement.Id), CodeOpen);
  EXPECT_EQ(bar.Chosen, CodeOpen);
  EXPECT_EQ(barElement.Value, CodeOpen);
  const int16_t under = RunPass(&loop);
  EXPECT_EQ(MenuChoice(barElement.Id), 0);
  EXPECT_EQ(bar.Chosen, CodeOpen);
  EXPECT_EQ(GetProperty(under, PropLMUp), 0);
  EXPECT_EQ(CursorShown, 1);
}

TEST_F(Menus, KeysOpenMoveChooseAndClose) {
  const struct {
    const char* what;
    uint16_t open;
    std::vector<uint16_t> keys;
    int16_t chosen;
  } cases[] = {
      {"F10 Enter: the first entry", KeyF10, {KeyEnter}, CodeNew},
      {"Down skips the separator", KeyF10, {KeyDown, KeyDown, KeyDown, KeyEnter}, CodeExit},
      {"Up wraps round", KeyF10, {KeyUp, KeyEnter}, CodeExit},
      {"Enter on a disabled entry does nothing", KeyF10,
       {KeyDown, KeyDown, KeyEnter, KeyEscape}, 0},
      {"Right opens the next menu", KeyF10, {KeyRight, KeyDown, KeyEnter}, CodeStatus},
      {"Left wraps to the last menu", KeyF10, {KeyLeft, KeyEnter}, CodeToolbar},
      {"Alt+V opens View", KeyAltV, {KeyEnter}, CodeToolbar},
      {"Alt+F inside View opens File", KeyAltV, {KeyAltF, KeyEnter}, CodeNew},
      {"Esc closes", KeyF10, {KeyEscape}, 0},
      {"F10 again closes", KeyAltF, {KeyF10}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    EnableKeyboard(true);
    ActivateForm(form.Id);
    SetFocus(box.Id);
    Pass();
    for (uint16_t k : c.keys) acts.push_back(K(k));
    KeyPassWith(c.open, {});
    EXPECT_TRUE(acts.empty());
    EXPECT_EQ(bar.Open, 0);
    EXPECT_EQ(MenuChoice(barElement.Id), c.chosen);
    // The keys were the menu's: no close request, no typing, no Enter.
    EXPECT_EQ(GetProperty(form.Id, PropCloseClick), 0);
    EXPECT_STREQ(GetCaption(box.Id), "text");
    EXPECT_EQ(FocusId, box.Id);
  }
  // An Alt+letter no title starts with is left to the focus.
  Start();
  EnableKeyboard(true);
  SetFocus(box.Id);
  KeyPassWith(KeyAltQ, {});
  EXPECT_EQ(GetProperty(box.Id, PropKeyPress), FlagOn);
}

// Over the demo's screen: a menu opened and closed puts back every pixel it
// covered, and writes a fraction of two frames, not a repaint.
TEST_F(Menus, ClosingPutsBackWhatWasCoveredPixelForPixel) {
  Start(true);
  Redraw();
  const std::vector<uint8_t> before = Screen();
  emu::VideoBytesWritten = 0;
  for (const Act& a : {M(Step(MouseStep::LeftUp)), M(OnEntry(18)), M(OnView()),
                       M(MoveTo(70, 51)), K(KeyEscape)})
    acts.push_back(a);
  Feed({OnFile(), Step(MouseStep::LeftDown)});
  PassUpToDispatch();
  ClearEvents(current);
  HideCursor();
  const uint64_t written = emu::VideoBytesWritten;
  EXPECT_TRUE(Screen() == before);
  // Nothing is left for the drawing pass either.
  int16_t area[4];
  EXPECT_FALSE(DrawAllPending(area));

  // Opening and closing alone, by keys.
  EnableKeyboard(true);
  emu::VideoBytesWritten = 0;
  acts.push_back(K(KeyEscape));
  KeyPassWith(KeyF10, {});
  HideCursor();
  EXPECT_TRUE(Screen() == before);
  if (emu::VideoWritesCounted) {
    const uint64_t frame = 800u * 600u * 4u;
    EXPECT_LE(emu::VideoBytesWritten, 2 * frame);
    // A repaint of the demo's screen alone is more than a frame.
    EXPECT_LT(emu::VideoBytesWritten, frame / 4) << emu::VideoBytesWritten;
    EXPECT_LT(written, frame / 2) << written;
    RecordProperty("menu_open_close_bytes", std::to_string(emu::VideoBytesWritten));
  }
}

// With extended memory used up, what the menu covered is repainted: the
// screen ends the same.
TEST_F(Menus, WithoutRoomInExtendedMemoryTheScreenIsRepainted) {
  Start(true);
  Redraw();
  const std::vector<uint8_t> before = Screen();
  for (uint32_t size = 1u << 20; size != 0; size /= 2)
    while (XmsAlloc(size) != 0) {
    }
  ASSERT_EQ(XmsAlloc(1), 0);
  EnableKeyboard(true);
  acts.push_back(K(KeyRight));
  acts.push_back(K(KeyEscape));
  KeyPassWith(KeyF10, {});
  HideCursor();
  EXPECT_TRUE(Screen() == before);
}

// A bar on a form under another form: the menu opens over both and leaves
// both as they were.
TEST_F(Menus, AFormsBarComesToTheFrontAndRestores) {
  Start();
  Element other = {}, formBar = {};
  MenuBar own = {};
  own.Menus = menus;
  own.Count = 2;
  CreateMenuBar(&formBar, &own, form.Id);
  CreateForm(&other, 1, 100, 100, 300, 120, "Over");
  ActivateForm(other.Id);
  Redraw();
  acts.push_back(M(MoveTo(60, 190)));
  acts.push_back(Look());
  acts.push_back(M(MoveTo(600, 500)));
  acts.push_back(M(Step(MouseStep::LeftUp)));
  // The form's bar starts at (42, 160); its File title at x 46-81.
  Feed({MoveTo(55, 170), Step(MouseStep::LeftDown)});
  PassUpToDispatch();
  EXPECT_EQ(ActiveForm, form.Id);
  ASSERT_EQ(looks.size(), 1u);
  // After the loop the pass draws what activation changed: the same as a
  // fresh drawing of the stack with form on top.
  Redraw();
  const std::vector<uint8_t> after = Screen();
  MarkForRedraw(DesktopId);
  for (int16_t f : {desk.Id, form.Id, other.Id}) MarkForRedraw(f);
  Redraw();
  EXPECT_TRUE(Screen() == after);
}

TEST_F(Menus, MisuseIsNamedAndHarmless) {
#if !defined(NDEBUG)
  Start();
  Element empty = {};
  MenuBar none = {};
  ::testing::internal::CaptureStderr();
  CreateMenuBar(&empty, &none, form.Id);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "svgawin: a menu bar with no menus: nothing on it opens\n");
  // Clicks on an empty bar do nothing.
  Feed({MoveTo(60, 170), Step(MouseStep::LeftDown), Step(MouseStep::LeftUp)});
  Pass();

  // A menu with no entries opens an empty box and closes.
  Start();
  menus[1].Count = 0;
  acts.push_back(K(KeyEscape));
  ::testing::internal::CaptureStderr();
  Feed({OnView(), Step(MouseStep::LeftDown)});
  PassUpToDispatch();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "svgawin: a menu with no entries: it opens empty\n");
  EXPECT_EQ(bar.Open, 0);

  // A bar removed with its form answers nothing, keys and mouse alike.
  Start();
  Element formBar = {};
  MenuBar own = {};
  own.Menus = menus;
  own.Count = 2;
  CreateMenuBar(&formBar, &own, form.Id);
  RemoveElement(form.Id);
  RemoveElement(barElement.Id);
  EnableKeyboard(true);
  KeyPassWith(KeyF10, {});
  Feed({MoveTo(55, 170), Step(MouseStep::LeftDown), Step(MouseStep::LeftUp)});
  Pass();
  EXPECT_EQ(own.Open, 0);
  EXPECT_EQ(bar.Open, 0);
  EXPECT_TRUE(acts.empty());

  // Misused modal calls.
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunModal(DesktopId), 0);
  EXPECT_EQ(RunModal(button.Id), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "svgawin: RunModal needs a visible form other than the desktop\n"
            "svgawin: RunModal needs a visible form other than the desktop\n");
#endif
}

// ---- Modal forms and message boxes --------------------------------------

class Modal : public Menus {
 protected:
  void StartModal() {
    Start();
    feedAt = emu::PollKind::MainPoll;
    dialog = Element{};
    ok = Element{};
    CreateForm(&dialog, 1, 420, 200, 200, 120, "Dialog");
    CreateControl(&ok, dialog.Id, KindButton, 1, 20, 40, 80, 24, "OK");
    Redraw();
  }
  Element dialog = {}, ok = {};
};

TEST_F(Modal, EndsOnItsButtonOrCloseAndIgnoresOtherForms) {
  StartModal();
  // The other form as it looks while the dialog is active.
  ActivateForm(dialog.Id);
  Redraw();
  const Image formLook = Crop(Screen(), 40, 140, 300, 200);
  const struct {
    const char* what;
    std::vector<Act> acts;
    bool endsOnButton, focusOk;
  } cases[] = {
      {"a click on OK",
       {M(MoveTo(450, 270)), M(Step(MouseStep::LeftDown)), M(Step(MouseStep::LeftUp))},
       true, false},
      {"the close box",
       {M(MoveTo(608, 210)), M(Step(MouseStep::LeftDown)), M(Step(MouseStep::LeftUp))},
       false, false},
      {"Esc", {K(KeyEscape)}, false, false},
      // The desktop's menus stay shut: F10 opens none, Enter chooses nothing.
      {"F10, Enter, Esc", {K(KeyF10), K(KeyEnter), K(KeyEscape)}, false, false},
      {"Enter on the focused OK", {K(KeyEnter)}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartModal();
    EnableKeyboard(true);
    SetFocus(box.Id);
    // Clicks on the other form's button and its title bar come first.
    for (const Act& a : {M(MoveTo(80, 190)), M(Step(MouseStep::LeftDown)),
                         M(Step(MouseStep::LeftUp)), M(MoveTo(100, 150)),
                         M(Step(MouseStep::LeftDown)), M(MoveTo(160, 170)),
                         M(Step(MouseStep::LeftUp))})
      acts.push_back(a);
    if (c.focusOk) SetFocus(ok.Id);
    for (const Act& a : c.acts) acts.push_back(a);
    HideCursor();
    const int16_t end = RunModal(dialog.Id);
    EXPECT_EQ(end, c.endsOnButton ? ok.Id : dialog.Id);
    EXPECT_TRUE(acts.empty());
    EXPECT_EQ(GetProperty(button.Id, PropLMClick), 0);
    EXPECT_EQ(GetProperty(form.Id, PropLeft), 40);  // not dragged
    EXPECT_EQ(ActiveForm, dialog.Id);
    EXPECT_EQ(MenuChoice(barElement.Id), 0);
    EXPECT_EQ(KeyHook != nullptr, true);  // back for the passes after
    HideCursor();
    Redraw();
    EXPECT_TRUE(Crop(Screen(), 40, 140, 300, 200) == formLook);
  }
}

TEST_F(Modal, MessageBoxLayoutAndAnswers) {
  const struct {
    const char* name;
    int16_t buttons;
    const char* text;
  } looksOf[] = {
      {"message_ok.png", MessageOk, "Saved."},
      {"message_okcancel.png", MessageOkCancel,
       "The file has changed since it was opened. Save it anyway, over the other copy?"},
      {"message_yesno.png", MessageYesNo, "Quit?\nUnsaved work is lost."},
  };
  for (const auto& c : looksOf) {
    SCOPED_TRACE(c.name);
    StartModal();
    acts.push_back(Look());
    acts.push_back(Look());
    acts.push_back(K(KeyEnter));
    HideCursor();
    MessageBox("Question", c.text, c.buttons);
    ASSERT_EQ(looks.size(), 2u);
    ExpectGolden(Crop(looks[1], 140, 180, 520, 240), c.name);
  }

  const struct {
    int16_t buttons;
    std::vector<Act> acts;
    int16_t answer;
  } answers[] = {
      {MessageOk, {K(KeyEnter)}, MessageAnswerOk},
      {MessageOk, {K(KeyEscape)}, MessageAnswerOk},
      {MessageOkCancel, {K(KeyEnter)}, MessageAnswerOk},
      {MessageOkCancel, {K(KeyEscape)}, MessageAnswerCancel},
      {MessageOkCancel, {K(KeyTab), K(KeyEnter)}, MessageAnswerCancel},
      {MessageYesNo, {K(KeyEnter)}, MessageAnswerYes},
      {MessageYesNo, {K(KeyEscape)}, MessageAnswerNo},
      // The second button of a two-button box, clicked.
      {MessageYesNo,
       {M(MoveTo(446, 325)), M(Step(MouseStep::LeftDown)), M(Step(MouseStep::LeftUp))},
       MessageAnswerNo},
  };
  for (const auto& a : answers) {
    SCOPED_TRACE(testing::Message() << a.buttons << " " << a.answer);
    StartModal();
    // Removing the box activates the form below it, as here.
    ActivateForm(dialog.Id);
    Redraw();
    const std::vector<uint8_t> before = Screen();
    const int16_t free = FirstFreeId();
    for (const Act& act : a.acts) acts.push_back(act);
    HideCursor();
    EXPECT_EQ(MessageBox("Question", "Really?", a.buttons), a.answer);
    EXPECT_TRUE(acts.empty());
    // The box is gone, and with it its elements; the keyboard is off again.
    EXPECT_EQ(FirstFreeId(), free);
    EXPECT_EQ(KeyboardReaction, nullptr);
    HideCursor();
    Redraw();
    EXPECT_TRUE(Screen() == before);
  }
}

TEST_F(Modal, MessageBoxWithTooFewIdsAnswersNone) {
#if !defined(NDEBUG)
  StartModal();
  static Element filler[MaxElements];
  for (int i = 0; FirstFreeId() != 0 && FirstFreeId() < MaxElements - 2; ++i)
    CreateControl(&filler[i], DesktopId, KindFrame, 0, 0, 0, 1, 1, "");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBox("Full", "No room", MessageOkCancel), MessageNone);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "svgawin: MessageBox: too few free element ids for the box\n");
#endif
}

}  // namespace
