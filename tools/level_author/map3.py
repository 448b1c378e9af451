"""Map 3, dusk on the slate cliffs: levels 41-60, the hardest of the game. Ink that fades (41-44) and ink
pinned where it is drawn (45-50), then the black hole as a tool and the drop (51-55), and the set piece that
combines them (60). This file holds the map's look and the helpers its parts share: map3a.py (41-50),
map3b.py (51-55) and map3c.py (56-60).
Feet of a dog at y; the dog stands 1.8 tall and 1.2 wide."""
from author import Level

FOLDER = 'Map3'


def dusk(number, **rules):
    return Level(number, background='dusk', **rules)


def box(L, x0, y0, x1, y1, style='slate'):
    """A terrain block given by two corners."""
    return L.block(round((x0 + x1) / 2, 3), round((y0 + y1) / 2, 3), round(x1 - x0, 1), round(y1 - y0, 1), style)


def roof(L, x0, x1, y=-3.6, thick=0.6, left=-4.6, right=4.6):
    """A slate roof from `left` to `right` with a hole from x0 to x1, and a stone kerb on each side of
    the hole that keeps a lid from sliding off."""
    box(L, left, y, x0, y + thick)
    box(L, x1, y, right, y + thick)
    box(L, x0 - 0.5, y + thick, x0 - 0.3, y + thick + 0.3, 'stone')
    box(L, x1 + 0.3, y + thick, x1 + 0.5, y + thick + 0.3, 'stone')
    return L


def lid(x0, x1, y=-3.6, thick=0.6):
    """The lid between the kerbs of a roof hole."""
    t = y + thick + 0.15
    return [(x0 - 0.25, t), ((x0 + x1) / 2, t), (x1 + 0.25, t)]


def den(L, x, top, inner=2.4, depth=3.2, wall=0.5, ledge=0.5):
    """A slate hood open downwards whose walls end in broad inward ledges, for a hive to hang in: a bar
    laid on the ledges shuts the swarm in. The walls reach into the roof so no bee slips through a seam.
    Returns the bar's two ends."""
    L.block(x, top + 0.25, inner + 2 * wall, 0.5, 'slate')
    for s in (-1, 1):
        L.block(x + s * (inner / 2 + wall / 2), top - depth / 2 + 0.25, wall, depth + 0.5, 'slate')
        L.block(x + s * (inner / 2 - ledge / 2), top - depth + 0.2, ledge, 0.4, 'stone')
    y = round(top - depth + 0.4 + 0.17, 3)
    return [(x - inner / 2 + 0.1, y), (x + inner / 2 - 0.1, y)]


def cup(L, x, floor, inner=2.4, depth=2.7, wall=0.5, margin=0.08):
    """A slate cup open upwards, for a hive to sit in, with a slot near its rim: stone lips above and
    ledges below, so a lid laid between them is neither lifted out by the swarm nor pushed down. The
    walls reach into the floor so no bee slips through a seam. Returns the lid's two ends."""
    L.block(x, floor - 0.25, inner + 2 * wall, 0.5, 'slate')
    for s in (-1, 1):
        L.block(x + s * (inner / 2 + wall / 2), floor + depth / 2 - 0.25, wall, depth + 0.5, 'slate')
        L.block(x + s * (inner / 2 - 0.2), floor + depth - 0.15, 0.4, 0.3, 'stone')
        L.block(x + s * (inner / 2 - 0.15), floor + depth - 0.9, 0.3, 0.3, 'stone')
    y = round(floor + depth - 0.52, 3)
    return [(x - inner / 2 + margin, y), (x + inner / 2 - margin, y)]


def levels():
    # Each part of the map lives in its own file; a part imports the helpers above.
    import map3a
    import map3b
    import map3c
    return map3a.levels() + map3b.levels() + map3c.levels()
