// The emulated PC's state, shared by its parts (adapter, ROM and real-mode
// memory, mouse, XMS, keyboard and clock). Internal to pc/emu.
#pragma once

#include <stdint.h>

#include <deque>
#include <string>
#include <vector>

#include "pc/emu/machine.h"
#include "pc/platform_types.h"

namespace emu {

// ---- Adapter -------------------------------------------------------------
struct ModeEntry {
  uint16_t number;
  uint16_t width, height;
  uint8_t bitsPerPixel;  // 4 (planar), 8, 15, 16, 24, 32
};

// The fields a window move reads and writes come first, in one cache line,
// so that a move, which every primitive makes between its runs of stores,
// touches one line of the machine's state.
struct alignas(64) AdapterState {
  uint16_t window[2] = {0, 0};
  bool vbe = true;
  bool windowMovesMayFail = false;  // the configuration has a window-move fault knob
  uint16_t granularityKb = 64;
  uint32_t memorySize = 0;      // video memory proper
  std::vector<uint8_t> memory;  // memorySize + 64 KB of slack for the window
  AdapterCounters counters{};
  std::vector<ModeEntry> modes; // VBE modes, ascending numbers
  uint16_t currentMode = 0x03;
  ModeEntry standardGeometry{};  // geometry of a standard mode (13h, 12h)
  const ModeEntry* current = nullptr;  // the VBE mode set, or null
};

// ---- Mouse ---------------------------------------------------------------
struct MouseEvent {
  bool motion;
  int32_t x, y;  // motion target
  MouseButton button;
  bool down;
};

struct MouseState {
  int32_t x = 320, y = 100;  // kept wide so that the unclamped fault can report them
  uint16_t buttons = 0;
  uint16_t minimumX = 0, maximumX = 639, minimumY = 0, maximumY = 199;
  uint16_t mask = 0;
  MouseDriverHandler handler = nullptr;
  uint16_t sensitivity[3] = {50, 50, 50};
  uint32_t handlerCalls = 0;
  std::deque<MouseEvent> queue;
};

// ---- XMS -----------------------------------------------------------------
struct XmsBlock {
  bool used = false;
  uint32_t kilobytes = 0;
  std::vector<uint8_t> bytes;
};

struct XmsState {
  uint32_t freeKb = 0;
  std::vector<XmsBlock> blocks;  // handle h is blocks[h - 1]
};

// ---- DOS memory (int 21h 48h, 49h, 4Ah) ----------------------------------
// The free conventional memory above the program, as DOS's chain of memory
// control blocks sees it: one arena of paragraphs, cut into blocks that
// each follow a paragraph of their own (the control block), in address
// order. Free neighbours are merged when a block is freed.
struct DosMemoryBlock {
  uint16_t segment;     // the first paragraph of the block proper
  uint16_t paragraphs;  // its size, without its control block
  bool used;
};

struct DosMemoryState {
  uint16_t firstSegment = 0;   // the arena's first control block
  std::vector<uint8_t> bytes;  // the arena, from firstSegment:0
  std::vector<DosMemoryBlock> blocks;
};

// ---- Devices -------------------------------------------------------------
struct DeviceState {
  std::deque<uint16_t> keys;
  bool realClock = false;
  uint32_t clockMs = 10u * 3600u * 1000u;  // 10:00:00.00
  uint32_t clockDays = 0;                   // midnights passed since the start
  std::vector<Tone> tones;
  std::vector<std::string> console;
  int interruptsOff = 0;
};

// ---- DOS files (pc/emu/files.cpp) ----------------------------------------
struct OpenHandle {
  bool used = false;
  bool device = false;   // 0-4: the standard devices
  int fd = -1;
  uint8_t access = 0;    // 0 read, 1 write, 2 both
  uint32_t position = 0;
  bool written = false;  // the date is set on close
};

// A search's folder, named in the DTA by its serial number.
struct FolderSearchState {
  uint32_t serial = 0;
  std::vector<std::string> folder;
};

struct FilesState {
  std::string root;                  // the host folder (resolved), "" when it is gone
  std::vector<std::string> current;  // the current folder's DOS names from the top
  OpenHandle handles[20];
  uint8_t* transferArea = nullptr;
  uint32_t writeCalls = 0;           // writes to files, for the fault knob
  uint32_t readCalls = 0;            // reads from files, for theirs
  int64_t freeBytes = -1;            // -1: as much as the host has
  uint32_t nextSerial = 1;
  std::deque<FolderSearchState> searches;  // the latest few
  FilesState() = default;
  FilesState(const FilesState&) = delete;
  FilesState& operator=(const FilesState&) = delete;
  ~FilesState();  // closes the host files still open
};

struct Hooks {
  InputHook input;
  ExitHook exit;
  ToneSink tone;
  bool consoleEcho = true;
};

struct Machine {
  MachineConfig config;
  AdapterState adapter;
  MouseState mouse;
  XmsState xms;
  DeviceState devices;
  DosMemoryState dosMemory;
  FilesState files;
};

// Inline: the window moves of every primitive reach the machine through it.
extern Machine* gMachine;
Machine& BuildMachine();
inline Machine& TheMachine() {
  if (__builtin_expect(gMachine == nullptr, 0)) return BuildMachine();
  return *gMachine;
}
Hooks& TheHooks();

// Set-up of each part by ResetMachine.
void ResetAdapter(const MachineConfig& config);
void ResetRom(const MachineConfig& config);
void ResetXms(const MachineConfig& config);
void ResetDosMemory(const MachineConfig& config);
void ResetFiles(const MachineConfig& config);

// Addresses of the adapter's tables in the emulated video ROM (C000h).
uint32_t RomOemStringAddress();
uint32_t RomModeListAddress();

// Real-mode addresses resolved to host memory: the registered buffers, the
// video window (A000h) and the ROM (C000h). Null when the range [address,
// address + length) is not wholly inside one of them, or (writable) is the ROM.
uint8_t* ResolveReal(uint32_t address, uint32_t length, bool writable);

// Delivers queued mouse events to the driver (and its handler).
void DeliverMouseEvents();

// Aborts with a message: a fault the real machine would show as a crash.
[[noreturn]] void Fault(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace emu
