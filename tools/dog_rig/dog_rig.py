#!/usr/bin/env python3
"""Writes the dog rig: assets/Sprites/Dog/*.svg (the parts), assets/Skeletons/dog.json (bones, slots,
skins, animations) and one dog per skin: assets/Dogs/<skin>.json (the dog of a level) and
assets/Dogs/Shop/<skin>.json (its model in the shop and the reward popups). A level's dog carries the same
solid body whatever its skin (two boxes, on which the levels are tuned) and a hit area measured on the
pictures written here. Run it again after changing a palette, a picture or a pose; every output is
checked in.

    python3 tools/dog_rig/dog_rig.py
    python3 tools/dog_rig/dog_rig.py --out /tmp/assets     # the same files under another folder
    python3 tools/dog_rig/contact_sheet.py /tmp/dogs.png   # then look at every skin as a player would
"""

import argparse
import json
import math
import os

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
SKELETONS = os.path.join(ASSETS, "Skeletons")
SPRITES = os.path.join(ASSETS, "Sprites", "Dog")
INK = "#3b2617"  # outline
W = 5            # outline width in sprite pixels (100 px = 1 skeleton unit)
BLUSH = "#ff8fa3"

# ---- palettes: fur, light (muzzle, belly), ears, pattern, ear type, face pattern, collar, hat ----
SKINS = {
    "corgi":     dict(fur="#f29d4b", light="#fff4e3", ear="#f29d4b", inner="#f9c9a3", pattern=None,
                      ears="pointy", face="blaze", collar=("collar", "#e53935"), hat=None),
    "dalmatian": dict(fur="#fbfbfb", light="#ffffff", ear="#2e2e2e", inner="#2e2e2e", pattern="#2e2e2e",
                      ears="floppy", face="spots", collar=("collar", "#1e88e5"), hat=None),
    "pug":       dict(fur="#e9c48f", light="#f7e0b8", ear="#4b3a2f", inner="#4b3a2f", pattern="#4b3a2f",
                      ears="folded", face="mask", collar=("bowtie", "#8e44ad"), hat=None),
    "husky":     dict(fur="#8e9cab", light="#ffffff", ear="#8e9cab", inner="#f3d3d9", pattern=None,
                      ears="pointy", face="husky", collar=("scarf", "#29b6f6"), hat=None),
    "poodle":    dict(fur="#f7b6cd", light="#fde6ee", ear="#f29ab9", inner="#f29ab9", pattern=None,
                      ears="round", face="plain", collar=("pearls", "#ffffff"), hat=("bow", "#e91e63")),
    "choco":     dict(fur="#7d4b2a", light="#b07a50", ear="#623a20", inner="#623a20", pattern=None,
                      ears="floppy", face="plain", collar=("collar", "#43a047"), hat=("party", "#ffca28")),
    "golden":    dict(fur="#f4c04a", light="#fff2c4", ear="#e2a52c", inner="#e2a52c", pattern=None,
                      ears="floppy", face="plain", collar=("collar", "#c62828"), hat=("crown", "#ffd54f")),
    "beagle":    dict(fur="#c98a45", light="#ffffff", ear="#6b3f1f", inner="#6b3f1f", pattern="#3d2a1c",
                      ears="floppy", face="blaze", collar=("bandana", "#e53935"), hat=None),
    "shiba":     dict(fur="#e8893a", light="#fff1dc", ear="#e8893a", inner="#fff1dc", pattern=None,
                      ears="pointy", face="cheeks", collar=("scarf", "#7e57c2"), hat=None),
    "westie":    dict(fur="#fdfdf6", light="#ffffff", ear="#fdfdf6", inner="#f7c6cf", pattern=None,
                      ears="pointy", face="plain", collar=("collar", "#2e7d32"), hat=("flower", "#ff80ab")),
    "boxer":     dict(fur="#b5562b", light="#fff4ea", ear="#8a3d1c", inner="#8a3d1c", pattern="#3b2617",
                      ears="folded", face="patch", collar=("bandana", "#fdd835"), hat=None),
    "midnight":  dict(fur="#3f4150", light="#b9bdd0", ear="#2c2e3a", inner="#8b8fa8", pattern=None,
                      ears="pointy", face="blaze", collar=("collar", "#ab47bc"), hat=("party", "#7e57c2")),
    "mint":      dict(fur="#8fdcc0", light="#eafff6", ear="#5fc4a0", inner="#5fc4a0", pattern="#ffffff",
                      ears="round", face="spots", collar=("pearls", "#fff59d"), hat=("cap", "#1e88e5")),
}


def svg(w, h, body, note):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'  <!-- {note} -->\n{body}</svg>\n')


def shade(hex_colour, factor):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(c * factor))) for c in (r, g, b))


def write(name, w, h, body, note):
    with open(os.path.join(SPRITES, name + ".svg"), "w") as f:
        f.write(svg(w, h, body, note))


def stroke(w=W):
    return f'stroke="{INK}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"'


# ---- fur parts, one set per skin ----

