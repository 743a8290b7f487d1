// A recording made the way the window makes it (host input queued at any
// moment, clock jumps when the program falls behind) replays headless to
// the same run: the same samples at the same times, the same screen.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "frontend/runner.h"
#include "frontend/screen_image.h"
#include "tests/frontend/standin_program.h"

using frontend::Command;
using frontend::CommandKind;
using frontend::MouseButtonName;
using frontend::Runner;

namespace {

Command Make(CommandKind kind, int x = 0, int y = 0,
             MouseButtonName button = MouseButtonName::Left) {
  Command c;
  c.kind = kind;
  c.x = x;
  c.y = y;
  c.button = button;
  return c;
}

struct Outcome {
  std::vector<StandInSample> log;
};

Outcome Finish() { return Outcome{StandInLog}; }

// Host input arriving at given poll numbers (counted over all polls), and
// clock jumps wanted at others, fed through the runner as the window does.
Outcome RunLikeTheWindow(const std::multimap<int, Command>& input, const std::map<int, uint32_t>& jumps,
                         std::string* recording) {
  emu::ResetMachine();
  Runner runner;
  runner.record = [recording](const Command& c) { *recording += frontend::FormatCommand(c) + "\n"; };
  int poll = 0;
  emu::SetInputHook([&](emu::PollKind kind) {
    if (kind == emu::PollKind::KeyWait) return false;
    ++poll;
    frontend::BeginPoll(&runner, kind);
    auto range = input.equal_range(poll);
    for (auto it = range.first; it != range.second; ++it) runner.commands.push_back(it->second);
    auto jump = jumps.find(poll);
    // The window jumps only where a command could go.
    if (jump != jumps.end() && frontend::PollOpen(runner)) frontend::JumpClock(&runner, jump->second);
    frontend::RunCommands(&runner);
    frontend::EndPoll(&runner);
    if (poll == 400) frontend::QueueFinish(&runner);  // the window is closed
    return true;
  });
  StandInMain();
  emu::SetInputHook(nullptr);
  return Finish();
}

Outcome Replay(const std::string& script) {
  std::vector<Command> commands;
  frontend::ScriptError error;
  EXPECT_TRUE(frontend::ParseScript(script.data(), script.size(), &commands, &error))
      << error.line << ": " << error.message << "\n" << script;
  emu::ResetMachine();
  Runner runner;
  runner.commands.assign(commands.begin(), commands.end());
  runner.finishWhenDone = true;
  emu::SetInputHook([&runner](emu::PollKind kind) { return frontend::RunnerPoll(&runner, kind); });
  StandInMain();
  emu::SetInputHook(nullptr);
  return Finish();
}

TEST(FrontendRecord, RecordingReplaysToTheSameRun) {
  std::multimap<int, Command> input = {
      {3, Make(CommandKind::Move, 10, 10)},
      {3, Make(CommandKind::Press, 0, 0, MouseButtonName::Left)},  // a burst
      {4, Make(CommandKind::Release)},
      {9, Make(CommandKind::Move, 40, 41)},
      {30, Make(CommandKind::Press, 0, 0, MouseButtonName::Right)},  // a drag
      {31, Make(CommandKind::Move, 45, 46)},
      {32, Make(CommandKind::Move, 50, 56)},
      {40, Make(CommandKind::Move, 51, 57)},
      {41, Make(CommandKind::Release, 0, 0, MouseButtonName::Right)},
      {41, Make(CommandKind::Move, 52, 58)},
      {90, Make(CommandKind::Press, 0, 0, MouseButtonName::Left)},
      // Still held when the window closes at poll 400.
  };
  // Jumps at a poll right after an event (not open: taken one poll later),
  // at an idle one, inside the drag, and twice in a row.
  std::map<int, uint32_t> jumps = {{5, 120}, {20, 3000}, {35, 777}, {60, 101}, {61, 250}};
  std::string recording;
  Outcome window = RunLikeTheWindow(input, jumps, &recording);
  Outcome replay = Replay(recording);
  ASSERT_GT(window.log.size(), 300u);
  EXPECT_EQ(window.log.size(), replay.log.size()) << recording;
  EXPECT_TRUE(window.log == replay.log) << recording;
  EXPECT_NE(recording.find("sleep 3\n"), std::string::npos);
  EXPECT_NE(recording.find("release left\nkey\n"), std::string::npos) << recording;
}

}  // namespace
