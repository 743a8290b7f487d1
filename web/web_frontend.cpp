// The browser front-end: the window front-end's rules (frontend/window.cpp)
// over the page instead of SDL.
//
// The program runs on the page's only thread. At every poll the hook may
// wait (svgawin_wait, an ASYNCIFY import): the program's stack is unwound,
// the browser runs its event handlers, which queue input through the
// exported svgawin_mouse_* and svgawin_key, and paints; then the program
// resumes where it waited. Input that arrives while the hook waits wakes it
// at once, as SDL_WaitEventTimeout does for the window. Keys are turned
// into BIOS words and recorded by the window's rules, from the same table
// (frontend/key_places.h, by the DOM's key position), so that typing in
// the page replays headless as typing in the window does.
#include "web/web_frontend.h"

#include <emscripten.h>
#include <stdint.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/key_places.h"
#include "frontend/recorder.h"
#include "frontend/runner.h"
#include "frontend/screen_image.h"

extern "C" {
// web/library_svgawin.js
void svgawin_wait(double milliseconds);
int svgawin_paced();
void svgawin_present(const uint8_t* rgba, int width, int height);
void svgawin_tone(int frequency, int tenthsOfTick);
void svgawin_paused();
void svgawin_ended(int status);
}

namespace web {
namespace {

using frontend::Command;
using frontend::CommandKind;
using frontend::MouseButtonName;

// The pacing of the live front-ends (frontend/runner.h), and the window's
// refresh.
constexpr double MaximumLeadMilliseconds = double(frontend::MaximumLeadMilliseconds);
constexpr double FrameInterval = 1000.0 / 60;
// The page gets its turn at least this often, whatever the program does, so
// that input and painting go on while passes run late or unpaced.
constexpr double LongestTurnMilliseconds = FrameInterval;

struct Page {
  const frontend::Program* program = nullptr;
  frontend::Runner runner;
  bool paced = true;
  double start = 0;             // real time of the start, ms (moved on by pauses)
  double virtualElapsed = 0;    // ms the program's clock has advanced
  double nextPresent = 0;
  double lastTurn = 0;          // when the page last had its turn
  bool forcePresent = true;
  bool unchecked = true;
  frontend::ShownScreen shown;
  frontend::RgbImage image;
  std::vector<uint8_t> rgba;
  bool ending = false;
  frontend::AltCode altCode;  // Alt and the keypad's digits so far
  uint32_t passes = 0;
  // The session so far, recorded by the window's rules (frontend/recorder.h).
  std::string recording;
  frontend::Recorder recorder{[this](const std::string& text) { recording += text; }};
  std::string answer;  // the text svgawin_recording and svgawin_tones return
  // A pause the page asked for, and the one in progress.
  bool pauseWanted = false;
  uint32_t pauseIdle = 0;
  std::string pauseShot;
  bool paused = false;
};

Page page;

double RealElapsed() { return emscripten_get_now() - page.start; }

void Wait(double milliseconds) {
  page.lastTurn = emscripten_get_now();
  svgawin_wait(milliseconds);
}

// The screen into the canvas when it changed, at most once per frame unless
// `now`. A text mode (before the program's mode set, after its end) leaves
// the canvas as it was: the page shows its own state over it.
void Present(bool now) {
  double real = RealElapsed();
  if (!now && real < page.nextPresent) return;
  page.nextPresent = real + FrameInterval;
  page.unchecked = false;
  emu::VideoModeView mode = emu::CurrentVideoMode();
  if (!frontend::ScreenChangedSince(&page.shown, mode, page.forcePresent)) return;
  page.forcePresent = false;
  std::string error;
  if (!frontend::ConvertScreen(mode, emu::VideoMemory(), emu::VideoMemorySize(), emu::Palette(),
                               &page.image, &error))
    return;
  const size_t pixels = size_t(page.image.width) * page.image.height;
  page.rgba.resize(pixels * 4);
  const uint8_t* from = page.image.pixels.data();
  uint8_t* to = page.rgba.data();
  for (size_t i = 0; i < pixels; ++i, from += 3, to += 4) {
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
    to[3] = 255;
  }
  svgawin_present(page.rgba.data(), page.image.width, page.image.height);
}

double UntilPresent() {
  double real = RealElapsed();
  return page.nextPresent > real ? page.nextPresent - real : 1;
}

void Record(const Command& command) { page.recorder.Add(command); }

// The pause the page asked for, when this poll is one it may happen at.
void PauseIfWanted() {
  frontend::Runner& runner = page.runner;
  // A wait loop's poll (a drag, an open menu) with no input queued and
  // none given but not yet read parks the program until input comes: no
  // idle poll follows it, so the program has settled there, whatever count
  // of idle polls the pause asked for.
  const bool parked = runner.kind == emu::PollKind::WaitPoll && !emu::PendingInput();
  if (!page.pauseWanted || !frontend::PollOpen(runner) || !runner.commands.empty() ||
      (!parked && runner.idleReadyPolls < page.pauseIdle))
    return;
  page.pauseWanted = false;
  // With no shot name the page only waits for the program to settle.
  if (page.pauseShot.empty()) {
    svgawin_paused();
    return;
  }
  page.paused = true;
  // The shot a replay takes here, after the idle polls so far (as the
  // runner's own recording of an event writes them).
  frontend::RecordIdle(&runner);
  Command shot;
  shot.kind = CommandKind::Shot;
  shot.path = page.pauseShot;
  Record(shot);
  page.forcePresent = true;
  Present(true);
  const double pausedAt = emscripten_get_now();
  svgawin_paused();
  while (page.paused) Wait(1000);
  // The program's clock never sees the pause.
  page.start += emscripten_get_now() - pausedAt;
  page.nextPresent = 0;
}

bool PagePoll(emu::PollKind kind) {
  frontend::Runner* runner = &page.runner;
  // A wait for a key outside the main loop (a start-up failure in text
  // mode): nothing to show, so let it go on at once, as the window does.
  if (kind == emu::PollKind::KeyWait) return false;
  page.unchecked = true;
  frontend::BeginPoll(runner, kind);
  if (kind == emu::PollKind::MainPoll) {
    page.virtualElapsed += frontend::ClockStepMilliseconds;
    ++page.passes;
  }
  double real = RealElapsed();
  // The clock moves in whole milliseconds, so it converts exactly.
  page.virtualElapsed += double(frontend::CatchUpClock(runner, static_cast<uint64_t>(real),
                                                      static_cast<uint64_t>(page.virtualElapsed)));
  PauseIfWanted();
  for (;;) {
    frontend::RunCommands(runner);
    Present(false);
    if (runner->pollUsed) break;
    real = RealElapsed();
    if (kind == emu::PollKind::MainPoll) {
      if (!page.paced || real >= page.virtualElapsed) {
        if (emscripten_get_now() - page.lastTurn >= LongestTurnMilliseconds) Wait(0);
        break;
      }
      double lead = page.virtualElapsed - real;
      // Queued input waits for a pass the program must make first.
      if (!runner->ready && !runner->commands.empty() && lead < MaximumLeadMilliseconds) break;
      double sleep = lead;
      if (page.forcePresent || page.unchecked) sleep = std::min(sleep, UntilPresent());
      Wait(sleep);
    } else if (emu::PendingInput()) {
      // Input given at an earlier poll is still unread: a wait loop that
      // reads keys between its waits (an open menu) must get its turn to
      // read them, so this poll goes by idle after at most a frame
      // (waiting for new input here would never end).
      Wait(UntilPresent());
      break;
    } else {
      // A drag waits for the mouse; so does the hook, showing the outline.
      Wait(page.forcePresent || page.unchecked ? UntilPresent() : 250);
    }
    PauseIfWanted();
  }
  frontend::EndPoll(runner);
  return true;
}

// Drive C: is the page's folder /files (in the page's memory: the files the
// build ships and those the page took in, web/page/svgawin.js). Its room is
// bounded, so that a program that writes without end fills the drive, not
// the browser's memory.
constexpr const char* PageFolder = "/files";
constexpr int64_t PageDriveBytes = 32ll << 20;

emu::MachineConfig PageMachine() {
  mkdir(PageFolder, 0777);  // made by the page before the start, or here
  emu::MachineConfig config;
  config.filesRoot = PageFolder;
  config.faults.filesFreeBytes = PageDriveBytes;
  return config;
}

void Finish(int status) {
  emu::SetInputHook(nullptr);
  emu::SetToneSink(nullptr);
  svgawin_ended(status);
}

}  // namespace

int RunPage(const frontend::Program& program) {
  page.program = &program;
  page.paced = svgawin_paced() != 0;
  // The page's download is saved as NAME-recording.txt (web/page/svgawin.js).
  page.recorder.Begin(frontend::RecordedIn::Page, program.name,
                      std::string(program.name) + "-recording.txt", {});
  page.runner.record = [](const Command& command) { Record(command); };
  emu::SetConsoleEcho(true);
  emu::ResetMachine(PageMachine());
  page.start = emscripten_get_now();
  page.lastTurn = page.start;
  emu::SetInputHook([](emu::PollKind kind) { return PagePoll(kind); });
  emu::SetToneSink([](const emu::Tone& tone) {
    if (tone.frequency != 0) svgawin_tone(tone.frequency, tone.tenthsOfTick);
  });
  // A failed start ends the program through ProgramExit; the page hears of
  // it before the runtime stops.
  emu::SetExitHook([](uint8_t status) { Finish(status); });
  program.entry();
  emu::SetExitHook(nullptr);
  Finish(0);
  return 0;
}

}  // namespace web

