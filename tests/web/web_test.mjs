// The browser pages in headless Chromium (puppeteer-core), driven with real
// mouse and key events on the canvas:
// - each program page: its screens against the golden images (the demo's
//   start screens; each example played from its own script, shot by shot,
//   menus and message boxes included),
//   then the page's own recording replayed by the host program headless,
//   which must give the canvas shots pixel for pixel and the same tones;
// - typing into the settings page's name box: the recording holds the keys
//   as `key NAME` and `type` lines and replays to the same canvas;
// - the page controls: 2x scale (crisp, clicks land where they are drawn),
//   the ended state and restart;
// - unpaced pages: hundreds of inputs and the page still answers; an idle
//   span past a script's longest `wait` recorded as several that the host
//   replays;
// - page recordings are recordings as the window writes them: the page's
//   header, the end line, and every cut of one refused by the host;
// - the program's drive C: in the page: files taken in by the picker and by a
//   drop get DOS's 8.3 names, stay through a restart and come out again by
//   the download byte for byte;
// - heaplimit.html: the heap and the blocks at their limits, the lines it
//   shows under the screen those of its host and DOS twins;
// - dos800.html: DEMO800.EXE in DOSBox (npm `emulators`), in real time, so
//   a smoke test: its first full frame is the golden start screen and a
//   click changes the check box.
// Prints one line per case and "N passed, N failed"; exits 1 on a failure,
// 77 (skipped) when emscripten or chromium is missing.
//   node tests/web/web_test.mjs --source DIR --build DIR [--work DIR] [--measure]
import { spawn } from "node:child_process";
import { accessSync, constants, copyFileSync, cpSync, existsSync, mkdirSync, mkdtempSync, readdirSync,
         readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, delimiter, dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const Skip = 77;
const args = process.argv.slice(2);
const option = (flag, fallback) => {
  const at = args.indexOf(flag);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
};
const here = dirname(fileURLToPath(import.meta.url));
const source = resolve(option("--source", join(here, "..", "..")));
const build = resolve(option("--build", join(source, "build", "debug")));
const work = resolve(option("--work", mkdtempSync(join(tmpdir(), "svgawin-web-"))));
const site = join(build, "web", "site");

function skip(why) {
  console.log(`web tests skipped: ${why}`);
  process.exit(Skip);
}

// Chromium: $SVGAWIN_CHROMIUM, else the first of its usual names on PATH.
function findChromium() {
  if (process.env.SVGAWIN_CHROMIUM) return process.env.SVGAWIN_CHROMIUM;
  for (const folder of (process.env.PATH || "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
      const path = join(folder, name);
      try {
        accessSync(path, constants.X_OK);
        return path;
      } catch {}
    }
  }
  return null;
}

if (!existsSync(join(site, "index.html")))
  skip(`no pages in ${site}: emscripten is not installed (run scripts/setup.sh)`);
const chromium = findChromium();
if (!chromium) skip("chromium is not installed (run scripts/setup.sh, or set SVGAWIN_CHROMIUM)");
const modules = join(source, "node_modules");
if (!existsSync(join(modules, "puppeteer-core")) || !existsSync(join(modules, "pngjs")))
  skip("the npm packages are not installed (run scripts/setup.sh, which runs npm ci)");

const importModule = (path) => import(pathToFileURL(path).href);
const puppeteer = (await importModule(join(modules, "puppeteer-core", "lib", "esm", "puppeteer",
                                           "puppeteer-core.js"))).default;
const { PNG } = (await importModule(join(modules, "pngjs", "lib", "png.js"))).default;
const { startServer } = await importModule(join(source, "web", "serve.mjs"));

// ---- Images ----------------------------------------------------------------
function readPng(data) {
  const png = PNG.sync.read(data);
  return { width: png.width, height: png.height, rgba: png.data };
}
// Pixels whose red, green or blue differ (alpha is ignored); sizes must match.
function differingPixels(a, b) {
  if (a.width !== b.width || a.height !== b.height) return Infinity;
  let count = 0;
  for (let i = 0; i < a.rgba.length; i += 4) {
    if (a.rgba[i] !== b.rgba[i] || a.rgba[i + 1] !== b.rgba[i + 1] || a.rgba[i + 2] !== b.rgba[i + 2])
      count++;
  }
  return count;
}
function pixel(image, x, y) {
  const i = (y * image.width + x) * 4;
  return (image.rgba[i] << 16) | (image.rgba[i + 1] << 8) | image.rgba[i + 2];
}
const Face = 0x808080, Black = 0x000000;

// ---- Keys ------------------------------------------------------------------
// A script's key (frontend/script.h) as the place of a US keyboard's key
// that gives it (event.code) and whether Shift is held: the page is sent
// real key events, as a keyboard would send them.
const NamedPlaces = { esc: "Escape", enter: "Enter", tab: "Tab", backspace: "Backspace",
                      space: "Space", up: "ArrowUp", down: "ArrowDown", left: "ArrowLeft",
                      right: "ArrowRight", ins: "Insert", del: "Delete", home: "Home", end: "End",
                      pgup: "PageUp", pgdn: "PageDown" };
for (let n = 1; n <= 12; n++) NamedPlaces[`f${n}`] = `F${n}`;
// A name's modifiers (shift+, ctrl+, alt+, in any order) as the keys held
// down around it.
const Modifiers = { "shift+": "Shift", "ctrl+": "Control", "alt+": "Alt" };
const CharacterPlaces = { Backquote: "`~", Minus: "-_", Equal: "=+", BracketLeft: "[{",
                          BracketRight: "]}", Backslash: "\\|", Semicolon: ";:", Quote: "'\"",
                          Comma: ",<", Period: ".>", Slash: "/?", Space: "  " };
for (const [i, digit] of [..."1234567890"].entries()) CharacterPlaces[`Digit${digit}`] = digit + "!@#$%^&*()"[i];
for (const letter of "ABCDEFGHIJKLMNOPQRSTUVWXYZ") CharacterPlaces[`Key${letter}`] = letter.toLowerCase() + letter;
function placeOfCharacter(character) {
  for (const [code, [plain, shifted]] of Object.entries(CharacterPlaces)) {
    if (character === plain) return { code, shift: false };
    if (character === shifted) return { code, shift: true };
  }
  throw new Error(`no key gives ${JSON.stringify(character)}`);
}
function placeOfName(name) {
  const held = [];
  let bare = name;
  for (let prefix; (prefix = Object.keys(Modifiers).find((p) => bare.startsWith(p)));) {
    held.push(Modifiers[prefix]);
    bare = bare.slice(prefix.length);
  }
  const code = NamedPlaces[bare] || (/^[a-z0-9]$/.test(bare) ? placeOfCharacter(bare).code : null);
  if (!code) throw new Error(`no key is named ${name}`);
  return { code, shift: held.includes("Shift"), held };
}
// The keys of a recording's (or a script's) `key NAME` and `type` lines, in
// order, each printable one as its character: a `type` line and the same
// keys on lines of their own read alike.
function recordedKeys(script) {
  const keys = [];
  for (const line of script.split("\n")) {
    if (line.startsWith("type ")) keys.push(...line.slice(5));
    const named = /^key (\S+)/.exec(line);
    if (!named) continue;
    const { code, shift, held } = placeOfName(named[1]);
    const characters = held.every((modifier) => modifier === "Shift") && CharacterPlaces[code];
    keys.push(characters ? characters[shift ? 1 : 0] : named[1]);
  }
  return keys;
}

// ---- Cases -----------------------------------------------------------------
let passed = 0, failed = 0;
function report(name, ok, detail = "") {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? "ok  " : "FAIL"} ${name}${!ok && detail ? ": " + detail : ""}`);
}
// The promise, or a failure after `milliseconds` saying what hung.
function within(milliseconds, promise, what) {
  let timer;
  const timeout = new Promise((_, fail) => {
    timer = setTimeout(() => fail(new Error(`${what}: no answer in ${milliseconds} ms`)), milliseconds);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}
async function guarded(name, body) {
  try {
    await body();
  } catch (error) {
    report(name, false, error && error.stack ? error.stack.split("\n").slice(0, 3).join(" | ") : String(error));
  }
}

// ---- The browser and the server -----------------------------------------------
const server = await startServer({
  site, dos: join(build, "dos"), port: 0,
  emulatorsDir: join(modules, "emulators", "dist"),
});
const base = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), "svgawin-chromium-"));
const flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               // Pages run side by side: none may be slowed as a background tab.
               "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
               "--disable-backgrounding-occluded-windows", `--user-data-dir=${profile}`];
if (process.getuid?.() === 0) flags.push("--no-sandbox");
const browser = await puppeteer.launch({
  executablePath: chromium, headless: true, args: flags, defaultViewport: { width: 1800, height: 1400 },
});

async function openPage(path) {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.errors = errors;
  await page.goto(base + path);
  return page;
}

// A program page: loaded, its program running, with helpers for the mouse at
// screen coordinates of the program.
async function openProgram(name, query = "") {
  const page = await openPage(`${name}.html${query}`);
  await page.waitForFunction(() => window.svgawin && window.svgawin.ready, { timeout: 30000 });
  const canvas = await page.$("#screen");
  const scale = () => page.evaluate(() => {
    const c = document.getElementById("screen");
    return c.getBoundingClientRect().width / c.width;
  });
  const at = async (x, y) => {
    const box = await canvas.boundingBox();
    const s = await scale();
    return [box.x + (x + 0.5) * s, box.y + (y + 0.5) * s];
  };
  let shots = 0;
  return {
    page, canvas,
    async move(x, y) { await page.mouse.move(...(await at(x, y))); },
    async press(button = "left") { await page.mouse.down({ button }); },
    async release(button = "left") { await page.mouse.up({ button }); },
    async click(x, y) { await this.move(x, y); await this.press(); await this.release(); },
    // A key at its place, with Shift held down around it when it needs it.
    async key({ code, shift, held = shift ? ["Shift"] : [] }) {
      for (const modifier of held) await page.keyboard.down(modifier);
      await page.keyboard.press(code);
      for (const modifier of [...held].reverse()) await page.keyboard.up(modifier);
    },
    async type(text) { for (const character of text) await this.key(placeOfCharacter(character)); },
    settle(idle) { return page.evaluate((n) => svgawin.settle(n), idle); },
    // The canvas at a pause, as the page recorded the shot there; `parked`
    // runs before the program goes on (input it gives waits for it).
    async shot(idle = 3, parked = async () => {}) {
      const file = `web-shot-${++shots}.png`;
      await page.evaluate((n, f) => svgawin.pause(n, f), idle, file);
      const image = readPng(await canvas.screenshot());
      await parked();
      await page.evaluate(() => svgawin.resume());
      return { file, image };
    },
    async end(code = "Enter") {
      await page.keyboard.press(code);
      await page.waitForFunction(() => svgawin.ended, { timeout: 30000 });
    },
  };
}

function hostProgram(name) {
  return name.startsWith("demo") ? join(build, "frontend", name) : join(build, "examples", name, name);
}

// The host program run in `folder`: its status and what it printed on
// stderr. Run aside, not waited for, so that a long replay holds up no
// other page.
function runHost(name, args, folder) {
  return new Promise((done) => {
    const child = spawn(hostProgram(name), args, { cwd: folder, stdio: ["ignore", "ignore", "pipe"] });
    let stderr = "";
    child.stderr.on("data", (data) => { stderr += data; });
    child.on("close", (status) => done({ status, stderr }));
  });
}

// The page's recording played by the host program headless, from its own
// folder: every shot the page took and the tone log must be the host's.
// An example's data files: the names in its folder in upper case (DOS
// names, ADDRESS.TXT), which its page's drive C: starts with and its host
// replay is given; in the golden folder, what drive C: holds after the
// script.
function dataFiles(folder) {
  if (!existsSync(folder)) return [];
  return readdirSync(folder).filter((f) => !/[a-z]/.test(f)).map((f) => join(folder, f));
}

async function expectReplayMatches(name, program, shots, what) {
  const folder = join(work, `${name}-${what}`);
  rmSync(folder, { recursive: true, force: true });
  mkdirSync(folder, { recursive: true });
  const recording = await program.page.evaluate(() => svgawin.recording());
  const pageTones = await program.page.evaluate(() => svgawin.tones());
  writeFileSync(join(folder, "recording.txt"), recording);
  for (const file of dataFiles(join(source, "examples", name))) copyFileSync(file, join(folder, basename(file)));
  // An example that ships a folder (the viewer's files/) has a copy of it
  // as drive C:, aside from the replay's own files, which it would list.
  const shipped = join(source, "examples", name, "files");
  const drive = existsSync(shipped) ? ["--files", "drive"] : [];
  if (drive.length) cpSync(shipped, join(folder, "drive"), { recursive: true });
  const run = await runHost(name, ["--headless", "--script", "recording.txt", "--tones", "tones.txt", ...drive],
                            folder);
  if (run.status !== 0) {
    report(`${name}: ${what} replays on the host`, false, `status ${run.status}: ${run.stderr}`);
    return;
  }
  const differences = [];
  for (const shot of shots) {
    const path = join(folder, shot.file);
    if (!existsSync(path)) {
      differences.push(`${shot.file} not taken`);
      continue;
    }
    const count = differingPixels(readPng(readFileSync(path)), shot.image);
    if (count !== 0) {
      differences.push(`${shot.file}: ${count} pixels differ`);
      writeFileSync(join(folder, `page-${shot.file}`), PNG.sync.write(Object.assign(new PNG({
        width: shot.image.width, height: shot.image.height }), { data: shot.image.rgba })));
    }
  }
  const hostTones = readFileSync(join(folder, "tones.txt"), "utf8");
  if (hostTones !== pageTones) differences.push(`tones differ: page [${pageTones}] host [${hostTones}]`);
  report(`${name}: ${what} replayed on the host gives the ${shots.length} canvas shots and the tones`,
         differences.length === 0, differences.join("; ") + (differences.length ? ` (in ${folder})` : ""));
}

function expectGolden(label, image, goldenPath) {
  const count = differingPixels(image, readPng(readFileSync(goldenPath)));
  report(label, count === 0, count ? `${count} pixels differ from ${goldenPath}` : "");
}

// ---- The demo pages --------------------------------------------------------------
const CheckTick = [267, 292];  // inside Check 1's box (tests/demo)
const DemoEndKeys = { demo800: ["F2", "key f2"], demo640: ["KeyQ", "key q"] };

async function demoSession(name) {
  await guarded(`${name}: session`, async () => {
    const demo = await openProgram(name);
    const shots = [];
    const start = await demo.shot(2);
    shots.push(start);
    expectGolden(`${name}: start screen equals the golden image`, start.image,
                 join(source, "tests", "demo", "golden", `${name}_start.png`));
    await demo.click(230, 245);  // Button 1
    shots.push(await demo.shot());
    await demo.click(260, 400);  // Form2's body brings it to the front
    await demo.settle(3);
    await demo.click(300, 295);  // Check 1
    const ticked = await demo.shot();
    shots.push(ticked);
    if (name === "demo800") {
      const [before, after] = [pixel(start.image, ...CheckTick), pixel(ticked.image, ...CheckTick)];
      report(`${name}: a click on the check box ticks it`, before === Face && after === Black,
             `the tick's pixel ${before.toString(16)} before, ${after.toString(16)} after`);
    }
    await demo.click(380, 308);  // an option box
    shots.push(await demo.shot());
    // Form1 by its title bar, out and back over several moves.
    await demo.move(250, 210);
    await demo.settle(3);
    await demo.press();
    await demo.move(280, 220);
    await demo.move(300, 230);
    shots.push(await demo.shot(0));  // the outline, mid-drag
    await demo.release();
    await demo.move(5, 200);
    shots.push(await demo.shot());
    // Any key ends the demo, reaching it as `key NAME`: a function key as
    // much as a letter.
    const [endKey, endLine] = DemoEndKeys[name];
    await demo.end(endKey);
    const endedShown = await demo.page.evaluate(() => !document.getElementById("ended").hidden);
    report(`${name}: any key ends the program with the restart state shown`, endedShown);
    const recorded = await demo.page.evaluate(() => svgawin.recording());
    const lastKey = recorded.split("\n").filter((line) => /^key\b/.test(line)).pop();
    report(`${name}: ${endKey} is recorded as "${endLine}"`, lastKey === endLine, `recorded "${lastKey}"`);
    await expectReplayMatches(name, demo, shots, "the session");
    report(`${name}: no page errors`, demo.page.errors.length === 0, demo.page.errors.join("; "));
    await demo.page.close();
  });
}

