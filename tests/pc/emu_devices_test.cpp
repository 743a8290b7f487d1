// Keyboard, clock, speaker, console, program end and real-mode addresses
// of the emulated PC, and the parser of its options.
#include <string.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "pc/emu/machine.h"
#include "pc/platform.h"

namespace {

// Each test starts and ends with no input hook, exit hook or tone sink and with a freshly reset
// machine. The tests then inject input or change the clock through emu:: calls and look at the
// result through the platform functions the program itself uses.
class EmuDevices : public testing::Test {
 protected:
  void SetUp() override {
    emu::SetInputHook(nullptr);
    emu::SetExitHook(nullptr);
    emu::SetToneSink(nullptr);
    emu::ResetMachine();
  }
  // Hooks set in a test body capture its locals by reference, so they must be gone before anything
  // can call them after the test.
  void TearDown() override { SetUp(); }
};

TEST_F(EmuDevices, KeysAreQueuedAndWaitingEndsWhenNoInputCanCome) {
  uint16_t key = 0;
  EXPECT_FALSE(KeyboardReadKey(&key));
  emu::InjectKey(0x1E61);
  emu::InjectKey(0x3062);
  // Keys come out in the order they went in, and a successful read removes its key: the wait below
  // gets 0x3062, not 0x1E61 again.
  EXPECT_TRUE(KeyboardReadKey(&key));
  EXPECT_EQ(key, 0x1E61);
  EXPECT_EQ(KeyboardWaitKey(), 0x3062);
  EXPECT_FALSE(emu::PendingInput());
  EXPECT_EQ(KeyboardWaitKey(), 0x1C0D);  // nobody can type: as if Enter came

  int turns = 0;
  // Returning true tells the wait that input may still come. The first two calls queue nothing and
  // the wait asks again; the third queues 0x011B, which ends it with turns at 3.
  emu::SetInputHook([&](emu::PollKind kind) {
    EXPECT_EQ(kind, emu::PollKind::KeyWait);
    if (++turns == 3) emu::InjectKey(0x011B);
    return true;
  });
  EXPECT_EQ(KeyboardWaitKey(), 0x011B);
  EXPECT_EQ(turns, 3);
}

TEST_F(EmuDevices, VirtualClockStartsAtTenAndMovesOnlyWhenAdvanced) {
  TimeOfDay t;
  GetTimeOfDay(&t);
  EXPECT_EQ(t.hours, 10);
  EXPECT_EQ(t.minutes, 0);
  EXPECT_EQ(t.seconds, 0);
  EXPECT_EQ(t.hundredths, 0);
  // 61239 ms is 60000 + 1000 + 239, so one minute, one second and 23 hundredths; the last 9 ms are
  // cut off, not rounded up.
  emu::AdvanceClock(61239);
  GetTimeOfDay(&t);
  EXPECT_EQ(t.minutes, 1);
  EXPECT_EQ(t.seconds, 1);
  EXPECT_EQ(t.hundredths, 23);
  // Ten milliseconds before midnight. Advancing by 20 ends 10 ms into the next day, which reads as
  // hour 0 and one hundredth.
  emu::SetClock(24u * 3600 * 1000 - 10);
  emu::AdvanceClock(20);  // past midnight
  GetTimeOfDay(&t);
  EXPECT_EQ(t.hours, 0);
  EXPECT_EQ(t.hundredths, 1);
}

TEST_F(EmuDevices, VirtualDateMovesOnAtEachMidnight) {
  const struct {
    uint64_t afterDays;  // from the start, at 10:00
    uint16_t year;
    uint8_t month, day;
  } cases[] = {
      {0, 2027, 1, 1},    {1, 2027, 1, 2},   {31, 2027, 2, 1},  {58, 2027, 2, 28},
      {59, 2027, 3, 1},   {364, 2027, 12, 31}, {365, 2028, 1, 1}, {424, 2028, 2, 29},
      {425, 2028, 3, 1},  {3652, 2036, 12, 31},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.afterDays);
    emu::ResetMachine();
    for (uint64_t d = 0; d < c.afterDays; d += 40)
      emu::AdvanceClock(uint32_t(std::min<uint64_t>(40, c.afterDays - d) * 86400000u));
    Date date;
    GetDate(&date);
    EXPECT_EQ(date.year, c.year);
    EXPECT_EQ(date.month, c.month);
    EXPECT_EQ(date.day, c.day);
  }
  // Only midnight moves it: 13:59:59.99 is the same day, 14 hours the next.
  emu::ResetMachine();
  emu::AdvanceClock(14 * 3600 * 1000 - 10);
  Date date;
  GetDate(&date);
  EXPECT_EQ(date.day, 1);
  emu::AdvanceClock(10);
  GetDate(&date);
  EXPECT_EQ(date.day, 2);
}

