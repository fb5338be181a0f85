#!/usr/bin/python3
"""Writes DIR/files.json: the size and SHA-256 of each file the page loads,
so the page can say which one is missing or damaged instead of showing a
blank canvas. Usage: file-list.py DIR FILE..."""
import hashlib
import json
import pathlib
import sys

folder = pathlib.Path(sys.argv[1])
listing = {}
for name in sys.argv[2:]:
    data = (folder / name).read_bytes()
    listing[name] = {"size": len(data), "sha256": hashlib.sha256(data).hexdigest()}
(folder / "files.json").write_text(json.dumps(listing, indent=1) + "\n")
