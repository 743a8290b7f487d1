// DEMO800.EXE, the project's own real-mode build, in DOSBox (the npm
// package `emulators`, served from /emulators/ by web/serve.mjs) with the
// S3 adapter and XMS, as the DOSBox tests run it. DOSBox runs in real time
// in a worker; its frames are drawn into the canvas as they come, with red
// and blue put back in place (its 32-bit frames carry them swapped). The
// mouse goes over as absolute positions, the keys as key events.
"use strict";
(async function () {
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const status = document.getElementById("status");
  const scaleSelect = document.getElementById("scale");
  let scale = 1;
  const fit = () => {
    canvas.style.width = canvas.width * scale + "px";
    canvas.style.height = canvas.height * scale + "px";
  };
  scaleSelect.addEventListener("change", () => { scale = parseInt(scaleSelect.value, 10); fit(); });
  fit();
  const page = (window.svgawinDos = { frames: 0, width: 0, height: 0, ci: null, error: null });
  if (!window.emulators) {
    page.error = "the emulators package is not installed (run npm ci in the source folder)";
    status.textContent = page.error;
    return;
  }
  emulators.pathPrefix = "emulators/";
  const response = await fetch("dos/DEMO800.EXE");
  if (!response.ok) {
    page.error = "dos/DEMO800.EXE: " + response.status;
    status.textContent = page.error;
    return;
  }
  const exe = new Uint8Array(await response.arrayBuffer());
  const dosboxConf = [
    "[sdl]", "autolock=false", "[dosbox]", "machine=svga_s3", "memsize=16",
    "[cpu]", "core=auto", "cycles=max", "[dos]", "xms=true",
    "[autoexec]", "mount c .", "c:", "DEMO800.EXE", "",
  ].join("\n");
  const ci = await emulators.dosboxWorker([
    { dosboxConf, jsdosConf: { version: emulators.version } },
    { path: "DEMO800.EXE", contents: exe },
  ]);
  page.ci = ci;
  status.textContent = "running";
  const events = ci.events();
  let image = null;
  events.onFrameSize((width, height) => {
    page.width = canvas.width = width;
    page.height = canvas.height = height;
    image = context.createImageData(width, height);
    fit();
  });
  events.onFrame((rgb, rgba) => {
    const width = ci.width(), height = ci.height();
    if (!image || image.width !== width || image.height !== height) {
      page.width = canvas.width = width;
      page.height = canvas.height = height;
      image = context.createImageData(width, height);
      fit();
    }
    const to = image.data;
    if (rgba) {
      for (let i = 0; i < to.length; i += 4) {
        to[i] = rgba[i + 2]; to[i + 1] = rgba[i + 1]; to[i + 2] = rgba[i]; to[i + 3] = 255;
      }
    } else if (rgb) {
      for (let i = 0, j = 0; i < to.length; i += 4, j += 3) {
        to[i] = rgb[j + 2]; to[i + 1] = rgb[j + 1]; to[i + 2] = rgb[j]; to[i + 3] = 255;
      }
    }
    context.putImageData(image, 0, 0);
    page.frames++;
  });
  events.onExit(() => { status.textContent = "DOSBox ended"; });

  const position = (event) => {
    const box = canvas.getBoundingClientRect();
    return [Math.min(1, Math.max(0, (event.clientX - box.left) / box.width)),
            Math.min(1, Math.max(0, (event.clientY - box.top) / box.height))];
  };
  const held = new Set();
  canvas.addEventListener("mousemove", (event) => ci.sendMouseMotion(...position(event)));
  canvas.addEventListener("mousedown", (event) => {
    event.preventDefault();
    held.add(event.button);
    ci.sendMouseMotion(...position(event));
    ci.sendMouseButton(event.button, true);
  });
  window.addEventListener("mouseup", (event) => {
    if (!held.delete(event.button)) return;
    ci.sendMouseMotion(...position(event));
    ci.sendMouseButton(event.button, false);
  });
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());
  document.addEventListener("keydown", (event) => {
    if (event.repeat || event.ctrlKey || event.metaKey || event.altKey) return;
    if (event.target.closest && event.target.closest("button, select, input")) return;
    ci.simulateKeyPress(257);  // Enter: the program ends on any key
  });
})().catch((error) => {
  window.svgawinDos = Object.assign(window.svgawinDos || {}, { error: String(error) });
  document.getElementById("status").textContent = String(error);
});