TEST_F(EmuDevices, TonesConsoleLinesAndExitReachTheFrontEnd) {
  std::vector<uint16_t> played;
  emu::SetToneSink([&](const emu::Tone& tone) { played.push_back(tone.frequency); });
  SpeakerTone(500, 1);
  SpeakerTone(1000, 20);
  // An assertion, since the lines below index the second entry.
  ASSERT_EQ(emu::ToneLog().size(), 2u);
  EXPECT_EQ(emu::ToneLog()[1].frequency, 1000);
  EXPECT_EQ(emu::ToneLog()[1].tenthsOfTick, 20);
  EXPECT_EQ(played, (std::vector<uint16_t>{500, 1000}));

  // Echo governs only what is shown: the line still reaches the log, stored without a line end.
  // The fixture makes no call for echo, so the test turns it back on itself.
  emu::SetConsoleEcho(false);
  ConsolePrintLine("VESA not supported");
  emu::SetConsoleEcho(true);
  EXPECT_EQ(emu::ConsoleLog(), std::vector<std::string>{"VESA not supported"});

  struct Ended {
    uint8_t status;
  };
  // Throwing is how the hook leaves ProgramExit without ending the test process. If the hook were
  // not called or came back, the failure line after the call would be the one to report it.
  emu::SetExitHook([](uint8_t status) { throw Ended{status}; });
  try {
    ProgramExit(7);
    ADD_FAILURE() << "ProgramExit returned";
  } catch (const Ended& ended) {
    EXPECT_EQ(ended.status, 7);
  }

  // The calls nest. Two offs and one on leave a depth of 1, so interrupts count as on again only
  // after as many ons as offs.
  InterruptsOff();
  InterruptsOff();
  InterruptsOn();
  EXPECT_EQ(emu::InterruptsOffDepth(), 1);
}

TEST_F(EmuDevices, ExitWithoutAHookEndsTheProcess) {
  // The exit happens in a child process. SetUp has cleared the exit hook, so the status given to
  // ProgramExit becomes the exit code of that child.
  EXPECT_EXIT(ProgramExit(3), testing::ExitedWithCode(3), "");
}

TEST_F(EmuDevices, RealAddressesAreStableAndResolveOnlyInsideTheirBuffers) {
  uint8_t a[100], b[50];
  for (int i = 0; i < 100; ++i) a[i] = uint8_t(i);
  // The result holds the segment in the high 16 bits and the offset in the low 16, which is why
  // the buffers are compared with a shift by 16.
  uint32_t address = RealAddressOf(a, sizeof a);
  EXPECT_EQ(RealAddressOf(a, sizeof a), address);
  EXPECT_EQ(RealAddressOf(a + 10, 20), address + 10);  // inside: same segment
  EXPECT_NE(RealAddressOf(b, sizeof b) >> 16, address >> 16);
  uint8_t copy[4];
  // Bytes 96 to 99 are the last four of the buffer, so a read that ends exactly at its end is
  // still allowed.
  CopyFromRealAddress(copy, address + 96, 4);
  EXPECT_EQ(copy[3], 99);

  // The table is bounded; the buffers registered last stay reachable.
  static uint8_t many[40][16];
  uint32_t addresses[40];
  for (int i = 0; i < 40; ++i) {
    // Each buffer carries its own number, so an address that resolved to another buffer would show
    // in the copied byte.
    many[i][0] = uint8_t(i);
    addresses[i] = RealAddressOf(many[i], 16);
  }
  // Only the last 16 registrations, 24 to 39, are checked; the test promises nothing about the
  // earlier 24.
  for (int i = 40 - 16; i < 40; ++i) {
    CopyFromRealAddress(copy, addresses[i], 1);
    EXPECT_EQ(copy[0], i);
  }
}

using EmuDevicesDeathTest = EmuDevices;

