// The emulated PC: what front-ends and tests see of the machine. (The
// program's side is pc/emu/bios.h, one procedure per platform call, and
// pc/emu/window.h, the video window.)
//
// One machine exists per process. ResetMachine builds it from a
// MachineConfig (adapter profile, XMS driver, ROM fonts, fault knobs); the
// program then reaches it only through pc/platform.h, while the front-end
// uses the procedures below to look at the screen, feed the mouse and the
// keyboard, drive the clock, collect tones and catch the program's end.
//
// Determinism: nothing here runs on its own. Mouse events and keys are
// queued by the front-end and reach the program only at its poll points
// (KeyboardReadKey, WaitForInput, KeyboardWaitKey); the input hook runs at
// each of them first, so a script runner can feed exactly one step per poll.
// The clock is virtual unless the front-end asks for the real one.
//
// Real-mode memory: RealAddressOf gives each buffer a segment of its own from
// a fixed table of 32 (the same buffer, or one inside it, gets the same
// segment back; a new one takes a free entry or the one used least
// recently). CopyFromRealAddress and XMS moves resolve those segments, the
// video window at A000h and the video ROM at C000h (fonts, VBE tables), and
// nothing else: reading elsewhere is a fault, an XMS move there fails.
//
// Drive C: (int 21h's files and folders, pc/emu/files.cpp) is one host
// folder, MachineConfig::filesRoot. The program reaches nothing outside it:
// each name of a path is checked by DOS's 8.3 rules and looked up among the
// folder's own entries, ".." stops at the top, links that lead out, device
// names and host names that are not 8.3 names are as missing (DOS's errors
// 2 and 3). Folders list in name order; a file written is dated by the
// emulated clock, so runs on the same folder contents are the same.
#pragma once

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

