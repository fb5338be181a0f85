#!/usr/bin/env python3
"""Draws the art of the start-up, level list and store screens as SVG under assets/UI/.

Same flat, round, ink-outlined style and palette as tools/art/make_art.py.
Screen pictures are drawn at the 1080x1920 reference size, so one SVG unit is
one canvas unit; the game rasterises SVG at the drawn scale, so they stay crisp.

Files named icon_*, button_*, dialog_* and ribbon_* are shared by every
screen; LevelList_*, Splash_*, TopBar_* and Store_* belong to those screens.
Sliced sprites note their border in a comment: the border the prefabs use.

    python3 tools/art/ui_screens_b.py            # writes the files
    python3 tools/art/ui_screens_b.py --check    # fails when a file would change
"""
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "UI")

sys.dont_write_bytecode = True  # no __pycache__ in the tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (BLUE, BLUE_DARK, BLUE_LIGHT, CREAM, CREAM_DARK, GREEN, GREEN_DARK, GREEN_LIGHT,
                    INK, ORANGE, ORANGE_DARK, ORANGE_LIGHT, RED, RED_DARK, SKY_BOTTOM, SKY_TOP,
                    STONE, STONE_DARK, STONE_LIGHT, WHITE, YELLOW, YELLOW_DARK, YELLOW_LIGHT,
                    circle, ellipse, f, path, poly, rect, star_points, svg, sync)


# ------------------------------------------------------------ sliced frames

def button(fill, dark, light):
    """A chunky pill button, 120 x 120, sliced with border 52."""
    b = rect(4, 14, 112, 102, dark, rx=46, stroke=INK, sw=6)
    b += rect(4, 4, 112, 100, fill, rx=46, stroke=INK, sw=6)
    b += rect(24, 16, 72, 14, light, rx=7, extra=' fill-opacity="0.8"')
    return svg(120, 120, b, "sliced, border 52")


def dialog_frame():
    """The body of a dialog, 200 x 200, sliced with border 80."""
    b = rect(6, 16, 188, 178, CREAM_DARK, rx=64, stroke=INK, sw=8)
    b += rect(6, 6, 188, 176, CREAM, rx=64, stroke=INK, sw=8)
    b += rect(22, 22, 156, 144, "none", rx=50, stroke=CREAM_DARK, sw=4)
    return svg(200, 200, b, "sliced, border 80")


def dialog_well():
    """An inset panel inside a dialog, 120 x 120, sliced with border 44."""
    b = rect(4, 4, 112, 112, "#f7e8c6", rx=40, stroke="#e2c98f", sw=5)
    b += rect(10, 10, 100, 14, "#efdcb0", rx=7)
    return svg(120, 120, b, "sliced, border 44")


def topbar_pill():
    """The bulb counter's capsule, 120 x 100, sliced with border 48."""
    b = rect(4, 10, 112, 86, "#1e1b2c", rx=42, extra=' fill-opacity="0.35"')
    b += rect(4, 4, 112, 86, "#3b3656", rx=42, stroke=INK, sw=6, extra=' fill-opacity="0.82"')
    return svg(120, 100, b, "sliced, border 48")


def ribbon(fill, dark):
    """A title banner with folded ends, 640 x 150."""
    b = poly([(8, 48), (110, 48), (110, 134), (8, 134), (46, 91)], dark, INK, 6)
    b += poly([(632, 48), (530, 48), (530, 134), (632, 134), (594, 91)], dark, INK, 6)
    b += poly([(96, 112), (140, 140), (140, 112)], INK)
    b += poly([(544, 112), (500, 140), (500, 112)], INK)
    b += path("M96 22 Q320 2 544 22 L544 114 Q320 94 96 114 Z", fill=fill, stroke=INK, sw=7)
    b += path("M124 34 Q320 18 516 34", stroke=WHITE, sw=6, extra=' stroke-opacity="0.45"')
    return svg(640, 150, b)


def round_button(fill, dark):
    """A round icon button face, 140 x 140."""
    b = circle(70, 76, 62, dark, INK, 6)
    b += circle(70, 68, 62, fill, INK, 6)
    b += path("M34 46 Q70 14 106 46", stroke=WHITE, sw=8, extra=' stroke-opacity="0.5"')
    return svg(140, 140, b)


# -------------------------------------------------------------------- icons

