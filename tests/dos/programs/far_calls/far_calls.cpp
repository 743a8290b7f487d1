// FARCALLS.EXE: calls between the two code segments, each checked against
// what the same call gives inside one segment. Linked with its far side
// (far_side.cpp) in the second code segment even though it would fit one.
// Prints one line per case, "<case> ok" or "<case> wrong"; with the
// argument "deep", descends through more transfers inside one another than
// the transfers keep track of, which must stop the program with its own
// line and status 255 instead of going on with a corrupt return.
#include "pc/dos/dos.h"
#include "svga/text_line.h"
#include "tests/dos/programs/far_calls/far_side.h"

static int32_t Step(int32_t depth) { return FarDescend(&Step, depth); }

static void Report(const char* name, bool ok) {
  TextLine<40> line;
  StartLine(&line);
  AppendText(&line, name);
  AppendText(&line, ok ? " ok" : " wrong");
  ConsolePrintLine(line.Bytes);
}

// "deep" as the program's argument (the command tail in the PSP).
static bool AskedForDeep() {
  char tail[8] = {};
  CopyFromRealAddress(tail, (uint32_t)DosPspSegment << 16 | 0x81, sizeof tail - 1);
  int at = 0;
  while (tail[at] == ' ') ++at;
  return tail[at] == 'd' && tail[at + 1] == 'e' && tail[at + 2] == 'e' && tail[at + 3] == 'p';
}

uint8_t DosProgramMain() {
  if (AskedForDeep()) {
    Step(1000);
    ConsolePrintLine("deep returned");
    return 0;
  }
  Report("arguments", FarWeighted(1, 2, 3, 4, 5) == 55);
  const Triple t = FarTriple(7);
  Report("structure", t.a == 7 && t.b == 70 && t.c == 700);
  Report("variadic", FarSum(4, (int32_t)1, (int32_t)20, (int32_t)300, (int32_t)4000) == 4321);
  Report("callbacks", Step(20) == 20);
  const Doubler doubler = FarDoubler();
  Report("pointer", doubler == FarDoubler() && doubler(21) == 42);
  Report("constructor", FarConstructed == 1234);
  Shape* shape = FarShape();
  shape->side = 5;
  Report("virtual", shape->Area() == 25);
  return 0;
}
