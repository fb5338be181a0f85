#!/usr/bin/env python3
"""Draws the game's art as SVG files under assets/Art/.

One palette and a handful of shape helpers keep every sprite in the same flat,
round, ink-outlined style. Art is drawn at 100 px per world unit; the game
rasterises SVG at the screen's scale, so it stays crisp at 1080x1920.

    python3 tools/art/make_art.py            # writes assets/Art/**.svg
    python3 tools/art/make_art.py --check    # fails when a file would change

The character art faces left when not flipped (the controller flips it to
face right). The rival is the same drawing in other colours.

Each setting but the meadow (SETTINGS) redraws the backdrop, the decoration
and the ground tiles in its own colours under assets/Art/Settings/<name>/;
a level asset's "setting" makes the game draw those instead.
"""
import json
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Art")

sys.dont_write_bytecode = True  # no __pycache__ in the tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (INK, RED, RED_DARK, RED_LIGHT, SKY_BOTTOM, SKY_TOP, STONE, STONE_DARK, WHITE,
                    YELLOW, circle, ellipse, f, group, path, poly, rect, svg, sync)

# The world's own colours; ink, reds, yellows, stone and sky are the shared ones.
HERO = {"body": "#ff8a3d", "belly": "#ffc98f", "leaf": "#5cc34a", "cheek": "#ff6b5a", "brow": False}
RIVAL = {"body": "#8d6cf2", "belly": "#c9b8ff", "leaf": "#3b3a73", "cheek": "#e66bd3", "brow": True}

GRASS = "#6cc551"
GRASS_LIGHT = "#8fdc6a"
GRASS_DARK = "#4c9f3b"
DIRT = "#c98b52"
DIRT_DARK = "#a86e3c"
DIRT_LIGHT = "#dba36c"
STONE_LIGHT = "#b9bfd2"
WOOD = "#d39a5a"
WOOD_DARK = "#a8703a"
WOOD_LIGHT = "#e8b879"

# A setting's own colours: the ground, the grass on it, the backdrop and the
# decoration. The meadow is the game's first look; the others recolour the
# same drawings (the snow's trees are pines) so the style stays one.
MEADOW = {
    "grass": GRASS, "grass_light": GRASS_LIGHT, "grass_dark": GRASS_DARK,
    "crack_top": "#a4e07f",
    "dirt": DIRT, "dirt_dark": DIRT_DARK,
    "tuft": GRASS, "tuft_dark": GRASS_DARK, "petal": "#ff7aa8",
    "sky": (SKY_TOP, SKY_BOTTOM),
    "sun": ("#ffe98a", "#fff5c0", "#ffd84a"),
    "cloud": WHITE,
    "hills_far": ("#a6dcb4", "#8fd1a0"), "hills_near": "#7cc98a",
    "hill_trees": ("#6ab978", "#6b8f5e"),
    "leaves": (GRASS_DARK, GRASS, GRASS_LIGHT), "trunk": WOOD_DARK, "berry": "#ff7aa8",
    "pines": False,
    # Buildings far off on the hills, and the lamp: walls, roof, windows.
    "wall": "#f6ead2", "wall_dark": "#e2cfae", "roof": "#e0735a", "roof_dark": "#b9553f",
    "window": "#8fd0f2", "balloon": (RED, YELLOW), "lamp": "#fff1a8",
}
# An autumn evening: grass going golden (still grass: riddles name it),
# red-brown earth, a low sun, mauve hills, trees in orange leaf.
DUSK = dict(MEADOW, **{
    "grass": "#a9bf48", "grass_light": "#cadb6c", "grass_dark": "#809a33",
    "crack_top": "#e6f0a8",
    "dirt": "#b06f4c", "dirt_dark": "#8a5239",
    "tuft": "#98ad3c", "tuft_dark": "#74892b", "petal": "#b98cff",
    "sky": ("#c59fe0", "#ffd3a0"),
    "sun": ("#ffc27e", "#ffd9b0", "#ff8f4a"),
    "cloud": "#ffe1e6",
    "hills_far": ("#c29ad2", "#ad86c6"), "hills_near": "#8f70b4",
    "hill_trees": ("#7d60a6", "#6a4f86"),
    "leaves": ("#d9612e", "#ee8a36", "#ffbb5c"), "berry": "#8d3a7a",
    "wall": "#e9c7c3", "wall_dark": "#cfa7ad", "roof": "#8d4f78", "roof_dark": "#6c3a5f",
    "window": "#ffd36e", "balloon": ("#ff8f4a", "#ffe1e6"), "lamp": "#ffd36e",
})
# A winter day: snow on the ground, frozen earth, pale sky, pines.
SNOW = dict(MEADOW, **{
    "grass": "#f3f7fd", "grass_light": WHITE, "grass_dark": "#cfdcee",
    "crack_top": "#d2dff0",
    "dirt": "#9c8577", "dirt_dark": "#7d675b",
    "tuft": "#86a9ae", "tuft_dark": "#5f878d", "petal": "#7fcfff",
    "sky": ("#9db6d8", "#f1f5fb"),
    "sun": ("#fff6dc", "#fffaf0", "#ffe9a8"),
    "cloud": "#e6ecf5",
    "hills_far": ("#e3ebf5", "#d3dfee"), "hills_near": "#c2d3e7",
    "hill_trees": ("#5f8f8c", "#6b7f7a"),
    "leaves": ("#2f6b5f", "#3f8473", WHITE), "trunk": "#7d5a3c",
    "pines": True,
    "wall": "#efe9e2", "wall_dark": "#d8d0c8", "roof": "#b65a4a", "roof_dark": "#8f4437",
    "window": "#ffe39a", "balloon": ("#3aa0f0", WHITE), "lamp": "#ffe39a",
})

# By name, as level assets give it ("setting"); the game knows the same names.
SETTINGS = {"meadow": MEADOW, "dusk": DUSK, "snow": SNOW}

WATER = "#3aa0f0"
WATER_DEEP = "#2476c9"
WATER_FOAM = "#bfe6ff"

TEAL = "#35c2c9"
TEAL_DARK = "#1f8f99"
TEAL_LIGHT = "#8ae8ec"
PURPLE = "#a35cf0"
PURPLE_LIGHT = "#dcb8ff"
CYAN = "#5fe0ff"
PIPE = "#3fbf6a"
PIPE_DARK = "#2a8c4c"
PIPE_LIGHT = "#8be6a6"


# ---------------------------------------------------------------- character

