// The example programs played headless on their own scripts
// (examples/<name>/<name>.txt): every shot against its reference image in
// golden/<name>/, and what one image alone does not pin down: that a
// program ends by itself, that Undo gives back the canvas of before, and
// that the sketch without XMS draws the same strokes.
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/demo/demo_run.h"

namespace {

namespace fs = std::filesystem;

struct Example {
  const char* Name;
  const char* Program;
  bool EndsItself;  // by its own OK or close box, before the script's end
  const char* Options = "";  // of the front-end, for this example's runs
};

void PrintTo(const Example& example, std::ostream* out) { *out << example.Name; }

const Example Examples[] = {
    {"settings", SETTINGS_PATH, true},
    {"sketch", SKETCH_PATH, false},
    {"windows", WINDOWS_PATH, true},
    {"levels", LEVELS_PATH, true},
    {"viewer", VIEWER_PATH, true, "--files '" EXAMPLES_DIR "/viewer/files'"},
};

std::string ScriptOf(const std::string& example) {
  std::ifstream in(std::string(EXAMPLES_DIR) + "/" + example + "/" + example + ".txt");
  std::stringstream all;
  all << in.rdbuf();
  EXPECT_FALSE(all.str().empty()) << "no script for " << example;
  return all.str();
}

// The file names of a script's "shot" lines, in order.
std::vector<std::string> ShotNames(const std::string& script) {
  std::vector<std::string> names;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string command, name;
    if (words >> command >> name && command == "shot") names.push_back(name);
  }
  return names;
}

// One headless run in a folder of its own, where the shots land by name;
// the folder goes when the run does.
class Played {
 public:
  Played(const std::string& program, const std::string& script,
         const std::string& options = "") {
    char pattern[] = "/tmp/example_run_XXXXXX";
    const char* made = mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    if (made == nullptr) return;
    folder_ = made;
    std::ofstream(folder_ + "/script.txt") << script;
    const std::string command = "cd '" + folder_ + "' && '" + program +
                                "' --headless --script script.txt " + options +
                                " >output.txt 2>&1";
    const int raw = system(command.c_str());
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  ~Played() {
    if (!folder_.empty()) fs::remove_all(folder_);
  }
  Played(const Played&) = delete;
  Played& operator=(const Played&) = delete;

  int Status() const { return status_; }
  bool HasShot(const std::string& name) const { return fs::exists(folder_ + "/" + name); }
  Image Shot(const std::string& name) const {
    Image image;
    EXPECT_TRUE(ReadPng(folder_ + "/" + name, &image)) << "no shot " << name;
    return image;
  }

 private:
  std::string folder_;
  int status_ = -1;
};

class ExampleScript : public ::testing::TestWithParam<Example> {};

// With DEMO_UPDATE_GOLDEN=1 the shots are written as the new reference
// images (look at them before committing) and the test reports a skip.
TEST_P(ExampleScript, EveryShotMatchesItsReferenceImage) {
  const Example& example = GetParam();
  const std::string script = ScriptOf(example.Name);
  // A shot queued after the program's own end is never taken, and the run
  // says so with the status of an output that could not be made.
  const std::string played =
      example.EndsItself ? script + "\nwait 3\nshot after-end.png\n" : script;
  Played run(example.Program, played, example.Options);
  ASSERT_EQ(run.Status(), example.EndsItself ? 3 : 0);
  if (example.EndsItself) {
    EXPECT_FALSE(run.HasShot("after-end.png")) << "still running after the script";
  }

  const std::vector<std::string> names = ShotNames(script);
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    const Image shot = run.Shot(name);
    const std::string golden = GoldenPath(std::string(example.Name) + "/" + name);
    if (UpdatingGoldens()) {
      fs::create_directories(fs::path(golden).parent_path());
      EXPECT_TRUE(WritePng(golden, shot));
      continue;
    }
    Image expected;
    ASSERT_TRUE(ReadPng(golden, &expected)) << "no reference image " << golden;
    EXPECT_TRUE(shot == expected) << name << " differs from " << golden;
  }
  if (UpdatingGoldens()) GTEST_SKIP() << "rewrote the images of " << example.Name;
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleScript, ::testing::ValuesIn(Examples),
                         [](const ::testing::TestParamInfo<Example>& info) {
                           return std::string(info.param.Name);
                         });

// The sketch's paper: the canvas form inside its edges and title bar.
Image Paper(const Image& shot) { return shot.Crop(161, 45, 635, 551); }

// Where the Undo button sits, left of the pointer that clicks it.
Image UndoPlace(const Image& shot) { return shot.Crop(6, 300, 60, 27); }

bool AllBlack(const Image& image) {
  for (uint8_t byte : image.Rgb)
    if (byte != 0) return false;
  return !image.Rgb.empty();
}

TEST(ExampleSketch, UndoGivesBackThePaperOfBeforeTheLastStroke) {
  Played run(SKETCH_PATH, ScriptOf("sketch"));
  ASSERT_EQ(run.Status(), 0);
  const Image before = Paper(run.Shot("strokes.png"));
  EXPECT_FALSE(Paper(run.Shot("stroke.png")) == before) << "the last stroke drew nothing";
  EXPECT_TRUE(Paper(run.Shot("undo.png")) == before);
}

