// Serves the browser pages on 127.0.0.1 until stopped (scripts/web.sh, and
// the browser tests on a port of their own):
//   /                  the site folder of a web tree (index.html, the pages)
//   /dos/DEMO800.EXE   the DOS tree's program, for dos800.html
//   /emulators/        node_modules/emulators/dist, for dos800.html
// Only files under those three folders are served; anything else is 404.
//   node web/serve.mjs --site DIR --dos DIR [--port N]
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep, dirname } from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".png": "image/png",
  ".json": "application/json", ".map": "application/json",
};

// A file under `root` for the path below a mount, or null.
function under(root, rest) {
  const path = normalize(join(root, decodeURIComponent(rest)));
  return path === root || path.startsWith(root + sep) ? path : null;
}

export function startServer({ site, dos, port = 0, emulatorsDir }) {
  const mounts = [
    ["/emulators/", resolve(emulatorsDir)],
    ["/dos/", resolve(dos)],
    ["/", resolve(site)],
  ];
  const server = createServer(async (request, response) => {
    let path = null;
    const url = new URL(request.url, "http://localhost");
    let name = url.pathname === "/" ? "/index.html" : url.pathname;
    for (const [prefix, root] of mounts) {
      if (name.startsWith(prefix)) {
        path = under(root, name.slice(prefix.length));
        break;
      }
    }
    try {
      if (!path || !(await stat(path)).isFile()) throw new Error("not a file");
      const body = await readFile(path);
      response.writeHead(200, {
        "Content-Type": types[extname(path)] || "application/octet-stream",
        "Cache-Control": "no-store",
      });
      response.end(body);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain" });
      response.end("not found\n");
    }
  });
  return new Promise((ready, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => ready(server));
  });
}

const here = dirname(fileURLToPath(import.meta.url));
if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (flag, fallback) => {
    const at = args.indexOf(flag);
    return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
  };
  const port = Number(option("--port", "8800"));
  if (!Number.isInteger(port) || port < 1 || port > 65535) {
    console.error(`serve.mjs: bad port ${option("--port")}`);
    process.exit(2);
  }
  const site = option("--site"), dos = option("--dos");
  if (!site || !dos) {
    console.error("usage: node web/serve.mjs --site DIR --dos DIR [--port N]");
    process.exit(2);
  }
  const server = await startServer({
    site, dos, port, emulatorsDir: join(here, "..", "node_modules", "emulators", "dist"),
  }).catch((error) => {
    console.error(`serve.mjs: cannot listen on 127.0.0.1:${port}: ${error.message}`);
    process.exit(1);
  });
  console.log(`svgawin pages at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
