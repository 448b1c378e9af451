#!/usr/bin/env python3
"""Writes the dog collection's panels: the shop, the skin reward popup, the win screen's skin offer and
the daily gift (assets/UI/Shop.json, RewardSkin.json, GetSkin.json, DailyGift.json). The Home scene
nests the shop, the reward popup and the daily gift (make_ui.py); the play scene nests all four.
    python3 tools/ui_scenes/collection_ui.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_ui as ui  # noqa: E402

OWN = "../Collection/"  # pictures of the collection, beside the shell's (make_ui names Sprites/Shell/)
GREEN = [0.18, 0.55, 0.2, 1]


def cell():
    """One shop entry, the template the pages copy."""
    p = "Content/Item/"
    unlock = ui.node("Unlock", [ui.rect((260, 90), (0, -158))], [
        ui.button("Lock", "round_orange.svg", (90, 90), (-85, 0), icon="lock.svg", icon_size=(54, 60),
                  icon_pos=(0, 2)),
        ui.image("Star", "star_on.svg", (62, 62), (-8, 0)),
        ui.text("Need", "0", (150, 80), (55, 0), 44, ui.INK),
    ])
    using = ui.node("Using", [ui.rect((240, 80), (0, -158))], [
        ui.image("Check", "check_mark.svg", (64, 64), (-80, 0)),
        ui.text("Label", "USING", (160, 80), (30, 0), 46, GREEN)])
    kids = [
        ui.node("Model", [ui.rect((10, 10), (0, 70)), {"type": "RtfSpawnDog", "scaleBike": 0.4}]),
        ui.text("Name", "DOG", (290, 70), (0, -98), 38, ui.INK),
        unlock, using,
        ui.button("Claim", "button_purple.svg", (230, 96), (0, -158), "CLAIM", font=44, active=False),
        ui.button("Use", "button_green.svg", (230, 96), (0, -158), "USE", font=48, active=False),
        ui.image("ComingSoon", "coming_soon.svg", (260, 200), (0, 40), active=False),
    ]
    item = ui.image("Item", "card.svg", (300, 400), children=kids, amin=(0.5, 1))
    item["components"].append({
        "type": "ItemShop", "imgBackground": ui.ref(p[:-1], "Image"),
        "sprBGNormal": ui.UI + "card", "sprBGUsing": ui.UI + OWN + "card_using",
        "txtName": ui.ref(p + "Name", "Text"), "rtfSpawnDog": ui.ref(p + "Model", "RtfSpawnDog"),
        "objUnlock": ui.ref(p + "Unlock"), "txtStarUnlock": ui.ref(p + "Unlock/Need", "Text"),
        "objStar": ui.ref(p + "Unlock/Star"),
        "objUsing": ui.ref(p + "Using"), "btnClaim": ui.ref(p + "Claim", "Button"),
        "btnUse": ui.ref(p + "Use", "Button"), "btnUnlock": ui.ref(p + "Unlock/Lock", "Button"),
        "objComingSoon": ui.ref(p + "ComingSoon")})
    return item


def page(name, kind):
    content = ui.node("Content", [ui.rect((960, 10), (0, 0), amin=(0.5, 1), pivot=(0.5, 1))], [cell()])
    return ui.node(name, [ui.rect((960, 1280), (0, -150)),
                          {"type": "DogItems", "content": ui.ref("Content"), "columns": 3,
                           "cellSize": [300, 400], "spacing": [24, 24]},
                          {"type": "PopupShop", "dogType": kind, "items": ui.ref("", "DogItems")}],
                   [content], active=False)


def tab(name, label, kind, x):
    b = ui.button(name, OWN + "tab_off.svg", (290, 130), (x, 560), label, font=50)
    b["components"].append({"type": "ItemButtonShop", "dogType": kind, "sprOn": ui.UI + OWN + "tab_on",
                            "sprOff": ui.UI + OWN + "tab_off"})
    return b


def shop_panel():
    pages = [ui.rebase(page("StarPage", 1), "Body/Board/StarPage"),
             ui.rebase(page("EventPage", 2), "Body/Board/EventPage"),
             ui.rebase(page("FreePage", 0), "Body/Board/FreePage")]
    stars = ui.node("Stars", [ui.rect((260, 100), (-340, 840))], [
        ui.image("Icon", "star_on.svg", (90, 90), (-70, 0)),
        ui.text("Count", "0", (160, 100), (50, 0), 64, ui.INK)])
    board = ui.board("DOGS", (1020, 1560), (0, -60), [
        tab("TabStar", "STARS", 1, -310), tab("TabEvent", "GIFTS", 2, 0), tab("TabFree", "FREE", 0, 310)] + pages)
    body = [board, stars, ui.close_button((430, 760))]
    b = "Body/Board/"
    return ui.panel("Shop", "UIShop", body, {
        "btnClose": ui.ref("Body/Close", "Button"), "txtStar": ui.ref("Body/Stars/Count", "Text"),
        "btnUnlockStar": ui.ref(b + "TabStar", "ItemButtonShop"), "btnEvent": ui.ref(b + "TabEvent", "ItemButtonShop"),
        "btnFree": ui.ref(b + "TabFree", "ItemButtonShop"), "unlockStarShop": ui.ref(b + "StarPage", "PopupShop"),
        "eventShop": ui.ref(b + "EventPage", "PopupShop"), "freeShop": ui.ref(b + "FreePage", "PopupShop")},
        active_root=True)


def reward_skin_panel():
    grid = ui.node("Grid", [ui.rect((600, 560), (0, 260))], [
        ui.image("Glow", "card.svg", (600, 560)),
        ui.node("Model", [ui.rect((10, 10), (0, -80)), {"type": "RtfSpawnDog", "scaleBike": 0.8}])])
    bottom = ui.node("Bottom", [ui.rect((800, 200), (0, -400))], [
        ui.button("Use", "button_green.svg", (420, 170), (0, 0), "USE IT", font=70),
        ui.button("Close", "button_blue.svg", (300, 120), (0, -190), "LATER", font=54)])
    body = [ui.text("Title", "NEW DOG!", (900, 160), (0, 660), 120, ui.WHITE, shadow=True), grid, bottom]
    p = ui.panel("RewardSkin", "UIRewardSkin", body, {
        "rtfSpawnDog": ui.ref("Body/Grid/Model", "RtfSpawnDog"), "btnUse": ui.ref("Body/Bottom/Use", "Button"),
        "btnClose": ui.ref("Body/Bottom/Close", "Button"), "gridView": ui.ref("Body/Grid", "RectTransform"),
        "bottom": ui.ref("Body/Bottom", "RectTransform"), "offsetY": 100})
    return p


def get_skin_panel():
    dog = ui.node("Dog", [ui.rect((10, 10), (0, -120)),
                          {"type": "SkeletonGraphic", "skeletonData": "Skeletons/dog", "initialSkin": "corgi",
                           "animationName": "win_loop_0", "unitScale": 170, "raycastTarget": False},
                          {"type": "AnimationShowCanvas", "animInit": "win_0", "animLoop": "win_loop_0"}])
    board = ui.board("NEW DOG!", (900, 1200), (0, 0), [
        ui.text("Name", "DOG", (700, 110), (0, 445), 80, ui.INK),
        ui.image("Shadow", "shadow.svg", (400, 70), (0, -130)), dog,
        ui.button("Claim", "button_purple.svg", (520, 180), (0, -420), "CLAIM", font=76,
                  children=[ui.image("Video", OWN + "icon_video.svg", (90, 68), (-190, 8))])])
    return ui.panel("GetSkin", "UIGetSkin", [board, ui.close_button((390, 560))], {
        "btnClose": ui.ref("Body/Close", "Button"), "btnClaim": ui.ref("Body/Board/Claim", "Button"),
        "txtSkinName": ui.ref("Body/Board/Name", "Text"), "dogAnimShow": ui.ref("Body/Board/Dog", "AnimationShowCanvas")})


def day_slot(i, pos, size):
    path = f"Body/Board/Day{i}/"
    kids = [
        ui.image("Claim", OWN + "card_using.svg", (size[0] - 24, size[1] - 24), active=False),
        ui.text("Label", f"DAY {i}", (size[0] - 20, 70), (0, size[1] / 2 - 50), 44, ui.INK),
        ui.image("Icon", OWN + "gift_box.svg", (150, 150), (0, -10)),
        ui.node("Model", [ui.rect((10, 10), (0, -10)), {"type": "RtfSpawnDog", "scaleBike": 0.42}], active=False),
        ui.image("Ads", OWN + "icon_video.svg", (80, 60), (size[0] / 2 - 50, -size[1] / 2 + 45), active=False),
        ui.image("Claimed", "check_mark.svg", (110, 110), (0, -10), active=False),
    ]
    slot = ui.button(f"Day{i}", "card.svg", size, pos, children=kids)
    slot["components"].append({
        "type": "ItemDay", "index": i, "txtDay": ui.ref(path + "Label", "Text"), "imgIcon": ui.ref(path + "Icon"),
        "rtfSpawnDog": ui.ref(path + "Model", "RtfSpawnDog"), "objClaim": ui.ref(path + "Claim"),
        "objAds": ui.ref(path + "Ads"), "objClaimed": ui.ref(path + "Claimed"),
        "btnClick": ui.ref(path[:-1], "Button")})
    return slot


def daily_gift_panel():
    slots = []
    for i in range(1, 7):
        col, row = (i - 1) % 3, (i - 1) // 3
        slots.append(day_slot(i, ((col - 1) * 290, 330 - row * 380), (270, 360)))
    slots.append(day_slot(7, (0, -430), (560, 360)))
    hand = ui.image("Hand", OWN + "hand.svg", (110, 140), (-220, 200), active=False)
    board = ui.board("DAILY GIFT", (960, 1400), (0, -20), slots + [hand])
    return ui.panel("DailyGift", "UIDailyGift", [board, ui.close_button((420, 660))], {
        "btnClose": ui.ref("Body/Close", "Button"),
        "itemDays": [ui.ref(f"Body/Board/Day{i}", "ItemDay") for i in range(1, 8)],
        "objHandTut": ui.ref("Body/Board/Hand")})


def own_pictures(doc):
    """The collection's pictures live in Sprites/Collection."""
    if isinstance(doc, dict):
        return {k: own_pictures(v) for k, v in doc.items()}
    if isinstance(doc, list):
        return [own_pictures(v) for v in doc]
    if isinstance(doc, str) and doc.startswith(ui.UI + OWN):
        return "Sprites/Collection/" + doc[len(ui.UI + OWN):].removesuffix(".svg")
    return doc


def panels():
    """The collection's panels, by name."""
    docs = {"Shop": shop_panel(), "RewardSkin": reward_skin_panel(), "GetSkin": get_skin_panel(),
            "DailyGift": daily_gift_panel()}
    return {name: own_pictures(doc) for name, doc in docs.items()}


def gameplay_collection():
    """What the play scene nests: the four panels in a canvas above the play screens."""
    docs = panels()
    names = ("Shop", "DailyGift", "GetSkin", "RewardSkin")
    return ui.canvas("Collection", 110, [ui.rebase(docs[n], n) for n in names])


def main():
    for name, doc in panels().items():
        ui.write(f"UI/{name}.json", ui.standalone(doc))
    ui.write("UI/GamePlayCollection.json", ui.standalone(gameplay_collection()))


if __name__ == "__main__":
    main()
