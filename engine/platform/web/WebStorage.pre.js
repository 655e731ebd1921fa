// The page's storage outlives a reload and a closed tab, but a browser that is killed may lose its last few
// seconds of localStorage. Every write is therefore mirrored into IndexedDB, committed durably, and before
// the game starts the two are brought level: the one with the later write count wins.
// Module.ostrenaStorageLevelled settles once they are, for a loader that reads the storage before the game.
let ostrenaStorageIsLevel;
Module.ostrenaStorageLevelled = new Promise((resolve) => (ostrenaStorageIsLevel = resolve));
Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(() => {
  let local;
  try {
    local = globalThis.localStorage;
  } catch (e) {
    ostrenaStorageIsLevel();
    return;  // no storage at all: the store says so when it opens
  }
  if (!local || !globalThis.indexedDB) {
    ostrenaStorageIsLevel();
    return;
  }
  addRunDependency("ostrena-storage");
  const done = () => {
    ostrenaStorageIsLevel();
    removeRunDependency("ostrena-storage");
  };
  // A page that another one's game holds the save for leaves both copies as they are.
  (Module.ostrenaSaveClaim || Promise.resolve(true)).then((owned) => (owned ? ostrenaOpenMirror(done) : done()));
});

// How long the page waits for IndexedDB to open before it plays from localStorage alone.
const OSTRENA_MIRROR_WAIT_MS = 4000;

// Opens the mirror and brings it level with localStorage, then calls done, once. A browser whose IndexedDB
// throws or never answers still starts the game, on localStorage alone.
function ostrenaOpenMirror(finish) {
  const SEQUENCE = "~ostrena-writes";
  const warn = (text) => console.warn("[ostrena] warning: storage: " + text);
  const local = globalThis.localStorage;
  let settled = false;
  const done = () => {
    if (settled) return false;
    settled = true;
    clearTimeout(timer);
    finish();
    return true;
  };
  const timer = setTimeout(() => {
    if (done()) warn("IndexedDB did not open within " + OSTRENA_MIRROR_WAIT_MS / 1000 + " s; saves rely on localStorage alone");
  }, OSTRENA_MIRROR_WAIT_MS);
  let request;
  try {
    request = indexedDB.open("ostrena-store", 1);
  } catch (e) {
    warn("no IndexedDB mirror (" + e + "); saves rely on localStorage alone");
    done();
    return;
  }
  request.onupgradeneeded = () => request.result.createObjectStore("items");
  request.onerror = () => {
    warn("no IndexedDB mirror (" + request.error + "); saves rely on localStorage alone");
    done();
  };
  request.onsuccess = () => {
    const db = request.result;
    // Too late: the game already plays on localStorage alone.
    if (settled) {
      db.close();
      return;
    }
    const read = db.transaction("items").objectStore("items");
    const keys = read.getAllKeys();
    const values = read.getAll();
    values.onsuccess = () => {
      if (settled) {
        db.close();
        return;
      }
      const mirror = new Map(keys.result.map((key, i) => [key, values.result[i]]));
      const mirrored = Number(mirror.get(SEQUENCE)) || 0;
      const kept = Number(local.getItem(SEQUENCE)) || 0;
      try {
        if (mirrored > kept) {
          // (forEach, not a destructuring for-of, which Debian's emscripten minifies wrongly)
          mirror.forEach((value, key) => local.setItem(key, value));
          warn("the browser lost its last " + (mirrored - kept) + " writes; restored them from the mirror");
        } else if (kept > mirrored) {
          const write = db.transaction("items", "readwrite", { durability: "strict" }).objectStore("items");
          for (let i = 0; i < local.length; ++i) write.put(local.getItem(local.key(i)), local.key(i));
        }
      } catch (e) {
        warn("cannot bring the mirror level (" + e + ")");
      }
      Module.ostrenaMirror = { db: db, sequence: SEQUENCE };
      done();
    };
    values.onerror = () => {
      warn("cannot read the IndexedDB mirror (" + values.error + "); saves rely on localStorage alone");
      done();
    };
  };
}

// A write's next number in the running count both copies keep, set in localStorage (the mirror's own put
// is in the caller's transaction).
function ostrenaCountWrite(mirror) {
  const count = String((Number(localStorage.getItem(mirror.sequence)) || 0) + 1);
  localStorage.setItem(mirror.sequence, count);
  return count;
}

// The browser's reason a write failed, as a malloc'ed C string for the game to log (the caller frees it).
function ostrenaStorageFailure(e) {
  const reason = String(e && e.name ? e.name + ": " + e.message : e);
  const length = lengthBytesUTF8(reason) + 1;
  const block = _malloc(length);
  stringToUTF8(reason, block, length);
  return block;
}