// Without an XMS driver there is no block to keep screen areas in: no
// rubber band, no Undo button, and the strokes themselves come out the same.
TEST(ExampleSketch, WithoutXmsDrawsTheSameStrokesWithNoRubberBandNorUndo) {
  const std::string script = ScriptOf("sketch");
  Played with(SKETCH_PATH, script), without(SKETCH_PATH, script, "--no-xms");
  ASSERT_EQ(with.Status(), 0);
  ASSERT_EQ(without.Status(), 0);
  EXPECT_TRUE(Paper(without.Shot("strokes.png")) == Paper(with.Shot("strokes.png")));
  EXPECT_TRUE(Paper(without.Shot("stroke.png")) == Paper(with.Shot("stroke.png")));

  // The held box, up and left of the pointer: drawn as a rubber band with
  // XMS, still the paper of before without.
  const auto heldBox = [](const Image& shot) { return shot.Crop(250, 150, 190, 140); };
  EXPECT_FALSE(heldBox(with.Shot("preview.png")) == heldBox(with.Shot("strokes.png")));
  EXPECT_TRUE(heldBox(without.Shot("preview.png")) == heldBox(without.Shot("strokes.png")));

  EXPECT_FALSE(AllBlack(UndoPlace(with.Shot("undo.png"))));
  EXPECT_TRUE(AllBlack(UndoPlace(without.Shot("undo.png")))) << "an Undo button without XMS";
  EXPECT_TRUE(Paper(without.Shot("undo.png")) == Paper(without.Shot("stroke.png")));
}

// ---- The viewer on a folder of its own --------------------------------------
// The sample folder copied, with a file of a megabyte (16,384 lines of 64
// bytes, each saying its number) and one of 40,000 short lines, more than
// the view counts; removed with the fixture.
class ViewerFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/viewer_files_XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    folder_ = made;
    fs::copy(std::string(EXAMPLES_DIR) + "/viewer/files", folder_, fs::copy_options::recursive);
    std::ofstream big(folder_ + "/BIG.TXT", std::ios::binary);
    for (int line = 1; line <= 16384; ++line) {
      char text[65];
      snprintf(text, sizeof text, "Line %05d of a file of one megabyte, %-24s\r\n", line,
               line % 2 ? "odd" : "even");
      big << text;
    }
    std::ofstream many(folder_ + "/LINES.TXT", std::ios::binary);
    for (int line = 0; line < 40000; ++line) many << (line % 10) << "\n";
  }
  void TearDown() override {
    if (!folder_.empty()) fs::remove_all(folder_);
  }
  std::string Options(const std::string& more) const {
    return "--files '" + folder_ + "' " + more;
  }
  std::string folder_;
};

// The dialog by Alt+F, the name typed, Enter; then `after`; the program ends
// by File, Exit.
std::string OpenByName(const std::string& name, const std::string& after) {
  return "move 600 440\nwait 3\nkey alt+f\nkey enter\nwait 3\nkey tab\ntype " + name +
         "\nkey enter\nwait 3\n" + after + "key alt+f\nkey down\nkey enter\n";
}

void ExpectGolden(const Image& shot, const std::string& name) {
  const std::string golden = GoldenPath("viewer/" + name);
  if (UpdatingGoldens()) {
    fs::create_directories(fs::path(golden).parent_path());
    EXPECT_TRUE(WritePng(golden, shot));
    return;
  }
  Image expected;
  ASSERT_TRUE(ReadPng(golden, &expected)) << "no reference image " << golden;
  EXPECT_TRUE(shot == expected) << name << " differs from " << golden;
}

// Every refusal is said in a message box over the dialog, which stays up
// (Enter closes the box, Esc the dialog) and the view keeps no file.
TEST_F(ViewerFolder, EachRefusalIsSaidInAMessageBox) {
  struct Case {
    const char* Name;
    const char* Options;
    const char* Shot;
  };
  const Case cases[] = {
      {"MISSING.TXT", "", "refused-missing.png"},
      {"SUB", "", "refused-folder.png"},
      {"NOPE\\README.TXT", "", "refused-path.png"},
      {"BIG.TXT", "--no-xms", "refused-large.png"},
      {"LINES.TXT", "", "refused-lines.png"},
      {"README.TXT", "--files-fail-read 1", "refused-unreadable.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Played run(VIEWER_PATH,
               OpenByName(c.Name, "shot box.png\nkey enter\nwait 3\nkey esc\nwait 3\n"
                                  "shot after.png\n"),
               Options(c.Options));
    ASSERT_EQ(run.Status(), 0);
    ExpectGolden(run.Shot("box.png"), c.Shot);
    ExpectGolden(run.Shot("after.png"), "refused-after.png");
  }
  if (UpdatingGoldens()) GTEST_SKIP() << "rewrote the images of the refusals";
}

// The file of a megabyte opens (with XMS, where it fits) and pages to its
// last line: the view, its scroll bar and the status line at the end.
TEST_F(ViewerFolder, AFileOfAMegabyteOpensAndPagesToItsEnd) {
  Played run(VIEWER_PATH,
             OpenByName("BIG.TXT", "shot top.png\nkey pgdn\nkey pgdn\nwait 3\nshot paged.png\n"
                                   "key end\nwait 3\nshot end.png\n"),
             Options(""));
  ASSERT_EQ(run.Status(), 0);
  ExpectGolden(run.Shot("top.png"), "big-top.png");
  ExpectGolden(run.Shot("paged.png"), "big-paged.png");
  ExpectGolden(run.Shot("end.png"), "big-end.png");
  if (UpdatingGoldens()) GTEST_SKIP() << "rewrote the images of the large file";
}

}  // namespace
