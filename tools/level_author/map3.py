"""Map 3, dusk on the slate cliffs: levels 41-43, the hardest of the game. The dogs shelter under slate
roofs with one hole, and a spider hangs over that hole: when the bees set off it drops, takes the first
stroke it meets and carries it away. Any shield drawn around a dog is that stroke; the winning pair is a
short bait laid on the beam in the spider's path and a lid set between the kerbs of the hole.
Feet of a dog at y; the dog stands 1.8 tall and 1.2 wide."""
from author import Level, arc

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


def earlier_levels():
    """The levels as they stood before this map was rebuilt; each part takes its own until it has its own."""
    return _earlier()


def _earlier():
    out = []

    # 41 Spider over the shaft: the spider drops through the roof hole and takes the first stroke it
    # meets; a bait laid above the lid keeps the lid in place.
    L = dusk(41, time=10, draw=2, ink=6, star3=45, star2=25)
    L.ground(-7.0, style='slate')
    box(L, -4.6, -3.3, -1.6, -2.7)  # a hole too wide for the spider to plug with what it carries off
    box(L, 0.0, -3.3, 4.6, -2.7)
    box(L, -2.3, -2.7, -2.1, -2.4, 'stone')
    box(L, 0.5, -2.7, 0.7, -2.4, 'stone')
    box(L, -1.6, 1.2, 0.0, 1.6, 'wood')
    L.item('Spider', -0.8, 5.2)
    L.dog(-0.6, -7).hive(3.3, 4.0, left=True, waves=((8, 1.0), (8, 2.0)), smart=30, vx=(1.0, 2.5))
    L.solve([(-1.0, 1.75), (-0.2, 1.75)], [(-1.95, -2.55), (-0.8, -2.55), (0.35, -2.55)])
    L.fails([(-1.95, -2.55), (-0.8, -2.55), (0.35, -2.55)], [(3.0, 5.5), (3.8, 5.5)])
    out.append(L)

    # 42 Low hive: the swarm rises from a hive on the right and the spider waits over the hole of a
    # low roof; the dog is off-centre under it.
    L = dusk(42, time=11, draw=2, ink=6, star3=60, star2=30)
    L.ground(-7.0, style='slate')
    roof(L, -3.0, -1.8, y=-4.2)
    box(L, -3.9, 0.4, -2.1, 0.8, 'wood')
    L.item('Spider', -2.4, 4.8)
    L.dog(-2.9, -7).hive(3.4, -1.0, left=True, waves=((8, 1.0), (8, 2.0)), smart=40, vx=(1.0, 2.5), vy=(1.0, 2.5))
    L.solve([(-2.8, 0.95), (-2.0, 0.95)], lid(-3.0, -1.8, y=-4.2))
    L.fails(lid(-3.0, -1.8, y=-4.2), [(3.0, 6.5), (3.8, 6.5)])
    out.append(L)

    # 43 Two on the step: two dogs under one roof, the spider above the hole between them; the bait
    # goes on the beam first, then the lid.
    L = dusk(43, time=11, draw=2, ink=3.5, star3=36, star2=15)
    L.ground(-7.0, style='slate')
    box(L, 0.6, -7.0, 4.6, -6.2)
    roof(L, 0.0, 1.2, y=-3.4)
    box(L, -0.3, 2.2, 1.5, 2.6, 'wood')
    L.item('Spider', 0.6, 6.0)
    L.dog(-1.3, -7).dog(2.4, -6.2)
    L.hive(-3.3, 4.5, waves=((9, 1.0), (9, 1.5), (9, 1.5)), smart=60, vx=(1.0, 2.5))
    L.solve([(0.2, 2.75), (1.0, 2.75)], lid(0.0, 1.2, y=-3.4))
    L.fails(lid(0.0, 1.2, y=-3.4), [(-4.0, 6.5), (-3.2, 6.5)])
    out.append(L)

    # 44 Down the ramp: a rock waits at the top of a slate ramp and rolls off its low end onto the dog in
    # the nook below; a bridge from the ramp's end to the ledge on the wall catches it, and a bar shuts
    # the swarm in its den.
    L = dusk(44, time=10, draw=2, ink=6, star3=35, star2=15)
    L.ground(-7.0, style='slate')
    box(L, 4.0, -7.0, 4.4, -3.45)
    L.block(0.6, -2.9, 4.0, 0.4, 'slate', rotation=-12)
    L.item('Rock', -0.9, -1.85)
    bar = den(L, 2.2, 5.8, inner=2.2, ledge=0.65)
    L.hive(2.2, 4.9, left=True, waves=((8, 1.0), (8, 1.5)), smart=40, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    L.dog(2.4, -7)
    L.solve(bar, [(2.1, -2.84), (3.0, -3.04), (4.2, -3.3)])
    L.fails(bar, [(-4.2, -6.6), (-3.6, -6.6)])
    out.append(L)

    # 45 Under the fuse: two dogs either side of a bomb that burns on the open ground; its blast kills
    # every dog it can see, so an arch over the bomb hides it from both, and a bar shuts the den.
    L = dusk(45, time=10, draw=2, ink=9, star3=35, star2=15)
    L.ground(-7.0, style='slate')
    L.item('Bomb', 0.0, -6.45, fields={'time': 4, 'radius': 5})
    L.dog(-2.6, -7).dog(2.6, -7)
    bar = den(L, 0.0, 6.2)
    L.hive(0.0, 5.3, waves=((6, 1.0), (6, 1.5)), smart=40, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    L.solve(bar, [(-1.1, -6.86), (0.0, -5.4), (1.1, -6.86)])
    L.fails([(-1.1, -6.86), (0.0, -5.4), (1.1, -6.86)], [(-4.2, 2.6), (-3.6, 2.6)])
    out.append(L)

    # 46 The hole in the sky: the dog waits on a floating ledge under a black hole that swallows any roof
    # built over it; the swarm rises from a cup right below, and one lid in the cup's slot keeps it in.
    L = dusk(46, time=10, draw=1, ink=5, star3=50, star2=25)
    L.ground(-7.0, style='slate')
    box(L, -3.1, -0.8, -0.5, -0.4)
    L.item('BlackHole', -1.8, 3.45, scale=(1.4, 1.4))
    L.dog(-1.8, -0.4)
    slot = cup(L, -1.4, -6.5)
    L.hive(-1.4, -5.6, waves=((8, 1.0), (8, 1.5)), smart=50, vx=(-0.5, 0.5), vy=(1.0, 2.5))
    L.solve(slot)
    L.fails([(-2.9, 1.9), (-1.8, 2.1), (-0.7, 1.9)])
    out.append(L)

    # 47 Thin ice: one dog stands on a slab of ice over magma and a crate waits on a shelf over the far
    # end of the slab; once play starts anything that knocks the ice breaks it. A lid across the hole in
    # the shelf keeps the crate up, and a bar shuts the swarm in its den before it finds either dog.
    L = dusk(47, time=10, draw=2, ink=6, star3=30, star2=10)
    L.ground(-7.0, style='slate')
    box(L, -1.7, -7.0, -1.3, -5.1)
    box(L, 1.3, -7.0, 1.7, -5.1)
    L.item('Magma', 0.0, -6.75, scale=(1.3, 1.0))
    L.ice(0.0, -4.6, count=1, scale=(2.6, 1.0))
    L.dog(-0.6, -4.1).dog(3.3, -7)
    box(L, -0.95, -2.0, 0.05, -1.6)
    box(L, 1.45, -2.0, 2.45, -1.6)
    box(L, -0.35, -1.6, -0.15, -1.3, 'stone')
    box(L, 1.65, -1.6, 1.85, -1.3, 'stone')
    L.item('Box', 0.75, -0.7)
    # Fourteen bees crowd this den: its walls are thick enough that the crowd never squeezes one through.
    bar = den(L, -2.9, 6.4, inner=2.2, wall=0.8)
    L.hive(-2.9, 5.5, waves=((7, 1.0), (7, 1.5)), smart=40, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    L.solve(bar, [(-0.1, -1.45), (0.75, -1.45), (1.6, -1.45)])
    L.fails([(-4.3, 3.0), (-3.5, 3.0)], [(3.4, -3.6), (4.2, -3.6)])
    out.append(L)

    # 48 The downdraft: the dog sits in a cellar under a slate roof where nothing can be drawn, and a fan
    # turned downwards over the roof's hole blows the passing swarm down the hole; a lid between the
    # kerbs is the one stroke that helps.
    L = dusk(48, time=10, draw=1, ink=4, star3=40, star2=20)
    L.ground(-7.0, style='slate')
    roof(L, 1.6, 3.0, y=0.0)
    L.item('NotDrawArea', 0.0, -3.5, scale=(9.2, 7.0))
    L.item('Fan', 2.3, 3.6, rotation=180)
    L.dog(-3.0, -7)
    L.hive(3.6, 4.4, left=True, waves=((8, 1.0), (8, 1.5)), smart=50, vx=(1.0, 2.0), vy=(-1.0, 0.5))
    L.solve(lid(1.6, 3.0, y=0.0))
    L.fails([(-3.6, 2.6), (-2.8, 2.6)])
    out.append(L)

    # 49 Order on the ice: a thorn ball hangs over a hole in a roof whose rims are ice; below the hole a
    # slate chute leads to the dog, and a swarm sits in a cup in the same cellar. The lid over the hole
    # must be laid while the player still draws, because a stroke that lands on the ice once play has
    # begun breaks it; the cup's lid, drawn last, starts play.
    L = dusk(49, time=10, draw=2, ink=7, star3=39, star2=20)
    L.ground(-7.0, style='slate')
    box(L, -4.6, -2.6, -1.9, -2.0)
    box(L, 1.1, -2.6, 4.6, -2.0)
    L.ice(-1.4, -2.5, count=1).ice(0.6, -2.5, count=1)
    box(L, -1.9, -2.0, -1.7, -1.5, 'stone')
    box(L, 0.9, -2.0, 1.1, -1.5, 'stone')
    L.block(0.1, -5.1, 4.2, 0.4, 'slate', rotation=-50)
    L.item('ThornBall', -0.4, 1.2)
    L.dog(2.7, -7).dog(3.2, -2.0)
    slot = cup(L, -3.3, -6.5, inner=2.2, wall=0.4)
    L.hive(-3.3, -5.6, waves=((6, 1.0), (6, 1.5)), smart=50, vx=(0.5, 1.5), vy=(0.5, 1.5))
    cover = [(-1.62, -1.45), (-0.4, -1.45), (0.82, -1.45)]
    L.solve(cover, slot)
    L.fails(cover, [(3.4, 4.0), (4.2, 4.0)])
    out.append(L)

    # 50 Between two dens: two dogs share the ground under a black hole that swallows any roof over
    # them, and a den hangs on either side; each swarm must be shut in where it hangs.
    L = dusk(50, time=11, draw=2, ink=6, star3=35, star2=15)
    L.ground(-7.0, style='slate')
    L.item('BlackHole', 0.0, -3.2)
    L.dog(-1.6, -7).dog(1.6, -7)
    left = den(L, -2.9, 6.6, inner=2.2, ledge=0.65)
    L.hive(-2.9, 5.7, waves=((8, 1.0), (8, 1.5)), smart=60, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    right = den(L, 2.9, 4.2, inner=2.2, ledge=0.65)
    L.hive(2.9, 3.3, left=True, waves=((8, 1.0), (8, 1.5)), smart=60, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    L.solve(left, right)
    L.fails(left, [(2.4, 0.65), (3.4, 0.65)])
    out.append(L)

    # 51 Everything at once: a thorn ball at the top of a ramp over one dog, a bomb burning between the
    # two dogs and a swarm in its den. Three strokes: a bridge from the ramp's end to the pillar, a tent
    # over the bomb and a bar across the den.
    L = dusk(51, time=11, draw=3, ink=12, star3=25, star2=10)
    L.ground(-7.0, style='slate')
    box(L, 4.0, -7.0, 4.4, -3.45)
    L.block(0.6, -2.9, 4.0, 0.4, 'slate', rotation=-12)
    L.item('ThornBall', -0.9, -1.85)
    L.item('Bomb', -0.9, -6.45, fields={'time': 4, 'radius': 5})
    L.dog(-3.4, -7).dog(2.5, -7)
    bar = den(L, -2.4, 6.2, wall=0.8)  # walls thick enough that the crowd never squeezes a bee through
    L.hive(-2.4, 5.3, waves=((8, 1.0), (8, 1.5)), smart=50, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    bridge = [(2.1, -2.84), (3.0, -3.04), (4.2, -3.3)]
    tent = [(-2.2, -6.86), (-0.9, -5.2), (0.4, -6.86)]
    L.solve(bridge, tent, bar)
    L.fails(tent, bar, [(-4.2, -3.0), (-3.4, -3.0)])
    out.append(L)

    # 52 Three swarms: two dogs on floating ledges, a den high on the left, a den on the right and a cup
    # on the ground; every swarm must be shut in where it waits, with ink for little else.
    L = dusk(52, time=12, draw=3, ink=8, star3=15, star2=5)
    L.ground(-7.0, style='slate')
    box(L, -1.6, -1.6, 0.4, -1.2)
    box(L, 0.6, 1.8, 2.4, 2.2)
    L.dog(-0.6, -1.2).dog(1.5, 2.2)
    high = den(L, -3.0, 6.6, inner=2.2, ledge=0.65)
    L.hive(-3.0, 5.7, waves=((7, 1.0), (7, 1.5)), smart=60, vx=(-0.5, 0.5), vy=(-1.0, -0.2))
    side = den(L, 3.0, 0.6, inner=2.2, ledge=0.65)
    L.hive(3.0, -0.3, left=True, waves=((7, 1.0), (7, 1.5)), smart=60, vx=(-0.5, 0.5), vy=(-1.0, -0.2))
    low = cup(L, -2.6, -6.5)
    L.hive(-2.6, -5.6, waves=((6, 1.0), (6, 1.5)), smart=60, vx=(-0.5, 0.5), vy=(0.2, 1.0))
    L.solve(low, side, high)
    L.fails(low, side, [(-1.6, -0.4), (-0.6, -0.1), (0.4, -0.4)])
    out.append(L)

    # 53 The blast: a bomb burns behind a slate wall, out of the dog's sight, but its blast still throws
    # the dog into the magma pit beside it; a lid over the pit catches the dog, and a bar shuts the den.
    L = dusk(53, time=10, draw=2, ink=7, star3=30, star2=15)
    L.ground(-7.0, x0=-4.6, x1=-0.2, style='slate')
    box(L, -0.2, -8.0, 2.2, -7.8)
    box(L, 2.2, -8.0, 4.6, -5.0)
    box(L, 1.9, -7.2, 2.2, -7.0, 'stone')
    L.item('Magma', 1.0, -7.55, scale=(1.2, 1.0))
    box(L, -2.7, -7.0, -2.4, -5.7)
    L.item('Bomb', -3.6, -6.45, fields={'time': 4, 'radius': 3.2, 'force': 150})
    L.dog(-1.3, -7)
    bar = den(L, 2.6, 6.0, ledge=0.65)  # ledges broad enough that the swarm cannot tip the bar off
    L.hive(2.6, 5.1, left=True, waves=((8, 1.0), (8, 1.5)), smart=50, vx=(-0.5, 0.5), vy=(-1.0, -0.2))
    L.solve([(-0.6, -6.85), (0.75, -6.85), (2.1, -6.85)], bar)
    L.fails([(-4.3, -3.0), (-3.5, -3.0)], bar)
    out.append(L)

    # 54 The lift: the dog sits high on a broad ledge where nothing can be drawn, and the swarm rises
    # from a cup beneath it and only meets the ledge's underside; but a fan past the ledge's end lifts
    # any bee that drifts into its wind up to the dog. The cup's lid keeps them all in.
    L = dusk(54, time=11, draw=1, ink=4, star3=40, star2=20)
    L.ground(-7.0, style='slate')
    box(L, -4.6, 0.6, 1.2, 1.0)
    box(L, 1.9, -7.0, 2.5, -2.4)
    L.item('Fan', 2.2, -2.2)
    L.item('NotDrawArea', -1.7, 2.6, scale=(5.8, 3.2))
    L.dog(-2.4, 1.0)
    slot = cup(L, -1.2, -6.5)
    L.hive(-1.2, -5.6, waves=((8, 1.0), (8, 1.5)), smart=50, vx=(0.5, 2.0), vy=(0.5, 1.5))
    L.solve(slot)
    L.fails([(3.2, -6.6), (4.2, -6.6)])
    out.append(L)

    # 55 Three dogs and a rock: a rock hangs over an ice-rimmed hole in the roof with a chute below it
    # to one dog; a second dog sits on the roof and a third high on the right. A swarm waits in a cup in
    # the cellar and another in a den. The lid over the hole must go first, while the ice still holds
    # whatever lands on it; then the cup's lid and the den's bar.
    L = dusk(55, time=12, draw=3, ink=8, star3=15, star2=5)
    L.ground(-7.0, style='slate')
    box(L, -4.6, -2.6, -1.1, -2.0)
    box(L, 1.9, -2.6, 4.6, -2.0)
    L.ice(-0.6, -2.5, count=1).ice(1.4, -2.5, count=1)
    box(L, -1.1, -2.0, -0.9, -1.5, 'stone')
    box(L, 1.7, -2.0, 1.9, -1.5, 'stone')
    L.block(-0.1, -5.1, 4.2, 0.4, 'slate', rotation=50)
    L.item('Rock', 0.4, 1.2)
    box(L, 2.2, 2.0, 4.6, 2.4)
    L.dog(-2.7, -7).dog(-3.2, -2.0).dog(3.4, 2.4)
    slot = cup(L, 3.3, -6.5, inner=2.2, wall=0.6)  # no bee squeezes through to crack the ice
    L.hive(3.3, -5.6, left=True, waves=((7, 1.0), (7, 1.5)), smart=50, vx=(0.5, 1.5), vy=(0.2, 1.0))
    bar = den(L, -2.6, 6.4, inner=2.2, ledge=0.65)
    L.hive(-2.6, 5.5, waves=((7, 1.0), (7, 1.5)), smart=60, vx=(-0.5, 0.5), vy=(-1.0, -0.2))
    cover = [(-0.82, -1.45), (0.4, -1.45), (1.62, -1.45)]
    L.solve(cover, slot, bar)
    L.fails(cover, bar, [(-4.3, 3.0), (-3.5, 3.0)])
    out.append(L)

    # 56 The bomb in the hood: a bomb hangs in a small slate hood over two dogs; once play starts it
    # drops, rolls into a dog and goes off, unless a short bar across the hood's ledges holds it in.
    # The swarm rises from a cup on the left, so the second stroke is the cup's lid.
    L = dusk(56, time=10, draw=2, ink=4.2, star3=20, star2=8)
    L.ground(-7.0, style='slate')
    hood = den(L, 1.6, 3.0, inner=1.6, depth=2.0, ledge=0.45)
    L.item('Bomb', 1.6, 2.5, fields={'time': 5, 'radius': 4})
    L.dog(0.2, -7).dog(3.2, -7)
    slot = cup(L, -2.8, -6.5)
    L.hive(-2.8, -5.6, waves=((7, 1.0), (7, 1.5)), smart=50, vx=(0.5, 1.5), vy=(0.2, 1.0))
    L.solve(hood, slot)
    L.fails(hood, [(-4.3, 3.0), (-3.5, 3.0)])
    out.append(L)

    # 57 The glass house: the dog shelters in a house of ice that bees cannot break, but a stroke or a
    # falling rock that knocks it once play starts shatters it. The rock hangs over the hole in the slate
    # roof above, where the swarm comes down too; a lid between the kerbs, clear of the ice, stops both.
    L = dusk(57, time=12, draw=1, ink=3, star3=35, star2=15)
    L.ground(-7.0, style='slate')
    roof(L, 0.0, 1.4, y=-2.35)
    box(L, -1.7, -7.0, -0.7, -5.0, 'stone')
    box(L, 1.9, -7.0, 2.9, -5.0, 'stone')
    L.ice(0.6, -4.5, count=4)
    L.item('Rock', 0.7, 0.4)
    L.dog(0.6, -7)
    L.hive(3.4, 2.5, left=True, waves=((10, 1.0), (10, 1.5)), smart=80, vx=(0.5, 1.5), vy=(-1.0, 0.5))
    L.solve(lid(0.0, 1.4, y=-2.35))
    L.fails([(-4.3, 3.0), (-3.5, 3.0)])
    out.append(L)

    # 58 Nowhere to hide: the dog sits on a floating ledge in a field where nothing can be drawn, between
    # a den high on the left and a cup low on the right; both swarms must be shut in at their source.
    L = dusk(58, time=11, draw=2, ink=9, star3=55, star2=25)
    L.ground(-7.0, style='slate')
    box(L, 0.4, -1.4, 2.8, -1.0)
    L.item('NotDrawArea', 1.6, 0.4, scale=(3.8, 3.6))
    L.dog(1.6, -1.0)
    high = den(L, -2.8, 6.4, inner=2.2, ledge=0.65)
    L.hive(-2.8, 5.5, waves=((8, 1.0), (8, 1.5)), smart=60, vx=(-0.5, 0.5), vy=(-1.0, -0.2))
    low = cup(L, 2.9, -6.5)
    L.hive(2.9, -5.6, left=True, waves=((7, 1.0), (7, 1.5)), smart=60, vx=(0.5, 1.5), vy=(0.2, 1.0))
    L.solve(low, high)
    L.fails(low, [(-0.6, 3.4), (0.4, 3.4)])
    out.append(L)

    # 59 Two rocks: two ramps lean towards each other over a gap, a rock at the top of each, and two dogs
    # wait in the gap's shadow. One bridge across the gap catches both rocks where they meet; a lid
    # shuts the swarm in its cup.
    L = dusk(59, time=10, draw=2, ink=7, star3=30, star2=15)
    L.ground(-7.0, style='slate')
    L.block(-2.55, -2.05, 3.2, 0.4, 'slate', rotation=-12)
    L.block(2.55, -2.05, 3.2, 0.4, 'slate', rotation=12)
    L.item('Rock', -3.6, -1.2)
    L.item('Rock', 3.6, -1.2)
    L.dog(-0.75, -7).dog(0.75, -7)
    bar = cup(L, -3.3, -6.5, inner=2.2, wall=0.4)
    L.hive(-3.3, -5.6, waves=((7, 1.0), (7, 1.5)), smart=60, vx=(0.5, 1.5), vy=(0.2, 1.0))
    L.solve([(-1.3, -1.92), (0.0, -1.92), (1.3, -1.92)], bar)
    L.fails([(-1.3, -1.92), (0.0, -1.92), (1.3, -1.92)], [(3.6, -6.6), (4.3, -6.6)])
    out.append(L)

    # 60 Last light: three dogs, high, low and on a floating ledge; a bomb in a hood whose ledges are ice,
    # a swarm in a cup and another in a den. The hood's bar must be laid first, while the ice still
    # holds whatever lands on it, or the bomb drops among the dogs; then the cup's lid and the den's bar.
    L = dusk(60, time=12, draw=3, ink=7, star3=20, star2=8)
    L.ground(-7.0, style='slate')
    L.block(1.2, 3.85, 2.6, 0.5, 'slate')
    box(L, 0.15, 1.6, 0.65, 3.6)
    box(L, 1.75, 1.6, 2.25, 3.6)
    L.ice(0.625, 1.8, count=1, scale=(0.45, 0.4))
    L.ice(1.775, 1.8, count=1, scale=(0.45, 0.4))
    # The blast reaches a dog only once the bomb has dropped, and not the den's bar from the hood.
    L.item('Bomb', 1.2, 3.1, fields={'time': 5, 'radius': 3})
    box(L, 2.4, -2.6, 4.4, -2.2)
    box(L, -4.6, 0.8, -2.4, 1.2)
    L.dog(0.2, -7).dog(3.4, -2.2).dog(-3.5, 1.2)
    slot = cup(L, 3.2, -6.5, inner=2.2, wall=0.4)
    L.hive(3.2, -5.6, left=True, waves=((6, 1.0), (6, 1.5)), smart=60, vx=(0.3, 1.0), vy=(0.0, 0.6))
    bar = den(L, -2.8, 6.6, inner=2.2, ledge=0.65)
    L.hive(-2.8, 5.7, waves=((8, 1.0), (8, 1.5)), smart=60, vx=(-0.5, 0.5), vy=(-1.0, -0.2))
    hood = [(0.75, 2.17), (1.65, 2.17)]  # between the hood's walls, so all of it is drawn
    L.solve(hood, slot, bar)
    L.fails(hood, slot, [(3.0, 5.0), (3.8, 5.0)])
    out.append(L)
    return out


def levels():
    # Each part of the map lives in its own file; a part imports the helpers above.
    import map3a
    import map3b
    import map3c
    return map3a.levels() + [L for L in map3b.levels() if L.number <= 55] + map3c.levels()
