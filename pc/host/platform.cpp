// pc/platform.h on the host: each call goes to the emulated PC's procedure of
// the same name (pc/emu/bios.h), which answers as the BIOS, driver or device
// of a real PC would.
#include "pc/platform.h"

#include <stdio.h>

#include "pc/emu/bios.h"

uint16_t BiosVbeControllerInfo(void* block256) { return emu::BiosVbeControllerInfo(block256); }
uint16_t BiosVbeModeInfo(uint16_t mode, void* block256) {
  return emu::BiosVbeModeInfo(mode, block256);
}
uint16_t BiosVbeSetMode(uint16_t mode) { return emu::BiosVbeSetMode(mode); }
uint16_t BiosVbeCurrentMode(uint16_t* mode) { return emu::BiosVbeCurrentMode(mode); }
uint16_t BiosVbeSetWindow(uint8_t window, uint16_t position) {
  return emu::BiosVbeSetWindow(window, position);
}
void BiosVbeSetBothWindows(uint16_t position) { emu::BiosVbeSetBothWindows(position); }
void BiosSetVideoMode(uint8_t mode) { emu::BiosSetVideoMode(mode); }
uint32_t BiosFontAddress(uint8_t selector) { return emu::BiosFontAddress(selector); }

uint32_t RealAddressOf(const void* buffer, uint32_t length) {
  return emu::RealAddressOf(buffer, length);
}
void CopyFromRealAddress(void* destination, uint32_t address, uint16_t length) {
  emu::CopyFromRealAddress(destination, address, length);
}

void MouseDriverGetStatus(uint16_t* buttons, uint16_t* x, uint16_t* y) {
  emu::MouseDriverGetStatus(buttons, x, y);
}
void MouseDriverSetPosition(uint16_t x, uint16_t y) { emu::MouseDriverSetPosition(x, y); }
void MouseDriverSetHorizontalLimits(uint16_t minimum, uint16_t maximum) {
  emu::MouseDriverSetHorizontalLimits(minimum, maximum);
}
void MouseDriverSetVerticalLimits(uint16_t minimum, uint16_t maximum) {
  emu::MouseDriverSetVerticalLimits(minimum, maximum);
}
void MouseDriverSetHandler(uint16_t mask, MouseDriverHandler handler) {
  emu::MouseDriverSetHandler(mask, handler);
}
void MouseDriverSetSensitivity(uint16_t horizontal, uint16_t vertical, uint16_t threshold) {
  emu::MouseDriverSetSensitivity(horizontal, vertical, threshold);
}

void InterruptsOff() { emu::InterruptsOff(); }
void InterruptsOn() { emu::InterruptsOn(); }

uint8_t MultiplexXmsInstalled() { return emu::MultiplexXmsInstalled(); }
uint32_t MultiplexXmsEntry() { return emu::MultiplexXmsEntry(); }
void XmsCallDriver(uint32_t entry, XmsRegisters* registers, const void* moveRecord) {
  emu::XmsCallDriver(entry, registers, moveRecord);
}

bool KeyboardReadKey(uint16_t* key) { return emu::KeyboardReadKey(key); }
uint16_t KeyboardWaitKey() { return emu::KeyboardWaitKey(); }
void WaitForInput() { emu::WaitForInput(); }

void ConsolePrintLine(const char* text) { emu::ConsolePrintLine(text); }
void ProgramExit(uint8_t status) { emu::ProgramExit(status); }
void GetTimeOfDay(TimeOfDay* time) { emu::GetTimeOfDay(time); }
void GetDate(Date* date) { emu::GetDate(date); }
void SpeakerTone(uint16_t frequency, uint16_t tenthsOfTick) {
  emu::SpeakerTone(frequency, tenthsOfTick);
}

uint16_t DosFileCreate(const char* path, uint16_t attributes, uint16_t* handle) {
  return emu::DosFileCreate(path, attributes, handle);
}
uint16_t DosFileOpen(const char* path, uint8_t mode, uint16_t* handle) {
  return emu::DosFileOpen(path, mode, handle);
}
uint16_t DosFileClose(uint16_t handle) { return emu::DosFileClose(handle); }
uint16_t DosFileRead(uint16_t handle, void* buffer, uint16_t bytes, uint16_t* read) {
  return emu::DosFileRead(handle, buffer, bytes, read);
}
uint16_t DosFileWrite(uint16_t handle, const void* buffer, uint16_t bytes, uint16_t* written) {
  return emu::DosFileWrite(handle, buffer, bytes, written);
}
uint16_t DosFileDelete(const char* path) { return emu::DosFileDelete(path); }
uint16_t DosFileSeek(uint16_t handle, uint8_t origin, int32_t offset, uint32_t* position) {
  return emu::DosFileSeek(handle, origin, offset, position);
}
uint16_t DosFileRename(const char* from, const char* to) { return emu::DosFileRename(from, to); }
uint16_t DosFolderMake(const char* path) { return emu::DosFolderMake(path); }
uint16_t DosFolderRemove(const char* path) { return emu::DosFolderRemove(path); }
uint16_t DosFolderChange(const char* path) { return emu::DosFolderChange(path); }
uint16_t DosFolderCurrent(uint8_t drive, char* folder64) {
  return emu::DosFolderCurrent(drive, folder64);
}
uint8_t DosDriveCurrent() { return emu::DosDriveCurrent(); }
void DosSetTransferArea(void* area43) { emu::DosSetTransferArea(area43); }
uint16_t DosFindFirst(const char* pattern, uint16_t attributes) {
  return emu::DosFindFirst(pattern, attributes);
}
uint16_t DosFindNext() { return emu::DosFindNext(); }

#if !defined(NDEBUG)
void DebugReport(const char* text) {
  fputs("svgawin: ", stderr);
  fputs(text, stderr);
  fputc('\n', stderr);
}
#endif
