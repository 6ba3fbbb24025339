// The game's saved files in the browser: /data is kept in IndexedDB (emscripten's IDBFS). It is
// read back before main runs, and written after every frame whose store writes changed a file.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('starpaw-store');
  FS.syncfs(true, function (err) {
    // Without IndexedDB (some private windows) the game still runs; progress lasts this visit.
    if (err) Module.starpawStore.fail('cannot read the saved progress', err);
    removeRunDependency('starpaw-store');
  });
});

Module.starpawStore = {
  saving: false,
  again: false,  // a change came in while a save was running
  saves: 0,      // saves finished, for the page and its tests
  lastError: '',
  save: function () {
    var store = Module.starpawStore;
    if (store.saving) {
      store.again = true;
      return;
    }
    store.saving = true;
    FS.syncfs(false, function (err) {
      store.saving = false;
      if (err) store.fail('cannot save the progress', err);
      else store.saves++;
      if (store.again) {
        store.again = false;
        store.save();
      }
    });
  },
  // True when every change so far is in IndexedDB.
  idle: function () {
    var store = Module.starpawStore;
    return !store.saving && !store.again;
  },
  fail: function (what, err) {
    var store = Module.starpawStore;
    store.lastError = what + ': ' + (err && err.message ? err.message : err);
    console.warn('store: ' + store.lastError);
  },
};
