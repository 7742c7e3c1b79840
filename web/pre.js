// Runs before the game: the command line from the query string, the saved data folder on
// IndexedDB, the first tap that lets the page play sound, and the page's hide events.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var dataDir = '/save';
  // "?--autoplay&--seed=7" -> ["--autoplay", "--seed=7"]; each part is one argument.
  var args = [];
  var query = (typeof location !== 'undefined' && location.search) ? location.search.substring(1) : '';
  query.split('&').forEach(function (part) {
    if (part) args.push(decodeURIComponent(part.replace(/\+/g, ' ')));
  });
  var has = function (name) {
    return args.some(function (a) { return a === name || a.indexOf(name + '=') === 0; });
  };
  if (!has('--data-dir')) args.unshift('--data-dir', dataDir);
  if (!has('--window') && typeof window !== 'undefined') {
    // Portrait, as tall as the page allows.
    var h = Math.max(320, Math.floor(window.innerHeight));
    var w = Math.min(Math.floor(window.innerWidth), Math.round(h * 9 / 16));
    args.unshift('--window', w + 'x' + h);
  }
  Module.arguments = args;

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    var dir = dataDir;
    for (var i = 0; i < args.length - 1; ++i) if (args[i] === '--data-dir') dir = args[i + 1];
    args.forEach(function (a) { if (a.indexOf('--data-dir=') === 0) dir = a.substring(11); });
    var path = '';
    dir.split('/').forEach(function (part) {
      if (!part) return;
      path += '/' + part;
      try { FS.mkdir(path); } catch (e) { /* already there */ }
    });
    FS.mount(IDBFS, {}, dir);
    Module.addRunDependency('driftwood-save');
    FS.syncfs(true, function (err) {
      if (err) console.warn('driftwood: the saved game could not be read from IndexedDB: ' + err);
      Module.removeRunDependency('driftwood-save');
    });
  });

  // Browsers start audio suspended until the player touches the page.
  var resumeAudio = function () {
    if (typeof AL !== 'undefined' && AL.contexts) {
      for (var id in AL.contexts) {
        var c = AL.contexts[id];
        if (c && c.audioCtx && c.audioCtx.state === 'suspended') c.audioCtx.resume();
      }
    }
  };
  if (typeof window !== 'undefined') {
    ['pointerdown', 'touchstart', 'keydown'].forEach(function (type) {
      window.addEventListener(type, resumeAudio, { capture: true, passive: true });
    });
    window.addEventListener('pagehide', function () {
      if (Module._driftwood_page_hidden) Module._driftwood_page_hidden();
    });
  }
  Module.driftwoodExit = function (code) {
    Module.driftwoodExitCode = code;
    console.log('driftwood: exit ' + code);
  };
})();
