// The element table, the captions, the toolkit globals (with their reset)
// and the four property accessors.
//
// The accessors go through the bytes of the record rather than through its
// fields, so that a property identifier is exactly a byte offset and the
// byte order is the documented little-endian one on every target.
#include "gui/elements.h"

#include "gui/reports.h"
#include "gui/kinds.h"
#include "pc/platform.h"

ElementTableRow ElementTable[MaxElements + 1] = {};
int16_t HighestElementId = 0;
char Captions[MaxElements + 1][CaptionMaxLength + 1] = {};

int16_t TitleHeight = DefaultTitleHeight;
int16_t ScreenWidth = DefaultScreenWidth;
int16_t ScreenHeight = DefaultScreenHeight;
int32_t ColorFace = DefaultColorFace;
int32_t ColorLight = DefaultColorLight;
int32_t ColorShadow = DefaultColorShadow;
int32_t ColorTitle = DefaultColorTitle;
int16_t FocusId = 0;
int16_t ActiveForm = 0;
int16_t StackingList[StackingSize] = {};

uint16_t LastKey = 0;
int16_t DoubleClickTime = DefaultDoubleClickTime;
int16_t DoubleClickDistance = DefaultDoubleClickDistance;
void (*KeyboardReaction)(int16_t current, int16_t x, int16_t y) = nullptr;
void (*DoubleClickReaction)(int16_t current, int16_t x, int16_t y,
                            int16_t from, int16_t to) = nullptr;
ClickMemory LastClick = {};

void SetToolkitDefaults() {
  TitleHeight = DefaultTitleHeight;
  ColorFace = DefaultColorFace;
  ColorLight = DefaultColorLight;
  ColorShadow = DefaultColorShadow;
  ColorTitle = DefaultColorTitle;
}

void ResetElements() {
  for (ElementTableRow& row : ElementTable) row = ElementTableRow{};
  if (TracksHighestElementId) HighestElementId = 0;
  for (auto& caption : Captions)
    for (char& c : caption) c = 0;
  for (int16_t& id : StackingList) id = 0;
  SetToolkitDefaults();
  ScreenWidth = DefaultScreenWidth;
  ScreenHeight = DefaultScreenHeight;
  FocusId = 0;
  ActiveForm = 0;
  LastKey = 0;
  DoubleClickTime = DefaultDoubleClickTime;
  DoubleClickDistance = DefaultDoubleClickDistance;
  KeyboardReaction = nullptr;
  KeyHook = nullptr;
  PassInput = nullptr;
  DoubleClickReaction = nullptr;
  LastClick = ClickMemory{};
  PassCurrent = 0;
  ForgetTitleBars();
  ResetKinds();
}

int16_t FirstFreeId() {
  for (int16_t id = 1; id <= MaxElements; ++id)
    if (!ElementTable[id].Used) return id;
  return 0;
}

// The mistakes a registration can reveal, checked in debug builds only.
static void CheckNewRecord(const Element* record) {
  for (int16_t id = 1; id <= MaxElements; ++id)
    if (ElementTable[id].Used && ElementTable[id].Record == record) {
      ReportElement("a record is registered twice: it now has two ids", id);
      return;  // and it is, of course, not zeroed
    }
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(record);
  for (size_t i = 0; i < sizeof(Element); ++i)
    if (bytes[i] != 0) {
      ReportRecord("a record is not zeroed: its old flags and fields stay", record, 0, nullptr);
      break;
    }
  if (FirstFreeId() == 0)
    ReportRecord("the element table is full: the element gets id 0, inert", record, 0, nullptr);
}

void RegisterElement(Element* record) {
  if (!record) return;
  if (DebugReports) CheckNewRecord(record);
  // A full table lands in row 0, which no accessor ever reaches: the
  // element is inert, as its id of 0 says.
  int16_t id = FirstFreeId();
  ElementTable[id].Record = record;
  ElementTable[id].Used = 1;
  if (TracksHighestElementId && id > HighestElementId) HighestElementId = id;
  record->Id = id;
}

// The bytes of a property of `width` bytes, or null when the id names no
// registered element or the property does not lie inside the record. Both
// are treated like id 0: reads give 0, writes are dropped.
static uint8_t* PropertyBytes(int16_t id, int16_t property, int width) {
  if (id < 1 || id > MaxElements) return nullptr;
  const ElementTableRow& row = ElementTable[id];
  if (!row.Used || !row.Record) return nullptr;
  if (property < 0 || property + width > static_cast<int>(sizeof(Element)))
    return nullptr;
  return reinterpret_cast<uint8_t*>(row.Record) + property;
}

int16_t GetProperty(int16_t id, int16_t property) {
  const uint8_t* bytes = PropertyBytes(id, property, 2);
  if (!bytes) return 0;
  return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
}

void SetProperty(int16_t id, int16_t property, int16_t value) {
  uint8_t* bytes = PropertyBytes(id, property, 2);
  if (!bytes) return;
  uint16_t bits = static_cast<uint16_t>(value);
  bytes[0] = static_cast<uint8_t>(bits & 0xFF);
  bytes[1] = static_cast<uint8_t>(bits >> 8);
}

int32_t GetPropertyLong(int16_t id, int16_t property) {
  const uint8_t* bytes = PropertyBytes(id, property, 4);
  if (!bytes) return 0;
  uint32_t bits = static_cast<uint32_t>(bytes[0]) |
                  (static_cast<uint32_t>(bytes[1]) << 8) |
                  (static_cast<uint32_t>(bytes[2]) << 16) |
                  (static_cast<uint32_t>(bytes[3]) << 24);
  return static_cast<int32_t>(bits);
}

void SetPropertyLong(int16_t id, int16_t property, int32_t value) {
  uint8_t* bytes = PropertyBytes(id, property, 4);
  if (!bytes) return;
  uint32_t bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
}

// Slot 0, always empty, stands for every id that names no live element: a
// caption given to a removed id must not come back as the caption of the
// next element to get that id, nor show as the caption of "no element".
static bool Live(int16_t id) { return IsElementId(id) && ElementTable[id].Used; }

const char* GetCaption(int16_t id) { return Captions[Live(id) ? id : 0]; }

void SetCaption(int16_t id, const char* caption) {
  if (!Live(id)) {
    if (DebugReports) ReportElement("SetCaption of an id that names no live element", id);
    return;
  }
  char* slot = Captions[id];
  int16_t length = 0;
  if (caption)
    while (length < CaptionMaxLength && caption[length] != 0) {
      slot[length] = caption[length];
      ++length;
    }
  slot[length] = 0;
}