def head(skin, p):
    # Wider than tall with full cheeks and a flat crown, so the ears stand at its corners; the snout below
    # the eyes is what tells a dog from a cat at play size, so it has its own outline and pushes out a
    # little under the chin as jowls.
    w, h = 176, 150
    cx = w / 2
    outline = (f"M{cx-80} 80 C{cx-82} 30 {cx-46} 14 {cx} 14 C{cx+46} 14 {cx+82} 30 {cx+80} 80 "
               f"C{cx+79} 116 {cx+46} 138 {cx} 138 C{cx-46} 138 {cx-79} 116 {cx-80} 80 Z")
    snout = (f"M{cx} 92 C{cx+30} 90 {cx+50} 102 {cx+50} 122 C{cx+50} 140 {cx+32} 147 {cx+16} 145 "
             f"C{cx+8} 144 {cx+3} 142 {cx} 141 C{cx-3} 142 {cx-8} 144 {cx-16} 145 "
             f"C{cx-32} 147 {cx-50} 140 {cx-50} 122 C{cx-50} 102 {cx-30} 90 {cx} 92 Z")
    parts = [f'  <path d="{outline}" fill="{p["fur"]}" {stroke()}/>']
    clip = f'<clipPath id="h"><path d="{outline}"/></clipPath>'
    inner = []
    face = p["face"]
    if face == "spots":
        for (x, y, r) in [(-50, 52, 11), (44, 40, 8), (58, 84, 9), (-30, 30, 6), (16, 26, 7)]:
            inner.append(f'<circle cx="{cx+x}" cy="{y}" r="{r}" fill="{p["pattern"]}"/>')
    if face == "husky":
        inner.append(f'<path d="M{cx-90} 0 L{cx+90} 0 L{cx+90} 84 C{cx+56} 76 {cx+24} 40 {cx} 50 '
                     f'C{cx-24} 40 {cx-56} 76 {cx-90} 84 Z" fill="{shade(p["fur"], 0.8)}"/>')
    if face == "blaze":
        inner.append(f'<path d="M{cx-8} 14 C{cx-6} 44 {cx-12} 70 {cx-24} 96 L{cx+24} 96 '
                     f'C{cx+12} 70 {cx+6} 44 {cx+8} 14 Z" fill="{p["light"]}"/>')
    if face == "cheeks":
        # Pale brows and cheeks on a fox-red face.
        inner.append(f'<ellipse cx="{cx-30}" cy="44" rx="11" ry="8" fill="{p["light"]}"/>')
        inner.append(f'<ellipse cx="{cx+30}" cy="44" rx="11" ry="8" fill="{p["light"]}"/>')
        inner.append(f'<ellipse cx="{cx}" cy="118" rx="76" ry="34" fill="{p["light"]}"/>')
    if face == "patch":
        # A shade of the fur, not the pattern's near-black, so the eye on it still shows.
        inner.append(f'<ellipse cx="{cx+32}" cy="56" rx="30" ry="26" fill="{shade(p["fur"], 0.62)}"/>')
    if face == "mask":
        inner.append(f'<path d="M{cx-22} 58 q6 -10 12 0 M{cx+10} 58 q6 -10 12 0" fill="none" '
                     f'stroke="{shade(p["fur"], 0.7)}" stroke-width="3" stroke-linecap="round"/>')
    inner.append(f'<ellipse cx="{cx-60}" cy="106" rx="11" ry="8" fill="{BLUSH}" opacity="0.55"/>')
    inner.append(f'<ellipse cx="{cx+60}" cy="106" rx="11" ry="8" fill="{BLUSH}" opacity="0.55"/>')
    parts.append(f'  <defs>{clip}</defs>\n  <g clip-path="url(#h)">' + "".join(inner) + '</g>')
    # The outline again on top so patterns never cover it.
    parts.append(f'  <path d="{outline}" fill="none" {stroke()}/>')
    snout_fill = p["pattern"] if face == "mask" else p["light"]
    parts.append(f'  <path d="{snout}" fill="{snout_fill}" {stroke(4)}/>')
    write(f"{skin}_head", w, h, "\n".join(parts) + "\n", f"{skin}: head with a snout and jowls")


def body(skin, p):
    w, h = 140, 132
    cx = w / 2
    outline = f'M{cx} 8 C{cx+44} 8 {cx+62} 60 {cx+60} 92 C{cx+58} 124 {cx-58} 124 {cx-60} 92 C{cx-62} 60 {cx-44} 8 {cx} 8 Z'
    inner = [f'<ellipse cx="{cx}" cy="82" rx="30" ry="38" fill="{p["light"]}"/>']
    if p["face"] == "spots":
        for (x, y, r) in [(-34, 50, 10), (36, 70, 12), (-20, 100, 7), (28, 104, 8), (4, 30, 6)]:
            inner.append(f'<circle cx="{cx+x}" cy="{y}" r="{r}" fill="{p["pattern"]}"/>')
    body_ = (f'  <defs><clipPath id="b"><path d="{outline}"/></clipPath></defs>\n'
             f'  <path d="{outline}" fill="{p["fur"]}"/>\n  <g clip-path="url(#b)">{"".join(inner)}</g>\n'
             f'  <path d="{outline}" fill="none" {stroke()}/>\n')
    write(f"{skin}_body", w, h, body_, f"{skin}: sitting body with belly")


def legs(skin, p):
    front = (f'  <path d="M12 6 L10 40 C4 60 56 60 50 40 L48 6" fill="{p["fur"]}" {stroke()}/>\n'
             f'  <path d="M24 52 L24 44 M36 52 L36 44" fill="none" {stroke(3)}/>\n')
    write(f"{skin}_leg_front", 60, 64, front, f"{skin}: front leg with a round paw")
    back = (f'  <ellipse cx="38" cy="26" rx="32" ry="19" fill="{p["fur"]}" {stroke()}/>\n'
            f'  <path d="M22 36 L24 28 M34 40 L35 31 M46 39 L46 30" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>\n')
    write(f"{skin}_foot_back", 76, 50, back, f"{skin}: back foot")
    tail(skin, p)


# A tail's centreline, from the base hidden behind the body to the tip, and its thickness: a thick wagging
# tail for most, curled over for the spitz breeds and the pug, a thin one with a pompom for the poodles.
TAILS = {
    "wag": ("M18 86 C13 60 20 32 42 17", 18),
    "curl": ("M18 86 C11 58 14 28 34 19 C50 12 56 34 41 38", 18),
    "pom": ("M20 86 C15 62 22 36 42 20", 11),
}
TAIL_KINDS = {"husky": "curl", "shiba": "curl", "pug": "curl", "poodle": "pom", "mint": "pom"}


def tail(skin, p):
    kind = TAIL_KINDS.get(skin, "wag")
    d, thick = TAILS[kind]
    tip = [float(v) for v in d.rsplit(" ", 2)[-2:]]
    body_ = (f'  <path d="{d}" fill="none" stroke="{INK}" stroke-width="{thick + 2 * W}" stroke-linecap="round"/>\n'
             f'  <path d="{d}" fill="none" stroke="{p["fur"]}" stroke-width="{thick}" stroke-linecap="round"/>\n')
    if p["face"] == "spots":
        body_ += f'  <circle cx="19" cy="58" r="5" fill="{p["pattern"]}"/>\n'
    if kind == "pom":
        body_ += f'  <circle cx="{tip[0]}" cy="{tip[1]}" r="13" fill="{p["ear"]}" {stroke()}/>\n'
    elif p["face"] in ("blaze", "husky"):
        body_ += f'  <circle cx="{tip[0]}" cy="{tip[1]}" r="{thick / 2}" fill="{p["light"]}"/>\n'
    write(f"{skin}_tail", 62, 86, body_, f"{skin}: {kind} tail, base at the bottom")


