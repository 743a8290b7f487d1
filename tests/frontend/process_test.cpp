// The programs as a user runs them: exit statuses, the one-line messages,
// and runs that give byte-identical files.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

// A file that cannot be opened reads as the empty string, the same as an empty file. Tests that
// must tell the two apart open a std::ifstream and check that instead.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed at the
// end of the statement, before a program run afterwards can read the file.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// What one run left behind: status is the exit status, or -1 if the command did not exit normally;
// out and err are the whole of stdout and stderr.
struct Result {
  int status;
  std::string out, err;
};

// Runs `program args` in `folder`, with `environment` prefixed (e.g.
// "env -u DISPLAY"), capturing its output.
Result RunIn(const std::string& folder, const std::string& program, const std::string& args,
             const std::string& environment = "") {
  // The cd comes first so that relative names in args, and out.txt and err.txt themselves, land in
  // the folder. args is left unquoted on purpose: the shell splits it into words and expands the
  // $(printf ...) forms some tests use to pass odd bytes. Folder and program stand in single
  // quotes, so neither path may contain one.
  std::string command = "cd '" + folder + "' && " + environment + " '" + program + "' " + args +
                        " >out.txt 2>err.txt";
  int raw = system(command.c_str());
  // system gives a wait status, not an exit status, so it has to be unpacked: an exit with 2
  // arrives as 512 on Linux. The value -1 matches no status a test expects.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadText(folder + "/out.txt"),
          ReadText(folder + "/err.txt")};
}

// A fresh folder for one test's files, removed when the test passed.
struct Folder {
  std::string path;
  Folder() {
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer; the finished name is
    // copied to path only afterwards. The check is an EXPECT because an ASSERT returns from the
    // function, which a constructor does not allow.
    std::string pattern = testing::TempDir() + "frontendXXXXXX";
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    path = pattern;
  }
  ~Folder() {
    // HasFailure covers the whole current test so far, so in a test that makes a folder per case,
    // the folders after the first failing case are kept too.
    if (!testing::Test::HasFailure()) system(("rm -rf '" + path + "'").c_str());
  }
  // Lets a Folder be passed straight to RunIn. String concatenation still needs folder.path, since
  // the templated operator+ does not consider this conversion.
  operator const std::string&() const { return path; }
};

// Counts line breaks, so text after the last one is not counted: "a\nb" gives 1.
int Lines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

TEST(FrontendProgram, BadOptionsGiveOneLineAndTheUsage) {
  Folder folder;
  // The last set is made of options that are each well formed but clash. No s.txt is written here,
  // so the clash has to be reported without help from the script's contents.
  for (const char* args : {"--bogus", "--headless", "--scale 0", "--adapter nosuch",
                           "--headless --script s.txt --scale 2"}) {
    Result r = RunIn(folder, STANDIN_PROGRAM, args);
    EXPECT_EQ(r.status, 2) << args;
    // rfind with position 0 can match only at the start, so this is a "begins with" test. The line
    // break in the next check makes the usage start a line of its own after the message.
    EXPECT_EQ(r.err.rfind("standin: ", 0), 0u) << args << ": " << r.err;
    EXPECT_NE(r.err.find("\nusage: standin"), std::string::npos) << args << ": " << r.err;
  }
  Result help = RunIn(folder, STANDIN_PROGRAM, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--headless --script FILE"), std::string::npos);
}

TEST(FrontendProgram, BadScriptLineRunsNothing) {
  Folder folder;
  // The first line is a valid shot and the mistake comes last, so an absent first.png shows that
  // the whole script is checked before its first command runs. The blank line counts, which makes
  // the bad line number 4.
  WriteText(folder.path + "/s.txt", "shot first.png\nmove 1 2\n\npress sideways\n");
  Result r = RunIn(folder, STANDIN_PROGRAM, "--headless --script s.txt --tones t.txt");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "s.txt:4: press needs one of left, right, middle, not 'sideways'\n");
  EXPECT_EQ(ReadText(folder.path + "/first.png"), "") << "nothing ran";
  Result missing = RunIn(folder, STANDIN_PROGRAM, "--headless --script none.txt");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(Lines(missing.err), 1);
  EXPECT_NE(missing.err.find("cannot read none.txt"), std::string::npos);
}