def eyes(kind, look=(0, 0)):
    """Eyes of the facing-left character; look moves the pupils."""
    lx, ly = look
    out = ""
    if kind == "open":
        for cx in (34, 58):
            out += ellipse(cx, 44, 10, 11, WHITE, INK, 3)
            out += circle(cx - 3 + lx, 45 + ly, 5, INK)
            out += circle(cx - 5 + lx, 42 + ly, 1.8, WHITE)
    elif kind == "blink":
        for cx in (34, 58):
            out += path(f"M{cx - 8} 45 Q{cx} 49 {cx + 8} 45", stroke=INK, sw=4)
    elif kind == "happy":
        for cx in (34, 58):
            out += path(f"M{cx - 8} 47 Q{cx} 36 {cx + 8} 47", stroke=INK, sw=4.5)
    elif kind == "dead":
        for cx in (34, 58):
            out += path(f"M{cx - 7} 37 L{cx + 7} 51 M{cx + 7} 37 L{cx - 7} 51", stroke=INK, sw=4.5)
    return out


def mouth(kind):
    if kind == "smile":
        return path("M37 62 Q45 68 53 62", stroke=INK, sw=3.5)
    if kind == "o":
        return ellipse(45, 64, 4.5, 5.5, INK)
    if kind == "grin":
        return path("M33 60 Q45 76 57 60 Z", fill=INK, stroke=INK, sw=3) + \
            path("M38 65 Q45 71 52 65", fill="#ff8f8f")
    if kind == "wobble":
        return path("M34 66 Q38 61 42 66 Q46 71 50 66 Q54 61 58 66", stroke=INK, sw=3.5)
    return ""


def character(colors, eye="open", mouth_kind="smile", look=(0, 0), bob=0.0, lean=0.0,
              squash=1.0, feet=((32, 0), (64, 0)), hop=None, cheeks=False, sparkle=False):
    """A round, left-facing blob on two feet, 100x108 with room above the leaf."""
    c = colors
    body = ""
    # Body, squashed about its bottom centre.
    sx, sy = 2 - squash, squash
    inner = ""
    inner += rect(14, 16, 72, 76, c["body"], rx=30, stroke=INK, sw=5)
    inner += ellipse(52, 76, 26, 13, c["belly"])
    inner += path("M60 17 Q62 4 74 4 Q72 16 60 17 Z", fill=c["leaf"], stroke=INK, sw=3.5)
    inner += path("M56 17 Q57 10 62 8", stroke=INK, sw=3.5)
    if c["brow"] and eye == "open":
        inner += path("M24 30 L42 35 M50 35 L68 30", stroke=INK, sw=4.5)
    inner += eyes(eye, look)
    inner += mouth(mouth_kind)
    if cheeks:
        inner += ellipse(24, 58, 6, 4, c["cheek"], extra=' opacity="0.7"')
        inner += ellipse(68, 58, 6, 4, c["cheek"], extra=' opacity="0.7"')
    t = f"translate(0 {f(bob)}) rotate({f(lean)} 50 92) translate(50 92) scale({f(sx)} {f(sy)}) translate(-50 -92)"
    feet_svg = ""
    for x, lift in feet:
        feet_svg += ellipse(x, 93 - lift, 12, 6.5, INK)
    body += feet_svg
    body += group(inner, t)
    if sparkle:
        body += star(88, 14, 7, 3, YELLOW)
        body += star(10, 24, 5, 2, YELLOW)
    if hop:
        body = group(body, hop)
    return svg(100, 108, group(body, "translate(0 8)"))


def star(cx, cy, r, r2, fill, points=4, stroke=None, sw=0):
    pts = []
    for i in range(points * 2):
        a = math.pi * i / points - math.pi / 2
        rr = r if i % 2 == 0 else r2
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts, fill, stroke, sw)


def character_set(prefix, colors):
    files = {}
    files[f"{prefix}_idle_0"] = character(colors)
    files[f"{prefix}_idle_1"] = character(colors, squash=0.97, bob=0)
    files[f"{prefix}_idle_2"] = character(colors, eye="blink", squash=0.97)
    # Four run frames: feet alternate, the body bobs and leans into the run.
    run = [((26, 6), (62, 0), -2), ((30, 2), (60, 2), 0), ((36, 0), (70, 7), -2), ((32, 2), (64, 2), 0)]
    for i, (a, b, bob) in enumerate(run):
        files[f"{prefix}_run_{i}"] = character(colors, look=(-2, 0), bob=bob, lean=-7, feet=(a, b))
    files[f"{prefix}_jump"] = character(colors, mouth_kind="o", look=(-1, -3), squash=1.05,
                                        feet=((38, 4), (58, 6)))
    files[f"{prefix}_fall"] = character(colors, mouth_kind="o", look=(-1, 3), squash=0.98,
                                        feet=((28, 1), (68, 1)))
    files[f"{prefix}_dead_0"] = character(colors, eye="dead", mouth_kind="wobble", squash=1.04,
                                          feet=((36, 6), (62, 8)), hop="rotate(-12 50 50)")
    files[f"{prefix}_dead_1"] = character(colors, eye="dead", mouth_kind="wobble", squash=1.0,
                                          feet=((36, 6), (62, 8)), hop="rotate(12 50 50)")
    files[f"{prefix}_win"] = character(colors, eye="happy", mouth_kind="grin", cheeks=True,
                                       sparkle=True, squash=1.03)
    return files


def character_animator(prefix):
    p = f"Art/Character/{prefix}"
    return {
        "parameters": {"run": False, "jump": False},
        "entry": "Idle",
        "pixelsPerUnit": 100,
        "states": {
            "Idle": {"frames": [f"{p}_idle_0"] * 5 + [f"{p}_idle_1", f"{p}_idle_2", f"{p}_idle_1"],
                     "fps": 6},
            "Run": {"frames": [f"{p}_run_{i}" for i in range(4)], "fps": 12},
            "Jump": {"frames": [f"{p}_jump", f"{p}_jump", f"{p}_fall"], "fps": 6, "loop": False},
            "Dead": {"frames": [f"{p}_dead_0", f"{p}_dead_1"], "fps": 8},
            "Win": {"frames": [f"{p}_win"], "loop": False},
        },
        "transitions": [
            {"from": "Idle", "to": "Jump", "when": {"jump": True}},
            {"from": "Run", "to": "Jump", "when": {"jump": True}},
            {"from": "Idle", "to": "Run", "when": {"run": True, "jump": False}},
            {"from": "Run", "to": "Idle", "when": {"run": False}},
            {"from": "Jump", "to": "Run", "when": {"jump": False, "run": True}},
            {"from": "Jump", "to": "Idle", "when": {"jump": False, "run": False}},
        ],
    }


# ---------------------------------------------------------------- tiles

TILE = 100