// ---- What the page calls (web/page/svgawin.js) -----------------------------
extern "C" {

// A position in screen pixels of the current mode, as the page computed it.
EMSCRIPTEN_KEEPALIVE void svgawin_mouse_move(int x, int y) {
  if (!web::page.ending) frontend::QueueMove(&web::page.runner, x, y);
}

// button 0 left, 1 middle, 2 right (the DOM's numbering).
EMSCRIPTEN_KEEPALIVE void svgawin_mouse_button(int button, int down, int x, int y) {
  using web::page;
  if (page.ending) return;
  frontend::MouseButtonName name;
  switch (button) {
    case 0: name = frontend::MouseButtonName::Left; break;
    case 1: name = frontend::MouseButtonName::Middle; break;
    case 2: name = frontend::MouseButtonName::Right; break;
    default: return;
  }
  frontend::QueueMove(&web::page.runner, x, y);
  frontend::Command command;
  command.kind = down ? frontend::CommandKind::Press : frontend::CommandKind::Release;
  command.button = name;
  page.runner.commands.push_back(command);
}

// A key pressed (down 1) or let go (down 0) on the page, by its place (the
// DOM's KeyboardEvent.code) and the keys held and locks on (bits 0 Shift,
// 1 Ctrl, 2 Alt, 3 Caps Lock, 4 Num Lock), as the window takes a host key:
// a BIOS word is given to the program (a key held repeats, as on the PC;
// Alt let go after keypad digits gives the code they compose), a key with
// none is dropped.
EMSCRIPTEN_KEEPALIVE void svgawin_key(const char* code, int state, int down) {
  using web::page;
  if (page.ending) return;
  frontend::HeldKeys held;
  held.shift = (state & 1) != 0;
  held.ctrl = (state & 2) != 0;
  held.alt = (state & 4) != 0;
  held.capsLock = (state & 8) != 0;
  held.numLock = (state & 16) != 0;
  uint16_t word = 0;
  const uint32_t usage = frontend::UsageOfCode(code);
  if (!frontend::HostKeyWord(&page.altCode, usage, down != 0, held, &word)) return;
  frontend::Command key;
  key.kind = frontend::CommandKind::NamedKey;
  key.key = word;
  page.runner.commands.push_back(key);
}

EMSCRIPTEN_KEEPALIVE double svgawin_passes() { return web::page.passes; }

// The session so far as a whole recording: with the idle polls since the
// last event, so that its replay ends where the program is now, and the
// end line. The session goes on: the keys held for a `type` line are
// written now (keys after them start another one, which replays as the same
// keys), and the idle polls go on being counted from the last event.
EMSCRIPTEN_KEEPALIVE const char* svgawin_recording() {
  using web::page;
  page.recorder.Flush();
  page.answer = page.recording;
  frontend::Recorder ending([](const std::string& text) { page.answer += text; });
  ending.AddIdle(page.runner.idleReadyPolls);
  ending.End();
  return page.answer.c_str();
}

// The tone log, one "frequency ticks" line a tone (frontend/headless.h).
EMSCRIPTEN_KEEPALIVE const char* svgawin_tones() {
  using web::page;
  page.answer.clear();
  for (const emu::Tone& tone : emu::ToneLog()) page.answer += frontend::FormatTone(tone) + "\n";
  return page.answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void svgawin_pause(int idlePolls, const char* shot) {
  using web::page;
  page.pauseWanted = true;
  page.pauseIdle = idlePolls < 0 ? 0 : uint32_t(idlePolls);
  page.pauseShot = shot;
}

EMSCRIPTEN_KEEPALIVE void svgawin_resume() { web::page.paused = false; }

}  // extern "C"
