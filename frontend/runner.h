// Feeding commands to the program at its poll points.
//
// The emulated PC calls the input hook at each poll of the program: the main
// loop's keyboard read (MainPoll) and each turn of a drag's wait loop
// (WaitPoll). The runner decides at each poll what, if anything, happens:
//
// - A main poll is one pass of the main loop: the virtual clock advances by
//   ClockStepMilliseconds.
// - An input command (move, press, release, key, key NAME) becomes one
//   driver event or key at a "ready" poll and ends that poll's work; `type`
//   gives one key per ready poll, exactly as the same keys on lines of
//   their own would. The program must sample it
//   before the next command: after an event at a main poll the next main
//   poll is not ready (the pass between them samples the event; a mouse
//   event given at a main poll reaches the program's sample one pass
//   later), while a drag's wait loop samples after every wait poll.
// - `sleep` jumps the clock at a ready poll and ends that poll's work, so
//   that the pass of that poll sees the new time before anything else.
// - `wait N` lets N ready polls go by with nothing new.
// - `shot` is taken at a ready poll, before anything else of that poll: the
//   screen then shows the result of every earlier command. During a drag
//   that is a wait poll (with the outline on the screen): the program reads
//   no key until the release, which comes after the shot in the script.
// - A wait for a key outside the main loop (KeyWait, after a start-up
//   failure) takes the script's key (of `key`, `key NAME` or `type`) if it
//   is next, else the input has ended.
// - The recorder gets an idle span longer than a script's `wait` may be
//   (ScriptMaxWait) as several `wait` lines, which replay as their sum.
// - When the command list runs out and `finishWhenDone` is set, the runner
//   releases the buttons still held and gives a key (unless the script gave
//   plain `key`; a named key is ordinary input and does not count), each as
//   its own event, so that a program that ends on any key ends: a drag
//   holding a button keeps the program from its keyboard read until the
//   release.
// - After that (the script's last command and the finish run), a program
//   that makes more than `endPolls` further polls of any kind without
//   ending is stopped: `notEnded` is called, and must not return (a
//   headless run exits through it; a test throws). Without it the polls go
//   on. The window, with someone at it, sets none.
//
// The window front-end uses the same rules with commands it makes from the
// host's mouse and keyboard, so its recording (every event and clock jump,
// with the count of idle ready polls between as `wait`) replays exactly.
#pragma once

#include <stdint.h>

#include <deque>
#include <functional>

#include "frontend/script.h"
#include "pc/emu/machine.h"

namespace frontend {

constexpr uint32_t ClockStepMilliseconds = 10;
// The key the runner gives for `key` (Enter).
constexpr uint16_t ScriptKeyCode = 0x1C0D;
// How many polls a program may make after the script's end without ending:
// as many as the longest `wait`, an hour of its time.
constexpr uint32_t ScriptEndPolls = ScriptMaxWait;

struct Runner {
  std::deque<Command> commands;  // not yet run
  // Then the commands this gives, one at a time, until it returns false: a
  // headless run reads its script as it goes (frontend/script.h).
  std::function<bool(Command* command)> next;
  bool finishWhenDone = false;   // release held buttons and give a key at the end
  uint32_t endPolls = ScriptEndPolls;
  std::function<void()> notEnded;  // the program went on past endPolls

  // Called for each shot; false means the file could not be written.
  std::function<bool(const Command& shot)> takeShot;
  // Called with each event and clock jump the program gets, each preceded
  // by a `wait` command for the idle ready polls since the one before.
  std::function<void(const Command& command)> record;

  // State of the rules above.
  bool skipNextMainPoll = false;
  bool waitStarted = false;
  uint32_t waitLeft = 0;
  size_t typed = 0;  // characters of the `type` in front already given
  uint8_t heldButtons = 0;  // bit 0 left, 1 right, 2 middle
  bool keyGiven = false;
  uint64_t idleReadyPolls = 0;  // wide: an unpaced page idles 2^32 polls in hours
  bool shotFailed = false;
  uint32_t pollsAfterEnd = 0;  // polls since the last command ran (with finishWhenDone)
  int32_t queuedX = -1, queuedY = -1;  // where QueueMove's moves end

  // The current poll.
  emu::PollKind kind = emu::PollKind::MainPoll;
  bool ready = false;
  bool pollUsed = false;
};

// The hook of a headless run: BeginPoll, RunCommands, EndPoll.
bool RunnerPoll(Runner* runner, emu::PollKind kind);

// The steps of a poll, for the window front-end.
void BeginPoll(Runner* runner, emu::PollKind kind);
// Runs commands while the poll is ready and not used up.
void RunCommands(Runner* runner);
// Jumps the clock now (the poll must be ready and unused) and uses the poll.
void JumpClock(Runner* runner, uint32_t milliseconds);
void EndPoll(Runner* runner);
// Records the idle ready polls counted since the last event (as `wait`
// commands within ScriptMaxWait, as the next event would) and counts anew:
// for a front-end that records a command of its own (a shot) there.
void RecordIdle(Runner* runner);
// True when the current poll can still take a command.
inline bool PollOpen(const Runner& runner) { return runner.ready && !runner.pollUsed; }

// True when the command in front has begun: a `wait` counting down, a
// `type` with keys given.
bool FrontCommandBegun(const Runner& runner);

// Appends the release of every button held (as of the commands queued so
// far) and a key, unless a key is already queued or given. The window calls
// it on any key and on closing: a key alone would wait behind a drag that
// still holds a button.
void QueueFinish(Runner* runner);

// ---- The live front-ends (the window, the browser page) --------------------
// Both pace one main-loop pass per clock step of real time and make
// commands of the host's input by these rules, so that their recordings
// replay headless to the same screens.

// Beyond this lag behind real time the clock jumps at the next open main
// poll (and a recording gets a `sleep`); below it the pacing lets the clock
// catch up on its own.
constexpr uint64_t CatchUpMilliseconds = 100;
// How far passes may run ahead of real time to deliver queued input sooner.
constexpr uint64_t MaximumLeadMilliseconds = 50;

// The host's mouse at (x, y): a move queued behind the other commands.
// Motion comes faster than the program samples it and only where the mouse
// is when its turn comes matters, so a move still queued is overtaken.
void QueueMove(Runner* runner, int32_t x, int32_t y);
// At an open main poll whose clock (virtualElapsed) lags more than
// CatchUpMilliseconds behind real time: jumps the clock, by at most a
// script's longest `sleep` (a longer lag is taken in steps, one per ready
// pass, each recorded as it happens), and returns the milliseconds jumped;
// otherwise 0. Only a main-loop pass reads the clock, so a drag's wait
// polls never jump.
uint64_t CatchUpClock(Runner* runner, uint64_t real, uint64_t virtualElapsed);

}  // namespace frontend