TEST(FrontendProgram, RunsAreByteIdenticalAndLogTones) {
  Folder folder;
  WriteText(folder.path + "/s.txt", "move 10 10\npress left\nwait 3\nrelease left\nshot a.png\n"
                               "sleep 1.5\nmove 300 190\nshot b.png\n");
  Result first = RunIn(folder, STANDIN_PROGRAM, "--headless --script s.txt --tones t1.txt");
  ASSERT_EQ(first.status, 0) << first.err;
  // Both pictures must be read now, because the second run writes to the same names. The tone logs
  // have separate names and can wait until the end.
  std::string a1 = ReadText(folder.path + "/a.png"), b1 = ReadText(folder.path + "/b.png");
  Result second = RunIn(folder, STANDIN_PROGRAM, "--headless --script s.txt --tones t2.txt");
  ASSERT_EQ(second.status, 0) << second.err;
  // Without this, two runs that wrote no a.png would compare equal as empty strings.
  EXPECT_FALSE(a1.empty());
  EXPECT_EQ(a1, ReadText(folder.path + "/a.png"));
  EXPECT_EQ(b1, ReadText(folder.path + "/b.png"));
  // The pointer moved and time passed between the shots; equal pictures would mean that a shot
  // does not show the screen of its own moment.
  EXPECT_NE(a1, b1);
  EXPECT_EQ(ReadText(folder.path + "/t1.txt"), "500 0.1\n1500 1\n");
  EXPECT_EQ(ReadText(folder.path + "/t2.txt"), "500 0.1\n1500 1\n");
}

// An output that cannot be opened stops the run before the program starts;
// one whose writes fail is reported when they do. Both give status 3.
TEST(FrontendProgram, AnOutputThatCannotBeWrittenGivesStatus3) {
  Folder folder;
  WriteText(folder.path + "/s.txt", "shot fine.png\nshot no/such/folder.png\n");
  Result r = RunIn(folder, STANDIN_PROGRAM, "--headless --script s.txt --tones t.txt");
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "standin: line 2's shot no/such/folder.png: cannot write no/such/folder.png: "
                   "No such file or directory\n");
  // Asks whether the file exists, not what it holds: a run that opened its outputs and then gave
  // up could leave an empty file, which ReadText could not tell from none.
  EXPECT_FALSE(std::ifstream(folder.path + "/fine.png")) << "nothing ran, nothing was left";
  EXPECT_FALSE(std::ifstream(folder.path + "/t.txt"));

  WriteText(folder.path + "/s.txt", "press left\nrelease left\nshot fine.png\n");
  // /dev/full can be opened, but writes to it fail with "No space left on device", so this error
  // can only come up once there is something to write, unlike the bad folder above.
  r = RunIn(folder, STANDIN_PROGRAM, "--headless --script s.txt --tones /dev/full");
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "standin: cannot write /dev/full: No space left on device\n");
  EXPECT_NE(ReadText(folder.path + "/fine.png"), "") << "the run went on";
}

