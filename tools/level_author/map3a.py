"""Levels 41-50 of map 3, dusk on the slate cliffs: two new kinds of ink.

41-44 use vanishing ink: every stroke is gone a few seconds after play begins, so a stroke cannot stand
guard; it must do its one job (feed the spider, carry a bomb over a gap, hold a dog or a bomb up for a
moment) before it fades. The dogs shelter in slate caves the bees cannot enter, and the danger is inside
with them.
45-50 use pinned ink: strokes stay exactly where they are drawn, so a shelf, a post, a slide or a bar can
hang in mid-air, but nothing falls into place by itself either.
Feet of a dog at y; the dog stands 1.8 tall and 1.2 wide. See map3.py for the map's shared helpers."""
from map3 import box, den, dusk


def cave(L, ceiling=0.6, left=-4.8, right=4.8, floor=-7.0, thick=0.6, wall=0.4):
    """A slate cave from the floor up to `ceiling`, closed on every side, so the swarm outside only
    bounces off it; what threatens the dog is inside. Its walls stand on the screen's edges."""
    box(L, left - 0.4, ceiling, right + 0.4, ceiling + thick)
    box(L, left - 0.4, floor - 0.3, left + wall, ceiling)
    box(L, right - wall, floor - 0.3, right + 0.4, ceiling)
    return L


def bare_hood(L, x, top, inner=2.2, depth=3.2, wall=0.5):
    """A slate hood open downwards with no ledges at its foot: only pinned ink can close it. Returns the
    ends of a bar across its mouth."""
    L.block(x, top + 0.25, inner + 2 * wall, 0.5, 'slate')
    for s in (-1, 1):
        L.block(x + s * (inner / 2 + wall / 2), top - depth / 2 + 0.25, wall, depth + 0.5, 'slate')
    y = round(top - depth + 0.1, 3)
    return [(x - inner / 2 + 0.05, y), (x + inner / 2 - 0.05, y)]


