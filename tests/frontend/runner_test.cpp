// The timing rules of a headless run, seen from a program: every command
// reaches its own sample, in order; waits, sleeps and shots fall where they
// should; every run ends.
#include <gtest/gtest.h>

#include <string>

#include "frontend/runner.h"
#include "frontend/screen_image.h"
#include "pc/platform.h"
#include "tests/frontend/standin_program.h"

using frontend::Command;
using frontend::Runner;

namespace {

struct ScriptRun {
  std::vector<StandInSample> log;
  std::vector<frontend::RgbImage> shots;
  std::vector<emu::Tone> tones;
  std::vector<std::string> recorded;
  std::vector<uint16_t> keys;  // as the program read them
  bool stopped = false;        // by the bound on polls after the script's end
};

struct Stopped {};

// Runs the stand-in on the script, ending as `ends` says; a bound of
// `endPolls` polls after the script's end stops it (0: no bound).
ScriptRun RunScript(const std::string& text, StandInEnd ends = StandInEnd::AnyKey,
                    uint32_t endPolls = 0) {
  std::vector<Command> commands;
  frontend::ScriptError error;
  EXPECT_TRUE(frontend::ParseScript(text.data(), text.size(), &commands, &error))
      << error.line << ": " << error.message;
  emu::ResetMachine();
  ScriptRun run;
  Runner runner;
  runner.commands.assign(commands.begin(), commands.end());
  runner.finishWhenDone = true;
  runner.takeShot = [&run](const Command&) {
    frontend::RgbImage image;
    std::string failure;
    EXPECT_TRUE(frontend::CaptureScreen(&image, &failure)) << failure;
    run.shots.push_back(image);
    return true;
  };
  runner.record = [&run](const Command& c) { run.recorded.push_back(frontend::FormatCommand(c)); };
  if (endPolls > 0) {
    runner.endPolls = endPolls;
    runner.notEnded = [] { throw Stopped(); };
  }
  emu::SetInputHook([&runner](emu::PollKind kind) { return frontend::RunnerPoll(&runner, kind); });
  StandInEnds = ends;
  try {
    StandInMain();
  } catch (const Stopped&) {
    run.stopped = true;
  }
  StandInEnds = StandInEnd::AnyKey;
  emu::SetInputHook(nullptr);
  run.log = StandInLog;
  run.keys = StandInKeys;
  run.tones = emu::ToneLog();
  return run;
}

// The main-loop samples with runs of equal ones merged, as (x, y, buttons).
std::vector<std::vector<int>> DistinctMainStates(const ScriptRun& run) {
  std::vector<std::vector<int>> states;
  for (const StandInSample& s : run.log) {
    if (s.where != 'M') continue;
    std::vector<int> state = {s.x, s.y, s.buttons};
    if (states.empty() || states.back() != state) states.push_back(state);
  }
  return states;
}

int SamplesOf(const ScriptRun& run, int x, int y, int buttons) {
  int n = 0;
  for (const StandInSample& s : run.log) n += s.where == 'M' && s.x == x && s.y == y && s.buttons == buttons;
  return n;
}

TEST(FrontendRunner, EveryLineReachesItsOwnSampleInOrder) {
  ScriptRun run = RunScript(
      "move 10 20\nmove 30 40\npress left\npress right\nrelease left\nrelease right\n"
      "move 500 -7\nkey\n");
  std::vector<std::vector<int>> expected = {{0, 0, 0},  {10, 20, 0}, {30, 40, 0}, {30, 40, 1},
                                            {30, 40, 3}, {30, 40, 2}, {30, 40, 0},
                                            {319, 0, 0}};  // clamped by the driver
  EXPECT_EQ(DistinctMainStates(run), expected);
  // Each state is sampled by one full pass before the next arrives, and
  // exactly so: two samples per line (the event lands after a pass's sample
  // and must be seen by the following pass before the next one is given).
  EXPECT_EQ(SamplesOf(run, 10, 20, 0), 2);
  EXPECT_EQ(SamplesOf(run, 30, 40, 3), 2);
  EXPECT_EQ(run.log.back().where, 'M');
  EXPECT_EQ(run.tones.size(), 2u);
}

TEST(FrontendRunner, WaitAddsPollsWithNothingNew) {
  for (int n : {0, 1, 5}) {
    ScriptRun run = RunScript("move 1 1\nwait " + std::to_string(n) + "\nmove 2 2\n");
    EXPECT_EQ(SamplesOf(run, 1, 1, 0), n + 2) << "wait " << n;
  }
}

TEST(FrontendRunner, ClockStepsPerPassAndJumpsWithSleep) {
  ScriptRun run = RunScript("wait 3\nsleep 2.5\nwait 2\n");
  std::vector<uint32_t> times;
  for (const StandInSample& s : run.log) times.push_back(s.hundredths);
  ASSERT_GE(times.size(), 6u);
  // 10:00:00.00 at the start, then 10 ms per pass.
  EXPECT_EQ(times[0], 36000u * 100u);
  EXPECT_EQ(times[1] - times[0], 1u);
  std::vector<uint32_t> steps;
  for (size_t i = 1; i < times.size(); ++i) steps.push_back(times[i] - times[i - 1]);
  // One pass jumps 2.5 s (plus its step); all others step 10 ms.
  int jumps = 0;
  for (uint32_t step : steps) {
    if (step == 251) ++jumps;
    else EXPECT_EQ(step, 1u);
  }
  EXPECT_EQ(jumps, 1);
}

// A day's sleep brings the clock back to the same time of day, a day later:
// the date tells the two apart (a program's double-clicks rely on it).
TEST(FrontendRunner, ASleepOfADayMovesTheDateOn) {
  ScriptRun run = RunScript("wait 1\nsleep 86400\nwait 1\n");
  ASSERT_GE(run.log.size(), 3u);
  Date date;
  GetDate(&date);
  EXPECT_EQ(date.year, 2027);
  EXPECT_EQ(date.month, 1);
  EXPECT_EQ(date.day, 2);
}

TEST(FrontendRunner, DragWaitLoopSamplesEachLine) {
  ScriptRun run = RunScript("move 50 50\npress right\nmove 60 61\nmove 70 71\nmove 70 72\nrelease right\nmove 1 1\n");
  std::vector<StandInSample> drag;
  for (const StandInSample& s : run.log)
    if (s.where == 'D') drag.push_back(s);
  ASSERT_EQ(drag.size(), 3u);
  EXPECT_EQ(drag[0].x, 60);
  EXPECT_EQ(drag[1].x, 70);
  EXPECT_EQ(drag[2].y, 72);
  EXPECT_EQ(drag[2].buttons, 2);
  // After the drag the main loop sees the release, then the last move.
  std::vector<std::vector<int>> states = DistinctMainStates(run);
  ASSERT_GE(states.size(), 3u);
  EXPECT_EQ(states[states.size() - 2], std::vector<int>({70, 72, 0}));
  EXPECT_EQ(states.back(), std::vector<int>({1, 1, 0}));
}

TEST(FrontendRunner, ShotShowsTheResultOfEveryEarlierLine) {
  // The stand-in plots a pixel at the mouse in colour buttons + 1 at the
  // start of each pass.
  ScriptRun run = RunScript("shot a.png\nmove 5 6\npress left\nshot b.png\nkey\n");
  ASSERT_EQ(run.shots.size(), 2u);
  const frontend::RgbImage& b = run.shots[1];
  ASSERT_EQ(b.width, 320);
  ASSERT_EQ(b.height, 200);
  const uint8_t* pixel = &b.pixels[(6 * 320 + 5) * 3];
  const uint8_t* palette = emu::Palette();
  EXPECT_EQ(std::vector<uint8_t>(pixel, pixel + 3), std::vector<uint8_t>(palette + 2 * 3, palette + 3 * 3))
      << "colour 2: the left button held at (5, 6)";
  const uint8_t* origin = &run.shots[0].pixels[0];
  EXPECT_EQ(std::vector<uint8_t>(origin, origin + 3), std::vector<uint8_t>(palette + 3, palette + 6))
      << "the first shot follows the first pass";
}

TEST(FrontendRunner, EndReleasesHeldButtonsThenGivesAKey) {
  ScriptRun run = RunScript("move 9 9\npress left\npress middle\n");
  ASSERT_FALSE(run.log.empty());
  EXPECT_EQ(run.log.back().buttons, 0);
  ASSERT_GE(run.recorded.size(), 2u);
  EXPECT_EQ(run.recorded[run.recorded.size() - 3], "release left");
  EXPECT_EQ(run.recorded[run.recorded.size() - 2], "release middle");
  EXPECT_EQ(run.recorded.back(), "key");
  ASSERT_EQ(run.tones.size(), 2u);
  EXPECT_EQ(run.tones[1].frequency, 1500);
  // A drag still held at the end is ended the same way, even after the
  // script's own key (which waits in the keyboard buffer meanwhile).
  ScriptRun drag = RunScript("press right\nmove 3 3\n");
  EXPECT_EQ(drag.log.back().buttons, 0);
  EXPECT_EQ(drag.recorded.back(), "key");
  ScriptRun keyInDrag = RunScript("press right\nmove 3 3\nkey\n");
  EXPECT_EQ(keyInDrag.log.back().buttons, 0);
  EXPECT_EQ(keyInDrag.recorded,
            std::vector<std::string>({"press right", "move 3 3", "key", "release right"}));
}

// An input source with nothing more to give (no hook at a drag's wait, or
// one that says it has ended) lets go of the buttons: the drag ends instead
// of spinning for ever on the host.
TEST(FrontendRunner, ADragEndsWhenTheHostsInputHasEnded) {
  emu::ResetMachine();
  int mainPolls = 0;
  emu::SetInputHook([&](emu::PollKind kind) {
    if (kind != emu::PollKind::MainPoll) return false;
    // The right button goes down, then the key waits behind the drag.
    if (++mainPolls == 1) emu::InjectMouseButton(emu::MouseButton::Right, true);
    if (mainPolls == 2) emu::InjectKey(frontend::ScriptKeyCode);
    return true;
  });
  StandInMain();
  emu::SetInputHook(nullptr);
  EXPECT_EQ(StandInLog.back().buttons, 2) << "the drag began";
  EXPECT_EQ(emu::MouseDriverState().buttons, 0) << "and ended with the buttons up";

  // With no hook at all, as a program's own test runs it.
  emu::ResetMachine();
  emu::InjectMouseButton(emu::MouseButton::Left, true);
  WaitForInput();
  EXPECT_EQ(emu::MouseDriverState().buttons, 1) << "a queued press is not undone";
  WaitForInput();
  EXPECT_EQ(emu::MouseDriverState().buttons, 0);
}

// The program reads each key as the word its name stands for, one key per
// pass as with any other input; `type` gives its characters as those keys
// on lines of their own would, Shift for upper case and symbols.
TEST(FrontendRunner, KeysReachTheProgramAsTheirWordsOnePerPass) {
  struct Case {
    const char* script;
    std::vector<uint16_t> keys;
  } cases[] = {
      {"key tab\nkey shift+tab\nkey backspace\nkey enter\nkey space\nkey up\nkey down\n"
       "key left\nkey right\nkey q\nkey shift+m\nkey 7\nkey shift+7\nkey esc\n",
       {0x0F09, 0x0F00, 0x0E08, 0x1C0D, 0x3920, 0x4800, 0x5000, 0x4B00, 0x4D00, 0x1071, 0x324D,
        0x0837, 0x0826, 0x011B}},
      {"type Hi, A~!\nkey esc\n",
       {0x2348, 0x1769, 0x332C, 0x3920, 0x1E41, 0x297E, 0x0221, 0x011B}},
      {"type `-=[]\\;',./\nkey esc\n",
       {0x2960, 0x0C2D, 0x0D3D, 0x1A5B, 0x1B5D, 0x2B5C, 0x273B, 0x2827, 0x332C, 0x342E, 0x352F,
        0x011B}},
      {"type ~_+{}|:\"<>?@#$%^&*()\nkey esc\n",
       {0x297E, 0x0C5F, 0x0D2B, 0x1A7B, 0x1B7D, 0x2B7C, 0x273A, 0x2822, 0x333C, 0x343E, 0x353F,
        0x0340, 0x0423, 0x0524, 0x0625, 0x075E, 0x0826, 0x092A, 0x0A28, 0x0B29, 0x011B}},
  };
  for (const Case& c : cases) {
    ScriptRun run = RunScript(c.script, StandInEnd::Escape);
    EXPECT_EQ(run.keys, c.keys) << c.script;
    EXPECT_FALSE(run.stopped);
  }
  ScriptRun typed = RunScript("move 4 4\ntype ab\nmove 5 5\nkey esc\n", StandInEnd::Escape);
  ScriptRun keyed = RunScript("move 4 4\nkey a\nkey b\nmove 5 5\nkey esc\n", StandInEnd::Escape);
  ScriptRun moved = RunScript("move 4 4\nmove 1 1\nmove 2 2\nmove 5 5\nkey esc\n", StandInEnd::Escape);
  EXPECT_TRUE(typed.log == keyed.log);
  EXPECT_EQ(typed.log.size(), moved.log.size()) << "a key takes the passes a move takes";
  EXPECT_EQ(SamplesOf(typed, 4, 4, 0), 2 * 3) << "the move's own two, then two for each key";
  EXPECT_EQ(typed.recorded, std::vector<std::string>({"move 4 4", "key a", "key b", "move 5 5", "key esc"}));
}

// After the script's last command (and the runner's own release and key)
// a program has a bounded number of polls to end; one that goes on is
// stopped. A named key is ordinary input: the runner's key still follows.
TEST(FrontendRunner, AProgramThatGoesOnPastTheScriptsEndIsStopped) {
  ScriptRun never = RunScript("move 2 2\npress right\nkey a\n", StandInEnd::Never, 1000);
  EXPECT_TRUE(never.stopped);
  EXPECT_EQ(never.keys, std::vector<uint16_t>({0x1E61, frontend::ScriptKeyCode}));
  EXPECT_EQ(never.log.back().buttons, 0) << "the drag was ended first";
  size_t afterEnd = 0;
  for (const StandInSample& s : never.log) afterEnd += s.where == 'M' && s.x == 2 && s.buttons == 0;
  EXPECT_GE(afterEnd, 1000u);
  EXPECT_LE(afterEnd, 1003u);
  // Ending on the runner's key, or within the bound, is no stop.
  EXPECT_FALSE(RunScript("type ab\n", StandInEnd::AnyKey, 1).stopped);
  ScriptRun late = RunScript("key a\nwait 900\nkey esc\n", StandInEnd::Escape, 10);
  EXPECT_FALSE(late.stopped) << "a wait is part of the script, not after it";
  EXPECT_EQ(late.keys, std::vector<uint16_t>({0x1E61, 0x011B}));
}

TEST(FrontendRunner, SameScriptSameRun) {
  const char* script = "move 3 4\npress left\nwait 7\nsleep 0.333\nrelease left\nshot x.png\n";
  ScriptRun first = RunScript(script), second = RunScript(script);
  EXPECT_EQ(first.log, second.log);
  ASSERT_EQ(first.shots.size(), 1u);
  EXPECT_EQ(first.shots[0].pixels, second.shots[0].pixels);
}

// The live front-ends' rules: a lag of two days jumps the clock by a
// script's longest sleep at a time (so the recording replays), only at an
// open main poll; a queued move is overtaken by the next.
TEST(FrontendRunner, LiveFrontEndsCatchUpInReplayableStepsAndMergeQueuedMoves) {
  emu::ResetMachine();
  Runner runner;
  std::vector<Command> recorded;
  runner.record = [&](const Command& c) { recorded.push_back(c); };
  const uint64_t twoDays = 2 * 86400000ull;
  frontend::BeginPoll(&runner, emu::PollKind::WaitPoll);
  EXPECT_EQ(frontend::CatchUpClock(&runner, twoDays, 0), 0u);
  frontend::EndPoll(&runner);
  frontend::BeginPoll(&runner, emu::PollKind::MainPoll);
  ASSERT_TRUE(frontend::PollOpen(runner));
  EXPECT_EQ(frontend::CatchUpClock(&runner, 99, 0), 0u);  // within the lag allowed
  EXPECT_EQ(frontend::CatchUpClock(&runner, twoDays, 0), 86400000u);
  EXPECT_FALSE(frontend::PollOpen(runner));
  frontend::EndPoll(&runner);
  ASSERT_FALSE(recorded.empty());
  EXPECT_EQ(recorded.back().kind, frontend::CommandKind::Sleep);
  EXPECT_EQ(recorded.back().milliseconds, 86400000u);

  frontend::QueueMove(&runner, 1, 2);
  frontend::QueueMove(&runner, 1, 2);  // no motion: nothing new
  frontend::QueueMove(&runner, 3, 4);
  ASSERT_EQ(runner.commands.size(), 1u);
  EXPECT_EQ(runner.commands.back().x, 3);
  EXPECT_EQ(runner.commands.back().y, 4);
}

}  // namespace