# Standing ears: a broad base and a round tip, leaning out from the head's corners. They are drawn leaning
# in their picture (the attachment is not rotated) so the picture, and the hit box measured on it, stays
# tight around the ear. EAR_BASE is where the middle of the base sits in the head's picture.
EAR_LEAN, EAR_LENGTH, EAR_HALF_BASE = 30, 78, 27
EAR_BASE = (32, 54)
EAR_BONE = (26, 55)  # the ear bone in the head's picture


def pointy_ear():
    """The left standing ear's outline and inner patch in its picture, the picture's size, and where the
    middle of its base lies in it."""
    L, B = EAR_LENGTH, EAR_HALF_BASE
    outer = [(-B, 0), (-B - 2, 0.45 * L), (-12, 0.85 * L), (-7, L - 5), (-3, L + 1), (3, L + 1), (7, L - 5),
             (12, 0.85 * L), (B + 2, 0.45 * L), (B, 0)]
    inner = [(x * 0.55, 8 + y * 0.72) for x, y in outer]
    t = math.radians(EAR_LEAN)
    lean = lambda pts: [(x * math.cos(t) - y * math.sin(t), -(x * math.sin(t) + y * math.cos(t))) for x, y in pts]
    outer, inner = lean(outer), lean(inner)
    m = W / 2 + 1
    x0, y0 = min(x for x, _ in outer) - m, min(y for _, y in outer) - m
    x1, y1 = max(x for x, _ in outer) + m, max(y for _, y in outer) + m
    path = lambda pts: ("M{:.1f} {:.1f} ".format(pts[0][0] - x0, pts[0][1] - y0) +
                        " ".join("C" + " ".join("{:.1f} {:.1f}".format(x - x0, y - y0) for x, y in pts[i:i + 3])
                                 for i in range(1, len(pts), 3)) + " Z")
    return path(outer), path(inner), (math.ceil(x1 - x0), math.ceil(y1 - y0)), (-x0, -y0)


def pointy_ear_place():
    """The left standing ear's attachment offset from its bone, in skeleton units."""
    _, _, (w, h), (bx, by) = pointy_ear()
    cx, cy = EAR_BASE[0] - bx + w / 2, EAR_BASE[1] - by + h / 2
    return u(cx - EAR_BONE[0]), u(EAR_BONE[1] - cy)


def ear(skin, p):
    kind = p["ears"]
    if kind == "floppy":
        d = "M20 6 C42 2 54 40 50 76 C47 100 12 102 8 80 C4 50 0 10 20 6 Z"
        body_ = f'  <path d="{d}" fill="{p["ear"]}" {stroke()}/>\n'
        write(f"{skin}_ear", 58, 104, body_, f"{skin}: floppy ear, hangs from the top")
    elif kind == "pointy":
        outer, inner, (w, h), _ = pointy_ear()
        body_ = (f'  <path d="{outer}" fill="{p["ear"]}" {stroke()}/>\n'
                 f'  <path d="{inner}" fill="{p["inner"]}"/>\n')
        write(f"{skin}_ear", w, h, body_, f"{skin}: standing ear with a round tip, leaning out")
    elif kind == "folded":
        body_ = f'  <path d="M6 12 C24 2 46 4 52 12 C50 30 40 44 26 48 C20 36 12 26 6 12 Z" fill="{p["ear"]}" {stroke()}/>\n'
        write(f"{skin}_ear", 58, 54, body_, f"{skin}: small folded ear")
    else:  # round, fluffy
        puffs = "".join(f'<circle cx="{32+18*math.cos(a)}" cy="{40+22*math.sin(a)}" r="14" fill="{p["ear"]}" {stroke()}/>'
                        for a in [i * math.pi / 3 for i in range(6)])
        body_ = f'  {puffs}\n  <ellipse cx="32" cy="40" rx="20" ry="24" fill="{p["ear"]}"/>\n'
        write(f"{skin}_ear", 64, 84, body_, f"{skin}: fluffy round ear")


def accessories():
    # Collars and other neckwear, one file per kind and colour.
    out = {}
    for skin, p in SKINS.items():
        kind, colour = p["collar"]
        name = f"{skin}_{kind}"
        if kind == "collar":
            b = (f'  <rect x="6" y="6" width="100" height="18" rx="9" fill="{colour}" {stroke()}/>\n'
                 f'  <circle cx="56" cy="32" r="10" fill="#ffd54f" {stroke(4)}/>\n')
            write(name, 112, 46, b, "collar with a round tag")
        elif kind == "bowtie":
            b = (f'  <path d="M56 22 L14 6 L14 40 Z M56 22 L98 6 L98 40 Z" fill="{colour}" {stroke()}/>\n'
                 f'  <circle cx="56" cy="23" r="9" fill="{shade(colour, 0.8)}" {stroke(4)}/>\n')
            write(name, 112, 46, b, "bow tie")
        elif kind == "scarf":
            b = (f'  <path d="M6 10 C40 26 72 26 106 10 L104 26 C72 40 40 40 8 26 Z" fill="{colour}" {stroke()}/>\n'
                 f'  <path d="M70 30 L86 64 L64 60 L60 32 Z" fill="{shade(colour, 0.85)}" {stroke()}/>\n')
            write(name, 112, 70, b, "knotted scarf")
        elif kind == "bandana":
            b = (f'  <path d="M6 8 L106 8 L56 64 Z" fill="{colour}" {stroke()}/>\n'
                 f'  <circle cx="40" cy="22" r="4" fill="#ffffff"/><circle cx="70" cy="22" r="4" fill="#ffffff"/>'
                 f'<circle cx="56" cy="40" r="4" fill="#ffffff"/>\n')
            write(name, 112, 70, b, "spotted bandana")
        else:  # pearls
            beads = "".join(f'<circle cx="{14+i*14}" cy="{14+6*math.sin(i*math.pi/7)}" r="7" fill="{colour}" {stroke(3)}/>'
                            for i in range(7))
            write(name, 112, 34, "  " + beads + "\n", "pearl necklace")
        out[skin] = name
    for skin, p in SKINS.items():
        if not p["hat"]:
            continue
        kind, colour = p["hat"]
        name = f"{skin}_{kind}"
        if kind == "bow":
            b = (f'  <path d="M40 28 L8 8 C2 22 2 36 8 48 Z M40 28 L72 8 C78 22 78 36 72 48 Z" fill="{colour}" {stroke()}/>\n'
                 f'  <circle cx="40" cy="28" r="10" fill="{shade(colour, 0.8)}" {stroke(4)}/>\n')
            write(name, 80, 56, b, "hair bow")
        elif kind == "party":
            b = (f'  <path d="M8 86 L34 8 L60 86 Z" fill="{colour}" {stroke()}/>\n'
                 f'  <path d="M16 62 L52 62 M22 42 L46 42" stroke="#42a5f5" stroke-width="8"/>\n'
                 f'  <path d="M8 86 L34 8 L60 86 Z" fill="none" {stroke()}/>\n'
                 f'  <circle cx="34" cy="8" r="7" fill="#ef5350" {stroke(3)}/>\n')
            write(name, 68, 94, b, "party hat")
        elif kind == "flower":
            petals = "".join(f'<circle cx="{36+16*math.cos(i*math.pi*2/5)}" cy="{34+16*math.sin(i*math.pi*2/5)}" r="12" '
                             f'fill="{colour}" {stroke(4)}/>' for i in range(5))
            b = f'  {petals}\n  <circle cx="36" cy="34" r="9" fill="#ffd54f" {stroke(4)}/>\n'
            write(name, 72, 68, b, "flower behind the ear")
        elif kind == "cap":
            b = (f'  <path d="M14 52 C14 14 74 14 74 52 Z" fill="{colour}" {stroke()}/>\n'
                 f'  <path d="M60 50 L104 50 C104 60 70 62 60 58 Z" fill="{shade(colour, 0.8)}" {stroke()}/>\n'
                 f'  <circle cx="44" cy="20" r="6" fill="#ffffff" {stroke(3)}/>\n')
            write(name, 110, 66, b, "baseball cap")
        else:  # crown
            b = (f'  <path d="M8 58 L8 18 L26 36 L44 8 L62 36 L80 18 L80 58 Z" fill="{colour}" {stroke()}/>\n'
                 f'  <circle cx="44" cy="44" r="6" fill="#e53935"/><circle cx="22" cy="46" r="4.5" fill="#42a5f5"/>'
                 f'<circle cx="66" cy="46" r="4.5" fill="#43a047"/>\n')
            write(name, 88, 66, b, "little crown")
    return out