def icon_bulb():
    b = ""
    for i in range(7):
        a = math.radians(-180 + i * 30)
        x1, y1 = 60 + 42 * math.cos(a), 50 + 42 * math.sin(a)
        x2, y2 = 60 + 54 * math.cos(a), 50 + 54 * math.sin(a)
        b += path(f"M{f(x1)} {f(y1)} L{f(x2)} {f(y2)}", stroke=YELLOW_DARK, sw=7)
    b += path("M60 14 C86 14 98 34 98 52 C98 70 84 78 80 94 L40 94 C36 78 22 70 22 52 "
              "C22 34 34 14 60 14 Z", fill=YELLOW, stroke=INK, sw=6)
    b += path("M40 38 Q46 26 58 24", stroke=YELLOW_LIGHT, sw=8)
    b += path("M48 92 L48 70 Q60 60 72 70 L72 92", stroke=YELLOW_DARK, sw=4)
    b += rect(38, 92, 44, 12, STONE_LIGHT, rx=5, stroke=INK, sw=5)
    b += rect(41, 102, 38, 11, STONE, rx=5, stroke=INK, sw=5)
    b += rect(50, 111, 20, 7, INK, rx=3.5)
    return svg(120, 120, b)


def icon_gear():
    cx, cy = 60, 60
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4) - 90 + 360 / (teeth * 8))
        r = 46 if (i % 4) in (0, 1) else 36
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    b = poly(pts, WHITE, INK, 6)
    b += circle(cx, cy, 15, STONE_LIGHT, INK, 6)
    return svg(120, 120, b)


def icon_store():
    b = path("M22 44 L98 44 L92 104 Q90 110 84 110 L36 110 Q30 110 28 104 Z",
             fill=WHITE, stroke=INK, sw=6)
    b += path("M42 50 L42 34 Q42 14 60 14 Q78 14 78 34 L78 50", stroke=INK, sw=7)
    b += path("M30 58 L90 58", stroke=STONE_LIGHT, sw=5)
    b += poly(star_points(60, 82, 16, 7), YELLOW, INK, 4)
    return svg(120, 120, b)


def icon_crown():
    b = poly([(10, 30), (38, 56), (60, 12), (82, 56), (110, 30), (100, 86), (20, 86)],
             YELLOW, INK, 6)
    b += rect(18, 78, 84, 16, YELLOW_DARK, rx=6, stroke=INK, sw=6)
    b += circle(10, 28, 7, YELLOW, INK, 4) + circle(110, 28, 7, YELLOW, INK, 4)
    b += circle(60, 10, 8, YELLOW, INK, 4)
    b += circle(60, 62, 8, RED, INK, 4)
    b += circle(36, 68, 5, BLUE, INK, 3) + circle(84, 68, 5, BLUE, INK, 3)
    b += path("M28 48 L36 58", stroke=YELLOW_LIGHT, sw=5)
    return svg(120, 100, b)


def icon_lock():
    b = path("M34 54 L34 38 Q34 12 60 12 Q86 12 86 38 L86 54", stroke=INK, sw=20)
    b += path("M34 54 L34 38 Q34 12 60 12 Q86 12 86 38 L86 54", stroke=STONE_LIGHT, sw=9)
    b += rect(18, 50, 84, 62, YELLOW, rx=16, stroke=INK, sw=6)
    b += rect(26, 58, 68, 10, YELLOW_LIGHT, rx=5)
    b += circle(60, 80, 9, INK) + rect(55, 82, 10, 18, INK, rx=4)
    return svg(120, 120, b)


def icon_check():
    b = circle(50, 52, 44, GREEN_DARK, INK, 6)
    b += circle(50, 48, 44, GREEN, INK, 6)
    b += path("M28 50 L44 66 L74 34", stroke=WHITE, sw=12)
    return svg(100, 100, b)


def icon_play():
    b = rect(8, 18, 104, 80, WHITE, rx=22, stroke=INK, sw=6)
    b += poly([(48, 38), (48, 78), (82, 58)], RED, INK, 5)
    return svg(120, 120, b)


def icon_wifi_off():
    b = ""
    for r in (58, 36):
        arc = f"M{f(70 - r)} {f(104 - r * 0.45)} Q70 {f(104 - r * 1.45)} {f(70 + r)} {f(104 - r * 0.45)}"
        b += path(arc, stroke=INK, sw=19) + path(arc, stroke=BLUE_LIGHT, sw=12)
    b += circle(70, 104, 10, BLUE_LIGHT, INK, 5)
    b += path("M20 22 L120 118", stroke=INK, sw=20)
    b += path("M20 22 L120 118", stroke=RED, sw=10)
    return svg(140, 140, b)


