// A recording made the way the window makes it (host input queued at any
// moment, clock jumps when the program falls behind) replays headless to
// the same run: the same samples at the same times, the same screen.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>

#include <fstream>
#include <map>
#include <string>

#include "frontend/headless.h"
#include "frontend/recorder.h"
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

Command Key(uint16_t word) {
  Command c = Make(CommandKind::NamedKey);
  c.key = word;
  return c;
}

struct Outcome {
  std::vector<StandInSample> log;
  std::vector<uint16_t> keys;
};

Outcome Finish() { return Outcome{StandInLog, StandInKeys}; }

// Host input arriving at given poll numbers (counted over all polls), and
// clock jumps wanted at others, fed through the runner as the window does.
Outcome RunLikeTheWindow(const std::multimap<int, Command>& input, const std::map<int, uint32_t>& jumps,
                         std::string* recording) {
  emu::ResetMachine();
  Runner runner;
  frontend::ScriptWriter writer([recording](const std::string& line) { *recording += line + "\n"; });
  runner.record = [&writer](const Command& c) { writer.Add(c); };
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
  writer.Flush();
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

// Keys the program reads as ordinary input (it ends on Esc alone) are
// recorded by name, a burst of printable ones as one `type`, and replay
// to the same keys at the same passes.
TEST(FrontendRecord, KeysReplayAsTheProgramReadThem) {
  std::multimap<int, Command> input = {
      {3, Key(0x2348)},  {3, Key(0x1769)}, {3, Key(0x3920)}, {3, Key(0x0221)},  // "Hi !" at once
      {4, Make(CommandKind::Move, 20, 20)},
      {10, Key(0x0F00)}, {30, Key(0x1E41)}, {31, Key(0x3920)},                 // by themselves
      {32, Make(CommandKind::Press, 0, 0, MouseButtonName::Right)},           // a drag, keys wait
      {33, Key(0x4800)}, {34, Make(CommandKind::Move, 25, 26)},
      {40, Make(CommandKind::Release, 0, 0, MouseButtonName::Right)},
      {60, Key(0x011B)},
  };
  StandInEnds = StandInEnd::Escape;
  std::string recording;
  Outcome window = RunLikeTheWindow(input, {{20, 700}}, &recording);
  Outcome replay = Replay(recording);
  StandInEnds = StandInEnd::AnyKey;
  EXPECT_EQ(window.keys, std::vector<uint16_t>({0x2348, 0x1769, 0x3920, 0x0221, 0x0F00, 0x1E41,
                                                0x3920, 0x4800, 0x011B}));
  EXPECT_EQ(replay.keys, window.keys);
  EXPECT_TRUE(window.log == replay.log) << recording;
  for (const char* line : {"\ntype Hi !\n", "\nkey shift+tab\n", "\nkey shift+a\n", "\nkey space\n",
                           "\nkey up\n", "\nkey esc\n"})
    EXPECT_NE(recording.find(line), std::string::npos) << line << " in\n" << recording;
}

// The recording of the session above as a live front-end writes it
// (frontend/recorder.h), header and end line included.
std::string RealRecording(frontend::RecordedIn where) {
  std::multimap<int, Command> input = {
      {3, Make(CommandKind::Move, 10, 10)},
      {3, Make(CommandKind::Press)},
      {6, Make(CommandKind::Release)},
      {9, Make(CommandKind::Move, 283, 41)},
      {30, Make(CommandKind::Press, 0, 0, MouseButtonName::Right)},
      {31, Make(CommandKind::Move, 310, 36)},
      {41, Make(CommandKind::Release, 0, 0, MouseButtonName::Right)},
  };
  std::string body;
  RunLikeTheWindow(input, {{20, 492}, {35, 3000}}, &body);
  std::string recording;
  frontend::Recorder recorder([&recording](const std::string& text) { recording += text; });
  recorder.Begin(where, "standin", "rec.txt", {"--adapter", "gran4k"});
  recording += body;
  recorder.End();
  return recording;
}

struct HeadlessRun {
  int status;
  std::string err;
  std::vector<StandInSample> log;
};

HeadlessRun RunFile(const std::string& path) {
  frontend::FrontendOptions options;
  options.headless = true;
  options.script = path;
  const frontend::Program program = {"standin", StandInMain};
  StandInLog.clear();
  testing::internal::CaptureStderr();
  int status = frontend::RunHeadless(program, options, emu::MachineConfig(),
                                     [](const std::string&, const frontend::RgbImage&, std::string*) {
                                       return true;
                                     }, false);
  return {status, testing::internal::GetCapturedStderr(), StandInLog};
}

// Cut anywhere, a recording of the window or of the browser page is
// refused on the line where it was cut (status 2, nothing run), or it holds
// the whole run (a cut in its last line break).
TEST(FrontendRecord, ARecordingCutAnywhereIsRefusedOrReplaysWhole) {
  for (frontend::RecordedIn where : {frontend::RecordedIn::Window, frontend::RecordedIn::Page}) {
    SCOPED_TRACE(where == frontend::RecordedIn::Page ? "the page's recording"
                                                     : "the window's recording");
    const std::string recording = RealRecording(where);
    const std::string path =
        testing::TempDir() + "cut-recording-" + std::to_string(getpid()) + ".txt";
    std::ofstream(path, std::ios::binary) << recording;
    const HeadlessRun whole = RunFile(path);
    ASSERT_EQ(whole.status, 0) << whole.err << recording;
    ASSERT_GT(whole.log.size(), 40u);
    int replayed = 0;
    for (size_t n = 0; n < recording.size(); ++n) {
      std::ofstream(path, std::ios::binary | std::ios::trunc) << recording.substr(0, n);
      const HeadlessRun cut = RunFile(path);
      if (cut.status == frontend::ExitBadInput) {
        EXPECT_EQ(cut.err.rfind(path + ":", 0), 0u) << n << ": " << cut.err;
        EXPECT_EQ(std::count(cut.err.begin(), cut.err.end(), '\n'), 1) << n << ": " << cut.err;
        EXPECT_TRUE(cut.log.empty()) << n;
        continue;
      }
      ++replayed;
      EXPECT_EQ(cut.status, 0) << n;
      EXPECT_TRUE(cut.log == whole.log) << "cut after " << n << " bytes replays to another run:\n"
                                        << recording.substr(0, n);
    }
    EXPECT_EQ(replayed, 1) << "only the cut of the last line break replays";
    // A hand-written script needs no end line; one that merely quotes the
    // marker later on is not a recording.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << "move 10 10\n"
        << (where == frontend::RecordedIn::Page ? frontend::PageRecordingMarker
                                                : frontend::RecordingMarker)
        << "x\nkey\n";
    EXPECT_EQ(RunFile(path).status, 0);
    remove(path.c_str());
  }
}

// However long the program was left alone, its idle polls are written as
// `wait` lines within a script's bound that read back as the same count.
TEST(FrontendRecord, AnIdleSpanIsWrittenWithinTheLongestWait) {
  const uint32_t longest = frontend::ScriptMaxWait;
  for (uint64_t polls : {uint64_t(0), uint64_t(1), uint64_t(longest), uint64_t(longest) + 1,
                         uint64_t(longest) * 25 + 7, (uint64_t(1) << 32) + 5}) {
    std::string text;
    frontend::Recorder recorder([&text](const std::string& part) { text += part; });
    recorder.Begin(frontend::RecordedIn::Page, "standin", "rec.txt", {});
    recorder.AddIdle(polls);
    recorder.End();
    std::vector<Command> commands;
    frontend::ScriptError error;
    ASSERT_TRUE(frontend::ParseScript(text.data(), text.size(), &commands, &error))
        << polls << ": line " << error.line << ": " << error.message;
    EXPECT_TRUE(frontend::CheckScriptFile(text.data(), text.size(), &error)) << polls;
    uint64_t sum = 0;
    for (const Command& command : commands) {
      ASSERT_EQ(command.kind, CommandKind::Wait);
      EXPECT_LE(command.count, longest);
      sum += command.count;
    }
    EXPECT_EQ(sum, polls);
    EXPECT_EQ(commands.size(), (polls + longest - 1) / longest) << polls;
  }
}

// The header's replay line quotes each word for the shell, and no byte of a
// path can end the comment and start a command.
TEST(FrontendRecord, TheHeaderQuotesThePathForTheShell) {
  for (const std::string& path :
       {std::string("plain/rec.txt"), std::string("my rec's.txt"), std::string("inj\nkey"),
        std::string("cr\r\x7f\xc3\xa9 $HOME `x` \\ ' end")}) {
    const std::string header = frontend::RecordingHeader("standin", path, {"--font8", path});
    std::vector<Command> commands;
    frontend::ScriptError error;
    EXPECT_TRUE(frontend::ParseScript(header.data(), header.size(), &commands, &error))
        << header << error.message;
    EXPECT_TRUE(commands.empty()) << header;
    EXPECT_EQ(std::count(header.begin(), header.end(), '\n'), 2) << header;
    // What bash makes of the quoted path is the path.
    const std::string quoted = frontend::ShellQuoted(path);
    const std::string out = testing::TempDir() + "quoted-" + std::to_string(getpid());
    std::ofstream(out + ".sh", std::ios::binary) << "printf '%s' " << quoted << "\n";
    ASSERT_EQ(system(("bash '" + out + ".sh' >'" + out + "'").c_str()), 0) << quoted;
    std::ifstream in(out, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), path) << quoted;
    remove(out.c_str());
    remove((out + ".sh").c_str());
  }
}

}  // namespace
