#!/usr/bin/env python3
"""Writes the prefabs and configurations of the splash, level list, language,
version, network, store and test panels (assets/UIPanel/Panel, Config).

The layouts are easier to keep consistent in code than by hand: every dialog
shares one frame, ribbon, close button and mask. Canvas units, 1080 x 1920,
y up; the bottom 168 units are the banner strip and stay clear.

    python3 tools/ui/make_panels_b.py            # writes the files
    python3 tools/ui/make_panels_b.py --check    # fails when a file would change
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
PANELS = os.path.join(ROOT, "assets", "UIPanel", "Panel")
CONFIGS = os.path.join(ROOT, "assets", "UIPanel", "Config")

# The write-or---check step and the palette are shared with the art generators.
sys.dont_write_bytecode = True  # no __pycache__ in the tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
from svgkit import INK, WHITE, sync

BANNER = 168
BROWN = "#5a3a1a"
MASK = "#1a1830b4"
BOLD = "Noto Sans CJK SC:bold"


# ------------------------------------------------------------------ nodes

def rt(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), pivot=None, omin=None, omax=None):
    amax = amax or amin
    fields = {"anchorMin": list(amin), "anchorMax": list(amax)}
    if pivot:
        fields["pivot"] = list(pivot)
    if omin is not None or omax is not None:
        fields["offsetMin"] = list(omin or (0, 0))
        fields["offsetMax"] = list(omax or (0, 0))
    else:
        fields["anchoredPosition"] = list(pos)
        fields["sizeDelta"] = list(size)
    return {"type": "RectTransform", "fields": fields}


def stretch(omin=(0, 0), omax=(0, 0)):
    return rt((0, 0), (1, 1), omin=omin, omax=omax)


def node(name, rect, *comps, children=(), active=True):
    n = {"name": name, "components": [rect] + [c for c in comps if c]}
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    return n


def image(sprite=None, color=None, sliced=None, raycast=False, **extra):
    fields = {"raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    if color:
        fields["color"] = color
    if sliced:
        fields["type"] = "Sliced"
        fields["border"] = [sliced] * 4
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def text(size, color=INK, align="MiddleCenter", value=None, wrap=True, bold=False):
    fields = {"fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    if bold:
        fields["font"] = BOLD
    if value is not None:
        fields["text"] = value
    if not wrap:
        fields["wrap"] = False
    return {"type": "Text", "fields": fields}


def phrase(key):
    return {"type": "LocalizedText", "fields": {"key": key}}


def ref(path, component=None):
    r = {"path": path}
    if component:
        r["component"] = component
    return r


def effect_button(path):
    return {"type": "EffectButton", "fields": {"targetGraphic": ref(path, "Image")}}


def label(name, key, size, color=WHITE, omin=(0, 8), omax=(0, 0), align="MiddleCenter"):
    return node(name, stretch(omin, omax), text(size, color, align, bold=True), phrase(key))


def icon(name, sprite, amin, pos, size):
    return node(name, rt(amin, pos=pos, size=size), image(sprite, preserveAspect=True))


def big_button(name, path, sprite, key, pos, size=(340, 132), icon_sprite=None, amin=(0.5, 0),
               font=50):
    kids = []
    if icon_sprite:
        kids.append(icon("ivIcon", icon_sprite, (0, 0.5), (58, 6), (76, 76)))
        kids.append(label("tvLabel", key, font, omin=(94, 10), omax=(-16, 0)))
    else:
        kids.append(label("tvLabel", key, font, omin=(20, 10), omax=(-20, 0)))
    return node(name, rt(amin, pos=pos, size=size), image(sprite, sliced=52, raycast=True),
                effect_button(path), children=kids)


# ----------------------------------------------------------------- dialogs

def dialog(name, panel, size, ribbon_key, body, close=True, ribbon="UI/ribbon_orange",
           center_y=BANNER / 2):
    """The shared dialog: mask, framed content sliding in, ribbon title, close."""
    w, h = size
    kids = [node("ivFrame", stretch(), image("UI/dialog_frame", sliced=80, raycast=True)),
            node("Ribbon", rt((0.5, 1), pos=(0, -6), size=(700, 164)), image(ribbon),
                 children=[label("tvTitle", ribbon_key, 56, omin=(100, 52), omax=(-100, -30))])]
    kids += body
    if close:
        kids.append(node("btClose", rt((1, 1), pos=(-34, -34), size=(124, 124)),
                         image("UI/close_icon", raycast=True), effect_button("Content/btClose")))
    content = node("Content", rt((0.5, 0.5), pos=(0, center_y), size=(w, h)), children=kids)
    mask = node("mask", stretch(), image(color=MASK, raycast=True))
    anim = {"type": "DialogTranslateAnim",
            "fields": {"maskImage": ref("mask", "Image"), "moveContent": ref("Content", "RectTransform")}}
    panel["fields"]["config"] = f"UIPanel/Config/{name}"
    return {"name": f"UIPanel_{name}", "components": [stretch(), panel, anim],
            "children": [mask, content]}


def panel(kind, **fields):
    return {"type": kind, "fields": dict(fields)}


def language():
    items = []
    for i, (code, name) in enumerate((("en", "English"), ("zh-Hans", "简体中文"))):
        obj = f"Item{i + 1}"
        path = f"Content/{obj}"
        items.append(node(
            obj, rt((0.5, 1), pos=(0, -320 - i * 180), size=(660, 150)),
            image("UI/button_yellow", sliced=52, raycast=True),
            {"type": "EffectButton", "fields": {"targetGraphic": ref(path, "Image")}},
            {"type": "UIElement_LanguageItem",
             "fields": {"btLanguage": ref(path, "EffectButton"), "language": code,
                        "ivSelected": ref(f"{path}/ivSelected", "Image")}},
            children=[
                icon("ivGlobe", "UI/icon_globe", (0, 0.5), (72, 6), (84, 84)),
                node("tvName", stretch((130, 10), (-130, 0)), text(56, INK, value=name)),
                node("ivSelected", rt((1, 0.5), pos=(-72, 6), size=(92, 92)),
                     image("UI/icon_check")),
            ]))
    body = [node("tvHint", rt((0.5, 1), pos=(0, -172), size=(720, 70)), text(42, BROWN),
                 phrase("language/hint"))] + items
    p = panel("UIPanel_Language", btClose=ref("Content/btClose", "EffectButton"))
    return dialog("Language", p, (860, 740), "ui/language", body, ribbon="UI/ribbon_blue")


def version_tip():
    body = [
        icon("ivIcon", "UI/icon_update", (0.5, 1), (0, -270), (170, 170)),
        node("tvMessage", rt((0.5, 1), pos=(0, -500), size=(720, 260)), text(46, BROWN),
             phrase("version/message")),
        big_button("btExit", "Content/btExit", "UI/button_grey", "version/exit", (-200, 120),
                   size=(380, 132), icon_sprite="UI/icon_exit", font=46),
        big_button("btEmail", "Content/btEmail", "UI/button_green", "version/contact",
                   (200, 120), size=(380, 132), icon_sprite="UI/icon_mail", font=46),
    ]
    p = panel("UIPanel_VersionTip", btExit=ref("Content/btExit", "EffectButton"),
              btEmail=ref("Content/btEmail", "EffectButton"))
    return dialog("VersionTip", p, (880, 900), "version/title", body, close=False,
                  ribbon="UI/ribbon_blue")


def network_error():
    body = [
        icon("ivIcon", "UI/icon_wifi_off", (0.5, 1), (0, -270), (180, 180)),
        node("tvMessage", rt((0.5, 1), pos=(0, -490), size=(720, 220)), text(46, BROWN),
             phrase("network/message")),
        big_button("btRetry", "Content/btRetry", "UI/button_orange", "ui/retry", (0, 120),
                   size=(440, 136)),
    ]
    p = panel("UIPanel_NetworkError", btRetry=ref("Content/btRetry", "EffectButton"))
    return dialog("NetworkError", p, (860, 860), "network/title", body, close=False,
                  ribbon="UI/ribbon_red")


def top_light(path, with_button=True):
    """The bulb counter capsule; without a button it only shows the count."""
    comps = [image("UI/TopBar_pill", sliced=48, raycast=with_button)]
    fields = {"tvLight": ref(f"{path}/tvLight", "Text")}
    if with_button:
        comps.append(effect_button(path))
        fields["btLight"] = ref(path, "EffectButton")
    comps.append({"type": "TopLight", "fields": fields})
    kids = [icon("ivBulb", "UI/icon_bulb", (0, 0.5), (58, 6), (112, 112)),
            node("tvLight", stretch((112, 6), (-70 if with_button else -24, 0)),
                 text(60, WHITE, value="0", bold=True))]
    if with_button:
        kids.append(icon("ivAdd", "UI/icon_more", (1, 0.5), (-46, 4), (66, 66)))
    return comps, kids


def store():
    light_comps, light_kids = top_light("Content/Balance", with_button=False)
    well = node("Well", rt((0.5, 1), pos=(0, -520), size=(720, 470)),
                image("UI/dialog_well", sliced=44),
                children=[
                    icon("ivGlow", "UI/Store_glow", (0.5, 1), (0, -180), (300, 300)),
                    icon("ivBulb", "UI/icon_bulb", (0.5, 1), (-10, -180), (180, 180)),
                    node("tvPlus", rt((0.5, 1), pos=(120, -225), size=(160, 100)),
                         text(72, "#e59a1c", value="+1")),
                    node("tvDesc", rt((0.5, 0), pos=(0, 80), size=(660, 130)), text(44, BROWN),
                         phrase("store/ad_desc")),
                ])
    item = node(
        "AdItem", rt((0.5, 0), pos=(0, 130), size=(520, 140)),
        {"type": "UIElement_AdItem",
         "fields": {"btAd": ref("Content/AdItem/btAd", "EffectButton"),
                    "btLoading": ref("Content/AdItem/btLoading", "EffectButton")}},
        children=[
            big_button("btAd", "Content/AdItem/btAd", "UI/button_green", "store/watch", (0, 0),
                       size=(520, 140), icon_sprite="UI/icon_play", amin=(0.5, 0.5), font=52),
            big_button("btLoading", "Content/AdItem/btLoading", "UI/button_grey", "ui/loading",
                       (0, 0), size=(520, 140), amin=(0.5, 0.5), font=52),
        ])
    body = [node("Balance", rt((0.5, 1), pos=(0, -210), size=(300, 104)), *light_comps,
                 children=light_kids), well, item]
    p = panel("UIPanel_Store", btClose=ref("Content/btClose", "EffectButton"))
    # Low enough that its ribbon clears the level list's ribbon behind the mask.
    return dialog("Store", p, (860, 1060), "ui/store", body, center_y=BANNER / 2 - 100)


def toggle(name, path, key, pos):
    return node(name, rt((0.5, 1), pos=pos, size=(640, 110)),
                image(color="#00000000", raycast=True),
                {"type": "Toggle", "fields": {"targetGraphic": ref(f"{path}/ivBox", "Image"),
                                              "graphic": ref(f"{path}/ivBox/ivCheck", "Image"),
                                              "isOn": False}},
                children=[
                    node("ivBox", rt((0, 0.5), pos=(56, 0), size=(96, 96)),
                         image("UI/panel_bg", sliced=36),
                         children=[node("ivCheck", stretch((6, 6), (-6, -6)),
                                        image("UI/icon_check"))]),
                    node("tvLabel", stretch((130, 0), (0, 0)), text(48, BROWN, "MiddleLeft"),
                         phrase(key)),
                ])


def test_panel():
    def light_button(name, value, pos, sprite):
        path = f"Content/{name}"
        return node(name, rt((0.5, 1), pos=pos, size=(300, 120)),
                    image(sprite, sliced=52, raycast=True), effect_button(path),
                    children=[node("tvLabel", stretch((10, 8), (-10, 0)), text(52, WHITE, value=value, bold=True))])

    body = [
        node("tvLight", rt((0.5, 1), pos=(0, -210), size=(700, 90)), text(56, BROWN, value="灯泡：0")),
        light_button("btAddLight1", "+1", (-170, -340), "UI/button_green"),
        light_button("btAddLight10", "+10", (170, -340), "UI/button_green"),
        light_button("btUseLight1", "-1", (-170, -490), "UI/button_orange"),
        light_button("btUseLight10", "-10", (170, -490), "UI/button_orange"),
        toggle("toggleUnlockAllLevel", "Content/toggleUnlockAllLevel", "test/unlock_all",
               (0, -650)),
        toggle("toggleBlockAd", "Content/toggleBlockAd", "test/block_ad", (0, -780)),
        # The ad units last shown, per format: the ads themselves do not name them.
        node("tvAdUnits", rt((0.5, 1), pos=(0, -930), size=(760, 150)), text(28, BROWN)),
        # Shown in the browser only: there the analytics lines are not files one can open.
        big_button("btDownloadAnalytics", "Content/btDownloadAnalytics", "UI/button_green",
                   "test/download_analytics", (0, -1052), size=(520, 84), amin=(0.5, 1), font=40),
        big_button("btClearAll", "Content/btClearAll", "UI/button_grey", "test/clear_all",
                   (0, 110), size=(520, 130)),
    ]
    p = panel("UIPanel_Test",
              btClose=ref("Content/btClose", "EffectButton"),
              btClearAll=ref("Content/btClearAll", "EffectButton"),
              tvLight=ref("Content/tvLight", "Text"),
              btAddLight1=ref("Content/btAddLight1", "EffectButton"),
              btAddLight10=ref("Content/btAddLight10", "EffectButton"),
              btUseLight1=ref("Content/btUseLight1", "EffectButton"),
              btUseLight10=ref("Content/btUseLight10", "EffectButton"),
              btDownloadAnalytics=ref("Content/btDownloadAnalytics", "EffectButton"),
              toggleUnlockAllLevel=ref("Content/toggleUnlockAllLevel", "Toggle"),
              toggleBlockAd=ref("Content/toggleBlockAd", "Toggle"),
              tvAdUnits=ref("Content/tvAdUnits", "Text"))
    return dialog("Test", p, (860, 1320), "test/title", body, ribbon="UI/ribbon_red")


# ----------------------------------------------------------------- screens

def splash():
    p = panel("UIPanel_Splash", config="UIPanel/Config/Splash", ivBg=ref("ivBg", "Image"),
              ivProgress=ref("Bar/ivProgress", "Image"))
    title = [
        node("tvTitleShadow", rt((0.5, 0.5), pos=(8, 452), size=(1000, 240)),
             text(178, INK, value="Trapwise", wrap=False, bold=True)),
        node("tvTitle", rt((0.5, 0.5), pos=(0, 462), size=(1000, 240)),
             text(178, "#ffcf3a", value="Trapwise", wrap=False, bold=True)),
        node("tvTagline", rt((0.5, 0.5), pos=(0, 300), size=(960, 90)), text(56, INK),
             phrase("splash/tagline")),
    ]
    return {"name": "UIPanel_Splash", "components": [stretch(), p], "children": [
        node("ivBg", rt((0.5, 0.5), size=(1080, 1920)), image("UI/Splash_bg", raycast=True)),
        *title,
        node("ivHero", rt((0.5, 0.5), pos=(-250, -392), size=(320, 346)),
             image("Art/Character/player_idle_0", preserveAspect=True)),
        node("ivRival", rt((0.5, 0.5), pos=(300, -436), size=(238, 257)),
             image("Art/Character/rival_idle_0", preserveAspect=True)),
        node("tvLoading", rt((0.5, 0), pos=(0, BANNER + 150), size=(800, 80)), text(46, WHITE),
             phrase("ui/loading")),
        node("Bar", rt((0.5, 0), pos=(0, BANNER + 62), size=(780, 76)),
             image("UI/Splash_bar_track", sliced=34),
             children=[node("ivProgress", stretch((14, 14), (-14, -14)),
                            image("UI/Splash_bar_fill", type="Filled", fillMethod="Horizontal",
                                  fillAmount=0))]),
    ]}


def level_item():
    base = "List/ItemTemplate"
    bt = f"{base}/btItem"
    return node(
        "ItemTemplate", rt((0, 1), size=(204, 236)),
        {"type": "UIElement_LevelItem",
         "fields": {"btItem": ref(bt, "EffectButton"), "tvIndex": ref(f"{bt}/tvIndex", "Text"),
                    "ivLock": ref(f"{bt}/ivLock", "Image"),
                    "ivCrown": ref(f"{bt}/ivCrown", "Image")}},
        active=False,
        children=[node("btItem", rt((0, 0), (1, 0), pos=(0, 0), size=(0, 204), pivot=(0.5, 0)),
                       image("UI/LevelList_tile", raycast=True), effect_button(bt),
                       children=[
                           node("tvIndex", stretch((0, 16), (0, 0)), text(96, INK, value="1", bold=True)),
                           node("ivLock", stretch(), image("UI/LevelList_tile_locked")),
                           node("ivCrown", rt((0.5, 1), pos=(0, 16), size=(116, 97)),
                                image("UI/icon_crown")),
                       ])])


def top_bar():
    light_comps, light_kids = top_light("Top/TopLight")

    def round_button(name, comp, field, face, glyph, x):
        path = f"Top/{name}"
        return node(name, rt((1, 0.5), pos=(x, -6), size=(132, 132), pivot=(1, 0.5)),
                    image(face, raycast=True), effect_button(path),
                    {"type": comp, "fields": {field: ref(path, "EffectButton")}},
                    children=[icon("ivIcon", glyph, (0.5, 0.5), (0, 6), (78, 78))])

    return node("Top", rt((0, 1), (1, 1), pos=(0, 0), size=(0, 200), pivot=(0.5, 1)),
                {"type": "SafeAreaPadding", "fields": {"top": True, "bottom": False}},
                children=[
                    node("TopLight", rt((0, 0.5), pos=(36, -6), size=(300, 112), pivot=(0, 0.5)),
                         *light_comps, children=light_kids),
                    round_button("TopStore", "TopStore", "btStore", "UI/button_round_yellow",
                                 "UI/icon_store", -196),
                    round_button("TopSettings", "TopSettings", "btSettings",
                                 "UI/button_round_blue", "UI/icon_gear", -36),
                ])


def level_list():
    p = panel("UIPanel_LevelList", config="UIPanel/Config/LevelList",
              ivBg=ref("ivBg", "Image"), uiElementLevelList=ref("List", "UIElement_LevelList"),
              levelListConfig="Levels/LevelList", btTest=ref("btTest", "EffectButton"))
    lst = node(
        "List", rt((0, 0), (1, 1), omin=(0, BANNER + 200), omax=(0, -400), pivot=(0.5, 1)),
        image(color="#00000000", raycast=True),
        {"type": "RectMask2D"},
        {"type": "ScrollRect", "fields": {"content": ref("List/Content", "RectTransform"),
                                          "viewport": ref("List", "RectTransform"),
                                          "horizontal": False, "vertical": True}},
        {"type": "UIElement_LevelList",
         "fields": {"content": ref("List/Content", "RectTransform"),
                    "levelItemTemplate": ref("List/ItemTemplate", "UIElement_LevelItem"),
                    "urgeMore": ref("UrgeMore", "UrgeMore"),
                    "scrollView": ref("List", "ScrollRect"),
                    "gridLayout": ref("List/Content", "GridLayoutGroup")}},
        children=[
            node("Content", rt((0, 1), (1, 1), pos=(0, 0), size=(0, 0), pivot=(0.5, 1)),
                 {"type": "GridLayoutGroup",
                  "fields": {"padding": {"left": 48, "right": 48, "top": 44, "bottom": 60},
                             "cellSize": [204, 236], "spacing": [44, 56],
                             "constraint": "FixedColumnCount", "constraintCount": 4,
                             "childAlignment": "UpperCenter"}},
                 {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}),
            level_item(),
        ])
    urge = node("UrgeMore", rt((0.5, 0), pos=(0, BANNER + 100), size=(760, 132)),
                image("UI/button_green", sliced=52, raycast=True), effect_button("UrgeMore"),
                {"type": "UrgeMore", "fields": {"btUrgeMore": ref("UrgeMore", "EffectButton"),
                                                "tag": "关卡列表页面"}},
                active=False,
                children=[icon("ivIcon", "UI/icon_mail", (0, 0.5), (70, 6), (80, 80)),
                          label("tvLabel", "levellist/urge_more", 48, omin=(120, 10),
                                omax=(-30, 0))])
    ribbon = node("Ribbon", rt((0.5, 1), pos=(0, -300), size=(760, 178)),
                  image("UI/ribbon_orange"),
                  children=[label("tvTitle", "levellist/title", 64, omin=(130, 56),
                                  omax=(-130, -32))])
    test = node("btTest", rt((0, 1), pos=(110, -300), size=(160, 96)),
                image("UI/button_grey", sliced=48, raycast=True), effect_button("btTest"),
                children=[node("tvLabel", stretch((0, 8), (0, 0)), text(40, INK, value="TEST"))])
    return {"name": "UIPanel_LevelList", "components": [stretch(), p, {"type": "TestPanelKey"}],
            "children": [
                node("ivBg", rt((0.5, 0.5), size=(1080, 1920)), image("UI/LevelList_bg", raycast=True)),
                node("ivHero", rt((0, 0), pos=(150, BANNER + 300), size=(190, 205)),
                     image("Art/Character/player_idle_0", preserveAspect=True)),
                node("ivRival", rt((1, 0), pos=(-150, BANNER + 290), size=(160, 173)),
                     image("Art/Character/rival_idle_0", preserveAspect=True)),
                ribbon, lst, urge, top_bar(), test]}


CONFIGS_B = {
    "LevelList": "关卡列表页面",
    "Language": "语言页面",
    "VersionTip": "版本提示页面",
    "NetworkError": "网络错误页面",
    "Store": "商店页面",
    "Test": "测试页面",
}

FILES = {
    os.path.join(PANELS, "UIPanel_Splash.json"): splash,
    os.path.join(PANELS, "UIPanel_LevelList.json"): level_list,
    os.path.join(PANELS, "UIPanel_Language.json"): language,
    os.path.join(PANELS, "UIPanel_VersionTip.json"): version_tip,
    os.path.join(PANELS, "UIPanel_NetworkError.json"): network_error,
    os.path.join(PANELS, "UIPanel_Store.json"): store,
    os.path.join(PANELS, "UIPanel_Test.json"): test_panel,
}
for _name, _tag in CONFIGS_B.items():
    FILES[os.path.join(CONFIGS, f"{_name}.json")] = (
        lambda n=_name, t=_tag: {"panelName": n, "assetName": f"UIPanel_{n}", "tag": t})


def main():
    check = "--check" in sys.argv[1:]
    out = {}
    for target, make in FILES.items():
        body = json.dumps(make(), ensure_ascii=False, indent=1) + "\n"
        out[os.path.relpath(target, ROOT)] = (target, body)
    changed = sync(out, check)
    if check and changed:
        return 1
    if not check:
        print(f"{len(FILES)} files, {len(changed)} written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
