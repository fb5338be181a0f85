#!/usr/bin/env python3
"""Draws the art of the game screen, the result screens and the tip, pause and
settings dialogs as SVG under assets/UI/.

Same flat, round, ink-outlined style and palette as tools/art/make_art.py and
the shared buttons, frames and icons of tools/art/ui_screens_b.py, which these
screens reuse (button_*, button_round_*, dialog_*, ribbon_*, icon_bulb,
icon_lock, icon_play, icon_globe, icon_mail). Icons are 120 x 120; screen
pictures are drawn at the 1080x1920 reference size (one SVG unit is one canvas
unit). Files named icon_* are shared; Game_*, GameSuccess_*, GameFailure_*,
Tip_* and Settings_* belong to these screens.

    python3 tools/art/ui_screens_a.py            # writes the files
    python3 tools/art/ui_screens_a.py --check    # fails when a file would change
"""
import math
import os
import random
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "UI")

sys.dont_write_bytecode = True  # no __pycache__ in the tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (BLUE, GREEN, GREEN_DARK, INK, ORANGE, PURPLE, RED, STONE, STONE_LIGHT, WHITE,
                    YELLOW, circle, f, path, poly, rect, star_points, svg, sync)


# -------------------------------------------------------------------- icons
# White faces with the ink outline read on every coloured button.

def icon_home():
    b = poly([(60, 16), (106, 56), (94, 56), (94, 102), (26, 102), (26, 56), (14, 56)],
             WHITE, INK, 7)
    b += rect(48, 68, 24, 34, YELLOW, rx=6, stroke=INK, sw=6)
    return svg(120, 120, b)


def icon_restart():
    b = path("M92 60 A32 32 0 1 1 78 33", stroke=INK, sw=22)
    b += path("M92 60 A32 32 0 1 1 78 33", stroke=WHITE, sw=10)
    b += poly([(64, 14), (100, 26), (76, 52)], WHITE, INK, 6)
    return svg(120, 120, b)


def icon_next():
    b = poly([(18, 28), (62, 60), (18, 92)], WHITE, INK, 7)
    b += poly([(56, 28), (100, 60), (56, 92)], WHITE, INK, 7)
    return svg(120, 120, b)


def icon_pause():
    b = rect(28, 22, 22, 76, WHITE, rx=8, stroke=INK, sw=7)
    b += rect(70, 22, 22, 76, WHITE, rx=8, stroke=INK, sw=7)
    return svg(120, 120, b)


def icon_close():
    b = path("M34 34 L86 86 M86 34 L34 86", stroke=INK, sw=26)
    b += path("M34 34 L86 86 M86 34 L34 86", stroke=WHITE, sw=12)
    return svg(120, 120, b)


def note(x, y, flag=True):
    b = path(f"M{x + 22} {y + 46} L{x + 22} {y - 4} L{x + 58} {y - 14} L{x + 58} {y + 36}",
             stroke=INK, sw=7)
    b += circle(x + 12, y + 48, 13, WHITE, INK, 6)
    b += circle(x + 48, y + 38, 13, WHITE, INK, 6)
    return b


def icon_music(on):
    b = path("M48 82 L48 26 L94 16 L94 72", stroke=INK, sw=20)
    b += path("M48 82 L48 26 L94 16 L94 72", stroke=WHITE, sw=8)
    b += circle(36, 84, 16, WHITE, INK, 6)
    b += circle(82, 74, 16, WHITE, INK, 6)
    if not on:
        b += path("M18 18 L102 102", stroke=INK, sw=20)
        b += path("M18 18 L102 102", stroke=RED, sw=9)
    return svg(120, 120, b)


def icon_sound(on):
    b = poly([(16, 46), (38, 46), (62, 24), (62, 96), (38, 74), (16, 74)], WHITE, INK, 7)
    if on:
        b += path("M76 44 Q88 60 76 76", stroke=INK, sw=16)
        b += path("M76 44 Q88 60 76 76", stroke=WHITE, sw=6)
        b += path("M88 30 Q110 60 88 90", stroke=INK, sw=16)
        b += path("M88 30 Q110 60 88 90", stroke=WHITE, sw=6)
    else:
        b += path("M78 44 L104 76 M104 44 L78 76", stroke=INK, sw=18)
        b += path("M78 44 L104 76 M104 44 L78 76", stroke=RED, sw=7)
    return svg(120, 120, b)


def icon_skip():
    b = poly([(16, 26), (62, 60), (16, 94)], WHITE, INK, 7)
    b += poly([(52, 26), (92, 60), (52, 94)], WHITE, INK, 7)
    b += rect(90, 24, 16, 72, WHITE, rx=6, stroke=INK, sw=6)
    return svg(120, 120, b)


def icon_shield():
    b = path("M60 12 L100 26 Q100 82 60 108 Q20 82 20 26 Z", fill=WHITE, stroke=INK, sw=7)
    b += path("M42 58 L56 72 L80 44", stroke=GREEN_DARK, sw=10)
    return svg(120, 120, b)


