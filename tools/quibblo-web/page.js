// Runs the demo game (quibblo-web.wasm) in the canvas: the browser's clock
// and the canvas's mouse input go in, each frame goes out through
// putImageData and each event line through console.log and, when the page
// is served by serve.py, a POST to /events. Besides the game's own lines the
// page reports "zoom N" at the start and whenever the device pixel ratio
// changes (browser zoom N %): the game's pixels reach the screen unchanged
// only at "zoom 100".
"use strict";

const kWidth = 700;
const kHeight = 500;
const kTickMs = 30;
const kMaxPlace = 4000;

// A place on the page from a URL parameter: a whole number of pixels, or the
// default when the parameter is missing or out of range.
function placeParameter(params, name, fallback) {
  const text = params.get(name);
  if (text === null || !/^[0-9]{1,4}$/.test(text)) {
    return fallback;
  }
  const value = Number(text);
  return value <= kMaxPlace ? value : fallback;
}

// Sends event lines to the serving program in order, one request at a time.
// A server without /events (any plain static server) ends the sending.
class EventSender {
  constructor() {
    this.pending = [];
    this.busy = false;
    this.enabled = true;
  }

  add(lines) {
    if (!this.enabled) {
      return;
    }
    this.pending.push(...lines);
    this.flush();
  }

  flush() {
    if (this.busy || this.pending.length === 0) {
      return;
    }
    const body = this.pending.join("\n") + "\n";
    this.pending = [];
    this.busy = true;
    fetch("events", { method: "POST", body: body, headers: { "Content-Type": "text/plain" } })
      .then((response) => { if (!response.ok) { this.enabled = false; } })
      .catch(() => { this.enabled = false; })
      .finally(() => { this.busy = false; this.flush(); });
  }
}

// Shows why the game cannot start instead of the game. The problem names
// the parameter as quibblo-sim's option ("--seed ..."); the page says "seed".
function showProblem(text) {
  const message = text.replace(/^--/, "");
  const box = document.getElementById("problem");
  box.textContent = message;
  box.hidden = false;
  document.getElementById("stage").hidden = true;
  console.error("quibblo-web: " + message);
}

function startPage(Module) {
  const params = new URLSearchParams(window.location.search);
  const canvas = document.getElementById("game");
  const left = placeParameter(params, "left", 24);
  const top = placeParameter(params, "top", 0);
  canvas.style.left = left + "px";
  canvas.style.top = top + "px";
  // The stage holds the canvas with a margin, so a canvas placed beyond the
  // window makes the page scrollable. "scroll" starts the page scrolled down
  // by that much, with a window's height of room below the canvas so that
  // the canvas can be scrolled partly out of view.
  const scroll = placeParameter(params, "scroll", 0);
  const stage = document.getElementById("stage");
  stage.style.width = (left + kWidth + 24) + "px";
  stage.style.height = (top + kHeight + (scroll > 0 ? window.innerHeight : 24)) + "px";
  window.scrollTo(0, scroll);
  const context = canvas.getContext("2d", { alpha: false });
  context.imageSmoothingEnabled = false;
  const sender = new EventSender();

  const now = () => performance.now();
  const started = Module.ccall("web_start", "number", ["string", "string", "number"],
                               [params.get("seed"), params.get("row-every"), now()]);
  if (!started) {
    showProblem(Module.UTF8ToString(Module._web_problem()));
    return;
  }

  let zoom = null;
  function report() {
    const lines = [];
    const zoomNow = Math.round(window.devicePixelRatio * 100);
    if (zoomNow !== zoom) {
      zoom = zoomNow;
      lines.push("zoom " + zoom);
    }
    const text = Module.UTF8ToString(Module._web_take_events());
    if (text.length > 0) {
      lines.push(...text.slice(0, -1).split("\n"));
    }
    if (lines.length === 0) {
      return;
    }
    for (const line of lines) {
      console.log(line);
    }
    sender.add(lines);
  }

  let frameDue = true;
  function draw() {
    frameDue = false;
    const pointer = Module._web_render();
    const pixels = new Uint8ClampedArray(Module.HEAPU8.buffer, pointer, kWidth * kHeight * 4);
    context.putImageData(new ImageData(pixels, kWidth, kHeight), 0, 0);
  }
  function redraw() {
    if (!frameDue) {
      frameDue = true;
      requestAnimationFrame(draw);
    }
  }

  // Game-area coordinates of a mouse event. The canvas is 700 x 500 CSS
  // pixels at every zoom; the scale keeps clicks right should a style ever
  // draw it at another size.
  function gamePoint(event) {
    const box = canvas.getBoundingClientRect();
    return [Math.floor((event.clientX - box.left) * kWidth / box.width),
            Math.floor((event.clientY - box.top) * kHeight / box.height)];
  }

  // While the button is down the canvas keeps the pointer, as a window
  // captures the mouse during a drag, so a release outside still arrives.
  canvas.addEventListener("pointerdown", (event) => {
    if (event.button !== 0) {
      return;
    }
    canvas.setPointerCapture(event.pointerId);
    event.preventDefault();
    Module._web_pointer_down(...gamePoint(event));
    report();
    redraw();
  });
  canvas.addEventListener("pointerup", (event) => {
    if (event.button !== 0) {
      return;
    }
    Module._web_pointer_up(...gamePoint(event));
    report();
    redraw();
  });
  canvas.addEventListener("pointermove", (event) => {
    Module._web_pointer_move(...gamePoint(event));
  });
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());

  setInterval(() => {
    Module._web_update(now());
    report();
    redraw();
  }, kTickMs);
  report();
  draw();
}

var Module = {
  onRuntimeInitialized: () => startPage(Module),
};