def icon_update():
    b = circle(70, 74, 62, BLUE_DARK, INK, 6)
    b += circle(70, 68, 62, BLUE, INK, 6)
    b += poly([(70, 26), (104, 64), (84, 64), (84, 104), (56, 104), (56, 64), (36, 64)],
              WHITE, INK, 6)
    return svg(140, 140, b)


def icon_mail():
    b = rect(8, 22, 104, 76, WHITE, rx=12, stroke=INK, sw=6)
    b += path("M12 28 L60 66 L108 28", stroke=INK, sw=6)
    return svg(120, 120, b)


def icon_exit():
    b = path("M60 18 L22 18 Q14 18 14 26 L14 94 Q14 102 22 102 L60 102", stroke=INK, sw=8)
    b += path("M44 60 L100 60 M82 40 L104 60 L82 80", stroke=INK, sw=10)
    return svg(120, 120, b)


def icon_globe():
    b = circle(60, 60, 46, BLUE_LIGHT, INK, 6)
    b += path("M60 14 Q34 60 60 106 Q86 60 60 14", stroke=INK, sw=5)
    b += path("M16 60 L104 60 M24 36 Q60 48 96 36 M24 84 Q60 72 96 84", stroke=INK, sw=5)
    return svg(120, 120, b)


def icon_more():
    b = circle(60, 60, 46, ORANGE, INK, 6)
    b += path("M60 36 L60 84 M36 60 L84 60", stroke=WHITE, sw=12)
    return svg(120, 120, b)


# ------------------------------------------------------------- level tiles

def tile(fill, dark, light):
    b = rect(6, 18, 188, 176, dark, rx=44, stroke=INK, sw=7)
    b += rect(6, 6, 188, 174, fill, rx=44, stroke=INK, sw=7)
    b += rect(30, 20, 140, 16, light, rx=8, extra=' fill-opacity="0.85"')
    b += circle(158, 150, 8, light, extra=' fill-opacity="0.6"')
    return b


def level_tile():
    return svg(200, 200, tile(YELLOW, YELLOW_DARK, YELLOW_LIGHT))


def level_tile_locked():
    b = tile(STONE_LIGHT, STONE, "#e4e7f0")
    b += path("M72 92 L72 76 Q72 50 100 50 Q128 50 128 76 L128 92", stroke=INK, sw=20)
    b += path("M72 92 L72 76 Q72 50 100 50 Q128 50 128 76 L128 92", stroke=WHITE, sw=9)
    b += rect(56, 88, 88, 66, STONE_DARK, rx=16, stroke=INK, sw=6)
    b += circle(100, 116, 9, INK) + rect(95, 118, 10, 18, INK, rx=4)
    return svg(200, 200, b)


# ----------------------------------------------------------- backgrounds

def cloud(cx, cy, s, opacity=0.95):
    o = f' fill-opacity="{opacity}"'
    return (ellipse(cx, cy, 70 * s, 30 * s, WHITE, extra=o) +
            circle(cx - 30 * s, cy - 14 * s, 30 * s, WHITE, extra=o) +
            circle(cx + 18 * s, cy - 24 * s, 38 * s, WHITE, extra=o))


def hills(y, amp, color, stroke_color, seed, w=1080, h=1920):
    pts = f"M0 {h} L0 {y}"
    n = 6
    for i in range(n):
        x0 = w * i / n
        x1 = w * (i + 1) / n
        dy = amp * (1 if (i + seed) % 2 else -0.6)
        pts += f" Q{f((x0 + x1) / 2)} {f(y - dy)} {f(x1)} {f(y)}"
    pts += f" L{w} {h} Z"
    return path(pts, fill=color, stroke=stroke_color, sw=5)


def sky(w=1080, h=1920, top=SKY_TOP, bottom=SKY_BOTTOM):
    return (f'  <defs><linearGradient id="sky" gradientUnits="userSpaceOnUse" '
            f'x1="0" y1="0" x2="0" y2="{h}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient></defs>\n'
            f'  <rect width="{w}" height="{h}" fill="url(#sky)"/>\n')


def splash_bg():
    b = sky(top="#4aa8ec", bottom="#e4f6ff")
    b += circle(860, 300, 124, WHITE, extra=' fill-opacity="0.3"')
    b += circle(860, 300, 86, "#ffe27a", INK, 6)
    b += cloud(220, 260, 1.4) + cloud(840, 780, 0.9) + cloud(260, 860, 0.8, 0.8)
    b += hills(1240, 90, "#8fdc6a", INK, 0)
    b += hills(1400, 70, GREEN, INK, 1)
    b += rect(-10, 1540, 1100, 400, "#c98b52", stroke=INK, sw=6)
    b += rect(-10, 1524, 1100, 40, GREEN_DARK, stroke=INK, sw=6)
    for x in range(40, 1080, 130):
        b += ellipse(x, 1640 + (x % 3) * 40, 18, 10, "#a86e3c")
    return svg(1080, 1920, b)