def icon_doc():
    b = path("M26 10 L74 10 L96 32 L96 110 L26 110 Z", fill=WHITE, stroke=INK, sw=7)
    b += path("M74 10 L74 32 L96 32", fill="#e6e9f2", stroke=INK, sw=6)
    for y in (50, 66, 82):
        b += path(f"M40 {y} L82 {y}", stroke=STONE, sw=7)
    return svg(120, 120, b)


def icon_arrow(direction):
    """A fat arrow for the move and jump controls."""
    pts = [(22, 60), (62, 20), (62, 44), (100, 44), (100, 76), (62, 76), (62, 100)]
    if direction == "right":
        pts = [(120 - x, y) for x, y in pts]
    elif direction == "up":
        pts = [(y, x) for x, y in pts]
    return svg(120, 120, poly(pts, WHITE, INK, 8))


# ---------------------------------------------------------- game screen art

def game_control():
    """The face of a move or jump control: a glassy disc that lets the level
    show through, 200 x 200."""
    b = circle(100, 106, 90, "#1e1b2c", extra=' fill-opacity="0.28"')
    b += circle(100, 98, 90, WHITE, INK, 8, extra=' fill-opacity="0.55"')
    b += path("M46 62 Q100 18 154 62", stroke=WHITE, sw=10, extra=' stroke-opacity="0.8"')
    return svg(200, 200, b)


def game_control_jump():
    """The jump control: the same disc, warm, 200 x 200."""
    b = circle(100, 106, 90, "#1e1b2c", extra=' fill-opacity="0.28"')
    b += circle(100, 98, 90, ORANGE, INK, 8, extra=' fill-opacity="0.78"')
    b += path("M46 62 Q100 18 154 62", stroke=WHITE, sw=10, extra=' stroke-opacity="0.7"')
    return svg(200, 200, b)


def game_level_pill():
    """The level caption's capsule on the game screen, 160 x 100, sliced 48."""
    b = rect(4, 10, 152, 86, "#1e1b2c", rx=42, extra=' fill-opacity="0.3"')
    b += rect(4, 4, 152, 86, WHITE, rx=42, stroke=INK, sw=6, extra=' fill-opacity="0.9"')
    return svg(160, 100, b, "sliced, border 48")


# ------------------------------------------------------- result screens art

def rays(cx, cy, n, color, opacity, length=1600, rot=0):
    b = ""
    for i in range(n):
        a0 = math.radians(rot + i * 360 / n)
        a1 = math.radians(rot + (i + 0.5) * 360 / n)
        pts = [(cx, cy), (cx + length * math.cos(a0), cy + length * math.sin(a0)),
               (cx + length * math.cos(a1), cy + length * math.sin(a1))]
        b += poly(pts, color, extra=f' fill-opacity="{opacity}"')
    return b


def confetti(seed, count, colors, area, stars_only=False):
    rnd = random.Random(seed)
    x0, y0, x1, y1 = area
    b = ""
    for _ in range(count):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        c = rnd.choice(colors)
        if rnd.random() < 0.5:
            w, h, a = rnd.uniform(16, 28), rnd.uniform(8, 14), rnd.uniform(0, 180)
            if stars_only:
                continue
            b += (f'  <rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="3" '
                  f'fill="{c}" stroke="{INK}" stroke-width="3" '
                  f'transform="rotate({f(a)} {f(x + w / 2)} {f(y + h / 2)})"/>\n')
        else:
            b += poly(star_points(x, y, 14, 6, rot=rnd.uniform(0, 72)), c, INK, 3)
    return b


def ground(top, color, dark, light, w=1080, h=1920):
    b = path(f"M0 {top + 30} Q270 {top - 30} 540 {top + 10} T1080 {top} L1080 {h} L0 {h} Z",
             fill=color)
    b += path(f"M0 {top + 30} Q270 {top - 30} 540 {top + 10} T1080 {top}", stroke=dark, sw=10)
    b += path(f"M0 {top + 70} Q270 {top + 20} 540 {top + 50} T1080 {top + 40}",
              stroke=light, sw=8, extra=' stroke-opacity="0.6"')
    return b


def success_bg():
    b = ('  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
         '<stop offset="0" stop-color="#ffb347"/><stop offset="0.55" stop-color="#ffd66b"/>'
         '<stop offset="1" stop-color="#fff1b8"/></linearGradient></defs>\n')
    b += rect(0, 0, 1080, 1920, "url(#g)")
    b += rays(540, 900, 18, WHITE, 0.22, rot=4)
    b += circle(540, 900, 330, WHITE, extra=' fill-opacity="0.35"')
    b += circle(540, 900, 230, WHITE, extra=' fill-opacity="0.35"')
    # The confetti falls on the screen itself (FallingBits); the stars stay.
    b += confetti(7, 46, [RED, BLUE, GREEN, PURPLE, WHITE, YELLOW], (40, 120, 1040, 760),
                  stars_only=True)
    b += ground(1440, GREEN, GREEN_DARK, "#a4e07f")
    return svg(1080, 1920, b)