// ---- The examples, from their own scripts ------------------------------------------
async function exampleSession(name) {
  await guarded(`${name}: session`, async () => {
    const example = await openProgram(name);
    const script = readFileSync(join(source, "examples", name, `${name}.txt`), "utf8");
    const shots = [];
    let idle = 0;  // the script's wait before the next command
    let ended = false;
    for (const raw of script.split("\n")) {
      const line = raw.replace(/(^|\s)#.*$/, "").trim();
      if (!line) continue;
      const [command, ...rest] = line.split(/\s+/);
      if (command !== "wait" && idle > 0 && command !== "shot") {
        await example.settle(idle);
        idle = 0;
      }
      switch (command) {
        case "move": await example.move(Number(rest[0]), Number(rest[1])); break;
        case "press": await example.press(rest[0]); break;
        case "release": await example.release(rest[0]); break;
        case "wait": idle += Number(rest[0]); break;
        case "key":
          if (rest.length) await example.key(placeOfName(rest[0]));
          else { await example.end(); ended = true; }
          break;
        case "type": await example.type(raw.replace(/\r$/, "").slice(raw.indexOf("type ") + 5)); break;
        case "shot": {
          const shot = await example.shot(idle);
          idle = 0;
          shots.push(shot);
          expectGolden(`${name}: ${rest[0]} equals the golden image`, shot.image,
                       join(source, "tests", "examples", "golden", name, rest[0]));
          break;
        }
        default: throw new Error(`${name}.txt: ${line}`);
      }
    }
    // Each script ends the program with its last click or its key.
    if (!ended) await example.page.waitForFunction(() => svgawin.ended, { timeout: 30000 });
    for (const file of dataFiles(join(source, "tests", "examples", "golden", name))) {
      const dos = `C:\\${basename(file)}`;
      const bytes = await example.page.evaluate((n) => svgawin.fileBytes(n), dos);
      report(`${name}: ${dos} is as the script leaves it`,
             bytes !== null && Buffer.from(bytes).equals(readFileSync(file)),
             bytes === null ? "missing" : `${bytes.length} bytes`);
    }
    await expectReplayMatches(name, example, shots, "its script played in the page");
    report(`${name}: no page errors`, example.page.errors.length === 0, example.page.errors.join("; "));
    await example.page.close();
  });
}

// ---- Typing ------------------------------------------------------------------------
// Real key events into the settings page's name box, recorded as the
// window records keys: named ones as `key NAME`, keys given one right after
// another (here typed while the program is parked at a shot, so they queue)
// as one `type` line; the recording replays to the same canvas.
async function typing() {
  await guarded("settings: typing", async () => {
    const settings = await openProgram("settings");
    const Backspace = placeOfName("backspace");
    await settings.click(300, 100);  // the name box, "Guest"
    for (let i = 0; i < 5; i++) await settings.key(Backspace);
    const shots = [await settings.shot(3, () => settings.type("Ada Lovelace"))];
    await settings.settle(3);
    await settings.key(Backspace);
    await settings.settle(3);
    await settings.type("e");
    shots.push(await settings.shot());
    await settings.key(placeOfName("shift+tab"));  // round to OK
    await settings.key(placeOfName("space"));      // its click ends the program
    await settings.page.waitForFunction(() => svgawin.ended, { timeout: 30000 });
    const recording = await settings.page.evaluate(() => svgawin.recording());
    const keys = recordedKeys(recording);
    const expected = [...Array(5).fill("backspace"), ..."Ada Lovelace", "backspace", "e", "shift+tab", " "];
    report("settings: the keys typed are recorded as key NAME and type lines, in order",
           JSON.stringify(keys) === JSON.stringify(expected) && /^type \S.*\S$/m.test(recording) &&
           /^key backspace$/m.test(recording) && /^key shift\+tab$/m.test(recording),
           `recorded ${JSON.stringify(keys)} in [${recording}]`);
    await expectReplayMatches("settings", settings, shots, "typing in the page");
    report("settings: the recording begins with the page's header",
           recording.startsWith("# recorded in the browser page of settings; replay with\n" +
                                "#   settings --headless --script settings-recording.txt\n"),
           recording.split("\n").slice(0, 2).join(" | "));
    await expectCutsRefused("settings", recording, "the typing recording");
    report("settings: typing, no page errors", settings.page.errors.length === 0, settings.page.errors.join("; "));
    await settings.page.close();
  });
}

// Every cut of a page's recording, played by the host program: each is
// refused in one line naming the file (status 2), but the one that only
// lacks the last line break, which is the whole recording.
async function expectCutsRefused(name, recording, what) {
  const folder = join(work, `${name}-${what}-cuts`);
  rmSync(folder, { recursive: true, force: true });
  mkdirSync(folder, { recursive: true });
  const play = async (n) => {
    const file = `cut-${n}.txt`;
    writeFileSync(join(folder, file), recording.slice(0, n));
    const { status, stderr } = await runHost(name, ["--headless", "--script", file], folder);
    return { n, status, errors: stderr };
  };
  const wrong = [];
  const cuts = [...Array(recording.length).keys()];
  for (let next = 0; next < cuts.length; next += 8) {
    for (const { n, status, errors } of await Promise.all(cuts.slice(next, next + 8).map(play))) {
      const whole = n === recording.length - 1;
      const refused = status === 2 && errors.startsWith(`cut-${n}.txt:`) && errors.split("\n").length === 2;
      if (whole ? status !== 0 : !refused) wrong.push(`${n} bytes: status ${status} ${errors.trim()}`);
    }
  }
  report(`${name}: every cut of ${what} (${recording.length} bytes) is refused by the host`,
         wrong.length === 0 && recording.endsWith(`\n# end of recording\n`),
         wrong.slice(0, 3).join("; ") + (wrong.length > 3 ? ` and ${wrong.length - 3} more` : ""));
}

// ---- Unpaced pages -----------------------------------------------------------------
// Hundreds of inputs to an unpaced page, sent as fast as the browser takes
// them (real input events, none waiting for the one before): each wakes
// the program, and the page goes on answering (input never leaves turns
// queued behind it) and takes the next key. (Its replay is left out: the
// passes of unpaced seconds take the host's test build far longer.)
async function unpacedInput() {
  await guarded("settings?unpaced: inputs", async () => {
    const settings = await openProgram("settings", "?unpaced");
    const Inputs = 300;
    const input = await settings.page.createCDPSession();
    const box = await settings.canvas.boundingBox();
    const mouse = (type, x, y) => input.send("Input.dispatchMouseEvent", {
      type, x: box.x + x + 0.5, y: box.y + y + 0.5, button: type === "mouseMoved" ? "none" : "left",
      buttons: type === "mousePressed" ? 1 : 0, clickCount: 1 });
    const key = (type, letter) => input.send("Input.dispatchKeyEvent", {
      type, code: `Key${letter.toUpperCase()}`, key: letter, text: type === "keyDown" ? letter : undefined,
      windowsVirtualKeyCode: letter.toUpperCase().charCodeAt(0) });
    const sent = [];
    for (let i = 0; i < Inputs; i++) {
      const [x, y] = [50 + ((i * 37) % 500), 40 + ((i * 11) % 300)];
      if (i % 5 === 3) sent.push(mouse("mouseMoved", 300 + (i % 40), 100), mouse("mousePressed", 300 + (i % 40), 100),
                                 mouse("mouseReleased", 300 + (i % 40), 100));  // in the name box
      else if (i % 5 === 4) sent.push(key("keyDown", "unpaced"[i % 7]), key("keyUp", "unpaced"[i % 7]));
      else sent.push(mouse("mouseMoved", x, y));
      if (i % 10 === 9) await new Promise((done) => setTimeout(done, 5));  // spread over tasks
    }
    await within(60000, Promise.all(sent), `${Inputs} inputs`);
    // Turns left queued pile up over the next seconds: the page must answer
    // throughout, each time at once.
    let answered = await within(10000, settings.settle(3).then(() => true), "the settle after them")
      .catch(() => false);
    for (let i = 0; i < 4 && answered; i++) {
      await new Promise((done) => setTimeout(done, 500));
      answered = await within(1000, settings.page.evaluate(() => svgawin.passes).then(() => true), "a look")
        .catch(() => false);
    }
    const ended = answered && (await within(10000, settings.end("Enter").then(() => true), "Enter")
      .catch(() => false));
    report(`settings?unpaced: the page answers after ${Inputs} inputs, and Enter ends the program`,
           answered && ended, answered ? "Enter did not end it" : "no answer");
    await settings.page.close();
  });
}

// An unpaced page left alone for more passes than a script's `wait` may
// count: the recording writes the span as several `wait` lines, each within
// the bound, before the shot and at its end, and the host replays it.
async function longIdle() {
  await guarded("demo800?unpaced: a long idle", async () => {
    const Longest = 360000;  // a script's longest wait (frontend/script.h)
    const demo = await openProgram("demo800", "?unpaced");
    await demo.move(120, 90);
    const shots = [await within(60000, demo.shot(Longest + 20000), "the idle before the shot")];
    await within(60000, demo.settle(Longest + 5000), "the idle after it");
    const recording = await demo.page.evaluate(() => svgawin.recording());
    const waits = [...recording.matchAll(/^wait (\d+)$/gm)].map((match) => Number(match[1]));
    const beforeShot = recording.slice(0, recording.indexOf("shot ")).match(/^wait \d+$/gm) || [];
    report("demo800?unpaced: an idle span past the longest wait is recorded as several, each within it",
           waits.every((count) => count <= Longest) && beforeShot.length >= 2 &&
           waits.reduce((sum, count) => sum + count, 0) >= 2 * Longest,
           `waits ${waits.join(", ")}`);
    await expectReplayMatches("demo800", demo, shots, "a long unpaced idle");
    await demo.page.close();
  });
}

// ---- The key table ---------------------------------------------------------------
// Key events with modifiers, as a keyboard sends them (the modifiers held
// down around the key), into the settings page with its name box focused:
// each gives the program its BIOS word, recorded by the name that the
// host's table (tests/frontend/key_places_test.cpp) holds to that word;
// keys without a word leave no trace and end nothing; Alt held over the
// keypad's digits gives the code they compose when it is let go. None of these words
// ends the dialog (no Enter, no Esc) or moves the focus (no Tab). The
// keypad comes as Num Lock off gives it (puppeteer's keyboard sends "Clear"
// for the keypad's 5, "5" with Shift), so Shift gives the digit.
const KeyTable = [
  [["Alt"], "KeyB", "key alt+b"],           // 3000h
  [["Control"], "KeyA", "key ctrl+a"],      // 1E01h
  [[], "F5", "key f5"],                     // 3F00h, not a reload
  [[], "Home", "key home"],                 // 4700h
  [[], "Numpad5", "key shift+kp5"],         // 4C00h
  [["Shift"], "Numpad5", "key kp5"],        // 4C35h
  [["Control"], "Home", "key ctrl+home"],   // 7700h
  [["Alt"], "ArrowUp", "key alt+up"],       // 9800h
  [["Shift"], "F1", "key shift+f1"],        // 5400h
  [["Control"], "F11", "key ctrl+f11"],     // 8900h
  [["Alt"], "F12", "key alt+f12"],          // 8C00h
  [["Control", "Shift"], "KeyA", "key ctrl+a"],
  [["Control", "Alt"], "KeyB", "key alt+b"],
  [["Control"], "Digit2", "key ctrl+2"],    // 0300h
  [["Alt"], "Digit1", "key alt+1"],         // 7800h
  [["Alt"], "Backspace", "key alt+backspace"],  // 0E00h
  [["Control"], "Backspace", "key ctrl+backspace"],  // 0E7Fh
  [["Alt"], "Enter", "key alt+enter"],      // 1C00h
  [["Control"], "Enter", "key ctrl+enter"], // 1C0Ah
  [[], "Insert", "key ins"],                // 5200h
  [["Control"], "Delete", "key ctrl+del"],  // 9300h
  [["Alt"], "PageDown", "key alt+pgdn"],    // A100h
  [[], "End", "key end"],                   // 4F00h
  [[], "NumpadMultiply", "key kpstar"],     // 372Ah
  [["Alt"], "NumpadAdd", "key alt+kpplus"], // 4E00h
  [["Control"], "NumpadDivide", "key ctrl+kpslash"],  // 9500h
  [["Alt"], "Slash", "key alt+slash"],      // 3500h
  [["Control"], "BracketRight", "key ctrl+rbracket"], // 1B1Dh
  [["Control"], "Digit1", null],            // none on a PC
  [["Alt"], "Numpad7", "key alt+kp7"],      // 0007h when Alt is let go
  [["Alt"], ["Numpad6", "Numpad5"], "key alt+kp65"],  // 0041h: an "A" in the box
  [["Control"], "Semicolon", null],
  [[], "PrintScreen", null],
  [[], "Pause", null],
  [[], "ContextMenu", null],
  [[], "F13", null],
  [["Meta"], "KeyA", null],                 // the system key's: the browser's
];
async function keyTable() {
  await guarded("settings: the key table", async () => {
    const settings = await openProgram("settings");
    const { page } = settings;
    await settings.click(300, 100);  // the name box
    await settings.settle(3);
    for (const [held, codes] of KeyTable) {
      for (const modifier of held) await page.keyboard.down(modifier);
      for (const code of [codes].flat()) await page.keyboard.press(code);
      for (const modifier of [...held].reverse()) await page.keyboard.up(modifier);
      await settings.settle(2);
    }
    const shots = [await settings.shot()];
    const endedEarly = await page.evaluate(() => svgawin.ended);
    const recording = await page.evaluate(() => svgawin.recording());
    const lines = recording.split("\n").filter((line) => /^(key|type)\b/.test(line));
    const expected = KeyTable.filter(([, , line]) => line).map(([, , line]) => line);
    const mismatches = [];
    for (let i = 0; i < Math.max(lines.length, expected.length); i++) {
      if (lines[i] !== expected[i]) mismatches.push(`#${i}: ${JSON.stringify(lines[i])} for ${JSON.stringify(expected[i])}`);
    }
    report(`settings: ${expected.length} keys and combinations give their BIOS words by name, ` +
           `${KeyTable.length - expected.length} without a word are dropped`,
           mismatches.length === 0 && !endedEarly,
           (endedEarly ? "the program ended; " : "") + mismatches.join("; ") + ` in [${recording}]`);
    await settings.end("Escape");
    await expectReplayMatches("settings", settings, shots, "the key table");
    report("settings: the key table, no page errors", page.errors.length === 0, page.errors.join("; "));
    await page.close();
  });
}

// ---- The controls ------------------------------------------------------------------
async function controls() {
  await guarded("demo800 at 2x", async () => {
    const demo = await openProgram("demo800", "?scale=2");
    const before = await demo.shot(2);
    await demo.click(260, 400);
    await demo.settle(3);
    await demo.click(300, 295);
    const after = await demo.shot();
    // Every screen pixel is a 2 x 2 block of one colour, the 1x screen.
    const golden = readPng(readFileSync(join(source, "tests", "demo", "golden", "demo800_start.png")));
    let blocks = 0;
    for (let y = 0; y < golden.height; y++) {
      for (let x = 0; x < golden.width; x++) {
        const p = pixel(golden, x, y);
        if (pixel(before.image, 2 * x, 2 * y) !== p || pixel(before.image, 2 * x + 1, 2 * y) !== p ||
            pixel(before.image, 2 * x, 2 * y + 1) !== p || pixel(before.image, 2 * x + 1, 2 * y + 1) !== p)
          blocks++;
      }
    }
    report("demo800 at 2x: the canvas is the start screen with square pixels",
           before.image.width === 1600 && blocks === 0, `${before.image.width} wide, ${blocks} blocks differ`);
    const tick = pixel(after.image, 2 * CheckTick[0], 2 * CheckTick[1]);
    report("demo800 at 2x: a click lands where the check box is drawn", tick === Black,
           `the tick's pixel is ${tick.toString(16)}`);
    await demo.end();
    await demo.page.click("#again");
    await demo.page.waitForFunction(() => svgawin.ready && !svgawin.ended, { timeout: 30000 });
    const again = await demo.shot(2);
    const fresh = await demo.page.evaluate(() => svgawin.recording());
    const differing = differingPixels(again.image, before.image);
    report("restart runs the program anew: start screen, a fresh recording",
           differing === 0 && !/press|release/.test(fresh), `${differing} pixels differ`);
    await demo.page.close();
  });
}

// ---- Drive C: --------------------------------------------------------------------
async function driveFiles() {
  await guarded("drive C:", async () => {
    const demo = await openProgram("demo640");
    const names = await demo.page.evaluate(() =>
      ["notes.txt", "My Letter.text", "archive.tar.gz", "nul.txt", "données.csv", "README"]
        .map((name) => svgawin.dosName(name)));
    const expected = ["NOTES.TXT", "MYLETTER.TEX", "ARCHIVET.GZ", "_NUL.TXT", "DONNES.CSV", "README"];
    report("drive C: takes host names in by DOS's 8.3 rules", names.join() === expected.join(),
           names.join());
    // The picker, then a drop on the canvas.
    const picked = join(work, "picked notes.txt");
    mkdirSync(work, { recursive: true });
    writeFileSync(picked, "picked\r\nfile\r\n");
    const input = await demo.page.$("#add-files");
    await input.uploadFile(picked);
    await demo.page.waitForFunction(() => svgawin.files().some((f) => f.name === "C:\\PICKEDNO.TXT"),
                                    { timeout: 10000 });
    await demo.page.evaluate(() => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array([0, 1, 2, 255])], "dropped.dat"));
      document.getElementById("stage").dispatchEvent(
        new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
    });
    await demo.page.waitForFunction(() => svgawin.files().some((f) => f.name === "C:\\DROPPED.DAT"),
                                    { timeout: 10000 });
    const listed = await demo.page.evaluate(() => svgawin.files().map((f) => `${f.name} ${f.size}`).sort());
    report("a picked and a dropped file are on drive C:",
           listed.join() === ["C:\\DROPPED.DAT 4", "C:\\PICKEDNO.TXT 14"].join(), listed.join());
    // Out again through the drive panel's link, as the download gets it.
    const given = await demo.page.evaluate(async () => {
      let blob = null;
      const create = URL.createObjectURL, click = HTMLAnchorElement.prototype.click;
      URL.createObjectURL = (b) => { blob = b; return "blob:given"; };
      // The download's own link is clicked by code: kept from the browser.
      HTMLAnchorElement.prototype.click = function () {};
      try {
        document.getElementById("drive-button").click();
        const link = [...document.querySelectorAll("#drive-list a")]
          .find((a) => a.textContent === "C:\\DROPPED.DAT");
        link.dispatchEvent(new MouseEvent("click", { bubbles: true, cancelable: true }));
        return { bytes: blob ? Array.from(new Uint8Array(await blob.arrayBuffer())) : [] };
      } finally {
        URL.createObjectURL = create;
        HTMLAnchorElement.prototype.click = click;
      }
    });
    report("a file of drive C: downloads byte for byte", given.bytes.join() === "0,1,2,255",
           given.bytes.join());
    await demo.end();
    await demo.page.click("#again");
    await demo.page.waitForFunction(() => svgawin.ready && !svgawin.ended, { timeout: 30000 });
    const kept = await demo.page.evaluate(() => svgawin.fileBytes("C:\\PICKEDNO.TXT"));
    report("drive C: keeps its files through a restart",
           kept !== null && String.fromCharCode(...kept) === "picked\r\nfile\r\n", String(kept));
    await demo.page.close();
  });
}

