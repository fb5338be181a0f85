"""Shared pieces of the art and panel generators: the UI palette, the SVG
element builders and the write-or---check step.

Numbers are written with at most two decimals and no trailing zeros, so the
files stay small and diff well; every generator must produce the same bytes
on every run, which is what --check relies on.
"""
import math
import os

# The UI palette. The world art in make_art.py shares the ink and most of these;
# its stone and purple are its own (lighter stone, warmer purple).
INK = "#2d2a3e"
WHITE = "#ffffff"
CREAM = "#fff6e0"
CREAM_DARK = "#f1dfb8"
YELLOW = "#ffcf3a"
YELLOW_DARK = "#e59a1c"
YELLOW_LIGHT = "#fff1a8"
ORANGE = "#ff8a3d"
ORANGE_DARK = "#d9652a"
ORANGE_LIGHT = "#ffc98f"
GREEN = "#6cc551"
GREEN_DARK = "#4c9f3b"
GREEN_LIGHT = "#a4e07f"
BLUE = "#3aa0f0"
BLUE_DARK = "#2476c9"
BLUE_LIGHT = "#bfe6ff"
RED = "#e8373a"
RED_DARK = "#a61e2b"
RED_LIGHT = "#ff7a6e"
STONE = "#9aa0b4"
STONE_DARK = "#767c93"
STONE_LIGHT = "#c9cedd"
PURPLE = "#8d6cf2"
PURPLE_DARK = "#5b47a8"
SKY_TOP = "#5db8f0"
SKY_BOTTOM = "#d8f1ff"


def f(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return s if s != "-0" else "0"


def svg(w, h, body, note=""):
    c = f"<!-- {note} -->\n" if note else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{c}{body}</svg>\n')


def rect(x, y, w, h, fill, rx=0, stroke=None, sw=0, extra=""):
    s = f' stroke="{stroke}" stroke-width="{f(sw)}"' if stroke else ""
    r = f' rx="{f(rx)}"' if rx else ""
    return (f'  <rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{r} '
            f'fill="{fill}"{s}{extra}/>\n')


def circle(cx, cy, r, fill, stroke=None, sw=0, extra=""):
    s = f' stroke="{stroke}" stroke-width="{f(sw)}"' if stroke else ""
    return f'  <circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}"{s}{extra}/>\n'


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=0, extra=""):
    s = f' stroke="{stroke}" stroke-width="{f(sw)}"' if stroke else ""
    return (f'  <ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" '
            f'fill="{fill}"{s}{extra}/>\n')


def path(d, fill="none", stroke=None, sw=0, cap="round", extra=""):
    s = (f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linecap="{cap}" '
         f'stroke-linejoin="round"') if stroke else ""
    return f'  <path d="{d}" fill="{fill}"{s}{extra}/>\n'


def poly(points, fill, stroke=None, sw=0, extra=""):
    pts = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    s = f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round"' if stroke else ""
    return f'  <polygon points="{pts}" fill="{fill}"{s}{extra}/>\n'


def group(body, transform):
    return f'  <g transform="{transform}">\n{body}  </g>\n'


def star_points(cx, cy, r, r2, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180 / n)
        rr = r if i % 2 == 0 else r2
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def sync(files, check):
    """Brings the files on disk in line with `files` (shown name -> (path, text)).

    With check set nothing is written and the stale names are printed instead.
    Returns the names whose text differed from the file on disk.
    """
    changed = []
    for name, (target, text) in files.items():
        old = None
        if os.path.exists(target):
            with open(target, encoding="utf-8") as fh:
                old = fh.read()
        if old == text:
            continue
        changed.append(name)
        if not check:
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "w", encoding="utf-8") as fh:
                fh.write(text)
    if check and changed:
        print("out of date: " + ", ".join(changed))
    return changed
