// The page's side of a program page (<program>.html): one instance of the
// program's WebAssembly module at a time, the canvas it draws into, the
// lines it prints (the box under the canvas), the mouse and keys it is
// given, Web Audio for its tones, the controls (scale, restart, recording
// download), the program's drive C: (files taken in by the picker or a
// drop, given out by a download) and window.svgawin for tests.
//
// Drive C: is the folder /files in the module's memory (web/web_frontend.h).
// The page keeps its contents across a restart, as a PC keeps its disk: the
// files the instance ends with are put in the next one before it starts.
//
// The program decides when it takes input (web/web_frontend.cpp): the page
// only hands each DOM event over as it comes and wakes the program if it
// is waiting. Positions are screen pixels of the current mode; a release
// outside the canvas still reaches the program, clamped to its edge, so no
// click is lost and no button stays held.
"use strict";

function svgawinStart(name, createModule) {
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const endedBox = document.getElementById("ended");
  const status = document.getElementById("status");
  const scaleSelect = document.getElementById("scale");
  const consoleBox = document.getElementById("console");
  const query = new URLSearchParams(location.search);
  const paced = !query.has("unpaced");
  let scale = Math.min(4, Math.max(1, parseInt(query.get("scale") || "1", 10) || 1));
  scaleSelect.value = String(scale);

  let audio = null;      // made at the first gesture, as browsers require
  let toneEnd = 0;       // when the last queued tone ends, audio time
  let session = null;    // the running instance and its state
  let drive = null;      // [{path, bytes}] to put in the next instance, or null: as built

  function fit() {
    canvas.style.width = canvas.width * scale + "px";
    canvas.style.height = canvas.height * scale + "px";
  }
  fit();

  // Zero-delay turns, by a message, which timers' nesting clamp does not
  // slow down. At most one is ever pending, whatever the input: it ends the
  // program's current zero-delay wait, if it still has one when it comes (a
  // wait that input woke first is forgotten, and the next one takes the
  // turn already posted), so input never adds turns to the page's queue.
  const channel = new MessageChannel();
  let turnPosted = false;
  let turnWaiter = null;  // the wake of the zero-delay wait the next turn ends
  channel.port1.onmessage = () => {
    turnPosted = false;
    const wake = turnWaiter;
    turnWaiter = null;
    if (wake) wake();
  };
  function awaitTurn(wake) {
    turnWaiter = wake;
    if (turnPosted) return;
    turnPosted = true;
    channel.port2.postMessage(0);
  }

  // The program's printed lines (its ConsolePrintLine, the module's
  // standard output), shown under the canvas as a DOS program's show on its
  // text screen, and at the browser's console. The box keeps the last
  // ConsoleLines, so that a program printing without end holds no more.
  const ConsoleLines = 1000;
  function printLine(state, line) {
    console.log(line);
    if (state.stopped || !consoleBox) return;
    consoleBox.append(line + "\n");
    while (consoleBox.childNodes.length > ConsoleLines) consoleBox.firstChild.remove();
    consoleBox.hidden = false;
    consoleBox.scrollTop = consoleBox.scrollHeight;
  }
  function clearConsole() {
    if (!consoleBox) return;
    consoleBox.textContent = "";
    consoleBox.hidden = true;
  }

  function startSession() {
    const state = {
      module: null, stopped: false, ended: false, endStatus: 0, frames: 0,
      wake: null, timer: 0, pauseResolve: null, startedAt: performance.now(),
    };
    const page = {
      paced,
      // Resumes the program once, by input (state.wake), the timer or the
      // turn, whichever comes first; the others are dropped.
      wait(milliseconds, wakeUp) {
        if (state.stopped) return;  // a restarted instance never wakes again
        const wake = () => {
          if (state.wake !== wake) return;
          clearTimeout(state.timer);
          state.wake = null;
          if (turnWaiter === wake) turnWaiter = null;
          wakeUp();
        };
        state.wake = wake;
        if (milliseconds <= 0) awaitTurn(wake);
        else state.timer = setTimeout(wake, milliseconds);
      },
      present(rgba, width, height) {
        if (state.stopped) return;
        if (canvas.width !== width || canvas.height !== height) {
          canvas.width = width;
          canvas.height = height;
          fit();
        }
        context.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
        state.frames++;
      },
      tone(frequency, tenthsOfTick) {
        if (state.stopped || !audio) return;
        const start = Math.max(audio.currentTime, toneEnd);
        const seconds = tenthsOfTick / 182;  // tenths of a 1/18.2 s tick
        const oscillator = audio.createOscillator();
        const gain = audio.createGain();
        oscillator.type = "square";
        oscillator.frequency.value = frequency;
        gain.gain.value = 0.06;
        oscillator.connect(gain).connect(audio.destination);
        oscillator.start(start);
        oscillator.stop(start + seconds);
        toneEnd = start + seconds;
      },
      paused() {
        const resolve = state.pauseResolve;
        state.pauseResolve = null;
        if (resolve) resolve();
      },
      ended(code) {
        state.ended = true;
        state.endStatus = code;
        endedBox.hidden = false;
      },
    };
    session = state;
    endedBox.hidden = true;
    clearConsole();
    const carried = drive;
    const preRun = [(m) => { if (carried) putDrive(m.FS, carried); }];
    createModule({ svgawinPage: page, print: (line) => printLine(state, line), printErr: console.error,
                   preRun })
      .then((module) => { if (!state.stopped) state.module = module; });
  }

  function stopSession() {
    if (!session) return;
    if (session.module) drive = readDrive(session.module.FS);
    session.stopped = true;
    clearTimeout(session.timer);
    session.wake = null;
    turnWaiter = null;
    session = null;
  }

  function restart() {
    // Keys go to the program again, not to the button just pressed.
    if (document.activeElement && document.activeElement.blur) document.activeElement.blur();
    stopSession();
    startSession();
  }

  // Calls use(pointer) with `text` in the module's memory for the call.
  function withText(m, text, use) {
    const bytes = m.lengthBytesUTF8(text) + 1;
    const pointer = m._malloc(bytes);
    if (!pointer) throw new Error("no memory for " + JSON.stringify(text));
    m.stringToUTF8(text, pointer, bytes);
    try {
      use(pointer);
    } finally {
      m._free(pointer);
    }
  }

  // Wakes the program when it waits, so input is taken at once.
  function call(action) {
    const state = session;
    if (!state || !state.module || state.ended) return;
    action(state.module);
    if (state.wake) state.wake();
  }

  function screenPosition(event) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
    const y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
    return [Math.min(canvas.width - 1, Math.max(0, x)), Math.min(canvas.height - 1, Math.max(0, y))];
  }

  function wakeAudio() {
    if (!audio && window.AudioContext) audio = new AudioContext();
    if (audio && audio.state === "suspended") audio.resume();
  }

  const held = new Set();
  canvas.addEventListener("mousedown", (event) => {
    event.preventDefault();
    wakeAudio();
    if (event.button > 2) return;
    held.add(event.button);
    const [x, y] = screenPosition(event);
    call((m) => m._svgawin_mouse_button(event.button, 1, x, y));
  });
  window.addEventListener("mouseup", (event) => {
    if (!held.delete(event.button)) return;
    const [x, y] = screenPosition(event);
    call((m) => m._svgawin_mouse_button(event.button, 0, x, y));
  });
  // Over the canvas, and anywhere while a button is held (a drag that
  // leaves the canvas follows the mouse along its edge).
  window.addEventListener("mousemove", (event) => {
    if (event.target !== canvas && held.size === 0) return;
    const [x, y] = screenPosition(event);
    call((m) => m._svgawin_mouse_move(x, y));
  });
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());
  // Keys go over by their place on the keyboard (event.code), with the
  // keys held and the locks: the program decides what each gives, as the
  // window does (frontend/key_places.h), and drops what a PC has no word
  // for. Every key the page is given is the program's, Ctrl and Alt
  // combinations and function keys included; what the browser keeps for
  // itself (Ctrl+W, Ctrl+T, ...) never arrives, and combinations with the
  // system key (Windows, Command) are left to the browser.
  const KeypadDigits = /^Numpad[0-9]$|^NumpadDecimal$/;
  function keyState(event) {
    const lock = (name) => (event.getModifierState ? event.getModifierState(name) : false);
    // Num Lock as the keypad key's value shows it, where the browser
    // computed it with the lock (getModifierState does not report it on
    // every system): a digit means Num Lock on, unless Shift is held,
    // which reverses the lock, as on the PC.
    let numLock = lock("NumLock");
    if (KeypadDigits.test(event.code)) numLock = /^[0-9.,]$/.test(event.key) !== event.shiftKey;
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
           (lock("CapsLock") ? 8 : 0) | (numLock ? 16 : 0);
  }
  const onControl = (event) => event.target.closest && event.target.closest("button, select, input");
  document.addEventListener("keydown", (event) => {
    if (event.metaKey || onControl(event)) return;
    event.preventDefault();
    wakeAudio();
    const state = keyState(event);
    call((m) => withText(m, event.code || "", (code) => m._svgawin_key(code, state, 1)));
  });
  // Alt let go ends a code typed on the keypad; alone it would move the
  // focus to the browser's menu.
  document.addEventListener("keyup", (event) => {
    if (event.key !== "Alt" || onControl(event)) return;
    event.preventDefault();
    const state = keyState(event);
    call((m) => withText(m, event.code || "", (code) => m._svgawin_key(code, state, 0)));
  });

  scaleSelect.addEventListener("change", () => {
    scale = parseInt(scaleSelect.value, 10);
    fit();
  });
  document.getElementById("restart").addEventListener("click", restart);
  document.getElementById("again").addEventListener("click", restart);
  document.getElementById("download").addEventListener("click", () => {
    const text = window.svgawin.recording();
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([text], { type: "text/plain" }));
    link.download = name + "-recording.txt";
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  });

  // ---- Drive C: ------------------------------------------------------------
  // A host file's name as DOS can take it: upper case, only the characters
  // DOS allows in a name, the base cut to 8 and the extension to 3; a name
  // left empty or naming a device gets a leading "_".
  function dosName(hostName) {
    const clean = (part) => part.toUpperCase().replace(/[^A-Z0-9!#$%&'()\-@^_`{}~]/g, "");
    const dot = hostName.lastIndexOf(".");
    let base = clean(dot > 0 ? hostName.slice(0, dot) : hostName).slice(0, 8);
    const extension = dot > 0 ? clean(hostName.slice(dot + 1)).slice(0, 3) : "";
    if (!base || /^(CON|NUL|AUX|PRN|CLOCK\$|COM[1-9]|LPT[1-9])$/.test(base)) base = ("_" + base).slice(0, 8);
    return extension ? base + "." + extension : base;
  }

  const Top = "/files";
  function readDrive(fs) {
    const files = [];
    const walk = (folder) => {
      for (const name of fs.readdir(folder)) {
        if (name === "." || name === "..") continue;
        const path = folder + "/" + name;
        const mode = fs.stat(path).mode;
        if (fs.isDir(mode)) {
          files.push({ path, bytes: null });
          walk(path);
        } else if (fs.isFile(mode)) {
          files.push({ path, bytes: fs.readFile(path) });
        }
      }
    };
    try { walk(Top); } catch (error) { console.error(error); }
    return files;
  }
  function putDrive(fs, files) {
    const made = (path) => { try { fs.mkdir(path); } catch {} };
    made(Top);
    for (const { path } of readDrive(fs)) { try { fs.unlink(path); } catch {} }
    for (const file of files) {
      if (file.bytes === null) made(file.path);
      else fs.writeFile(file.path, file.bytes);
    }
  }
  // The drive of the running instance (or the one kept for the next).
  function currentDrive() {
    return session && session.module ? readDrive(session.module.FS) : (drive || []);
  }
  function takeFile(hostName, bytes) {
    const name = dosName(hostName);
    const path = Top + "/" + name;
    if (session && session.module) {
      const fs = session.module.FS;
      try { fs.mkdir(Top); } catch {}
      fs.writeFile(path, bytes);
    } else {
      drive = (drive || []).filter((file) => file.path !== path);
      drive.push({ path, bytes });
    }
    showDrive();
    return name;
  }
  async function takeFiles(list) {
    for (const file of list) takeFile(file.name, new Uint8Array(await file.arrayBuffer()));
  }
  function giveFile(path) {
    const file = currentDrive().find((f) => f.path === path && f.bytes !== null);
    if (!file) return;
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([file.bytes], { type: "application/octet-stream" }));
    link.download = path.slice(path.lastIndexOf("/") + 1);
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }
  const drivePanel = document.getElementById("drive");
  const driveList = document.getElementById("drive-list");
  function showDrive() {
    if (!drivePanel || drivePanel.hidden) return;
    driveList.textContent = "";
    for (const file of currentDrive()) {
      const item = document.createElement("li");
      const shown = "C:" + file.path.slice(Top.length).replaceAll("/", "\\");
      if (file.bytes === null) {
        item.textContent = shown + "\\";
      } else {
        const link = document.createElement("a");
        link.href = "#";
        link.textContent = shown;
        link.addEventListener("click", (event) => { event.preventDefault(); giveFile(file.path); });
        item.append(link, " " + file.bytes.length + " bytes");
      }
      driveList.append(item);
    }
  }
  const addFiles = document.getElementById("add-files");
  if (addFiles) addFiles.addEventListener("change", async () => {
    await takeFiles(addFiles.files);
    addFiles.value = "";
  });
  const driveButton = document.getElementById("drive-button");
  if (driveButton) driveButton.addEventListener("click", () => {
    drivePanel.hidden = !drivePanel.hidden;
    showDrive();
  });
  const stage = document.getElementById("stage");
  stage.addEventListener("dragover", (event) => {
    if (event.dataTransfer && [...event.dataTransfer.types].includes("Files")) event.preventDefault();
  });
  stage.addEventListener("drop", (event) => {
    if (!event.dataTransfer || !event.dataTransfer.files.length) return;
    event.preventDefault();
    takeFiles(event.dataTransfer.files);
  });

  let lastPasses = 0, lastTime = performance.now();
  setInterval(() => {
    const passes = window.svgawin.passes, now = performance.now();
    const rate = ((passes - lastPasses) * 1000) / (now - lastTime);
    lastPasses = passes;
    lastTime = now;
    status.textContent = (paced ? "" : "unpaced, ") + Math.round(rate) + " passes/s" +
      (session && session.ended ? ", ended" : "");
  }, 1000);

  function text(pointer) {
    return session && session.module ? session.module.UTF8ToString(pointer) : "";
  }

  // For tests and for anyone at the console.
  window.svgawin = {
    name,
    paced,
    // Main-loop passes run so far by the current session.
    get passes() { return session && session.module ? session.module._svgawin_passes() : 0; },
    get frames() { return session ? session.frames : 0; },
    get ended() { return !!(session && session.ended); },
    get ready() { return !!(session && session.module && session.frames > 0); },
    // The session as a script for `NAME --headless --script FILE`.
    recording() { return session && session.module ? text(session.module._svgawin_recording()) : ""; },
    tones() { return session && session.module ? text(session.module._svgawin_tones()) : ""; },
    // Resolves once the program is parked at a ready poll after `idlePolls`
    // idle ones (or at a wait loop's poll with all input read: a drag or an
    // open menu waiting for the next event), the canvas showing exactly what the recording's
    // `shot NAME` line there gives on the host; resume() lets it go on.
    pause(idlePolls, shotName) {
      const state = session;
      return new Promise((resolve) => {
        state.pauseResolve = resolve;
        const m = state.module;
        withText(m, shotName, (name) => m._svgawin_pause(idlePolls, name));
        if (state.wake) state.wake();
      });
    },
    // Resolves once all input so far is taken and `idlePolls` idle ready
    // polls followed (a script's `wait`), without stopping the program.
    settle(idlePolls) { return this.pause(idlePolls, ""); },
    resume() {
      const state = session;
      if (!state || !state.module) return;
      state.module._svgawin_resume();
      if (state.wake) state.wake();
    },
    restart,
    // Drive C: as [{name: "C:\\SUB\\A.TXT", size}] (folders end in "\\");
    // the bytes of one file (null when missing); a file taken in as the
    // picker takes it (resolves to its DOS name).
    files() {
      return currentDrive().map((f) => ({
        name: "C:" + f.path.slice(Top.length).replaceAll("/", "\\") + (f.bytes === null ? "\\" : ""),
        size: f.bytes === null ? 0 : f.bytes.length,
      }));
    },
    fileBytes(name) {
      const path = Top + name.slice(2).replaceAll("\\", "/");
      const file = currentDrive().find((f) => f.path === path && f.bytes !== null);
      return file ? Array.from(file.bytes) : null;
    },
    takeFile(hostName, bytes) { return takeFile(hostName, new Uint8Array(bytes)); },
    dosName,
  };

  startSession();
}
