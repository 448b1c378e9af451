#!/usr/bin/env python3
"""Writes the play screens' interface documents under assets/UI/ (HUD, win, lose, rating, promotion,
loading overlay).

The layouts live here as code so that positions, sizes and the shared palette stay in one place:
edit this file and run it, then commit both:
    python3 tools/ui/panels.py [--out ASSETS_DIR]
Units and anchors are the layout library's (tools/ui/layout.py).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from ui.layout import CENTER, TOP, TOP_LEFT, TOP_RIGHT, fill, out_dir, rect, ref, write  # noqa: E402
from ui.palette import CLEAR, GOLD, INK, WHITE  # noqa: E402

OUT_BACK, OUT_QUAD, IN_OUT_QUAD = 8, 2, 3


def node(name, r, components=(), children=(), active=True):
    n = {"name": name, "components": [r] + list(components)}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def image(sprite, color=WHITE, raycast=False, **more):
    c = {"type": "Image", "sprite": "Sprites/UI/" + sprite if "/" not in sprite else sprite, "color": color,
         "raycastTarget": raycast, "preserveAspect": True}
    c.update(more)
    return c


def text(value, size, color=WHITE, align=4):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
            "raycastTarget": False, "wrap": False}


def label(name, value, size, pos=(0, 0), box=(600, 120), color=WHITE, shadow=True, anchor=CENTER):
    """A static title with a navy drop shadow, readable on any background."""
    parts = []
    if shadow:
        parts.append(node(name + "Shadow", rect((pos[0] + 4, pos[1] - 6), box, anchor=anchor), [text(value, size, INK)]))
    parts.append(node(name, rect(pos, box, anchor=anchor), [text(value, size, color)]))
    return parts


def tween_pop(duration=0.35, frm=(0, 0), to=(1, 1), delay=0, play=True, loops=1, loop_type=0, ease=OUT_BACK,
              real=True):
    return {"type": "TweenAnimation", "kind": 2, "from": list(frm), "to": list(to), "duration": duration,
            "delay": delay, "ease": ease, "loops": loops, "loopType": loop_type, "realTime": real,
            "playOnEnable": play}


def button(name, sprite, icon, pos, size=(150, 156), anchor=CENTER, caption=None, extra=(), active=True,
           icon_size=84, children=()):
    kids = []
    if icon:
        icon_pos = (-size[0] * 0.27, 6) if caption else (0, 6)
        kids.append(node("Icon", rect(icon_pos, (icon_size, icon_size)), [image(icon)]))
    if caption:
        kids.append(node("Caption", rect((size[0] * 0.12, 8), (size[0] * 0.6, size[1] * 0.7)),
                         [text(caption, 56, WHITE)]))
        kids.insert(len(kids) - 1, node("CaptionShadow", rect((size[0] * 0.12 + 3, 3), (size[0] * 0.6, size[1] * 0.7)),
                                        [text(caption, 56, INK)]))
    kids.extend(children)
    return node(name, rect(pos, size, anchor=anchor), [image(sprite, raycast=True), {"type": "Button"}] + list(extra),
                kids, active)


def panel_root(name, component, items, show=False, unscaled=True):
    return {"name": name, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "MenuAnimControl", "isShow": show, "unScaleTime": unscaled, "items": items},
        component]}


def move_item(hide, show=(0, 0), time=0.35, force=0):
    c = {"type": "ItemMove", "hidePos": list(hide), "showPos": list(show), "hideTime": time * 0.8,
         "showTime": time}
    if force:
        c.update({"showType": 1, "showForcePingPong": force})
    return c


def fade_item(alpha, time=0.25):
    return {"type": "ItemImageTranformColor", "showColor": [1, 1, 1, alpha], "hideColor": [1, 1, 1, 0],
            "showTime": time, "hideTime": time}


def overlay(alpha):
    # The dim covers the whole screen whatever its shape: its picture must stretch, not keep its aspect.
    return node("Dim", fill(), [image("overlay", CLEAR, raycast=True, preserveAspect=False),
                                            fade_item(alpha)],
                active=False)


# ---------------------------------------------------------------- HUD

def hud():
    # The threshold stars sit on the bar itself, clear of the buttons and plates around it; BarStar keeps
    # the two apart when the thresholds are close.
    marker = lambda name, star: node(name, rect((0, -30), (60, 96), anchor=[0, 0.5], pivot=[0.5, 0]), [image("bar_marker")], [
        node(star, rect((0, 30), (64, 61)), [image("star_on")])])
    # Every button shares the top row: hint, skip, replay and home on the right, after the clock and the
    # level. The second row is the stroke counter and the ink bar. The foot of the screen belongs to the dogs
    # and the banner, and the hives that levels hang high stay under the ink bar at most.
    round_size, round_icon = (128, 133), 72
    # The hand points up at the hint button from below it.
    hint_hand = node("Hand", rect((20, -95), (110, 110)),
                     [image("Sprites/Actors/hand"), tween_pop(0.45, (1, 1), (1.15, 1.15), loops=-1, loop_type=1,
                                                              ease=IN_OUT_QUAD)], active=False)
    top = node("Top", rect((0, 400), (1080, 380), anchor=TOP, pivot=TOP), [move_item((0, 400), (0, 0), 0.35, 24)], [
        button("Home", "round_blue", "icon_home", (-80, -95), anchor=TOP_RIGHT, size=round_size,
               icon_size=round_icon),
        button("Replay", "round_yellow", "icon_replay", (-220, -95), anchor=TOP_RIGHT, size=round_size,
               icon_size=round_icon),
        button("Skip", "round_green", "icon_skip", (-360, -95), anchor=TOP_RIGHT, size=round_size,
               icon_size=round_icon, extra=[{"type": "ItemScale"}, tween_pop(0.35)],
               children=[node("Ad", rect((40, 46), (54, 54)), [image("icon_video")])], active=False),
        button("Hint", "round_yellow", "icon_hint", (-500, -95), anchor=TOP_RIGHT, size=round_size,
               icon_size=76, extra=[{"type": "ButtonHint", "itemHint": ref("Top/Hint", "TweenAnimation"),
                                    "objHand": ref("Top/Hint/Hand"), "timeDelayShowHand": 2}, tween_pop(0.35)],
               # The video badge, as on skip, on the levels whose hint costs a video.
               children=[node("Ad", rect((40, 46), (54, 54)), [image("icon_video")], active=False), hint_hand],
               active=False),
        # The developer's win button sits under the second row's right end, which the offline badge takes.
        button("WinHack", "round_purple", "icon_win", (-85, -392), anchor=TOP_RIGHT, size=(100, 104), icon_size=56,
               active=False),
        node("LevelPlate", rect((-165, -95), (256, 110), anchor=TOP), [image("plate")], [
            node("Level", rect((0, 2), (236, 96)), [text("LEVEL 1", 40)])]),
        node("Clock", rect((130, -95), (210, 110), anchor=TOP_LEFT), [{"type": "Chronograph",
                                                                   "clock": ref("Top/Clock/Icon", "TweenAnimation"),
                                                                   "txtTime": ref("Top/Clock/Time", "Text")}], [
            node("Plate", fill(), [image("plate")]),
            node("Icon", rect((-66, 6), (100, 100)),
                 [image("clock"), tween_pop(0.5, (1, 1), (1.12, 1.12), loops=-1, loop_type=1, ease=IN_OUT_QUAD,
                                            play=False, real=False)]),
            node("Time", rect((36, 2), (120, 96)), [text("10", 56)])]),
        node("DrawCount", rect((140, -262), (220, 96), anchor=TOP_LEFT), [{"type": "ItemScale"}, tween_pop(0.35)], [
            node("Plate", fill(), [image("plate")]),
            node("Pen", rect((-55, 3), (72, 72)), [image("icon_pen")]),
            node("Count", rect((35, 2), (110, 90)), [text("3", 58, GOLD)])], active=False),
        node("InkBar", rect((35, -262), (610, 80), anchor=TOP), [{"type": "BarStar",
                                                         "imgProcess": ref("Top/InkBar/Fill", "Image"),
                                                         "rtfMask": ref("Top/InkBar/Mask", "RectTransform"),
                                                         "rtfArrow1": ref("Top/InkBar/Mask/Arrow1", "RectTransform"),
                                                         "rtfArrow2": ref("Top/InkBar/Mask/Arrow2", "RectTransform"),
                                                         "imgStar2": ref("Top/InkBar/Mask/Arrow1/Star2", "Image"),
                                                         "imgStar3": ref("Top/InkBar/Mask/Arrow2/Star3", "Image"),
                                                         "sprStarOn": "Sprites/UI/star_on",
                                                         "sprStarOff": "Sprites/UI/star_off"}], [
            node("Frame", fill(), [image("bar_frame")]),
            node("Fill", rect((0, 0), (584, 50)),
                 [image("bar_fill", imageType=1, fillMethod=0, fillOrigin=0, fillAmount=1, preserveAspect=False)]),
            node("Mask", rect((13, 0), (584, 50), anchor=[0, 0.5], pivot=[0, 0.5]), [], [
                marker("Arrow1", "Star2"), marker("Arrow2", "Star3")])]),
    ])
    root = panel_root("UIGamePlay", {
        "type": "UIGamePlay",
        "txtLevel": ref("Top/LevelPlate/Level", "Text"), "barStar": ref("Top/InkBar", "BarStar"),
        "chronograph": ref("Top/Clock", "Chronograph"),
        "btnWinHack": ref("Top/WinHack", "Button"), "btnHome": ref("Top/Home", "Button"),
        "btnReplay": ref("Top/Replay", "Button"), "btnHint": ref("Top/Hint", "Button"),
        "btnSkip": ref("Top/Skip", "Button"), "txtDrawCount": ref("Top/DrawCount/Count", "Text"),
        "itemHint": ref("Top/Hint", "ButtonHint"), "objHintVideo": ref("Top/Hint/Ad"),
        "itemDrawCount": {"item": ref("Top/DrawCount", "ItemScale")},
        "itemButtonSkip": {"item": ref("Top/Skip", "ItemScale"), "delayShow": 0.1}},
        [{"item": ref("Top", "ItemMove")}])
    # When the ink left cannot make the strokes still needed, the replay button pulses over this line.
    top["children"].append(node("OutOfInk", rect((0, -372), (820, 92), anchor=TOP), [image("notice", preserveAspect=False)],
                                label("Text", "Out of ink! Tap replay.", 46, box=(780, 80)), active=False))
    root["components"].append({"type": "OutOfInkNotice", "replay": ref("Top/Replay", "RectTransform"),
                               "message": ref("Top/OutOfInk")})
    root["children"] = [top]
    return root


# ---------------------------------------------------------------- win

def win():
    star_spots = [(-250, -150, 190), (0, -110, 230), (250, -150, 190)]
    slots = [node(f"Slot{i}", rect((x, y), (s, s * 0.96)), [image("star_slot")]) for i, (x, y, s) in enumerate(star_spots)]
    bursts = [node(f"Burst{i}", rect((x, y), (s * 1.7, s * 1.7)),
                   [image("burst"), tween_pop(0.5, (0.2, 0.2), (1, 1), ease=OUT_QUAD)], active=False)
              for i, (x, y, s) in enumerate(star_spots)]
    stars = [node(f"Star{i}", rect((x, y), (s, s * 0.96)), [image("star_on"), tween_pop(0.35, play=False)],
                  active=False) for i, (x, y, s) in enumerate(star_spots)]
    confetti = [node(f"Confetti{i}", rect((x, 40), (170, 170)),
                     [image("confetti"), tween_pop(0.6, (0.1, 0.1), (1.2, 1.2))], active=False)
                for i, x in enumerate((-420, 420))]
    banner = node("Banner", rect((0, 90), (720, 180)), [
        {"type": "SkeletonGraphic", "skeletonData": "Skeletons/win_banner", "animationName": "idle",
         "unitScale": 100, "raycastTarget": False},
        {"type": "BarWinAnimation", "start": "start", "idle": "idle", "eventFire": "fire",
         "effects": [ref("Body/StarRow/Confetti0"), ref("Body/StarRow/Confetti1")]}], [
        node("Title", rect((0, 12), (640, 110)), [], label("Text", "LEVEL CLEAR!", 66, box=(640, 110)))],
        active=False)
    star_row = node("StarRow", rect((0, 480), (900, 500)), [{
        "type": "BarStarWin", "anim": ref("Body/StarRow/Banner", "BarWinAnimation"),
        "stars": [ref(f"Body/StarRow/Star{i}", "TweenAnimation") for i in range(3)],
        "timeDelayShowStar": 0.5, "starClips": ["Audio/star_1", "Audio/star_2", "Audio/star_3"],
        "effectsStar": [ref(f"Body/StarRow/Burst{i}") for i in range(3)]}],
        slots + bursts + stars + confetti + [banner])
    iq = node("IQ", rect((0, -230), (800, 260)), [{
        "type": "UserIQ", "duration": 2, "txtLevelIQ": ref("Body/Information/IQ/Number", "Text"),
        "txtRankIQ": ref("Body/Information/IQ/Rank", "Text"),
        "rtfMaskProcess": ref("Body/Information/IQ/Bar/Mask", "RectTransform"),
        "imgProcessFade": ref("Body/Information/IQ/Bar/Fade", "Image"),
        "imgProcess": ref("Body/Information/IQ/Bar/Fill", "Image"),
        "rtfArrow": ref("Body/Information/IQ/Bar/Mask/Arrow", "RectTransform")}], [
        node("IQLabel", rect((-290, 70), (160, 70)), [text("IQ", 56, GOLD)]),
        node("Number", rect((-290, -20), (220, 110)), [text("50", 96, WHITE)]),
        node("Rank", rect((80, 50), (600, 90)), [text("YOU ARE DUMMY", 56, WHITE)]),
        node("Bar", rect((90, -40), (560, 52)), [], [
            node("Frame", fill(), [image("iq_frame", preserveAspect=False)]),
            node("Fade", rect((0, 0), (534, 30)), [image("iq_fade", imageType=1, fillAmount=0, preserveAspect=False)]),
            node("Fill", rect((0, 0), (534, 30)), [image("iq_fill", imageType=1, fillAmount=0, preserveAspect=False)]),
            node("Mask", rect((13, 0), (534, 30), anchor=[0, 0.5], pivot=[0, 0.5]), [], [
                node("Arrow", rect((0, 22), (44, 32), anchor=[0, 0.5], pivot=[0.5, 0]), [image("iq_marker")])])]),
    ], active=False)
    information = node("Information", rect((0, -10), (900, 700)), [{
        "type": "PopupWinInformation", "dogAnim": ref("Body/Information/Dog", "DogAnimationCanvas"),
        "txtProcessStar": ref("Body/Information/Count/Text", "Text"),
        "step2Objects": [ref("Body/Information/IQ")], "userIQ": ref("Body/Information/IQ", "UserIQ")}], [
        node("Card", rect((0, -70), (800, 560)), [image("card", preserveAspect=False)]),
        # Low and a little small on the card, so the dog's ears clear the first star even mid-jump.
        node("Dog", rect((-240, -75), (240, 240)), [
            {"type": "SkeletonGraphic", "skeletonData": "Skeletons/dog", "initialSkin": "corgi",
             "animationName": "idle_0", "unitScale": 94, "raycastTarget": False},
            {"type": "DogAnimationCanvas", "idles": ["idle_0"], "wins": ["win_0", "win_1", "win_2"],
             "loses": ["lose"]}]),
        node("Count", rect((170, 90), (360, 130)), [], [
            node("Star", rect((-120, 0), (110, 106)), [image("star_on")]),
            node("Text", rect((60, 0), (260, 110)), [text("0/0", 68, WHITE)])]),
        iq], active=False)
    buttons = node("Buttons", rect((0, -560), (900, 180)), [], [
        button("Home", "round_blue", "icon_home", (-365, 0)),
        button("Shop", "round_purple", "icon_shop", (-205, 0)),
        button("Retry", "round_yellow", "icon_replay", (-45, 0)),
        button("Next", "button_green", "icon_next", (205, 0), size=(360, 140), caption="NEXT", icon_size=70)])
    body = node("Body", rect((0, -1700), (900, 1300)), [move_item((0, -1700), (0, -40), 0.45, 40)], [
        node("Panel", rect((0, -80), (900, 1100)), [image("panel", raycast=True)]),
        star_row, information, buttons], active=False)
    root = panel_root("UIWin", {
        "type": "UIWin", "barStar": ref("Body/StarRow", "BarStarWin"),
        "popupInformation": ref("Body/Information", "PopupWinInformation"),
        "btnHome": ref("Body/Buttons/Home", "Button"), "btnNext": ref("Body/Buttons/Next", "Button"),
        "btnRetry": ref("Body/Buttons/Retry", "Button"), "btnShop": ref("Body/Buttons/Shop", "Button")},
        [{"item": ref("Dim", "ItemImageTranformColor")}, {"item": ref("Body", "ItemMove")}])
    root["children"] = [overlay(0.6), body]
    return root


# ---------------------------------------------------------------- lose

def lose():
    body = node("Body", rect((0, -1700), (900, 1300)), [move_item((0, -1700), (0, -40), 0.45, 40)], [
        node("Panel", rect((0, -80), (900, 1100)), [image("panel", raycast=True)]),
        node("Ribbon", rect((0, 470), (720, 180)), [image("banner_center")],
             label("Title", "OH NO!", 78, box=(640, 120))),
        node("Dog", rect((0, -70), (420, 420)), [
            {"type": "SkeletonGraphic", "skeletonData": "Skeletons/dog", "initialSkin": "corgi",
             "animationName": "lose", "unitScale": 150, "raycastTarget": False},
            {"type": "DogAnimationCanvas", "idles": ["idle_0"], "loses": ["lose"]}]),
        # A long pill, not the round-ended plate stretched, and sentences set small enough to clear its ends.
        node("Message", rect((0, -175), (830, 104)), [image("notice", preserveAspect=False), {
            "type": "UILoseMessage", "fitChars": 22,
            "texts": [ref("Body/Message/TextShadow", "Text"), ref("Body/Message/Text", "Text")]}],
             label("Text", "The bees got the dog!", 50, box=(730, 90))),
        button("Retry", "button_green", "icon_replay", (0, -320), size=(400, 156), caption="RETRY", icon_size=76),
        button("Skip", "button_yellow", "icon_video", (0, -500), size=(400, 156), caption="SKIP", icon_size=76),
        button("Home", "round_blue", "icon_home", (-330, -500)),
        button("Shop", "round_purple", "icon_shop", (330, -500)),
    ], active=False)
    root = panel_root("UILose", {
        "type": "UILose", "dogAnim": ref("Body/Dog", "DogAnimationCanvas"),
        "btnHome": ref("Body/Home", "Button"), "btnSkip": ref("Body/Skip", "Button"),
        "btnRetry": ref("Body/Retry", "Button"), "btnShop": ref("Body/Shop", "Button")},
        [{"item": ref("Dim", "ItemImageTranformColor")}, {"item": ref("Body", "ItemMove")}])
    root["children"] = [overlay(0.6), body]
    return root


# ---------------------------------------------------------------- rating prompt

def close_button(pos):
    return button("Close", "round_red", "icon_close", pos, size=(130, 135), icon_size=70)


def rate():
    stars = []
    for i in range(5):
        x = (i - 2) * 160
        stars.append(node(f"Star{i + 1}", rect((x, 0), (150, 144)),
                          [image("star_slot", raycast=True), {"type": "Button"},
                           {"type": "ItemStarRate", "idStar": i + 1, "imgStarOn": ref(f"Body/Stars/Star{i + 1}/On"),
                            "imgStarOff": ref(f"Body/Stars/Star{i + 1}/Off")}], [
            node("Off", rect((0, 0), (150, 144)), [image("star_off")]),
            node("On", rect((0, 0), (150, 144)), [image("star_on"), tween_pop(0.3, (0.6, 0.6))], active=False)]))
    body = node("Body", rect((0, -1700), (900, 1100)), [move_item((0, -1700), (0, 0), 0.45, 40)], [
        node("Panel", rect((0, -30), (900, 1040)), [image("panel", raycast=True, preserveAspect=False)]),
        node("Ribbon", rect((0, 470), (640, 170)), [image("banner_center", preserveAspect=False)],
             label("Title", "RATE US!", 78, box=(560, 120))),
        node("Dog", rect((0, 40), (300, 300)), [
            {"type": "SkeletonGraphic", "skeletonData": "Skeletons/dog", "initialSkin": "corgi",
             "animationName": "idle_0", "unitScale": 90, "raycastTarget": False},
            {"type": "DogAnimationCanvas", "idles": ["idle_0"], "wins": ["win_0"], "loses": ["lose"]}]),
        node("Question", rect((0, -60), (800, 96)), [image("notice", preserveAspect=False)],
             label("Text", "Do you like the game?", 52, box=(760, 84))),
        node("Stars", rect((0, -220), (900, 200)), [], stars),
        node("Hint", rect((0, -370), (800, 80)), [],
             label("Text", "Tap a star to rate", 46, box=(760, 70), color=INK, shadow=False)),
        close_button((400, 470)),
    ], active=False)
    root = panel_root("UIRate", {
        "type": "UIRate", "startInit": 4, "btnClose": ref("Body/Close", "Button"),
        "itemStars": [ref(f"Body/Stars/Star{i + 1}", "ItemStarRate") for i in range(5)]},
        [{"item": ref("Dim", "ItemImageTranformColor")}, {"item": ref("Body", "ItemMove")}])
    root["children"] = [overlay(0.6), body]
    return root


# ---------------------------------------------------------------- cross-promotion popup

def push():
    body = node("Body", rect((0, -1700), (900, 1100)), [move_item((0, -1700), (0, 0), 0.45, 40)], [
        node("Panel", rect((0, -40), (900, 1020)), [image("panel", raycast=True, preserveAspect=False)]),
        node("Ribbon", rect((0, 450), (720, 180)), [image("banner_center")],
             label("Title", "NEW GAME!", 78, box=(640, 120))),
        node("Frame", rect((0, 120), (440, 440)), [image("icon_frame"),
                                                    tween_pop(1.2, (1, 1), (1.04, 1.04), loops=-1, loop_type=1,
                                                              ease=IN_OUT_QUAD)], [
            node("Icon", rect((0, 6), (360, 360)), [image("icon_game", preserveAspect=False)])]),
        node("Name", rect((0, -170), (780, 110)), [image("notice", preserveAspect=False)], [
            node("Text", rect((0, 2), (740, 100)), [text("", 60, WHITE)])]),
        node("Note", rect((0, -270), (800, 70)), [],
             label("Text", "Try our other game, free!", 46, box=(760, 64), color=INK, shadow=False)),
        button("Download", "button_green", "icon_download", (0, -400), size=(460, 156), caption="GET IT",
               icon_size=80, extra=[tween_pop(0.8, (1, 1), (1.06, 1.06), loops=-1, loop_type=1, ease=IN_OUT_QUAD)]),
        close_button((380, 410)),
    ], active=False)
    root = panel_root("UIPush", {
        "type": "UIPush", "btnClose": ref("Body/Close", "Button"), "btnDownload": ref("Body/Download", "Button"),
        "imgIcon": ref("Body/Frame/Icon", "Image"), "txtName": ref("Body/Name/Text", "Text")},
        [{"item": ref("Dim", "ItemImageTranformColor")}, {"item": ref("Body", "ItemMove")}])
    root["children"] = [overlay(0.6), body]
    return root


# ---------------------------------------------------------------- loading overlay

def loading_static():
    root = panel_root("UILoadingStatic", {"type": "UILoadingStatic"},
                      [{"item": ref("Blocker", "ItemImageTranformColor")}, {"item": ref("Spinner", "ItemActive")}])
    root["children"] = [
        # The blocker takes the whole screen, whatever its shape.
        node("Blocker", fill(), [image("overlay", CLEAR, raycast=True, preserveAspect=False), fade_item(0.35, 0.12)],
             active=False),
        node("Spinner", rect((0, 0), (160, 160)), [image("sparkle"), {"type": "ItemActive"},
                                                    {"type": "Rotates", "speedRotate": -360}], active=False)]
    return root


def canvas():
    """The play scene's interface root: the canvas and its panels, bottom to top."""
    return {"name": "Canvas", "components": [
        {"type": "RectTransform", "sizeDelta": [1080, 1920]},
        {"type": "Canvas", "sortingOrder": 100},  # above the levels' world-space panels
        {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
        {"type": "FixResolutionCanvas", "Doc": True, "WitdhOrHeightFactor916": 0.5, "WitdhOrHeightFactor918": 0,
         "WitdhOrHeightFactor919": 0, "WitdhOrHeightFactor1016": 1, "WitdhOrHeightFactor23": 1,
         "WitdhOrHeightFactor34": 1}],
        "children": [{"prefab": "UI/UIGamePlay"}, {"prefab": "UI/UIWin"}, {"prefab": "UI/UILose"},
                     {"prefab": "UI/UIRate"}, {"prefab": "UI/UIPush"}, {"prefab": "UI/UILoadingStatic"}]}


def main():
    root = out_dir(__doc__.splitlines()[0])
    for name, doc in [("UIGamePlay", hud()), ("UIWin", win()), ("UILose", lose()), ("UIRate", rate()),
                      ("UIPush", push()),
                      ("UILoadingStatic", loading_static()), ("GamePlayCanvas", canvas())]:
        write(root, "UI/" + name + ".json", doc)


if __name__ == "__main__":
    main()
