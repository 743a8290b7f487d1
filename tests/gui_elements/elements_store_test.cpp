// Element records through the table: byte layout of properties, id
// allocation, the inert element of a full table, captions.
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "elements_fixture.h"

namespace {

class ElementsStore : public ::testing::Test {
 protected:
  void SetUp() override { ResetToolkit(); }
  Element records[101] = {};
};

TEST_F(ElementsStore, IdsAreHandedOutInCallOrderUntilTheTableIsFull) {
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(FirstFreeId(), i + 1);
    RegisterElement(&records[i]);
    EXPECT_EQ(records[i].Id, i + 1);
  }
  EXPECT_EQ(FirstFreeId(), 0);

  // The 101st element is inert: id 0, writes ignored, reads 0.
  records[100].Kind = 7;
  RegisterElement(&records[100]);
  EXPECT_EQ(records[100].Id, 0);
  SetProperty(0, PropKind, 3);
  EXPECT_EQ(records[100].Kind, 7);
  EXPECT_EQ(GetProperty(0, PropKind), 0);
  EXPECT_EQ(FirstFreeId(), 0);
}

TEST_F(ElementsStore, RegistrationWritesOnlyTheId) {
  records[0].Left = 33;
  records[0].BackColor = 0x123456;
  RegisterElement(&records[0]);
  EXPECT_EQ(GetProperty(1, PropLeft), 33);
  EXPECT_EQ(GetPropertyLong(1, PropBackColor), 0x123456);
}

TEST_F(ElementsStore, PropertiesAreLittleEndianBytesAtTheirOffsets) {
  for (int i = 0; i < 5; ++i) RegisterElement(&records[i]);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&records[4]);

  SetProperty(5, PropLMDown, -1);
  EXPECT_EQ(bytes[44], 0xFF);
  EXPECT_EQ(bytes[45], 0xFF);
  EXPECT_EQ(records[4].LMDown, -1);
  EXPECT_EQ(GetProperty(5, PropLMDown), -1);
  for (int b = 0; b < 96; ++b)
    if (b != 0 && b != 44 && b != 45) {
      EXPECT_EQ(bytes[b], 0) << "byte " << b;
    }

  SetProperty(5, PropLeft, 0x1234);
  EXPECT_EQ(bytes[10], 0x34);
  EXPECT_EQ(bytes[11], 0x12);

  SetPropertyLong(5, PropBackColor, 0x808080);
  EXPECT_EQ(bytes[32], 0x80);
  EXPECT_EQ(bytes[33], 0x80);
  EXPECT_EQ(bytes[34], 0x80);
  EXPECT_EQ(bytes[35], 0x00);
  SetPropertyLong(5, PropForeColor, -2);
  EXPECT_EQ(GetPropertyLong(5, PropForeColor), -2);

  // A direct write to the record reads back through the accessor.
  records[4].WindowState = 2;
  EXPECT_EQ(GetProperty(5, PropWindowState), 2);
  EXPECT_EQ(GetProperty(5, PropId), 5);
}

TEST_F(ElementsStore, IdsThatNameNoRecordReadZeroAndIgnoreWrites) {
  RegisterElement(&records[0]);
  records[0].Kind = KindForm;
  for (int16_t id : {0, -1, 101, 2, 30000}) {
    SCOPED_TRACE(id);
    SetProperty(id, PropKind, 4);
    SetPropertyLong(id, PropBackColor, 0x55);
    EXPECT_EQ(GetProperty(id, PropKind), 0);
    EXPECT_EQ(GetPropertyLong(id, PropBackColor), 0);
  }
  EXPECT_EQ(records[0].Kind, KindForm);
  EXPECT_EQ(records[0].BackColor, 0);
  // Identifiers outside the record are dropped instead of touching memory
  // beyond it.
  SetProperty(1, 96, 9);
  SetPropertyLong(1, 94, 9);
  SetProperty(1, -2, 9);
  EXPECT_EQ(GetProperty(1, 96), 0);
  EXPECT_EQ(records[0].WindowState, 0);
}

TEST_F(ElementsStore, CaptionsAreCopiedUpToTheDocumentedLimit) {
  for (int i = 0; i < 4; ++i) RegisterElement(&records[i]);
  char text[] = "Button 1";
  SetCaption(4, text);
  text[0] = 'X';  // the toolkit keeps its own copy
  EXPECT_STREQ(GetCaption(4), "Button 1");

  const std::string demoFrame =
      "Frame 1\r Is an element container\r which is used as Lebel as well";
  SetCaption(2, demoFrame.c_str());
  EXPECT_EQ(GetCaption(2), demoFrame);

  const std::string longest(CaptionMaxLength, 'a');
  SetCaption(3, (longest + "bcd").c_str());
  EXPECT_EQ(GetCaption(3), longest);

  SetCaption(3, nullptr);
  EXPECT_STREQ(GetCaption(3), "");
}

// A caption for an id that names no live element is kept nowhere: not for
// "no element", and not for whatever gets that id next.
TEST_F(ElementsStore, CaptionsOfIdsThatNameNoLiveElementAreNotKept) {
  RegisterElement(&records[0]);
  RegisterElement(&records[1]);
  SetCaption(2, "removed");
  RemoveElement(2);
  for (int16_t id : {0, -1, 2, 5, 101, 200, 32767, -32768}) {
    SCOPED_TRACE(id);
    SetCaption(id, "stray");
    EXPECT_STREQ(GetCaption(id), "");
  }
  EXPECT_STREQ(GetCaption(0), "");
  RegisterElement(&records[2]);
  EXPECT_EQ(records[2].Id, 2);
  EXPECT_STREQ(GetCaption(2), "");
}

}  // namespace
