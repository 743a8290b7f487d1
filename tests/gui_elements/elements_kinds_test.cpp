// The table of kinds as a program's own kind uses it: a kind entered by its
// creator is drawn by its look, hit where its entry says, stopped at by Tab,
// and given its mouse and key reactions; before its creator runs it is
// neither drawn nor hit, nor is anything inside it; its own record is found
// from the element and forgotten when the element goes.
#include "elements_own.h"

#include <string.h>

#include "gui/kinds.h"
#include "svga/raster.h"

namespace {

constexpr int16_t KindSwatch = 15;  // the last the table holds
constexpr int32_t SwatchInk = 0x00A0C0;

// The kind's own record: how often it was clicked, the last key it took.
struct SwatchRecord {
  int16_t clicks;
  uint16_t lastKey;
};

void DrawSwatch(const ElementLook& e) { FillRect(e.x1, e.y1, e.x2, e.y2, SwatchInk); }
// Hit in its left half only.
bool HitSwatch(int16_t id, int16_t x, int16_t y) {
  const Element& e = *ElementTable[id].Record;
  return HitsLaidOutRectangle(id, x, y) && x < e.AbsLeft + e.Width / 2;
}
void SwatchMouse(int16_t id, int16_t, int16_t) {
  if (GetProperty(id, PropLMClick)) static_cast<SwatchRecord*>(KindData(id))->clicks++;
}
// Uses 'x' and nothing else.
bool SwatchKey(int16_t id, uint16_t key) {
  if ((key & 0xFF) != 'x') return false;
  static_cast<SwatchRecord*>(KindData(id))->lastKey = key;
  return true;
}
const KindEntry SwatchKind = {DrawSwatch, HitSwatch, SwatchMouse, SwatchKey,
                              KindTakesFocus | KindSpaceClicks};

void CreateSwatch(Element* record, SwatchRecord* swatch, int16_t parent, int16_t left,
                  int16_t top) {
  RegisterKind(KindSwatch, &SwatchKind);
  CreateControl(record, parent, KindSwatch, 1, left, top, 40, 20, "");
  SetKindData(record->Id, swatch);
}

// The swatch sits in Form A at (112, 280)-(152, 300), created after the
// other elements (id 12), with a frame inside it (id 13).
class ElementsKinds : public OwnElementsTest {
 protected:
  void SetUp() override {
    Start();
    HideElement(kB);
    memset(&swatchElement, 0, sizeof swatchElement);
    memset(&inner, 0, sizeof inner);
    swatch = SwatchRecord{};
  }
  void Make() {
    CreateSwatch(&swatchElement, &swatch, kA, 10, 160);
    CreateControl(&inner, swatchElement.Id, KindFrame, 1, 2, 2, 10, 10, "");
    ClickFormA();
    Redraw();
  }
  Element swatchElement, inner;
  SwatchRecord swatch;
};

TEST_F(ElementsKinds, UnknownUntilItsCreatorRuns) {
  KindTable[KindSwatch] = nullptr;  // no creator has run in this program yet
  memset(&swatchElement, 0, sizeof swatchElement);
  CreateControl(&swatchElement, kA, KindSwatch, 1, 10, 160, 40, 20, "");
  CreateControl(&inner, swatchElement.Id, KindFrame, 1, 2, 2, 10, 10, "");
  ClickFormA();
  Redraw();
  EXPECT_EQ(Pixel(120, 290), uint32_t(ColorFace));  // Form A's face
  EXPECT_EQ(HitTest(120, 290), kA);
  EXPECT_EQ(HitTest(116, 284), kA);  // nor what it holds
  EXPECT_FALSE(OccupiesArea(swatchElement.Id));
}

TEST_F(ElementsKinds, DrawnHitAndFocusedByItsEntry) {
  Make();
  ASSERT_EQ(swatchElement.Id, 12);
  EXPECT_EQ(Pixel(140, 290), uint32_t(SwatchInk));
  const struct {
    int16_t x, y, expected;
    const char* what;
  } hits[] = {
      {113, 290, 12, "just inside its left edge"},
      {131, 290, 12, "the last column of its left half"},
      {132, 290, kA, "its right half belongs to the form"},
      {150, 290, kA, "far right"},
      {116, 284, 13, "the frame inside it"},
      {112, 290, kA, "its left edge"},
  };
  for (const auto& h : hits) {
    SCOPED_TRACE(h.what);
    EXPECT_EQ(HitTest(h.x, h.y), h.expected);
  }
  // Tab goes from the text box (9) to it, and on round to the button.
  EnableKeyboard(true);
  SetFocus(kATextBox);
  Key(KeyTab);
  EXPECT_EQ(FocusId, 12);
  Key(KeyTab);
  EXPECT_EQ(FocusId, kAButton);
}

TEST_F(ElementsKinds, ItsMouseAndKeyReactionsAndItsRecord) {
  Make();
  EnableKeyboard(true);
  SetDefaultButton(kA, kAButton);
  const struct {
    const char* what;
    bool mouseClick;
    uint16_t key;
    int16_t clicks;
    uint16_t lastKey;
    int16_t defaultClick;
  } cases[] = {
      {"a mouse click", true, 0, 1, 0, 0},
      {"Space clicks it by its flags", false, KeySpace, 1, 0, 0},
      {"a key it uses", false, 0x2D78, 0, 0x2D78, 0},
      {"Enter it does not use presses the default", false, KeyEnter, 0, 0, FlagOn},
      {"a key nobody uses", false, 0x1E61, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Make();
    EnableKeyboard(true);
    SetDefaultButton(kA, kAButton);
    if (c.mouseClick) {
      Click(128, 290);
    } else {
      SetFocus(swatchElement.Id);
      Key(c.key);
    }
    EXPECT_EQ(swatch.clicks, c.clicks);
    EXPECT_EQ(swatch.lastKey, c.lastKey);
    EXPECT_EQ(o.button.LMClick, c.defaultClick);
  }
  // The record is the program's: found from the element until it goes.
  EXPECT_EQ(KindData(swatchElement.Id), &swatch);
  const int16_t id = swatchElement.Id;
  RemoveElement(id);
  EXPECT_EQ(KindData(id), nullptr);
  EXPECT_EQ(KindData(0), nullptr);
  EXPECT_EQ(KindData(500), nullptr);
}

}  // namespace
