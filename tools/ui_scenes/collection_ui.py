#!/usr/bin/env python3
"""Writes the dog collection's panels: the shop, the skin reward popup, the win screen's skin offer and
the daily gift (assets/UI/Shop.json, RewardSkin.json, GetSkin.json, DailyGift.json). The Home scene
nests the shop, the reward popup and the daily gift (make_ui.py); the play scene nests all four.
    python3 tools/ui_scenes/collection_ui.py [--out ASSETS_DIR]
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from ui import layout, palette, widgets  # noqa: E402

OWN = "../Collection/"  # pictures of the collection, beside the shell's (the shell widgets name Sprites/Shell/)


def cell():
    """One shop entry, the template the pages copy."""
    p = "Content/Item/"
    # The name sits above the bottom strip where the buttons and marks take turns, so none covers it.
    unlock = widgets.node("Unlock", [layout.rect((0, -156), (260, 76))], [
        widgets.button("Lock", "round_orange.svg", (80, 80), (-85, 0), icon="lock.svg", icon_size=(48, 54),
                  icon_pos=(0, 2)),
        widgets.image("Star", "star_on.svg", (62, 62), (-8, 0)),
        widgets.text("Need", "0", (150, 80), (55, 0), 44, palette.INK),
    ])
    using = widgets.node("Using", [layout.rect((0, -156), (240, 76))], [
        widgets.image("Check", "check_mark.svg", (64, 64), (-80, 0)),
        widgets.text("Label", "USING", (160, 80), (30, 0), 46, palette.GREEN)])
    # A skin claimed with a video wears the video mark, as the daily gift's and the win offer's do, the word
    # moved right of it.
    claim = widgets.button("Claim", "button_purple.svg", (230, 76), (0, -156), "CLAIM", font=36, active=False,
                           icon="icon_video", icon_size=(44, 44), icon_pos=(-82, 6))
    parts = {k["name"]: k for k in claim["children"]}
    parts["Icon"]["components"][1]["sprite"] = "Sprites/UI/icon_video"  # the play screens' white mark
    parts["Text"]["components"][0]["anchoredPosition"] = [18, 8]
    kids = [
        widgets.node("Model", [layout.rect((0, 84), (10, 10)), {"type": "RtfSpawnDog", "scaleBike": 0.36}]),
        widgets.text("Name", "DOG", (290, 56), (0, -90), 36, palette.INK),
        unlock, using,
        claim,
        widgets.button("Use", "button_green.svg", (230, 76), (0, -156), "USE", font=44, active=False),
        widgets.image("ComingSoon", "coming_soon.svg", (260, 200), (0, 40), active=False),
    ]
    item = widgets.image("Item", "card.svg", (300, 400), children=kids, amin=(0.5, 1))
    item["components"].append({
        "type": "ItemShop", "imgBackground": layout.ref(p[:-1], "Image"),
        "sprBGNormal": widgets.UI + "card", "sprBGUsing": widgets.UI + OWN + "card_using",
        "txtName": layout.ref(p + "Name", "Text"), "rtfSpawnDog": layout.ref(p + "Model", "RtfSpawnDog"),
        "objUnlock": layout.ref(p + "Unlock"), "txtStarUnlock": layout.ref(p + "Unlock/Need", "Text"),
        "objStar": layout.ref(p + "Unlock/Star"),
        "objUsing": layout.ref(p + "Using"), "btnClaim": layout.ref(p + "Claim", "Button"),
        "btnUse": layout.ref(p + "Use", "Button"), "btnUnlock": layout.ref(p + "Unlock/Lock", "Button"),
        "objComingSoon": layout.ref(p + "ComingSoon")})
    return item


def page(name, kind, y, height):
    content = widgets.node("Content", [layout.rect((0, 0), (960, 10), anchor=(0.5, 1), pivot=(0.5, 1))], [cell()])
    # A page longer than its board (the gifts' seven dogs) scrolls inside it, clipped to the page.
    return widgets.node(name, [layout.rect((0, y), (960, height)),
                               {"type": "Image", "color": palette.CLEAR, "raycastTarget": True},
                               {"type": "ScrollRect", "content": layout.ref("Content", "RectTransform")},
                          {"type": "DogItems", "content": layout.ref("Content"), "columns": 3,
                           "cellSize": [300, 400], "spacing": [24, 24]},
                          {"type": "PopupShop", "dogType": kind, "items": layout.ref("", "DogItems")}],
                   [content], active=False)


def tab(name, label, kind, x, y):
    b = widgets.button(name, OWN + "tab_off.svg", (290, 130), (x, y), label, font=50)
    b["components"].append({"type": "ItemButtonShop", "dogType": kind, "sprOn": widgets.UI + OWN + "tab_on",
                            "sprOff": widgets.UI + OWN + "tab_off"})
    return b


def shop_panel():
    # The board sits below the play screen's two rows of buttons and bars (the top 302 units), with its
    # close button clear of the offline badge at the second row's right end, and ends above the banner:
    # opened over a level's result it covers nothing of the HUD. At Home it is the same.
    size, centre = (1020, 1400), -130
    top = size[1] / 2
    tabs_y = top - 220
    page_top, page_bottom = tabs_y - 65, -top + 165
    page_args = ((page_top + page_bottom) / 2, page_top - page_bottom)
    pages = [layout.rebase(page("StarPage", 1, *page_args), "Body/Board/StarPage"),
             layout.rebase(page("EventPage", 2, *page_args), "Body/Board/EventPage"),
             layout.rebase(page("FreePage", 0, *page_args), "Body/Board/FreePage")]
    # On the board's face below the pages: above the board it would sit on the play screen's timer.
    stars = widgets.node("Stars", [layout.rect((0, centre - top + 100), (260, 100))], [
        widgets.image("Icon", "star_on.svg", (90, 90), (-70, 0)),
        widgets.text("Count", "0", (160, 100), (50, 0), 64, palette.INK)])
    board = widgets.board("DOGS", size, (0, centre), [
        tab("TabStar", "STARS", 1, -310, tabs_y), tab("TabEvent", "GIFTS", 2, 0, tabs_y),
        tab("TabFree", "FREE", 0, 310, tabs_y)] + pages)
    body = [board, stars, widgets.close_button((430, centre + top - 10))]
    b = "Body/Board/"
    return widgets.panel("Shop", "UIShop", body, {
        "btnClose": layout.ref("Body/Close", "Button"), "txtStar": layout.ref("Body/Stars/Count", "Text"),
        "btnUnlockStar": layout.ref(b + "TabStar", "ItemButtonShop"), "btnEvent": layout.ref(b + "TabEvent", "ItemButtonShop"),
        "btnFree": layout.ref(b + "TabFree", "ItemButtonShop"), "unlockStarShop": layout.ref(b + "StarPage", "PopupShop"),
        "eventShop": layout.ref(b + "EventPage", "PopupShop"), "freeShop": layout.ref(b + "FreePage", "PopupShop")},
        active_root=True)


def reward_skin_panel():
    grid = widgets.node("Grid", [layout.rect((0, 260), (600, 560))], [
        widgets.image("Glow", "card.svg", (600, 560)),
        widgets.node("Model", [layout.rect((0, -80), (10, 10)), {"type": "RtfSpawnDog", "scaleBike": 0.8}]),
        # The title rides on the card's own ribbon: over the dim alone it read as part of the popup beneath.
        widgets.image("Ribbon", "ribbon.svg", (760, 178), (0, 270), children=[
            widgets.text("Title", "NEW DOG!", (620, 120), (0, 12), 84, palette.WHITE, shadow=True)])])
    bottom = widgets.node("Bottom", [layout.rect((0, -400), (800, 200))], [
        widgets.button("Use", "button_green.svg", (420, 170), (0, 0), "USE IT", font=70),
        widgets.button("Close", "button_blue.svg", (300, 120), (0, -190), "LATER", font=54)])
    body = [grid, bottom]
    p = widgets.panel("RewardSkin", "UIRewardSkin", body, {
        "rtfSpawnDog": layout.ref("Body/Grid/Model", "RtfSpawnDog"), "btnUse": layout.ref("Body/Bottom/Use", "Button"),
        "btnClose": layout.ref("Body/Bottom/Close", "Button"), "gridView": layout.ref("Body/Grid", "RectTransform"),
        "bottom": layout.ref("Body/Bottom", "RectTransform"), "offsetY": 100})
    return p


def get_skin_panel():
    dog = widgets.node("Dog", [layout.rect((0, -120), (10, 10)),
                          {"type": "SkeletonGraphic", "skeletonData": "Skeletons/dog", "initialSkin": "corgi",
                           "animationName": "win_loop_0", "unitScale": 170, "raycastTarget": False},
                          {"type": "AnimationShowCanvas", "animInit": "win_0", "animLoop": "win_loop_0"}])
    board = widgets.board("NEW DOG!", (900, 1200), (0, 0), [
        widgets.text("Name", "DOG", (700, 110), (0, 445), 80, palette.INK),
        widgets.image("Shadow", "shadow.svg", (400, 70), (0, -130)), dog,
        widgets.button("Claim", "button_purple.svg", (520, 180), (0, -420), "CLAIM", font=76,
                  children=[widgets.image("Video", OWN + "icon_video.svg", (90, 68), (-190, 8))])])
    return widgets.panel("GetSkin", "UIGetSkin", [board, widgets.close_button((390, 560))], {
        "btnClose": layout.ref("Body/Close", "Button"), "btnClaim": layout.ref("Body/Board/Claim", "Button"),
        "txtSkinName": layout.ref("Body/Board/Name", "Text"), "dogAnimShow": layout.ref("Body/Board/Dog", "AnimationShowCanvas")})


def day_slot(i, pos, size):
    path = f"Body/Board/Day{i}/"
    # A claimed slot stays: a veil over its gift, a large tick and the word, so the week's progress reads at once.
    claimed = widgets.node("Claimed", [layout.rect((0, 0), size)], [
        widgets.image("Veil", "card.svg", (size[0] - 16, size[1] - 16), color=palette.with_alpha(palette.CREAM, 0.7)),
        widgets.image("Tick", "check_mark.svg", (170, 170), (0, -5)),
        widgets.text("Label", "CLAIMED", (size[0] - 30, 60), (0, -size[1] / 2 + 42), 40, palette.GREEN),
    ], active=False)
    kids = [
        widgets.image("Claim", OWN + "card_using.svg", (size[0] - 24, size[1] - 24), active=False),
        widgets.text("Label", f"DAY {i}", (size[0] - 20, 70), (0, size[1] / 2 - 50), 44, palette.INK),
        widgets.image("Icon", OWN + "gift_box.svg", (150, 150), (0, -10)),
        widgets.node("Model", [layout.rect((0, -10), (10, 10)), {"type": "RtfSpawnDog", "scaleBike": 0.42}], active=False),
        widgets.image("Ads", OWN + "icon_video.svg", (80, 60), (size[0] / 2 - 50, -size[1] / 2 + 45), active=False),
        claimed,
    ]
    slot = widgets.button(f"Day{i}", "card.svg", size, pos, children=kids)
    # The slot stops taking taps once claimed; the veil, not a faded card, shows it.
    next(c for c in slot["components"] if c["type"] == "Button")["disabledColor"] = palette.WHITE
    slot["components"].append({
        "type": "ItemDay", "index": i, "txtDay": layout.ref(path + "Label", "Text"), "imgIcon": layout.ref(path + "Icon"),
        "rtfSpawnDog": layout.ref(path + "Model", "RtfSpawnDog"), "objClaim": layout.ref(path + "Claim"),
        "objAds": layout.ref(path + "Ads"), "objClaimed": layout.ref(path + "Claimed"),
        "btnClick": layout.ref(path[:-1], "Button")})
    return slot


def daily_gift_panel():
    slots = []
    for i in range(1, 7):
        col, row = (i - 1) % 3, (i - 1) // 3
        slots.append(day_slot(i, ((col - 1) * 290, 330 - row * 380), (270, 360)))
    slots.append(day_slot(7, (0, -430), (560, 360)))
    hand = widgets.image("Hand", OWN + "hand.svg", (110, 140), (-220, 200), active=False)
    status = widgets.text("Status", "", (860, 80), (0, 566), 46, palette.INK)
    board = widgets.board("DAILY GIFT", (960, 1400), (0, -20), [status] + slots + [hand])
    return widgets.panel("DailyGift", "UIDailyGift", [board, widgets.close_button((420, 660))], {
        "btnClose": layout.ref("Body/Close", "Button"),
        "itemDays": [layout.ref(f"Body/Board/Day{i}", "ItemDay") for i in range(1, 8)],
        "objHandTut": layout.ref("Body/Board/Hand"), "txtStatus": layout.ref("Body/Board/Status", "Text")})


def own_pictures(doc):
    """The collection's pictures live in Sprites/Collection."""
    if isinstance(doc, dict):
        return {k: own_pictures(v) for k, v in doc.items()}
    if isinstance(doc, list):
        return [own_pictures(v) for v in doc]
    if isinstance(doc, str) and doc.startswith(widgets.UI + OWN):
        return "Sprites/Collection/" + doc[len(widgets.UI + OWN):].removesuffix(".svg")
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
    return widgets.canvas("Collection", 110, [layout.rebase(docs[n], n) for n in names])


def main():
    root = layout.out_dir(__doc__.splitlines()[0])
    for name, doc in panels().items():
        widgets.write(root, f"UI/{name}.json", layout.standalone(doc))
    widgets.write(root, "UI/GamePlayCollection.json", layout.standalone(gameplay_collection()))


if __name__ == "__main__":
    main()