// ---- The viewer's folder ---------------------------------------------------------
// The page's drive C: is the viewer's sample folder, its subfolder kept.
async function viewerFolder() {
  await guarded("viewer: its folder", async () => {
    const viewer = await openProgram("viewer");
    const listed = await viewer.page.evaluate(() =>
      svgawin.files().map((f) => `${f.name} ${f.size}`).sort());
    const expected = ["C:\\NOTES.TXT 343", "C:\\README.TXT 7779", "C:\\SUB\\ 0",
                      "C:\\SUB\\INSIDE.TXT 56"];
    report("viewer: the page's drive C: is the sample folder, SUB included",
           listed.join() === expected.join(), listed.join());
    await viewer.page.close();
  });
}

// ---- The heap at its limits ----------------------------------------------------------
// heaplimit's page is the program that tests/mem runs headless and DOSBox
// runs as HEAPLIM.EXE, with the same 4,096-byte heap. The lines it prints,
// as the page shows them under the screen, must be theirs
// (tests/mem/heap_limit.txt) line for line: the same new refused at the
// same count, the same MemAlloc sizes given and refused, the same free
// figures, the same block refusals.
async function heapLimit() {
  await guarded("heaplimit", async () => {
    const page = await openPage("heaplimit.html");
    const run = async () => {
      await page.waitForFunction(() => window.svgawin && svgawin.ended, { timeout: 30000 });
      return page.evaluate(() => {
        const box = document.getElementById("console");
        return { text: box.textContent, height: box.hidden ? 0 : box.getBoundingClientRect().height };
      });
    };
    const shown = await run();
    const expected = readFileSync(join(source, "tests", "mem", "heap_limit.txt"), "utf8");
    const [lines, wanted] = [shown.text.split("\n"), expected.split("\n")];
    const first = wanted.findIndex((line, i) => lines[i] !== line);
    const at = first >= 0 ? first : wanted.length;  // the page's lines go on past the end
    report(`heaplimit: the page shows the ${wanted.length - 1} lines of the host's and DOS's heap and blocks`,
           shown.text === expected && shown.height > 0,
           shown.height === 0 ? "the lines are not shown" :
           `line ${at + 1}: page ${JSON.stringify(lines[at])}, host and DOS ${JSON.stringify(wanted[at])}`);
    // A restart is a fresh PC: its lines replace the last run's.
    await page.click("#again");
    const again = await run();
    report("heaplimit: after a restart the page shows the new run's lines only", again.text === shown.text,
           `${again.text.split("\n").length - 1} lines`);
    report("heaplimit: no page errors", page.errors.length === 0, page.errors.join("; "));
    await page.close();
  });
}

