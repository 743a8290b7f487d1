// The window front-end: the emulated screen in an SDL2 window, the host
// mouse as the emulated mouse, tones as square waves.
//
// The program runs on this thread and calls back at every poll; all SDL work
// happens in that hook. Host input is turned into script commands and given
// to the program by the same rules as a headless run (frontend/runner.h), so
// that a recording replays to the same screens. Pacing: one main-loop pass
// per clock step of real time. The virtual clock advances by that step per
// pass, as headless; when the program falls behind (a drag, a slow pass) the
// clock jumps to the real time at the next ready poll and the jump is
// recorded as `sleep`. Host keys reach the program as the BIOS key words
// of a US keyboard (frontend/window_keys.h), each recorded as its
// `key NAME` (or part of a `type`), so that a recording always replays to
// the same screens; a key with no word is dropped.
// Between passes the hook sleeps in SDL_WaitEventTimeout, so a still demo
// costs little CPU; frames are presented when the screen changed, at most
// once per display refresh.
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "frontend/window.h"
#include "frontend/key_places.h"
#include "frontend/recorder.h"
#include "frontend/runner.h"
#include "frontend/screen_image.h"
#include "frontend/window_keys.h"
#include "pc/emu/option_table.h"

namespace frontend {
namespace {

constexpr int AudioRate = 44100;
// 80 x 25 text in 8 x 16 cells: the window's size until a graphics mode is set.
constexpr int TextScreenWidth = 640;
constexpr int TextScreenHeight = 400;

struct Window;
void RecordLine(Window* w, const std::string& line);

struct Window {
  const Program* program = nullptr;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  uint16_t textureWidth = 0, textureHeight = 0;
  int scale = 1;
  // The screen size the window was last made to fit: it follows the mode
  // the program sets, so a program of any resolution fills its window.
  int fittedWidth = TextScreenWidth, fittedHeight = TextScreenHeight;
  SDL_AudioDeviceID audio = 0;
  FILE* recording = nullptr;
  int recordingError = 0;  // errno of the first failed write (0: none)

  Runner runner;
  Recorder recorder{[this](const std::string& text) { RecordLine(this, text); }};
  uint64_t startTicks = 0;
  uint64_t virtualElapsed = 0;  // milliseconds the program's clock has advanced
  uint64_t frameInterval = 16;
  uint64_t nextPresent = 0;
  bool forcePresent = true;
  bool unchecked = true;  // the program ran since the screen was last looked at
  ShownScreen shown;  // the screen as last presented
  RgbImage image;