def face_parts():
    eye = lambda x: (f'<ellipse cx="{x}" cy="26" rx="13" ry="16" fill="{INK}"/>'
                     f'<circle cx="{x+4}" cy="20" r="5" fill="#ffffff"/><circle cx="{x-4}" cy="31" r="2.5" fill="#ffffff"/>')
    write("eyes_open", 110, 52, "  " + eye(27) + eye(83) + "\n", "big shiny eyes")
    write("eyes_blink", 110, 52, f'  <path d="M14 28 Q27 36 40 28 M70 28 Q83 36 96 28" fill="none" {stroke()}/>\n',
          "eyes shut for a blink")
    write("eyes_happy", 110, 52, f'  <path d="M14 32 Q27 14 40 32 M70 32 Q83 14 96 32" fill="none" {stroke()}/>\n',
          "happy closed eyes")
    scared = lambda x: (f'<circle cx="{x}" cy="26" r="18" fill="#ffffff" {stroke(4)}/>'
                        f'<circle cx="{x}" cy="28" r="6" fill="{INK}"/>')
    write("eyes_scared", 110, 52, "  " + scared(27) + scared(83) + "\n", "wide frightened eyes")
    dead = lambda x: f'<path d="M{x-11} 15 L{x+11} 37 M{x+11} 15 L{x-11} 37" fill="none" {stroke()}/>'
    write("eyes_dead", 110, 52, "  " + dead(27) + dead(83) + "\n", "crossed-out eyes")
    sad = lambda x, s: (f'<ellipse cx="{x}" cy="30" rx="11" ry="13" fill="{INK}"/><circle cx="{x+3}" cy="25" r="4" fill="#ffffff"/>'
                        f'<path d="M{x-14} {12+s} L{x+14} {12-s}" fill="none" {stroke(4)}/>')
    write("eyes_sad", 110, 52, "  " + sad(27, -6) + sad(83, 6) + "\n", "sad eyes with tilted brows")
    # A big dog's nose on top of the snout, and mouths hanging from it under the nose's line.
    write("nose", 54, 40, f'  <path d="M5 13 C5 3 49 3 49 13 C49 27 33 36 27 36 C21 36 5 27 5 13 Z" fill="{INK}"/>\n'
          f'  <ellipse cx="17" cy="11" rx="7" ry="4" fill="#ffffff" opacity="0.7"/>\n', "big dog's nose")
    tongue = "#f06b84"
    philtrum = f'<path d="M36 14 L36 26" fill="none" {stroke(4)}/>'
    write("mouth_smile", 72, 48, f'  <path d="M28 30 C28 47 44 47 44 30 Z" fill="{tongue}" {stroke(4)}/>\n'
          f'  {philtrum}<path d="M12 24 Q24 38 36 26 Q48 38 60 24" fill="none" {stroke()}/>\n',
          "smile with the tongue out")
    write("mouth_open", 72, 48, f'  {philtrum}\n'
          f'  <path d="M14 22 Q36 32 58 22 C56 40 47 46 36 46 C25 46 16 40 14 22 Z" fill="#7a2e3b" {stroke(4)}/>\n'
          f'  <path d="M24 40 C26 32 46 32 48 40 C44 45 28 45 24 40 Z" fill="{tongue}"/>\n'
          f'  <path d="M36 34 L36 41" stroke="#c94a63" stroke-width="3" stroke-linecap="round"/>\n',
          "open panting mouth with tongue")
    write("mouth_scared", 72, 48, f'  {philtrum}<path d="M10 32 Q18 22 26 32 Q36 42 46 32 Q54 22 62 32" fill="none" {stroke()}/>\n',
          "wobbly frightened mouth")
    write("mouth_sad", 72, 48, f'  {philtrum}<path d="M16 40 Q36 20 56 40" fill="none" {stroke()}/>\n', "frown")
    write("mouth_o", 72, 48, f'  <ellipse cx="36" cy="32" rx="11" ry="13" fill="#7a2e3b" {stroke(4)}/>\n',
          "surprised round mouth")
    write("fx_sweat", 30, 44, f'  <path d="M15 4 C22 18 28 26 28 32 C28 40 2 40 2 32 C2 26 8 18 15 4 Z" fill="#81d4fa" {stroke(3)}/>\n',
          "sweat drop")
    write("fx_tear", 26, 36, f'  <path d="M13 4 C18 14 22 20 22 26 C22 32 4 32 4 26 C4 20 8 14 13 4 Z" fill="#4fc3f7" {stroke(3)}/>\n',
          "tear")
    write("fx_heart", 52, 46, f'  <path d="M26 42 C4 28 2 10 14 6 C20 4 24 8 26 12 C28 8 32 4 38 6 C50 10 48 28 26 42 Z" fill="#ff4d6d" {stroke(4)}/>\n',
          "heart")
    write("fx_note", 40, 50, f'  <path d="M14 38 L14 8 L34 4 L34 32" fill="none" {stroke()}/>\n'
          f'  <ellipse cx="10" cy="40" rx="8" ry="6" fill="{INK}"/><ellipse cx="30" cy="34" rx="8" ry="6" fill="{INK}"/>\n',
          "music note for story time")