def level_list_bg():
    b = sky(top="#62bdf2", bottom="#e8f7ff")
    b += cloud(180, 420, 1.1, 0.85) + cloud(860, 760, 1.3, 0.8) + cloud(320, 1160, 0.9, 0.7)
    b += cloud(800, 1420, 0.8, 0.6)
    b += hills(1560, 60, "#a4e07f", INK, 1)
    b += hills(1680, 50, GREEN, INK, 0)
    b += rect(-10, 1760, 1100, 200, GREEN_DARK, stroke=INK, sw=5)
    return svg(1080, 1920, b)


def splash_bar_track():
    b = rect(4, 10, 312, 58, "#1e1b2c", rx=29, extra=' fill-opacity="0.3"')
    b += rect(4, 4, 312, 58, WHITE, rx=29, stroke=INK, sw=7)
    return svg(320, 70, b, "sliced, border 34")


def splash_bar_fill():
    b = rect(0, 0, 300, 44, ORANGE, rx=22)
    b += rect(14, 6, 272, 10, ORANGE_LIGHT, rx=5)
    return svg(300, 44, b)


def store_glow():
    b = ""
    for i in range(12):
        a0 = math.radians(i * 30)
        a1 = math.radians(i * 30 + 13)
        b += poly([(200, 200), (200 + 200 * math.cos(a0), 200 + 200 * math.sin(a0)),
                   (200 + 200 * math.cos(a1), 200 + 200 * math.sin(a1))], YELLOW_LIGHT)
    b += circle(200, 200, 110, "#fff8d0")
    return svg(400, 400, b)


FILES = {
    "button_green.svg": lambda: button(GREEN, GREEN_DARK, GREEN_LIGHT),
    "button_orange.svg": lambda: button(ORANGE, ORANGE_DARK, ORANGE_LIGHT),
    "button_blue.svg": lambda: button(BLUE, BLUE_DARK, BLUE_LIGHT),
    "button_grey.svg": lambda: button(STONE_LIGHT, STONE, "#eef0f6"),
    "button_yellow.svg": lambda: button(YELLOW, YELLOW_DARK, YELLOW_LIGHT),
    "button_round_yellow.svg": lambda: round_button(YELLOW, YELLOW_DARK),
    "button_round_blue.svg": lambda: round_button(BLUE, BLUE_DARK),
    "button_round_red.svg": lambda: round_button(RED, RED_DARK),
    "dialog_frame.svg": dialog_frame,
    "dialog_well.svg": dialog_well,
    "ribbon_orange.svg": lambda: ribbon(ORANGE, ORANGE_DARK),
    "ribbon_blue.svg": lambda: ribbon(BLUE, BLUE_DARK),
    "ribbon_red.svg": lambda: ribbon(RED, RED_DARK),
    "icon_bulb.svg": icon_bulb,
    "icon_gear.svg": icon_gear,
    "icon_store.svg": icon_store,
    "icon_crown.svg": icon_crown,
    "icon_lock.svg": icon_lock,
    "icon_check.svg": icon_check,
    "icon_play.svg": icon_play,
    "icon_wifi_off.svg": icon_wifi_off,
    "icon_update.svg": icon_update,
    "icon_mail.svg": icon_mail,
    "icon_exit.svg": icon_exit,
    "icon_globe.svg": icon_globe,
    "icon_more.svg": icon_more,
    "TopBar_pill.svg": topbar_pill,
    "LevelList_bg.svg": level_list_bg,
    "LevelList_tile.svg": level_tile,
    "LevelList_tile_locked.svg": level_tile_locked,
    "Splash_bg.svg": splash_bg,
    "Splash_bar_track.svg": splash_bar_track,
    "Splash_bar_fill.svg": splash_bar_fill,
    "Store_glow.svg": store_glow,
}


def main():
    check = "--check" in sys.argv[1:]
    out = {name: (os.path.join(OUT, name), make()) for name, make in FILES.items()}
    changed = sync(out, check)
    if check and changed:
        return 1
    if not check:
        print(f"{len(FILES)} files, {len(changed)} written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