  bool ending = false;
  AltCode altCode;  // Alt and the keypad's digits so far
};

uint64_t RealElapsed(const Window& w) { return SDL_GetTicks64() - w.startTicks; }

void NoDisplay(const Program& program, const char* why) {
  fprintf(stderr, "%s: cannot open a window (%s); without a display run it with --headless --script FILE\n",
          program.name, why);
}

void Present(Window* w, bool now) {
  uint64_t real = RealElapsed(*w);
  if (!now && real < w->nextPresent) return;
  // Looking for a change costs a pass over the frame, so it too happens at
  // most once per display refresh.
  w->nextPresent = real + w->frameInterval;
  w->unchecked = false;
  emu::VideoModeView mode = emu::CurrentVideoMode();
  if (!ScreenChangedSince(&w->shown, mode, w->forcePresent)) return;
  w->forcePresent = false;
  std::string error;
  bool shown = ConvertScreen(mode, emu::VideoMemory(), emu::VideoMemorySize(), emu::Palette(),
                             &w->image, &error);
  if (shown && (w->image.width != w->fittedWidth || w->image.height != w->fittedHeight)) {
    w->fittedWidth = w->image.width;
    w->fittedHeight = w->image.height;
    SDL_SetWindowSize(w->window, w->fittedWidth * w->scale, w->fittedHeight * w->scale);
    // Grown in place it could reach past the bottom of the display.
    SDL_SetWindowPosition(w->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  SDL_SetRenderDrawColor(w->renderer, 0, 0, 0, 255);
  SDL_RenderClear(w->renderer);
  if (shown) {
    if (!w->texture || w->textureWidth != w->image.width || w->textureHeight != w->image.height) {
      if (w->texture) SDL_DestroyTexture(w->texture);
      w->texture = SDL_CreateTexture(w->renderer, SDL_PIXELFORMAT_RGB24,
                                     SDL_TEXTUREACCESS_STREAMING, w->image.width, w->image.height);
      w->textureWidth = w->image.width;
      w->textureHeight = w->image.height;
    }
    if (w->texture) {
      SDL_UpdateTexture(w->texture, nullptr, w->image.pixels.data(), w->image.width * 3);
      SDL_RenderCopy(w->renderer, w->texture, nullptr, nullptr);
    }
  }
  SDL_RenderPresent(w->renderer);
}

// Host pixels to screen pixels of the current mode.
void ToScreen(const Window& w, int hostX, int hostY, int32_t* x, int32_t* y) {
  emu::VideoModeView mode = emu::CurrentVideoMode();
  int modeWidth = mode.graphics ? mode.width : TextScreenWidth;
  int modeHeight = mode.graphics ? mode.height : TextScreenHeight;
  int windowWidth = 1, windowHeight = 1;
  SDL_GetWindowSize(w.window, &windowWidth, &windowHeight);
  if (windowWidth < 1) windowWidth = 1;
  if (windowHeight < 1) windowHeight = 1;
  *x = static_cast<int32_t>(int64_t(hostX) * modeWidth / windowWidth);
  *y = static_cast<int32_t>(int64_t(hostY) * modeHeight / windowHeight);
}

bool ToButton(uint8_t sdlButton, MouseButtonName* button) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: *button = MouseButtonName::Left; return true;
    case SDL_BUTTON_RIGHT: *button = MouseButtonName::Right; return true;
    case SDL_BUTTON_MIDDLE: *button = MouseButtonName::Middle; return true;
  }
  return false;
}

void HandleEvent(Window* w, const SDL_Event& event) {
  if (w->ending) return;
  switch (event.type) {
    case SDL_MOUSEMOTION: {
      int32_t x, y;
      ToScreen(*w, event.motion.x, event.motion.y, &x, &y);
      QueueMove(&w->runner, x, y);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      MouseButtonName button;
      if (!ToButton(event.button.button, &button)) break;
      int32_t x, y;
      ToScreen(*w, event.button.x, event.button.y, &x, &y);
      QueueMove(&w->runner, x, y);
      Command command;
      command.kind = event.type == SDL_MOUSEBUTTONDOWN ? CommandKind::Press : CommandKind::Release;
      command.button = button;
      w->runner.commands.push_back(command);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Held down, a key repeats as the PC's keyboard does.
      uint16_t word;
      if (!KeyWordOfSdlKey(&w->altCode, event.key, &word)) break;
      Command key;
      key.kind = CommandKind::NamedKey;
      key.key = word;
      w->runner.commands.push_back(key);
      break;
    }
    case SDL_QUIT:
      // Closing the window ends the program the way a script's end does.
      QueueFinish(&w->runner);
      w->ending = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        w->forcePresent = true;
      break;
  }
}

void PumpEvents(Window* w) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(w, event);
}

// Sleeps until host input arrives or `milliseconds` pass.
void WaitForHost(Window* w, uint64_t milliseconds) {
  if (milliseconds == 0) return;
  if (milliseconds > 1000) milliseconds = 1000;
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, static_cast<int>(milliseconds))) {
    HandleEvent(w, event);
    PumpEvents(w);
  }
}

uint64_t UntilPresent(const Window& w) {
  uint64_t real = RealElapsed(w);
  return w.nextPresent > real ? w.nextPresent - real : 1;
}

bool WindowPoll(Window* w, emu::PollKind kind) {
  Runner* runner = &w->runner;
  if (kind == emu::PollKind::KeyWait) {
    // The program waits for a key outside its loop (a start-up failure in
    // text mode): there is nothing to show, so let it go on at once.
    return false;
  }
  w->unchecked = true;
  BeginPoll(runner, kind);
  if (kind == emu::PollKind::MainPoll) w->virtualElapsed += ClockStepMilliseconds;
  PumpEvents(w);
  uint64_t real = RealElapsed(*w);
  w->virtualElapsed += CatchUpClock(runner, real, w->virtualElapsed);
  for (;;) {
    RunCommands(runner);
    Present(w, false);
    if (runner->pollUsed) break;
    real = RealElapsed(*w);
    if (kind == emu::PollKind::MainPoll) {
      if (real >= w->virtualElapsed) break;
      uint64_t lead = w->virtualElapsed - real;
      // Queued input waits for a pass the program must make first.
      if (!runner->ready && !runner->commands.empty() && lead < MaximumLeadMilliseconds) break;
      uint64_t sleep = lead;
      if (w->forcePresent || w->unchecked) sleep = std::min<uint64_t>(sleep, UntilPresent(*w));
      WaitForHost(w, sleep);
    } else if (emu::PendingInput()) {
      // Input given at an earlier poll is still unread: a wait loop that
      // reads keys between its waits (an open menu) must get its turn to
      // read them, so this poll goes by idle after at most a frame
      // (waiting for new input here would never end).
      WaitForHost(w, UntilPresent(*w));
      break;
    } else {
      // A drag waits for the mouse; so does the hook, showing the outline.
      WaitForHost(w, w->forcePresent || w->unchecked ? UntilPresent(*w) : 250);
    }
  }
  EndPoll(runner);
  return true;
}

