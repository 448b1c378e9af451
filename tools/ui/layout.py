"""Placing rectangles, naming objects across a document, and writing documents.

Units are canvas units of the 1080x1920 reference screen; anchors and pivots as in the engine's
RectTransform: (0, 0) is the parent's bottom left, (1, 1) its top right.
"""
import argparse
import json
import os

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))

CENTER, TOP, BOTTOM = [0.5, 0.5], [0.5, 1], [0.5, 0]
TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT = [0, 1], [1, 1], [0, 0], [1, 0]


def rect(pos=(0, 0), size=(100, 100), anchor=CENTER, anchor_max=None, pivot=CENTER):
    """A RectTransform at `pos` from its anchor, `size` large; `anchor_max` apart from `anchor` stretches it
    (then `size` is what it adds to the anchored span)."""
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill():
    """A RectTransform that covers its parent exactly (pivot and position left at their defaults)."""
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def ref(path, component=None):
    """A reference to the object at `path` (from the document's root), or to one of its components."""
    r = {"$ref": path}
    if component:
        r["component"] = component
    return r


def rebase(doc, at):
    """The document placed at path `at` of a scene: its own references gain the prefix; references written
    with a leading "/" name scene objects and lose the slash."""
    if isinstance(doc, dict):
        out = {}
        for key, value in doc.items():
            if key == "$ref" and isinstance(value, str):
                if value.startswith("/"):
                    out[key] = value[1:]
                else:
                    out[key] = at + ("/" + value if value else "")
            else:
                out[key] = rebase(value, at)
        return out
    if isinstance(doc, list):
        return [rebase(v, at) for v in doc]
    return doc


def standalone(doc):
    """A prefab document: no scene-absolute references may remain."""
    assert '"$ref": "/' not in json.dumps(doc), "a standalone document names scene objects"
    return doc


def out_dir(description):
    """The assets folder a generator writes into: the repository's, or the one `--out DIR` names."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--out", default=ASSETS, metavar="DIR",
                        help="the assets folder to write into (default: the repository's assets/)")
    return parser.parse_args().out


def write(root, path, doc, indent=1):
    """Writes `doc` as `path` under the assets folder `root`, in the layout every shipped document has."""
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as out:
        json.dump(doc, out, indent=indent)
        out.write("\n")
