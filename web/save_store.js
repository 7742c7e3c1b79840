// The saves in IndexedDB: each file of the data folder is one record ("files" store, keyed by its
// path), written straight from memory at each save and when the page is hidden, in one
// transaction, so a save reaches the disk before the page can go. Read back into the in-memory
// file system before the game starts, once this tab holds the save (page.js).
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var Folder = '/save';
  var Database = 'driftwood';
  var Files = 'files';
  // path -> "mtime:size" of what the store holds
  var stored = {};
  var db = null;

  function open() {
    return new Promise(function (resolve, reject) {
      var request = indexedDB.open(Database, 1);
      request.onupgradeneeded = function () { request.result.createObjectStore(Files); };
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { reject(request.error); };
      request.onblocked = function () { reject(new Error('the save store is held by an older page')); };
    });
  }

  function readAll(database, storeName) {
    return new Promise(function (resolve, reject) {
      var tx = database.transaction(storeName, 'readonly');
      var store = tx.objectStore(storeName);
      var keys = store.getAllKeys();
      var values = store.getAll();
      tx.oncomplete = function () { resolve({ keys: keys.result, values: values.result }); };
      tx.onerror = function () { reject(tx.error); };
    });
  }

  // Saves from before this store: the whole-folder copy kept them in a database named after the
  // folder, one record per file with its bytes in "contents".
  function readEarlierSaves() {
    if (!indexedDB.databases) return Promise.resolve([]);
    return indexedDB.databases().then(function (list) {
      if (!list.some(function (d) { return d.name === Folder; })) return [];
      return new Promise(function (resolve) {
        var request = indexedDB.open(Folder);
        request.onsuccess = function () {
          var old = request.result;
          if (!old.objectStoreNames.contains('FILE_DATA')) { old.close(); return resolve([]); }
          readAll(old, 'FILE_DATA').then(function (all) {
            old.close();
            var files = [];
            all.keys.forEach(function (key, i) {
              var value = all.values[i];
              if (value && value.contents) files.push({ path: key, data: value.contents });
            });
            resolve(files);
          }, function () { old.close(); resolve([]); });
        };
        request.onerror = function () { resolve([]); };
      });
    }, function () { return []; });
  }

  var failing = false;
  function unsaved(text) {
    failing = !!text;
    if (Module.driftwoodBanner) Module.driftwoodBanner(text);
  }

  function place(path, data, mtime) {
    var parent = path.substring(0, path.lastIndexOf('/'));
    if (parent) FS.mkdirTree(parent);
    FS.writeFile(path, data);
    if (mtime) FS.utime(path, mtime, mtime);
    var st = FS.stat(path);
    return st.mtime.getTime() + ':' + st.size;
  }

  function load() {
    FS.mkdirTree(Folder);
    return open().then(function (database) {
      db = database;
      db.onversionchange = function () { db.close(); db = null; };
      return readAll(db, Files);
    }).then(function (all) {
      if (all.keys.length === 0) {
        return readEarlierSaves().then(function (files) {
          files.forEach(function (f) { place(f.path, f.data, 0); });
          if (files.length) console.info('driftwood: ' + files.length + ' saved files taken over from the earlier store');
        });
      }
      all.keys.forEach(function (path, i) {
        var record = all.values[i];
        if (typeof path !== 'string' || path.indexOf(Folder + '/') !== 0 || !record || !record.data) return;
        stored[path] = place(path, record.data, record.mtime);
      });
    });
  }

  function folderFiles() {
    var files = {};
    var walk = function (dir) {
      FS.readdir(dir).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name;
        var st = FS.stat(path);
        if (FS.isDir(st.mode)) walk(path);
        else if (FS.isFile(st.mode) && name !== 'driftwood.lock') files[path] = st;
      });
    };
    walk(Folder);
    return files;
  }

  // Writes what changed since the last write in one transaction: with `everything`, every file
  // of the folder; otherwise the store's own files (prefs.sqlite and what sits beside it).
  function persist(everything) {
    if (!db) return false;
    var files = folderFiles();
    var puts = [];
    var deletes = [];
    for (var path in files) {
      var st = files[path];
      var stamp = st.mtime.getTime() + ':' + st.size;
      if (stored[path] === stamp) continue;
      if (!everything && path.substring(path.lastIndexOf('/') + 1).indexOf('prefs.sqlite') !== 0) continue;
      puts.push({ path: path, stamp: stamp, record: { data: FS.readFile(path), mtime: st.mtime.getTime() } });
    }
    for (var old in stored) if (!files[old]) deletes.push(old);
    if (!puts.length && !deletes.length) return false;
    var tx;
    try {
      tx = db.transaction(Files, 'readwrite', { durability: 'strict' });
    } catch (e) {
      console.error('driftwood: the save could not reach the browser\'s storage: ' + e);
      unsaved('The game could not be saved in this browser (' + e + ').');
      return false;
    }
    var store = tx.objectStore(Files);
    // Counted as stored at once, so the next frame does not write them again; a failed write
    // forgets them, so the next one does.
    puts.forEach(function (p) { store.put(p.record, p.path); stored[p.path] = p.stamp; });
    deletes.forEach(function (path) { store.delete(path); delete stored[path]; });
    Module.driftwoodWrites = (Module.driftwoodWrites || 0) + 1;
    tx.oncomplete = function () {
      Module.driftwoodStored = (Module.driftwoodStored || 0) + 1;
      if (failing) unsaved(null);
    };
    tx.onerror = tx.onabort = function () {
      puts.forEach(function (p) { delete stored[p.path]; });
      deletes.forEach(function (path) { stored[path] = 'deleted'; });
      console.error('driftwood: the save could not reach the browser\'s storage: ' + tx.error);
      unsaved('The game could not be saved in this browser (' + tx.error + '); it tries again with the next save.');
    };
    // Handed to the browser now: the page may be gone before this one's next task.
    if (tx.commit) tx.commit();
    return true;
  }

  Module.driftwoodStore = { persist: persist };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    Module.addRunDependency('driftwood-save');
    Promise.resolve(Module.driftwoodLocked).then(load).catch(function (e) {
      db = null;
      console.error('driftwood: the saved game could not be read from the browser\'s storage: ' + e);
      unsaved('This browser keeps no storage for the game (' + e + '): you can play, but nothing is saved.');
    }).then(function () {
      Module.removeRunDependency('driftwood-save');
    });
  });
})();
