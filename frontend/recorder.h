// The recording of a live run: what someone did at the window (--record)
// or in the browser page (its download), as a script that a headless run
// replays to the same screens. Both front-ends record by this one rule, so
// that a recording from either reads, replays and is checked alike.
//
// Contract.
// - A recording is RecordingHeader (the marker of where it was made, and
//   the replay's command line), the runner's events and clock jumps with the
//   idle ready polls between them, and RecordingEndLine, the line a replay
//   requires (CheckScriptFile): a recording cut anywhere is refused.
// - Idle polls are written as `wait` lines of at most ScriptMaxWait each
//   (IdleWaits), however long the user left the program alone; several
//   replay as their sum. A run of printable keys given one after another is
//   one `type` line, other keys `key NAME` (ScriptWriter).
// - Begin writes the header; Add is the runner's `record` hook
//   (Runner::record); AddIdle writes idle polls the front-end counted itself
//   (RecordIdle in frontend/runner.h does it for the runner's count); End
//   writes the keys still held and the end line. Nothing may follow End.
//   Flush writes the keys held so far, for a look at a recording that goes
//   on (keys after them start another `type` line, which replays alike).
// - The text goes out through `write` as it is made, in whole lines.
#pragma once

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

#include "frontend/script.h"

namespace frontend {

class Recorder {
 public:
  explicit Recorder(std::function<void(const std::string& text)> write);
  Recorder(const Recorder&) = delete;  // its writer writes through this one
  Recorder& operator=(const Recorder&) = delete;
  void Begin(RecordedIn where, const std::string& program, const std::string& path,
             const std::vector<std::string>& machineOptions);
  void Add(const Command& command);
  void AddIdle(uint64_t polls);
  void Flush();
  void End();

 private:
  std::function<void(const std::string& text)> write_;
  ScriptWriter writer_;
};

}  // namespace frontend