// An output that is the same file as the script, an input or another
// output is refused before anything runs or is written, however it is
// spelled; the window refuses before it looks for a display.
TEST(FrontendProgram, OutputsThatAreTheSameFileAsAnotherAreRefused) {
  // script is written to both s.txt and s.png. err is only the middle of the message; the loop
  // adds the program's name in front and "; nothing was run" behind.
  struct Case {
    const char* script;  // s.txt
    const char* args;
    const char* err;
  } cases[] = {
      {"key\n", "--headless --script s.txt --tones s.txt",
       "--tones s.txt is the same file as the script s.txt"},
      {"key\n", "--headless --script s.txt --tones ./sub/../s.txt",
       "--tones ./sub/../s.txt is the same file as the script s.txt"},
      {"key\n", "--headless --script s.txt --tones link.txt",
       "--tones link.txt is the same file as the script s.txt"},
      {"key\n", "--headless --script s.txt --tones hard.txt",
       "--tones hard.txt is the same file as the script s.txt"},
      {"shot s.png\n", "--headless --script s.png",
       "line 1's shot s.png is the same file as the script s.png"},
      {"shot a.png\nshot sub/../a.png\n", "--headless --script s.txt",
       "line 2's shot sub/../a.png is the same file as line 1's shot a.png"},
      {"shot new.png\n", "--headless --script s.txt --tones ./new.png",
       "line 1's shot new.png is the same file as --tones ./new.png"},
      {"key\n", "--headless --script s.txt --tones f8.bin --font8 f8.bin",
       "--tones f8.bin is the same file as the input f8.bin"},
      {"", "--record r.txt --tones ./r.txt", "--tones ./r.txt is the same file as --record r.txt"},
      {"", "--record f8.bin --font8 f8.bin", "--record f8.bin is the same file as the input f8.bin"},
  };
  for (const Case& c : cases) {
    Folder folder;
    // sub must exist for names like ./sub/../s.txt to resolve. f8.bin has 2048 bytes, 256 x 8, by
    // the same reckoning as the 3584 = 256 x 14 that --font14 asks for in a later test.
    system(("cd '" + folder.path + "' && mkdir sub && head -c 2048 /dev/zero >f8.bin").c_str());
    for (const char* name : {"/s.txt", "/s.png"}) WriteText(folder.path + name, c.script);
    // The links need s.txt in place first. Comparing resolved paths would find link.txt but not
    // hard.txt, which shares only the file itself with s.txt, so both kinds are tried.
    system(("cd '" + folder.path + "' && ln -s s.txt link.txt && ln s.txt hard.txt").c_str());
    Result r = RunIn(folder, STANDIN_PROGRAM, c.args, "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.err, std::string("standin: ") + c.err + "; nothing was run\n") << c.args;
    // Opening an output normally truncates it, so unchanged contents show that the refusal came
    // before the file was opened for writing.
    EXPECT_EQ(ReadText(folder.path + "/s.txt"), c.script) << c.args;
    EXPECT_EQ(ReadText(folder.path + "/f8.bin").size(), 2048u) << c.args;
    EXPECT_FALSE(std::ifstream(folder.path + "/a.png")) << c.args;
    // new.png does not exist before the run, so its two spellings have no file on disk to be
    // compared by; the check must still match them, and must not leave the file behind.
    EXPECT_FALSE(std::ifstream(folder.path + "/new.png")) << c.args;
  }
}

// Whatever the user gave, a message is one line that quotes at most 80
// bytes of it, with control and non-ASCII bytes escaped.
TEST(FrontendProgram, MessagesQuoteInputBoundedAndEscaped) {
  // Far over the 80-byte limit, yet small enough for the shell: system hands over the whole
  // command as one argument, and Linux caps a single argument at 128 KiB.
  const std::string longWord(100000, 'x'), shown80(80, 'x');
  // The printf calls in args produce the raw bytes, and err shows them escaped. For example
  // \303\251 is octal for the two bytes C3 A9, which must come back as \xc3\xa9, one escape per
  // byte.
  struct Case {
    std::string script;  // s.txt, when not empty
    std::string args;
    std::string err;  // the whole of stderr
  } cases[] = {
      {"", "--scale " + longWord, "--scale needs a whole number from 1 to 8, not '" + shown80 + "...'"},
      {"", "--adapter \"$(printf '10\\177')\"", "unknown adapter '10\\x7f' (default, gran4k, no32bit, novbe)"},
      {"", "--xms-kb \"$(printf '1\\n2')\"", "--xms-kb takes a size in KB from 0 to 65535, not '1\\x0a2'"},
      {"", "\"$(printf '%s\\303\\251' --b)\"", "unknown option --b\\xc3\\xa9"},
      {"", "--font8 /nonexistent", "cannot read /nonexistent: No such file or directory"},
      {"", "--font16 .", "cannot read .: not a regular file"},
      {"", "--font14 s.txt",
       "cannot read s.txt: 4 bytes, not the 3584 of a table of 256 glyphs x 14 rows"},
      {"", "--headless --script \"$(printf 'no\\nne.txt')\"", "cannot read no\\x0ane.txt: No such file or directory"},
      {"\xEF\xBB\xBFmove 1 2\n", "--headless --script s.txt",
       "s.txt:1: the file begins with a UTF-8 byte order mark (\\xef\\xbb\\xbf); a script is plain "
       "text: save it without one"},
      {"move 1 2\nmove 10\x7f 3\n", "--headless --script s.txt",
       "s.txt:2: move: '10\\x7f' is not a whole number within +-1000000"},
      {"shot " + longWord + ".bmp\n", "--headless --script s.txt",
       "s.txt:1: shot: the file name must end in .png"},
      {"shot " + shown80 + "yy/a.png\n", "--headless --script s.txt",
       "standin: line 1's shot " + shown80 + "...: cannot write " + shown80 + "...: No such file or directory"},
  };
  for (const Case& c : cases) {
    Folder folder;
    // The fallback script is four bytes long, which is where the "4 bytes" in the --font14 case
    // comes from. Changing it changes that message.
    WriteText(folder.path + "/s.txt", c.script.empty() ? "key\n" : c.script);
    Result r = RunIn(folder, STANDIN_PROGRAM, c.args);
    // Cut to 100 characters, since one case's args run to over 100000.
    SCOPED_TRACE(c.args.substr(0, 100));
    EXPECT_NE(r.status, 0);
    // Messages about a place in the script begin with its name and line, and some cases already
    // spell out the program's name; the others get "standin: " added here.
    const std::string expected = c.err.rfind("s.txt:", 0) == 0 || c.err.rfind("standin:", 0) == 0
                                     ? c.err
                                     : "standin: " + c.err;
    // Only the first line is compared, as the usage may follow it. If there is no line break, find
    // gives npos and substr takes everything.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), expected);
    // The usage follows a malformed command line, never a file's problem.
    EXPECT_EQ(r.err.find("usage:") != std::string::npos, r.status == 2 && c.err.find("cannot read") == std::string::npos &&
                                                             c.script.empty() && c.args.rfind("--headless", 0) != 0)
        << r.err.substr(0, 300);
  }
}

// The program's end and the script's must meet: a program that goes on
// past the script's end (after the runner's own key) is stopped with one
// line and status 4; commands it ended before are named by line, with
// status 5 (3 when a shot is among them: the shots are named, as the
// outputs they are).
TEST(FrontendProgram, TheProgramsEndAndTheScriptsEndMustMeet) {
  // A null err means that only the status and the number of lines are checked. In the counts, a
  // command cut short is one not run: after "type abc" stops at 1 of 3 keys, it and the last move
  // make 2, while the blank line is none. Once a shot is among them only shots are counted, so
  // "shot x.png" and "move 1 1" give 1.
  struct Case {
    const char* ends;  // STANDIN_ENDS
    const char* script;
    int status;
    const char* err;
  } cases[] = {
      {"never", "move 1 1\nshot a.png\n", 4,
       "standin: the program did not end within 360000 polls (an hour of its time) after the last "
       "command of s.txt; it was stopped\n"},
      {"escape", "key a\n", 4, nullptr},  // the runner's Enter is no Esc
      {"escape", "type Hi\nkey esc\n# the end\n", 0, ""},
      {"any", "key a\nwait 2\nmove 3 3\n", 5,
       "s.txt:2: wait 2 not run: the program ended first (2 commands not run)\n"},
      {"any", "move 1 1\ntype abc\n\nmove 1 1\n", 5,
       "s.txt:2: type abc cut short after 1 of its 3 keys: the program ended first (2 commands not "
       "run)\n"},
      {"any", "key a\nshot x.png\nmove 1 1\n", 3,
       "s.txt:2: shot x.png not taken: the program ended first (1 shot not taken)\n"},
  };
  for (const Case& c : cases) {
    Folder folder;
    WriteText(folder.path + "/s.txt", c.script);
    // The assignment stands in front of the program in the shell command, so it holds for that one
    // run and does not leak into later cases.
    Result r = RunIn(folder, STANDIN_PROGRAM, "--headless --script s.txt --tones t.txt",
                     std::string("STANDIN_ENDS=") + c.ends);
    EXPECT_EQ(r.status, c.status) << c.script << r.err;
    if (c.err) EXPECT_EQ(r.err, c.err) << c.script;
    // Each early or late end must give exactly one line, and a clean end none; this is also what
    // checks the text of the case without an err.
    EXPECT_EQ(Lines(r.err), c.status == 0 ? 0 : 1) << c.script << r.err;
    EXPECT_TRUE(std::ifstream(folder.path + "/t.txt")) << "the tones are written all the same";
  }
}

TEST(FrontendProgram, WithoutADisplayTheWindowPointsToHeadless) {
  Folder folder;
  // Both display variables are removed and SDL_VIDEODRIVER is overridden, so the result does not
  // depend on the desktop or driver settings of whoever runs the tests.
  Result r = RunIn(folder, STANDIN_PROGRAM, "",
                   "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= ");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(Lines(r.err), 1) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

#if defined(DEMO800_PROGRAM)
// The PNG header: signature, then IHDR with width, height, depth 8, RGB.
void ExpectRgbPng(const std::string& png, uint32_t width, uint32_t height) {
  // 33 bytes are the 8 of the signature plus the 25 of the IHDR chunk: length 4, type 4, data 13,
  // checksum 4. The ASSERT keeps the fixed offsets below in bounds, but it leaves only this
  // helper; the calling test goes on.
  ASSERT_GT(png.size(), 33u);
  auto be32 = [&](size_t at) {
    // PNG stores numbers with the high byte first. Each char goes through uint8_t because char may
    // be signed: 640 is stored as 00 00 02 80, and a sign-extended 80 would set all the upper
    // bits.
    return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
           uint32_t(uint8_t(png[at + 2])) << 8 | uint8_t(png[at + 3]);
  };
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(be32(16), width);
  EXPECT_EQ(be32(20), height);
  EXPECT_EQ(png[24], 8);
  EXPECT_EQ(png[25], 2);  // truecolour, no alpha
}

TEST(FrontendProgram, DemoRunsAreByteIdentical) {
  struct Demo {
    const char* program;
    uint32_t width, height;
  } demos[] = {{DEMO800_PROGRAM, 800, 600}, {DEMO640_PROGRAM, 640, 480}};
  for (const Demo& demo : demos) {
    Folder folder;
    // One script serves both demos, so its coordinates have to fit the smaller screen, 640 x 480.
    WriteText(folder.path + "/s.txt",
              "shot start.png\nmove 260 235\npress left\nwait 2\nrelease left\nshot click.png\n"
              "sleep 2.5\nwait 1\nshot rest.png\n");
    Result first = RunIn(folder, demo.program, "--headless --script s.txt --tones t1.txt");
    ASSERT_EQ(first.status, 0) << first.err;
    std::string start = ReadText(folder.path + "/start.png"), click = ReadText(folder.path + "/click.png"),
                rest = ReadText(folder.path + "/rest.png");
    // Besides the size, this shows that start.png was really written, so the comparison with the
    // second run is not between two empty strings.
    ExpectRgbPng(start, demo.width, demo.height);
    Result second = RunIn(folder, demo.program, "--headless --script s.txt --tones t2.txt");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(start, ReadText(folder.path + "/start.png"));
    EXPECT_EQ(click, ReadText(folder.path + "/click.png"));
    EXPECT_EQ(rest, ReadText(folder.path + "/rest.png"));
    // The logs are compared with each other, not with a fixed text, so a demo may change its tones
    // without breaking this test.
    EXPECT_EQ(ReadText(folder.path + "/t1.txt"), ReadText(folder.path + "/t2.txt"));
  }
}

// The program's own failure keeps its status (1, not the 3 of a failed
// output); its message goes to stdout, where DOS prints it; the shots it
// never reached are named.
TEST(FrontendProgram, DemoFailureStatusPassesThrough) {
  Folder folder;
  WriteText(folder.path + "/s.txt", "move 5 5\nshot a.png\nshot b.png\nkey\n");
  Result r = RunIn(folder, DEMO800_PROGRAM, "--headless --script s.txt --adapter novbe");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.out.find("VESA not supported"), std::string::npos) << r.out;
  // Shots not taken would give status 3 after a normal end, but the program's own 1 wins. Only the
  // first shot is named, with its line; the count covers a.png and b.png and leaves out the key.
  EXPECT_EQ(r.err, "s.txt:2: shot a.png not taken: the program ended first (2 shots not taken)\n");
  EXPECT_FALSE(std::ifstream(folder.path + "/a.png"));
}
#endif

}  // namespace
