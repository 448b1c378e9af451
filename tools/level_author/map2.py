"""Map 2, the garden: levels 21-40. Hedges make rooms and hideouts with one way in; a short stroke that
closes that way, in the right place and in the right order, beats any shield drawn around the dog. Inside
most huts nothing may be drawn, so the way in is shut from outside, and the hazard beside it (magma, ice,
a black hole, a thorn ball, a bomb, a spider) decides which stroke holds.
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


def earlier_levels():
    """The levels as they stood before this map was rebuilt; each part takes its own until it has its own."""
    return _earlier()


def _earlier():
    out = []

    # 21 Skylight: the dog hides in a hut in the corner; its roof has a hole away from the dog.
    L = garden(21, time=10, ink=4.6, star3=40, star2=20)
    L.ground(-6.5, style=G)
    rect(L, -4.5, -4.1, -1.1, -3.6)
    rect(L, 0.5, -4.1, 2.6, -3.6)
    rect(L, 2.1, -6.5, 2.6, -4.1)
    L.dog(-3.4, -6.5).hive(3.3, 3.0, left=True, waves=((7, 1.0), (7, 1.5), (6, 1.5), (6, 1.5)), smart=30, vx=(1.0, 2.5))
    L.solve([(-1.6, -3.35), (1.0, -3.35)]).fails([(-4.0, -3.3), (-1.7, -3.3)])
    out.append(L)

    # 22 Rockfall: a rock hangs over the pit's skylight and rolls down a wedge into the dog; the lid must
    # take its weight.
    L = garden(22, time=11, ink=3.8, star3=35, star2=15)
    L.ground(-6.5, style=G)
    hut(L, -4.7, 0.3, -6.5, -3.9, (-1.9, -0.2), walls=(False, True))
    L.block(-1.0, -6.3, 1.8, 0.5, 'stone', rotation=25)
    L.item('Rock', -1.0, 1.5)
    L.dog(-3.2, -6.5).hive(3.5, 4.5, left=True, waves=((7, 1.0), (7, 1.5)), smart=30, vx=(0.5, 2.0))
    L.solve(lid(0.25, -2.2, -3.9)).fails(lid(-0.6, -1.6, -3.9))
    out.append(L)

    # 23 Twin huts: two dogs in two huts, each roof holed on the side the swarm comes from.
    L = garden(23, time=11, draw=2, ink=6.0, star3=35, star2=15)
    L.ground(-6.5, style=G)
    hut(L, -4.7, -0.3, -6.5, -3.9, (-2.2, -0.9), walls=(False, True), style='wood')
    hut(L, 0.3, 4.7, -6.5, -3.9, (0.9, 2.2), walls=(True, False), style='wood')
    for x0 in (-2.95, -0.45, 0.2, 2.7):
        rect(L, x0, -3.4, x0 + 0.25, -3.05, 'wood')
    L.dog(-3.4, -6.5).dog(3.4, -6.5)
    L.hive(-1.2, 4.5, waves=((7, 1.0), (7, 1.5)), smart=30, vx=(-1.0, 1.0))
    L.hive(1.2, 5.5, left=True, waves=((7, 1.5), (7, 1.5)), smart=30, vx=(-1.0, 1.0))
    L.solve(lid(-0.5, -2.6, -3.9), lid(0.5, 2.6, -3.9)).fails(lid(-0.5, -2.6, -3.9), [(3.0, -2.0), (3.6, -1.8), (4.0, -2.0)])
    out.append(L)

    # 24 Downdraft: a fan hangs upside down over the skylight and blows the swarm into the hut.
    L = garden(24, time=11, ink=3.8, star3=38, star2=18)
    L.ground(-6.5, style=G)
    hut(L, -4.7, 2.2, -6.5, -3.9, (0.1, 1.6), walls=(False, True))
    L.item('Fan', 0.85, -0.1, rotation=180)
    L.dog(-2.8, -6.5).hive(3.4, 3.5, left=True, waves=((7, 1.0), (7, 1.0), (7, 1.0)), smart=30, vx=(0.5, 2.0))
    L.solve(lid(2.15, -0.3, -3.9)).fails([(-3.6, -4.2), (-2.8, -3.9), (-2.0, -4.2)])
    out.append(L)
    return out + [make(21 + len(out) + i) for i, make in enumerate(SHIPPED)]


def side_door(n):
    # Side door: the dog shelters under a hedge porch whose inside may not be drawn on; the swarm comes
    # low from the right, so the door is shut from outside with a plank leaning on the porch.
    L = garden(n, time=10, ink=4.0, star3=40, star2=15)
    L.ground(-6.5, style=G)
    rect(L, -4.6, -6.5, -4.1, -3.4, G)
    rect(L, -4.6, -3.9, -1.0, -3.4, G)
    rect(L, -1.5, -5.0, -1.0, -3.9, G)
    nodraw(L, -4.1, -6.5, -1.5, -3.9)
    L.dog(-3.0, -6.5).hive(3.3, -4.0, left=True, waves=((7, 1.0), (7, 1.5)), smart=30, vx=(1.5, 3.0), vy=(-0.5, 0.5))
    L.solve([(-0.85, -4.6), (0.35, -6.3)]).fails([(-3.9, -3.15), (-1.4, -3.15)])
    return L


def decoy(n):
    # Decoy: a spider hangs over the hut's skylight and carries off the first stroke it meets, so a
    # crumb for the spider goes on the shelf above before the lid goes on the roof.
    L = garden(n, time=11, draw=2, ink=5.5, star3=40, star2=15)
    L.ground(-6.5, style=G)
    hut(L, -4.7, 0.6, -6.5, -4.3, (-1.75, -0.1), style=G, walls=(False, True))
    rect(L, -2.3, 1.0, 0.6, 1.4, 'wood')
    rect(L, -2.55, -3.8, -2.25, -3.45, G)
    rect(L, 0.3, -3.8, 0.6, -3.45, G)
    nodraw(L, -4.6, -6.5, 0.1, -4.3)
    L.item('Spider', -0.85, 6.6)
    L.dog(-2.9, -6.5).hive(3.4, 3.0, left=True, waves=((8, 1.0), (8, 1.0), (8, 1.0), (8, 2.0)), smart=70, vx=(0.5, 2.0))
    L.solve([(-1.2, 1.65), (-0.5, 1.65)], lid(-2.15, 0.2, -4.3)).fails(lid(-2.15, 0.2, -4.3), [(-4.0, 2.0), (-3.4, 2.0)])
    return L


def trapdoor(n):
    # Trapdoor: the dog's tree house has a hatch in its floor and the hive sits below it.
    L = garden(n, time=10, ink=4.5, star3=35, star2=15)
    L.ground(-6.5, style=G)
    rect(L, -0.5, -0.15, 0.3, 0.1, 'wood')
    rect(L, 2.3, -0.15, 2.6, 0.1, 'wood')
    hut(L, -1.0, 4.6, -0.5, 1.45, None, style='wood', walls=(True, False), base=None)
    rect(L, -1.0, -1.0, 0.6, -0.5, 'wood')
    rect(L, 2.0, -1.0, 4.6, -0.5, 'wood')
    rect(L, 4.1, -1.0, 4.6, 1.45, 'wood')
    rect(L, 3.2, -6.5, 3.7, -1.0, 'wood')
    nodraw(L, -0.5, 0.1, 4.1, 1.45)
    nodraw(L, 2.6, -0.5, 4.1, 0.1)
    L.dog(3.45, -0.5).hive(0.6, -5.0, waves=((8, 1.0), (8, 1.0), (8, 1.0), (8, 2.0)), smart=70, vx=(0.2, 1.0), vy=(1.0, 2.5))
    L.solve([(-0.3, -0.33), (2.45, -0.33)]).fails([(1.8, 2.5), (3.8, 2.5)])
    return L


def hot_rim(n):
    # Hot rim: the skylight's far edge is a strip of magma, solid while the player draws but molten once the
    # bees come; a lid resting on it drops in, so the lid reaches over it to the hedge beyond.
    L = garden(n, time=12, ink=4.6, star3=29, star2=10)
    L.ground(-6.5, style=G)
    rect(L, -1.0, -6.5, -0.5, -3.9, G)
    rect(L, 4.1, -6.5, 4.6, -3.9, G)
    rect(L, -1.0, -3.9, 1.2, -3.4, G)
    rect(L, 3.9, -3.9, 4.6, -3.4, G)
    rect(L, 0.4, -3.4, 0.7, -3.05, G)
    rect(L, 4.3, -3.4, 4.6, -3.05, G)
    L.item('Magma', 3.45, -3.6, scale=(0.45, 1))
    nodraw(L, -0.5, -6.5, 4.1, -3.9)
    L.dog(1.0, -6.5).hive(-3.3, 4.5, waves=((8, 1.0), (8, 1.0), (8, 1.0), (8, 1.5)), smart=70, vx=(1.0, 2.5))
    L.solve([(0.8, -3.15), (4.2, -3.15)]).fails([(0.8, -3.15), (2.2, -3.15)])
    return L


def thin_ice(n):
    # Thin ice: half the hut's roof is ice, and the bees crack it; a lid that leans on the ice falls in with
    # it, so the lid spans the ice to the hedge.
    L = garden(n, time=11, ink=6.0, star3=30, star2=12)
    L.ground(-6.5, style=G)
    rect(L, -4.6, -6.5, -4.1, -2.9, G)
    rect(L, -4.6, -3.9, -1.6, -2.9, G)
    rect(L, 2.0, -3.9, 3.0, -2.9, G)
    rect(L, 2.5, -6.5, 3.0, -3.9, G)
    L.ice(1.0, -3.4, count=2)
    nodraw(L, -4.1, -6.5, 2.5, -3.9)
    L.dog(-3.2, -6.5).hive(3.4, 4.0, left=True, waves=((8, 1.0), (8, 1.0), (8, 1.5)), smart=40, vx=(1.0, 2.5))
    L.solve([(-2.0, -2.65), (2.4, -2.65)]).fails([(-2.0, -2.7), (-1.3, -2.7), (-0.8, -3.35), (2.6, -3.35)])
    return L


def thorn_chute(n):
    # Thorn chute: the hut's roof slopes down to its skylight and a thorn ball waits at the top; when the bees
    # come it rolls down, so the lid must bridge the skylight firmly enough to carry the ball across.
    L = garden(n, time=11, ink=4.8, star3=35, star2=15)
    L.ground(-6.5, style=G)
    rect(L, -1.4, -6.5, -0.9, -3.6, G)
    rect(L, 3.6, -6.5, 4.1, -3.6, G)
    slope(L, -4.2, -0.6, -0.9, -3.35, t=0.5)  # steep enough that the ball knocks a loose lid off
    rect(L, -1.4, -3.6, 0.9, -3.1, G)
    rect(L, 2.5, -3.6, 4.1, -3.1, G)
    nodraw(L, -0.9, -6.5, 3.6, -3.6)
    L.item('ThornBall', -3.6, 0.3)
    L.dog(2.75, -6.5).hive(3.5, 4.0, left=True, waves=((8, 1.0), (8, 1.0), (8, 1.5)), smart=60, vx=(0.5, 2.0))
    L.solve([(0.3, -2.85), (3.2, -2.85)]).fails([(0.75, -2.85), (2.65, -2.85)])
    return L


def fuse(n):
    # Fuse: a bomb sits by the skylight and rolls in when the bees come; the lid keeps it out and stands
    # between its blast and the dog.
    L = garden(n, time=9, ink=4.6, star3=33, star2=15)
    L.ground(-6.5, style=G)
    rect(L, -4.6, -6.5, -4.1, -3.6, G)
    rect(L, -0.1, -6.5, 0.4, -3.6, G)
    rect(L, -4.6, -3.6, -2.6, -3.1, G)
    rect(L, -0.7, -3.6, 1.3, -3.1, G)
    nodraw(L, -4.1, -6.5, -0.1, -3.6)
    L.block(0.9, -2.95, 0.8, 0.3, 'stone', rotation=20)
    L.item('Bomb', 1.0, -2.35, fields={'time': 8, 'radius': 3})
    L.dog(-3.4, -6.5).hive(3.3, 3.5, left=True, waves=((8, 1.0), (8, 1.0), (8, 1.0), (8, 1.5)), smart=70, vx=(0.5, 2.0))
    L.solve([(-3.1, -2.85), (-0.2, -2.85)]).fails([(-2.9, -2.85), (-1.0, -2.85)])
    return L


def nest(n):
    # Nest: the dog sits in a box on a pole with a skylight under a spider; the spider gets a crumb on the
    # branch above so that it leaves the lid alone.
    L = garden(n, time=11, draw=2, ink=5.0, star3=35, star2=15)
    L.ground(-6.5, style=G)
    rect(L, -0.3, -6.5, 0.2, -0.5, 'wood')
    hut(L, -2.0, 3.0, -0.5, 1.8, (0.8, 2.4), style='wood', base='wood')
    rect(L, 0.1, 2.3, 0.4, 2.65, 'wood')
    rect(L, 2.75, 2.3, 3.0, 2.65, 'wood')
    rect(L, 1.0, 4.4, 3.4, 4.8, 'wood')
    nodraw(L, -1.5, -0.5, 2.5, 1.8)
    L.item('Spider', 1.7, 7.9)
    L.dog(-0.6, -0.5).hive(3.5, 6.0, left=True, waves=((8, 1.0), (8, 1.0), (8, 1.0), (8, 2.0)), smart=70, vx=(0.5, 1.5))
    L.solve([(1.4, 5.05), (2.2, 5.05)], lid(0.45, 2.7, 1.8)).fails(lid(0.45, 2.7, 1.8), [(-4.0, 6.0), (-3.4, 6.0)])
    return L


def swallow(n):
    # Swallow: the hut has two skylights and a black hole hovers over one of them, eating every bee that
    # tries it and every lid drawn there; the other skylight is the one to shut.
    L = garden(n, time=10, ink=4.0, star3=35, star2=15)
    L.ground(-6.5, style=G)
    rect(L, -4.6, -6.5, -4.1, -3.4, G)
    rect(L, 4.1, -6.5, 4.6, -3.4, G)
    # The lid's skylight leaves it 0.5 of roof on either side, so the swarm cannot push it in;
    # the black hole's is no wider than the hole reaches, so no bee slips past its edge.
    rect(L, -4.6, -3.9, -2.6, -3.4, G)
    rect(L, -1.2, -3.9, 1.4, -3.4, G)
    rect(L, 2.6, -3.9, 4.6, -3.4, G)
    nodraw(L, -4.1, -6.5, 4.1, -3.9)
    L.item('BlackHole', 2.0, -2.6)
    L.dog(0.0, -6.5).hive(3.4, 4.0, left=True, waves=((8, 1.0), (8, 1.0), (8, 1.5)), smart=60, vx=(0.5, 2.0))
    L.hive(-3.4, 4.5, waves=((6, 2.0), (6, 1.5)), smart=60, vx=(0.5, 2.0))
    L.solve(lid(-3.1, -0.7, -3.9)).fails(lid(1.6, 2.4, -3.9))
    return L


def two_rooms(n):
    # Two rooms: two dogs share a long hut split by a hedge, each room with its own skylight, a hive on
    # either side; nothing may be drawn above the split, so each room needs its own lid, and the right one
    # must take the crate that drops on it.
    L = garden(n, time=11, draw=2, ink=7.0, star3=28, star2=10)
    L.ground(-6.5, style=G)
    rect(L, -4.6, -6.5, -4.1, -3.4, G)
    rect(L, 4.1, -6.5, 4.6, -3.4, G)
    rect(L, -0.25, -6.5, 0.25, -3.9, G)
    rect(L, -4.6, -3.9, -2.7, -3.4, G)
    rect(L, -1.0, -3.9, 1.0, -3.4, G)
    rect(L, 2.7, -3.9, 4.6, -3.4, G)
    nodraw(L, -4.1, -6.5, -0.25, -3.9)
    nodraw(L, 0.25, -6.5, 4.1, -3.9)
    nodraw(L, -0.5, -3.4, 0.5, 1.0)
    for x0 in (-3.45, -0.55, 0.3, 3.2):
        rect(L, x0, -3.4, x0 + 0.25, -3.05, G)
    L.item('Box', 1.85, -1.0)
    L.dog(-3.2, -6.5).dog(3.2, -6.5)
    L.hive(-3.4, 4.0, waves=((8, 1.0), (8, 1.0), (8, 1.5)), smart=60, vx=(0.5, 2.0))
    L.hive(3.4, 4.5, left=True, waves=((8, 1.5), (8, 1.0), (8, 1.5)), smart=60, vx=(0.5, 2.0))
    L.solve(lid(-3.1, -0.6, -3.9), lid(3.1, 0.6, -3.9)).fails([(-4.2, -1.0), (-3.4, -1.0)], [(3.4, -1.0), (4.2, -1.0)])
    return L


def three_sheds(n):
    # Three sheds: three dogs in three sheds at three heights, every skylight off to one side of its dog;
    # three short lids, and ink for little else. The nubs sit close to the skylights, so the lids cost
    # less ink than long lines dropped onto the roofs from above.
    L = garden(n, time=11, draw=3, ink=7.4, star3=38, star2=12)
    L.ground(-6.5, style=G)
    shed(L, -4.6, -1.2, -6.5, (-2.9, -1.9), nub=0.35)
    shed(L, -1.4, 1.9, -2.0, (0.1, 1.1), 'wood', 'wood', nub=0.35)
    shed(L, 1.4, 4.6, 1.5, (2.15, 3.15), G, G, nub=0.35)
    rect(L, 0.0, -6.5, 0.5, -2.5, 'wood')
    L.dog(-3.6, -6.5).dog(-0.6, -2.0).dog(3.6, 1.5)
    L.hive(0.0, 6.5, waves=((8, 1.0), (8, 1.0), (8, 1.0), (8, 1.5)), smart=70, vx=(-1.5, 1.5))
    L.solve(lid(-3.2, -1.6, -4.1), lid(-0.2, 1.4, 0.4), lid(1.85, 3.45, 3.9))
    L.fails(lid(-3.2, -1.6, -4.1), [(-4.0, 6.0), (-3.5, 6.0)], [(3.6, 6.0), (4.1, 6.0)])
    return L


def magma_strip(L, x0, x1, ceiling):
    """Magma lying flush in a roof whose underside is at `ceiling`, from x0 to x1."""
    return L.item('Magma', round((x0 + x1) / 2, 3), round(ceiling + 0.3, 3), scale=(round((x1 - x0) / 2, 3), 1))


def molten_pair(n):
    # Molten pair: two dogs, two sheds, and each skylight's far edge is magma; both lids reach past the
    # magma to the hedge.
    L = garden(n, time=11, draw=2, ink=9.0, star3=25, star2=10)
    L.ground(-6.5, style=G)
    c1 = shed(L, -4.6, -0.2, -6.5, (-3.4, -1.0))
    magma_strip(L, -1.9, -1.0, c1)
    c2 = shed(L, 0.4, 4.6, -2.5, (1.4, 3.8), G, G)
    magma_strip(L, 2.9, 3.8, c2)
    rect(L, 2.3, -6.5, 2.8, -3.0, G)
    nodraw(L, -0.2, -6.5, 0.4, 2.5)
    L.dog(-3.3, -6.5).dog(1.6, -2.5)
    L.hive(-3.4, 5.0, waves=((8, 1.0), (8, 1.0), (8, 1.0), (8, 1.5), (8, 1.5)), smart=70, vx=(0.5, 2.0))
    L.solve(lid(-3.85, -0.45, c1), lid(0.95, 4.25, c2)).fails(lid(-3.85, -1.5, c1), lid(0.95, 3.3, c2))
    return L


def spider_and_thorns(n):
    # Spider and thorns: a spider hangs over the skylight and a thorn ball waits up the sloped roof; the
    # spider gets a crumb, and the lid must carry the ball across.
    L = garden(n, time=11, draw=2, ink=6.0, star3=30, star2=12)
    L.ground(-6.5, style=G)
    c = shed(L, -1.4, 4.6, -6.5, (0.9, 2.5), nubs=(False, True))
    slope(L, -4.2, -1.6, -0.9, -3.35, t=0.5)
    rect(L, 0.4, 0.6, 2.9, 1.0, 'wood')
    L.item('ThornBall', -3.6, -0.7)
    L.item('Spider', 1.7, 7.4)
    L.dog(3.0, -6.5).hive(3.5, 4.0, left=True, waves=((8, 1.0), (8, 1.0), (8, 1.0), (8, 1.5)), smart=70, vx=(0.5, 2.0))
    L.solve([(1.3, 1.25), (2.1, 1.25)], lid(0.4, 3.1, c)).fails(lid(0.4, 3.1, c), [(-4.2, 3.0), (-3.4, 3.0)])
    return L


def black_hole_and_magma(n):
    # Black hole and magma: the dog's box on a pole has two skylights; a black hole eats whatever tries the
    # first, and the second is edged with magma, so the one lid reaches past the magma.
    L = garden(n, time=11, ink=4.6, star3=28, star2=10)
    L.ground(-6.5, style=G)
    rect(L, 0.0, -6.5, 0.5, -1.5, 'wood')
    c = 1.7
    rect(L, -4.1, -2.0, 4.1, -1.5, 'wood')
    rect(L, -4.1, -1.5, -3.6, c, 'wood')
    rect(L, 3.6, -1.5, 4.1, c, 'wood')
    rect(L, -4.1, c, -2.9, c + 0.5, 'wood')
    rect(L, -1.3, c, 0.3, c + 0.5, 'wood')
    rect(L, 3.0, c, 4.1, c + 0.5, 'wood')
    magma_strip(L, 2.1, 3.0, c)
    rect(L, -0.15, c + 0.5, 0.1, c + 0.85, 'wood')
    rect(L, 3.45, c + 0.5, 3.7, c + 0.85, 'wood')
    nodraw(L, -3.6, -1.5, 3.6, c)
    L.item('BlackHole', -2.1, c + 0.8)
    L.dog(-0.9, -1.5).hive(-1.0, 6.0, waves=((8, 1.0), (8, 1.0), (8, 1.0), (8, 1.0)), smart=70, vx=(-0.5, 1.5))
    L.solve(lid(0.15, 3.4, c)).fails(lid(0.15, 2.4, c))
    return L


def bomb_and_spider(n):
    # Bomb and spider: a spider hangs over the skylight and a bomb waits on the roof beside it; the spider
    # gets a crumb, and the lid keeps the bomb out and stands between its blast and the dog.
    L = garden(n, time=9, draw=2, ink=6.0, star3=30, star2=12)
    L.ground(-6.5, style=G)
    c = shed(L, -4.6, 0.6, -6.5, (-2.6, -0.9), nubs=(True, False))
    rect(L, 0.6, c, 2.0, c + 0.5, G)
    L.block(1.5, c + 0.65, 0.8, 0.3, 'stone', rotation=20)
    L.item('Bomb', 1.6, c + 1.25, fields={'time': 8, 'radius': 3})
    rect(L, -3.0, 1.4, -0.5, 1.8, 'wood')
    L.item('Spider', -1.75, 7.9)
    L.dog(-3.4, -6.5).hive(3.3, 4.0, left=True, waves=((8, 1.0), (8, 1.0), (8, 1.0), (8, 1.5)), smart=70, vx=(0.5, 2.0))
    L.solve([(-2.15, 2.05), (-1.35, 2.05)], lid(-3.05, -0.2, c)).fails(lid(-3.05, -0.2, c), [(-4.2, 3.0), (-3.4, 3.0)])
    return L


def finale(n):
    # Finale: two dogs in two sheds and a hive on each side; a spider hangs over the left skylight and the
    # right one is edged with magma: a crumb for the spider, then a lid for each shed.
    L = garden(n, time=12, draw=3, ink=9.0, star3=22, star2=8)
    L.ground(-6.5, style=G)
    c1 = shed(L, -4.6, -0.4, -6.5, (-2.7, -1.2))
    c2 = shed(L, 0.4, 4.6, -4.5, (1.4, 3.8), G, G)
    magma_strip(L, 2.9, 3.8, c2)
    rect(L, 2.3, -6.5, 2.8, -5.0, G)
    nodraw(L, -0.4, -6.5, 0.4, 2.5)
    rect(L, -3.2, 1.4, -0.7, 1.8, 'wood')
    L.item('Spider', -1.95, 7.9)
    L.dog(-3.6, -6.5).dog(1.6, -4.5)
    L.hive(-3.4, 5.0, waves=((8, 1.0), (8, 1.0), (8, 1.0), (8, 1.5)), smart=70, vx=(0.5, 2.0))
    L.hive(3.4, 5.5, left=True, waves=((8, 1.5), (8, 1.0), (8, 1.5)), smart=70, vx=(0.5, 2.0))
    L.solve([(-2.35, 2.05), (-1.55, 2.05)], lid(-3.15, -0.75, c1), lid(0.95, 4.25, c2))
    L.fails([(-2.35, 2.05), (-1.55, 2.05)], lid(-3.15, -0.75, c1), lid(0.95, 3.3, c2))
    return L

# Played in this order after the first four, from one plain lid to three strokes around a spider and magma.
SHIPPED = [side_door, trapdoor, thin_ice, hot_rim, thorn_chute, swallow, fuse, decoy, nest, two_rooms,
           black_hole_and_magma, three_sheds, molten_pair, spider_and_thorns, bomb_and_spider, finale]


def levels():
    # Each part of the map lives in its own file; a part imports the helpers above.
    import map2a
    import map2b
    return map2a.levels() + map2b.levels()
