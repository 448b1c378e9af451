"""The shell's widgets: nodes, pictures, lettering, buttons, panels, boards and canvases of the Menu, Home and
play scenes' shell panels and the dog collection's panels. Pictures are named by path under `UI` with the
".svg" of their source; `write` drops it, as the documents name pictures without an extension.
"""
from ui.layout import rect, ref, write as write_document
from ui.palette import INK, WHITE

UI = "Sprites/Shell/"  # pictures by path, without the extension


def stretch(margin=0):
    return rect((0, 0), (-2 * margin, -2 * margin), anchor=(0, 0), anchor_max=(1, 1))


def node(name, components=None, children=None, active=True):
    n = {"name": name, "components": components or []}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def image(name, sprite, size, pos=(0, 0), amin=(0.5, 0.5), raycast=False, children=None, color=None, extra=None,
          active=True, amax=None, pivot=(0.5, 0.5)):
    img = {"type": "Image", "sprite": UI + sprite if sprite else "", "raycastTarget": raycast}
    if sprite is None:
        del img["sprite"]
    if color:
        img["color"] = color
    comps = [rect(pos, size, anchor=amin, anchor_max=amax, pivot=pivot), img] + (extra or [])
    return node(name, comps, children, active)


def text(name, value, size, pos=(0, 0), font=56, color=INK, amin=(0.5, 0.5), align=4, shadow=False, active=True):
    label = node(name, [rect(pos, size, anchor=amin), {"type": "Text", "text": value, "fontSize": font, "color": color,
                                                 "alignment": align, "raycastTarget": False}], active=active)
    if not shadow:
        return label
    # White lettering with the outline colour as its shadow, as on every play screen.
    back = node("Shadow", [rect((5, -6), size), {"type": "Text", "text": value, "fontSize": font, "color": INK,
                                                 "alignment": align, "raycastTarget": False}])
    front = node("Label", [stretch(), {"type": "Text", "text": value, "fontSize": font, "color": color,
                                        "alignment": align, "raycastTarget": False}])
    front["components"][0] = rect((0, 0), (0, 0), anchor=(0, 0), anchor_max=(1, 1))
    back["components"][0] = rect((5, -6), (0, 0), anchor=(0, 0), anchor_max=(1, 1))
    return node(name, [rect(pos, size, anchor=amin)], [back, front], active)


def button(name, sprite, size, pos=(0, 0), label=None, icon=None, font=64, amin=(0.5, 0.5), children=None,
           active=True, icon_size=None, icon_pos=(0, 6)):
    kids = []
    if icon:
        kids.append(image("Icon", icon, icon_size or (size[1] * 0.55, size[1] * 0.55), icon_pos))
    if label:
        kids.append(text("Text", label, (size[0] - 40, size[1]), (0, 8), font, WHITE, shadow=True))
    kids += children or []
    return image(name, sprite, size, pos, amin, raycast=True, children=kids, extra=[{"type": "Button"}],
                 active=active)


def close_button(pos=(400, 560)):
    return button("Close", "round_red.svg", (150, 150), pos, icon="icon_close.svg", icon_size=(80, 80))


def panel(name, kind, body, fields=None, dim=True, body_move=True, active_root=True):
    """A panel: full-screen root with its animation, a fading dim and a body that springs in."""
    items, kids = [], []
    if dim:
        kids.append(image("Dim", "dim.svg", (0, 0), amin=(0, 0), amax=(1, 1), raycast=True, active=False,
                          extra=[{"type": "ItemImageTranformColor", "showColor": [1, 1, 1, 1],
                                  "hideColor": [1, 1, 1, 0], "showTime": 0.2, "hideTime": 0.15,
                                  "thisImage": ref("Dim", "Image")}]))
        items.append({"item": ref("Dim", "ItemImageTranformColor")})
    body_node = node("Body", [stretch()], body, active=False)
    if body_move:
        body_node["components"].append({"type": "ItemMove", "hidePos": [0, -2000], "showPos": [0, 0],
                                        "showTime": 0.35, "hideTime": 0.2, "showType": 1,
                                        "showForcePingPong": 60,
                                        "thisRectTF": ref("Body", "RectTransform")})
        body_node["components"][0] = rect((0, -2000), (0, 0), anchor=(0, 0), anchor_max=(1, 1))
        items.append({"item": ref("Body", "ItemMove")})
    else:
        body_node["components"].append({"type": "ItemActive"})
        items.append({"item": ref("Body", "ItemActive")})
    kids.append(body_node)
    comp = {"type": kind}
    comp.update(fields or {})
    return node(name, [stretch(), {"type": "MenuAnimControl", "items": items}, comp], kids, active_root)


def notice_line(pos, anchor=(0.5, 1)):
    """The scene's one-line message (NoticeLine): white lettering on the play screens' dark pill, over every
    panel, never taking a tap; `pos` places the pill from `anchor`."""
    pill = image("Body", None, (960, 100), pos, amin=anchor, active=False,
                 children=[text("Text", "", (920, 90), (0, 2), 42, WHITE)])
    pill["components"][1].update({"sprite": "Sprites/UI/notice", "preserveAspect": False})
    return node("Notice", [stretch(), {"type": "NoticeLine", "body": ref("Body"), "txtLine": ref("Body/Text", "Text")}],
                [pill])


def board(title, size=(900, 1100), pos=(0, 0), children=None, plain_title=False, title_font=72):
    """A cream board with a ribbon title (a plain one when code rewrites it)."""
    label = text("Title", title, (620, 120), (0, 12), title_font, INK if plain_title else WHITE,
                 shadow=not plain_title)
    kids = [image("Ribbon", "ribbon.svg", (760, 178), (0, size[1] / 2 - 10), children=[label])]
    return image("Board", "panel.svg", size, pos, raycast=True, children=kids + (children or []))


def canvas(name, order, children):
    return node(name, [{"type": "Canvas", "sortingOrder": order},
                       {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
                       rect((0, 0), (1080, 1920))], children)


# ---- shared panels ----
def strip_svg(doc):
    if isinstance(doc, dict):
        return {k: strip_svg(v) for k, v in doc.items()}
    if isinstance(doc, list):
        return [strip_svg(v) for v in doc]
    if isinstance(doc, str) and doc.startswith(UI) and doc.endswith(".svg"):
        return doc[:-4]
    return doc


def write(root, path, doc):
    """Writes a shell document (its pictures named without ".svg") as `path` under the assets folder `root`."""
    write_document(root, path, strip_svg(doc))
