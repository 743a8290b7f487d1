// The example programs played headless on their own scripts
// (examples/<name>/<name>.txt): every shot against its reference image in
// golden/<name>/, and what one image alone does not pin down: that a
// program ends by itself, that Undo gives back the canvas of before, and
// that the sketch without XMS draws the same strokes.
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "tests/demo/demo_run.h"

namespace {

namespace fs = std::filesystem;

struct Example {
  const char* Name;
  const char* Program;
  bool EndsItself;  // by its own OK or close box, before the script's end
  const char* Data;  // a file of the example's folder its drive C: starts with, or null
  const char* Options = "";  // of the front-end, for this example's runs
};

void PrintTo(const Example& example, std::ostream* out) { *out << example.Name; }

const Example Examples[] = {
    {"records", RECORDS_PATH, true, "ADDRESS.TXT"},
    {"settings", SETTINGS_PATH, true, nullptr},
    {"sketch", SKETCH_PATH, false, nullptr},
    {"windows", WINDOWS_PATH, true, nullptr},
    {"levels", LEVELS_PATH, true, nullptr},
    // Its sample folder is drive C:, away from the shots of the run's folder.
    {"viewer", VIEWER_PATH, true, nullptr, "--files '" EXAMPLES_DIR "/viewer/files'"},
    {"catalogue", CATALOGUE_PATH, true, nullptr, ""},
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

// The text of a file, or "" when there is none.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// Files a run starts with, by name, in the folder that is its drive C:.
using Seed = std::vector<std::pair<std::string, std::string>>;

// One headless run in a folder of its own, where the shots land by name
// and which is the program's drive C: (the current folder); the folder
// goes when the run does. Again() plays another run in the same folder,
// on what the runs before left there.
class Played {
 public:
  Played(const std::string& program, const std::string& script,
         const std::string& options = "", const Seed& seed = {}) {
    char pattern[] = "/tmp/example_run_XXXXXX";
    const char* made = mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    if (made == nullptr) return;
    folder_ = made;
    for (const auto& [name, text] : seed) std::ofstream(folder_ + "/" + name, std::ios::binary) << text;
    Again(program, script, options);
  }
  ~Played() {
    if (!folder_.empty()) fs::remove_all(folder_);
  }
  Played(const Played&) = delete;
  Played& operator=(const Played&) = delete;

  void Again(const std::string& program, const std::string& script,
             const std::string& options = "") {
    // The script and the front-end's output stay outside drive C:, so that
    // the program's folder holds only what it and the seed put there.
    std::ofstream(folder_ + ".txt") << script;
    const std::string command = "cd '" + folder_ + "' && '" + program + "' --headless --script '" +
                                folder_ + ".txt' " + options + " >'" + folder_ + ".out' 2>&1";
    const int raw = system(command.c_str());
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    fs::remove(folder_ + ".txt");
    output_ = Slurp(folder_ + ".out");
    fs::remove(folder_ + ".out");
  }

  int Status() const { return status_; }
  const std::string& Output() const { return output_; }
  bool HasShot(const std::string& name) const { return fs::exists(folder_ + "/" + name); }
  Image Shot(const std::string& name) const {
    Image image;
    EXPECT_TRUE(ReadPng(folder_ + "/" + name, &image)) << "no shot " << name;
    return image;
  }
  // The files of drive C: other than the shots, name and contents.
  Seed Files() const {
    Seed files;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() != ".png") files.emplace_back(name, Slurp(entry.path().string()));
    }
    std::sort(files.begin(), files.end());
    return files;
  }

