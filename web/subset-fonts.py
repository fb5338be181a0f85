#!/usr/bin/python3
"""Writes the page's fonts: the game's default family (Noto Sans CJK SC,
regular and bold) cut down to the characters that its texts use, so the page
downloads kilobytes instead of megabytes.
Usage: subset-fonts.py ASSETS_DIR OUT_DIR"""
import json
import pathlib
import subprocess
import sys

FACES = {  # out name: (Debian's file, face of the collection), as fontconfig picks them
    "NotoSansCJKsc-Regular.otf": ("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2),
    "NotoSansCJKsc-Bold.otf": ("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2),
}


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)


def main():
    assets, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    chars = {chr(c) for c in range(0x20, 0x7F)}  # numbers, names and versions made at run time
    chars |= set("…·—–“”‘’×÷°")
    for path in sorted(assets.rglob("*")):
        if path.suffix not in (".json", ".tmj", ".prefab"):
            continue
        try:
            doc = json.loads(path.read_text(encoding="utf-8"))
        except (ValueError, UnicodeDecodeError) as e:
            sys.exit(f"subset-fonts: {path} is not readable JSON: {e}")
        for s in strings(doc):
            chars |= set(s)
    text = "".join(sorted(c for c in chars if c.isprintable()))
    out.mkdir(parents=True, exist_ok=True)
    (out / "chars.txt").write_text(text, encoding="utf-8")
    for name, (source, index) in FACES.items():
        subprocess.run([sys.executable, "-m", "fontTools.subset", source, f"--font-number={index}",
                        f"--text-file={out / 'chars.txt'}", f"--output-file={out / name}"], check=True)
    (out / "chars.txt").unlink()


if __name__ == "__main__":
    main()
