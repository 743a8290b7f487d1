// The browser front-end (library web_frontend, WebAssembly only): the
// program on the emulated PC in a page, the screen in <canvas id="screen">,
// the page's mouse and keys as the emulated mouse and keyboard, tones as
// Web Audio square waves. The page's side is web/page/svgawin.js; the
// imports the program calls are web/library_svgawin.js.
//
// Contract.
// - RunPage runs the program to its end on a fresh machine and then tells
//   the page it has ended (the page shows its restart state).
// - Pacing, input delivery and the clock follow the window front-end
//   (frontend/window.cpp): one main-loop pass per clock step of real time,
//   the virtual clock 10 ms a pass, a jump to real time (recorded as
//   `sleep`) when the program is more than 100 ms behind, host input turned
//   into script commands and delivered by frontend/runner.h's rules, keys
//   by their place (the DOM's event.code) through the window's table
//   (frontend/key_places.h) and recorded as the window records them
//   (`key NAME`, a run of printable keys as one `type`; a key with no word
//   is dropped). So the page's recording
//   replays with `--headless --script` to the same screens and tones. Unpaced (the page's ?unpaced) passes run back to back and the
//   page gets its turn once per frame.
// - The recording is made by the window's recorder (frontend/recorder.h):
//   the page's header (PageRecordingMarker), idle spans as `wait` lines
//   within a script's bound, the end line. svgawin_recording() gives the
//   session so far as a whole recording; a replay refuses any part of it
//   cut short.
// - svgawin_pause(idle, name) parks the program at the next ready poll with
//   no input queued that follows at least `idle` idle ready polls, with the
//   screen presented, and records `shot name` there: the canvas then equals
//   the shot a replay of the recording takes. The pause is invisible to the
//   program (its clock does not see the time paused). With an empty name
//   the page is only told when that poll comes and nothing is recorded.
// - The program's console lines (ConsolePrintLine) are the module's
//   standard output, which the page shows in the box under the canvas.
// - Drive C: is the folder /files of the page's memory (MEMFS): the files
//   the program's build ships (svgawin_add_program's FILES) and those the
//   page takes in (a file picker, a drop on the canvas); the page lists and
//   gives out what is there (svgawin.js). It holds at most 32 MB of files.
#pragma once

#include "frontend/headless.h"

namespace web {

int RunPage(const frontend::Program& program);

}  // namespace web
