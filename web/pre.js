// Runs inside trapwise.js before the game starts. The saves live in the
// browser's IndexedDB through emscripten's file system, mounted at /data.
// Read as soon as the script runs (preInit, not preRun, which waits for the
// wasm): IndexedDB answers while the wasm compiles.
Module.preInit = Module.preInit || [];
Module.preInit.push(function () {
  FS.mkdir("/data");
  var refuse = function (why) {
    Module.trapwiseStorageRefused = why;
    try { FS.unmount("/data"); } catch (e) { /* was not mounted */ }
    // A data folder that cannot be written: the store says so once and keeps
    // the preferences in memory, as on a desktop with a read-only folder.
    FS.chmod("/data", 0o555);
    console.warn("trapwise: the browser refuses persistent storage (" + why +
                 "); this session's progress is not kept");
    if (Module.trapwiseStorageNotice) Module.trapwiseStorageNotice(why);
  };
  if (typeof indexedDB === "undefined" || !indexedDB) {
    refuse("no IndexedDB");
    return;
  }
  try {
    FS.mount(IDBFS, {}, "/data");
  } catch (e) {
    refuse(String(e && e.message || e));
    return;
  }
  addRunDependency("trapwise-storage");
  var settled = false;
  var mark = window.trapwise && window.trapwise.mark || function () {};
  mark("saves-asked");
  var finish = function (err) {
    if (settled) return;
    settled = true;
    mark("saves-read");
    if (err) refuse(String(err && err.message || err));
    removeRunDependency("trapwise-storage");
  };
  // Some private modes never answer instead of refusing.
  var timer = setTimeout(function () { finish("no answer from IndexedDB"); }, 5000);
  try {
    FS.syncfs(true, function (err) { clearTimeout(timer); finish(err); });
  } catch (e) {
    clearTimeout(timer);
    finish(e);
  }
});

// The copies of /data to IndexedDB. IDBFS lists the changed files when a
// copy starts and reads them when it writes them, all in one transaction: a
// tab closed meanwhile keeps the previous copy whole. One copy at a time; a
// request that comes meanwhile gets one more after it. The store asks with
// trapwiseSyncRequest after each commit and counts its changes as saved once
// trapwiseSyncState says a copy started after them has landed.
Module.trapwiseSyncs = 0;  // copies that landed
(function () {
  var requested = 0, landed = 0, running = false, again = false, failure = null;
  var start = function () {
    running = true;
    var upTo = requested, finished = false;
    var done = function (err) {
      if (finished) return;  // IDBFS may answer a failed copy twice
      finished = true;
      running = false;
      if (err) {
        var name = err && err.name || "";
        var error = (name ? name + ": " : "") + (err && err.message || String(err));
        // Once per run of failures: the store retries every few seconds.
        if (!failure || failure.error !== error)
          console.warn("trapwise: could not copy the saves to IndexedDB: " + error);
        failure = {code: /quota/i.test(error) ? 3 : 2, error: error};
      } else {
        failure = null;
        landed = Math.max(landed, upTo);
        Module.trapwiseSyncs++;
      }
      if (again) {
        again = false;
        start();
      }
    };
    try {
      FS.syncfs(false, done);
    } catch (e) {
      done(e);
    }
  };
  var ask = function () {
    if (Module.trapwiseStorageRefused || typeof IDBFS === "undefined") return;
    if (running) again = true;
    else start();
  };
  Module.trapwiseSyncRequest = function (path) {
    if (Module.trapwiseStorageRefused) return -1;
    // IDBFS finds changed files by their time to the millisecond: a file
    // written again within the millisecond of its last copy would be skipped.
    try {
      var t = Math.max(Date.now(), FS.stat(path).mtime.getTime() + 1);
      FS.utime(path, t, t);
    } catch (e) { /* no such file: nothing to date */ }
    requested++;
    ask();
    return requested;
  };
  Module.trapwiseSyncState = function (ticket) {
    if (landed >= ticket) return {code: 1};
    if (!running && failure) return failure;
    return {code: 0};
  };
  // The analytics lines and the log are appended between saves.
  setInterval(function () { if (Module.calledRun) ask(); }, 5000);
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden" && Module.calledRun) ask();
  });
})();