# ---- skeleton ----

def u(px):
    return round(px / 100.0, 3)


BONES = [
    ("root", None, 0, 0), ("hip", "root", 0, 0.6), ("tail", "hip", 0.42, -0.05),
    ("leg_fl", "root", -0.25, 0.5), ("leg_fr", "root", 0.25, 0.5),
    ("foot_bl", "root", -0.48, 0.2), ("foot_br", "root", 0.48, 0.2),
    ("neck", "hip", 0, 0.62), ("head", "neck", 0, 0.12),
    ("ear_l", "head", -0.62, 0.82), ("ear_r", "head", 0.62, 0.82),
    ("eyes", "head", 0, 0.66), ("nose", "head", 0, 0.42), ("mouth", "head", 0, 0.22),
    ("fx", "head", 0.86, 0.86), ("collar", "neck", 0, 0.02), ("hat", "head", 0.1, 1.38),
]
SLOTS = [
    ("tail", "tail", "tail"), ("foot_bl", "foot_bl", "foot"), ("foot_br", "foot_br", "foot"),
    ("body", "hip", "body"), ("ear_l_back", "ear_l", "ear"), ("ear_r_back", "ear_r", "ear"),
    ("leg_fl", "leg_fl", "leg"), ("leg_fr", "leg_fr", "leg"), ("collar", "collar", "collar"),
    ("head", "head", "head"), ("ear_l", "ear_l", "ear"), ("ear_r", "ear_r", "ear"),
    ("eyes", "eyes", "open"), ("nose", "nose", "nose"), ("mouth", "mouth", "smile"),
    ("hat", "hat", "hat"), ("fx", "fx", ""),
]


def skin_entries(skin, p, collar):
    a = lambda sprite, x=0, y=0, r=0, sx=1, sy=1: {"sprite": f"Sprites/Dog/{sprite}", "x": x, "y": y,
                                                   "rotation": r, "scaleX": sx, "scaleY": sy}
    s = {
        "tail": {"tail": a(f"{skin}_tail", 0.14, 0.36)},
        "foot_bl": {"foot": a(f"{skin}_foot_back", -0.06, 0, 0, -1)},
        "foot_br": {"foot": a(f"{skin}_foot_back", 0.06, 0)},
        "body": {"body": a(f"{skin}_body", 0, 0.14)},
        "leg_fl": {"leg": a(f"{skin}_leg_front", 0, -0.24)},
        "leg_fr": {"leg": a(f"{skin}_leg_front", 0, -0.24)},
        "collar": {"collar": a(collar, 0, -0.08 if not collar.endswith(("scarf", "bandana")) else -0.2)},
        "head": {"head": a(f"{skin}_head", 0, 0.62)},
    }
    kind = p["ears"]
    if kind == "pointy":
        x, y = pointy_ear_place()
        s["ear_l_back"] = {"ear": a(f"{skin}_ear", x, y)}
        s["ear_r_back"] = {"ear": a(f"{skin}_ear", -x, y, 0, -1)}
    elif kind == "floppy":
        s["ear_l"] = {"ear": a(f"{skin}_ear", -0.06, -0.4, -12)}
        s["ear_r"] = {"ear": a(f"{skin}_ear", 0.06, -0.4, 12, -1)}
    elif kind == "folded":
        s["ear_l"] = {"ear": a(f"{skin}_ear", 0.02, -0.06, 10)}
        s["ear_r"] = {"ear": a(f"{skin}_ear", -0.02, -0.06, -10, -1)}
    else:
        s["ear_l"] = {"ear": a(f"{skin}_ear", -0.12, -0.34)}
        s["ear_r"] = {"ear": a(f"{skin}_ear", 0.12, -0.34, 0, -1)}
    if p["hat"]:
        kind, _ = p["hat"]
        rot = {"bow": -14, "party": 12, "crown": 8, "flower": -10, "cap": -6}[kind]
        s["hat"] = {"hat": a(f"{skin}_{kind}", 0, -0.02, rot)}
    return s


def default_skin():
    # The eyes sit a little above their bone and the nose and mouth below theirs, leaving the lower face
    # to the snout.
    a = lambda sprite, y=None: dict({"sprite": f"Sprites/Dog/{sprite}"}, **({"y": y} if y is not None else {}))
    return {
        "eyes": {n: a(f"eyes_{n}", 0.05) for n in ["open", "blink", "happy", "scared", "dead", "sad"]},
        "nose": {"nose": a("nose", -0.05)},
        "mouth": {n: a(f"mouth_{n}", -0.06) for n in ["smile", "open", "scared", "sad", "o"]},
        "fx": {n: a(f"fx_{n}") for n in ["sweat", "tear", "heart", "note"]},
    }


# ---- animations ----

def rot(*pairs):
    return {"rotate": [{"time": t, "value": v} for t, v in pairs]}


def tr(*triples):
    return {"translate": [{"time": t, "x": x, "y": y} for t, x, y in triples]}


def sc(*triples):
    return {"scale": [{"time": t, "x": x, "y": y} for t, x, y in triples]}


def merge(*dicts):
    out = {}
    for d in dicts:
        out.update(d)
    return out


def att(*pairs):
    return {"attachment": [{"time": t, "name": n} for t, n in pairs]}


def col(*pairs):
    return {"color": [{"time": t, "color": c} for t, c in pairs]}


def wag(period, angle, cycles=1):
    keys, t = [], 0.0
    for _ in range(cycles):
        keys += [(t, 0), (t + period / 4, angle), (t + period * 3 / 4, -angle)]
        t += period
    return rot(*(keys + [(t, 0)]))


def shake(duration, step, dx, dy=0.0):
    keys, t, sign = [], 0.0, 1
    while t < duration - 1e-6:
        keys.append((round(t, 3), dx * sign, dy * sign))
        sign = -sign
        t += step
    keys.append((duration, 0, 0))
    return tr(*keys)


def blink(at, eyes="open"):
    return att((0, eyes), (at, "blink"), (round(at + 0.12, 3), eyes))


