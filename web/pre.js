// Runs inside trapwise.js before the game starts. The saves live in the
// browser's IndexedDB through emscripten's file system, mounted at /data.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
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
  var finish = function (err) {
    if (settled) return;
    settled = true;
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

// Called after every save of the store: writes the changed files to
// IndexedDB in one transaction, so a tab closed meanwhile keeps the previous
// state. Saves that come while one is written are written together next.
Module.trapwiseSyncs = 0;     // completed writes, for the page and its tests
Module.trapwiseSaved = true;  // false while a save has not reached IndexedDB
(function () {
  var writing = false, again = false;
  Module.trapwisePersist = function () {
    if (Module.trapwiseStorageRefused || typeof IDBFS === "undefined") return;
    Module.trapwiseSaved = false;
    if (writing) { again = true; return; }
    writing = true;
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) console.warn("trapwise: could not write the saves to IndexedDB: " + (err.message || err));
      if (again) {
        again = false;
        Module.trapwisePersist();
        return;
      }
      Module.trapwiseSaved = !err;
      if (!err) Module.trapwiseSyncs++;
    });
  };
  // The analytics lines and the log are appended between saves.
  setInterval(function () { if (Module.calledRun) Module.trapwisePersist(); }, 5000);
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden" && Module.calledRun) Module.trapwisePersist();
  });
})();
