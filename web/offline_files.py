#!/usr/bin/env python3
"""Lists the browser build's files with their sizes (files.json, which the page's loading bar
reads) and writes the service worker that keeps them offline, named after a hash of them all:
    offline_files.py BUILD_DIR SW_TEMPLATE"""
import hashlib
import json
import os
import sys

FILES = ["driftwood.html", "page.js", "driftwood.js", "driftwood.wasm", "driftwood.data",
         "manifest.webmanifest", "icon-192.png", "icon-512.png", "files.json"]


def main(build, template):
    digest = hashlib.sha256()
    listed = []
    for name in FILES[:-1]:
        with open(os.path.join(build, name), "rb") as f:
            data = f.read()
        digest.update(name.encode() + b"\0" + data)
        listed.append({"name": name, "size": len(data)})
    build_id = digest.hexdigest()[:16]
    with open(os.path.join(build, "files.json"), "w") as f:
        json.dump({"build": build_id, "files": listed}, f, indent=1)
    with open(template) as f:
        worker = f.read()
    worker = worker.replace("@BUILD@", build_id).replace("@FILES@", json.dumps(FILES))
    with open(os.path.join(build, "sw.js"), "w") as f:
        f.write(worker)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