// GoogleTest runs suites whose names end in DeathTest before the others, hence the alias of the
// fixture.
TEST_F(EmuDevicesDeathTest, ReadingMemoryNobodyRegisteredIsAFault) {
  uint8_t a[16] = {}, copy[32];
  uint32_t address = RealAddressOf(a, sizeof a);
  // Nine bytes from offset 8 end at 17, one past the 16-byte buffer. The start is valid, so the
  // whole range has to be checked.
  EXPECT_DEATH(CopyFromRealAddress(copy, address + 8, 9), "does not own");
  EXPECT_DEATH(CopyFromRealAddress(copy, 0x50000000u, 1), "does not own");
  // 0xF000 + 0x1001 is 0x10001, more than the 0x10000 bytes a segment can span, wherever in its
  // segment the font begins.
  EXPECT_DEATH(CopyFromRealAddress(copy, BiosFontAddress(6) + 0xF000, 0x1001), "does not own");
}

TEST(EmuOptions, ConsumesItsOwnOptionsAndLeavesTheRest) {
  std::vector<std::string> args = {"--headless", "--adapter", "gran4k", "--no-xms", "--script",
                                   "s.txt", "--xms-kb", "640", "--xms-handles", "4", "--xms-odd-moves",
                                   "--mouse-unclamped", "--dos-kb", "300"};
  emu::MachineConfig config;
  std::string error;
  ASSERT_TRUE(emu::ConsumeMachineOptions(&args, &config, &error)) << error;
  EXPECT_EQ(args, (std::vector<std::string>{"--headless", "--script", "s.txt"}));
  EXPECT_EQ(config.profile, emu::AdapterProfile::Gran4k);
  EXPECT_FALSE(config.xmsInstalled);
  EXPECT_EQ(config.xmsTotalKb, 640u);
  EXPECT_EQ(config.xmsHandleLimit, 4);
  EXPECT_TRUE(config.faults.xmsAcceptOddLength);
  EXPECT_TRUE(config.faults.mouseUnclamped);
  EXPECT_EQ(config.dosFreeKb, 300u);
}

TEST(EmuOptions, FaultOptionsReachTheMachine) {
  // Mode numbers are read as hexadecimal without a prefix, in either case: "112,1b3" means 0x112
  // and 0x1B3.
  std::vector<std::string> args = {"--fail-mode-info", "112,1b3", "--fail-window-move", "2",
                                   "--xms-fail-alloc-kb", "65"};
  emu::MachineConfig config;
  std::string error;
  ASSERT_TRUE(emu::ConsumeMachineOptions(&args, &config, &error)) << error;
  EXPECT_TRUE(args.empty());
  // Parsing only fills the config; the faults take effect when the machine is reset with it.
  emu::ResetMachine(config);
  uint8_t info[256];
  EXPECT_NE(BiosVbeModeInfo(0x112, info), 0x004F);
  EXPECT_NE(BiosVbeModeInfo(0x1B3, info), 0x004F);
  EXPECT_EQ(BiosVbeModeInfo(0x115, info), 0x004F);
  EXPECT_EQ(BiosVbeSetWindow(0, 1), 0x004F);
  // The second move, which is also the one to position 2, is refused. The fault does not last: the
  // third move works and the window ends at 3.
  EXPECT_NE(BiosVbeSetWindow(0, 2), 0x004F);
  EXPECT_EQ(BiosVbeSetWindow(0, 3), 0x004F);
  EXPECT_EQ(emu::WindowPosition(0), 3);
  EXPECT_EQ(config.faults.xmsFailAllocationOfKb, 65u);
}

TEST(EmuOptions, MalformedOptionsAreOneLineErrors) {
  const std::vector<std::string> bad[] = {
      {"--adapter"}, {"--adapter", "et4000"}, {"--font8"}, {"--xms-kb", "12x"},
      {"--xms-kb", "70000"}, {"--xms-handles", "-1"}, {"--xms-handles", ""},
      {"--fail-mode-info", "112,"}, {"--fail-mode-info", "xyz"}, {"--fail-window-move", "0"},
      {"--dos-kb", "601"}, {"--dos-kb", "-1"},
  };
  for (const std::vector<std::string>& line : bad) {
    std::vector<std::string> args = line;
    emu::MachineConfig config;
    std::string error;
    EXPECT_FALSE(emu::ConsumeMachineOptions(&args, &config, &error)) << line[0];
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
  EXPECT_EXIT(emu::FailWithUsage("demo800", "unknown option --x", emu::MachineOptionsUsage()),
              testing::ExitedWithCode(2), "demo800: unknown option --x\n.*--adapter NAME");
}

}  // namespace
