// The table of kinds and the kinds' own records.
#include "gui/kinds.h"

// The five kinds of every program stand here from the start: CreateForm and
// CreateControl make them without registering anything, as they always did.
const KindEntry* KindTable[KindLimit] = {
    nullptr, &FormKind, &ButtonKind, &FrameKind, &CheckKind, &OptionBoxKind};

void* KindRecords[MaxElements + 1] = {};
int16_t MouseHolder = 0;

void RegisterKind(int16_t kind, const KindEntry* entry) {
  if (kind < 1 || kind >= KindLimit) return;
  KindTable[kind] = entry;
}

const KindEntry* KindOf(int16_t id) {
  if (!IsElementId(id)) return nullptr;
  const ElementTableRow& row = ElementTable[id];
  if (!row.Used || !row.Record) return nullptr;
  const uint16_t kind = static_cast<uint16_t>(row.Record->Kind);
  return kind < KindLimit ? KindTable[kind] : nullptr;
}

void* KindData(int16_t id) {
  return IsElementId(id) && ElementTable[id].Used ? KindRecords[id] : nullptr;
}

void SetKindData(int16_t id, void* record) {
  if (IsElementId(id) && ElementTable[id].Used) KindRecords[id] = record;
}

bool HitsLaidOutRectangle(int16_t id, int16_t x, int16_t y) {
  const Element& e = *ElementTable[id].Record;
  return e.AbsLeft < x && x < e.AbsLeft + e.Width && e.AbsTop < y &&
         y < e.AbsTop + e.Height;
}

void ResetKinds() {
  for (int16_t kind = 0; kind < KindLimit; ++kind) KindTable[kind] = nullptr;
  KindTable[KindForm] = &FormKind;
  KindTable[KindButton] = &ButtonKind;
  KindTable[KindFrame] = &FrameKind;
  KindTable[KindCheck] = &CheckKind;
  KindTable[KindOptionBox] = &OptionBoxKind;
  for (void*& record : KindRecords) record = nullptr;
  MouseHolder = 0;
}
