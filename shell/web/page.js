// The page around the game: its options, the log, one game per save, the start screen that wakes the sound,
// the service worker that keeps the page for offline play, and asking the browser to keep the save.
"use strict";
(() => {
  // "?seed=N&lang=ja|en&clock=virtual&hold=N" become the game's options.
  const options = [];
  for (const [key, value] of new URLSearchParams(location.search)) options.push("--" + key, value);
  const element = (id) => document.getElementById(id);
  const status = element("status");
  // Every line the game logs, also kept for drivers that cannot read the console.
  const logged = [];
  const log = (text) => {
    logged.push(text);
    console.log(text);
  };
  const warn = (text) => {
    logged.push(text);
    console.warn(text);
  };
  const note = (text) => log("[ostrena] page: " + text);

  // The save belongs to one page at a time: a Web Lock held as long as the page lives, or, where a browser
  // has no Web Locks, an answer on a BroadcastChannel to every newer page that asks.
  const SAVE_LOCK = "ostrena-save";
  const claimSave = () => {
    if (navigator.locks && navigator.locks.request) {
      return new Promise((resolve) => {
        navigator.locks.request(SAVE_LOCK, { ifAvailable: true }, (lock) => {
          resolve(lock !== null);
          return lock ? new Promise(() => {}) : undefined;
        }).catch((error) => {
          warn("[ostrena] warning: page: no Web Lock for the save (" + error + "); playing on");
          resolve(true);
        });
      });
    }
    if (typeof BroadcastChannel === "undefined") return Promise.resolve(true);
    return new Promise((resolve) => {
      const channel = new BroadcastChannel(SAVE_LOCK);
      let answered = false;
      channel.onmessage = (event) => {
        if (event.data === "here") answered = true;
      };
      channel.postMessage("anyone");
      setTimeout(() => {
        if (answered) {
          channel.close();
          resolve(false);
          return;
        }
        channel.onmessage = (event) => {
          if (event.data === "anyone") channel.postMessage("here");
        };
        resolve(true);
      }, 300);
    });
  };

  // Asked for once the player has touched the page or when it runs installed, the moments a browser grants
  // it; the answer goes to the log.
  let persistenceAsked = false;
  const askToKeepTheSave = () => {
    if (persistenceAsked || !navigator.storage || !navigator.storage.persist) return;
    persistenceAsked = true;
    navigator.storage.persist().then(
      (kept) => note(kept ? "the browser keeps the save (persistent storage granted)"
                          : "persistent storage refused: the browser may clear the save under storage pressure"),
      (error) => note("persistent storage not asked (" + error + ")"));
  };
  const installed = () => matchMedia("(display-mode: fullscreen), (display-mode: standalone)").matches ||
                          navigator.standalone === true;

  var Module = {
    canvas: element("canvas"),
    arguments: options,
    print: log,
    printErr: warn,
    ostrenaLog: logged,
    // Settles to whether this page may play on the save; the game waits for it before it starts.
    ostrenaClaimSave: claimSave,
    // The first package's progress bar, gone once the game runs.
    ostrenaShowProgress: (fraction) => {
      const percent = Math.round(Math.min(1, fraction) * 100);
      const bar = element("progress");
      bar.setAttribute("aria-valuenow", percent);
      bar.firstElementChild.style.width = percent + "%";
    },
    onRuntimeInitialized: () => { status.textContent = ""; },
    // The game asks for these: the page's language, the message of a page that does not play, and the
    // start screen, which calls start once touched.
    ostrenaSetLanguage: (language) => { document.documentElement.lang = language; },
    ostrenaShowElsewhere: (text) => {
      status.textContent = "";
      element("elsewhere").querySelector("p").textContent = text;
      element("elsewhere").style.display = "flex";
      note("the save is in use by another page; this one writes nothing");
    },
    ostrenaShowStart: (text, start) => {
      const screen = element("start");
      screen.querySelector("p").textContent = text;
      screen.style.display = "flex";
      const begin = (event) => {
        event.preventDefault();
        if (screen.style.display === "none") return;
        screen.style.display = "none";
        askToKeepTheSave();
        start();
      };
      screen.addEventListener("pointerup", begin);
      screen.addEventListener("touchend", begin);
    },
    // The other menu's export: the share sheet where the browser shares files (a phone), else a download.
    // report(outcome, detail) says what became of it: 0 downloaded, 1 shared, 2 the player closed the sheet,
    // 3 not offered.
    ostrenaOfferSave: (text, name, report) => {
      const type = "application/json";
      const download = () => {
        try {
          const url = URL.createObjectURL(new Blob([text], { type }));
          const link = document.createElement("a");
          link.href = url;
          link.download = name;
          link.style.display = "none";
          document.body.appendChild(link);
          link.click();
          link.remove();
          // Long enough for the browser to have taken the file.
          setTimeout(() => URL.revokeObjectURL(url), 60000);
          report(0);
        } catch (error) {
          report(3, String(error));
        }
      };
      let file = null;
      try {
        file = new File([text], name, { type });
      } catch {
        // no File constructor: the download alone
      }
      if (!file || !navigator.share || !navigator.canShare || !navigator.canShare({ files: [file] })) {
        download();
        return;
      }
      navigator.share({ files: [file], title: name }).then(
        () => report(1),
        (error) => {
          if (error && error.name === "AbortError") report(2);
          else download();
        });
    },
    // The other menu's import: the page's file chooser, opened while the touch on the button still counts
    // as the player's gesture. A file over maxBytes is refused unread.
    ostrenaChooseSave: (maxBytes, chosen) => {
      const input = element("savefile");
      input.onchange = () => {
        const file = input.files && input.files[0];
        input.value = "";
        if (!file) return;
        if (file.size > maxBytes) {
          chosen(file.name, null, true);
          return;
        }
        file.arrayBuffer().then(
          (buffer) => chosen(file.name, new Uint8Array(buffer), false),
          (error) => {
            warn("[ostrena] warning: page: cannot read " + file.name + " (" + error + ")");
            chosen(file.name, null, false);
          });
      };
      input.click();
    },
    // After an import the page starts again on the new bakery, once the durable copy of the save has it.
    ostrenaRelaunch: () => {
      const written = Module.ostrenaMirrorWritten || Promise.resolve();
      written.then(() => location.reload(), () => location.reload());
    },
    // The page's own copy of the game's font, so its notices read as the game's texts do.
    ostrenaUseFont: (path) => {
      try {
        const face = new FontFace("OstrenaGame", Module.FS.readFile(path));
        document.fonts.add(face);
        face.load().catch(() => {});
      } catch (error) {
        warn("[ostrena] warning: page: cannot use the font " + path + " (" + error + ")");
      }
    },
  };
  globalThis.Module = Module;

  if (installed()) askToKeepTheSave();

  // Nothing scrolls, zooms or bounces under the finger: Safari ignores the viewport's "no zoom" for pinches
  // and double taps, so those are refused here too.
  for (const kind of ["gesturestart", "gesturechange", "dblclick"])
    document.addEventListener(kind, (event) => event.preventDefault(), { passive: false });
  document.addEventListener("touchmove", (event) => event.preventDefault(), { passive: false });

  // A phone may take the page's WebGL away while it is hidden: the game keeps playing and draws again,
  // where it was, once the browser gives it back.
  Module.canvas.addEventListener("webglcontextlost", (event) => event.preventDefault());

  // The service worker keeps this build for offline play. A new build takes over only once fully
  // downloaded; a page still loading when it does loads again, so it never mixes two builds.
  if ("serviceWorker" in navigator && isSecureContext) {
    const hadController = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      if (hadController && !Module.calledRun) location.reload();
    });
    // Registered once the first package is here, so the worker's download never competes with it.
    Module.ostrenaRegisterWorker = () =>
      navigator.serviceWorker.register("sw.js").catch((error) => note("no offline copy (" + error + ")"));
  }
})();
