// An outside program's page, as its user serves and opens it: the build
// folder served by the installed svgawin-serve, <name>.html opened in
// headless Chromium (puppeteer-core). The page's start screen must be the
// host program's: the page's recording, with the shot it took, replays on
// the host program headless to the canvas, pixel for pixel. The page must
// also have its controls and its console API (svgawin.passes,
// svgawin.recording()).
// Prints one line per check; exits 1 on a failure, 77 (skipped) when
// chromium or the npm packages are missing.
//   node page_test.mjs --serve PREFIX/bin/svgawin-serve --folder BUILD --program NAME
//                      --modules NODE_MODULES --work DIR [--file SHIPPED]
import { spawn, spawnSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const args = process.argv.slice(2);
const option = (flag) => {
  const at = args.indexOf(flag);
  if (at < 0 || at + 1 >= args.length) {
    console.error(`page_test.mjs: ${flag} is missing`);
    process.exit(2);
  }
  return args[at + 1];
};
const serve = option("--serve"), folder = option("--folder"), name = option("--program");
const modules = option("--modules"), work = option("--work");
// A file the program ships (svgawin_add_program FILES): it must be on the
// page's drive C: with the bytes it has in the project.
const shipped = args.includes("--file") ? option("--file") : null;
const chromium = process.env.SVGAWIN_CHROMIUM ||
  spawnSync("sh", ["-c", "command -v chromium || command -v chromium-browser"], { encoding: "utf8" })
    .stdout.trim();
if (!chromium) { console.log("page test skipped: chromium is not installed"); process.exit(77); }
if (!existsSync(join(modules, "puppeteer-core")) || !existsSync(join(modules, "pngjs"))) {
  console.log("page test skipped: the npm packages are not installed (scripts/setup.sh)");
  process.exit(77);
}
const load = (path) => import(pathToFileURL(path).href);
const puppeteer = (await load(join(modules, "puppeteer-core", "lib", "esm", "puppeteer",
                                   "puppeteer-core.js"))).default;
const { PNG } = (await load(join(modules, "pngjs", "lib", "png.js"))).default;

let failed = 0;
function check(what, ok, detail = "") {
  if (!ok) failed++;
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${!ok && detail ? ": " + detail : ""}`);
}

// The server on a port of its own choosing: a few tries at random ports.
async function startServer() {
  for (let attempt = 0; attempt < 5; attempt++) {
    const port = 20000 + Math.floor(Math.random() * 20000);
    const server = spawn(serve, [folder, "--port", String(port)], { stdio: ["ignore", "pipe", "pipe"] });
    const up = await new Promise((resolve) => {
      let out = "";
      server.stdout.on("data", (data) => { out += data; if (out.includes("http://")) resolve(true); });
      server.on("exit", () => resolve(false));
      setTimeout(() => resolve(false), 10000);
    });
    if (up) return { server, base: `http://127.0.0.1:${port}/` };
    server.kill();
  }
  throw new Error("svgawin-serve did not start");
}

const { server, base } = await startServer();
const profile = mkdtempSync(join(tmpdir(), "svgawin-page-"));
const flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`];
if (process.getuid?.() === 0) flags.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: flags });
try {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  const response = await page.goto(`${base}${name}.html`);
  check(`${name}.html is served`, response.status() === 200, `status ${response.status()}`);
  await page.waitForFunction(() => window.svgawin && window.svgawin.ready, { timeout: 30000 });
  const controls = await page.evaluate(() => ["scale", "restart", "download"]
    .filter((id) => !document.getElementById(id)));
  check("the page has the scale, restart and recording controls", controls.length === 0,
        `missing ${controls.join(", ")}`);

  await page.evaluate(() => svgawin.pause(3, "start.png"));
  const canvas = readPng(await (await page.$("#screen")).screenshot());
  const passes = await page.evaluate(() => svgawin.passes);
  const recording = await page.evaluate(() => svgawin.recording());
  await page.evaluate(() => svgawin.resume());
  check("svgawin.passes counts the main-loop passes", Number.isInteger(passes) && passes > 0,
        `passes ${passes}`);
  check("svgawin.recording() is a recording with the shot",
        recording.startsWith("#") && /^shot start\.png$/m.test(recording), recording.slice(0, 200));

  rmSync(work, { recursive: true, force: true });
  mkdirSync(work, { recursive: true });
  writeFileSync(join(work, "recording.txt"), recording);
  const run = spawnSync(join(folder, name), ["--headless", "--script", "recording.txt"],
                        { cwd: work, encoding: "utf8" });
  check("the host program replays the page's recording", run.status === 0,
        `status ${run.status}: ${run.stderr}`);
  if (run.status === 0) {
    const host = readPng(readFileSync(join(work, "start.png")));
    const differing = differingPixels(host, canvas);
    if (differing !== 0) writeFileSync(join(work, "page-start.png"), writePng(canvas));
    check("the page's start screen is the host program's", differing === 0,
          `${differing} pixels differ (see ${work})`);
  }
  if (shipped) {
    const dosName = "C:\\" + shipped.split("/").pop().toUpperCase();
    const bytes = await page.evaluate((file) => svgawin.fileBytes(file), dosName);
    const expected = Array.from(readFileSync(shipped));
    check(`the page's drive C: holds ${dosName}`, bytes !== null &&
          bytes.length === expected.length && bytes.every((b, i) => b === expected[i]),
          bytes === null ? `drive C: holds ${JSON.stringify(await page.evaluate(() => svgawin.files()))}`
                         : "other bytes");
  }
  check("the page raised no error", errors.length === 0, errors.join("; "));
} finally {
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);

function readPng(data) {
  const png = PNG.sync.read(data);
  return { width: png.width, height: png.height, rgba: png.data };
}
function writePng(image) {
  const png = new PNG({ width: image.width, height: image.height });
  image.rgba.copy(png.data);
  return PNG.sync.write(png);
}
function differingPixels(a, b) {
  if (a.width !== b.width || a.height !== b.height) return Infinity;
  let count = 0;
  for (let i = 0; i < a.rgba.length; i += 4)
    if (a.rgba[i] !== b.rgba[i] || a.rgba[i + 1] !== b.rgba[i + 1] || a.rgba[i + 2] !== b.rgba[i + 2]) count++;
  return count;
}
