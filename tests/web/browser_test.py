#!/usr/bin/env python3
"""The browser build in headless Chromium, driven over the DevTools protocol on a pipe.

Checks, each in a browser context of its own: the page reaches its first frame with no page or
console error and a touch drag moves the player; the game's own screenshot matches the native
one; a link's query string gives play options only; no WebGL 2 and a game that stops are said
on the page; a damaged store is kept aside and the game starts; a reload right after an unlock
and a closed tab keep the moment of leaving; a second tab waits for the first; the canvas fits a
phone and follows it turned; after one visit the game starts with no server; the page records its
run, hands the recording out from the settings panel, and plays one (in the page and natively).

    python3 tests/web/browser_test.py --page build-web --native build/driftwood
"""
import argparse
import base64
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serve  # noqa: E402


class Browser:
    """Chromium with --remote-debugging-pipe: commands on fd 3, answers on fd 4, NUL-separated."""

    def __init__(self, profile):
        to_chrome_r, self._to_chrome = os.pipe()
        self._from_chrome, from_chrome_w = os.pipe()
        binary = shutil.which("chromium") or shutil.which("chromium-browser")
        if not binary:
            raise SystemExit("browser test: chromium is not installed")
        args = [binary, "--headless=new", "--no-sandbox", "--enable-unsafe-swiftshader", "--use-gl=swiftshader",
                "--ignore-gpu-blocklist", "--remote-debugging-pipe", "--no-first-run", "--no-default-browser-check",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                "--autoplay-policy=no-user-gesture-required", f"--user-data-dir={profile}", "--window-size=540,960",
                "about:blank"]

        def child_fds():
            os.dup2(to_chrome_r, 3)
            os.dup2(from_chrome_w, 4)

        self.proc = subprocess.Popen(args, pass_fds=(3, 4), preexec_fn=child_fds, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        os.close(to_chrome_r)
        os.close(from_chrome_w)
        self._next = 0
        self._answers = {}
        self._events = []
        self._lock = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()
        self.session = None
        self.target = None

    def _read(self):
        buffer = b""
        while True:
            chunk = os.read(self._from_chrome, 1 << 16)
            if not chunk:
                return
            buffer += chunk
            while b"\0" in buffer:
                raw, buffer = buffer.split(b"\0", 1)
                message = json.loads(raw)
                with self._lock:
                    if "id" in message:
                        self._answers[message["id"]] = message
                    else:
                        self._events.append(message)
                    self._lock.notify_all()

    def send(self, method, params=None, session=True, timeout=30):
        with self._lock:
            self._next += 1
            ident = self._next
        message = {"id": ident, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self._to_chrome, json.dumps(message).encode() + b"\0")
        deadline = time.time() + timeout
        with self._lock:
            while ident not in self._answers:
                left = deadline - time.time()
                if left <= 0:
                    raise TimeoutError(f"no answer to {method}")
                self._lock.wait(left)
            answer = self._answers.pop(ident)
        if "error" in answer:
            raise RuntimeError(f"{method}: {answer['error']}")
        return answer.get("result", {})

    def events(self):
        with self._lock:
            taken, self._events = self._events, []
        return taken

    def new_context(self):
        """A browser context of its own: storage, service workers and caches start empty."""
        return self.send("Target.createBrowserContext", session=False)["browserContextId"]

    def open_page(self, context, width=540, height=960, scale=1, before_load=None):
        """A new tab in `context`, which further commands go to; `before_load` runs in each page
        before its own scripts."""
        target = self.send("Target.createTarget", {"url": "about:blank", "browserContextId": context},
                           session=False)["targetId"]
        self.target = target
        self.session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True},
                                 session=False)["sessionId"]
        for domain in ("Page.enable", "Runtime.enable", "Log.enable"):
            self.send(domain)
        self.resize(width, height, scale)
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        if before_load:
            self.send("Page.addScriptToEvaluateOnNewDocument", {"source": before_load})

    def resize(self, width, height, scale=1):
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": True})

    def close_page(self):
        """Closes the tab as a player would: the page gets its hide events and nothing else. Returns
        once the tab is gone (closing answers at once and goes on meanwhile)."""
        target = self.target
        self.send("Target.closeTarget", {"targetId": target}, session=False)
        self.session = self.target = None
        deadline = time.time() + 30
        while any(t["targetId"] == target for t in self.send("Target.getTargets", session=False)["targetInfos"]):
            if time.time() > deadline:
                raise TimeoutError("the tab did not close")
            time.sleep(0.02)

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True})
        if "exceptionDetails" in result:
            raise RuntimeError(f"page: {result['exceptionDetails'].get('text')} in {expression}")
        return result["result"].get("value")

    def close(self):
        try:
            self.send("Browser.close", session=False, timeout=5)
        except Exception:
            pass
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()