def animations():
    A = {}
    # Idles: breathing, a happy wag, looking around, a little hop, sniffing.
    A["idle_0"] = {"bones": {"hip": sc((0, 1, 1), (1, 1.02, 1.04), (2, 1, 1)), "head": rot((0, 0), (1, 3), (2, 0)),
                             "tail": wag(1.0, 14, 2), "ear_l": rot((0, 0), (1, -4), (2, 0)), "ear_r": rot((0, 0), (1, 4), (2, 0))},
                   "slots": {"eyes": blink(1.5), "mouth": att((0, "smile"))}}
    A["idle_1"] = {"bones": {"tail": wag(0.4, 28, 3), "head": rot((0, 0), (0.3, 8), (0.9, 8), (1.2, 0)),
                             "ear_l": rot((0, 0), (0.3, -10), (0.6, 0), (0.9, -10), (1.2, 0)),
                             "hip": sc((0, 1, 1), (0.6, 1.02, 1.02), (1.2, 1, 1))},
                   "slots": {"mouth": att((0, "open")), "eyes": att((0, "happy"))}}
    A["idle_2"] = {"bones": {"head": rot((0, 0), (0.6, -10), (1.4, -10), (2.0, 10), (2.6, 10), (3.0, 0)),
                             "eyes": tr((0, 0, 0), (0.6, -0.07, 0), (1.4, -0.07, 0), (2.0, 0.07, 0), (2.6, 0.07, 0), (3.0, 0, 0)),
                             "tail": wag(1.5, 10, 2)},
                   "slots": {"eyes": blink(1.7), "mouth": att((0, "smile"))}}
    A["idle_3"] = {"bones": {"root": tr((0, 0, 0), (0.2, 0, 0.14), (0.4, 0, 0), (1.2, 0, 0)),
                             "hip": sc((0, 1, 1), (0.4, 1.08, 0.92), (0.55, 1, 1), (1.2, 1, 1)),
                             "ear_l": rot((0, 0), (0.2, -20), (0.45, 6), (0.7, 0)), "ear_r": rot((0, 0), (0.2, 20), (0.45, -6), (0.7, 0)),
                             "tail": wag(0.6, 22, 2)},
                   "slots": {"mouth": att((0, "open"), (0.7, "smile")), "eyes": att((0, "happy"), (0.7, "open"))},
                   "events": [{"time": 0.4, "name": "step"}]}
    A["idle_4"] = {"bones": {"head": merge(rot((0, 0), (0.5, -14), (1.5, -14), (2.0, 0)),
                                           tr((0, 0, 0), (0.5, 0, -0.1), (1.5, 0, -0.1), (2.0, 0, 0))),
                             "nose": sc((0, 1, 1), (0.6, 1.2, 0.9), (0.75, 1, 1), (0.9, 1.2, 0.9), (1.05, 1, 1), (2.0, 1, 1)),
                             "tail": wag(1.0, 8, 2)},
                   "slots": {"eyes": att((0, "open"), (0.6, "happy"), (1.5, "open")), "mouth": att((0, "smile"))}}
    # Fear grows: a start, then a loop; three levels.
    scared_face = {"eyes": att((0, "scared")), "mouth": att((0, "scared"))}
    A["scared_0"] = {"bones": {"root": tr((0, 0, 0), (0.15, -0.05, 0.22), (0.35, -0.08, 0), (0.5, -0.05, 0)),
                               "ear_l": rot((0, 0), (0.15, -30), (0.5, -15)), "ear_r": rot((0, 0), (0.15, 30), (0.5, 15)),
                               "tail": rot((0, 0), (0.3, -35))},
                     "slots": scared_face}
    A["scared_loop_0"] = {"bones": {"root": shake(0.6, 0.1, 0.02), "ear_l": rot((0, -15)), "ear_r": rot((0, 15)),
                                    "tail": rot((0, -35), (0.3, -28), (0.6, -35)),
                                    "eyes": tr((0, -0.04, 0), (0.3, 0.04, 0), (0.6, -0.04, 0))},
                          "slots": scared_face}
    A["scared_1"] = {"bones": {"hip": sc((0, 1, 1), (0.3, 1.06, 0.9)), "neck": tr((0, 0, 0), (0.3, 0, -0.12)),
                               "ear_l": rot((0, 0), (0.3, 25)), "ear_r": rot((0, 0), (0.3, -25)), "tail": rot((0, 0), (0.3, -50))},
                     "slots": merge(scared_face, {"fx": att((0.2, "sweat")), })}
    A["scared_loop_1"] = {"bones": {"hip": sc((0, 1.06, 0.9)), "neck": tr((0, 0, -0.12)),
                                    "head": rot((0, 0), (0.2, -8), (0.6, 8), (0.8, 0)), "root": shake(0.8, 0.08, 0.025),
                                    "ear_l": rot((0, 25)), "ear_r": rot((0, -25)), "tail": rot((0, -50))},
                          "slots": merge(scared_face, {"fx": merge(att((0, "sweat")),
                                                                   col((0, "FFFFFFFF"), (0.4, "FFFFFF66"), (0.8, "FFFFFFFF")))})}
    A["scared_2"] = {"bones": {"root": tr((0, 0, 0), (0.12, 0, 0.35), (0.3, 0, 0), (0.4, 0, 0)),
                               "leg_fl": rot((0, 0), (0.12, -40), (0.3, 0)), "leg_fr": rot((0, 0), (0.12, 40), (0.3, 0)),
                               "ear_l": rot((0, 0), (0.12, -50), (0.4, -30)), "ear_r": rot((0, 0), (0.12, 50), (0.4, 30))},
                     "slots": {"eyes": att((0, "scared")), "mouth": att((0, "o")), "fx": att((0, "sweat"))}}
    A["scared_loop_2"] = {"bones": {"root": shake(0.4, 0.05, 0.035, 0.01), "ear_l": rot((0, -30), (0.2, -45), (0.4, -30)),
                                    "ear_r": rot((0, 30), (0.2, 45), (0.4, 30)), "tail": rot((0, -55)),
                                    "head": sc((0, 1, 1), (0.2, 1.03, 0.97), (0.4, 1, 1))},
                          "slots": {"eyes": att((0, "scared")), "mouth": att((0, "o"), (0.2, "scared")),
                                    "fx": merge(att((0, "sweat")), col((0, "FFFFFFFF"), (0.2, "FFFFFF80"), (0.4, "FFFFFFFF")))}}
    A["die"] = {"bones": {"root": merge(rot((0, 0), (0.2, -10), (0.6, -90)), tr((0, 0, 0), (0.2, 0, 0.2), (0.6, -0.9, 0.62))),
                          "leg_fl": rot((0, 0), (0.6, -30)), "leg_fr": rot((0, 0), (0.6, 30)), "tail": rot((0, 0), (0.6, -60)),
                          "head": rot((0.6, 0), (0.8, -10), (1.0, -8))},
                "slots": {"eyes": att((0, "scared"), (0.3, "dead")), "mouth": att((0, "o"), (0.5, "sad")),
                          "body": col((0, "FFFFFFFF"), (1.0, "D8D8E8FF")), "head": col((0, "FFFFFFFF"), (1.0, "D8D8E8FF"))},
                "events": [{"time": 0.6, "name": "land"}]}
    happy = {"eyes": att((0, "happy")), "mouth": att((0, "open"))}
    A["win_0"] = {"bones": {"root": tr((0, 0, 0), (0.25, 0, 0.4), (0.5, 0, 0), (0.6, 0, 0)),
                            "hip": sc((0, 1, 1), (0.5, 1.1, 0.9), (0.6, 1, 1)), "tail": wag(0.3, 30, 2)},
                  "slots": happy, "events": [{"time": 0.25, "name": "bark"}]}
    A["win_loop_0"] = {"bones": {"root": tr((0, 0, 0), (0.2, 0, 0.12), (0.4, 0, 0), (0.8, 0, 0)), "tail": wag(0.4, 30, 2),
                                 "head": rot((0, 0), (0.4, 6), (0.8, 0))},
                       "slots": happy, "events": [{"time": 0.4, "name": "step"}]}
    A["win_1"] = {"bones": {"root": merge(rot((0, 0), (0.6, 360), (0.8, 360)),
                                          tr((0, 0, 0), (0.3, 0, 0.6), (0.6, 0, 0), (0.8, 0, 0)))},
                  "slots": happy, "events": [{"time": 0.6, "name": "bark"}]}
    A["win_loop_1"] = {"bones": {"leg_fr": rot((0, 0), (0.2, 150), (0.4, 120), (0.6, 150), (0.8, 120), (1.0, 0)),
                                 "head": rot((0, 0), (0.3, -8), (0.8, -8), (1.0, 0)), "tail": wag(0.5, 25, 2)},
                       "slots": {"eyes": att((0, "happy"), (0.5, "open"), (0.9, "happy")), "mouth": att((0, "open"))}}
    A["win_2"] = {"bones": {"root": tr((0, 0, 0), (0.3, 0, 0.5), (0.7, 0, 0), (1.0, 0, 0)),
                            "leg_fl": rot((0, 0), (0.3, -150), (0.7, 0)), "leg_fr": rot((0, 0), (0.3, 150), (0.7, 0)),
                            "fx": merge(tr((0, 0, 0), (1.0, 0.1, 0.4)), sc((0, 0.5, 0.5), (0.3, 1.2, 1.2), (1.0, 1, 1)))},
                  "slots": merge(happy, {"fx": merge(att((0, "heart")), col((0, "FFFFFFFF"), (0.7, "FFFFFFFF"), (1.0, "FFFFFF00")))}),
                  "events": [{"time": 0.3, "name": "bark"}]}
    A["win_loop_2"] = {"bones": {"hip": rot((0, 0), (0.15, 8), (0.45, -8), (0.6, 0)),
                                 "head": rot((0, 0), (0.15, -10), (0.45, 10), (0.6, 0)),
                                 "leg_fl": rot((0, 0), (0.15, -40), (0.3, 0)), "leg_fr": rot((0.3, 0), (0.45, 40), (0.6, 0)),
                                 "tail": wag(0.3, 30, 2)},
                       "slots": happy}
    A["lose"] = {"bones": {"neck": tr((0, 0, 0), (0.4, 0, -0.08), (1.6, 0, -0.08)),
                           "head": rot((0, 0), (0.4, -6), (1.0, -2), (1.6, -6)),
                           "ear_l": rot((0, 0), (0.4, 30), (1.6, 30)), "ear_r": rot((0, 0), (0.4, -30), (1.6, -30)),
                           "tail": rot((0, -30), (0.8, -25), (1.6, -30)),
                           "fx": tr((0, -0.55, -0.2), (1.2, -0.55, -0.55), (1.6, -0.55, -0.55))},
                 "slots": {"eyes": att((0, "sad")), "mouth": att((0, "sad")),
                           "fx": merge(att((0, "tear")), col((0, "FFFFFFFF"), (1.2, "FFFFFFFF"), (1.6, "FFFFFF00")))}}
    A["story"] = {"bones": {"head": rot((0, 0), (0.5, 6), (1.0, 0), (1.5, -6), (2.0, 0)),
                            "fx": tr((0, 0, 0), (2.0, 0.15, 0.35)), "tail": wag(1.0, 18, 2),
                            "leg_fr": rot((0, 0), (0.5, 40), (1.5, 40), (2.0, 0))},
                  "slots": {"mouth": att((0, "open"), (0.2, "smile"), (0.4, "open"), (0.6, "smile"), (0.8, "open"),
                                         (1.0, "smile"), (1.4, "open"), (1.6, "smile")),
                            "eyes": blink(1.2),
                            "fx": merge(att((0, "note")), col((0, "FFFFFF00"), (0.3, "FFFFFFFF"), (1.6, "FFFFFFFF"), (2.0, "FFFFFF00")))},
                  "events": [{"time": 0, "name": "talk"}, {"time": 1.0, "name": "talk"}]}
    return A