// ---- The DOS page ------------------------------------------------------------------
async function dosPage() {
  await guarded("dos800", async () => {
    const page = await openPage("dos800.html");
    const golden = readPng(readFileSync(join(source, "tests", "demo", "golden", "demo800_start.png")));
    const canvasImage = async () => {
      const data = await page.evaluate(() => {
        const c = document.getElementById("screen");
        if (c.width !== 800 || c.height !== 600 || !window.svgawinDos || !svgawinDos.frames) return null;
        return Array.from(c.getContext("2d").getImageData(0, 0, 800, 600).data);
      });
      return data && { width: 800, height: 600, rgba: Uint8Array.from(data) };
    };
    // DOSBox runs in real time: look at its frames until the screen is
    // drawn in full (a frame may catch the first repaint half done).
    let best = Infinity, image = null;
    for (let i = 0; i < 240 && best !== 0; i++) {
      await new Promise((done) => setTimeout(done, 250));
      const error = await page.evaluate(() => window.svgawinDos && svgawinDos.error);
      if (error) throw new Error(error);
      image = await canvasImage();
      if (image) best = Math.min(best, differingPixels(image, golden));
    }
    report("dos800: DEMO800.EXE's start screen in DOSBox equals the golden image", best === 0,
           best === Infinity ? "no 800 x 600 frame" : `${best} pixels differ at best`);
    const box = await (await page.$("#screen")).boundingBox();
    // Form2's body brings it to the front, then Check 1.
    for (const [x, y] of [[260, 400], [300, 295]]) {
      await page.mouse.move(box.x + x + 0.5, box.y + y + 0.5, { steps: 4 });
      await new Promise((done) => setTimeout(done, 400));
      await page.mouse.down();
      await new Promise((done) => setTimeout(done, 200));
      await page.mouse.up();
      await new Promise((done) => setTimeout(done, 400));
    }
    let ticked = false, seen = -1;
    for (let i = 0; i < 80 && !ticked; i++) {
      await new Promise((done) => setTimeout(done, 250));
      image = await canvasImage();
      seen = image ? pixel(image, ...CheckTick) : -1;
      ticked = seen === Black;
    }
    report("dos800: a click on the check box ticks it", ticked,
           ticked ? "" : `the tick's pixel is ${seen.toString(16)}`);
    await page.close();
  });
}

