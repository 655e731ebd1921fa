// The game's files arrive in packages that scripts/web lists in packages.js: the first (what the opening, the
// floor, the bar, the tutorial and the lists show, the strings and the font), the words of the language the
// game will play and, for a save that shows them, the furnishings, before the game starts, with the page's
// progress bar; the floor's large pictures its first frame does not show the moment the game starts; the
// other screens' afterwards in the background, one at a time, a package that needs
// another (the shop the furnishings it sells) after it; the sounds once the player has touched the page,
// since no sound plays before. The game asks whether a file it needs is on its way
// (Module.ostrenaFileArriving), which also moves that file's package to the front.
(() => {
  const ROOT = "/game/iPhone/";
  const SOUNDS = "sounds";
  // The other menu, where the language is chosen, opens with the lists' pictures: the words of the
  // language not played come before them.
  const LANGUAGE_CHOSEN_WITH = "lists";
  // The save's items, as the game's store keeps them in the page's storage.
  const SAVE_PREFIX = "ostrena:";
  const SAVED_LANGUAGE = "language";
  const RETRY_SECONDS = [2, 5, 15, 30];
  // Without a service worker taking the page within this time, the background goes on without one.
  const WORKER_WAIT_MS = 8000;
  const packages = globalThis.ostrenaPackages || [];
  // (No array destructuring here: emscripten's JavaScript optimizer cannot read it.)
  const first = packages[0];
  const later = packages.slice(1);
  const byName = new Map(packages.map((pkg) => [pkg.name, pkg]));
  for (const pkg of packages) pkg.needs = (pkg.needs || []).map((name) => byName.get(name)).filter(Boolean);
  const waiting = new Map();  // full path of a file not there yet -> its package
  for (const pkg of later) for (const file of pkg.files) waiting.set(ROOT + file[0], pkg);
  let queue = later.filter((pkg) => pkg.name !== SOUNDS);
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
    // Pictures the game made before their files came are decoded now.
    if (Module.ostrenaFilesWritten) Module.ostrenaFilesWritten(pkg.files.map((file) => ROOT + file[0]));
  };
  // A picture's size as packages.js lists it, for a picture the game asks for before its package is here.
  const pictureSizes = new Map();
  for (const pkg of later) for (const name of Object.keys(pkg.pictures || {})) pictureSizes.set(ROOT + name, pkg.pictures[name]);
  Module.ostrenaPictureSize = (path) => pictureSizes.get(path) || null;

  // The service worker keeps a package the page fetched before the worker had the page once the page asks
  // for it again, through the worker (from the browser's cache: the name is the contents').
  const keepOffline = (pkg) => {
    const controller = typeof navigator !== "undefined" && navigator.serviceWorker && navigator.serviceWorker.controller;
    if (!controller || pkg.keptOffline) return;
    pkg.keptOffline = true;
    fetch(pkg.url).catch(() => {});
  };

  const pump = async () => {
    if (running || !queue.length || !(backgroundAllowed || queue[0].soon)) return;
    moveToFront(queue[0]);
    running = true;
    const pkg = queue[0];
    try {
      // Fetched before the worker had the page, a package is asked for again once it has.
      const beforeWorker = !backgroundAllowed;
      unpack(pkg, await download(pkg));
      if (beforeWorker) soonFetched.push(pkg);
      if (backgroundAllowed && beforeWorker) keepOffline(pkg);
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

  // A package goes ahead of the others with what it needs ahead of it, so its files are never there
  // before those of the package it needs.
  const moveToFront = (pkg) => {
    const at = queue.indexOf(pkg);
    if (pkg.arrived || (at === 0 && running)) return;
    if (at >= 0) queue.splice(at, 1);
    queue.splice(running ? 1 : 0, 0, pkg);
    for (const needed of pkg.needs) moveToFront(needed);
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

  // The background starts once the service worker, which keeps what arrives for offline play, has the page;
  // a package needed soon (the floor's pictures) does not wait for it.
  let keptOffline = [];
  const soonFetched = [];
  const startBackground = () => {
    if (backgroundAllowed) return;
    backgroundAllowed = true;
    for (const pkg of keptOffline.concat(soonFetched)) keepOffline(pkg);
    pump();
  };
  const afterFirstPackage = (starting) => {
    keptOffline = starting.filter((pkg) => !pkg.language);
    pump();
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

  // The page's storage, read before the game starts (and after the store's copies are brought level).
  const saved = (key) => {
    try {
      return globalThis.localStorage.getItem(SAVE_PREFIX + key);
    } catch (error) {
      return undefined;  // unreadable: the caller takes every package it might need
    }
  };
  // The language the game will play: the save's choice, else the page's "?lang=", else the browser's, as
  // the game decides it; null when the storage cannot be read.
  const languagePlayed = () => {
    const choice = saved(SAVED_LANGUAGE);
    if (choice === undefined) return null;
    if (choice === "string:en" || choice === "string:ja") return choice.slice("string:".length);
    const asked = new URLSearchParams(location.search).get("lang");
    if (asked === "en" || asked === "ja") return asked;
    const languages = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || "en"];
    return String(languages[0]).toLowerCase().startsWith("ja") ? "ja" : "en";
  };
  // Whether the save shows a picture of this package from the start (a package with no such condition is
  // never needed then).
  const shownFromStart = (pkg) => {
    if (!pkg.unlessSaved) return false;
    return Object.keys(pkg.unlessSaved).some((key) => {
      const value = saved(key);
      return value === undefined || (value !== null && value !== pkg.unlessSaved[key]);
    });
  };
  // The packages the game starts with beside the first: the words of the language played (of every
  // language when that cannot be told) and what the save shows. The others' words wait for nothing but
  // come before the lists.
  const startingPackages = () => {
    const played = languagePlayed();
    const starting = later.filter((pkg) => (pkg.language && (!played || pkg.language === played)) || shownFromStart(pkg));
    const chosenWith = byName.get(LANGUAGE_CHOSEN_WITH);
    for (const pkg of later) {
      if (!pkg.language || starting.includes(pkg)) continue;
      if (chosenWith) chosenWith.needs.push(pkg);
    }
    return starting;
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
    // The bar shows the bytes of every package the game starts with; those beside the first are known once
    // the store's copies are level, which the first package's download does not wait for.
    const fetched = new Map([[first, 0]]);
    let expected = first.size;
    const progress = () => {
      if (!Module.ostrenaShowProgress) return;
      let at = 0;
      for (const bytes of fetched.values()) at += bytes;
      Module.ostrenaShowProgress(Math.min(1, at / expected));
    };
    const fetchBeforeStart = (pkg) => {
      const attempt = (tries) => download(pkg, (fraction) => {
        fetched.set(pkg, fraction * pkg.size);
        progress();
      }).then((bytes) => bytes, (error) => {
        const delay = RETRY_SECONDS[Math.min(tries, RETRY_SECONDS.length - 1)];
        if (!tries) warn("the " + pkg.name + " package did not arrive (" + error + "); trying again until it does");
        return new Promise((resolve) => setTimeout(resolve, delay * 1000)).then(() => attempt(tries + 1));
      });
      return attempt(0);
    };
    const firstBytes = fetchBeforeStart(first);
    const levelled = Module.ostrenaStorageLevelled || Promise.resolve();
    levelled.then(() => {
      const starting = startingPackages();
      for (const pkg of starting) {
        fetched.set(pkg, 0);
        expected += pkg.size;
      }
      queue = queue.filter((pkg) => !starting.includes(pkg));
      return Promise.all([firstBytes].concat(starting.map(fetchBeforeStart))).then((all) => {
        [first].concat(starting).forEach((pkg, i) => {
          unpack(pkg, all[i]);
          pkg.arrived = true;
        });
        log("started with the " + [first].concat(starting).map((pkg) => pkg.name).join(", ") + " packages");
        removeRunDependency("ostrena-first-package");
        afterFirstPackage(starting);
      });
    });
  });
})();
