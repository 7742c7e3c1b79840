#!/usr/bin/env python3
"""Frame rate of the browser build in headless Chromium's software WebGL, at a phone's viewport
and at the default window, as a player sees it (measured, not checked):
    python3 tests/web/frame_rate.py --page build-web [--seconds 10] [--query --autoplay]"""
import argparse
import os
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test  # noqa: E402
import serve  # noqa: E402

VIEWPORTS = [("phone 390x844 at pixel ratio 3", 390, 844, 3), ("window 540x960", 540, 960, 1)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True)
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--query", default="--autoplay")
    options = parser.parse_args()
    server = serve.make_server(options.page, 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}/driftwood.html"
    browser = browser_test.Browser(os.path.join(tempfile.mkdtemp(prefix="driftwood-fps-"), "profile"))
    try:
        for name, width, height, scale in VIEWPORTS:
            browser.open_page(browser.new_context(), width, height, scale)
            browser_test.load(browser, base, [options.query] if options.query else [])
            time.sleep(3.0)  # past the start-up frames
            first, started = browser_test.probe(browser)["frame"], time.time()
            time.sleep(options.seconds)
            frames, spent = browser_test.probe(browser)["frame"] - first, time.time() - started
            canvas = browser.evaluate("[canvas.width, canvas.height]")
            print(f"{name}: {frames / spent:.1f} fps (canvas {canvas[0]}x{canvas[1]})", flush=True)
            browser.close_page()
    finally:
        browser.close()
        server.shutdown()


if __name__ == "__main__":
    main()