 private:
  std::string folder_;
  std::string output_;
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
  Seed seed;
  if (example.Data)
    seed.emplace_back(example.Data, Slurp(std::string(EXAMPLES_DIR) + "/" + example.Name + "/" + example.Data));
  Played run(example.Program, played, example.Options, seed);
  ASSERT_EQ(run.Status(), example.EndsItself ? 3 : 0) << run.Output();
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

// The viewer reads a file 6,144 bytes at a time and notes the widest line
// as it goes: a CR LF parted by that boundary, a tab as the last byte of a
// read (its line ending in the next) and a last line with no line end in a
// short last read (a size not a multiple of 4) must each give the line
// count on the status line and the widest line that the view scrolls to
// the end of (Right held): a line of 143 characters (with the tab, at most
// 171 columns: 164 drawn), and 150.
TEST_F(ViewerFolder, LinesPartedByTheReadsAreCountedAndScrolledToTheirEnds) {
  struct Case {
    const char* Name;
    std::string Widest;  // the line that ends the first read, or begins there
    const char* End;     // after it
    const char* Shot;
  };
  std::string marked;  // 143 characters, every tenth a digit
  for (int i = 1; i <= 143; ++i) marked += i % 10 == 0 ? char('0' + i / 10 % 10) : '-';
  const Case cases[] = {
      {"CRLF.TXT", marked + "\r\n", "after\r\n", "boundary-crlf.png"},
      {"TAB.TXT", marked + "\t" + std::string(20, 'y') + "\r\n", "after\r\n",
       "boundary-tab.png"},
      {"LAST.TXT", marked + "1234567", "", "boundary-last.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // 120 lines of 50 bytes: the widest line starts at byte 6,000, so its
    // 144th byte (the CR, the tab, a character) is the read's last.
    std::ofstream file(folder_ + "/" + c.Name, std::ios::binary);
    for (int line = 0; line < 120; ++line) file << std::string(48, 'a' + line % 26) << "\r\n";
    file << c.Widest << c.End;
    file.close();
    std::string across = "key end\n";
    for (int i = 0; i < 180; ++i) across += "key right\n";
    Played run(VIEWER_PATH, OpenByName(c.Name, across + "wait 3\nshot end.png\n"), Options(""));
    ASSERT_EQ(run.Status(), 0);
    ExpectGolden(run.Shot("end.png"), c.Shot);
  }
  if (UpdatingGoldens()) GTEST_SKIP() << "rewrote the images of the reads' boundaries";
}

// ---- The records editor's save ----------------------------------------------
// The address book the script starts from, and what its save writes (the
// book edited, a record added, one deleted).
std::string OldBook() { return Slurp(std::string(EXAMPLES_DIR) + "/records/ADDRESS.TXT"); }
std::string NewBook() { return Slurp(GoldenPath("records/ADDRESS.TXT")); }

// The records script up to its Exit, then Enter, which answers a message
// box (and does nothing without one), a shot and Esc, which ends the
// program.
std::string AnsweredScript() {
  const std::string script = ScriptOf("records");
  const size_t exit = script.find("# Exit ends the program.");
  EXPECT_NE(exit, std::string::npos);
  return script.substr(0, exit) + "key enter\nwait 3\nshot answered.png\nkey esc\n";
}

// A run that starts the editor, looks and leaves.
const char* const StartUp = "move 600 460\nwait 3\nshot startup.png\nkey esc\n";

// A shot of a run against the reference image golden/records/<golden>.
void ExpectShot(const Played& run, const std::string& shot, const std::string& golden) {
  const Image image = run.Shot(shot);
  const std::string path = GoldenPath("records/" + golden);
  if (UpdatingGoldens()) {
    EXPECT_TRUE(WritePng(path, image));
    return;
  }
  Image expected;
  ASSERT_TRUE(ReadPng(path, &expected)) << "no reference image " << path;
  EXPECT_TRUE(image == expected) << shot << " differs from " << path;
}

TEST(ExampleRecords, SaveReplacesTheBookAndTheNextStartLoadsIt) {
  Played run(RECORDS_PATH, ScriptOf("records"), "", {{"ADDRESS.TXT", OldBook()}});
  ASSERT_EQ(run.Status(), 0) << run.Output();
  ASSERT_NE(NewBook(), OldBook());
  EXPECT_EQ(run.Files(), (Seed{{"ADDRESS.TXT", NewBook()}}));
  run.Again(RECORDS_PATH, StartUp);
  ASSERT_EQ(run.Status(), 0) << run.Output();
  ExpectShot(run, "startup.png", "startup-saved.png");
}

// A save that cannot finish: a write refused, the disk full, the run cut
// off as by a power cut. The book of before is left whole every time; a
// refusal is said in a message box and, once that is answered, on the
// status line; after a cut the next start removes what the save left and
// loads the book of before.
struct SaveCase {
  const char* Name;
  const char* Options;
  const char* Refusal;  // golden images <Refusal>.png (the box) and <Refusal>-answered.png;
                        // null: the run ends at the cut
  size_t Left;          // bytes of the new book a cut leaves in ADDRESS.$$$
};

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.Name; }

const SaveCase SaveCases[] = {
    {"FirstWriteFails", "--files-fail-write 1", "refused-write", 0},
    {"ThirdWriteFails", "--files-fail-write 3", "refused-write", 0},
    {"DiskFillsAfter200Bytes", "--files-free 200", "refused-full", 0},
    {"DiskAlreadyFull", "--files-free 0", "refused-full", 0},
    {"CutAfterTheSecondWrite", "--files-stop-after-write 2", nullptr, 256},
    // Every byte written but the file not closed: still not the book.
    {"CutAfterTheLastWrite", "--files-stop-after-write 4", nullptr, std::string::npos},
};

class RecordsSave : public ::testing::TestWithParam<SaveCase> {};

TEST_P(RecordsSave, LeavesTheOldBookWhole) {
  const SaveCase& c = GetParam();
  Played run(RECORDS_PATH, AnsweredScript(), c.Options, {{"ADDRESS.TXT", OldBook()}});
  if (c.Refusal) {
    ASSERT_EQ(run.Status(), 0) << run.Output();
    ExpectShot(run, "saved.png", std::string(c.Refusal) + ".png");
    ExpectShot(run, "answered.png", std::string(c.Refusal) + "-answered.png");
    EXPECT_EQ(run.Files(), (Seed{{"ADDRESS.TXT", OldBook()}}));
    return;
  }
  ASSERT_EQ(run.Status(), 6) << run.Output();
  EXPECT_NE(run.Output().find("power cut after write"), std::string::npos) << run.Output();
  EXPECT_EQ(run.Files(),
            (Seed{{"ADDRESS.$$$", NewBook().substr(0, c.Left)}, {"ADDRESS.TXT", OldBook()}}));
  run.Again(RECORDS_PATH, StartUp);
  ASSERT_EQ(run.Status(), 0) << run.Output();
  ExpectShot(run, "startup.png", "startup-unfinished.png");
  EXPECT_EQ(run.Files(), (Seed{{"ADDRESS.TXT", OldBook()}}));
}

INSTANTIATE_TEST_SUITE_P(Refusals, RecordsSave, ::testing::ValuesIn(SaveCases),
                         [](const ::testing::TestParamInfo<SaveCase>& info) {
                           return std::string(info.param.Name);
                         });

// A cut between the delete of the old book and the rename leaves only the
// new one, whole, under the temporary name: the next start completes the
// save.
TEST(ExampleRecords, StartCompletesASaveCutBeforeItsRename) {
  Played run(RECORDS_PATH, StartUp, "", {{"ADDRESS.$$$", NewBook()}});
  ASSERT_EQ(run.Status(), 0) << run.Output();
  ExpectShot(run, "startup.png", "startup-completed.png");
  EXPECT_EQ(run.Files(), (Seed{{"ADDRESS.TXT", NewBook()}}));
}

// A book of more records than the editor keeps (41) is shown in part and
// never saved over: both said in a message box, and the file stays whole.
TEST(ExampleRecords, ABookLoadedInPartIsNeverSavedOver) {
  std::string book;
  for (int i = 1; i <= 41; ++i) book += "Person " + std::to_string(i) + "|555 01" + std::to_string(i) + "|\r\n";
  const std::string script =
      "move 600 460\nwait 3\nshot startup.png\nkey enter\n"
      "move 561 171\nwait 3\npress left\nrelease left\nwait 3\nshot saved.png\nkey enter\nkey esc\n";
  Played run(RECORDS_PATH, script, "", {{"ADDRESS.TXT", book}});
  ASSERT_EQ(run.Status(), 0) << run.Output();
  ExpectShot(run, "startup.png", "part-loaded.png");
  ExpectShot(run, "saved.png", "part-refused.png");
  EXPECT_EQ(run.Files(), (Seed{{"ADDRESS.TXT", book}}));
}

// The first save of a folder without a book: refused, it leaves the folder
// empty, as it was; else the book holds the one record typed. Enter
// answers the refusal's box.
TEST(ExampleRecords, FirstSaveInAnEmptyFolder) {
  const std::string script =
      "move 494 73\nwait 3\npress left\nrelease left\ntype Ada\n"
      "move 561 171\nwait 3\npress left\nrelease left\nwait 3\nshot saved.png\nkey enter\nkey esc\n";
  Played refused(RECORDS_PATH, script, "--files-fail-write 1");
  ASSERT_EQ(refused.Status(), 0) << refused.Output();
  ExpectShot(refused, "saved.png", "first-refused.png");
  EXPECT_EQ(refused.Files(), Seed{});
  Played saved(RECORDS_PATH, script);
  ASSERT_EQ(saved.Status(), 0) << saved.Output();
  EXPECT_EQ(saved.Files(), (Seed{{"ADDRESS.TXT", "Ada||\r\n"}}));
}

// What is typed into a field is what the record keeps, and so what a save
// writes: a '|' (the file's separator) turns into '/' as it is typed, and
// typing past the field's length (40 for the name) is dropped; the list's
// row shows the name the same.
TEST(ExampleRecords, AFieldKeepsWhatTheFileCanHold) {
  const std::string name = "Ada|Byron " + std::string(40, 'x');
  const std::string script = "move 494 73\nwait 3\npress left\nrelease left\ntype " + name +
                             "\nmove 561 171\nwait 3\npress left\nrelease left\nwait 3\n"
                             "shot saved.png\nkey esc\n";
  Played run(RECORDS_PATH, script);
  ASSERT_EQ(run.Status(), 0) << run.Output();
  const std::string kept = ("Ada/Byron " + std::string(40, 'x')).substr(0, 40);
  EXPECT_EQ(run.Files(), (Seed{{"ADDRESS.TXT", kept + "||\r\n"}}));
  ExpectShot(run, "saved.png", "kept.png");
}

}  // namespace