# ---- dog templates ----

DOGS = os.path.join(ASSETS, "Dogs")
ANIM_Y, ANIM_SCALE = -0.55, 0.62   # the rig's place and size inside a level's dog
# The solid dog, one for every skin: the levels are tuned on it, so a skin changes the art and the hit
# area, never how the dog weighs, stands or blocks. The head box spans the head and the pointed ears from
# where the body box ends; the ear tips stand 0.1 out at the sides and hats rise above it, which the hit
# area covers.
SOLID = [
    {"type": "Rigidbody2D", "bodyType": 1, "mass": 1, "constraints": 4},
    {"type": "BoxCollider2D", "size": [1.15, 1.0], "offset": [0, -0.05], "friction": 0.6},
    {"type": "BoxCollider2D", "size": [1.1, 0.8], "offset": [0, 0.82], "friction": 0.6},
]


def sprite_size(sprite):
    """A picture's size in skeleton units, read from the SVG this tool wrote."""
    with open(os.path.join(ASSETS, sprite + ".svg")) as f:
        head_ = f.read(300)
    w = float(head_.split('width="', 1)[1].split('"', 1)[0])
    h = float(head_.split('height="', 1)[1].split('"', 1)[0])
    return w / 100.0, h / 100.0


def setup_pictures(skin, p, collar):
    """Every picture of a skin's dog in the setup pose, as the four corners of its rectangle in the dog's
    local space (the rig's bones only translate in the setup pose)."""
    bone_at = {}
    for name, parent, x, y in BONES:
        px, py = bone_at[parent] if parent else (0.0, 0.0)
        bone_at[name] = (px + x, py + y)
    entries = skin_entries(skin, p, collar)
    defaults = default_skin()
    for slot, bone, attachment in SLOTS:
        a = entries.get(slot, {}).get(attachment) or defaults.get(slot, {}).get(attachment)
        if not a:
            continue
        w, h = sprite_size(a["sprite"])
        hx, hy = w * abs(a.get("scaleX", 1)) / 2, h * abs(a.get("scaleY", 1)) / 2
        r = math.radians(a.get("rotation", 0))
        bx, by = bone_at[bone]
        cx, cy = bx + a.get("x", 0), by + a.get("y", 0)
        yield [(ANIM_SCALE * (cx + dx * math.cos(r) - dy * math.sin(r)),
                ANIM_Y + ANIM_SCALE * (cy + dx * math.sin(r) + dy * math.cos(r)))
               for dx, dy in ((-hx, -hy), (hx, -hy), (hx, hy), (-hx, hy))]