namespace emu {

// ---- Configuration -------------------------------------------------------
enum class AdapterProfile {
  Default,  // S3-like: 64 KB granularity, 8/15/16/24/32-bit modes
  Gran4k,   // the same modes with a 4 KB window granularity
  No32Bit,  // the 32-bit modes are 24-bit ones (same numbers)
  NoVbe,    // plain VGA: no VBE call answers
};

// Faults a test or the reliability suite can switch on. All off by default.
struct FaultKnobs {
  bool mouseUnclamped = false;       // the driver reports positions beyond its limits
  bool xmsAcceptOddLength = false;   // moves of odd length succeed (as DOSBox's driver)
  bool xmsFailAllAllocations = false;
  uint32_t xmsFailAllocationOfKb = 0;  // 09h for exactly this many KB fails (0: none)
  // 4F01h fails for the numbers this names; 4F05h fails when this says so.
  std::function<bool(uint16_t mode)> modeInfoFails;
  std::function<bool(uint8_t window, uint16_t position)> windowMoveFails;
  // DOS files: the N-th write to a file fails with 1Dh (write fault) and
  // writes nothing (0: none); the drive has this many bytes free, so that
  // writes beyond them stop short as on a full disk (-1: the host's).
  uint32_t filesFailWrite = 0;
  // The N-th read from a file fails with 1Eh (read fault) and reads
  // nothing (0: none), as a bad sector would.
  uint32_t filesFailRead = 0;
  int64_t filesFreeBytes = -1;
  // The run ends as a power cut would, right after the N-th write to a file
  // (0: never): one line on stderr and status PowerCutStatus, with no file
  // closed, flushed or dated, so the folder holds what the writes so far
  // left there.
  uint32_t filesStopAfterWrite = 0;
};

// The exit status of a run stopped by --files-stop-after-write.
constexpr int PowerCutStatus = 6;

struct MachineConfig {
  AdapterProfile profile = AdapterProfile::Default;
  bool xmsInstalled = true;
  uint32_t xmsTotalKb = 15360;
  uint16_t xmsHandleLimit = 32;
  // Free conventional memory for int 21h 48h, up to the 640 KB line (at
  // most 600 KB).
  uint32_t dosFreeKb = 400;
  // Raw ROM font tables (256 glyphs x rows bytes); empty = the built-in ones.
  std::vector<uint8_t> font8, font14, font16;
  // The host folder that is drive C: (empty: the current folder).
  std::string filesRoot;
  FaultKnobs faults;
};

// Builds a fresh machine: text mode 03h, empty queues, clock at 10:00:00.00,
// no handlers, no registered buffers, all counters zero. Hooks are kept.
void ResetMachine(const MachineConfig& config = MachineConfig());
const MachineConfig& CurrentConfig();

// ---- Options -------------------------------------------------------------
// Consumes the emulated PC's own options (--adapter NAME, --no-xms,
// --font8/14/16 FILE, --xms-kb N, --xms-handles N, --dos-kb N, and the fault knobs
// --xms-odd-moves, --mouse-unclamped, --fail-mode-info LIST,
// --fail-window-move N, --xms-fail-alloc, --xms-fail-alloc-kb N, --files DIR,
// --files-fail-write N, --files-fail-read N, --files-free BYTES,
// --files-stop-after-write N) from args
// into config and leaves every other argument in args, in order. Returns false with a one-line message in *error when one
// of these options is malformed (missing or bad value, unreadable font) or
// given twice ("--adapter is given twice", the front-end's words).
bool ConsumeMachineOptions(std::vector<std::string>* args, MachineConfig* config,
                           std::string* error);
// The lines describing those options, for the front-end's usage text.
std::string MachineOptionsUsage();
// Prints "program: message" and the usage to stderr and exits with status 2.
[[noreturn]] void FailWithUsage(const std::string& program, const std::string& message,
                                const std::string& usage);
// Reads a raw font table of 256 x rows bytes; a wrong size is an error.
bool LoadRawFont(const std::string& path, unsigned rows, std::vector<uint8_t>* table,
                 std::string* error);

// ---- The screen ----------------------------------------------------------
struct VideoModeView {
  uint16_t mode;             // as 4F03h reports it (03h in text mode)
  bool graphics;             // false for text modes
  uint16_t width, height;    // pixels (0 in text mode)
  uint16_t bytesPerScanLine;
  uint8_t bitsPerPixel;      // 4, 8, 15, 16, 24 or 32
  uint8_t memoryModel;       // 3 planar, 4 packed pixel, 6 direct colour
  uint8_t redSize, redPosition, greenSize, greenPosition, blueSize, bluePosition;
};
VideoModeView CurrentVideoMode();
// The frame buffer: byte 0 is the top-left pixel of a graphics mode.
const uint8_t* VideoMemory();
uint32_t VideoMemorySize();
// The adapter's palette for 8-bit modes: 256 x (r, g, b), 0-255 each. The
// system never changes it, so this is the VGA's power-on palette.
const uint8_t* Palette();
// Window positions in granularity units, window 0 = A, 1 = B.
uint16_t WindowPosition(uint8_t window);

struct AdapterCounters {
  uint32_t windowMoves[2];        // successful 4F05h calls per window
  uint32_t failedWindowMoves;
  uint32_t modeSets;              // 4F02h and int 10h 00h that set a mode
  std::vector<uint16_t> modeLog;  // the modes set, in order (4F02h numbers as given)
};
const AdapterCounters& Counters();

// ---- Mouse and keyboard --------------------------------------------------
enum class MouseButton { Left, Right, Middle };
void InjectMouseMotion(int32_t x, int32_t y);
void InjectMouseButton(MouseButton button, bool down);
void InjectKey(uint16_t key);
bool PendingInput();  // mouse events or keys not yet taken by the program

struct MouseDriverView {
  uint16_t x, y, buttons;
  uint16_t minimumX, maximumX, minimumY, maximumY;
  uint16_t handlerMask;
  bool handlerInstalled;
  uint16_t sensitivityHorizontal, sensitivityVertical, sensitivityThreshold;
  uint32_t handlerCalls;
};
MouseDriverView MouseDriverState();

// Where the program polls. MainPoll: KeyboardReadKey; WaitPoll:
// WaitForInput; KeyWait: KeyboardWaitKey finds no key. The hook runs before
// pending events are delivered. It returns false when it can give no more
// input (the script has ended): KeyboardWaitKey then returns a key of its
// own (Enter) instead of waiting for ever, and WaitForInput releases the
// buttons still held, so that a drag's wait loop ends.
enum class PollKind { MainPoll, WaitPoll, KeyWait };
using InputHook = std::function<bool(PollKind kind)>;
void SetInputHook(InputHook hook);

// ---- Clock, speaker, console, end ----------------------------------------
void UseRealClock(bool real);                    // virtual (the default) or the host's
// The virtual clock starts at 10:00 on Friday 1 January 2027 and moves only
// when advanced; each midnight it passes moves its date on a day. SetClock
// sets the time of the same day.
void AdvanceClock(uint32_t milliseconds);        // the virtual clock only
void SetClock(uint32_t millisecondsSinceMidnight);
uint32_t ClockMilliseconds();                    // the time the program would read

struct Tone {
  uint16_t frequency;     // Hz
  uint16_t tenthsOfTick;  // duration in tenths of a 1/18.2 s tick
};
const std::vector<Tone>& ToneLog();
using ToneSink = std::function<void(const Tone& tone)>;
void SetToneSink(ToneSink sink);  // e.g. the window front-end's audio

const std::vector<std::string>& ConsoleLog();  // lines printed by the program
void SetConsoleEcho(bool echo);                // also to stdout (the default)

// Called by ProgramExit. It may leave by longjmp or an exception; if it
// returns, the process ends with std::exit(status).
using ExitHook = std::function<void(uint8_t status)>;
void SetExitHook(ExitHook hook);

int InterruptsOffDepth();  // nesting of InterruptsOff without InterruptsOn

}  // namespace emu
