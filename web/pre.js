// Runs inside the module, before the game: the canvas's size, the first tap that lets the page
// play sound, and the page's hide events (the save in save_store.js).
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  if (typeof window === 'undefined') return;

  // Portrait at the page's height, letterboxed on a landscape screen; the game picks how many
  // pixels it draws from the screen's pixel ratio (app/frame_budget.hpp).
  var layout = { serial: 0, width: 0, height: 0, ratio: 1 };
  var measure = function () {
    var h = Math.max(320, Math.floor(window.innerHeight));
    var w = Math.max(180, Math.min(Math.floor(window.innerWidth), Math.round(h * 9 / 16)));
    var ratio = window.devicePixelRatio || 1;
    if (w === layout.width && h === layout.height && ratio === layout.ratio) return;
    layout = { serial: layout.serial + 1, width: w, height: h, ratio: ratio };
  };
  measure();
  window.addEventListener('resize', measure);
  window.addEventListener('orientationchange', measure);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', measure);
  // Read by the game once a frame (browser_host.cpp).
  Module.driftwoodLayout = function () { return layout; };

  // Browsers start audio suspended until a gesture they count as one: a touch counts when it
  // ends, a click and a key press when they happen.
  var resumeAudio = function () {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
      var c = AL.contexts[id];
      if (c && c.audioCtx && c.audioCtx.state === 'suspended') c.audioCtx.resume();
    }
  };
  ['touchend', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });
  });

  // Leaving: the game saves and the save is handed to IndexedDB before the page goes.
  var hidden = function () {
    if (Module._driftwood_page_hidden) Module._driftwood_page_hidden();
  };
  window.addEventListener('pagehide', hidden);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hidden();
    else if (Module._driftwood_page_shown) Module._driftwood_page_shown();
  });
})();