class Check:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def __call__(self, ok, what):
        print(("ok   " if ok else "FAIL ") + what, flush=True)
        if ok:
            self.passed += 1
        else:
            self.failed += 1
        return ok


def page_errors(browser):
    errors = []
    for event in browser.events():
        if os.environ.get("DRIFTWOOD_WEB_VERBOSE"):
            print("     event:", json.dumps(event)[:400], flush=True)
        method, params = event.get("method"), event.get("params", {})
        if method == "Runtime.exceptionThrown":
            errors.append(params["exceptionDetails"].get("exception", {}).get("description")
                          or params["exceptionDetails"].get("text"))
        elif method == "Runtime.consoleAPICalled" and params.get("type") == "error":
            errors.append(" ".join(str(a.get("value", a.get("description"))) for a in params.get("args", [])))
        elif method == "Log.entryAdded" and params["entry"].get("level") == "error":
            text = params["entry"].get("text", "")
            if "favicon" not in text:
                errors.append(text)
    return errors


def probe(browser):
    try:
        return _probe(browser)
    except RuntimeError as e:  # asked while the page goes
        if "navigated or closed" in str(e) or "context" in str(e):
            return {}
        raise


def _probe(browser):
    text = browser.evaluate("typeof Module !== 'undefined' && Module.calledRun && Module._driftwood_probe ? "
                            "Module.UTF8ToString(Module._driftwood_probe()) : '{}'")
    return json.loads(text or "{}")


def wait_for(what, predicate, timeout):
    deadline = time.time() + timeout
    while time.time() < deadline:
        try:
            value = predicate()
        except RuntimeError as e:  # the page went meanwhile (a navigation): ask again
            if "navigated or closed" not in str(e) and "context" not in str(e):
                raise
            value = None
        if value:
            return value
        time.sleep(0.1)
    raise TimeoutError(f"timed out waiting for {what}")


def load(browser, base, query=()):
    started = time.time()
    browser.send("Page.navigate", {"url": base + ("?" + "&".join(query) if query else "")})
    try:
        wait_for("the first frame", lambda: probe(browser).get("frame", 0) > 0, 60)
    except TimeoutError:
        print("     page said:", page_errors(browser), flush=True)
        raise
    return time.time() - started


def shown_notice(browser, base, query, before=None):
    """Opens the page and waits for its notice: (title, text), or None when the game started."""
    browser.send("Page.navigate", {"url": base + ("?" + "&".join(query) if query else "")})

    def settled():
        state = browser.evaluate("(() => { const n = document.getElementById('notice'); "
                                 "return n && !n.classList.contains('hidden') ? "
                                 "[document.getElementById('notice-title').textContent, "
                                 "document.getElementById('notice-text').textContent] : null; })()")
        if state:
            return state
        return "started" if probe(browser).get("frame", 0) > 0 else None

    state = wait_for("the page to show a notice or start", settled, 60)
    return None if state == "started" else state


# In the page: the store's saved files as IndexedDB holds them ({path: base64}).
READ_STORE = """new Promise((resolve, reject) => {
  const open = indexedDB.open('driftwood', 1);
  open.onupgradeneeded = () => open.result.createObjectStore('files');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const tx = open.result.transaction('files', 'readonly');
    const keys = tx.objectStore('files').getAllKeys(), values = tx.objectStore('files').getAll();
    tx.oncomplete = () => {
      const out = {};
      keys.result.forEach((k, i) => {
        const d = values.result[i].data; let s = '';
        for (let j = 0; j < d.length; j += 8192) s += String.fromCharCode.apply(null, d.subarray(j, j + 8192));
        out[k] = btoa(s);
      });
      open.result.close();
      resolve(out);
    };
  };
})"""

