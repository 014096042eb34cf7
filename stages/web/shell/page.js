// The page's side of the web stage (run before the game's code, in the page and in its
// worker): options, the packaged files, the saved folder in IndexedDB, text, pictures,
// sound, input. The game calls in through Module.hog*; the page calls the game's _hog_*.
(function () {
  if (typeof document === "undefined") return;  // the HTTP worker needs none of this

  // Moments of the start-up on the page's clock (ms since the page opened), for the figures
  // and a DevTools trace.
  const marks = {};
  Module.hogMark = (name) => {
    marks[name] = performance.now();
    performance.mark("hogmire:" + name);
  };
  Module.hogMark("code");
  Module.onRuntimeInitialized = () => Module.hogMark("runtime");

  const launch = window.hogmireLaunch || {};
  const query = new URLSearchParams(location.search);
  const dataDir = "/data";
  let stage = 0;

  function defaultLanguage() {
    const asked = query.get("lang") || (navigator.language || "en");
    return asked.toLowerCase().startsWith("ja") ? "ja" : "en";
  }
  // The "hd" pictures where the screen has the pixels for them.
  function defaultOsVersion() { return (window.devicePixelRatio || 1) >= 1.5 ? "4.1" : "2.3"; }

  Module.arguments = ["--data", dataDir + "/game", "--assets", "/assets", "--server",
                      new URL("/", location.href).href, "--lang", defaultLanguage(),
                      "--os-version", defaultOsVersion()].concat(launch.args || []);
  Module.canvas = document.getElementById("canvas");
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);

  // ---- files: the packaged ones in memory, the saved folder kept in IndexedDB ----
  const webpPictures = new Set();
  const inkedParts = {};
  const cutParts = {};
  const opaquePictures = new Set();
  function fetchPackage() {
    return Promise.all([fetch("assets.json").then((r) => r.json()),
                        fetch("assets.pack").then((r) => r.arrayBuffer())])
      .then(([index, pack]) => {
        Module.hogMark("data pack");
        for (const picture of index.webp || []) webpPictures.add(picture);
        Object.assign(inkedParts, index.inked || {});
        Object.assign(cutParts, index.cuts || {});
        for (const picture of index.opaque || []) opaquePictures.add(picture);
        const bytes = new Uint8Array(pack);
        for (const path of Object.keys(index.files)) {
          const where = index.files[path];
          const dir = path.substring(0, path.lastIndexOf("/"));
          FS.mkdirTree(dir);
          FS.writeFile(path, bytes.subarray(where[0], where[0] + where[1]));
        }
      });
  }

  const storage = {
    written: false, syncing: false, failed: null,
    watch() {
      // Every change under the saved folder marks it; the frame that made it sends it on.
      const inSaved = (path) => typeof path === "string" && path.startsWith(dataDir + "/");
      const mark = (test) => (original) => function () {
        if (test.apply(null, arguments)) storage.written = true;
        return original.apply(this, arguments);
      };
      FS.write = mark((stream) => inSaved(stream && stream.path))(FS.write);
      FS.rename = mark((from, to) => inSaved(from) || inSaved(to))(FS.rename);
      FS.unlink = mark(inSaved)(FS.unlink);
      FS.rmdir = mark(inSaved)(FS.rmdir);
      FS.mkdir = mark(inSaved)(FS.mkdir);
      FS.truncate = mark(inSaved)(FS.truncate);
      const ftruncate = FS.ftruncate;
      FS.ftruncate = function (fd) {
        const stream = FS.getStream(fd);
        if (stream && inSaved(stream.path)) storage.written = true;
        return ftruncate.apply(this, arguments);
      };
    },
    persistIfWritten() {
      if (!storage.written || storage.syncing) return;
      storage.written = false;
      storage.syncing = true;
      // One IndexedDB transaction per pass: the folder is stored whole or not at all.
      FS.syncfs(false, (error) => {
        storage.syncing = false;
        storage.failed = error ? String(error) : null;
        if (error) console.warn("hogmire: the saved folder could not be stored: " + error);
        storage.persistIfWritten();
      });
    },
    idle() { return !storage.written && !storage.syncing; },
  };
  Module.hogStorage = storage;

  // The packaged files written and the saved folder restored while the code still downloads:
  // started once this whole script has run (the file system exists from then on).
  const filesReady = Promise.resolve().then(() => {
    FS.mkdir(dataDir);
    FS.mount(IDBFS, {}, dataDir);
    const restored = new Promise((resolve, reject) => FS.syncfs(true, (e) => (e ? reject(e) : resolve())))
      .then(() => Module.hogMark("saved folder"));
    return Promise.all([fetchPackage(), restored]);
  });
  filesReady.catch(() => {});
  Module.preRun = [function () {
    addRunDependency("hogmire-files");
    filesReady.then(() => {
      // Files a test hands over: text, or {base64} for bytes.
      const given = launch.files || {};
      for (const path of Object.keys(given)) {
        const content = given[path];
        FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
        FS.writeFile(path, typeof content === "string" ? content
                                                       : Uint8Array.from(atob(content.base64), (c) => c.charCodeAt(0)));
      }
      storage.watch();
      removeRunDependency("hogmire-files");
    }).catch((e) => showError("the game's files could not be loaded (" + e + ")"));
  }];

  function showError(text) {
    const box = document.getElementById("message");
    if (box) { box.textContent = text; box.hidden = false; }
    window.hogmire.error = text;
  }

  // ---- text: the browser's canvas with the page's fonts ----
  const textCanvas = document.createElement("canvas");
  const textContext = textCanvas.getContext("2d", { willReadFrequently: true });
  const fontOf = (size) => size + 'px IPAPGothic, "IPA PGothic", "Hiragino Sans", "Noto Sans CJK JP", sans-serif';
  // A word with its following spaces; each CJK character stands alone, as line breaking allows.
  const tokens = (line) => line.match(/[\u2e80-\u9fff\uf900-\ufaff\uff00-\uffef]|[^\s\u2e80-\u9fff\uf900-\ufaff\uff00-\uffef]+\s*|\s+/g) || [];
  Module.hogText = {
    lines(text, size, wrap) {
      const ctx = textContext;
      ctx.font = fontOf(size);
      const width = (s) => ctx.measureText(s).width;
      const out = [];
      for (const paragraph of text.split("\n")) {
        if (wrap <= 0) { out.push(paragraph); continue; }
        let line = "";
        for (const token of tokens(paragraph)) {
          if (width(line + token.trimEnd()) <= wrap || line === "") {
            if (line === "" && width(token.trimEnd()) > wrap) {
              // A word wider than the line breaks between its characters.
              for (const ch of token) {
                if (line !== "" && width(line + ch) > wrap) { out.push(line); line = ""; }
                line += ch;
              }
            } else {
              line += token;
            }
          } else {
            out.push(line.trimEnd());
            line = token.trimStart() === "" ? "" : token;
          }
        }
        out.push(line.trimEnd());
      }
      return out;
    },
    metrics(size) {
      const ctx = textContext;
      ctx.font = fontOf(size);
      const m = ctx.measureText("Hgあ");
      return { ascent: m.fontBoundingBoxAscent, descent: m.fontBoundingBoxDescent };
    },
    layout(text, size, wrap) {
      const lines = this.lines(text, size, wrap);
      const { ascent, descent } = this.metrics(size);
      textContext.font = fontOf(size);
      const measures = lines.map((l) => textContext.measureText(l));
      const widths = measures.map((x) => x.width);
      return { lines, measures, widths, ascent, lineHeight: ascent + descent,
               width: Math.max(0, ...widths), height: lines.length * (ascent + descent) };
    },
    // Where line i starts inside the layout's width, and where its baseline lies.
    lineOrigin(m, i, wrap, align) {
      const factor = align === 0 ? 0 : align === 2 ? 1 : 0.5;
      const layoutWidth = wrap > 0 ? wrap : m.width;
      return [(layoutWidth - m.widths[i]) * factor, i * m.lineHeight + m.ascent];
    },
    // The inked pixels' bounds from the layout's top-left corner, y down, as
    // [left, top, right, bottom]; null for a text without ink (spaces only, or nothing).
    ink(text, size, wrap, align) {
      const m = this.layout(text, size, wrap);
      let box = null;
      m.measures.forEach((x, i) => {
        const left = -x.actualBoundingBoxLeft, right = x.actualBoundingBoxRight;
        const top = -x.actualBoundingBoxAscent, bottom = x.actualBoundingBoxDescent;
        if (!(right > left) || !(bottom > top)) return;
        const [ox, oy] = this.lineOrigin(m, i, wrap, align);
        const line = [ox + left, oy + top, ox + right, oy + bottom];
        box = box ? [Math.min(box[0], line[0]), Math.min(box[1], line[1]),
                     Math.max(box[2], line[2]), Math.max(box[3], line[3])] : line;
      });
      return box;
    },
    // Draws into a picture whose top-left corner lies at (originX, originY) in the box's
    // points, y down; the picture may start left of and above the box.
    render(text, size, wrap, align, rgb, scale, boxWidth, originX, originY, out, width, height) {
      const m = this.layout(text, size, wrap);
      textCanvas.width = width;
      textCanvas.height = height;
      const ctx = textContext;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.clearRect(0, 0, width, height);
      ctx.setTransform(scale, 0, 0, scale, -originX * scale, -originY * scale);
      ctx.font = fontOf(size);
      ctx.textBaseline = "alphabetic";
      ctx.fillStyle = "rgb(" + rgb[0] + "," + rgb[1] + "," + rgb[2] + ")";
      const factor = align === 0 ? 0 : align === 2 ? 1 : 0.5;
      // An unwrapped text sits in a wider box as aligned.
      const shift = wrap > 0 ? 0 : (boxWidth - m.width) * factor;
      m.lines.forEach((line, i) => {
        const [ox, oy] = this.lineOrigin(m, i, wrap, align);
        ctx.fillText(line, shift + ox, oy);
      });
      out.set(ctx.getImageData(0, 0, width, height).data);
    },
  };

  // ---- pictures: fetched and decoded by the browser, straight into a texture ----
  // A texture's state: 0 on its way, 1 whole, 2 only a start-up cut with the whole on its
  // way, 3 only the cut (the whole could not be had), -1 nothing could be had.
  const pictureStates = new Map();
  const firstScene = window.hogmireFirstScene || {};
  const decoded = (url) => fetch(url).then((r) => { if (!r.ok) throw new Error(r.status); return r.blob(); })
    .then((blob) => createImageBitmap(blob, { premultiplyAlpha: "none", colorSpaceConversion: "none" }));
  // False when the game let go of the texture meanwhile: it is not written to.
  function upload(texture, bitmap) {
    const wanted = pictureStates.has(texture);
    if (wanted) {
      bind(texture);
      GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA, GLctx.RGBA, GLctx.UNSIGNED_BYTE, bitmap);
    }
    bitmap.close();
    return wanted;
  }
  function bind(texture) {
    GLctx.bindTexture(GLctx.TEXTURE_2D, GL.textures[texture]);
    GLctx.pixelStorei(GLctx.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    GLctx.pixelStorei(GLctx.UNPACK_FLIP_Y_WEBGL, false);
  }
  // A sheet's start-up cut: a clear texture of the sheet's size with each piece of the cut
  // put where it lies in the sheet (a few small uploads, not a whole sheet's).
  function uploadCut(texture, cut, bitmap) {
    const crops = cut.pieces.map(([top, w, h]) => createImageBitmap(bitmap, 0, top, w, h, { premultiplyAlpha: "none" }));
    return Promise.all(crops).then((pieces) => {
      bitmap.close();
      const wanted = pictureStates.has(texture);
      if (wanted) {
        bind(texture);
        GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA, cut.size[0], cut.size[1], 0, GLctx.RGBA, GLctx.UNSIGNED_BYTE, null);
        pieces.forEach((piece, i) => {
          const [, , , x, y] = cut.pieces[i];
          GLctx.texSubImage2D(GLctx.TEXTURE_2D, 0, x, y, GLctx.RGBA, GLctx.UNSIGNED_BYTE, piece);
        });
      }
      pieces.forEach((piece) => piece.close());
      return wanted;
    });
  }
  Module.hogPictures = {
    load(texture, url) {
      pictureStates.set(texture, 0);
      const settle = (state) => { if (pictureStates.has(texture)) pictureStates.set(texture, state); };
      const failed = (what) => (e) => console.warn("hogmire: picture " + what + " could not be loaded: " + e);
      // The same pixels in fewer bytes where the packager made them.
      if (webpPictures.has(url)) url = url.replace(/\.png$/, ".webp");
      // The start-up scene's pictures are on their way, decoded, since the page opened
      // (index.html, with the same decoding).
      const early = firstScene[url];
      delete firstScene[url];
      const cut = cutParts[url.replace(/\.webp$/, ".png")];
      if (early && early.cut && cut) {
        // The cut draws the start-up scene's frames now; the whole sheet follows.
        early.bitmap.then((bitmap) => uploadCut(texture, cut, bitmap))
          .then((wanted) => { if (wanted) settle(2); }, failed(url + " (its start-up cut)"))
          .then(() => decoded(url))
          .then((bitmap) => { if (upload(texture, bitmap)) settle(1); })
          .catch((e) => { failed(url)(e); settle(pictureStates.get(texture) === 2 ? 3 : -1); });
        return;
      }
      (early && !early.cut ? early.bitmap : decoded(url))
        .then((bitmap) => { if (upload(texture, bitmap)) settle(1); })
        .catch((e) => { failed(url)(e); settle(-1); });
    },
    state(texture) { return pictureStates.has(texture) ? pictureStates.get(texture) : -1; },
    // [x0, y0, x1, y1] in texels: the part of a mostly clear picture that is not; or none.
    inked(url) { return inkedParts[url] || null; },
    // The frames a sheet's start-up cut holds, each [x0, y0, x1, y1] in texels.
    cut(url) { return cutParts[url] ? cutParts[url].parts : []; },
    // Every texel fully opaque: drawn without blending.
    opaque(url) { return opaquePictures.has(url); },
    forget(texture) { pictureStates.delete(texture); },
  };

  // ---- sound: Web Audio, unlocked by the first touch ----
  const audio = {
    context: null, buffers: new Map(), wanted: null, musicSource: null,
    unlocked: false, waiting: [],
    unlock() {
      if (!audio.context) audio.context = new AudioContext();
      if (audio.context.state !== "running") audio.context.resume().then(() => audio.startMusic());
      if (audio.unlocked) return;
      // Nothing sounds before the first touch: what was preloaded till then is fetched now,
      // leaving the start-up scene's bytes to its pictures.
      audio.unlocked = true;
      for (const url of audio.waiting.splice(0)) audio.buffer(url);
    },
    buffer(url) {
      if (!audio.buffers.has(url)) {
        audio.buffers.set(url, fetch(url).then((r) => r.arrayBuffer()).then((bytes) => {
          if (!audio.context) audio.context = new AudioContext();
          return audio.context.decodeAudioData(bytes);
        }).catch(() => null));
      }
      return audio.buffers.get(url);
    },
    preload(url) { if (audio.unlocked) audio.buffer(url); else audio.waiting.push(url); },
    effect(url) {
      if (!audio.unlocked) return;
      audio.buffer(url).then((buffer) => {
        if (!buffer || !audio.context || audio.context.state !== "running") return;
        const source = audio.context.createBufferSource();
        source.buffer = buffer;
        source.connect(audio.context.destination);
        source.start();
      });
    },
    music(url, loop) {
      audio.stopMusic();
      audio.wanted = { url, loop };
      audio.startMusic();
    },
    startMusic() {
      const wanted = audio.wanted;
      if (!wanted || audio.musicSource || !audio.context || audio.context.state !== "running") return;
      audio.buffer(wanted.url).then((buffer) => {
        if (!buffer || audio.wanted !== wanted || audio.musicSource) return;
        const source = audio.context.createBufferSource();
        source.buffer = buffer;
        source.loop = wanted.loop;
        source.connect(audio.context.destination);
        source.onended = () => { if (audio.musicSource === source) { audio.musicSource = null; if (!wanted.loop) audio.wanted = null; } };
        source.start();
        audio.musicSource = source;
      });
    },
    stopMusic() {
      audio.wanted = null;
      if (audio.musicSource) { const s = audio.musicSource; audio.musicSource = null; s.stop(); }
    },
    musicPlaying() { return audio.wanted !== null; },
  };
  Module.hogAudio = audio;

  // ---- the text box: a real input over the canvas ----
  const input = document.getElementById("textbox");
  Module.hogInput = {
    open(text, maxLength, x, y, width, height) {
      input.value = text;
      if (maxLength > 0) input.maxLength = maxLength; else input.removeAttribute("maxlength");
      const rect = Module.canvas.getBoundingClientRect();
      Object.assign(input.style, { left: rect.left + x + "px", top: rect.top + y + "px",
                                   width: Math.max(width, 40) + "px", height: Math.max(height, 24) + "px",
                                   fontSize: Math.max(12, height * 0.6) + "px" });
      input.hidden = false;
      input.focus();
    },
    close() { input.hidden = true; input.blur(); },
  };
  input.addEventListener("input", () => stage && Module._hog_text_typed(stage, stringOnStack(input.value)));
  input.addEventListener("keydown", (e) => {
    if (e.key === "Enter" && !e.isComposing) { e.preventDefault(); stage && Module._hog_text_done(stage, 1); }
    else if (e.key === "Escape") { e.preventDefault(); stage && Module._hog_text_done(stage, 0); }
    e.stopPropagation();
  });
  input.addEventListener("blur", () => { if (!input.hidden && stage) Module._hog_text_done(stage, 0); });
  function stringOnStack(text) {
    const length = lengthBytesUTF8(text) + 1;
    const pointer = stackAlloc(length);
    stringToUTF8(text, pointer, length);
    return pointer;
  }

  // ---- the canvas: full window, sharp at the screen's pixel ratio ----
  Module.hogCanvasScale = () => (window.devicePixelRatio || 1);
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.round(Module.canvas.clientWidth * ratio), height = Math.round(Module.canvas.clientHeight * ratio);
    // Setting a canvas's size, even to the one it has, wipes its pixels, which the game
    // keeps from frame to frame and redraws whole only when the size changes.
    if (Module.canvas.width !== width) Module.canvas.width = width;
    if (Module.canvas.height !== height) Module.canvas.height = height;
  }
  window.addEventListener("resize", fitCanvas);
  fitCanvas();
  // The WebGL context made while the code downloads, once this script has set that going (a
  // software WebGL takes a tenth of a second or more to start), and at the canvas's size; the
  // game asks for it with the same attributes (WebStage.cpp) and is handed this one.
  setTimeout(() => Module.canvas.getContext("webgl", {
    alpha: false, depth: false, stencil: false, antialias: false, premultipliedAlpha: true,
    preserveDrawingBuffer: true, powerPreference: "default", failIfMajorPerformanceCaveat: false,
  }), 0);

  // ---- input: one finger (touch or mouse), keys, tilt, back, background ----
  const phases = { pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3 };
  let permissionAsked = false;
  function firstTouch() {
    audio.unlock();
    if (permissionAsked) return;
    permissionAsked = true;
    // Phones ask the player before they hand out their motion sensors.
    for (const kind of [window.DeviceOrientationEvent, window.DeviceMotionEvent]) {
      if (kind && typeof kind.requestPermission === "function") kind.requestPermission().catch(() => {});
    }
  }
  for (const type of Object.keys(phases)) {
    Module.canvas.addEventListener(type, (e) => {
      if (!e.isPrimary || !stage) return;
      if (type === "pointerdown") { firstTouch(); Module.canvas.setPointerCapture(e.pointerId); }
      if (type === "pointerdown" && e.button !== 0) return;
      const rect = Module.canvas.getBoundingClientRect();
      const ratio = Module.canvas.width / rect.width;
      Module._hog_touch(stage, phases[type], (e.clientX - rect.left) * ratio, (e.clientY - rect.top) * ratio);
      e.preventDefault();
    });
  }
  const tiltKeys = { ArrowLeft: 1, ArrowRight: 2, ArrowUp: 4, ArrowDown: 8 };
  let held = 0;
  window.addEventListener("keydown", (e) => {
    if (!stage) return;
    audio.unlock();
    if (e.key === "Escape" || (e.key === "Backspace" && input.hidden)) { if (!e.repeat) Module._hog_back(stage); e.preventDefault(); }
    else if (e.key === "Enter") Module._hog_enter(stage);
    else if (tiltKeys[e.key] && !e.repeat) { held |= tiltKeys[e.key]; Module._hog_tilt_keys(stage, held); e.preventDefault(); }
  });
  window.addEventListener("keyup", (e) => {
    if (stage && tiltKeys[e.key]) { held &= ~tiltKeys[e.key]; Module._hog_tilt_keys(stage, held); }
  });
  window.addEventListener("blur", () => { if (stage && held) { held = 0; Module._hog_tilt_keys(stage, 0); } });
  window.addEventListener("deviceorientation", (e) => {
    if (stage && e.beta !== null && e.gamma !== null) Module._hog_orientation(stage, e.beta, e.gamma);
  });
  // The browser's back is the device's back key; the game's page stays.
  history.replaceState({ hogmire: "base" }, "");
  history.pushState({ hogmire: "game" }, "");
  window.addEventListener("popstate", () => {
    history.pushState({ hogmire: "game" }, "");
    if (stage) Module._hog_back(stage);
  });
  document.addEventListener("visibilitychange", () => {
    if (stage) Module._hog_visibility(stage, document.hidden ? 0 : 1);
    if (document.hidden) storage.persistIfWritten();
  });
  window.addEventListener("pagehide", () => storage.persistIfWritten());

  // ---- what the page and its tests see ----
  window.hogmire = {
    error: null,
    started: false,
    marks,
    status() { return stage ? JSON.parse(UTF8ToString(Module._hog_status(stage))) : null; },
    dump() { return stage ? JSON.parse(UTF8ToString(Module._hog_dump(stage))) : null; },
    repaint() { if (stage) Module._hog_repaint(stage); },
    readFile(path) { return FS.readFile(path, { encoding: "utf8" }); },
    storageIdle() { return storage.idle(); },
    storageError() { return storage.failed; },
    designToCss(x, y) {
      const s = this.status();
      const rect = Module.canvas.getBoundingClientRect();
      const design = s.design;
      const scale = Math.min(rect.width / design[0], rect.height / design[1]);
      return [rect.left + (rect.width - design[0] * scale) / 2 + x * scale,
              rect.top + (rect.height - design[1] * scale) / 2 + (design[1] - y) * scale];
    },
  };
  Module.hogStarted = (pointer, error) => {
    if (error) { showError(error); return; }
    stage = pointer;
    window.hogmire.started = true;
    const loading = document.getElementById("loading");
    if (loading) loading.hidden = true;
  };
})();