void QueueTone(Window* w, const emu::Tone& tone) {
  if (!w->audio || tone.frequency == 0) return;
  // tenths of a tick of 1/18.2 s
  size_t samples = size_t(AudioRate) * tone.tenthsOfTick / 182;
  size_t half = std::max<size_t>(1, size_t(AudioRate) / (2 * tone.frequency));
  std::vector<int16_t> wave(samples);
  for (size_t i = 0; i < samples; ++i) wave[i] = ((i / half) & 1) ? -4000 : 4000;
  SDL_QueueAudio(w->audio, wave.data(), static_cast<Uint32>(wave.size() * sizeof(int16_t)));
}

// The ALSA library prints its own errors on stderr, eight lines when there
// is no sound card; when SDL finds no device the window says so in one.
// The library is asked for its error handler through dlsym so that the
// program does not link it: SDL loads it itself, where there is one.
void QuietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set) set(QuietAlsaErrors);
  // Kept open: SDL's own dlopen finds the same library with the handler set.
}

void OpenAudio(Window* w, const char* program) {
  SilenceAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{};
    want.freq = AudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    w->audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  }
  if (w->audio) {
    SDL_PauseAudioDevice(w->audio, 0);
    return;
  }
  fprintf(stderr, "%s: no sound device: tones are not played\n", program);
}

// Writes lines of the recording; the first failure is kept for the end.
void RecordLine(Window* w, const std::string& line) {
  if (!w->recording || w->recordingError) return;
  if (fputs(line.c_str(), w->recording) < 0 || fflush(w->recording) != 0)
    w->recordingError = errno ? errno : EIO;
}

// The end line and the close; false with the reason on any failure so far.
bool CloseRecording(Window* w) {
  if (!w->recording) return true;
  w->recorder.End();
  if (fclose(w->recording) != 0 && !w->recordingError) w->recordingError = errno ? errno : EIO;
  w->recording = nullptr;
  return w->recordingError == 0;
}

void CloseWindow(Window* w) {
  emu::SetInputHook(nullptr);
  emu::SetToneSink(nullptr);
  if (w->recording) {
    fclose(w->recording);
    w->recording = nullptr;
  }
  if (w->audio) {
    // Let the last tones finish.
    for (int i = 0; i < 100 && SDL_GetQueuedAudioSize(w->audio) > 0; ++i) SDL_Delay(10);
    SDL_CloseAudioDevice(w->audio);
  }
  if (w->texture) SDL_DestroyTexture(w->texture);
  if (w->renderer) SDL_DestroyRenderer(w->renderer);
  if (w->window) SDL_DestroyWindow(w->window);
  SDL_Quit();
}

}  // namespace

// SDL's scancodes are the USB HID usages the shared table is keyed by.
static_assert(SDL_SCANCODE_A == 0x04 && SDL_SCANCODE_RETURN == 0x28 && SDL_SCANCODE_F12 == 0x45 &&
              SDL_SCANCODE_UP == 0x52 && SDL_SCANCODE_KP_5 == 0x5D && SDL_SCANCODE_KP_PERIOD == 0x63);

bool KeyWordOfSdlKey(AltCode* alt, const SDL_KeyboardEvent& event, uint16_t* word) {
  const SDL_Keysym& key = event.keysym;
  // SDL's mode switch (AltGr on some X layouts) has no usage of its own.
  if (key.scancode == SDL_SCANCODE_MODE) return false;
  HeldKeys held;
  held.shift = (key.mod & KMOD_SHIFT) != 0;
  held.ctrl = (key.mod & KMOD_CTRL) != 0;
  held.alt = (key.mod & KMOD_ALT) != 0;
  held.system = (key.mod & KMOD_GUI) != 0;
  held.capsLock = (key.mod & KMOD_CAPS) != 0;
  held.numLock = (key.mod & KMOD_NUM) != 0;
  return HostKeyWord(alt, uint32_t(key.scancode), event.type == SDL_KEYDOWN, held, word);
}

