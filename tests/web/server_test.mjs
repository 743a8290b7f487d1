// The page server (web/serve.mjs) over a fixture of its three folders, by
// raw requests, as a browser or anything else on the machine may send them:
// - a table of requests and the status each gets: published files 200,
//   the DOS build tree's other files, maps, traversal, symlinks out of a
//   published folder 404, malformed targets 400, methods other than GET and
//   HEAD 405, a Host other than the loopback name and port 403, huge
//   headers 431; the server answers after every one of them;
// - a few hundred clients that stall while taking a large file: the
//   server's resident memory stays under a bound, it keeps at most its
//   connection bound open, and it answers again once it drops them;
// - the command lines of serve.mjs and scripts/web.sh, each refused in one
//   line before anything starts (web.sh before it installs or builds).
// Prints one line per case and "N passed, N failed"; exits 1 on a failure.
//   node tests/web/server_test.mjs --source DIR [--work DIR]
import { spawn, spawnSync } from "node:child_process";
import { chmodSync, copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync,
         symlinkSync, writeFileSync } from "node:fs";
import { connect } from "node:net";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const args = process.argv.slice(2);
const option = (flag, fallback) => {
  const at = args.indexOf(flag);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
};
const here = dirname(fileURLToPath(import.meta.url));
const source = resolve(option("--source", join(here, "..", "..")));
const serveScript = join(source, "web", "serve.mjs");
const work = resolve(option("--work", mkdtempSync(join(tmpdir(), "svgawin-server-"))));
rmSync(work, { recursive: true, force: true });
mkdirSync(work, { recursive: true });

