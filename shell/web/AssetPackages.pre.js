// The game's files arrive in packages that scripts/web lists in packages.js: the first (what the opening, the
// floor, the bar, the tutorial and the lists show, the strings and the font) before the game starts, with
// the page's progress bar; the other screens' afterwards in the background, one at a time; the sounds once
// the player has touched the page, since no sound plays before. The game asks whether a file it needs is on
// its way (Module.ostrenaFileArriving), which also moves that file's package to the front.
(() => {
  const ROOT = "/game/iPhone/";
  const SOUNDS = "sounds";
  const RETRY_SECONDS = [2, 5, 15, 30];
  // Without a service worker taking the page within this time, the background goes on without one.
  const WORKER_WAIT_MS = 8000;
  const packages = globalThis.ostrenaPackages || [];
  // (No array destructuring here: emscripten's JavaScript optimizer cannot read it.)
  const first = packages[0];
  const later = packages.slice(1);
  const waiting = new Map();  // full path of a file not there yet -> its package
  for (const pkg of later) for (const file of pkg.files) waiting.set(ROOT + file[0], pkg);
  const queue = later.filter((pkg) => pkg.name !== SOUNDS);
  const sounds = later.find((pkg) => pkg.name === SOUNDS);
  let running = false;
  let backgroundAllowed = false;
  let failures = 0;

  const log = (text) => (Module.print || console.log)("[ostrena] page: " + text);
  const warn = (text) => (Module.printErr || console.warn)("[ostrena] warning: page: " + text);

  // The package's bytes, reporting how far it has come.
  const download = async (pkg, onProgress) => {
    const response = await fetch(pkg.url);
    if (!response.ok) throw new Error(pkg.url + ": " + response.status);
    if (!response.body || !response.body.getReader) return new Uint8Array(await response.arrayBuffer());
    const bytes = new Uint8Array(pkg.size);
    let at = 0;
    const reader = response.body.getReader();
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (at + value.length > bytes.length) throw new Error(pkg.url + " is longer than its " + pkg.size + " bytes");
      bytes.set(value, at);
      at += value.length;
      if (onProgress) onProgress(at / pkg.size);
    }
    if (at !== pkg.size) throw new Error(pkg.url + " ended after " + at + " of its " + pkg.size + " bytes");
    return bytes;
  };

  // Every file of a package lands in one go, so a screen finds all its pictures once it finds one.
  const unpack = (pkg, bytes) => {
    for (const file of pkg.files) {
      const path = ROOT + file[0];
      const offset = file[1];
      const size = file[2];
      FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
      FS.writeFile(path, bytes.subarray(offset, offset + size));
      waiting.delete(path);
    }
  };

  const pump = async () => {
    if (running || !backgroundAllowed || !queue.length) return;
    running = true;
    const pkg = queue[0];
    try {
      unpack(pkg, await download(pkg));
      queue.shift();
      pkg.arrived = true;
      failures = 0;
      log(pkg.name + " package arrived (" + Math.round(pkg.size / 1024) + " KB" + (pkg.failed ? ", at last" : "") + ")");
      if (Module._ostrena_files_arrived) Module._ostrena_files_arrived();
    } catch (error) {
      // Offline or a cut connection: the same package is asked for again a little later, said once.
      const delay = RETRY_SECONDS[Math.min(failures++, RETRY_SECONDS.length - 1)];
      if (!pkg.failed) warn("the " + pkg.name + " package did not arrive (" + error + "); trying again until it does");
      pkg.failed = true;
      running = false;
      setTimeout(pump, delay * 1000);
      return;
    }
    running = false;
    pump();
  };

  const moveToFront = (pkg) => {
    const at = queue.indexOf(pkg);
    if (pkg.arrived || (at === 0 && running)) return;
    if (at >= 0) queue.splice(at, 1);
    queue.splice(running ? 1 : 0, 0, pkg);
  };

  Module.ostrenaFileArriving = (path) => {
    const pkg = waiting.get(path);
    if (!pkg) return false;
    // Sounds asked for before the first touch wait for it.
    if (pkg !== sounds || Module.ostrenaTouched) moveToFront(pkg);
    return true;
  };
  // The first touch: the sounds may come now, ahead of the screens still on their way.
  Module.ostrenaTouch = () => {
    if (Module.ostrenaTouched) return;
    Module.ostrenaTouched = true;
    if (sounds) moveToFront(sounds);
    pump();
  };

  // The background starts once the service worker, which keeps what arrives for offline play, has the page.
  const startBackground = () => {
    if (backgroundAllowed) return;
    backgroundAllowed = true;
    pump();
  };
  const afterFirstPackage = () => {
    const workers = typeof navigator !== "undefined" && navigator.serviceWorker && isSecureContext;
    const registering = Module.ostrenaRegisterWorker ? Module.ostrenaRegisterWorker() : null;
    if (!workers || !registering || navigator.serviceWorker.controller) {
      startBackground();
      return;
    }
    navigator.serviceWorker.addEventListener("controllerchange", startBackground);
    // A worker refused (a browser that blocks them) keeps nothing: the page fetches on its own.
    Promise.resolve(registering).then((registration) => registration || startBackground());
    setTimeout(startBackground, WORKER_WAIT_MS);
  };

  // The wasm is named after its contents, so a browser may keep it for good.
  if (globalThis.ostrenaWasm) {
    Module.locateFile = (path, prefix) => (path === "ostrena.wasm" ? globalThis.ostrenaWasm : prefix + path);
  }

  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(() => {
    if (!first) {
      warn("packages.js lists no asset package; the game starts without its pictures");
      return;
    }
    addRunDependency("ostrena-first-package");
    const attempt = (tries) => download(first, (fraction) => Module.ostrenaShowProgress && Module.ostrenaShowProgress(fraction))
      .then((bytes) => {
        unpack(first, bytes);
        first.arrived = true;
        removeRunDependency("ostrena-first-package");
        afterFirstPackage();
      }, (error) => {
        const delay = RETRY_SECONDS[Math.min(tries, RETRY_SECONDS.length - 1)];
        if (!tries) warn("the first package did not arrive (" + error + "); trying again until it does");
        setTimeout(() => attempt(tries + 1), delay * 1000);
      });
    attempt(0);
  });
})();
