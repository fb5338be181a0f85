#!/usr/bin/env python3
"""Puts every level's first screen on one picture: the game takes a
screenshot of each level (`--level N --screenshot`, 540x960), and the shots
are shrunk and laid out ten to a row, each under its level number. With the
levels in groups of ten per setting, each row is one setting.

    tools/levels/contact_sheet.py                      # build/debug, all levels
    tools/levels/contact_sheet.py --game build/release/src/trapwise \\
        --out /tmp/sheet.png --levels 11-20

Only the standard library. Without a display the game runs under xvfb-run.
"""
import argparse
import concurrent.futures
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))

WIDTH, HEIGHT = 540, 960
COLUMNS = 10
GAP = 8
LABEL = 16
BACKGROUND = (45, 42, 62)  # the game's ink
TEXT = (255, 246, 224)

# 3x5 digits, one string of rows each.
DIGITS = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111",
    "3": "111001111001111", "4": "101101111001001", "5": "111100111001111",
    "6": "111100111101111", "7": "111001010010010", "8": "111101111101111",
    "9": "111101111001111",
}


def read_png(path):
    """(width, height, rows of RGB tuples' bytes) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as fh:
        data = fh.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, color, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(color)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA, not interlaced")
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = prev[i]
                c = prev[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        rows.append(bytes(line) if channels == 3 else
                    bytes(v for i, v in enumerate(line) if i % 4 != 3))
        prev = line
    return width, height, rows


def shrink(rows, width, height, factor):
    """Box average of factor x factor pixels."""
    out = []
    w, h = width // factor, height // factor
    n = factor * factor
    for y in range(h):
        sums = [0] * (w * 3)
        for dy in range(factor):
            row = rows[y * factor + dy]
            for x in range(w):
                base = x * factor * 3
                for dx in range(factor):
                    p = base + dx * 3
                    sums[x * 3] += row[p]
                    sums[x * 3 + 1] += row[p + 1]
                    sums[x * 3 + 2] += row[p + 2]
        out.append(bytearray(s // n for s in sums))
    return w, h, out


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + bytes(r) for r in rows)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff))

    with open(path, "wb") as fh:
        fh.write(b"\x89PNG\r\n\x1a\n")
        fh.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        fh.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        fh.write(chunk(b"IEND", b""))


def draw_number(canvas, x, y, text, scale=2):
    for k, ch in enumerate(text):
        bits = DIGITS[ch]
        for i, bit in enumerate(bits):
            if bit != "1":
                continue
            px, py = x + (k * 4 + i % 3) * scale, y + (i // 3) * scale
            for sy in range(scale):
                row = canvas[py + sy]
                for sx in range(scale):
                    row[(px + sx) * 3:(px + sx) * 3 + 3] = bytes(TEXT)


def level_count():
    with open(os.path.join(ROOT, "assets", "Levels", "LevelList.json"), encoding="utf-8") as fh:
        return len(json.load(fh)["levelList"])


def parse_levels(spec, count):
    if not spec:
        return list(range(1, count + 1))
    out = []
    for part in spec.split(","):
        lo, _, hi = part.partition("-")
        out.extend(range(int(lo), int(hi or lo) + 1))
    return out


def screenshot(game, level, frames, folder):
    shot = os.path.join(folder, f"level_{level:02d}.png")
    cmd = [game, "--level", str(level), "--screenshot", shot, "--frames", str(frames),
           "--size", f"{WIDTH}x{HEIGHT}", "--data-dir", os.path.join(folder, f"data_{level}")]
    if not os.environ.get("DISPLAY") and shutil.which("xvfb-run"):
        cmd = ["xvfb-run", "-a"] + cmd
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env)
    if done.returncode != 0 or not os.path.exists(shot):
        raise RuntimeError(f"level {level}: no screenshot\n" + done.stdout.decode(errors="replace"))
    return shot


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "debug", "src", "trapwise"))
    parser.add_argument("--out", default="contact_sheet.png")
    parser.add_argument("--levels", help="e.g. 1-30 or 1,5,11-20 (default: every listed level)")
    parser.add_argument("--frames", type=int, default=20, help="the frame each shot shows")
    parser.add_argument("--scale", type=int, default=3, help="each shot shrunk by this much")
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    levels = parse_levels(args.levels, level_count())

    with tempfile.TemporaryDirectory(prefix="trapwise-sheet-") as folder:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            shots = list(pool.map(lambda n: screenshot(args.game, n, args.frames, folder), levels))
        thumb_w, thumb_h = WIDTH // args.scale, HEIGHT // args.scale
        columns = min(COLUMNS, len(levels))
        lines = (len(levels) + columns - 1) // columns
        sheet_w = GAP + columns * (thumb_w + GAP)
        sheet_h = GAP + lines * (LABEL + thumb_h + GAP)
        canvas = [bytearray(bytes(BACKGROUND) * sheet_w) for _ in range(sheet_h)]
        for k, (level, shot) in enumerate(zip(levels, shots)):
            width, height, rows = read_png(shot)
            w, h, small = shrink(rows, width, height, width // thumb_w)
            x0 = GAP + (k % columns) * (thumb_w + GAP)
            y0 = GAP + (k // columns) * (LABEL + thumb_h + GAP)
            draw_number(canvas, x0, y0 + 2, str(level))
            for y in range(min(h, thumb_h)):
                canvas[y0 + LABEL + y][x0 * 3:(x0 + min(w, thumb_w)) * 3] = small[y][:thumb_w * 3]
        write_png(args.out, sheet_w, sheet_h, canvas)
    print(f"{args.out}: {len(levels)} levels, {sheet_w}x{sheet_h}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
