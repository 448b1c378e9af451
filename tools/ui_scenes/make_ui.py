#!/usr/bin/env python3
"""Writes the shell's interface documents: the Menu, Home and play scenes and the panels other scenes nest.

Every screen is laid out on the 1080x1920 reference canvas. Run it after changing a layout:
    python3 tools/ui_scenes/make_ui.py [--out ASSETS_DIR]
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import collection_ui  # noqa: E402  the dog collection's panels: shop, daily gift, reward popup
from ui.layout import out_dir, rebase, rect, ref, standalone, write as write_document  # noqa: E402
from ui.palette import CLEAR, FAINT, INK, MUTED, WHITE, with_alpha  # noqa: E402
from ui.widgets import UI, board, button, canvas, close_button, image, node, notice_line, panel, stretch, text, write  # noqa: E402


def loading_doc():
    bar = image("Bar", "bar_back.svg", (760, 90), (0, -520), children=[
        image("Mask", None, (720, 60), color=CLEAR, children=[
            image("Fill", "bar_fill.svg", (0, 0), amin=(0, 0), amax=(1, 1),
                  extra=[]),
            image("Paw", "paw.svg", (110, 110), (0, 44), amin=(0, 0.5)),
        ]),
    ])
    fill = bar["children"][0]["children"][0]["components"][1]
    fill.update({"imageType": 1, "fillMethod": 0, "fillOrigin": 0, "fillAmount": 0})
    doc = canvas("Loading", 200, [
        image("Background", "loading_bg.svg", (0, 0), amin=(0, 0), amax=(1, 1), raycast=True),
        text("Title", "INKGUARD", (1000, 200), (0, 560), 150, WHITE, shadow=True),
        text("Tagline", "Draw. Shield. Keep the pup safe!", (1000, 90), (0, 430), 54, INK),
        bar,
        text("Percent", "0%", (400, 90), (0, -620), 60, INK),
    ])
    doc["components"].append({"type": "UILoading", "timeLoading": 8,
                              "imgProcess": ref("Bar/Mask/Fill", "Image"),
                              "rtfMask": ref("Bar/Mask", "RectTransform"),
                              "rtfArrow": ref("Bar/Mask/Paw", "RectTransform"),
                              "txtPercent": ref("Percent", "Text")})
    return doc


def message_panel():
    return panel("Message", "UIMessage", [board("WOW!", (880, 760), plain_title=True, children=[
        text("Description", "", (740, 360), (0, 20), 56),
        button("OK", "button_green.svg", (420, 150), (0, -250), "OK"),
    ])], {"btnClose": ref("Body/Board/OK", "Button"),
          "txtTitle": ref("Body/Board/Ribbon/Title", "Text"),
          "txtDes": ref("Body/Board/Description", "Text")})


def no_internet_panel():
    return panel("NoInternet", "UINoInternet", [board("OFFLINE", (880, 820), children=[
        text("Description", "No connection.\nCheck your network and try again.", (760, 360), (0, 40), 54),
        button("Reconnect", "button_blue.svg", (520, 150), (0, -270), "RETRY"),
        # Home can be played offline: the player may close the notice, and the back key does the same.
        close_button((400, 350)),
    ])], {"btnReconnect": ref("Body/Board/Reconnect", "Button"), "btnClose": ref("Body/Board/Close", "Button")})


def no_internet_badge():
    """The play scene's offline notice: a small badge in the HUD's free corner, right of the ink bar, where no
    level hangs a hive (it sits inside the HUD's depth); it leaves the whole play area in sight. Tapping it
    tries the connection again."""
    # Its foot stays above the HUD's depth (302 units), the line the level checker keeps every hive under.
    badge = button("Body", "round_orange.svg", (92, 96), (-85, -250), amin=(1, 1), icon="icon_offline.svg",
                   icon_size=(58, 58), icon_pos=(0, 4), active=False)
    badge["components"] += [{"type": "ItemScale"},
                            {"type": "TweenAnimation", "kind": 2, "from": [0, 0], "to": [1, 1], "duration": 0.35,
                             "delay": 0, "ease": 8, "loops": 1, "loopType": 0, "realTime": True,
                             "playOnEnable": True}]
    return node("NoInternet", [stretch(), {"type": "MenuAnimControl", "items": [{"item": ref("Body", "ItemScale")}]},
                               {"type": "UINoInternet", "isBlocking": False, "btnReconnect": ref("Body", "Button")}],
                [badge])


def coming_soon_panel():
    notice = board("COMING SOON", (880, 900), title_font=60, children=[
        image("Picture", "coming_soon.svg", (600, 450), (0, 90)),
        text("Description", "More levels are on the way!", (800, 110), (0, -200), 46),
        button("OK", "button_green.svg", (420, 150), (0, -330), "HOME"),
    ])
    notice["active"] = False
    notice["components"].append({"type": "ItemActive"})
    p = node("ComingSoon", [stretch(), {"type": "MenuAnimControl", "items": [{"item": ref("Board", "ItemActive")}]},
                            {"type": "PopupComingSoon", "btnOK": ref("Board/OK", "Button")}], [
        image("Dim", "dim.svg", (0, 0), amin=(0, 0), amax=(1, 1), raycast=True), notice], active=False)
    return p


def leave_panel():
    """The question the back key asks before leaving a level in play."""
    p = panel("LeaveLevel", "UILeaveLevel", [board("LEAVE?", (880, 820), children=[
        text("Description", "Leave this level?\nYou can play it again any time.", (760, 300), (0, 60), 54),
        button("Stay", "button_green.svg", (360, 150), (-200, -250), "PLAY ON", font=56),
        button("Leave", "button_orange.svg", (360, 150), (200, -250), "LEAVE", font=56),
    ])], {"btnClose": ref("Body/Board/Stay", "Button"), "btnLeave": ref("Body/Board/Leave", "Button")})
    # Game time stands still while it asks, so it animates in real time.
    p["components"][1]["unScaleTime"] = True
    return p


def log_console():
    return canvas("LogConsole", 210, [
        button("Floating", "round_purple.svg", (130, 130), (-70, -260), amin=(1, 1), label="LOG", font=36,
               active=False),
        image("Panel", None, (1000, 1100), (0, 120), color=with_alpha(INK, 0.92), raycast=True, active=False,
              children=[
                  node("Log", [rect((0, -40), (-40, -160), anchor=(0, 0), anchor_max=(1, 1)),
                               {"type": "Text", "text": "", "fontSize": 26, "color": WHITE, "alignment": 6,
                                "richText": False, "raycastTarget": False, "font": "DejaVu Sans Mono"}]),
                  button("Close", "round_red.svg", (110, 110), (-70, -70), amin=(1, 1), icon="icon_close.svg",
                         icon_size=(60, 60)),
              ]),
    ]) | {"components": [{"type": "Canvas", "sortingOrder": 95},
                         {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
                         rect((0, 0), (1080, 1920)),
                         {"type": "LogConsole", "floatingButton": ref("Floating", "Button"),
                          "panel": ref("Panel"), "txtLog": ref("Panel/Log", "Text"),
                          "btnClose": ref("Panel/Close", "Button")}]}


# ---- Home ----

def home_panel():
    dog = node("Dog", [rect((0, -150), (10, 10)),
                       {"type": "SkeletonGraphic", "skeletonData": "Skeletons/dog", "initialSkin": "corgi",
                        "animationName": "idle_0", "unitScale": 190, "raycastTarget": False},
                       {"type": "AnimationShowCanvas", "animInit": "win_0", "animLoop": "idle_0"},
                       {"type": "DogHome", "dogAnimShow": ref("Body/Dog", "AnimationShowCanvas")}])
    shadow = image("DogShadow", "shadow.svg", (420, 70), (0, -145))
    gift_badge = image("Badge", "badge.svg", (70, 70), (55, 55), active=False)
    body = [
        # The title stays between the two columns of round buttons.
        text("Title", "INKGUARD", (640, 200), (0, 690), 112, WHITE, shadow=True),
        # The tagline too: at the height of the shop and free-skin buttons, it must fit between the columns.
        text("Tagline", "Draw to keep the pup safe!", (680, 90), (0, 570), 40, INK),
        shadow, dog,
        button("Play", "button_green.svg", (620, 200), (0, -470), "PLAY", font=92),
        button("Level", "button_orange.svg", (470, 150), (0, -660), "LEVELS", font=64),
        button("Setting", "round_blue.svg", (150, 150), (-110, -110), amin=(1, 1), icon="icon_gear.svg",
               icon_size=(90, 90)),
        button("Shop", "round_orange.svg", (150, 150), (110, -300), amin=(0, 1), icon="icon_shop.svg",
               icon_size=(90, 90)),
        button("FreeSkin", "round_purple.svg", (150, 150), (110, -480), amin=(0, 1), label="FREE", font=36),
        button("DailyGift", "round_green.svg", (150, 150), (110, -110), amin=(0, 1), icon="icon_gift.svg",
               icon_size=(90, 90), children=[gift_badge]),
        button("MoreGame", "round_blue.svg", (150, 150), (-110, -300), amin=(1, 1), label="MORE", font=30,
               # Square game icons stay inside the round face: their corners clear its outline.
               children=[image("Icon", None, (84, 84), color=WHITE, active=False)]),
    ]
    p = panel("Home", "UIHome", body, {
        "btnPlay": ref("Body/Play", "Button"), "btnLevel": ref("Body/Level", "Button"),
        "btnSetting": ref("Body/Setting", "Button"), "btnShop": ref("Body/Shop", "Button"),
        "btnFreeSkin": ref("Body/FreeSkin", "Button"), "btnDailyGift": ref("Body/DailyGift", "Button"),
        "btnMoreGame": ref("Body/MoreGame", "Button"), "dog": ref("Body/Dog", "DogHome")},
        dim=False, body_move=False)
    gift = next(c for c in p["children"][0]["children"] if c["name"] == "DailyGift")
    gift["components"].append({"type": "ButtonDailyGift", "objNotify": ref("Body/DailyGift/Badge")})
    more = next(c for c in p["children"][0]["children"] if c["name"] == "MoreGame")
    more["components"].append({"type": "ButtonMoreGame", "imgIcon": ref("Body/MoreGame/Icon", "Image"),
                               "objLabel": ref("Body/MoreGame/Text")})
    icon = next(c for c in more["children"] if c["name"] == "Icon")
    next(c for c in icon["components"] if c["type"] == "Image")["preserveAspect"] = True
    return p


def switch_row(name, label, y):
    path = "Body/Board/" + name
    return node(name, [rect((0, y), (760, 150)),
                       {"type": "ItemBarSetting", "btnClick": ref(path + "/Switch", "Button"),
                        "sprOn": UI + "switch_on.svg", "sprOff": UI + "switch_off.svg",
                        "txtOn": ref(path + "/Switch/On"), "txtOff": ref(path + "/Switch/Off")}], [
        text("Label", label, (420, 120), (-170, 0), 64),
        image("Switch", "switch_on.svg", (240, 120), (240, 0), raycast=True, extra=[{"type": "Button"}], children=[
            text("On", "ON", (120, 80), (-45, 0), 40, WHITE),
            text("Off", "OFF", (120, 80), (45, 0), 40, WHITE, active=False),
        ]),
    ])


def setting_panel():
    hidden = {"type": "Image", "color": CLEAR, "raycastTarget": True}
    board_node = board("SETTINGS", (880, 1020), children=[
        switch_row("Sound", "Sound", 240),
        switch_row("Music", "Music", 60),
        switch_row("Vibrate", "Vibration", -120),
        text("Version", "Ver: 1.0", (500, 70), (0, -300), 44, MUTED),
        close_button((400, 470)),
        node("HackLeft", [rect((-340, -420), (200, 160)), hidden, {"type": "Button", "pressedScale": 1}]),
        node("HackRight", [rect((340, -420), (200, 160)), hidden, {"type": "Button", "pressedScale": 1}]),
    ])
    b = "Body/Board/"
    return panel("Setting", "UISetting", [board_node], {
        "btnClose": ref(b + "Close", "Button"), "itemSound": ref(b + "Sound", "ItemBarSetting"),
        "itemMusic": ref(b + "Music", "ItemBarSetting"), "itemVibrate": ref(b + "Vibrate", "ItemBarSetting"),
        "txtVer": ref(b + "Version", "Text"), "btnHackLeft": ref(b + "HackLeft", "Button"),
        "btnHackRight": ref(b + "HackRight", "Button")})


def star_counter():
    return image("Stars", "card.svg", (300, 110), (0, -260), amin=(0.5, 1), children=[
        image("Star", "star_on.svg", (90, 90), (-90, 4)),
        text("Count", "0", (160, 90), (40, 4), 60),
    ])


def list_view(template):
    """A scroll view whose content holds one hidden row template."""
    # The list ends above the strip the advertisement banner takes at the foot of the screen.
    return node("List", [rect((0, -95), (-80, -530), anchor=(0, 0), anchor_max=(1, 1)),
                         {"type": "Image", "color": [1, 1, 1, 0.001], "raycastTarget": True},
                         {"type": "ScrollRect", "content": ref("Body/List/Content", "RectTransform")},
                         {"type": "RecyclingList", "spacing": 30}],
                [node("Content", [rect((0, 0), (0, 0), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1))], [template])])


def story_panel():
    c = "Body/List/Content/ItemStory1/"
    row = node("ItemStory1", [rect((0, 0), (940, 400), anchor=(0.5, 1), pivot=(0.5, 1)),
                              {"type": "Image", "sprite": UI + "card_wide.svg", "raycastTarget": True},
                              {"type": "Button"},
                              {"type": "ItemStory", "imgMask": ref(c + "Picture", "RectTransform"),
                               "txtStory": ref(c + "Label", "Text"), "txtStar": ref(c + "StarCount/Count", "Text"),
                               "objLock": ref(c + "Lock"), "objComingSoon": ref(c + "ComingSoon")}], [
        node("Picture", [rect((-230, 0), (400, 300))]),
        text("Label", "1-20", (420, 110), (220, 80), 72),
        image("StarCount", None, (420, 100), (220, -50), color=CLEAR, children=[
            image("Star", "star_on.svg", (90, 90), (-130, 0)),
            text("Count", "0/60", (300, 90), (50, 0), 58),
        ]),
        # The dim has the card's rounded corners, so no square corner shows past the card's outline.
        image("Lock", "dim_card_wide.svg", (-24, -26), (0, 6), amin=(0, 0), amax=(1, 1),
              children=[image("Icon", "lock.svg", (150, 170))], active=False),
        image("ComingSoon", "card_wide.svg", (0, 0), amin=(0, 0), amax=(1, 1), children=[
            image("Picture", "coming_soon.svg", (400, 300), (-230, 0)),
            text("Label", "Coming soon", (440, 200), (220, 0), 64),
        ], active=False),
    ], active=False)
    lv = list_view(row)
    lv["components"].append({"type": "StoryList", "mLoopListView": ref("Body/List", "RecyclingList")})
    body = [page_background(), title("STORY"), star_counter(), lv, back_button()]
    return panel("Story", "UIStory", body, {
        "btnClose": ref("Body/Close", "Button"), "txtStar": ref("Body/Stars/Count", "Text"),
        "storyList": ref("Body/List", "StoryList"), "uiLevel": ref("/Canvas/Level", "UILevel")}, dim=False)


def page_background():
    return image("Background", "home_bg.svg", (0, 0), amin=(0, 0), amax=(1, 1), raycast=True, children=[
        image("Tint", "dim.svg", (0, 0), amin=(0, 0), amax=(1, 1), color=[1, 1, 1, 0.35])])


def title(value):
    return text("Title", value, (800, 160), (0, -110), 110, WHITE, amin=(0.5, 1), shadow=True)


def back_button():
    return button("Close", "round_red.svg", (150, 150), (110, -110), amin=(0, 1), icon="icon_back.svg",
                  icon_size=(80, 80))


def level_slot(path, name, x):
    p = path + "/" + name
    return node(name, [rect((x, 0), (440, 440)),
                       {"type": "Image", "sprite": UI + "card.svg", "raycastTarget": True}, {"type": "Button"},
                       {"type": "ItemLevel", "txtLevel": ref(p + "/Label", "Text"),
                        "rtfMask": ref(p + "/Picture", "RectTransform"), "itemScale": 0.8,
                        "objLock": ref(p + "/Lock"),
                        "stars": [ref(p + "/Stars/S1", "Image"), ref(p + "/Stars/S2", "Image"),
                                  ref(p + "/Stars/S3", "Image")],
                        "sprStarOn": UI + "star_on.svg", "sprStarOff": UI + "star_off.svg"}], [
        text("Label", "Level 1", (400, 90), (0, 160), 58),
        node("Picture", [rect((0, 10), (400, 300))]),
        image("Stars", None, (360, 100), (0, -150), color=CLEAR, children=[
            image("S1", "star_off.svg", (90, 90), (-105, 0)),
            image("S2", "star_off.svg", (100, 100), (0, 10)),
            image("S3", "star_off.svg", (90, 90), (105, 0)),
        ]),
        image("Lock", "dim_card.svg", (418, 420), (0, 6), children=[image("Icon", "lock.svg", (140, 160))],
              active=False),
    ])


def level_panel():
    rp = "Body/List/Content/ItemPrefab1"
    row = node("ItemPrefab1", [rect((0, 0), (940, 440), anchor=(0.5, 1), pivot=(0.5, 1)),
                               {"type": "ItemLevelPrefab",
                                "items": [ref(rp + "/Left", "ItemLevel"), ref(rp + "/Right", "ItemLevel")]}],
               [level_slot(rp, "Left", -240), level_slot(rp, "Right", 240)], active=False)
    lv = list_view(row)
    lv["components"].append({"type": "LevelList", "mLoopListView": ref("Body/List", "RecyclingList")})
    body = [page_background(), title("LEVELS"), star_counter(), lv, back_button()]
    return panel("Level", "UILevel", body, {
        "btnClose": ref("Body/Close", "Button"), "txtStar": ref("Body/Stars/Count", "Text"),
        "levelList": ref("Body/List", "LevelList"), "uiStory": ref("/Canvas/Story", "UIStory"),
        "uiLoading": ref("/Loading", "UILoading")}, dim=False)


def toggle_row(path, name, label, y):
    return node(name, [rect((0, y), (760, 120))], [
        text("Label", label, (560, 110), (-100, 0), 50, align=3),
        image("Box", "check_box.svg", (100, 100), (320, 0), raycast=True, extra=[
            {"type": "Toggle", "graphic": ref(path + "/" + name + "/Box/Check")}],
              children=[image("Check", "check_mark.svg", (100, 100), active=False)]),
    ])


def hack_panel():
    b = "Body/Board"
    field = image("LevelField", "field.svg", (360, 110), (180, 300), raycast=True, children=[
        node("Text", [rect((0, 0), (-40, 0), anchor=(0, 0), anchor_max=(1, 1)),
                      {"type": "Text", "text": "", "fontSize": 54, "color": INK, "raycastTarget": False}]),
        node("Placeholder", [rect((0, 0), (-40, 0), anchor=(0, 0), anchor_max=(1, 1)),
                             {"type": "Text", "text": "level", "fontSize": 48, "color": FAINT,
                              "raycastTarget": False}]),
    ], extra=[{"type": "InputField", "contentType": 1, "characterLimit": 6,
               "textComponent": ref(b + "/LevelField/Text", "Text"),
               "placeholder": ref(b + "/LevelField/Placeholder")}])
    board_node = board("DEVELOPER", (900, 1140), children=[
        text("LevelLabel", "Unlock to", (360, 110), (-200, 300), 52, align=3),
        field,
        toggle_row(b, "FullSkin", "Own every skin", 150),
        toggle_row(b, "Debug", "Log console button", 20),
        toggle_row(b, "Owner", "Owner mode", -110),
        toggle_row(b, "Mediation", "Ad mediation test", -240),
        button("Save", "button_green.svg", (420, 150), (0, -420), "SAVE"),
        close_button((410, 530)),
    ])
    return panel("Hack", "UIHack", [board_node], {
        "btnClose": ref(b + "/Close", "Button"), "btnSave": ref(b + "/Save", "Button"),
        "inputFieldLevel": ref(b + "/LevelField", "InputField"),
        "toggleOpenFullSkin": ref(b + "/FullSkin/Box", "Toggle"), "toggleActiveDebug": ref(b + "/Debug/Box", "Toggle"),
        "toggleIsOwner": ref(b + "/Owner/Box", "Toggle"), "toggleOnMediation": ref(b + "/Mediation/Box", "Toggle")})


def update_panel():
    return panel("Update", "UIUpdate", [board("UPDATE", (880, 820), children=[
        text("Description", "A new version is out!\nUpdate for new levels and fixes.", (760, 340), (0, 40), 52),
        button("UpdateNow", "button_green.svg", (460, 150), (0, -260), "UPDATE"),
        close_button((400, 350)),
    ])], {"btnClose": ref("Body/Board/Close", "Button"),
          "btnUpdate": ref("Body/Board/UpdateNow", "Button")})


def oops_panel():
    b = "Body/Board"
    return panel("OOPS", "UIOOPS", [board("OOPS!", (880, 860), children=[
        image("Icon", "badge.svg", (160, 160), (0, 170)),
        text("Notify", "", (760, 100), (0, 20), 60),
        text("Description", "", (760, 200), (0, -120), 48),
        button("OK", "button_green.svg", (420, 150), (0, -300), "OK"),
    ])], {"imgIcon": ref(b + "/Icon", "Image"), "txtNotify": ref(b + "/Notify", "Text"),
          "txtDes": ref(b + "/Description", "Text"),
          "datas": [{"type": 0, "notify": "Something went wrong", "description": "Please try again in a moment.",
                     "sprIcon": UI + "badge.svg", "btnClick": ref(b + "/OK", "Button")}]})


def loading_static_panel():
    return node("LoadingStatic", [stretch(), {"type": "MenuAnimControl",
                                              "items": [{"item": ref("Block", "ItemActive")}]},
                                  {"type": "PopupBase"}],
                [image("Block", "dim.svg", (0, 0), amin=(0, 0), amax=(1, 1), raycast=True, active=False,
                       extra=[{"type": "ItemActive"}])])


def common_objects(camera_color):
    return [
        {"prefab": "Data/DataManager"},
        {"prefab": "Sound/SoundManager"},
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "orthographicSize": 8, "backgroundColor": camera_color}]},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    ]


def home_scene():
    collection = collection_ui.panels()
    # Offline, the notice covers every other panel, the daily gift included.
    panels = [home_panel(), story_panel(), level_panel(), setting_panel(), update_panel(), message_panel(),
              oops_panel(), hack_panel()] + [
              collection[n] for n in ("Shop", "DailyGift", "RewardSkin")] + [no_internet_panel(), loading_static_panel(),
              # Why a tap was refused, low on the screen above the banner, over every panel.
              notice_line((0, 360), anchor=(0.5, 0))]
    ui = canvas("Canvas", 10, [image("Background", "home_bg.svg", (0, 0), amin=(0, 0), amax=(1, 1))] +
                [rebase(p, "Canvas/" + p["name"]) for p in panels])
    controller = {"type": "HomeController", "musicClips": ["Audio/music_home"]}
    for field, path, comp in [("uiHome", "Home", "UIHome"), ("uiStory", "Story", "UIStory"),
                              ("uiLevel", "Level", "UILevel"), ("uiSetting", "Setting", "UISetting"),
                              ("uiUpdate", "Update", "UIUpdate"), ("uiMessage", "Message", "UIMessage"),
                              ("uiNoInternet", "NoInternet", "UINoInternet"), ("uiHack", "Hack", "UIHack"),
                              ("uiLoadingStatic", "LoadingStatic", "PopupBase"), ("uiShop", "Shop", "UIShop"),
                              ("uiDailyGift", "DailyGift", "UIDailyGift")]:
        controller[field] = ref("Canvas/" + path, comp)
    controller["uiLoading"] = ref("Loading", "UILoading")
    back = {"type": "BackKey"}
    # References reach inside one root object only, so the scene's interface hangs under its controller.
    return {"objects": common_objects([0.43, 0.78, 0.96, 1]) + [
        {"name": "Home", "components": [controller, back],
         "children": [ui, rebase(loading_doc(), "Loading"), rebase(log_console(), "LogConsole")]}]}


def menu_scene():
    return {"objects": common_objects([1, 0.82, 0.25, 1]) + [
        {"name": "Menu", "components": [{"type": "MenuController", "uiLoading": ref("Loading", "UILoading"),
                                         "musicClips": ["Audio/music_home"]}],
         "children": [rebase(loading_doc(), "Loading"), rebase(log_console(), "LogConsole")]}]}


def gameplay_shell():
    """What the play scene nests: its loading screen, the small panels and the log console, with the back key."""
    ui = canvas("Canvas", 150, [rebase(p, "Canvas/" + p["name"])
                               for p in [message_panel(), no_internet_badge(), coming_soon_panel(), leave_panel(),
                                         # Under the HUD's two rows, above the result screens' boards.
                                         notice_line((0, -372))]])
    back = {"type": "BackKey", "sceneOnBack": 101, "leavePrompt": ref("Canvas/LeaveLevel", "UILeaveLevel")}
    return {"name": "Shell", "components": [back],
            "children": [ui, rebase(loading_doc(), "Loading"), rebase(log_console(), "LogConsole")]}


def gameplay_scene():
    """The play scene: the level's controller with its world boundary and drawing manager, the play screens'
    canvas (tools/ui/panels.py) and the shell beneath it, the collection's canvas beside it."""
    controller = {"type": "GamePlayController"}
    for field, path, comp in [("uiGamePlay", "Canvas/UIGamePlay", "UIGamePlay"), ("uiWin", "Canvas/UIWin", "UIWin"),
                              ("uiLose", "Canvas/UILose", "UILose"), ("uiRate", "Canvas/UIRate", "UIRate"),
                              ("uiPush", "Canvas/UIPush", "UIPush"),
                              ("uiLoadingStatic", "Canvas/UILoadingStatic", "UILoadingStatic")]:
        controller[field] = ref(path, comp)
    controller.update({"beeClip": "Audio/bee_buzz", "winClip": "Audio/win", "loseClip": "Audio/lose",
                       "musicClips": ["Audio/music_play"], "uiLoading": ref("Shell/Loading", "UILoading"),
                       "uiMessage": ref("Shell/Canvas/Message", "UIMessage"),
                       "uiNoInternet": ref("Shell/Canvas/NoInternet", "UINoInternet")})
    boundary = {"name": "Boundary", "layer": "Boundary", "components": [
        {"type": "EdgeCollider2D", "friction": 0.4},
        {"type": "Boundary", "edgeCollider": ref("Boundary", "EdgeCollider2D")}]}
    pen = {"name": "Pen", "layer": "CurrentDrawing", "components": [
        {"type": "Rigidbody2D", "bodyType": 0, "mass": 0.1, "gravityScale": 0, "drag": 0, "collisionDetection": 1},
        {"type": "CircleCollider2D", "radius": 0.5, "isTrigger": True, "friction": 0},
        {"type": "TargetJoint2D", "maxForce": 4000, "frequency": 20, "dampingRatio": 1},
        {"type": "PD2_Pointer"}]}
    # The stroke every drawing copies: ink from indigo to violet with the outline's dark edge.
    template = {"name": "DrawingTemplate", "tag": "Line", "layer": "CurrentDrawing", "active": False, "components": [
        {"type": "LineRenderer", "useWorldSpace": False, "widthMultiplier": 0.24, "startColor": [0.2, 0.22, 0.62, 1],
         "endColor": [0.56, 0.24, 0.74, 1], "sortingOrder": 10, "roundJoins": True, "outlineWidth": 0.045,
         "outlineColor": [0.1, 0.08, 0.16, 1]},
        {"type": "Rigidbody2D", "bodyType": 0, "mass": 1, "constraints": 7},
        {"type": "PolygonCollider2D", "isTrigger": True, "friction": 0.6},
        {"type": "TargetJoint2D", "enabled": False, "autoConfigureTarget": False},
        {"type": "PD2_FreezableElement"},
        {"type": "IgnoreCollider", "tagsIgnoreCollider": []},
        {"type": "PD2_Drawing", "lifeTime": 0, "fixedPosition": False, "stopDrawingIfCollide": True, "maxLength": 0,
         "optimization": 0.01, "itemsNotUpdatePointLine": ["Bee"]}]}
    drawing = {"name": "DrawingManager", "components": [
        {"type": "PD2_DrawingManager", "minPointsDistance": 0.01, "freezeWhileDrawing": True,
         "enablePointerCollider": True, "drawingTemplate": ref("DrawingManager/DrawingTemplate", "PD2_Drawing"),
         "drawingContainer": ref("DrawingManager/Strokes"), "noStopDrawingLayers": 272,
         "notDrawingLayers": 34816}],
        "children": [pen, {"name": "Strokes"}, template]}
    play = {"name": "GamePlay", "components": [controller],
            "children": [boundary, drawing, {"prefab": "UI/GamePlayCanvas"}, {"prefab": "UI/GamePlayShell"}]}
    data, sound, camera, events = common_objects([0.62, 0.85, 0.98, 1])
    return {"objects": [data, sound, {"prefab": "UI/GamePlayCollection"}, camera, play, events]}


def picture_doc(name, sprite):
    return {"name": name, "components": [rect((0, 0), (400, 300)), {"type": "Image", "sprite": UI + sprite,
                                                            "raycastTarget": False}]}


def main():
    root = out_dir(__doc__.splitlines()[0])
    write(root, "Scenes/Menu.json", menu_scene())
    write(root, "Scenes/Home.json", home_scene())
    write_document(root, "Scenes/GamePlay.json", gameplay_scene(), indent=2)
    write(root, "UI/Loading.json", standalone(loading_doc()))
    write(root, "UI/Message.json", standalone(message_panel()))
    write(root, "UI/NoInternet.json", standalone(no_internet_panel()))
    write(root, "UI/ComingSoon.json", standalone(coming_soon_panel()))
    write(root, "UI/LogConsole.json", standalone(log_console()))
    write(root, "UI/GamePlayShell.json", standalone(gameplay_shell()))
    for name, sprite in [("Map1", "map_meadow.svg"), ("Map2", "map_garden.svg"), ("Map3", "map_dusk.svg")]:
        write(root, "UI/Story/" + name + ".json", picture_doc(name, sprite))
        write(root, "UI/LevelItem/" + name + ".json", picture_doc(name, sprite))


if __name__ == "__main__":
    main()