let passed = 0, failed = 0;
function report(name, ok, detail = "") {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? "ok  " : "FAIL"} ${name}${!ok && detail ? ": " + detail : ""}`);
}
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// ---- The fixture: the three published folders and what lies around them ----
const BigSize = 8 << 20;  // about the DOSBox-X wasm's size
const site = join(work, "site"), dos = join(work, "dos"), emulators = join(work, "emulators");
for (const folder of [site, join(site, "shots"), dos, join(dos, "CMakeFiles"), emulators,
                      join(emulators, "types"), join(work, "private")])
  mkdirSync(folder, { recursive: true });
const files = {
  [join(site, "index.html")]: "<p>index</p>\n",
  [join(site, "demo800.js")]: "// page\n",
  [join(site, "shots", "demo800.png")]: "png",
  // A build folder served as the site (svgawin-serve) holds more than pages.
  [join(site, "CMakeCache.txt")]: "CMAKE_HOME_DIRECTORY:INTERNAL=/home/someone/app\n",
  [join(site, "build.ninja")]: "rule cc\n",
  [join(site, "compile_commands.json")]: "[]\n",
  [join(site, "hello.map")]: "map\n",
  [join(site, ".hidden.html")]: "hidden\n",
  [join(dos, "DEMO800.EXE")]: "MZ program",
  [join(dos, "CMakeCache.txt")]: "CMAKE_HOME_DIRECTORY:INTERNAL=/home/someone/svgawin\n",
  [join(dos, "build.ninja")]: "rule cc\n",
  [join(dos, "compile_commands.json")]: "[]\n",
  [join(dos, "DEMO800.map")]: "map\n",
  [join(dos, "CMakeFiles", "rules.ninja")]: "rule\n",
  [join(emulators, "emulators.js")]: "// emulators\n",
  [join(emulators, "emulators.js.map")]: "{}\n",
  [join(emulators, "wdosbox-x.js.symbols")]: "symbols\n",
  [join(emulators, "types", "index.d.ts")]: "export {};\n",
  [join(work, "secret.txt")]: "secret\n",
  [join(work, "private", "key.txt")]: "key\n",
};
for (const [path, text] of Object.entries(files)) writeFileSync(path, text);
writeFileSync(join(emulators, "wdosbox-x.wasm"), Buffer.alloc(BigSize, 7));
symlinkSync(join(work, "secret.txt"), join(site, "out.html"));     // a file out of the site
symlinkSync(join(work, "private"), join(site, "private"));         // a folder out of it
symlinkSync(join(site, "index.html"), join(site, "same.html"));    // one inside it
symlinkSync(join(work, "secret.txt"), join(dos, "LINK.EXE"));
symlinkSync(join(work, "secret.txt"), join(emulators, "wlibzip.js"));  // a published name, out

// ---- A server of its own: a child process, so its memory can be read -------
async function startChild(settings = {}) {
  const code = `const { startServer } = await import(process.argv[1]);
                const server = await startServer(JSON.parse(process.argv[2]));
                console.log(server.address().port, server.address().address);`;
  const child = spawn(process.execPath, ["--input-type=module", "-e", code,
                                         pathToFileURL(serveScript).href,
                                         JSON.stringify({ site, dos, emulatorsDir: emulators, ...settings })],
                      { stdio: ["ignore", "pipe", "pipe"] });
  let errors = "";
  child.stderr.on("data", (data) => { errors += data; });
  const [port, address] = await new Promise((ready, fail) => {
    let out = "";
    child.stdout.on("data", (data) => {
      out += data;
      if (out.includes("\n")) ready(out.trim().split(" "));
    });
    child.once("exit", (status) => fail(new Error(`the server ended (${status}): ${errors}`)));
  });
  child.removeAllListeners("exit");
  // The first line of what it printed, the reason it ended.
  return { child, port: Number(port), address, errors: () => errors.split("\n").find((line) => /Error/.test(line)) || errors, alive: () => child.exitCode === null && child.signalCode === null };
}

// One request as raw text; resolves with the status, headers and body
// length (status 0: the connection closed with no answer).
function request(port, text, timeout = 5000) {
  return new Promise((done) => {
    const socket = connect(port, "127.0.0.1");
    const chunks = [];
    const timer = setTimeout(() => socket.destroy(), timeout);
    socket.on("data", (chunk) => chunks.push(chunk));
    socket.on("error", () => {});
    socket.on("close", () => {
      clearTimeout(timer);
      const all = Buffer.concat(chunks);
      const split = all.indexOf("\r\n\r\n");
      const head = (split < 0 ? all : all.subarray(0, split)).toString("latin1");
      const status = Number((/^HTTP\/1\.1 (\d{3})/.exec(head) || [0, 0])[1]);
      const headers = {};
      for (const line of head.split("\r\n").slice(1)) {
        const colon = line.indexOf(":");
        if (colon > 0) headers[line.slice(0, colon).toLowerCase()] = line.slice(colon + 1).trim();
      }
      done({ status, headers, bodyLength: split < 0 ? 0 : all.length - split - 4 });
    });
    socket.write(text);
  });
}
const get = (port, target, { method = "GET", host = `127.0.0.1:${port}`, extra = "" } = {}) =>
  request(port, `${method} ${target} HTTP/1.1\r\n${host === null ? "" : `Host: ${host}\r\n`}` +
                `${extra}Connection: close\r\n\r\n`);

// ---- Requests ---------------------------------------------------------------------
async function requests() {
  const server = await startChild();
  const { port } = server;
  report("the server listens on 127.0.0.1 only", server.address === "127.0.0.1", server.address);
  const cases = [
    // Published files, and HEAD's headers without the body.
    { target: "/", status: 200, length: files[join(site, "index.html")].length },
    { target: "/index.html?x=%zz&y", status: 200 },  // the query is not the file's name
    { target: "/shots/demo800.png", status: 200 },
    { target: "/same.html", status: 200 },
    { target: "/dos/DEMO800.EXE", status: 200 },
    { target: "/emulators/emulators.js", status: 200 },
    { target: "/emulators/wdosbox-x.wasm", method: "HEAD", status: 200, length: 0,
      contentLength: String(BigSize) },
    { target: `http://127.0.0.1:${port}/demo800.js`, status: 200 },
    { target: `http://localhost:${port}/`, host: "elsewhere.example", status: 200 },
    { target: "/", host: `localhost:${port}`, status: 200 },
    // Malformed targets.
    ...["/%", "/%E0%A4%A", "/dos/%zz", "http://x/%", "/%c0%af", "/a%2", "*", "index.html"]
      .map((target) => ({ target, status: 400 })),
    // Not published, or not there.
    ...["//", "/dos/", "/dos/CMakeCache.txt", "/dos/build.ninja", "/dos/compile_commands.json",
        "/dos/DEMO800.map", "/dos/CMakeFiles/rules.ninja", "/dos/LINK.EXE", "/emulators/",
        "/emulators/emulators.js.map", "/emulators/wdosbox-x.js.symbols",
        "/emulators/types/index.d.ts", "/emulators/wlibzip.js", "/out.html", "/private/key.txt", "/missing.html", "/shots",
        "/../secret.txt", "/%2e%2e/secret.txt", "/shots/..%2f..%2fsecret.txt", "/dos/..%2fsecret.txt",
        "/index.html%00", "/dos/%2e%2e/dos/CMakeCache.txt", "/shots/%2e%2e/index.html",
        "/.%2e/secret.txt", "/shots%5c..%5cindex.html", "/CMakeCache.txt", "/build.ninja",
        "/compile_commands.json", "/hello.map", "/.hidden.html", "/%2ehidden.html"]
      .map((target) => ({ target, status: 404 })),
    // Methods.
    ...["POST", "PUT", "DELETE", "OPTIONS", "TRACE", "PATCH"]
      .map((method) => ({ target: "/index.html", method, status: 405, allow: "GET, HEAD" })),
    { target: "*", method: "OPTIONS", status: 405 },
    // Hosts: a site's own name resolved to 127.0.0.1, another port, none.
    { target: "/", host: "attacker.example", status: 403 },
    { target: "/", host: `attacker.example:${port}`, status: 403 },
    { target: "/", host: `127.0.0.1:${port + 1}`, status: 403 },
    { target: "/", host: "127.0.0.1", status: 403 },
    { target: "/", host: `127.0.0.2:${port}`, status: 403 },
    { target: "/", host: `[::1]:${port}`, status: 403 },
    { target: "http://attacker.example/", status: 403 },
    { target: "/", host: null, status: 400 },
    // Headers far beyond any browser's.
    { target: "/", extra: `X-Big: ${"a".repeat(20000)}\r\n`, status: 431 },
  ];
  for (const c of cases) {
    const answer = await get(port, c.target, c);
    const what = `${c.method || "GET"} ${c.target}` +
                 (c.host === null ? " (no Host)" : c.host !== undefined ? ` (Host ${c.host})` : "") +
                 (c.extra ? ` (${c.extra.length} bytes of headers)` : "");
    const problems = [];
    if (answer.status !== c.status) problems.push(`status ${answer.status}`);
    if (c.length !== undefined && answer.bodyLength !== c.length) problems.push(`${answer.bodyLength} body bytes`);
    if (c.contentLength && answer.headers["content-length"] !== c.contentLength)
      problems.push(`Content-Length ${answer.headers["content-length"]}`);
    if (c.allow && answer.headers.allow !== c.allow) problems.push(`Allow ${answer.headers.allow}`);
    const after = await get(port, "/");
    if (after.status !== 200 || !server.alive()) problems.push(`the server no longer answers: ${server.errors()}`);
    report(`${what} -> ${c.status}, and the server answers after it`, problems.length === 0, problems.join("; "));
  }
  const big = await get(port, "/emulators/wdosbox-x.wasm");
  report("the large file comes whole", big.status === 200 && big.bodyLength === BigSize,
         `status ${big.status}, ${big.bodyLength} bytes`);
  server.child.kill();
}

