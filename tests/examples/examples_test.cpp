// The example programs played headless on their own scripts
// (examples/<name>/<name>.txt): every shot against its reference image in
// golden/<name>/, and what one image alone does not pin down: that a
// program ends by itself, that Undo gives back the canvas of before, and
// that the sketch without XMS draws the same strokes.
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
};

void PrintTo(const Example& example, std::ostream* out) { *out << example.Name; }

const Example Examples[] = {
    {"settings", SETTINGS_PATH, true},
    {"sketch", SKETCH_PATH, false},
    {"windows", WINDOWS_PATH, true},
    {"levels", LEVELS_PATH, true},
    {"catalogue", CATALOGUE_PATH, true},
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
  Played run(example.Program, played);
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

}  // namespace
