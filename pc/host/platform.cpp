// pc/platform.h on the host: each call goes to the emulated PC (pc/emu),
// which answers as the BIOS, driver or device of a real PC would.
#include "pc/platform.h"

#include "pc/emu/bios.h"

uint16_t BiosVbeControllerInfo(void* block256) { return emu::VbeControllerInfo(block256); }
uint16_t BiosVbeModeInfo(uint16_t mode, void* block256) { return emu::VbeModeInfo(mode, block256); }
uint16_t BiosVbeSetMode(uint16_t mode) { return emu::VbeSetMode(mode); }
uint16_t BiosVbeCurrentMode(uint16_t* mode) { return emu::VbeCurrentMode(mode); }
uint16_t BiosVbeSetWindow(uint8_t window, uint16_t position) { return emu::VbeSetWindow(window, position); }
void BiosVbeSetBothWindows(uint16_t position) { emu::VbeSetBothWindows(position); }
void BiosSetVideoMode(uint8_t mode) { emu::SetStandardMode(mode); }
uint32_t BiosFontAddress(uint8_t selector) { return emu::FontAddress(selector); }

uint32_t RealAddressOf(const void* buffer, uint32_t length) { return emu::RegisterRealBuffer(buffer, length); }
void CopyFromRealAddress(void* destination, uint32_t address, uint16_t length) {
  emu::CopyFromReal(destination, address, length);
}

void MouseDriverGetStatus(uint16_t* buttons, uint16_t* x, uint16_t* y) { emu::MouseGetStatus(buttons, x, y); }
void MouseDriverSetPosition(uint16_t x, uint16_t y) { emu::MouseSetPosition(x, y); }
void MouseDriverSetHorizontalLimits(uint16_t minimum, uint16_t maximum) {
  emu::MouseSetHorizontalLimits(minimum, maximum);
}
void MouseDriverSetVerticalLimits(uint16_t minimum, uint16_t maximum) {
  emu::MouseSetVerticalLimits(minimum, maximum);
}
void MouseDriverSetHandler(uint16_t mask, MouseDriverHandler handler) { emu::MouseSetHandler(mask, handler); }
void MouseDriverSetSensitivity(uint16_t horizontal, uint16_t vertical, uint16_t threshold) {
  emu::MouseSetSensitivity(horizontal, vertical, threshold);
}

void InterruptsOff() { emu::InterruptsDisable(); }
void InterruptsOn() { emu::InterruptsEnable(); }

uint8_t MultiplexXmsInstalled() { return emu::XmsInstalledAnswer(); }
uint32_t MultiplexXmsEntry() { return emu::XmsEntryAddress(); }
void XmsCallDriver(uint32_t entry, XmsRegisters* registers, const void* moveRecord) {
  emu::XmsCall(entry, registers, moveRecord);
}

bool KeyboardReadKey(uint16_t* key) { return emu::ReadKey(key); }
uint16_t KeyboardWaitKey() { return emu::WaitKey(); }
void WaitForInput() { emu::PollForInput(); }

void ConsolePrintLine(const char* text) { emu::PrintLine(text); }
void ProgramExit(uint8_t status) { emu::Exit(status); }
void GetTimeOfDay(TimeOfDay* time) { emu::TimeNow(time); }
void SpeakerTone(uint16_t frequency, uint16_t tenthsOfTick) { emu::SoundTone(frequency, tenthsOfTick); }