def edge_clip(x0, y0, left, right, top):
    """Outline of a ground tile whose outer top corners are rounded."""
    r = 22
    d = f"M{x0} {y0 + TILE}"
    if left and top:
        d += f" L{x0} {y0 + r} Q{x0} {y0} {x0 + r} {y0}"
    else:
        d += f" L{x0} {y0}"
    if right and top:
        d += f" L{x0 + TILE - r} {y0} Q{x0 + TILE} {y0} {x0 + TILE} {y0 + r}"
    else:
        d += f" L{x0 + TILE} {y0}"
    d += f" L{x0 + TILE} {y0 + TILE} Z"
    return d


def side_rims(x0, y0, left, right, top, p):
    s = ""
    start = y0 + 30 if top else y0
    if left:
        s += rect(x0, start, 7, y0 + TILE - start, p["dirt_dark"])
    if right:
        s += rect(x0 + TILE - 7, start, 7, y0 + TILE - start, p["dirt_dark"])
    return s


def tile_grass(x0, p, left=False, right=False):
    r = 22
    grass, light = p["grass"], p["grass_light"]
    s = path(edge_clip(x0, 0, left, right, True), fill=p["dirt"])
    s += dirt_specks(x0, 0, p, seed=x0)
    s += side_rims(x0, 0, left, right, True, p)
    # The grass band follows the rounded outer corners.
    d = f"M{x0} 30"
    d += f" L{x0} {r} Q{x0} 0 {x0 + r} 0" if left else f" L{x0} 0"
    d += f" L{x0 + TILE - r} 0 Q{x0 + TILE} 0 {x0 + TILE} {r}" if right else f" L{x0 + TILE} 0"
    d += f" L{x0 + TILE} 30 Z"
    s += path(d, fill=grass)
    # Scalloped grass edge hanging into the dirt.
    d = f"M{x0} 28"
    for i in range(4):
        a = x0 + i * 25
        d += f" Q{a + 12.5} 44 {a + 25} 28"
    d += f" L{x0 + TILE} 20 L{x0} 20 Z"
    s += path(d, fill=grass)
    lx0 = x0 + (r if left else 0)
    lx1 = x0 + TILE - (r if right else 0)
    s += rect(lx0, 0, lx1 - lx0, 8, light)
    if left:
        s += path(f"M{x0 + r} 0 Q{x0 + 5} 2 {x0 + 3} 18 L{x0 + 9} 18 Q{x0 + 11} 8 {x0 + r} 8 Z",
                  fill=light)
        s += path(f"M{x0} 22 Q{x0 + 9} 40 {x0 + 5} 54 L{x0} 54 Z", fill=grass)
    if right:
        e = x0 + TILE
        s += path(f"M{e - r} 0 Q{e - 5} 2 {e - 3} 18 L{e - 9} 18 Q{e - 11} 8 {e - r} 8 Z",
                  fill=light)
        s += path(f"M{e} 22 Q{e - 9} 40 {e - 5} 54 L{e} 54 Z", fill=grass)
    return s


def dirt_specks(x0, y0, p, seed=0, stones=False):
    s = ""
    spots = [(22, 58, 5), (70, 74, 6), (48, 90, 4), (84, 46, 3.5)]
    if seed % 200 == 100:
        spots = [(30, 72, 6), (76, 56, 4), (58, 88, 5)]
    for (x, y, r) in spots:
        s += circle(x0 + x, y0 + y, r, p["dirt_dark"])
    if stones:
        s += ellipse(x0 + 30, y0 + 40, 14, 9, STONE)
        s += ellipse(x0 + 72, y0 + 78, 11, 8, STONE_DARK)
    return s


def tile_dirt(x0, y0, p, stones=False, left=False, right=False):
    s = rect(x0, y0, TILE, TILE, p["dirt"])
    s += dirt_specks(x0, y0 - 20, p, seed=x0, stones=stones) if not stones else \
        dirt_specks(x0, y0, p, seed=x0 + 1, stones=True)
    s += side_rims(x0, y0, left, right, False, p)
    return s


def tile_stone(x0, y0, cracked=False):
    s = rect(x0, y0, TILE, TILE, STONE_DARK)
    s += rect(x0 + 4, y0 + 4, 44, 40, STONE, rx=5)
    s += rect(x0 + 52, y0 + 4, 44, 40, STONE, rx=5)
    s += rect(x0 + 4, y0 + 48, 92, 48, STONE, rx=5)
    s += rect(x0 + 8, y0 + 8, 36, 6, STONE_LIGHT, rx=3)
    s += rect(x0 + 56, y0 + 8, 36, 6, STONE_LIGHT, rx=3)
    s += rect(x0 + 8, y0 + 52, 84, 6, STONE_LIGHT, rx=3)
    if cracked:
        s += path(f"M{x0 + 30} {y0 + 48} L{x0 + 40} {y0 + 64} L{x0 + 34} {y0 + 76} L{x0 + 46} {y0 + 94}",
                  stroke=INK, sw=3)
    return s


def tile_grass_cracked(x0, p):
    # The falling floor's tell: the same grass, with a thin crack and a
    # slightly paler top. Readable on a second look, not on the first.
    s = tile_grass(x0, p)
    s += rect(x0, 0, TILE, 8, p["crack_top"])
    s += path(f"M{x0 + 56} 30 L{x0 + 48} 52 L{x0 + 60} 66 L{x0 + 52} 92", stroke=p["dirt_dark"], sw=4)
    s += path(f"M{x0 + 48} 52 L{x0 + 34} 60", stroke=p["dirt_dark"], sw=3)
    return s


def tile_plank(x0, y0):
    s = rect(x0, y0 + 2, TILE, 40, WOOD_DARK)
    s += rect(x0, y0 + 2, TILE, 32, WOOD)
    s += rect(x0, y0 + 2, TILE, 7, WOOD_LIGHT)
    s += circle(x0 + 14, y0 + 20, 3.5, WOOD_DARK)
    s += circle(x0 + 86, y0 + 20, 3.5, WOOD_DARK)
    return s


def tile_box(x0, y0):
    s = rect(x0 + 2, y0 + 2, 96, 96, WOOD_DARK, rx=8)
    s += rect(x0 + 8, y0 + 8, 84, 84, WOOD, rx=4)
    s += path(f"M{x0 + 14} {y0 + 14} L{x0 + 86} {y0 + 86} M{x0 + 86} {y0 + 14} L{x0 + 14} {y0 + 86}",
              stroke=WOOD_DARK, sw=9)
    return s


