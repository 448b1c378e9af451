"""Map 2, the garden: levels 21-24. Hedges make rooms and hideouts with one way in; a short stroke that
closes that way, in the right place and in the right order, beats any shield drawn around the dog.
Feet of a dog at y; the dog stands 1.8 tall and 1.2 wide."""
from author import Level

FOLDER = 'Map2'


def garden(number, **rules):
    return Level(number, background='garden', **rules)


def rect(L, x0, y0, x1, y1, style='hedge'):
    """A block by its corners."""
    return L.block(round((x0 + x1) / 2, 3), round((y0 + y1) / 2, 3), x1 - x0, y1 - y0, style)


def hut(L, x0, x1, floor, ceiling, gap, style='hedge', walls=(True, True), base=None, t=0.5):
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


def lid(a, b, y, t=0.5):
    """A flat stroke from x=a to x=b lying just above a roof whose underside is at y."""
    return [(a, y + t + 0.25), (b, y + t + 0.25)]


def levels():
    out = []

    # 21 Skylight: the dog hides in a hut in the corner; its roof has a hole away from the dog.
    L = garden(21, time=10, ink=5, star3=45, star2=20)
    L.ground(-6.5, style='hedge')
    rect(L, -4.5, -4.1, -1.1, -3.6)
    rect(L, 0.5, -4.1, 2.6, -3.6)
    rect(L, 2.1, -6.5, 2.6, -4.1)
    L.dog(-3.4, -6.5).hive(3.3, 3.0, left=True, waves=((7, 1.0), (7, 1.5), (6, 1.5)), smart=30, vx=(1.0, 2.5))
    L.solve([(-1.6, -3.35), (1.0, -3.35)]).fails([(-4.0, -3.3), (-1.7, -3.3)])
    out.append(L)

    # 22 Rockfall: a rock hangs over the pit's skylight and rolls down a wedge into the dog; the lid must
    # take its weight.
    L = garden(22, time=11, ink=3.8, star3=35, star2=15)
    L.ground(-6.5, style='hedge')
    hut(L, -4.7, 0.3, -6.5, -3.9, (-1.9, -0.2), walls=(False, True))
    L.block(-1.0, -6.3, 1.8, 0.5, 'stone', rotation=25)
    L.item('Rock', -1.0, 1.5)
    L.dog(-3.2, -6.5).hive(3.5, 4.5, left=True, waves=((7, 1.0), (7, 1.5)), smart=30, vx=(0.5, 2.0))
    L.solve(lid(0.25, -2.2, -3.9)).fails(lid(-0.1, -2.0, -3.9))
    out.append(L)

    # 23 Twin huts: two dogs in two huts, each roof holed on the side the swarm comes from.
    L = garden(23, time=11, draw=2, ink=6.0, star3=35, star2=15)
    L.ground(-6.5, style='hedge')
    hut(L, -4.7, -0.3, -6.5, -3.9, (-2.2, -0.9), walls=(False, True), style='wood')
    hut(L, 0.3, 4.7, -6.5, -3.9, (0.9, 2.2), walls=(True, False), style='wood')
    L.dog(-3.4, -6.5).dog(3.4, -6.5)
    L.hive(-1.2, 4.5, waves=((7, 1.0), (7, 1.5)), smart=30, vx=(-1.0, 1.0))
    L.hive(1.2, 5.5, left=True, waves=((7, 1.5), (7, 1.5)), smart=30, vx=(-1.0, 1.0))
    L.solve(lid(-0.5, -2.6, -3.9), lid(0.5, 2.6, -3.9)).fails(lid(-0.5, -2.6, -3.9), [(3.0, -2.0), (3.6, -1.8), (4.0, -2.0)])
    out.append(L)

    # 24 Downdraft: a fan hangs upside down over the skylight and blows the swarm into the hut.
    L = garden(24, time=11, ink=3.8, star3=38, star2=18)
    L.ground(-6.5, style='hedge')
    hut(L, -4.7, 2.2, -6.5, -3.9, (0.1, 1.6), walls=(False, True))
    L.item('Fan', 0.85, -0.1, rotation=180)
    L.dog(-2.8, -6.5).hive(3.4, 3.5, left=True, waves=((7, 1.0), (7, 1.0), (7, 1.0)), smart=30, vx=(0.5, 2.0))
    L.solve(lid(2.15, -0.3, -3.9)).fails([(-3.6, -4.2), (-2.8, -3.9), (-2.0, -4.2)])
    out.append(L)
    return out