def levels():
    out = []

    # 41 The spider in the tower: the dog hides from the swarm in a slate tower, but a spider hangs inside
    # it and, once play begins, drops straight down at the dog. It takes the first stroke it meets
    # instead; the ink fades soon after play begins, so the bait must hang where the spider meets it
    # at once, right under it.
    L = dusk(41, time=8, draw=1, ink=4, star3=55, star2=25)
    L.ink(life_time=0.8).idea('vanishing ink', 'teaches').tip('This ink soon fades!', x=2.85, y=-1.5)
    L.ground(-7.0, style='slate')
    box(L, -4.8, 5.0, 1.4, 5.6)  # the tower's roof
    box(L, -5.2, -7.3, -3.4, 5.0)
    box(L, 0.8, -7.3, 1.4, 5.0)
    L.item('Spider', -1.3, 4.2)
    L.dog(-1.3, -7)
    L.hive(3.2, 2.2, left=True, waves=((8, 1.0), (8, 1.5)), smart=30, vx=(0.5, 1.5), vy=(-1.0, 0.0))
    L.solve([(-1.9, 1.3), (-1.3, 1.3), (-0.7, 1.3)])
    L.fails([(-2.4, -4.6), (-1.3, -4.4), (-0.2, -4.6)])
    out.append(L)

    # 42 The bomb's road: a bomb rolls down the ramp once play begins and drops through the gap into the
    # dog's cellar, where it rolls on into the dog. A dome over the dog only holds it off until the ink
    # fades, and the fuse burns longer than that; a bridge over the gap sends the bomb along the upper
    # ledge to the far pocket, where the slate hides the dog from the blast.
    L = dusk(42, time=8, draw=1, ink=4, star3=40, star2=15)
    L.ink(life_time=2.0).idea('vanishing ink')
    L.ground(-7.0, style='slate')
    cave(L, ceiling=1.6)
    L.block(-4.0, 0.45, 1.2, 0.4, 'slate', rotation=-20)
    box(L, -4.4, -7.0, -3.1, 0.0)  # under the ramp, with a flat landing at its foot
    box(L, -1.7, -0.6, 3.2, -0.1)  # the upper ledge
    box(L, 3.2, -7.0, 4.4, -0.7)  # the far pocket's floor
    L.block(-1.0, -5.5, 5.0, 0.4, 'slate', rotation=-25)
    L.item('Bomb', -4.15, 1.05, fields={'time': 4, 'radius': 3})
    L.dog(1.6, -7)
    L.hive(2.0, 4.3, left=True, waves=((8, 1.0), (8, 1.5)), smart=30, vx=(0.5, 1.5), vy=(-1.0, 0.0))
    L.solve([(-3.4, 0.15), (-2.4, 0.1), (-1.4, 0.05)])
    L.fails([(0.4, -6.9), (1.6, -4.6), (2.8, -6.9)])
    out.append(L)

    # 43 Hold the dog: the dog sits in a slate hood hanging from the cave's roof and drops out of it when
    # play begins, just as a thorn ball rolls down the floor beneath. A wall in the ball's way only holds
    # it until the ink fades; a bar across the hood's ledges keeps the dog up while the ball goes by, and
    # lets it down once the ink is gone.
    L = dusk(43, time=8, draw=1, ink=4, star3=40, star2=15)
    L.ink(life_time=2.5).idea('vanishing ink')
    L.ground(-7.0, style='slate')
    cave(L, ceiling=0.6)
    L.block(-0.4, -6.6, 8.0, 0.4, 'slate', rotation=-6)
    L.block(-3.6, -4.6, 1.8, 0.4, 'slate', rotation=-30)
    box(L, -4.4, -7.0, -3.0, -5.1)
    box(L, 3.6, -7.3, 4.4, -6.9)
    hood = den(L, 0.8, 0.4, inner=1.8, depth=2.9, ledge=0.25)
    bar = [(0.0, hood[0][1]), (0.8, hood[0][1]), (1.6, hood[0][1])]
    L.item('ThornBall', -4.0, -3.8)
    L.dog(0.8, -1.75)
    L.hive(-2.4, 3.4, waves=((8, 1.0), (8, 1.5)), smart=30, vx=(0.5, 1.5), vy=(-1.0, 0.0))
    L.solve(bar)
    L.fails([(-1.2, -5.2), (-1.2, -6.6)])
    out.append(L)

    # 44 Two fuses: one bomb rolls down the ramp and would drop through the gap into the dog's cellar,
    # another hangs in a slate hood right over the dog and drops onto it when play begins. Only the hood's
    # bomb burns out before the ink fades: a bar holds it up until it has gone off, and a bridge sends the
    # other along the upper ledge to the far pocket.
    L = dusk(44, time=8, draw=2, ink=6, star3=35, star2=12)
    L.ink(life_time=2.5).idea('vanishing ink')
    L.ground(-7.0, style='slate')
    cave(L, ceiling=1.6)
    L.block(4.0, 0.45, 1.2, 0.4, 'slate', rotation=20)
    box(L, 3.1, -7.0, 4.4, 0.0)  # under the ramp, with a flat landing at its foot
    box(L, -3.2, -0.6, 1.7, -0.1)  # the upper ledge
    box(L, -4.4, -7.0, -3.2, -0.7)  # the far pocket's floor
    L.block(1.0, -5.5, 5.0, 0.4, 'slate', rotation=25)
    box(L, -2.5, -2.6, -2.3, -0.6)  # the hood under the ledge, with a small ledge at each foot
    box(L, -0.9, -2.6, -0.7, -0.6)
    box(L, -2.3, -2.6, -2.1, -2.3, 'stone')
    box(L, -1.1, -2.6, -0.9, -2.3, 'stone')
    L.item('Bomb', 4.15, 1.05, fields={'time': 4, 'radius': 3})
    L.item('Bomb', -1.6, -1.25, fields={'time': 2, 'radius': 1.5})
    L.dog(-1.6, -7)
    L.hive(-2.0, 4.3, waves=((8, 1.0), (8, 1.5)), smart=30, vx=(0.5, 1.5), vy=(-1.0, 0.0))
    bar = [(-2.2, -2.05), (-1.6, -2.05), (-1.0, -2.05)]
    L.solve([(3.4, 0.15), (2.4, 0.1), (1.4, 0.05)], bar)
    L.fails([(3.4, 0.15), (2.4, 0.1), (1.4, 0.05)], [(-4.0, 1.2), (-3.4, 1.2)])
    out.append(L)

    # 45 The shelf in the shaft: the dog waits at the top of a slate shaft and falls when play begins,
    # down past a window where the swarm comes in, into the magma at the bottom. Pinned ink stays where
    # it is drawn: a shelf across the shaft under the dog's feet holds it above the window.
    L = dusk(45, time=8, draw=1, ink=3, star3=40, star2=15)
    L.ink(pinned=True).idea('pinned ink', 'teaches').tip('Pinned ink stays put!', x=0.0, y=4.2)
    L.ground(-7.0, style='slate')
    box(L, -1.3, 2.2, 1.3, 2.7)  # the shaft's roof
    box(L, -1.3, -7.3, -0.8, 2.2)
    box(L, 0.8, -1.4, 1.3, 2.2)
    box(L, 0.8, -7.3, 1.3, -3.8)
    box(L, 0.8, -1.4, 3.4, -0.9)  # the alcove where the swarm waits, open onto the shaft
    box(L, 0.8, -4.3, 3.4, -3.8)
    box(L, 2.9, -3.8, 3.4, -1.4)
    L.item('Magma', 0.0, -6.75, scale=(0.8, 1.0))
    L.dog(0.0, 0.0)
    L.hive(2.2, -2.6, left=True, waves=((8, 1.0), (8, 1.5)), smart=40, vx=(1.0, 2.0), vy=(0.0, 1.0))
    L.solve([(-0.75, -0.15), (0.0, -0.15), (0.75, -0.15)])
    L.fails([(1.05, -1.5), (1.05, -2.6), (1.05, -3.7)])
    out.append(L)

    # 46 Next to the fuse: the dog stands on a slate pillar only as wide as itself, and a bomb burns on
    # the next pillar, a hand's width away; its blast kills whatever it can see and throws the dog. A
    # roof over both keeps the bomb in sight; a pinned roof whose legs hang beside the dog's pillar, one
    # of them down the slot between the pillars, hides the dog from the blast and the swarm alike.
    L = dusk(46, time=7, draw=1, ink=8, star3=20, star2=8)
    L.ink(pinned=True).idea('pinned ink')
    L.ground(-7.0, style='slate')
    box(L, -0.6, -7.0, 0.6, -4.0)
    box(L, 0.95, -7.0, 2.15, -4.0)
    L.item('Bomb', 1.45, -3.48, fields={'time': 3, 'radius': 3})
    L.dog(0.0, -4.0)
    L.hive(-2.8, 3.4, waves=((7, 1.0), (7, 1.5)), smart=30, vx=(0.5, 1.5), vy=(-1.0, 0.0))
    L.solve([(-0.75, -4.4), (-0.75, -2.05), (0.0, -1.9), (0.75, -2.05), (0.75, -4.3)])
    L.fails([(-1.0, -3.95), (-0.9, -2.0), (0.3, -1.7), (1.6, -2.0), (2.1, -3.9)])
    out.append(L)

    # 47 The stopper: in the dog's cave a thorn ball waits at the top of a long slate slope and rolls down
    # into the dog once play begins; nothing can be drawn near the dog. Plain ink laid on the slope only
    # slides down ahead of the ball, but a pinned stopper holds wherever it is drawn.
    L = dusk(47, time=8, draw=1, ink=3, star3=50, star2=20)
    L.ink(pinned=True).idea('pinned ink')
    L.ground(-7.0, style='slate')
    cave(L, ceiling=0.6)
    L.block(-0.9, -3.7, 7.6, 0.5, 'slate', rotation=-25)
    box(L, -4.4, -7.0, -3.0, -2.6)
    L.item('ThornBall', -3.6, -1.62)
    L.item('NotDrawArea', 2.1, -4.6, scale=(4.6, 4.8))
    L.dog(3.3, -7)
    L.hive(-2.4, 3.4, waves=((8, 1.0), (8, 1.5)), smart=30, vx=(0.5, 1.5), vy=(-1.0, 0.0))
    L.solve([(-2.85, -2.3), (-2.85, -1.9), (-2.85, -1.5)])
    L.fails([(0.6, -0.6), (1.6, -0.6), (2.6, -0.6)])
    out.append(L)

    # 48 The pull: in the dog's cave a black hole floats beside the dog and, once play begins, drags it in;
    # nothing can be drawn near the dog. A pinned wall between them holds the dog where plain ink would
    # be pushed along by the dog.
    L = dusk(48, time=8, draw=1, ink=4, star3=30, star2=10)
    L.ink(pinned=True).idea('pinned ink')
    L.ground(-7.0, style='slate')
    cave(L, ceiling=0.6)
    L.item('BlackHole', -1.9, -5.5, scale=(2.5, 2.5))
    L.item('NotDrawArea', 1.95, -4.6, scale=(4.1, 4.8))
    L.dog(2.0, -7)
    L.hive(-2.4, 3.4, waves=((8, 1.0), (8, 1.5)), smart=30, vx=(0.5, 1.5), vy=(-1.0, 0.0))
    L.solve([(-0.25, -6.95), (-0.25, -5.9), (-0.25, -4.9)])
    L.fails([(-3.0, -2.5), (-1.2, -2.2), (0.6, -2.5)])
    out.append(L)

    # 49 The slide into the pool: the dog waits in mid-air and falls when play begins, onto open ground
    # where the swarm finds it. Under the water of the pool beside it no bee can reach it; a pinned slide
    # steep enough to slip down, which plain ink could not hold up, sets it into the pool.
    L = dusk(49, time=8, draw=1, ink=6, star3=12, star2=5)
    L.ink(pinned=True).idea('pinned ink')
    L.ground(-7.0, style='slate')
    box(L, 1.0, -7.0, 1.3, -4.6)  # the pool's rim
    L.water(1.3, -7.0, 4.8, -4.7, floor=0)
    L.dog(-1.6, -0.8)
    L.hive(3.2, 3.4, left=True, waves=((8, 1.0), (8, 1.5)), smart=30, vx=(0.5, 1.5), vy=(-1.0, 0.0))
    L.solve([(-2.4, -1.2), (-0.5, -2.8), (1.5, -4.5)])
    L.fails([(-2.6, -6.95), (-1.6, -4.9), (-0.6, -6.95)])
    out.append(L)

    # 50 Two hoods: two dogs stand in the open, and a swarm waits in each of two slate hoods that have no
    # ledge at their foot, one high on the left and one lower on the right. A roof over both dogs costs
    # more ink than there is; a pinned bar across each hood's mouth stays where it is drawn and shuts
    # the swarm in.
    L = dusk(50, time=10, draw=2, ink=6, star3=25, star2=10)
    L.ink(pinned=True).idea('pinned ink')
    L.ground(-7.0, style='slate')
    L.dog(-1.6, -7).dog(1.6, -7)
    left = bare_hood(L, -2.9, 5.5)
    L.hive(-2.9, 4.6, waves=((8, 1.0), (8, 1.5)), smart=60, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    right = bare_hood(L, 2.9, 3.6)
    L.hive(2.9, 2.7, left=True, waves=((8, 1.0), (8, 1.5)), smart=60, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    L.solve(left, right)
    L.fails(left, [(2.4, -0.6), (3.4, -0.6)])
    out.append(L)
    return sorted(out, key=lambda L: L.number)
