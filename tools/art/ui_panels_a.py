#!/usr/bin/env python3
"""Writes the panel prefabs and configurations of the game screen, the result
screens and the tip, pause and settings dialogs (assets/UIPanel/Panel/ and
assets/UIPanel/Config/).

The canvas is 1080 x 1920 UI units, y up; the bottom 168 units are the banner
strip, which every layout leaves free (BannerPadding, or dialogs placed above
it). Art comes from tools/art/ui_screens_a.py and the shared buttons and icons
of tools/art/ui_screens_b.py.

    python3 tools/art/ui_panels_a.py            # writes the files
    python3 tools/art/ui_panels_a.py --check    # fails when a file would change
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
PANELS = os.path.join(ROOT, "assets", "UIPanel", "Panel")
CONFIGS = os.path.join(ROOT, "assets", "UIPanel", "Config")

sys.dont_write_bytecode = True  # no __pycache__ in the tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import INK, WHITE, sync

BROWN = "#7a4a1c"
BANNER = 168

# name, asset, analytics page tag
CONFIG = [
    ("Game", "UIPanel_Game", "游戏页"),
    ("GameSuccess", "UIPanel_GameSuccess", "游戏成功页"),
    ("GameFailure", "UIPanel_GameFailure", "游戏失败页"),
    ("Tip", "UIPanel_Tip", "提示弹框"),
    ("Pause", "UIPanel_Pause", "暂停弹框"),
    ("Settings", "UIPanel_Settings", "设置页"),
]


# ------------------------------------------------------------------ helpers

def rt(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), pivot=None):
    fields = {"anchorMin": list(amin), "anchorMax": list(amax or amin),
              "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        fields["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": fields}


def stretch(inset=(0, 0)):
    return rt((0, 0), (1, 1), (0, 0), (-inset[0], -inset[1]))


def image(sprite=None, color=None, sliced=None, raycast=False, preserve=False):
    fields = {"raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    if color:
        fields["color"] = color
    if sliced:
        fields["type"] = "Sliced"
        fields["border"] = [sliced] * 4
    if preserve:
        fields["preserveAspect"] = True
    return {"type": "Image", "fields": fields}


def text(key, size, color=INK, align="MiddleCenter"):
    return [{"type": "Text", "fields": {"fontSize": size, "color": color, "alignment": align,
                                        "raycastTarget": False}},
            {"type": "LocalizedText", "fields": {"key": key}}]


def plain_text(size, color=INK, align="MiddleCenter"):
    return [{"type": "Text", "fields": {"fontSize": size, "color": color, "alignment": align,
                                        "raycastTarget": False}}]


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def ref(path, component):
    return {"path": path, "component": component}


def icon(name, sprite, size, pos=(0, 0), amin=(0.5, 0.5)):
    return node(name, [rt(amin, None, pos, (size, size)), image(sprite, preserve=True)])


def label(key, size, color=WHITE, pos=(0, 0), box=(0, 0), amin=(0, 0), amax=(1, 1),
          align="MiddleCenter"):
    return node("tvLabel", [rt(amin, amax, pos, box)] + text(key, size, color, align))


def button(name, path, rect, sprite, sliced=None, children=None, kind="EffectButton",
           active=True):
    return node(name, [rect, image(sprite, sliced=sliced, raycast=True),
                       {"type": kind, "fields": {"targetGraphic": ref(path, "Image")}}],
                children, active)


def wide_button(name, path, pos, size, sprite, key, icon_sprite=None, active=True,
                amin=(0.5, 0)):
    kids = []
    if icon_sprite:
        kids.append(icon("ivIcon", icon_sprite, 96, (70, 4), (0, 0.5)))
        kids.append(label(key, 60, WHITE, (60, 4), (-150, 0)))
    else:
        kids.append(label(key, 60, WHITE, (0, 4), (-60, 0)))
    return button(name, path, rt(amin, None, pos, size), sprite, 52, kids, active=active)


def round_button(name, path, pos, size, sprite, icon_sprite, amin, icon_size=None):
    return button(name, path, rt(amin, None, pos, (size, size)), sprite, None,
                  [icon("ivIcon", icon_sprite, icon_size or int(size * 0.56), (0, 5))])


def panel(name, panel_type, fields, children, extra=None):
    comps = [stretch()] + (extra or []) + [
        {"type": panel_type, "fields": dict({"config": f"UIPanel/Config/{name}"}, **fields)}]
    return {"name": f"UIPanel_{name}", "components": comps, "children": children}


def ribbon(key, sprite, width, pos):
    h = int(width * 150 / 640)
    return node("Ribbon", [rt((0.5, 1), None, pos, (width, h)), image(sprite, preserve=True)],
                [node("tvTitle", [rt((0.5, 0.5), None, (0, h * 0.07), (width * 0.66, h * 0.58))]
                      + text(key, int(h * 0.36), WHITE))])


def dialog(name, panel_type, fields, size, center_y, body):
    """A dimmed mask and a framed body that slides in (DialogTranslateAnim)."""
    return panel(name, panel_type, fields, [
        node("mask", [stretch(), image(color="#000000a0", raycast=True)]),
        node("Content", [rt((0.5, 0.5), None, (0, center_y), size),
                         image("UI/dialog_frame", sliced=80, raycast=True)], body),
    ], extra=[{"type": "DialogTranslateAnim",
               "fields": {"maskImage": ref("mask", "Image"),
                          "moveContent": ref("Content", "RectTransform")}}])


# ------------------------------------------------------------------- panels

def game():
    control = lambda name, pos, size, sprite, arrow, amin: node(name, [
        rt(amin, None, pos, (size, size)), image(sprite, raycast=True),
        {"type": "OnPointerListener"}], [icon("ivIcon", arrow, int(size * 0.5), (0, 6))])
    top = node("Top", [stretch(), {"type": "SafeAreaPadding", "fields": {"top": True}}], [
        round_button("btPause", "Top/btPause", (110, -120), 150, "UI/button_round_yellow",
                     "UI/icon_pause", (0, 1), 74),
        node("LevelPill", [rt((0.5, 1), None, (0, -120), (340, 112)),
                           image("UI/Game_level_pill", sliced=48)],
             [node("tvLevel", [stretch((40, 0))] + plain_text(54, INK))]),
        round_button("btTip", "Top/btTip", (-110, -120), 150, "UI/button_round_yellow",
                     "UI/icon_bulb", (1, 1), 96),
    ])
    controls = node("Controls", [stretch(), {"type": "BannerPadding"}], [
        control("btLeft", (150, 150), 220, "UI/Game_control", "UI/icon_arrow_left", (0, 0)),
        control("btRight", (400, 150), 220, "UI/Game_control", "UI/icon_arrow_right", (0, 0)),
        control("btJump", (-170, 165), 250, "UI/Game_control_jump", "UI/icon_arrow_up", (1, 0)),
    ])
    fields = {
        "btLeft": ref("Controls/btLeft", "OnPointerListener"),
        "btRight": ref("Controls/btRight", "OnPointerListener"),
        "btJump": ref("Controls/btJump", "OnPointerListener"),
        "btTip": ref("Top/btTip", "EffectButton"),
        "btPause": ref("Top/btPause", "EffectButton"),
        "tvLevel": ref("Top/LevelPill/tvLevel", "Text"),
        "controls": ref("", "GameScreenControls"),
    }
    # The controls' component comes before the buttons' own: its physics
    # step presses them before theirs runs.
    return panel("Game", "UIPanel_Game", fields, [top, controls],
                 extra=[{"type": "GameScreenControls"}])


def result(name, panel_type, bg, ribbon_sprite, title_key, hero, buttons, fields, art=(),
           texts=(), hero_size=(400, 432)):
    """A result screen: the background and its moving art stay, the body
    (character, title, buttons) comes in as the dialogs do."""
    return panel(name, panel_type, dict({"ivBg": ref("ivBg", "Image"),
                                         "tvLevel": ref("Body/tvLevel", "Text")}, **fields), [
        node("ivBg", [rt(), image(bg, raycast=True)]),
    ] + list(art) + [
        node("Body", [stretch(), {"type": "BannerPadding"},
                      {"type": "SafeAreaPadding", "fields": {"top": True}}], [
            node("Hero", [rt((0.5, 1), None, (0, -890), hero_size), image(hero, preserve=True),
                          {"type": "Bob", "fields": {"height": 14, "period": 1.6}}]),
            ribbon(title_key, ribbon_sprite, 900, (0, -250)),
            node("tvLevel", [rt((0.5, 1), None, (0, -440), (700, 90))] + plain_text(60, INK)),
        ] + list(texts) + buttons),
    ], extra=[{"type": "DialogTranslateAnim",
               "fields": {"moveContent": ref("Body", "RectTransform")}}])


def falling(name, pos, size, count, piece, speed, sway, colors):
    """Pieces falling through a rectangle of the background (FallingBits)."""
    return node(name, [rt((0.5, 1), None, pos, size),
                       {"type": "FallingBits",
                        "fields": {"count": count, "size": list(piece), "speed": speed,
                                   "sway": sway, "colors": colors}}])


def success():
    buttons = [
        wide_button("btNext", "Body/btNext", (0, 420), (640, 176), "UI/button_green",
                    "ui/game/next", "UI/icon_next"),
        round_button("btHome", "Body/btHome", (-170, 190), 170, "UI/button_round_blue",
                     "UI/icon_home", (0.5, 0)),
        round_button("btRestart", "Body/btRestart", (170, 190), 170, "UI/button_round_yellow",
                     "UI/icon_restart", (0.5, 0)),
    ]
    fields = {"btNext": ref("Body/btNext", "EffectButton"),
              "btHome": ref("Body/btHome", "EffectButton"),
              "btRestart": ref("Body/btRestart", "EffectButton")}
    confetti = falling("Confetti", (0, -760), (1080, 1520), 40, (24, 13), 230, 36,
                       ["#e8373a", "#3aa0f0", "#6cc551", "#8d6cf2", "#ffffff", "#ffcf3a"])
    return result("GameSuccess", "UIPanel_GameSuccess", "UI/GameSuccess_bg", "UI/ribbon_orange",
                  "ui/game/success_title", "Art/Character/player_win", buttons, fields,
                  art=[confetti])


def failure():
    buttons = [
        wide_button("btRestart", "Body/btRestart", (0, 420), (640, 176), "UI/button_green",
                    "ui/game/try_again", "UI/icon_restart"),
        round_button("btHome", "Body/btHome", (0, 190), 170, "UI/button_round_blue",
                     "UI/icon_home", (0.5, 0)),
    ]
    fields = {"btRestart": ref("Body/btRestart", "EffectButton"),
              "btHome": ref("Body/btHome", "EffectButton"),
              "tvDeaths": ref("Body/tvDeaths", "Text"),
              "tvCause": ref("Body/tvCause", "Text")}
    # Under the background's cloud, down to the character's head.
    rain = falling("Rain", (0, -708), (250, 76), 9, (8, 24), 150, 0, ["#bfe6ff"])
    texts = [
        node("tvCause", [rt((0.5, 1), None, (0, -1110), (960, 70))] + plain_text(50, INK)),
        node("tvDeaths", [rt((0.5, 1), None, (0, -1180), (960, 60))] + plain_text(42, "#4a4466")),
    ]
    return result("GameFailure", "UIPanel_GameFailure", "UI/GameFailure_bg", "UI/ribbon_red",
                  "ui/game/failure_title", "Art/Character/player_dead_0", buttons, fields,
                  art=[rain], texts=texts, hero_size=(340, 367))


def close_button(path):
    return round_button("btClose", path, (-40, -40), 130, "UI/button_round_red", "UI/icon_close",
                        (1, 1), 70)


def tip():
    body = [
        ribbon("ui/tip", "UI/ribbon_orange", 720, (0, 40)),
        close_button("Content/btClose"),
        node("Paper", [rt((0.5, 1), None, (0, -470), (780, 540)),
                       image("UI/Tip_paper", sliced=70)], [
            node("tvTip", [stretch((110, 110))] + plain_text(50, INK)),
            node("ivLock", [rt((0.5, 0.5), None, (0, 40), (640, 260)),
                            image("UI/Tip_lines")], [
                icon("ivLockIcon", "UI/icon_lock", 190),
                node("tvLocked", [rt((0.5, 0), None, (0, -90), (700, 110))]
                     + text("ui/tip/locked", 42, BROWN)),
            ]),
        ]),
        wide_button("btAd", "Content/btAd", (0, 150), (680, 170), "UI/button_green",
                    "ui/tip/watch", "UI/icon_play"),
        wide_button("btSkip", "Content/btSkip", (0, 150), (680, 170), "UI/button_orange",
                    "ui/tip/skip", "UI/icon_skip"),
    ]
    fields = {"btClose": ref("Content/btClose", "EffectButton"),
              "btSkip": ref("Content/btSkip", "EffectButton"),
              "btAd": ref("Content/btAd", "EffectButton"),
              "tvTip": ref("Content/Paper/tvTip", "Text"),
              "ivLock": ref("Content/Paper/ivLock", "Image")}
    return dialog("Tip", "UIPanel_Tip", fields, (900, 1080), 90, body)


def switch_row(name, path, y, key, icon_sprite):
    on = button("btOn", f"{path}/btOn", rt((1, 0.5), None, (-140, 0), (220, 120)),
                "UI/Settings_switch_on")
    off = button("btOff", f"{path}/btOff", rt((1, 0.5), None, (-140, 0), (220, 120)),
                 "UI/Settings_switch_off")
    return node(name, [rt((0.5, 1), None, (0, y), (740, 150)),
                       image("UI/dialog_well", sliced=44)], [
        icon("ivIcon", icon_sprite, 86, (80, 0), (0, 0.5)),
        node("tvLabel", [rt((0, 0.5), None, (290, 0), (260, 100))] + text(key, 54, INK, "MiddleLeft")),
        on, off,
    ])


def link_row(name, path, y, key, icon_sprite):
    return button(name, path, rt((0.5, 1), None, (0, y), (740, 140)), "UI/Settings_row", 48, [
        icon("ivIcon", icon_sprite, 86, (80, 2), (0, 0.5)),
        node("tvLabel", [rt((0, 0.5), None, (380, 2), (440, 100))] + text(key, 52, INK, "MiddleLeft")),
    ])


def pause():
    body = [
        ribbon("ui/pause", "UI/ribbon_blue", 720, (0, 40)),
        switch_row("Music", "Content/Music", -300, "ui/music", "UI/icon_music_on"),
        switch_row("Sound", "Content/Sound", -480, "ui/sound", "UI/icon_sound_on"),
        round_button("btHome", "Content/btHome", (-170, 430), 170, "UI/button_round_blue",
                     "UI/icon_home", (0.5, 0)),
        node("tvHome", [rt((0.5, 0), None, (-170, 310), (300, 70))] + text("ui/home", 44, INK)),
        round_button("btRestart", "Content/btRestart", (170, 430), 170, "UI/button_round_yellow",
                     "UI/icon_restart", (0.5, 0)),
        node("tvRestart", [rt((0.5, 0), None, (170, 310), (300, 70))]
             + text("ui/restart", 44, INK)),
        wide_button("btClose", "Content/btClose", (0, 150), (640, 170), "UI/button_green",
                    "ui/pause/resume", "UI/icon_next"),
    ]
    fields = {"btClose": ref("Content/btClose", "EffectButton"),
              "btHome": ref("Content/btHome", "EffectButton"),
              "btRestart": ref("Content/btRestart", "EffectButton"),
              "btMusicOn": ref("Content/Music/btOn", "EffectButton"),
              "btMusicOff": ref("Content/Music/btOff", "EffectButton"),
              "btSoundOn": ref("Content/Sound/btOn", "EffectButton"),
              "btSoundOff": ref("Content/Sound/btOff", "EffectButton")}
    # Its ribbon clears the game screen's level label.
    return dialog("Pause", "UIPanel_Pause", fields, (860, 1180), 30, body)


def settings():
    body = [
        ribbon("ui/settings", "UI/ribbon_blue", 720, (0, 40)),
        close_button("Content/btClose"),
        switch_row("Music", "Content/Music", -250, "ui/music", "UI/icon_music_on"),
        switch_row("Sound", "Content/Sound", -420, "ui/sound", "UI/icon_sound_on"),
        link_row("btLanguage", "Content/btLanguage", -590, "ui/language", "UI/icon_globe"),
        link_row("btFeedback", "Content/btFeedback", -760, "ui/settings/feedback", "UI/icon_mail"),
        link_row("btPrivacy", "Content/btPrivacy", -930, "ui/html/privacy", "UI/icon_shield"),
        link_row("btTerms", "Content/btTerms", -1100, "ui/html/terms", "UI/icon_doc"),
    ]
    fields = {"btClose": ref("Content/btClose", "EffectButton"),
              "btFeedback": ref("Content/btFeedback", "EffectButton"),
              "btPrivacy": ref("Content/btPrivacy", "EffectButton"),
              "btTerms": ref("Content/btTerms", "EffectButton"),
              "btLanguage": ref("Content/btLanguage", "EffectButton"),
              "btMusicOn": ref("Content/Music/btOn", "EffectButton"),
              "btMusicOff": ref("Content/Music/btOff", "EffectButton"),
              "btSoundOn": ref("Content/Sound/btOn", "EffectButton"),
              "btSoundOff": ref("Content/Sound/btOff", "EffectButton")}
    return dialog("Settings", "UIPanel_Settings", fields, (860, 1330), 90, body)


PREFABS = {"UIPanel_Game": game, "UIPanel_GameSuccess": success, "UIPanel_GameFailure": failure,
           "UIPanel_Tip": tip, "UIPanel_Pause": pause, "UIPanel_Settings": settings}


def files():
    out = {}
    for name, make in PREFABS.items():
        out[os.path.join(PANELS, name + ".json")] = json.dumps(make(), ensure_ascii=False,
                                                                indent=1) + "\n"
    for name, asset, tag in CONFIG:
        out[os.path.join(CONFIGS, name + ".json")] = json.dumps(
            {"panelName": name, "assetName": asset, "tag": tag}, ensure_ascii=False) + "\n"
    return out


def main():
    check = "--check" in sys.argv[1:]
    out = {os.path.relpath(file, ROOT): (file, content) for file, content in files().items()}
    changed = sync(out, check)
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main())