def tile_tuft(x0, y0, p):
    s = path(f"M{x0 + 30} {y0 + 100} Q{x0 + 26} {y0 + 76} {x0 + 18} {y0 + 66} "
             f"Q{x0 + 36} {y0 + 78} {x0 + 40} {y0 + 100} Z", fill=p["tuft_dark"])
    s += path(f"M{x0 + 42} {y0 + 100} Q{x0 + 46} {y0 + 70} {x0 + 50} {y0 + 58} "
              f"Q{x0 + 56} {y0 + 76} {x0 + 56} {y0 + 100} Z", fill=p["tuft"])
    s += path(f"M{x0 + 58} {y0 + 100} Q{x0 + 66} {y0 + 78} {x0 + 82} {y0 + 70} "
              f"Q{x0 + 72} {y0 + 84} {x0 + 70} {y0 + 100} Z", fill=p["tuft_dark"])
    return s


def tile_flower(x0, y0, p):
    s = path(f"M{x0 + 50} {y0 + 100} Q{x0 + 46} {y0 + 80} {x0 + 50} {y0 + 64}", stroke=p["tuft_dark"], sw=5)
    s += ellipse(x0 + 40, y0 + 86, 9, 4, p["tuft"], extra=f' transform="rotate(-30 {x0 + 40} {y0 + 86})"')
    for i in range(5):
        a = 2 * math.pi * i / 5
        s += circle(x0 + 50 + 9 * math.cos(a), y0 + 58 + 9 * math.sin(a), 7, p["petal"])
    s += circle(x0 + 50, y0 + 58, 6, YELLOW)
    return s


def tile_dirt_bottom(x0, y0, p):
    dirt, dark = p["dirt"], p["dirt_dark"]
    s = rect(x0, y0, TILE, 78, dirt)
    s += path(f"M{x0} {y0 + 70} Q{x0 + 25} {y0 + 90} {x0 + 50} {y0 + 76} "
              f"Q{x0 + 75} {y0 + 92} {x0 + 100} {y0 + 70} L{x0 + 100} {y0} L{x0} {y0} Z",
              fill=dirt)
    s += path(f"M{x0} {y0 + 70} Q{x0 + 25} {y0 + 90} {x0 + 50} {y0 + 76} "
              f"Q{x0 + 75} {y0 + 92} {x0 + 100} {y0 + 70}", stroke=dark, sw=6)
    s += circle(x0 + 30, y0 + 30, 5, dark)
    s += circle(x0 + 72, y0 + 46, 4, dark)
    return s


# Tile ids, left to right, top to bottom; levels and docs name them. Every
# setting draws the same tiles in the same places, so a map plays the same.
TILES = [
    ("grass", lambda x, y, p: tile_grass(x, p)),
    ("grass_left", lambda x, y, p: tile_grass(x, p, left=True)),
    ("grass_right", lambda x, y, p: tile_grass(x, p, right=True)),
    ("grass_single", lambda x, y, p: tile_grass(x, p, left=True, right=True)),
    ("dirt", lambda x, y, p: tile_dirt(x, y, p)),
    ("dirt_stones", lambda x, y, p: tile_dirt(x, y, p, stones=True)),
    ("dirt_left", lambda x, y, p: tile_dirt(x, y, p, left=True)),
    ("dirt_right", lambda x, y, p: tile_dirt(x, y, p, right=True)),
    ("stone", lambda x, y, p: tile_stone(x, y)),
    ("stone_cracked", lambda x, y, p: tile_stone(x, y, cracked=True)),
    ("grass_cracked", lambda x, y, p: tile_grass_cracked(x, p)),
    ("plank", lambda x, y, p: tile_plank(x, y)),
    ("box", lambda x, y, p: tile_box(x, y)),
    ("tuft", lambda x, y, p: tile_tuft(x, y, p)),
    ("flower_red", lambda x, y, p: tile_flower(x, y, p)),
    ("dirt_bottom", lambda x, y, p: tile_dirt_bottom(x, y, p)),
]
TILE_COLUMNS = 4
DECORATION_TILES = {"tuft", "flower_red"}