// ---- Slow clients ------------------------------------------------------------------
// Resident memory of a process, bytes (Linux's /proc).
function residentBytes(pid) {
  const match = /VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, "utf8"));
  return match ? Number(match[1]) * 1024 : 0;
}

async function slowClients() {
  if (!existsSync("/proc/self/status")) {
    report("slow clients: skipped (no /proc to read the resident memory from)", true);
    return;
  }
  const Clients = 300, StallMilliseconds = 2000, MaxConnections = 128;
  const MemoryBound = 200 << 20;  // the server alone is about 50 MB; whole files would be 2.4 GB
  const server = await startChild({ stallMilliseconds: StallMilliseconds, maxConnections: MaxConnections });
  const baseline = residentBytes(server.child.pid);
  let peak = baseline;
  const sampler = setInterval(() => { peak = Math.max(peak, residentBytes(server.child.pid)); }, 20);
  // Each asks for the large file and stops reading at its first bytes.
  // Answered: given bytes; served: answered and still open (at its most).
  let answered = 0, closed = 0, serving = 0, mostServed = 0;
  const sockets = [];
  const settled = [];
  for (let i = 0; i < Clients; i++) {
    const socket = connect(server.port, "127.0.0.1");
    sockets.push(socket);
    let given = false;
    settled.push(new Promise((done) => {
      socket.once("data", () => {
        given = true;
        answered++;
        mostServed = Math.max(mostServed, ++serving);
        socket.pause();
        done();
      });
      socket.on("error", () => {});
      socket.once("close", () => {
        if (given) serving--;
        else closed++;
        done();
      });
    }));
    socket.write(`GET /emulators/wdosbox-x.wasm HTTP/1.1\r\nHost: 127.0.0.1:${server.port}\r\n\r\n`);
  }
  await Promise.race([Promise.all(settled), sleep(15000)]);
  await sleep(500);
  const held = peak;
  console.log(`     ${Clients} stalled clients: ${answered} answered (${mostServed} at once), ` +
              `${closed} closed unanswered; resident ` +
              `${(baseline / 1048576).toFixed(0)} MB before, ${(held / 1048576).toFixed(0)} MB at most`);
  report(`${Clients} stalled clients of a ${BigSize >> 20} MB file: the server stays under ${MemoryBound >> 20} MB resident`,
         held < MemoryBound, `${(held / 1048576).toFixed(0)} MB (from ${(baseline / 1048576).toFixed(0)} MB)`);
  report(`at most ${MaxConnections} of them are served at once, the rest closed`,
         mostServed > 0 && mostServed <= MaxConnections && answered + closed >= Clients,
         `${mostServed} served at once; ${answered} answered, ${closed} closed unanswered, ` +
         `${Clients - answered - closed} neither`);
  // The stalled connections are dropped, and the server answers again.
  let again = { status: 0 };
  const deadline = Date.now() + StallMilliseconds + 8000;
  while (again.status !== 200 && Date.now() < deadline) {
    again = await get(server.port, "/emulators/wdosbox-x.wasm");
    if (again.status !== 200) await sleep(200);
  }
  clearInterval(sampler);
  report("the server answers in full once it has dropped the stalled clients",
         again.status === 200 && again.bodyLength === BigSize && server.alive(),
         `status ${again.status}, ${again.bodyLength} bytes; ${server.errors()}`);
  for (const socket of sockets) socket.destroy();
  server.child.kill();
}

