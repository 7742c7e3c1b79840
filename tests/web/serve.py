#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1 only, with the types browsers want for wasm, and
gzip-compressed to a browser that takes it (the module shrinks to about a third)."""
import functools
import gzip
import http.server
import os
import sys
import threading

COMPRESSED = (".wasm", ".js", ".data", ".html", ".json", ".webmanifest")


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
                      ".webmanifest": "application/manifest+json"}
    _packed = {}  # path -> (mtime, size, gzip bytes)
    _lock = threading.Lock()

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def do_GET(self):
        path = self.translate_path(self.path)
        if (not path.endswith(COMPRESSED) or not os.path.isfile(path)
                or "gzip" not in self.headers.get("Accept-Encoding", "")):
            return super().do_GET()
        body = self._gzipped(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def _gzipped(self, path):
        info = os.stat(path)
        with self._lock:
            kept = self._packed.get(path)
            if kept and kept[:2] == (info.st_mtime_ns, info.st_size):
                return kept[2]
        with open(path, "rb") as f:
            body = gzip.compress(f.read(), 6)
        with self._lock:
            self._packed[path] = (info.st_mtime_ns, info.st_size, body)
        return body

    def log_message(self, *args):
        pass


def make_server(folder, port):
    handler = functools.partial(Handler, directory=folder)
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)


if __name__ == "__main__":
    folder, port = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    server = make_server(folder, port)
    print(f"http://127.0.0.1:{server.server_address[1]}/driftwood.html", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