def failure_bg():
    b = ('  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
         '<stop offset="0" stop-color="#3b3a73"/><stop offset="0.6" stop-color="#6a5acd"/>'
         '<stop offset="1" stop-color="#a895e8"/></linearGradient></defs>\n')
    b += rect(0, 0, 1080, 1920, "url(#g)")
    rnd = random.Random(3)
    for _ in range(40):
        x, y, r = rnd.uniform(30, 1050), rnd.uniform(40, 900), rnd.uniform(3, 7)
        b += circle(x, y, r, WHITE, extra=f' fill-opacity="{f(rnd.uniform(0.35, 0.9))}"')
    b += circle(850, 300, 90, "#fff1c2", INK, 6)
    b += circle(812, 270, 90, "#3b3a73")
    b += circle(540, 900, 300, WHITE, extra=' fill-opacity="0.12"')
    # a grey rain cloud over the spot where the character lies
    for cx, cy, r in ((470, 585, 62), (560, 560, 78), (650, 590, 58)):
        b += circle(cx, cy, r, STONE_LIGHT, INK, 7)
    b += rect(412, 585, 296, 62, STONE_LIGHT, rx=30)
    b += path("M414 634 Q560 664 706 634", stroke=INK, sw=7)
    # its rain falls on the screen itself (FallingBits)
    b += ground(1440, "#7f8fb0", "#5c6a8c", "#a6b3cf")
    return svg(1080, 1920, b)


# --------------------------------------------------------------- dialog art

def tip_paper():
    """The hint's note, 200 x 200, sliced with border 70."""
    b = rect(8, 14, 184, 180, "#e8d7a8", rx=26, stroke=INK, sw=6)
    b += rect(8, 8, 184, 178, "#fffaf0", rx=26, stroke=INK, sw=6)
    b += rect(80, 0, 40, 26, YELLOW, rx=6, stroke=INK, sw=5)
    return svg(200, 200, b, "sliced, border 70")


def tip_lines():
    """What a locked hint looks like: blurred lines under the lock, 640 x 260."""
    b = ""
    for i, (y, w) in enumerate(((40, 560), (100, 600), (160, 500), (220, 380))):
        b += rect(40, y - 16, w, 32, STONE_LIGHT, rx=16, extra=' fill-opacity="0.8"')
    return svg(640, 260, b)


def switch(on):
    """An on/off switch, 220 x 120."""
    track = GREEN if on else STONE
    b = rect(6, 14, 208, 100, "#1e1b2c", rx=50, extra=' fill-opacity="0.25"')
    b += rect(6, 8, 208, 100, track, rx=50, stroke=INK, sw=7)
    kx = 160 if on else 60
    b += circle(kx, 58, 38, WHITE, INK, 7)
    if on:
        b += path("M44 58 L58 72 L82 44", stroke=WHITE, sw=10)
    else:
        b += path("M138 42 L170 74 M170 42 L138 74", stroke=WHITE, sw=9)
    return svg(220, 120, b)


def row_bg():
    """A list row of the settings dialog, 120 x 120, sliced with border 48."""
    b = rect(4, 10, 112, 106, "#e8d7a8", rx=40, stroke=INK, sw=5)
    b += rect(4, 4, 112, 104, WHITE, rx=40, stroke=INK, sw=5)
    return svg(120, 120, b, "sliced, border 48")


FILES = {
    "icon_home.svg": icon_home,
    "icon_restart.svg": icon_restart,
    "icon_next.svg": icon_next,
    "icon_pause.svg": icon_pause,
    "icon_close.svg": icon_close,
    "icon_music_on.svg": lambda: icon_music(True),
    "icon_music_off.svg": lambda: icon_music(False),
    "icon_sound_on.svg": lambda: icon_sound(True),
    "icon_sound_off.svg": lambda: icon_sound(False),
    "icon_skip.svg": icon_skip,
    "icon_shield.svg": icon_shield,
    "icon_doc.svg": icon_doc,
    "icon_arrow_left.svg": lambda: icon_arrow("left"),
    "icon_arrow_right.svg": lambda: icon_arrow("right"),
    "icon_arrow_up.svg": lambda: icon_arrow("up"),
    "Game_control.svg": game_control,
    "Game_control_jump.svg": game_control_jump,
    "Game_level_pill.svg": game_level_pill,
    "GameSuccess_bg.svg": success_bg,
    "GameFailure_bg.svg": failure_bg,
    "Tip_paper.svg": tip_paper,
    "Tip_lines.svg": tip_lines,
    "Settings_switch_on.svg": lambda: switch(True),
    "Settings_switch_off.svg": lambda: switch(False),
    "Settings_row.svg": row_bg,
}


def main():
    check = "--check" in sys.argv[1:]
    out = {name: (os.path.join(OUT, name), make()) for name, make in FILES.items()}
    changed = sync(out, check)
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main())