// ---- Pass rates (--measure: not a test, figures for the README) ------------------------
async function measure(programs) {
  for (const name of programs) for (const query of ["", "?unpaced"]) {
    const demo = await openProgram(name, query);
    await demo.settle(2);
    const first = await demo.page.evaluate(() => [svgawin.passes, performance.now()]);
    await new Promise((done) => setTimeout(done, 5000));
    const last = await demo.page.evaluate(() => [svgawin.passes, performance.now()]);
    console.log(`${name}${query || " (paced)"}: ${Math.round(((last[0] - first[0]) * 1000) / (last[1] - first[1]))} passes/s`);
    await demo.page.close();
  }
}

try {
  const programs = ["demo800", "demo640", "records", "settings", "sketch", "windows", "catalogue", "viewer"]
    .filter((name) => existsSync(join(site, `${name}.html`)));
  if (args.includes("--measure")) {
    await measure(programs);
  } else {
    await Promise.all([
      ...programs.map((name) => (name.startsWith("demo") ? demoSession(name) : exampleSession(name))),
      ...(programs.includes("settings") ? [typing(), keyTable()] : []),
      controls(),
      ...(programs.includes("demo640") ? [driveFiles()] : []),
      ...(existsSync(join(site, "viewer.html")) ? [viewerFolder()] : []),
      ...(existsSync(join(site, "heaplimit.html")) ? [heapLimit()] : []),
      dosPage(),
    ]);
    // The unpaced pages last: each keeps a core busy, which would slow the
    // paced pages beside it.
    await Promise.all([...(programs.includes("settings") ? [unpacedInput()] : []), longIdle()]);
  }
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
if (!args.includes("--measure")) console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
