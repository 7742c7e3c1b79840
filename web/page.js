// The page around the game: takes the few play options a link may carry, checks that the browser
// can run the game before downloading it, downloads the module and its data behind one progress
// bar, keeps one tab per save, and says on the page what went wrong when something does.
// Plain ES5 up to the checks: a browser too old for the game must still get to say so.
(function () {
  'use strict';
  var byId = function (id) { return document.getElementById(id); };

  // One message over the page; action is a button label and what it does, or a list of them
  // (optional).
  var shown = false;
  function notice(title, text, detail, action) {
    shown = true;
    byId('loading').classList.add('hidden');
    byId('notice-title').textContent = title;
    byId('notice-text').textContent = text;
    byId('notice-detail').textContent = detail || '';
    var box = byId('notice-action');
    box.textContent = '';
    [].concat(action || []).forEach(function (a) {
      var button = document.createElement('button');
      button.textContent = a.label;
      button.addEventListener('click', a.run);
      box.appendChild(button);
    });
    byId('notice').classList.remove('hidden');
  }
  function hideNotice() {
    byId('notice').classList.add('hidden');
    shown = false;
  }
  var reload = { label: 'Reload', run: function () { location.reload(); } };
  // A line over the game that does not stop it (the save cannot be kept); null takes it away.
  function banner(text) {
    byId('banner').textContent = text || '';
    byId('banner').classList.toggle('hidden', !text);
  }

  // What a link may ask for: play options only, each checked here. A link never names a file.
  var MaxSeed = '18446744073709551615';
  var PlayOptions = {
    '--autoplay': { flag: true },
    '--seed': {
      expected: 'a whole number from 0 to ' + MaxSeed,
      valid: function (v) {
        if (!/^[0-9]+$/.test(v)) return false;
        var digits = v.replace(/^0+(?=.)/, '');
        return digits.length < MaxSeed.length || (digits.length === MaxSeed.length && digits <= MaxSeed);
      }
    },
    '--scene': {
      expected: 'a scene name such as raft, sandbox or login',
      valid: function (v) { return /^[a-z][a-z0-9_-]{0,31}$/.test(v); }
    },
    // A recording served beside the page, by its file name only: the page fetches it and the game
    // plays it into a folder of its own, never the save.
    '--replay': {
      expected: 'the name of a .drec file beside the page',
      valid: function (v) { return /^[A-Za-z0-9][A-Za-z0-9._-]{0,99}\.drec$/.test(v) && v.indexOf('..') < 0; }
    },
    '--replay-any-build': { flag: true }
  };
  function readQuery(search) {
    var args = [];
    var replay = null;
    var seen = {};
    var parts = search ? search.replace(/^\?/, '').split('&') : [];
    for (var i = 0; i < parts.length; ++i) {
      if (!parts[i]) continue;
      var part;
      try {
        part = decodeURIComponent(parts[i].replace(/\+/g, ' '));
      } catch (e) {
        return { error: 'The link holds text that is not valid: ' + parts[i] };
      }
      var eq = part.indexOf('=');
      var name = eq < 0 ? part : part.substring(0, eq);
      var value = eq < 0 ? null : part.substring(eq + 1);
      var option = Object.prototype.hasOwnProperty.call(PlayOptions, name) ? PlayOptions[name] : null;
      if (!option) return { error: 'The link asks for "' + name + '", which the browser game does not take.' };
      if (seen[name]) return { error: 'The link gives ' + name + ' twice.' };
      seen[name] = true;
      if (option.flag) {
        if (value !== null) return { error: name + ' takes no value; the link gives "' + value + '".' };
        args.push(name);
      } else {
        if (value === null || !option.valid(value))
          return { error: name + ' needs ' + option.expected + '; the link gives "' + (value || '') + '".' };
        if (name === '--replay') replay = value;
        else args.push(name + '=' + value);
      }
    }
    if (seen['--replay-any-build'] && !replay)
      return { error: '--replay-any-build goes with --replay=NAME.drec only.' };
    return { args: args, replay: replay };
  }

  // (module (func return_call 0)): browsers without WebAssembly tail calls refuse it.
  var TailCallModule = [0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 10, 6, 1, 4, 0, 18, 0, 11];
  function missingFeature() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.validate !== 'function' ||
        typeof Promise === 'undefined' || typeof fetch !== 'function')
      return 'This browser cannot run WebAssembly, which the game is made of.';
    if (!WebAssembly.validate(new Uint8Array(TailCallModule)))
      return 'This browser runs WebAssembly without tail calls, which the game needs ' +
             '(Chrome and Edge 112, Firefox 121 and Safari 18.2 have them).';
    var gl = null;
    try {
      gl = document.createElement('canvas').getContext('webgl2');
    } catch (e) { /* reported below */ }
    if (!gl) return 'This browser (or its graphics driver) offers no WebGL 2, which the game draws with.';
    var lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return null;
  }

  // The game's log lines carry their level ("[12:00:01.250] [warning] ..."): each goes to the
  // console at that level. Other lines on stderr are the game's own messages (a refused option).
  var LevelOf = { trace: 'debug', debug: 'debug', info: 'info', warning: 'warn', error: 'error', critical: 'error' };
  var recent = [];
  function logLine(text) {
    recent.push(text);
    if (recent.length > 8) recent.shift();
    var m = /^\[[0-9:.]+\] \[(\w+)\] /.exec(text);
    var level = m && LevelOf[m[1]] ? LevelOf[m[1]] : 'warn';
    console[level](text);
  }

  // The newest recording of the data folder, as a download: after a crash the game cannot hand it
  // out itself, but the file is in memory, written up to its last half second.
  function downloadNewestRecording() {
    var fs = window.Module && window.Module.FS;
    var names = [];
    try {
      names = fs.readdir('/save/recordings').filter(function (n) { return /^run-.*\.drec$/.test(n); }).sort();
    } catch (e) { /* no recording */ }
    if (!names.length) return;
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([fs.readFile('/save/recordings/' + names[names.length - 1])]));
    link.download = names[names.length - 1];
    document.body.appendChild(link);
    link.click();
    link.remove();
  }

  var crashed = false;
  function crash(reason) {
    if (crashed) return;
    crashed = true;
    console.error('driftwood: stopped: ' + reason);
    notice('Driftwood stopped', 'Something went wrong and the game stopped. Your game is kept as it was ' +
           'at its last save; reloading the page goes on from there. The recording of what happened ' +
           'makes a bug report.', String(reason),
           [reload, { label: 'Download the recording', run: downloadNewestRecording }]);
  }

  var query = readQuery(location.search);
  if (query.error) {
    var plain = location.pathname;
    notice('This link cannot start the game', query.error + ' A link may carry --autoplay, --seed=N, ' +
           '--scene=NAME and --replay=NAME.drec, nothing else.', '', { label: 'Play without it', run: function () { location.href = plain; } });
    return;
  }
  var missing = missingFeature();
  if (missing) {
    notice('Driftwood cannot run here', missing, 'Try an up-to-date Chrome, Edge, Firefox or Safari.');
    return;
  }

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.info('driftwood: no offline copy: ' + e);
    });
  }

  // One tab per save: a second one waits for the first to close, and says so meanwhile.
  // (A replay writes nothing of the save, so it needs no lock.)
  var locked = new Promise(function (granted) {
    if (!navigator.locks || query.replay) return granted();
    navigator.locks.request('driftwood-save', { ifAvailable: true }, function (lock) {
      if (lock) {
        granted();
        return new Promise(function () {});  // held as long as the page lives
      }
      notice('Driftwood is open in another tab', 'Its game is the same as this one: play it there, or close ' +
             'that tab and this one starts by itself.');
      return navigator.locks.request('driftwood-save', function () {
        hideNotice();
        granted();
        return new Promise(function () {});
      });
    });
  });

  // The module, its script and its data behind one bar; files.json gives their sizes as served.
  var progress = {};
  function showProgress() {
    var loaded = 0, total = 0;
    for (var name in progress) {
      loaded += progress[name].loaded;
      total += progress[name].total;
    }
    var share = total > 0 ? Math.min(1, loaded / total) : 0;
    byId('fill').style.width = (100 * share) + '%';
    byId('status').textContent = share < 1 ? 'Loading… ' + Math.floor(100 * share) + ' %' : 'Starting…';
  }
  function download(name, size) {
    progress[name] = { loaded: 0, total: size || 0 };
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader();
      var chunks = [];
      var loaded = 0;
      var pump = function () {
        return reader.read().then(function (step) {
          if (step.done) return;
          chunks.push(step.value);
          loaded += step.value.length;
          progress[name].loaded = loaded;
          if (progress[name].total < loaded) progress[name].total = loaded;
          showProgress();
          return pump();
        });
      };
      return pump().then(function () {
        var all = new Uint8Array(loaded);
        var at = 0;
        chunks.forEach(function (c) { all.set(c, at); at += c.length; });
        progress[name].loaded = progress[name].total = loaded;
        showProgress();
        return all.buffer;
      });
    });
  }

  // The window: portrait, as tall as the page, letterboxed on a landscape screen.
  function windowSize() {
    var h = Math.max(320, Math.floor(window.innerHeight));
    var w = Math.min(Math.floor(window.innerWidth), Math.round(h * 9 / 16));
    return Math.max(180, w) + 'x' + h;
  }

  // A replay plays into a folder of its own that lives as long as the page: the save is not touched.
  var ReplayFile = '/replay.drec';
  var args = ['--data-dir', query.replay ? '/replay' : '/save', '--window', windowSize()].concat(query.args);
  if (query.replay) args.push('--replay', ReplayFile);
  // A page script (the browser test) may ask for a capture run: a fixed number of frames at a
  // fixed step, then the picture in memory at /capture.png. It never reaches the saves.
  if (typeof window.driftwoodCapture === 'number' && window.driftwoodCapture > 0)
    args.push('--frames=' + Math.floor(window.driftwoodCapture), '--screenshot=/capture.png');

  fetch('files.json').then(function (r) { return r.ok ? r.json() : {}; }, function () { return {}; })
    .then(function (list) {
      var sizes = {};
      (list.files || []).forEach(function (f) { sizes[f.name] = f.size; });
      var files = [download('driftwood.wasm', sizes['driftwood.wasm']),
                   download('driftwood.data', sizes['driftwood.data']),
                   download('driftwood.js', sizes['driftwood.js'])];
      if (query.replay) files.push(download(query.replay).catch(function (e) {
        throw new Error('the recording ' + query.replay + ' could not be downloaded (' + e.message + ')');
      }));
      return Promise.all(files);
    })
    .then(function (files) {
      window.Module = {
        canvas: byId('canvas'),
        arguments: args,
        driftwoodLocked: locked,
        print: function (text) { console.log(text); },
        printErr: logLine,
        instantiateWasm: function (imports, receive) {
          WebAssembly.instantiate(files[0], imports).then(function (made) {
            receive(made.instance, made.module);
          }, function (e) { crash('the game could not be compiled: ' + e); });
          return {};
        },
        getPreloadedPackage: function () { return files[1]; },
        onAbort: function (what) { crash(what); },
        preRun: query.replay ? [function () { Module.FS.writeFile(ReplayFile, new Uint8Array(files[3])); }] : [],
        onRuntimeInitialized: function () { byId('loading').classList.add('hidden'); },
        driftwoodExit: function (code) {
          if (Module.driftwoodExitCode !== undefined) return;
          Module.driftwoodExitCode = code;
          console.info('driftwood: exit ' + code);
          if (Module.driftwoodVerdict)
            notice(code === 0 ? 'The recording is played' : 'The replay differs from the recording',
                   Module.driftwoodVerdict, '', { label: 'Play the game', run: function () { location.href = location.pathname; } });
          else if (code !== 0)
            notice('Driftwood could not go on', 'The game ended with an error (code ' + code + ').',
                   recent.join('\n'), reload);
        },
        driftwoodNotice: notice,
        driftwoodBanner: banner
      };
      var script = document.createElement('script');
      script.src = URL.createObjectURL(new Blob([files[2]], { type: 'text/javascript' }));
      script.onerror = function () { crash('the game script could not be loaded'); };
      document.body.appendChild(script);
    })
    .catch(function (e) {
      notice('Driftwood could not be downloaded', 'Check the connection and reload.', String(e), reload);
    });

  window.addEventListener('error', function (event) {
    if (window.Module && !shown) crash(event.message || 'an error');
  });
  window.addEventListener('unhandledrejection', function (event) {
    if (window.Module && !shown) crash(event.reason || 'an error');
  });
})();
