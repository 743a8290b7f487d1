// The window under a virtual X server: what a user does is recorded, and
// the recording replayed headless gives the screen the window showed.
// Skipped where Xvfb, xdotool or ImageMagick's import are missing.
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int Shell(const std::string& command) {
  int raw = system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The environment of a window run checked for leaks: the system libraries'
// own (the X and audio drivers keep some memory to the end on purpose) are
// suppressed by name, with the libraries kept mapped so that they have one.
std::string LeakChecked() {
  return std::string("ASAN_OPTIONS=verify_asan_link_order=0 LSAN_OPTIONS=suppressions=") +
         LSAN_SUPPRESSIONS + ":print_suppressions=0 LD_PRELOAD=" + KEEP_LOADED_LIBRARY;
}

bool Have(const char* tool) { return Shell(std::string("command -v ") + tool + " >/dev/null") == 0; }

// Shell steps (each ends in " && ") that start a virtual X server in the
// current folder and point DISPLAY at it. The server takes a display number
// that no other server holds and writes it once it takes clients, so runs
// side by side (and other programs' servers) never share a display. It
// does not reset when its last client leaves: a program started after
// another has ended would find no display while it resets. Waits at most
// 20 s.
std::string StartXServer() {
  return "(Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 3>display.txt >xvfb.txt 2>&1 & echo $! >xvfb.pid) && "
         "for i in $(seq 200); do [ -s display.txt ] && break; sleep 0.1; done && "
         "export DISPLAY=:$(head -1 display.txt) && ";
}

// Shell steps that set wid to the program's window: a mapped, viewable
// window of that name, taken once `ready`, a file the program writes after
// its window, renderer and outputs are all made, is written, so that input
// goes to the window the program reads. Waits at most 30 s.
std::string FindWindow(const std::string& name, const std::string& ready) {
  return "wid=; for i in $(seq 300); do [ -s " + ready + " ] && "
         "wid=$(xdotool search --onlyvisible --name " + name + " 2>/dev/null | head -1) && "
         "[ -n \"$wid\" ] && break; sleep 0.1; done; [ -n \"$wid\" ] && ";
}

// Shell steps that wait at most 60 s for the program to write its exit
// status to `file`.
std::string WaitForExit(const std::string& file) {
  return "for i in $(seq 600); do [ -s " + file + " ] && break; sleep 0.1; done; ";
}

std::vector<uint8_t> Pixels(const std::string& path, unsigned* width, unsigned* height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  *width = image.width;
  *height = image.height;
  return pixels;
}

#if defined(DEMO800_PROGRAM)
TEST(FrontendWindow, RecordingReplaysToTheScreenTheWindowShowed) {
  if (!Have("Xvfb") || !Have("xdotool") || !Have("import")) GTEST_SKIP() << "no Xvfb, xdotool or import";
  std::string pattern = testing::TempDir() + "frontendwinXXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string folder = pattern;
  const std::string program = DEMO800_PROGRAM;
  // The session: a click on Form3, a title-bar drag of Form1, a rest on the
  // desktop, then the key A, which the demo reads as any key and ends on.
  std::string session =
      "cd '" + folder + "' && " + StartXServer() +
      "{ (" + LeakChecked() + " '" + program + "' --record rec.txt --tones t1.txt >out.txt 2>err.txt; echo $? >status.txt) & } && " +
      FindWindow("demo800", "rec.txt") + "sleep 0.5 && "
      "xdotool mousemove --window $wid 300 350 && sleep 0.3 && xdotool click 1 && sleep 0.3 && "
      "xdotool mousemove --window $wid 250 205 && sleep 0.3 && xdotool mousedown 1 && sleep 0.2 && "
      "for i in 1 2 3 4 5 6; do xdotool mousemove_relative 15 12; sleep 0.05; done && "
      "sleep 0.2 && xdotool mouseup 1 && sleep 0.3 && "
      "xdotool mousemove --window $wid 700 100 && sleep 1 && "
      // The key that ends the program is pressed alone: its window can be
      // gone before a release could be sent to it.
      "import -window $wid win.png && xdotool keydown --window $wid a && " + WaitForExit("status.txt") +
      // A recording whose writes fail is reported, with its own status. It
      // opens no file of its own to wait for, so any key ends it: a key is
      // sent to its window until it has ended (the first run's window is
      // gone by then).
      "{ (" + LeakChecked() + " '" + program + "' --record /dev/full >full-out.txt 2>full-err.txt; echo $? >full-status.txt) & } && "
      "for i in $(seq 600); do [ -s full-status.txt ] && break; "
      "wid=$(xdotool search --onlyvisible --name demo800 2>/dev/null | head -1) && "
      "xdotool key --window $wid a 2>/dev/null; sleep 0.1; done; "
      "kill $(cat xvfb.pid)";
  Shell(session);
  ASSERT_EQ(ReadText(folder + "/status.txt"), "0\n") << ReadText(folder + "/err.txt");
  // Nothing on stderr, or where the machine has no sound one line that says so.
  const std::string err = ReadText(folder + "/err.txt");
  EXPECT_TRUE(err.empty() || err == "demo800: no sound device: tones are not played\n") << err;
  std::string recording = ReadText(folder + "/rec.txt");
  ASSERT_NE(recording.find("press left"), std::string::npos) << recording;
  const std::string end = "key a\n# end of recording\n";
  ASSERT_EQ(recording.substr(recording.size() - end.size()), end) << recording;
  EXPECT_EQ(ReadText(folder + "/full-status.txt"), "3\n") << ReadText(folder + "/full-err.txt");
  const std::string fullErr = ReadText(folder + "/full-err.txt");  // after the note on sound
  const std::string fullLine = "demo800: cannot write /dev/full: No space left on device\n";
  EXPECT_EQ(fullErr.substr(fullErr.size() - std::min(fullErr.size(), fullLine.size())), fullLine);

  // The same recording with a shot just before its key.
  std::string replay = recording.substr(0, recording.size() - end.size()) + "shot replay.png\n" + end;
  std::ofstream(folder + "/replay.txt") << replay;
  ASSERT_EQ(Shell("cd '" + folder + "' && '" + program +
                  "' --headless --script replay.txt --tones t2.txt >/dev/null 2>&1"),
            0);
  unsigned w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  std::vector<uint8_t> window = Pixels(folder + "/win.png", &w1, &h1);
  std::vector<uint8_t> headless = Pixels(folder + "/replay.png", &w2, &h2);
  ASSERT_EQ(w1, 800u);
  ASSERT_EQ(h1, 600u);
  ASSERT_EQ(w2, 800u);
  EXPECT_TRUE(window == headless) << "the replayed screen differs from the window's\n" << recording;
  EXPECT_EQ(ReadText(folder + "/t1.txt"), ReadText(folder + "/t2.txt"));
  if (!HasFailure()) Shell("rm -rf '" + folder + "'");
}
#endif

// Keys pressed in the window under X reach the program as their BIOS words
// and are recorded by name; keys with no word are dropped. The stand-in
// program ends on Esc alone, so a key taken for the end shows.
TEST(FrontendWindow, KeysAreRecordedAsTheirBiosWordsAndKeysWithoutOneAreDropped) {
  if (!Have("Xvfb") || !Have("xdotool")) GTEST_SKIP() << "no Xvfb or xdotool";
  std::string pattern = testing::TempDir() + "frontendkeysXXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string folder = pattern;
  // The keys pressed, as X names them, one xdotool key each; Print,
  // Super+A and Ctrl+1 give no word; Alt held over the keypad's 6 and 5
  // (KP_Right, KP_Begin without Num Lock) composes 65.
  const char* const pressed[] = {"alt+b", "ctrl+a", "F5", "Home", "KP_Begin", "ctrl+Home",
                                 "shift+F1", "alt+F12", "ctrl+Up", "Print", "super+a", "ctrl+1",
                                 "shift+Tab", nullptr};
  std::string keys;
  for (const char* key : pressed) {
    keys += key ? std::string("xdotool key --window $wid ") + key
                : std::string("xdotool keydown --window $wid Alt_L key --window $wid KP_Right "
                              "KP_Begin keyup --window $wid Alt_L");
    keys += " && sleep 0.15 && ";
  }
  // Esc ends the program as it is pressed, so it is pressed alone: a
  // release sent after it could find the window gone, and xdotool stops
  // on that error before the program's exit is waited for.
  keys += "xdotool keydown --window $wid Escape && ";
  std::string session =
      "cd '" + folder + "' && " + StartXServer() +
      "{ (STANDIN_ENDS=escape " + LeakChecked() + " '" + STANDIN_PROGRAM +
      "' --record rec.txt >out.txt 2>err.txt; echo $? >status.txt) & } && " +
      FindWindow("standin", "rec.txt") + "sleep 0.5 && " + keys + WaitForExit("status.txt") +
      "kill $(cat xvfb.pid)";
  Shell(session);
  ASSERT_EQ(ReadText(folder + "/status.txt"), "0\n") << ReadText(folder + "/err.txt");
  const std::string recording = ReadText(folder + "/rec.txt");
  std::string keyLines;
  size_t start = 0;
  while (start < recording.size()) {
    size_t end = recording.find('\n', start);
    if (end == std::string::npos) end = recording.size();
    const std::string line = recording.substr(start, end - start);
    if (line.rfind("key", 0) == 0 || line.rfind("type", 0) == 0) keyLines += line + "\n";
    start = end + 1;
  }
  // Keypad 5 without Num Lock (X starts with it off) is 4C00h: shift+kp5.
  EXPECT_EQ(keyLines,
            "key alt+b\nkey ctrl+a\nkey f5\nkey home\nkey shift+kp5\nkey ctrl+home\n"
            "key shift+f1\nkey alt+f12\nkey ctrl+up\nkey shift+tab\nkey alt+kp65\nkey esc\n")
      << recording;
  // The replay gives the program the same keys: it ends on the Esc, as the
  // window's run did, and no sooner.
  EXPECT_EQ(Shell("cd '" + folder + "' && STANDIN_ENDS=escape '" + STANDIN_PROGRAM +
                  "' --headless --script rec.txt >/dev/null 2>replay-err.txt"),
            0)
      << ReadText(folder + "/replay-err.txt");
  if (!HasFailure()) Shell("rm -rf '" + folder + "'");
}

}  // namespace