def hit_boxes(skin, p, collar):
    """The dog's hit area: the tightest box around each picture, rounded outwards to a thousandth; a box
    inside another adds nothing and is left out."""
    boxes = []
    for corners in setup_pictures(skin, p, collar):
        xs, ys = [c[0] for c in corners], [c[1] for c in corners]
        boxes.append((math.floor(min(xs) * 1000) / 1000, math.floor(min(ys) * 1000) / 1000,
                      math.ceil(max(xs) * 1000) / 1000, math.ceil(max(ys) * 1000) / 1000))
    inside = lambda a, b: a != b and b[0] <= a[0] and b[1] <= a[1] and a[2] <= b[2] and a[3] <= b[3]
    kept = [b for i, b in enumerate(boxes)
            if not any(inside(b, o) or (b == o and j < i) for j, o in enumerate(boxes))]
    return [{"size": [round(x1 - x0, 3), round(y1 - y0, 3)], "offset": [round((x0 + x1) / 2, 4), round((y0 + y1) / 2, 4)]}
            for x0, y0, x1, y1 in kept]


def level_dog(skin, p, collar):
    return {
        "name": "Dog", "tag": "Dog", "layer": "Dog",
        "components": [dict(c) for c in SOLID] + [
            {"type": "TargetJoint2D", "maxForce": 2000, "enabled": False},
            {"type": "Dog", "itemTags": ["Item"], "effectDiePrefab": "Effects/DogBurst",
             "itemTickPrefab": "Effects/Tick", "itemXPrefab": "Effects/Cross",
             "myAnim": {"$ref": "Anim", "component": "DogAnimation"}},
            {"type": "DogHitArea", "boxes": hit_boxes(skin, p, collar)},
        ],
        "children": [{
            "name": "Anim", "transform": {"position": [0, ANIM_Y], "scale": [ANIM_SCALE, ANIM_SCALE]},
            "components": [
                {"type": "SkeletonAnimation", "skeletonData": "Skeletons/dog", "initialSkin": skin,
                 "animationName": "idle_0", "loop": True, "sortingOrder": 5},
                {"type": "DogAnimation", "idles": [f"idle_{i}" for i in range(5)],
                 "scareds": [f"scared_{i}" for i in range(3)], "scaredsLoop": [f"scared_loop_{i}" for i in range(3)],
                 "storys": ["story"], "dies": ["die"], "wins": [f"win_{i}" for i in range(3)],
                 "winsLoop": [f"win_loop_{i}" for i in range(3)], "loses": ["lose"]},
            ]}],
    }


def shop_dog(skin):
    # Drawn inside the interface, feet at the holder's centre: 190 interface units per skeleton unit.
    return {"name": skin, "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
         "anchoredPosition": [0, -150], "sizeDelta": [10, 10]},
        {"type": "SkeletonGraphic", "skeletonData": "Skeletons/dog", "initialSkin": skin, "animationName": "idle_0",
         "unitScale": 190, "raycastTarget": False},
        {"type": "DogAnimationShop", "isLoop": True, "animations": ["idle_0", "idle_1", "idle_3", "win_loop_0"]},
    ]}


def write_doc(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def use_assets(root):
    """Writes (and measures the pictures) under `root` instead of the tree's assets/."""
    global ASSETS, SKELETONS, SPRITES, DOGS
    ASSETS = root
    SKELETONS = os.path.join(ASSETS, "Skeletons")
    SPRITES = os.path.join(ASSETS, "Sprites", "Dog")
    DOGS = os.path.join(ASSETS, "Dogs")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", help="the folder standing in for assets/ (default: the tree's assets/)")
    args = parser.parse_args()
    if args.out:
        use_assets(os.path.abspath(args.out))
    os.makedirs(SPRITES, exist_ok=True)
    for skin, p in SKINS.items():
        head(skin, p)
        body(skin, p)
        legs(skin, p)
        ear(skin, p)
    collars = accessories()
    face_parts()
    # The dogs' hit areas are measured on the pictures just written.
    for skin, p in SKINS.items():
        write_doc(os.path.join(DOGS, skin + ".json"), level_dog(skin, p, collars[skin]))
        write_doc(os.path.join(DOGS, "Shop", skin + ".json"), shop_dog(skin))
    doc = {
        "bones": [dict({"name": n}, **({"parent": parent} if parent else {}), x=x, y=y) for n, parent, x, y in BONES],
        "slots": [dict(name=n, bone=b, **({"attachment": a} if a else {})) for n, b, a in SLOTS],
        "skins": dict({"default": default_skin()},
                      **{skin: skin_entries(skin, p, collars[skin]) for skin, p in SKINS.items()}),
        "events": ["bark", "step", "land", "talk"],
        "defaultAnimation": "idle_0",
        "animations": animations(),
    }
    write_doc(os.path.join(SKELETONS, "dog.json"), doc)


if __name__ == "__main__":
    main()
