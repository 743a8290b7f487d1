// A headless run: the program on the emulated PC, driven by a script, with
// no window and no SDL. Everything here (with frontend/runner.h,
// frontend/script.h, frontend/screen_image.h and frontend/options.h) is the
// library frontend_headless, which needs only the emulated PC: any front-end
// (the programs' own, a browser's) can run scripts with it.
//
// Contract.
// - RunHeadless reads the whole script before anything runs: one it cannot
//   read, or with a bad line ("FILE:LINE: message" on stderr), or a
//   recording cut short (frontend/script.h), runs nothing and gives status
//   2 (ExitBadInput). So does an output that is the same file as the
//   script, an input or another output (--tones, each shot; compared as
//   files, not names): one line, nothing run, nothing written.
// - Every output is then opened (without truncating it) before the program
//   starts: one that cannot be, ends the run there with one line and status
//   3 (ExitOutputFailed).
// - Then the program runs to its end. Its own nonzero status (a failed
//   start-up: the demo's is 1) is passed through; else the status is 4
//   when it did not end within ScriptEndPolls polls after the script's
//   last command (and the runner's finish, frontend/runner.h): it is
//   stopped there with one line; else 3 when a shot or the tone log could
//   not be written, or the program ended before shots the script names
//   (they are named in one line, and files the run made for them removed);
//   else 5 when it ended before other commands of the script (the first is
//   named in one line as FILE:LINE, with the count); else 0. Every write
//   and the close are checked.
// - The script is held as its text and read one command at a time as the
//   run goes: memory is the file's size once, plus the shots' names, plus a
//   constant (the emulated PC's).
// - The program's own text-console lines (a failed start-up's message) go
//   to standard output, as DOS's console output does; the front-end's
//   messages go to standard error. Every message quotes what the user gave
//   through emu::ShownText (80 bytes at most, unprintable bytes escaped).
// - Each shot is handed to `writeImage` with the path the script names (the
//   programs pass WritePng). With shotsAreFiles false (a front-end that
//   keeps shots in memory) the shot paths are not files to check or open.
#pragma once

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

#include "frontend/options.h"
#include "frontend/screen_image.h"
#include "pc/emu/machine.h"

namespace frontend {

// The window takes its size from the mode the program sets.
struct Program {
  const char* name;  // for messages and the window title
  void (*entry)();   // the whole program, start to end
};

// Writes one shot; false with a one-line message on failure.
using ImageWriter =
    std::function<bool(const std::string& path, const RgbImage& image, std::string* error)>;

// Exit statuses of the programs (FrontendMain); the program's own nonzero
// status is passed through as it is.
constexpr int ExitOk = 0;
constexpr int ExitBadInput = 2;      // bad command line or script, outputs that collide: nothing ran
constexpr int ExitOutputFailed = 3;  // an output could not be opened or written, a shot not taken
constexpr int ExitNotEnded = 4;      // the program went on past the script's end: stopped
constexpr int ExitScriptCut = 5;     // the program ended before the script's last commands
// A run cut off by the emulated PC's --files-stop-after-write ends at once
// with emu::PowerCutStatus (6), as a power cut would: no shot after it is
// taken and nothing is closed.

int RunHeadless(const Program& program, const FrontendOptions& options,
                const emu::MachineConfig& config, const ImageWriter& writeImage,
                bool shotsAreFiles = true);

// A file the run reads or writes, for messages: `what` names its role
// ("--tones", "the script", "the shot of line 4").
struct NamedFile {
  std::string path;
  std::string what;
};
// False with one line when an output is the same file as an input or an
// output before it.
bool CheckOutputsApart(const std::vector<NamedFile>& inputs, const std::vector<NamedFile>& outputs,
                       std::string* error);
// Opens each output for writing (creating, never truncating); on the first
// failure removes those it created and gives one line. `created` gets the
// paths that did not exist before.
bool PrepareOutputs(const std::vector<NamedFile>& outputs, std::vector<std::string>* created,
                    std::string* error);
void RemoveFiles(std::vector<std::string>* paths);

// "500 0.1": the frequency and the duration in ticks, as the program gave it.
std::string FormatTone(const emu::Tone& tone);
// Writes the tone log, one tone a line; false with a message on failure.
bool WriteToneLog(const std::string& path, std::string* error);

}  // namespace frontend