// ---- Command lines -------------------------------------------------------------------
function commandLines() {
  const good = ["--site", site, "--dos", dos];
  const cases = [
    [["--port", "1e4"]], [["--port", "0x1F90"]], [["--port", "+80"]], [["--port", "-1"]],
    [["--port", "0"]], [["--port", "65536"]], [["--port", "80.0"]], [["--port", " 80"]],
    [["--port", ""]], [["--port"]], [["--port", "8800", "--port", "8801"]], [["--verbose"]],
  ];
  for (const [extra] of cases) {
    const run = spawnSync(process.execPath, [serveScript, ...good, ...extra], { encoding: "utf8", timeout: 5000 });
    const lines = run.stderr.split("\n").filter(Boolean);
    report(`serve.mjs ${extra.map((a) => JSON.stringify(a)).join(" ")} is refused in one line`,
           run.status === 2 && lines.length === 1, run.status === null ? "it started serving" :
             `status ${run.status}: ${run.stderr}`);
  }
  for (const missing of [["--site", site], ["--dos", dos], ["--site"]]) {
    const run = spawnSync(process.execPath, [serveScript, ...missing], { encoding: "utf8", timeout: 5000 });
    report(`serve.mjs ${missing.length === 1 ? "--site with no value" : `with only ${missing[0]}`} is refused`,
           run.status === 2 && run.stderr.split("\n").filter(Boolean).length === 1,
           `status ${run.status}: ${run.stderr}`);
  }
  // web.sh in a copy of its folder whose setup and build only leave a mark:
  // a refused option leaves none.
  const copy = join(work, "checkout");
  mkdirSync(join(copy, "scripts"), { recursive: true });
  copyFileSync(join(source, "scripts", "web.sh"), join(copy, "scripts", "web.sh"));
  const mark = join(copy, "installed");
  for (const name of ["setup.sh", "build.sh"]) {
    writeFileSync(join(copy, "scripts", name), `#!/bin/sh\ntouch "${mark}"\nexit 1\n`);
    chmodSync(join(copy, "scripts", name), 0o755);
  }
  const webCases = [
    { args: ["--port", "abc"], status: 2 }, { args: ["--port", "1e4"], status: 2 },
    { args: ["--port", "0x1F90"], status: 2 }, { args: ["--port", "70000"], status: 2 },
    { args: ["--port", "0"], status: 2 }, { args: ["--port"], status: 2 }, { args: ["--open"], status: 2 },
    // The control: good options go on to the setup.
    { args: ["--port", "8123"], status: 1, installs: true }, { args: [], status: 1, installs: true },
  ];
  for (const c of webCases) {
    rmSync(mark, { force: true });
    const run = spawnSync("bash", [join(copy, "scripts", "web.sh"), ...c.args], { encoding: "utf8", timeout: 10000 });
    const installed = existsSync(mark);
    const oneLine = run.stderr.split("\n").filter(Boolean).length === 1;
    report(`web.sh ${c.args.join(" ") || "(no options)"} ${c.installs ? "goes on to install" : "is refused in one line before installing"}`,
           run.status === c.status && installed === !!c.installs && (c.installs || oneLine),
           `status ${run.status}, ${installed ? "installed" : "nothing installed"}: ${run.stderr}`);
  }
}

try {
  await requests();
  await slowClients();
  commandLines();
} catch (error) {
  report("server tests", false, error.stack);
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
