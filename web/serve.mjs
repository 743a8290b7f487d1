// Serves the browser pages on 127.0.0.1 until stopped (scripts/web.sh, and
// the browser tests on a port of their own). What it publishes, and nothing
// else (404 for the rest):
//   /                  the pages' files of the site folder (the web tree's
//                      site, or a build folder for svgawin-serve): .html,
//                      .js, .css, .wasm and .png files, not hidden ones (a
//                      build folder's cache, ninja file, compile commands
//                      and map files stay private)
//   /dos/DEMO800.EXE   the DOS tree's program, for dos800.html (the rest of
//                      that build tree, its cache, ninja file, compile
//                      commands and map files, stays private)
//   /emulators/NAME    the scripts and wasm of node_modules/emulators/dist
//                      that dos800.html loads (not its maps and symbols)
// A file is served only when its real path, symlinks resolved, lies inside
// the folder it is published from.
//
// It is a local server, so it guards itself as one:
// - GET and HEAD only (405 for any other method);
// - a request is answered only when its Host (or the authority of an
//   absolute-form target) is 127.0.0.1 or localhost at the port it listens
//   on (403 otherwise): a page of another site that makes its own name
//   resolve to 127.0.0.1 (DNS rebinding) sends its own name, and cannot
//   read the pages;
// - a target that is not a path with valid percent escapes is 400, and no
//   request, however malformed, ends the server;
// - files are streamed (each response holds a few chunks, never a whole
//   file), at most `maxConnections` connections are open at once (more are
//   closed as they come), and a connection that moves no byte for
//   `stallMilliseconds` is dropped, so slow or stalled clients cannot
//   grow its memory or keep it from answering.
//   node web/serve.mjs --site DIR --dos DIR [--port N]
import { createServer } from "node:http";
import { open, realpath } from "node:fs/promises";
import { pipeline } from "node:stream/promises";
import { dirname, extname, join, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

// The kinds of file the pages are made of, the only ones published from
// the site folder.
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".png": "image/png",
};

// What dos800.html needs of the DOS tree and of the emulators package.
const DosFiles = ["DEMO800.EXE"];
const EmulatorFiles = ["emulators.js", "wdosbox.js", "wdosbox.wasm", "wdosbox-x.js", "wdosbox-x.wasm",
                       "wdosbox-x-jspi.js", "wdosbox-x-jspi.wasm", "wlibzip.js", "wlibzip.wasm"];

export const DefaultMaxConnections = 128;
export const DefaultStallMilliseconds = 30000;

