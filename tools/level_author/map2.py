"""Map 2, the garden: levels 21-40. Water that drowns bees and a dog that falls when play begins (21-30),
then a plank on a pivot and sideways wind (31-40), and the set piece that combines them (40). This file
holds the map's look and the helpers its parts share: map2a.py (21-30) and map2b.py (31-40).
Feet of a dog at y; the dog stands 1.8 tall and 1.2 wide."""
import math

from author import Level

FOLDER = 'Map2'
G = 'boxwood'  # the garden's own terrain: darker than the hedges painted behind it


def garden(number, **rules):
    return Level(number, background='garden', **rules)


def rect(L, x0, y0, x1, y1, style=G):
    """A block by its corners."""
    return L.block(round((x0 + x1) / 2, 3), round((y0 + y1) / 2, 3), x1 - x0, y1 - y0, style)


def hut(L, x0, x1, floor, ceiling, gap, style=G, walls=(True, True), base=None, t=0.5):
    """A room from x0 to x1 standing on `floor` (a platform of its own when `base` names a style), its roof's
    underside at `ceiling`, with a hole in the roof from gap[0] to gap[1] (None: no hole); walls inside x0/x1."""
    if base:
        rect(L, x0, floor - t, x1, floor, base)
    if walls[0]:
        rect(L, x0, floor, x0 + t, ceiling, style)
    if walls[1]:
        rect(L, x1 - t, floor, x1, ceiling, style)
    if gap is None:
        rect(L, x0, ceiling, x1, ceiling + t, style)
    else:
        if gap[0] > x0 + 0.05:
            rect(L, x0, ceiling, gap[0], ceiling + t, style)
        if gap[1] < x1 - 0.05:
            rect(L, gap[1], ceiling, x1, ceiling + t, style)
    return L


def slope(L, x0, y0, x1, y1, t=0.4, style='stone'):
    """A plank from (x0, y0) to (x1, y1), t thick."""
    angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
    return L.block(round((x0 + x1) / 2, 3), round((y0 + y1) / 2, 3), math.dist((x0, y0), (x1, y1)), t, style,
                   rotation=round(angle, 2))


def nodraw(L, x0, y0, x1, y1):
    """An area where no stroke may be drawn, by its corners."""
    return L.item('NotDrawArea', round((x0 + x1) / 2, 3), round((y0 + y1) / 2, 3),
                  scale=(round(x1 - x0, 2), round(y1 - y0, 2)))


def shed(L, x0, x1, floor, gap, style=G, base=None, height=2.4, nubs=(True, True), nub=0.5):
    """A hut whose inside may not be drawn on, with a skylight from gap[0] to gap[1] and nubs on the roof
    `nub` outside the skylight that hold a lid in place; returns the underside of its roof."""
    ceiling = floor + height
    hut(L, x0, x1, floor, ceiling, gap, style=style, base=base)
    nodraw(L, x0 + 0.5, floor, x1 - 0.5, ceiling)
    if nubs[0]:
        rect(L, gap[0] - nub - 0.25, ceiling + 0.5, gap[0] - nub, ceiling + 0.85, style)
    if nubs[1]:
        rect(L, gap[1] + nub, ceiling + 0.5, gap[1] + nub + 0.25, ceiling + 0.85, style)
    return ceiling


def lid(a, b, y, t=0.5):
    """A flat stroke from x=a to x=b lying just above a roof whose underside is at y."""
    return [(a, y + t + 0.25), (b, y + t + 0.25)]


def levels():
    # Each part of the map lives in its own file; a part imports the helpers above.
    import map2a
    import map2b
    return map2a.levels() + map2b.levels()