WRITE_STORE = """((path, text) => new Promise((resolve, reject) => {
  const open = indexedDB.open('driftwood', 1);
  open.onupgradeneeded = () => open.result.createObjectStore('files');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const tx = open.result.transaction('files', 'readwrite');
    tx.objectStore('files').put({data: new TextEncoder().encode(text), mtime: Date.now()}, path);
    tx.oncomplete = () => { open.result.close(); resolve(true); };
  };
}))"""


def stored_save(browser, work):
    """The saved store as IndexedDB holds it: its keys and values, read with Python's sqlite3."""
    files = browser.evaluate(READ_STORE)
    if "/save/prefs.sqlite" not in files:
        return {}, files
    path = os.path.join(work, "stored.sqlite")
    with open(path, "wb") as f:
        f.write(base64.b64decode(files["/save/prefs.sqlite"]))
    with sqlite3.connect(path) as db:
        rows = {k: (i if t is None else t) for k, i, t in
                db.execute("SELECT key, int_value, text_value FROM prefs").fetchall()}
    return rows, files


def touch(browser, kind, x, y):
    points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
    browser.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def read_png(data):
    """RGBA rows of an 8-bit RGB/RGBA PNG (what both games write)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height, channels = 8, b"", 0, 0, 4
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height = int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big")
            channels = {6: 4, 2: 3}[body[9]]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def differing_pixels(a, b):
    wa, ha, ca, ra = a
    wb, hb, cb, rb = b
    if (wa, ha) != (wb, hb):
        return None
    count = 0
    for y in range(ha):
        la, lb = ra[y], rb[y]
        for x in range(wa):
            if any(abs(la[x * ca + k] - lb[x * cb + k]) > 24 for k in range(3)):
                count += 1
    return count


NO_WEBGL2 = """(() => {
  const real = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind) {
    return kind === 'webgl2' ? null : real.apply(this, arguments);
  };
})()"""


def check_links(check, browser, base):
    """A link carries play options only: anything else is refused on the page, before any of the
    game is downloaded, and the save stays as it was."""
    browser.open_page(browser.new_context())
    load(browser, base, ["--seed=7"])
    saved = None
    refused = [
        (["--screenshot=/save/prefs.sqlite", "--frames=3"], "--screenshot"),
        (["--data-dir=/elsewhere"], "--data-dir"),
        (["--seed=abc"], "--seed"),
        (["--seed=18446744073709551616"], "--seed"),
        (["--autoplay=yes"], "--autoplay"),
        (["--scene=../save"], "--scene"),
        (["--seed=1", "--seed=2"], "--seed"),
        (["%E0%A4%A"], "not valid"),
    ]
    for query, named in refused:
        state = shown_notice(browser, base, query)
        downloaded = browser.evaluate("typeof Module !== 'undefined'")
        if saved is None:  # the game's page is gone: what it saved on leaving
            saved = browser.evaluate(READ_STORE).get("/save/prefs.sqlite")
        check(state is not None and named in state[1] and not downloaded,
              f"?{'&'.join(query)} is refused on the page, naming {named}" + ("" if state else " (the game started)"))
    check(saved and browser.evaluate(READ_STORE).get("/save/prefs.sqlite") == saved,
          "the refused links left the save as it was")
    state = shown_notice(browser, base, ["--autoplay", "--seed=42", "--scene=raft"])
    check(state is None, f"play options start the game ({state})")


def check_failures_explained(check, browser, base):
    browser.open_page(browser.new_context(), before_load=NO_WEBGL2)
    state = shown_notice(browser, base, [])
    check(state is not None and "WebGL 2" in state[1], f"no WebGL 2 is said on the page ({state})")
    browser.close_page()

    # A game that cannot go on (here an unknown scene) says so and offers a reload.
    browser.open_page(browser.new_context())
    state = shown_notice(browser, base, ["--scene=nowhere"])
    detail = browser.evaluate("document.getElementById('notice-detail').textContent")
    check(state is not None and "nowhere" in detail, f"a game that stops at start says why ({state}, {detail!r})")

    # A trap in the running module (a call through an empty table slot) stops the game: the page
    # says so and offers a reload, which finds the save.
    load(browser, base, [])
    browser.evaluate("Module._driftwood_page_hidden(), 0")
    wait_for("the save", lambda: browser.evaluate("(Module.driftwoodStored || 0) > 0"), 30)
    browser.evaluate("setTimeout(() => wasmTable.get(0)(), 0), 0")
    state = wait_for("the crash notice", lambda: browser.evaluate(
        "document.getElementById('notice').classList.contains('hidden') ? null : "
        "[document.getElementById('notice-title').textContent, document.querySelector('#notice-action button').textContent]"), 10)
    check(state == ["Driftwood stopped", "Reload"], f"a crash is said on the page with a reload ({state})")
    browser.evaluate("document.querySelector('#notice-action button').click(), 0")
    # Asked while the new page may still be parsing: no notice element yet is no answer yet.
    wait_for("the reload", lambda: browser.evaluate(
        "(() => { const n = document.getElementById('notice'); return !!n && n.classList.contains('hidden'); })()")
             and probe(browser).get("frame", 0) > 0, 60)
    check(True, "and the reload starts the game again")
    page_errors(browser)
    browser.close_page()


NO_STORAGE = """IDBFactory.prototype.open = function () {
  throw new DOMException('storage is turned off', 'InvalidStateError');
}"""


def check_no_storage(check, browser, base):
    """A browser that keeps no storage still plays, and says that nothing is saved."""
    browser.open_page(browser.new_context(), before_load=NO_STORAGE)
    load(browser, base, [])
    text = browser.evaluate("(() => { const b = document.getElementById('banner'); "
                            "return b.classList.contains('hidden') ? null : b.textContent; })()")
    check(text is not None and "nothing is saved" in text, f"no storage: the game plays and says so ({text!r})")
    page_errors(browser)
    browser.close_page()


def check_damaged_store(check, browser, base):
    """A store that is not a database is kept aside (copied: the browser's file system has no
    hard links) and the game starts afresh."""
    browser.open_page(browser.new_context())
    shown_notice(browser, base, ["--not-an-option"])  # same origin, no game running
    browser.evaluate(WRITE_STORE + "('/save/prefs.sqlite', 'this is no database')")
    load(browser, base, [])
    kept = browser.evaluate("FS.readdir('/save').filter(n => n.startsWith('prefs.sqlite.broken-'))")
    text = browser.evaluate(f"new TextDecoder().decode(FS.readFile('/save/{kept[0]}'))") if kept else None
    check(text == "this is no database", f"a damaged store is kept aside as {kept} and the game starts")
    browser.evaluate("Module._driftwood_page_hidden(), 0")
    wait_for("the store to reach IndexedDB", lambda: browser.evaluate("(Module.driftwoodStored || 0) > 0"), 30)
    files = browser.evaluate(READ_STORE)
    check(any(k.startswith("/save/prefs.sqlite.broken-") for k in files), "the kept file is in IndexedDB too")
    page_errors(browser)
    browser.close_page()


def check_leaving(check, browser, base, work):
    """What the game was at the moment of leaving is what the next visit finds, with nothing from
    inside the page: a reload right after an unlock, then a closed tab in the middle of play."""
    context = browser.new_context()
    browser.open_page(context)
    load(browser, base, ["--autoplay"])
    level = wait_for("the autopilot to open a building",
                     lambda: probe(browser).get("level", 0) >= 1 and probe(browser)["level"], 90)
    browser.evaluate("window.leftBehind = true")
    browser.send("Page.reload")
    wait_for("the page to come back", lambda: browser.evaluate("!window.leftBehind") and
             probe(browser).get("frame", 0) > 0, 60)
    restored = probe(browser)
    check(restored.get("level", 0) >= level, f"a reload right after an unlock finds it (level {level}, "
          f"then {restored.get('level')})")

    time.sleep(3.0)  # play on; the autosave comes every 10 s
    before = probe(browser)
    asked = time.time()
    browser.close_page()
    gap = time.time() - asked
    browser.open_page(context)
    shown_notice(browser, base, ["--not-an-option"])  # same origin, no game running
    rows, _ = stored_save(browser, work)
    saved = json.loads(rows.get("saveInfo", "{}")).get("gameSeconds", 0)
    # The save is of the moment the tab went: after the last look, and no more than the time to the
    # close and one frame (a frame's step is 0.1 s at most) later.
    check(before["seconds"] - 0.001 <= saved <= before["seconds"] + gap + 0.1 + 0.001,
          f"a closed tab keeps its last moment (played {before['seconds']:.3f} s at the last look, "
          f"{saved:.3f} s saved, closed within {gap:.3f} s)")
    check(rows.get("playerGoldAmount") == before["gold"] or saved > before["seconds"],
          f"and its gold ({before['gold']} then, {rows.get('playerGoldAmount')} saved)")
    errors = page_errors(browser)
    check(not errors, "no page or console error across reloads" + (f": {errors[:3]}" if errors else ""))
    browser.close_page()


def check_one_tab(check, browser, base):
    context = browser.new_context()
    browser.open_page(context)
    load(browser, base, [])
    first = browser.target, browser.session
    browser.open_page(context)
    state = shown_notice(browser, base, [])
    check(state is not None and "another tab" in state[0], f"a second tab on the same save says so ({state})")
    second = browser.target, browser.session
    browser.target, browser.session = first
    browser.close_page()
    browser.target, browser.session = second
    wait_for("the second tab to start", lambda: probe(browser).get("frame", 0) > 0, 60)
    check(True, "and starts once the first is closed")
    browser.close_page()


def check_window_fits(check, browser, base):
    browser.open_page(browser.new_context(), width=390, height=844, scale=3)
    load(browser, base, [])
    canvas = "(() => { const c = document.getElementById('canvas'), r = c.getBoundingClientRect(); " \
             "return [c.width, c.height, r.left, r.top, r.width, r.height]; })()"
    size = browser.evaluate(canvas)
    check(size[4:] == [390, 844] and 0.7 < size[0] / 390 <= 2 and probe(browser)["screen"] == [390, 844],
          f"a phone's canvas fills it, drawn at pixel ratio 2 at most ({size})")
    browser.resize(844, 390, 3)
    wait_for("the canvas to follow", lambda: probe(browser)["screen"] == [219, 390], 10)
    size = browser.evaluate(canvas)
    check(size[4:] == [219, 390] and abs(size[2] - (844 - 219) / 2) <= 1 and size[3] == 0,
          f"turned to landscape it is letterboxed, whole ({size})")
    browser.close_page()


def check_offline(check, browser, page_dir):
    """After one visit the game starts with no server at all."""
    server = serve.make_server(page_dir, 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}/driftwood.html"
    browser.open_page(browser.new_context())
    load(browser, base, [])
    build = json.load(open(os.path.join(page_dir, "files.json")))["build"]
    wait_for("the offline copy", lambda: browser.evaluate(
        f"navigator.serviceWorker.ready.then(() => caches.open('driftwood-{build}')).then(c => c.keys())"
        ".then(k => k.length >= 9)"), 60)
    server.shutdown()
    server.server_close()
    try:
        load(browser, base, ["--autoplay"])
        check(True, "with no network the game starts from its offline copy")
    except TimeoutError:
        check(False, "with no network the game starts from its offline copy")
    page_errors(browser)
    browser.close_page()


def check_play(check, browser, base):
    """First frame, then a drag moves the sailor."""
    browser.open_page(browser.new_context())
    seconds = load(browser, base)
    print(f"     first frame {seconds:.2f} s after navigation", flush=True)
    time.sleep(1.0)
    before = probe(browser)["player"]
    touch(browser, "touchStart", 270, 720)
    for step in range(1, 16):
        touch(browser, "touchMove", 270, 720 - step * 8)
        time.sleep(0.1)
    time.sleep(1.0)
    after = probe(browser)["player"]
    touch(browser, "touchEnd", 270, 600)
    moved = ((after[0] - before[0]) ** 2 + (after[2] - before[2]) ** 2) ** 0.5
    check(moved > 0.3, f"a touch drag moves the player ({moved:.2f} m)")
    errors = page_errors(browser)
    check(not errors, "no page or console error while playing" + (f": {errors[:3]}" if errors else ""))
    browser.close_page()


def check_screenshot(check, browser, base, native, work):
    """The game's own screenshot against the native one (same seed, frames and size)."""
    browser.open_page(browser.new_context(), before_load="window.driftwoodCapture = 90")
    load(browser, base, ["--seed=7"])
    wait_for("the screenshot run to end", lambda: browser.evaluate("Module.driftwoodExitCode !== undefined"), 120)
    check(browser.evaluate("Module.driftwoodExitCode") == 0, "the screenshot run exits 0")
    web_png = base64.b64decode(browser.evaluate(
        "(() => { const d = FS.readFile('/capture.png'); let s = ''; "
        "for (let i = 0; i < d.length; i += 8192) s += String.fromCharCode.apply(null, d.subarray(i, i + 8192)); "
        "return btoa(s); })()"))
    browser.close_page()
    native_png = os.path.join(work, "native.png")
    env = dict(os.environ, ALSOFT_DRIVERS="null")
    if not env.get("DISPLAY"):
        env["SDL_VIDEODRIVER"] = "offscreen"
    subprocess.run([native, "--data-dir", os.path.join(work, "native-data"), "--seed", "7", "--window", "540x960",
                    "--frames", "90", "--screenshot", native_png],
                   env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    with open(os.path.join(work, "web.png"), "wb") as f:
        f.write(web_png)
    with open(native_png, "rb") as f:
        diff = differing_pixels(read_png(web_png), read_png(f.read()))
    total = 540 * 960
    check(diff is not None and diff < total * 0.02,
          f"the web screenshot matches the native one ({diff} of {total} pixels differ; files in {work})")


def served_beside(page_dir, work, files):
    """A server of the page's folder with `files` ({name: bytes}) beside it, and its page's address."""
    folder = tempfile.mkdtemp(prefix="page-", dir=work)
    for name in os.listdir(page_dir):
        os.symlink(os.path.join(os.path.abspath(page_dir), name), os.path.join(folder, name))
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    server = serve.make_server(folder, 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/driftwood.html"


def replay_natively(native, recording, data_dir):
    """Exit code and last line of a native headless replay of `recording`."""
    run = subprocess.run([native, "--headless", "--replay", recording, "--replay-any-build", "--data-dir", data_dir],
                         capture_output=True, text=True, timeout=300, env=dict(os.environ, ALSOFT_DRIVERS="null"))
    lines = [line for line in run.stderr.splitlines() if line.startswith("driftwood: ")]
    return run.returncode, lines[-1] if lines else run.stderr.strip()[-300:]


def check_recording(check, browser, base, native, work, page_dir):
    """The page records its run; the settings panel's button hands the recording out as a download;
    the file is whole, and plays in the page (the same build: it agrees) and natively (another
    build and other math libraries: said, not required to agree). A pause outside any frame (the
    page hidden and shown) is in it."""
    context = browser.new_context()
    downloads = os.path.join(work, "downloads")
    os.makedirs(downloads, exist_ok=True)
    browser.send("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads,
                                                 "browserContextId": context}, session=False)
    browser.open_page(context)
    load(browser, base, ["--autoplay", "--seed=5"])
    time.sleep(3.0)
    browser.evaluate("Module._driftwood_page_hidden(), Module._driftwood_page_shown(), 0")
    time.sleep(2.0)
    # The privacy dialog's "Accept" and the gear in the top right corner (540x960 layout), then the
    # panel's "Download recording" where the game says it is.
    def tap(x, y):
        touch(browser, "touchStart", x, y)
        time.sleep(0.15)
        touch(browser, "touchEnd", x, y)
        time.sleep(0.5)
    tap(270, 600)
    tap(484, 60)
    button = wait_for("the settings panel", lambda: probe(browser).get("download"), 10)
    tap(*button)
    names = wait_for("the download", lambda: [n for n in os.listdir(downloads) if n.endswith(".drec")], 30)
    check(len(names) == 1 and names[0].startswith("run-"), f"the settings panel's button downloads the recording ({names})")
    path = os.path.join(downloads, names[0])
    data = open(path, "rb").read()
    in_page = browser.evaluate("FS.readdir('/save/recordings').filter(n => n.endsWith('.drec'))")
    check(in_page == names, f"it is the run's own, kept in the data folder's ring ({in_page})")
    errors = page_errors(browser)
    check(not errors, "no page or console error while recording" + (f": {errors[:3]}" if errors else ""))
    # After a crash the page hands the recording out itself.
    os.remove(path)
    browser.evaluate("setTimeout(() => wasmTable.get(0)(), 0), 0")
    wait_for("the crash notice", lambda: browser.evaluate(
        "document.querySelectorAll('#notice-action button').length === 2"), 10)
    browser.evaluate("document.querySelectorAll('#notice-action button')[1].click(), 0")
    after = wait_for("the download", lambda: [n for n in os.listdir(downloads) if n.endswith(".drec")], 30)
    check(after == names, f"and after a crash the page's notice downloads it ({after})")
    page_errors(browser)
    browser.close_page()

    code, verdict = replay_natively(native, path, os.path.join(work, "native-replay"))
    print(f"     {len(data)} bytes; natively: exit {code}, {verdict}", flush=True)
    check(code in (0, 1) and "frame" in verdict, "the download is a whole recording that the native game plays")

    server, page = served_beside(page_dir, work, {"bug.drec": data, "text.drec": b"not a recording\n"})
    try:
        browser.open_page(browser.new_context())
        load(browser, page, ["--replay=bug.drec"])
        wait_for("the replay's end", lambda: browser.evaluate("Module.driftwoodExitCode !== undefined"), 120)
        verdict = browser.evaluate("Module.driftwoodVerdict || ''")
        title = browser.evaluate("document.getElementById('notice-title').textContent")
        check(browser.evaluate("Module.driftwoodExitCode") == 0 and "agreed with all" in verdict
              and title == "The recording is played", f"?--replay=bug.drec plays it in the page to the same world ({verdict})")
        check(not browser.evaluate("FS.readdir('/save').includes('recordings')")
              and "/save/prefs.sqlite" not in browser.evaluate(READ_STORE), "and the replay leaves the save alone")
        state = shown_notice(browser, page, ["--replay=text.drec"])
        detail = browser.evaluate("document.getElementById('notice-detail').textContent")
        check(state is not None and "not a driftwood recording" in detail, f"a file that is no recording is refused ({detail!r})")
        state = shown_notice(browser, page, ["--replay=../bug.drec"])
        check(state is not None and "--replay" in state[1], f"a path is refused before anything is fetched ({state})")
        page_errors(browser)
        browser.close_page()
    finally:
        server.shutdown()
        server.server_close()


CHECKS = ["play", "screenshot", "recording", "links", "failures_explained", "no_storage", "damaged_store", "leaving", "one_tab",
          "window_fits", "offline"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True, help="folder holding driftwood.html")
    parser.add_argument("--native", required=True, help="the native driftwood binary")
    parser.add_argument("--only", help="comma-separated checks to run (default all: " + ",".join(CHECKS) + ")")
    options = parser.parse_args()

    check = Check()
    work = tempfile.mkdtemp(prefix="driftwood-web-")
    server = serve.make_server(options.page, 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}/driftwood.html"
    browser = Browser(os.path.join(work, "profile"))
    arguments = {"screenshot": (options.native, work), "leaving": (work,),
                 "recording": (options.native, work, options.page)}
    try:
        for name in options.only.split(",") if options.only else CHECKS:
            if name == "offline":
                check_offline(check, browser, options.page)
            else:
                globals()["check_" + name](check, browser, base, *arguments.get(name, ()))
    finally:
        browser.close()
        server.shutdown()
    print(f"browser test: {check.passed} of {check.passed + check.failed} checks passed", flush=True)
    return 0 if check.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
