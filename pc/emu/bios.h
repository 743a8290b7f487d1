// The emulated PC's BIOS, drivers and devices, one procedure per call of
// pc/platform.h (which pc/host forwards here). Registers in and out are as
// the real call has them; see pc/platform.h for the contract of each.
#pragma once

#include <stdint.h>

#include "pc/platform_types.h"

namespace emu {

// int 10h
uint16_t VbeControllerInfo(void* block256);
uint16_t VbeModeInfo(uint16_t mode, void* block256);
uint16_t VbeSetMode(uint16_t mode);
uint16_t VbeCurrentMode(uint16_t* mode);
uint16_t VbeSetWindow(uint8_t window, uint16_t position);
void VbeSetBothWindows(uint16_t position);  // A then B, as two VbeSetWindow calls
void SetStandardMode(uint8_t mode);
uint32_t FontAddress(uint8_t selector);

// Real-mode memory
uint32_t RegisterRealBuffer(const void* buffer, uint32_t length);
void CopyFromReal(void* destination, uint32_t address, uint16_t length);

// int 33h
void MouseGetStatus(uint16_t* buttons, uint16_t* x, uint16_t* y);
void MouseSetPosition(uint16_t x, uint16_t y);
void MouseSetHorizontalLimits(uint16_t minimum, uint16_t maximum);
void MouseSetVerticalLimits(uint16_t minimum, uint16_t maximum);
void MouseSetHandler(uint16_t mask, MouseDriverHandler handler);
void MouseSetSensitivity(uint16_t horizontal, uint16_t vertical, uint16_t threshold);

// int 2Fh and the XMS driver
uint8_t XmsInstalledAnswer();
uint32_t XmsEntryAddress();
void XmsCall(uint32_t entry, XmsRegisters* registers, const void* moveRecord);

// Keyboard, polling, DOS, clock, speaker, interrupt flag
bool ReadKey(uint16_t* key);
uint16_t WaitKey();
void PollForInput();
void PrintLine(const char* text);
[[noreturn]] void Exit(uint8_t status);
void TimeNow(TimeOfDay* time);
void SoundTone(uint16_t frequency, uint16_t tenthsOfTick);
void InterruptsDisable();
void InterruptsEnable();

}  // namespace emu
