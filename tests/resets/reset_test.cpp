// Each core module's reset brings back the state of a newly loaded program.
// The core's globals are constant-initialised, so the copy taken below
// during this file's dynamic initialisation holds their load-time bytes; the
// test then works every module, resets each one and compares.
#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <vector>

#include "gui/elements.h"
#include "gui/kinds.h"
#include "gui/render.h"
#include "mouse/mouse.h"
#include "pc/emu/machine.h"
#include "pc/platform.h"
#include "svga/raster.h"
#include "vesa/vesa.h"
#include "xms/block_moves.h"
#include "xms/xms.h"

namespace {

struct Region {
  const char* name;
  const volatile void* at;
  size_t bytes;
};
#define REGION(global) Region{#global, &(global), sizeof(global)}

struct Module {
  const char* name;
  void (*reset)();
  std::vector<Region> regions;
};

const std::vector<Module>& Modules() {
  static const std::vector<Module> modules = {
      {"svga", ResetRaster, {REGION(GraphicsState)}},
      {"mouse", ResetMouse,
       {REGION(MouseX), REGION(MouseY), REGION(MouseButtons), REGION(CursorShown),
        REGION(CursorX), REGION(CursorY), REGION(CursorKey), REGION(CursorStale),
        REGION(CursorImage), REGION(CursorBackground)}},
      {"xms", ResetXms, {REGION(XmsEntry), REGION(XmsMoveRecord), REGION(DirectoryHandle)}},
      {"vesa", ResetVesa, {REGION(PixelType)}},
      {"gui", ResetElements,
       {REGION(ElementTable), REGION(HighestElementId), REGION(Captions), REGION(StackingList), REGION(TitleHeight),
        REGION(ScreenWidth), REGION(ScreenHeight), REGION(ColorFace), REGION(ColorLight),
        REGION(ColorShadow), REGION(ColorTitle), REGION(FocusId), REGION(ActiveForm),
        REGION(LastKey), REGION(DoubleClickTime), REGION(DoubleClickDistance),
        REGION(KeyboardReaction), REGION(DoubleClickReaction), REGION(LastClick),
        REGION(KindTable), REGION(KindRecords), REGION(MouseHolder), REGION(PassCurrent)}},
  };
  return modules;
}

std::vector<uint8_t> Bytes(const Region& region) {
  const volatile uint8_t* at = static_cast<const volatile uint8_t*>(region.at);
  return std::vector<uint8_t>(at, at + region.bytes);
}

std::vector<std::vector<uint8_t>> StateOf(const Module& module) {
  std::vector<std::vector<uint8_t>> state;
  for (const Region& region : module.regions) state.push_back(Bytes(region));
  return state;
}

std::vector<std::vector<std::vector<uint8_t>>> AtLoad() {
  std::vector<std::vector<std::vector<uint8_t>>> all;
  for (const Module& module : Modules()) all.push_back(StateOf(module));
  return all;
}
const std::vector<std::vector<std::vector<uint8_t>>> LoadTimeState = AtLoad();

// Every module's globals changed the way a run of the program changes them.
uint16_t WorkEveryModule() {
  emu::ResetMachine();
  emu::SetConsoleEcho(false);
  static Element desktop, form, button;
  CreateForm(&desktop, 1, 0, 0, 0, 0, "Main Form");
  CreateForm(&form, 1, 100, 100, 200, 150, "Form1");
  CreateControl(&button, form.Id, KindButton, 1, 10, 15, 100, 20, "Button 1");
  static Element label;
  CreateLabel(&label, form.Id, 1, 10, 40, 100, 20, "Label");
  EnableKeyboard(true);
  EnableDoubleClicks(true);
  DoubleClickTime = 20;
  DoubleClickDistance = 9;
  LastKey = KeyEnter;
  LastClick = ClickMemory{3, 1, 10, 10, 360000, 17532};
  BringToFront(form.Id);
  FocusAndActivate(button.Id);
  TitleHeight = 24;
  ScreenWidth = 640;
  ScreenHeight = 480;
  ColorFace = ColorLight = ColorShadow = ColorTitle = 0x123456;

  SetVesaMode(800, 600, 32);
  DescribeVesaMode(1);
  DrawText(10, 10, "text", 0xFFFFFF, 0x000000);
  GraphicsState.ColorKey = 7;

  emu::InjectMouseMotion(123, 45);
  emu::InjectMouseButton(emu::MouseButton::Left, true);
  WaitForInput();
  ShowCursor();  // builds the arrow, which sets the key: change it after
  SetCursorKey(0x1234);

  XmsDetect();
  const uint16_t handle = XmsAlloc(4096);
  XmsWrite(handle, RealAddressOf(&handle, 2), 2, 0);
  SaveScreenArea(0, 0, 15, 15, handle);
  return handle;
}

TEST(CoreResets, EachResetRestoresItsModuleAsLoaded) {
  const uint16_t handle = WorkEveryModule();
  ASSERT_NE(handle, 0);
  ASSERT_NE(XmsBlockBytes(handle), 0u);
  for (size_t m = 0; m < Modules().size(); ++m) {
    const Module& module = Modules()[m];
    SCOPED_TRACE(module.name);
    ASSERT_NE(StateOf(module), LoadTimeState[m]) << "the work left the module as loaded";
    module.reset();
    for (size_t r = 0; r < module.regions.size(); ++r)
      EXPECT_EQ(Bytes(module.regions[r]), LoadTimeState[m][r]) << module.regions[r].name;
  }
  // The block of the old machine is no longer one of the layer's: a new
  // driver may hand its handle out again for a block of another size.
  EXPECT_EQ(XmsBlockBytes(handle), 0u);
}

}  // namespace