def tileset(p):
    rows = (len(TILES) + TILE_COLUMNS - 1) // TILE_COLUMNS
    body = ""
    for i, (_, draw) in enumerate(TILES):
        x, y = (i % TILE_COLUMNS) * TILE, (i // TILE_COLUMNS) * TILE
        # Each tile draws from its own x0; rows are shifted into place.
        body += group(draw(x, 0, p), f"translate(0 {y})")
    return svg(TILE_COLUMNS * TILE, rows * TILE, body)


def tileset_tsj():
    rows = (len(TILES) + TILE_COLUMNS - 1) // TILE_COLUMNS
    tiles = []
    for i, (name, _) in enumerate(TILES):
        props = [{"name": "name", "type": "string", "value": name}]
        if name in DECORATION_TILES:
            props.append({"name": "decoration", "type": "bool", "value": True})
        tiles.append({"id": i, "properties": props})
    return {
        "type": "tileset",
        "version": "1.8",
        "tiledversion": "1.8.2",
        "name": "ground",
        "image": "ground.svg",
        "imagewidth": TILE_COLUMNS * TILE,
        "imageheight": rows * TILE,
        "tilewidth": TILE,
        "tileheight": TILE,
        "columns": TILE_COLUMNS,
        "tilecount": len(TILES),
        "margin": 0,
        "spacing": 0,
        "tiles": tiles,
    }


# ---------------------------------------------------------------- hazards

def spikes(down=False):
    body = rect(0, 38, 100, 12, RED_DARK, rx=3)
    for i in range(4):
        x = i * 25
        body += poly([(x + 1, 42), (x + 12.5, 2), (x + 24, 42)], RED, INK, 3)
        body += poly([(x + 12.5, 8), (x + 16, 38), (x + 12.5, 38)], RED_LIGHT)
    if down:
        body = group(body, "translate(0 50) scale(1 -1)")
    return svg(100, 50, body)


def cloud_shape(fill, stroke=None, sw=0):
    d = ("M30 84 Q6 84 8 64 Q10 46 30 48 Q32 22 60 22 Q82 22 88 40 Q100 26 118 34 "
         "Q136 42 130 58 Q152 62 150 76 Q148 88 128 86 Z")
    return path(d, fill=fill, stroke=stroke, sw=sw)


def cloud_platform():
    body = cloud_shape(WHITE, INK, 4)
    body += path("M40 70 Q70 78 110 70", stroke="#d6e6f5", sw=6)
    return svg(160, 100, body)


def prick_cloud():
    # A cloud at first glance: a touch greyer, with small red thorns under it.
    body = ""
    for i in range(6):
        x = 26 + i * 20
        body += poly([(x - 7, 80), (x, 98), (x + 7, 80)], RED, INK, 2.5)
    body += cloud_shape("#eef0f6", INK, 4)
    body += path("M40 70 Q70 78 110 70", stroke="#cfd3e0", sw=6)
    body += path("M52 50 L60 56 M96 50 L88 56", stroke=INK, sw=3.5)
    return svg(160, 100, body)


def water(top):
    if top:
        body = rect(0, 18, 100, 82, WATER, extra=' opacity="0.92"')
        body += path("M0 20 Q12.5 8 25 20 Q37.5 32 50 20 Q62.5 8 75 20 Q87.5 32 100 20 L100 30 "
                     "Q87.5 42 75 30 Q62.5 18 50 30 Q37.5 42 25 30 Q12.5 18 0 30 Z",
                     fill=WATER_FOAM)
        body += circle(30, 60, 5, WATER_FOAM, extra=' opacity="0.6"')
        body += circle(70, 78, 3.5, WATER_FOAM, extra=' opacity="0.6"')
    else:
        body = rect(0, 0, 100, 100, WATER, extra=' opacity="0.92"')
        body += circle(24, 40, 4, WATER_FOAM, extra=' opacity="0.4"')
        body += circle(74, 70, 5, WATER_FOAM, extra=' opacity="0.4"')
    return svg(100, 100, body)


def saw():
    body = ""
    pts = []
    for i in range(24):
        a = 2 * math.pi * i / 24
        r = 48 if i % 2 == 0 else 36
        pts.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    body += poly(pts, RED, INK, 3)
    body += circle(50, 50, 22, RED_DARK, INK, 3)
    body += circle(50, 50, 7, STONE_LIGHT, INK, 3)
    return svg(100, 100, body)


# ---------------------------------------------------------------- mechanisms

def spring(compressed):
    if compressed:
        body = rect(6, 30, 88, 12, STONE_DARK, rx=4, stroke=INK, sw=3)
        body += path("M18 30 L82 24 L18 18 L82 12", stroke=STONE_LIGHT, sw=6)
        body += rect(4, 2, 92, 14, YELLOW, rx=6, stroke=INK, sw=3.5)
        body += rect(12, 4, 76, 4, "#fff1a8", rx=2)
        return svg(100, 44, body)
    body = rect(6, 58, 88, 12, STONE_DARK, rx=4, stroke=INK, sw=3)
    body += path("M20 58 L80 50 L20 42 L80 34 L20 26 L80 18", stroke=STONE_LIGHT, sw=6)
    body += path("M20 58 L80 50 L20 42 L80 34 L20 26 L80 18", stroke=INK, sw=1.5)
    body += rect(4, 4, 92, 14, YELLOW, rx=6, stroke=INK, sw=3.5)
    body += rect(12, 6, 76, 4, "#fff1a8", rx=2)
    body += path("M50 -2 L50 -2", stroke=INK, sw=0)
    return svg(100, 72, body)


def plate(down):
    base = rect(2, 22, 116, 14, STONE_DARK, rx=5, stroke=INK, sw=3)
    if down:
        top = rect(14, 16, 92, 9, "#7fe07a", rx=4, stroke=INK, sw=3)
        glow = rect(22, 18, 76, 3, "#d6ffd0", rx=1.5)
    else:
        top = rect(14, 4, 92, 21, YELLOW, rx=6, stroke=INK, sw=3)
        glow = rect(22, 8, 76, 5, "#fff1a8", rx=2.5)
    return svg(120, 38, base + top + glow)


def move_arrows(cx, cy, r, color, axes="hv"):
    # Arrow heads only along the ways the block moves: "h" sideways, "v" up and down.
    s = ""
    angles = (90, 270) if axes == "h" else (0, 180) if axes == "v" else (0, 90, 180, 270)
    for ang in angles:
        s += group(poly([(cx, cy - r), (cx - 8, cy - r + 10), (cx + 8, cy - r + 10)], color),
                   f"rotate({ang} {cx} {cy})")
    d = []
    if "v" in axes:
        d.append(f"M{cx} {cy - r + 8} L{cx} {cy + r - 8}")
    if "h" in axes:
        d.append(f"M{cx - r + 8} {cy} L{cx + r - 8} {cy}")
    return s + path(" ".join(d), stroke=color, sw=5)


def drag_block(axes="hv"):
    # Bright, bevelled and marked with move arrows: clearly something to grab.
    body = rect(3, 3, 94, 94, TEAL_DARK, rx=14, stroke=INK, sw=4)
    body += rect(9, 7, 82, 80, TEAL, rx=10)
    body += rect(14, 11, 72, 8, TEAL_LIGHT, rx=4)
    body += rect(17, 23, 66, 58, "none", rx=8,
                 extra=f' stroke="{WHITE}" stroke-width="3" stroke-dasharray="8 6" opacity="0.8"')
    body += move_arrows(50, 52, 24, WHITE, axes)
    return svg(100, 100, body)


def drag_rail():
    # The track under a draggable block, sliced to cover every place it can go.
    body = rect(4, 4, 92, 92, TEAL_DARK, rx=30, stroke=INK, sw=4, extra=' fill-opacity="0.35"')
    body += rect(16, 16, 68, 68, "none", rx=20,
                 extra=f' stroke="{TEAL_LIGHT}" stroke-width="4" stroke-dasharray="10 8"')
    return svg(100, 100, body)


def lever(on):
    body = rect(16, 62, 68, 22, STONE_DARK, rx=8, stroke=INK, sw=3.5)
    body += rect(22, 66, 56, 5, STONE_LIGHT, rx=2.5)
    angle = 35 if on else -35
    arm = path("M50 70 L50 18", stroke=INK, sw=9) + path("M50 70 L50 18", stroke=WOOD_LIGHT, sw=4)
    knob = circle(50, 16, 11, GRASS if on else RED, INK, 3.5) + circle(46, 12, 3.5, WHITE, extra=' opacity="0.8"')
    body += group(arm + knob, f"rotate({angle} 50 70)")
    return svg(100, 86, body)


def button(down):
    body = rect(24, 60, 52, 16, STONE_DARK, rx=5, stroke=INK, sw=3)
    if down:
        body += ellipse(50, 58, 20, 6, RED_DARK, INK, 3)
    else:
        body += path("M30 60 L30 46 Q50 34 70 46 L70 60 Z", fill=RED, stroke=INK, sw=3)
        body += ellipse(44, 45, 7, 3, RED_LIGHT)
    return svg(100, 80, body)


def mushroom():
    # A lever in disguise: looks like scenery until pressed.
    body = rect(40, 52, 20, 34, "#f4e6cf", rx=8, stroke=INK, sw=3.5)
    body += path("M10 56 Q12 14 50 12 Q88 14 90 56 Z", fill="#e8584c", stroke=INK, sw=4)
    body += circle(32, 34, 7, WHITE)
    body += circle(62, 26, 5, WHITE)
    body += circle(70, 44, 6, WHITE)
    return svg(100, 90, body)


def portal(frame):
    body = ellipse(50, 60, 38, 56, "#2b1b52", INK, 4)
    for i, (r, col) in enumerate([(36, PURPLE), (26, PURPLE_LIGHT), (16, CYAN)]):
        a = frame * 40 + i * 50
        rx, ry = r * 0.72, r
        if r < 20:
            body += ellipse(50, 60, rx, ry, "none", col, 6)
            continue
        # Three arcs per ring, turned a little further on each frame.
        arcs = ""
        for k in range(3):
            t0 = math.radians(a + k * 120)
            t1 = t0 + math.radians(80)
            x0, y0 = 50 + rx * math.cos(t0), 60 + ry * math.sin(t0)
            x1, y1 = 50 + rx * math.cos(t1), 60 + ry * math.sin(t1)
            arcs += path(f"M{f(x0)} {f(y0)} A{f(rx)} {f(ry)} 0 0 1 {f(x1)} {f(y1)}",
                         stroke=col, sw=6)
        body += arcs
    body += circle(50, 60, 8, WHITE, extra=' opacity="0.9"')
    return svg(100, 120, body)


def pipe():
    body = rect(14, 30, 72, 90, PIPE, stroke=INK, sw=4)
    body += rect(24, 30, 10, 90, PIPE_LIGHT)
    body += rect(4, 4, 92, 32, PIPE, rx=6, stroke=INK, sw=4)
    body += rect(14, 8, 10, 24, PIPE_LIGHT, rx=3)
    body += rect(70, 30, 8, 90, PIPE_DARK)
    return svg(100, 120, body)


def platform():
    # 9-slice friendly: the ends are 30 px, the middle repeats plainly.
    body = rect(2, 4, 196, 40, WOOD_DARK, rx=12, stroke=INK, sw=4)
    body += rect(6, 6, 188, 28, WOOD, rx=9)
    body += rect(12, 8, 176, 6, WOOD_LIGHT, rx=3)
    body += circle(18, 24, 4, WOOD_DARK)
    body += circle(182, 24, 4, WOOD_DARK)
    return svg(200, 48, body)


def plank():
    body = rect(0, 6, 100, 30, WOOD_DARK)
    body += rect(3, 6, 94, 24, WOOD, rx=4)
    body += rect(6, 8, 88, 5, WOOD_LIGHT, rx=2.5)
    body += circle(12, 20, 3, WOOD_DARK) + circle(88, 20, 3, WOOD_DARK)
    body += path("M0 4 Q50 14 100 4", stroke=WOOD_DARK, sw=3)
    return body


def bridge():
    # One plank of a bridge; repeats sideways (drawn tiled along its length).
    return svg(100, 40, plank())


def bridge_locked():
    # The same plank once a plate has locked it: steel clamps bolted across
    # each end, so the lock shows as well as clicks.
    body = plank()
    for x in (4, 78):
        body += rect(x, 2, 18, 36, STONE_DARK, rx=3, stroke=INK, sw=2.5)
        body += rect(x + 3, 4, 12, 4, STONE_LIGHT, rx=2)
        body += circle(x + 9, 22, 4.5, STONE_LIGHT, stroke=INK, sw=2)
    return svg(100, 40, body)


def crumble_block():
    body = rect(2, 2, 96, 96, STONE_DARK, rx=10, stroke=INK, sw=4)
    body += rect(8, 8, 84, 78, STONE, rx=8)
    body += rect(14, 12, 72, 8, STONE_LIGHT, rx=4)
    body += path("M50 20 L42 42 L56 56 L46 84 M42 42 L24 48 M56 56 L74 62", stroke=INK, sw=3.5)
    return svg(100, 100, body)


def door():
    body = rect(4, 4, 92, 192, STONE_DARK, rx=12, stroke=INK, sw=4)
    body += rect(14, 14, 72, 176, "#5a4a6e", rx=8)
    for x in (28, 50, 72):
        body += rect(x - 4, 14, 8, 176, STONE_LIGHT, stroke=INK, sw=2.5)
    body += rect(14, 60, 72, 8, STONE, stroke=INK, sw=2.5)
    body += rect(14, 132, 72, 8, STONE, stroke=INK, sw=2.5)
    return svg(100, 200, body)


def finish(frame, win=False):
    """A flag on a pole with a big star. Idle waves; Finish bursts into confetti."""
    w, h = 120, 180
    body = ""
    glow = 0
    if win:
        glow = [1.0, 1.35, 1.2, 1.1][frame]
        rays = ""
        for i in range(12):
            a = i * 30 + frame * 8
            rays += group(poly([(60, 8), (56, -10), (64, -10)], "#fff3a6"), f"rotate({a} 60 40)")
        body += group(rays, f"translate(0 0)")
        body += circle(60, 40, 30 * glow, "#fff3a6", extra=' opacity="0.55"')
    body += ellipse(60, 172, 40, 8, "#00000022" if False else "#3d8c32", extra=' opacity="0.5"')
    body += rect(50, 150, 20, 24, STONE_DARK, rx=4, stroke=INK, sw=3.5)
    body += rect(56, 30, 8, 128, "#f4f1ea", stroke=INK, sw=3.5)
    wave = [(0, 6), (6, -2), (3, 4), (-2, 6)][frame] if not win else (4, 4)
    a, b = wave
    flag = (f"M64 38 Q84 {30 + a} 104 40 Q110 {44 + b} 108 56 Q90 {66 - a} 64 60 Z")
    body += path(flag, fill=RED, stroke=INK, sw=3.5)
    body += path(f"M66 46 Q84 {40 + a} 100 46", stroke=RED_LIGHT, sw=3)
    body += star(60, 26, 22 * (glow or 1), 10 * (glow or 1), YELLOW, points=5, stroke=INK, sw=3.5)
    body += circle(56, 24, 3, WHITE, extra=' opacity="0.9"')
    if win:
        confetti = [(18, 40, RED), (100, 22, TEAL), (14, 90, YELLOW), (106, 96, PURPLE),
                    (30, 14, GRASS), (92, 70, "#ff7aa8")]
        spread = [0.6, 1.0, 1.3, 1.5][frame]
        for (x, y, col) in confetti:
            cx = 60 + (x - 60) * spread
            cy = 40 + (y - 40) * spread + frame * 4
            body += group(rect(cx - 5, cy - 3, 10, 6, col, rx=1.5), f"rotate({(x * 7) % 90} {f(cx)} {f(cy)})")
    return svg(w, h, body)


def finish_animator():
    p = "Art/Finish/finish"
    return {
        "parameters": {},
        "entry": "Idle",
        "pixelsPerUnit": 100,
        "states": {
            "Idle": {"frames": [f"{p}_idle_{i}" for i in range(4)], "fps": 5},
            # Sparkles on until the result screen: a still flag reads as a hang.
            "Finish": {"frames": [f"{p}_win_{i}" for i in range(4)] + [f"{p}_win_3"], "fps": 10},
        },
        "transitions": [],
    }


def portal_animator():
    p = "Art/Mechanisms/portal"
    return {"parameters": {}, "entry": "Spin", "pixelsPerUnit": 100,
            "states": {"Spin": {"frames": [f"{p}_{i}" for i in range(3)], "fps": 8}},
            "transitions": []}


# ---------------------------------------------------------------- background

def sky(p):
    # User-space units: SDL_image's SVG reader mishandles bounding-box ones.
    top, bottom = p["sky"]
    body = ('  <defs><linearGradient id="sky" gradientUnits="userSpaceOnUse" '
            'x1="0" y1="0" x2="0" y2="192">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            '</linearGradient></defs>\n')
    body += rect(0, 0, 108, 192, "url(#sky)")
    return svg(108, 192, body)


def pine(x, y, h, fill, snow=None, shade=None):
    """A pine whose foot is at (x, y): three tiers, their right halves in
    shade's colour (when given), snow on each tip."""
    out = ""
    for k in range(3):
        w = h * (0.5 - 0.1 * k)
        base = y - h * (0.15 + 0.25 * k)
        tip = base - h * 0.42
        out += poly([(x - w, base), (x, tip), (x + w, base)], fill)
        if shade:
            out += poly([(x, tip), (x + w, base), (x, base)], shade)
        if snow:
            out += poly([(x - w * 0.45, tip + h * 0.42 * 0.45), (x, tip),
                         (x + w * 0.45, tip + h * 0.42 * 0.45)], snow)
    return out


def hills(far, p):
    # Tiles horizontally: both ends meet at the same height and slope.
    w, h = 800, 300
    if far:
        back, front = p["hills_far"]
        d = ("M0 150 C120 60 260 60 400 140 C520 210 660 80 800 150 L800 300 L0 300 Z")
        body = path(d, fill=back)
        body += path("M0 210 C150 160 300 250 400 220 C520 180 660 260 800 210 L800 300 L0 300 Z",
                     fill=front)
    else:
        d = ("M0 190 C100 120 220 120 320 180 C420 240 540 110 660 150 C720 170 760 200 800 190 "
             "L800 300 L0 300 Z")
        body = path(d, fill=p["hills_near"])
        crown, stem = p["hill_trees"]
        for (x, y) in ((140, 150), (520, 160), (700, 175)):
            if p["pines"]:
                body += pine(x, y + 26, 56, crown, WHITE)
            else:
                body += circle(x, y, 14, crown)
                body += rect(x - 3, y + 8, 6, 18, stem)
    return svg(w, h, body)


def cloud_deco(p):
    body = cloud_shape(p["cloud"])
    return svg(160, 100, body)


def sun(p):
    rays, halo, core = p["sun"]
    body = ""
    for i in range(12):
        body += group(rect(96, 6, 8, 26, rays, rx=4), f"rotate({i * 30} 100 100)")
    body += circle(100, 100, 56, halo)
    body += circle(100, 100, 46, core)
    return svg(200, 200, body)


def bush(p):
    dark, mid, light = p["leaves"]
    body = circle(40, 64, 30, dark) + circle(80, 54, 38, mid) + circle(122, 66, 28, dark)
    body += rect(10, 70, 140, 24, mid, rx=12)
    if p["pines"]:
        # Snow lying on the tops.
        body += path("M16 52 Q40 26 64 46 Q80 10 110 36 Q126 34 140 52 Q120 46 108 52 "
                     "Q84 34 66 56 Q42 42 16 52 Z", fill=light)
    else:
        body += circle(70, 40, 8, light)
    body += circle(100, 72, 5, p["berry"]) + circle(44, 76, 4, p["berry"])
    return svg(160, 96, body)


def tree(p):
    dark, mid, light = p["leaves"]
    if p["pines"]:
        body = rect(65, 150, 20, 70, p["trunk"], rx=6)
        body += pine(75, 205, 180, dark, light, shade=mid)
        return svg(150, 220, body)
    body = rect(62, 120, 26, 100, p["trunk"], rx=8)
    body += circle(75, 90, 62, dark) + circle(56, 70, 40, mid) + circle(100, 76, 36, mid)
    body += circle(60, 56, 12, light)
    return svg(150, 220, body)


def sign(arrow=True):
    body = rect(44, 50, 12, 50, WOOD_DARK, rx=3)
    body += path("M8 14 L78 14 L94 34 L78 54 L8 54 Z", fill=WOOD, stroke=INK, sw=4)
    if arrow:
        body += path("M24 34 L68 34 M54 24 L68 34 L54 44", stroke=INK, sw=6)
    return svg(100, 100, body)


# Landmarks: one big shape per opening, so each level's first screen is its
# own. The buildings stand far off on the hills (small, no ink outline, like
# the hills' trees); the balloon hangs in the sky; the lamp stands by the path.

def snow_cap(points, p):
    return poly(points, WHITE) if p["pines"] else ""


def windmill(p):
    body = poly([(112, 300), (128, 120), (172, 120), (188, 300)], p["wall"])
    body += poly([(150, 120), (172, 120), (188, 300), (150, 300)], p["wall_dark"])
    body += poly([(118, 124), (150, 84), (182, 124)], p["roof"])
    body += snow_cap([(128, 112), (150, 84), (172, 112), (150, 100)], p)
    body += rect(138, 250, 24, 50, p["roof_dark"], rx=12)
    body += circle(150, 170, 10, p["window"])
    for a in (20, 110, 200, 290):
        sail = rect(144, 14, 12, 92, p["wall_dark"], rx=3) + rect(156, 22, 26, 78, p["wall"], rx=3)
        body += group(sail, f"rotate({a} 150 110)")
    body += circle(150, 110, 9, p["roof_dark"])
    return svg(300, 300, body)


def cottage(p):
    body = rect(40, 130, 170, 110, p["wall"])
    body += rect(125, 130, 85, 110, p["wall_dark"])
    body += rect(160, 40, 22, 60, p["roof_dark"])
    body += poly([(20, 136), (125, 50), (230, 136)], p["roof"])
    body += poly([(125, 50), (230, 136), (125, 136)], p["roof_dark"])
    body += snow_cap([(20, 136), (125, 50), (230, 136), (125, 74)], p)
    body += rect(110, 180, 30, 60, p["roof_dark"], rx=6)
    body += rect(60, 160, 32, 30, p["window"], rx=4) + rect(162, 160, 32, 30, p["window"], rx=4)
    return svg(250, 240, body)


def castle(p):
    body = ""
    for x0, w, top in ((20, 60, 60), (220, 60, 60), (90, 120, 120)):
        body += rect(x0, top, w, 240 - top, p["wall_dark"] if x0 == 90 else p["wall"])
        for k in range(int(w // 20)):
            if k % 2 == 0:
                body += rect(x0 + k * 20, top - 16, 20, 16, p["wall"])
    body += poly([(14, 60), (50, 14), (86, 60)], p["roof"])
    body += poly([(214, 60), (250, 14), (286, 60)], p["roof"])
    body += snow_cap([(26, 48), (50, 14), (74, 48), (50, 36)], p)
    body += snow_cap([(226, 48), (250, 14), (274, 48), (250, 36)], p)
    body += path("M150 104 L150 60", stroke=p["roof_dark"], sw=4)
    body += poly([(152, 60), (180, 69), (152, 78)], p["balloon"][0])
    body += path("M124 240 L124 190 C124 166 176 166 176 190 L176 240 Z", fill=p["roof_dark"])
    body += rect(40, 100, 20, 28, p["window"], rx=8) + rect(240, 100, 20, 28, p["window"], rx=8)
    return svg(300, 240, body)


def balloon(p):
    a, b = p["balloon"]
    body = path("M36 150 L74 222 M164 150 L126 222", stroke=WOOD_DARK, sw=4)
    body += ellipse(100, 92, 78, 86, a, stroke=INK, sw=5)
    body += path("M100 6 C64 40 64 140 86 172 L114 172 C136 140 136 40 100 6 Z", fill=b)
    body += ellipse(100, 92, 78, 86, "none", stroke=INK, sw=5)
    body += rect(70, 218, 60, 36, WOOD, rx=6, stroke=INK, sw=5)
    return svg(200, 260, body)


def lamp(p):
    body = rect(26, 70, 8, 150, INK, rx=3)
    body += rect(16, 206, 28, 14, INK, rx=4)
    body += path("M12 40 L48 40 L42 78 L18 78 Z", fill=p["lamp"], stroke=INK, sw=5)
    body += path("M8 40 L30 20 L52 40 Z", fill=INK, stroke=INK, sw=3, extra=' stroke-linejoin="round"')
    body += snow_cap([(12, 38), (30, 18), (48, 38), (30, 30)], p)
    return svg(60, 220, body)


# ---------------------------------------------------------------- output

def files():
    out = {}
    for name, text in character_set("player", HERO).items():
        out[f"Character/{name}.svg"] = text
    for name, text in character_set("rival", RIVAL).items():
        out[f"Character/{name}.svg"] = text
    out["Character/Player.json"] = character_animator("player")
    out["Character/Rival.json"] = character_animator("rival")

    out["Tiles/ground.tsj"] = tileset_tsj()

    out["Hazards/spikes.svg"] = spikes()
    out["Hazards/spikes_down.svg"] = spikes(down=True)
    out["Hazards/prick_cloud.svg"] = prick_cloud()
    out["Hazards/water_top.svg"] = water(True)
    out["Hazards/water.svg"] = water(False)
    out["Hazards/saw.svg"] = saw()

    out["Mechanisms/spring_relaxed.svg"] = spring(False)
    out["Mechanisms/spring_compressed.svg"] = spring(True)
    out["Mechanisms/plate_up.svg"] = plate(False)
    out["Mechanisms/plate_down.svg"] = plate(True)
    out["Mechanisms/drag_block.svg"] = drag_block()
    out["Mechanisms/drag_block_h.svg"] = drag_block("h")
    out["Mechanisms/drag_block_v.svg"] = drag_block("v")
    out["Mechanisms/drag_rail.svg"] = drag_rail()
    out["Mechanisms/lever_off.svg"] = lever(False)
    out["Mechanisms/lever_on.svg"] = lever(True)
    out["Mechanisms/button_up.svg"] = button(False)
    out["Mechanisms/button_down.svg"] = button(True)
    out["Mechanisms/mushroom.svg"] = mushroom()
    for i in range(3):
        out[f"Mechanisms/portal_{i}.svg"] = portal(i)
    out["Mechanisms/Portal.json"] = portal_animator()
    out["Mechanisms/pipe.svg"] = pipe()
    out["Mechanisms/platform.svg"] = platform()
    out["Mechanisms/cloud_platform.svg"] = cloud_platform()
    out["Mechanisms/crumble_block.svg"] = crumble_block()
    out["Mechanisms/bridge.svg"] = bridge()
    out["Mechanisms/bridge_locked.svg"] = bridge_locked()
    out["Mechanisms/door.svg"] = door()

    for i in range(4):
        out[f"Finish/finish_idle_{i}.svg"] = finish(i)
        out[f"Finish/finish_win_{i}.svg"] = finish(i, win=True)
    out["Finish/Finish.json"] = finish_animator()

    # The meadow's pictures are the ones the maps name; each other setting
    # draws its own under Settings/<name>/ (the game swaps them in).
    for name, palette in SETTINGS.items():
        prefix = "" if name == "meadow" else f"Settings/{name}/"
        out[prefix + "Tiles/ground.svg"] = tileset(palette)
        out[prefix + "Background/sky.svg"] = sky(palette)
        out[prefix + "Background/hills_far.svg"] = hills(True, palette)
        out[prefix + "Background/hills_near.svg"] = hills(False, palette)
        out[prefix + "Background/cloud.svg"] = cloud_deco(palette)
        out[prefix + "Background/sun.svg"] = sun(palette)
        out[prefix + "Decor/bush.svg"] = bush(palette)
        out[prefix + "Decor/tree.svg"] = tree(palette)
        out[prefix + "Decor/lamp.svg"] = lamp(palette)
        out[prefix + "Background/windmill.svg"] = windmill(palette)
        out[prefix + "Background/cottage.svg"] = cottage(palette)
        out[prefix + "Background/balloon.svg"] = balloon(palette)
        out[prefix + "Background/castle.svg"] = castle(palette)
    out["Decor/sign.svg"] = sign()
    return out


def main():
    check = "--check" in sys.argv[1:]
    out = {}
    for rel, content in files().items():
        if not isinstance(content, str):
            content = json.dumps(content, indent=2, ensure_ascii=False) + "\n"
        out[rel] = (os.path.join(OUT, rel), content)
    changed = sync(out, check)
    if check and changed:
        return 1
    print(f"{len(changed)} file(s) {'would change' if check else 'written'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
