#!/usr/bin/env python3
"""The browser build in headless Chromium, driven over the DevTools protocol on a pipe.

Checks: the page reaches its first frame with no page error and no console error; a touch drag
moves the player; the game's own screenshot matches the native one within a small tolerance;
a world saved before a reload is found after it.

    python3 tests/web/browser_test.py --page build-web --native build/driftwood
"""
import argparse
import base64
import json
import os
import shutil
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

    def open_page(self):
        target = self.send("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        self.session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True},
                                 session=False)["sessionId"]
        for domain in ("Page.enable", "Runtime.enable", "Log.enable"):
            self.send(domain)
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": 540, "height": 960, "deviceScaleFactor": 1, "mobile": True})
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})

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
    text = browser.evaluate("typeof Module !== 'undefined' && Module.calledRun && Module._driftwood_probe ? "
                            "Module.UTF8ToString(Module._driftwood_probe()) : '{}'")
    return json.loads(text or "{}")


def wait_for(what, predicate, timeout):
    deadline = time.time() + timeout
    while time.time() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    raise TimeoutError(f"timed out waiting for {what}")


def load(browser, base, query):
    started = time.time()
    browser.send("Page.navigate", {"url": base + "?" + "&".join(query)})
    try:
        wait_for("the first frame", lambda: probe(browser).get("frame", 0) > 0, 60)
    except TimeoutError:
        print("     page said:", page_errors(browser), flush=True)
        raise
    return time.time() - started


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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True, help="folder holding driftwood.html")
    parser.add_argument("--native", required=True, help="the native driftwood binary")
    options = parser.parse_args()

    check = Check()
    work = tempfile.mkdtemp(prefix="driftwood-web-")
    server = serve.make_server(options.page, 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}/driftwood.html"
    browser = Browser(os.path.join(work, "profile"))
    try:
        browser.open_page()

        # First frame, then a drag moves the sailor.
        seconds = load(browser, base, ["--data-dir=/save-drag", "--window=540x960"])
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

        # The game's own screenshot against the native one (same seed, frames and size).
        load(browser, base, ["--data-dir=/save-shot", "--seed=7", "--window=540x960", "--frames=90",
                             "--screenshot=/shot.png"])
        wait_for("the screenshot run to end",
                 lambda: browser.evaluate("Module.driftwoodExitCode !== undefined"), 120)
        check(browser.evaluate("Module.driftwoodExitCode") == 0, "the screenshot run exits 0")
        web_png = base64.b64decode(browser.evaluate(
            "(() => { const d = FS.readFile('/shot.png'); let s = ''; "
            "for (let i = 0; i < d.length; i += 8192) s += String.fromCharCode.apply(null, d.subarray(i, i + 8192)); "
            "return btoa(s); })()"))
        native_png = os.path.join(work, "native.png")
        env = dict(os.environ, ALSOFT_DRIVERS="null")
        if not env.get("DISPLAY"):
            env["SDL_VIDEODRIVER"] = "offscreen"
        subprocess.run([options.native, "--data-dir", os.path.join(work, "native-data"), "--seed", "7",
                        "--window", "540x960", "--frames", "90", "--screenshot", native_png],
                       env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
        with open(os.path.join(work, "web.png"), "wb") as f:
            f.write(web_png)
        with open(native_png, "rb") as f:
            diff = differing_pixels(read_png(web_png), read_png(f.read()))
        total = 540 * 960
        check(diff is not None and diff < total * 0.02,
              f"the web screenshot matches the native one ({diff} of {total} pixels differ; files in {work})")

        # A saved world survives a reload.
        load(browser, base, ["--data-dir=/save-keep", "--autoplay", "--window=540x960"])
        level = wait_for("the autopilot to open a building",
                         lambda: probe(browser).get("level", 0) >= 1 and probe(browser)["level"], 90)
        synced = browser.evaluate("Module.driftwoodSynced || 0")
        browser.evaluate("Module._driftwood_page_hidden(), 0")
        wait_for("the store to reach IndexedDB",
                 lambda: browser.evaluate(f"(Module.driftwoodSynced || 0) > {synced} && !Module.driftwoodSyncing"), 30)
        saved = probe(browser)
        load(browser, base, ["--data-dir=/save-keep", "--window=540x960"])
        restored = probe(browser)
        # A first run starts at level 0: a level kept across the reload is the saved world.
        check(restored.get("level", 0) >= level,
              f"a reload finds the save (level {saved.get('level')} before, {restored.get('level')} after)")
        errors = page_errors(browser)
        check(not errors, "no page or console error across the reload" + (f": {errors[:3]}" if errors else ""))
    finally:
        browser.close()
        server.shutdown()
    print(f"browser test: {check.passed} of {check.passed + check.failed} checks passed", flush=True)
    return 0 if check.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
