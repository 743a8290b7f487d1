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

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

struct Result {
  int status;
  std::string out, err;
};

// Runs `program args` in `folder`, with `environment` prefixed (e.g.
// "env -u DISPLAY"), capturing its output.
Result RunIn(const std::string& folder, const std::string& program, const std::string& args,
             const std::string& environment = "") {
  std::string command = "cd '" + folder + "' && " + environment + " '" + program + "' " + args +
                        " >out.txt 2>err.txt";
  int raw = system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadText(folder + "/out.txt"),
          ReadText(folder + "/err.txt")};
}

// A fresh folder for one test's files, removed when the test passed.
struct Folder {
  std::string path;
  Folder() {
    std::string pattern = testing::TempDir() + "frontendXXXXXX";
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    path = pattern;
  }
  ~Folder() {
    if (!testing::Test::HasFailure()) system(("rm -rf '" + path + "'").c_str());
  }
  operator const std::string&() const { return path; }
};

int Lines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

TEST(FrontendProgram, BadOptionsGiveOneLineAndTheUsage) {
  Folder folder;
  for (const char* args : {"--bogus", "--headless", "--scale 0", "--adapter nosuch",
                           "--headless --script s.txt --scale 2", "--font8 /nonexistent"}) {
    Result r = RunIn(folder, STANDIN_PROGRAM, args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.err.rfind("standin: ", 0), 0u) << args << ": " << r.err;
    EXPECT_NE(r.err.find("\nusage: standin"), std::string::npos) << args << ": " << r.err;
  }
  Result help = RunIn(folder, STANDIN_PROGRAM, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--headless --script FILE"), std::string::npos);
}

TEST(FrontendProgram, BadScriptLineRunsNothing) {
  Folder folder;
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
  std::string a1 = ReadText(folder.path + "/a.png"), b1 = ReadText(folder.path + "/b.png");
  Result second = RunIn(folder, STANDIN_PROGRAM, "--headless --script s.txt --tones t2.txt");
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_FALSE(a1.empty());
  EXPECT_EQ(a1, ReadText(folder.path + "/a.png"));
  EXPECT_EQ(b1, ReadText(folder.path + "/b.png"));
  EXPECT_NE(a1, b1);
  EXPECT_EQ(ReadText(folder.path + "/t1.txt"), "500 0.1\n1500 1\n");
  EXPECT_EQ(ReadText(folder.path + "/t2.txt"), "500 0.1\n1500 1\n");
}

TEST(FrontendProgram, AShotThatCannotBeWrittenFailsTheRun) {
  Folder folder;
  WriteText(folder.path + "/s.txt", "shot no/such/folder.png\nshot fine.png\n");
  Result r = RunIn(folder, STANDIN_PROGRAM, "--headless --script s.txt");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("s.txt:1: shot no/such/folder.png: cannot write"), std::string::npos) << r.err;
  EXPECT_NE(ReadText(folder.path + "/fine.png"), "") << "the run goes on";
}

TEST(FrontendProgram, WithoutADisplayTheWindowPointsToHeadless) {
  Folder folder;
  Result r = RunIn(folder, STANDIN_PROGRAM, "",
                   "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= ");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(Lines(r.err), 1) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

#if defined(DEMO800_PROGRAM)
// The PNG header: signature, then IHDR with width, height, depth 8, RGB.
void ExpectRgbPng(const std::string& png, uint32_t width, uint32_t height) {
  ASSERT_GT(png.size(), 33u);
  auto be32 = [&](size_t at) {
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
    WriteText(folder.path + "/s.txt",
              "shot start.png\nmove 260 235\npress left\nwait 2\nrelease left\nshot click.png\n"
              "sleep 2.5\nwait 1\nshot rest.png\n");
    Result first = RunIn(folder, demo.program, "--headless --script s.txt --tones t1.txt");
    ASSERT_EQ(first.status, 0) << first.err;
    std::string start = ReadText(folder.path + "/start.png"), click = ReadText(folder.path + "/click.png"),
                rest = ReadText(folder.path + "/rest.png");
    ExpectRgbPng(start, demo.width, demo.height);
    Result second = RunIn(folder, demo.program, "--headless --script s.txt --tones t2.txt");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(start, ReadText(folder.path + "/start.png"));
    EXPECT_EQ(click, ReadText(folder.path + "/click.png"));
    EXPECT_EQ(rest, ReadText(folder.path + "/rest.png"));
    EXPECT_EQ(ReadText(folder.path + "/t1.txt"), ReadText(folder.path + "/t2.txt"));
  }
}

TEST(FrontendProgram, DemoFailureStatusPassesThrough) {
  Folder folder;
  WriteText(folder.path + "/s.txt", "key\n");
  Result r = RunIn(folder, DEMO800_PROGRAM, "--headless --script s.txt --adapter novbe");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.out.find("VESA not supported"), std::string::npos) << r.out;
}
#endif

}  // namespace