// The request target as the path's decoded segments and the authority of
// an absolute-form target (null for origin-form), or null when it is
// malformed. "*" (OPTIONS' asterisk form) has no segments.
export function parseTarget(target) {
  if (target === "*") return { authority: null, segments: null };
  let authority = null, rest = target;
  const absolute = /^http:\/\/([^/?#]*)(.*)$/i.exec(target);
  if (absolute) {
    authority = absolute[1];
    rest = absolute[2] || "/";
  }
  if (!rest.startsWith("/")) return null;
  const query = rest.search(/[?#]/);
  const path = query < 0 ? rest : rest.slice(0, query);
  const segments = [];
  for (const raw of path.slice(1).split("/")) {
    try {
      segments.push(decodeURIComponent(raw));
    } catch {
      return null;  // a % not followed by two hex digits, or bytes that are not UTF-8
    }
  }
  return { authority, segments };
}

// True for 127.0.0.1 or localhost at `port` (the port may be left out only
// where it is HTTP's own, 80).
export function loopbackHost(host, port) {
  const match = /^(127\.0\.0\.1|localhost)(?::(\d{1,5}))?$/i.exec(host || "");
  if (!match) return false;
  return match[2] === undefined ? port === 80 : Number(match[2]) === port;
}

// The published folders: the site folder whole, the others by name.
function publishedFolders({ site, dos, emulatorsDir }) {
  return {
    site: resolve(site),
    named: new Map([["dos", { root: resolve(dos), names: new Set(DosFiles) }],
                    ["emulators", { root: resolve(emulatorsDir), names: new Set(EmulatorFiles) }]]),
  };
}

// The file a target's segments name and the folder it is published from,
// or null. "/" is index.html; empty, "." and ".." segments and segments
// holding a separator or a NUL name nothing.
function publishedPath(folders, segments) {
  if (segments.length === 1 && segments[0] === "") segments = ["index.html"];
  if (segments.some((s) => s === "" || s === "." || s === ".." || /[/\\\0]/.test(s))) return null;
  const named = folders.named.get(segments[0]);
  if (named) {
    return segments.length === 2 && named.names.has(segments[1])
      ? { root: named.root, path: join(named.root, segments[1]) } : null;
  }
  if (segments.some((s) => s.startsWith(".")) || !(extname(segments.at(-1)) in types)) return null;
  return { root: folders.site, path: join(folders.site, ...segments) };
}

// The open file when it is a regular file whose real path lies inside its
// real folder, else null.
async function openPublished(found) {
  let handle = null;
  try {
    const [root, path] = await Promise.all([realpath(found.root), realpath(found.path)]);
    if (!path.startsWith(root + sep)) return null;
    handle = await open(path, "r");
    const info = await handle.stat();
    if (!info.isFile()) throw new Error("not a file");
    return { handle, size: info.size, path };
  } catch {
    if (handle) await handle.close().catch(() => {});
    return null;
  }
}

function refuse(response, status, message, headers = {}) {
  const body = message + "\n";
  response.writeHead(status, { "Content-Type": "text/plain; charset=utf-8",
                               "Content-Length": Buffer.byteLength(body), ...headers });
  response.end(body);
}

async function answer(request, response, folders, port) {
  const target = parseTarget(request.url);
  if (!target) return refuse(response, 400, "malformed request target");
  if (!loopbackHost(target.authority ?? request.headers.host, port))
    return refuse(response, 403, "this server answers only for 127.0.0.1 and localhost");
  if (request.method !== "GET" && request.method !== "HEAD")
    return refuse(response, 405, "only GET and HEAD", { Allow: "GET, HEAD" });
  if (!target.segments) return refuse(response, 400, "malformed request target");
  const found = publishedPath(folders, target.segments);
  const file = found && (await openPublished(found));
  if (!file) return refuse(response, 404, "not found");
  try {
    response.writeHead(200, {
      "Content-Type": types[extname(file.path)] || "application/octet-stream",
      "Content-Length": file.size,
      "Cache-Control": "no-store",
      "X-Content-Type-Options": "nosniff",
    });
    if (request.method === "HEAD") response.end();
    else await pipeline(file.handle.createReadStream({ autoClose: false }), response);
  } finally {
    await file.handle.close().catch(() => {});
  }
}

export function startServer({ site, dos, port = 0, emulatorsDir,
                              maxConnections = DefaultMaxConnections,
                              stallMilliseconds = DefaultStallMilliseconds }) {
  const folders = publishedFolders({ site, dos, emulatorsDir });
  const server = createServer({ headersTimeout: 10000, requestTimeout: 20000 });
  server.on("request", (request, response) => {
    answer(request, response, folders, server.address().port).catch(() => {
      // A client gone mid-response, or a file that vanished: end this
      // response only.
      if (!response.headersSent) refuse(response, 500, "cannot read the file");
      else response.destroy();
    });
  });
  server.maxConnections = maxConnections;
  server.setTimeout(stallMilliseconds);  // with no listener, a stalled socket is destroyed
  return new Promise((ready, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => ready(server));
  });
}

// The command line: every option once with its value, the port a plain
// decimal number. Returns the options or a one-line error.
export function parseOptions(args) {
  const options = {}, known = { "--site": "site", "--dos": "dos", "--port": "port" };
  for (let i = 0; i < args.length; i += 2) {
    const key = known[args[i]];
    if (!key) return { error: `unknown option ${JSON.stringify(args[i])}` };
    if (i + 1 >= args.length) return { error: `${args[i]} needs a value` };
    if (key in options) return { error: `${args[i]} given twice` };
    options[key] = args[i + 1];
  }
  if (!options.site || !options.dos) return { error: "--site DIR and --dos DIR are needed" };
  if (options.port === undefined) options.port = "8800";
  if (!/^[0-9]{1,5}$/.test(options.port) || Number(options.port) < 1 || Number(options.port) > 65535)
    return { error: `--port ${JSON.stringify(options.port)}: not a port number (1 to 65535, in decimal)` };
  options.port = Number(options.port);
  return options;
}

const here = dirname(fileURLToPath(import.meta.url));
if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const options = parseOptions(process.argv.slice(2));
  if (options.error) {
    console.error(`serve.mjs: ${options.error} (usage: node web/serve.mjs --site DIR --dos DIR [--port N])`);
    process.exit(2);
  }
  const server = await startServer({
    ...options, emulatorsDir: join(here, "..", "node_modules", "emulators", "dist"),
  }).catch((error) => {
    console.error(`serve.mjs: cannot listen on 127.0.0.1:${options.port}: ${error.message}`);
    process.exit(1);
  });
  console.log(`svgawin pages at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