int RunWindow(const Program& program, const FrontendOptions& options,
              const emu::MachineConfig& config, const std::vector<std::string>& machineOptions) {
  Window w;
  w.program = &program;
  w.scale = options.scale;
  // Before anything else: refusing needs no display.
  std::vector<NamedFile> inputs;
  for (const std::string& path : options.inputs) inputs.push_back({path, "the input"});
  std::vector<NamedFile> outputs;
  if (!options.record.empty()) outputs.push_back({options.record, "--record"});
  if (!options.tones.empty()) outputs.push_back({options.tones, "--tones"});
  std::string error;
  if (!CheckOutputsApart(inputs, outputs, &error)) {
    fprintf(stderr, "%s: %s\n", program.name, error.c_str());
    return ExitBadInput;
  }
  const char* requested = getenv("SDL_VIDEODRIVER");
  bool anyDisplay = (getenv("DISPLAY") && *getenv("DISPLAY")) ||
                    (getenv("WAYLAND_DISPLAY") && *getenv("WAYLAND_DISPLAY")) ||
                    (requested && *requested);
  if (!anyDisplay) {
    NoDisplay(program, "neither DISPLAY nor WAYLAND_DISPLAY is set");
    return ExitBadInput;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    NoDisplay(program, SDL_GetError());
    return ExitBadInput;
  }
  // SDL falls back to its invisible drivers when there is no display; a
  // window nobody can see would wait for ever, so only take them on request.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (!strcmp(driver, "offscreen") || !strcmp(driver, "dummy")) &&
      !(requested && !strcmp(requested, driver))) {
    NoDisplay(program, "no display found");
    SDL_Quit();
    return ExitBadInput;
  }
  w.window = SDL_CreateWindow(program.name, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              TextScreenWidth * options.scale, TextScreenHeight * options.scale, 0);
  if (!w.window) {
    NoDisplay(program, SDL_GetError());
    SDL_Quit();
    return ExitBadInput;
  }
  w.renderer = SDL_CreateRenderer(w.window, -1, 0);
  if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
  if (!w.renderer) {
    NoDisplay(program, SDL_GetError());
    CloseWindow(&w);
    return ExitBadInput;
  }
  SDL_DisplayMode display;
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(w.window), &display) == 0 &&
      display.refresh_rate > 0)
    w.frameInterval = 1000 / display.refresh_rate;
  SDL_ShowCursor(SDL_DISABLE);
  OpenAudio(&w, program.name);

  // Both outputs are open before the program starts.
  std::vector<std::string> created;
  std::vector<NamedFile> tones;
  if (!options.tones.empty()) tones.push_back({options.tones, "--tones"});
  if (!PrepareOutputs(tones, &created, &error)) {
    fprintf(stderr, "%s: %s\n", program.name, error.c_str());
    CloseWindow(&w);
    return ExitOutputFailed;
  }
  if (!options.record.empty()) {
    w.recording = fopen(options.record.c_str(), "w");
    if (!w.recording) {
      fprintf(stderr, "%s: --record %s: cannot write %s: %s\n", program.name,
              emu::ShownText(options.record).c_str(), emu::ShownText(options.record).c_str(),
              std::strerror(errno));
      RemoveFiles(&created);
      CloseWindow(&w);
      return ExitOutputFailed;
    }
    w.recorder.Begin(RecordedIn::Window, program.name, options.record, machineOptions);
    w.runner.record = [&w](const Command& command) { w.recorder.Add(command); };
  }

  emu::ResetMachine(config);
  w.startTicks = SDL_GetTicks64();
  emu::SetInputHook([&w](emu::PollKind kind) { return WindowPoll(&w, kind); });
  emu::SetToneSink([&w](const emu::Tone& tone) { QueueTone(&w, tone); });
  // Whichever way the program ends: its own status first, then the outputs.
  auto finish = [&w, &options, &program](int programStatus) {
    bool outputFailed = false;
    if (!CloseRecording(&w)) {
      fprintf(stderr, "%s: cannot write %s: %s\n", program.name,
              emu::ShownText(options.record).c_str(), std::strerror(w.recordingError));
      outputFailed = true;
    }
    if (!options.tones.empty()) {
      std::string failure;
      if (!WriteToneLog(options.tones, &failure)) {
        fprintf(stderr, "%s: %s\n", program.name, failure.c_str());
        outputFailed = true;
      }
    }
    CloseWindow(&w);
    fflush(stdout);
    fflush(stderr);
    if (programStatus != 0) return programStatus;
    return outputFailed ? ExitOutputFailed : ExitOk;
  };
  emu::SetExitHook([&finish](uint8_t status) { exit(finish(status)); });
  program.entry();
  emu::SetExitHook(nullptr);
  return finish(0);
}

}  // namespace frontend
