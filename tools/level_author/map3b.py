"""Levels 51-55 of map3: the black hole as a tool, a drop with nothing under it, ice that bees crack, water
and pinned ink at work. See map3.py for the map's look and its shared helpers."""
from map3 import box, cup, dusk, den, lid


def roof_holes(L, holes, y=-2.6, thick=0.6, kerbs=True, style='slate'):
    """A roof across the screen with a hole for each (x0, x1) in `holes`, each hole with a stone kerb on
    either side that keeps a lid from sliding off."""
    edges = [-4.6] + [x for h in holes for x in h] + [4.6]
    for a, b in zip(edges[::2], edges[1::2]):
        box(L, a, y, b, y + thick, style)
    if kerbs:
        for x0, x1 in holes:
            box(L, x0 - 0.5, y + thick, x0 - 0.3, y + thick + 0.3, 'stone')
            box(L, x1 + 0.3, y + thick, x1 + 0.5, y + thick + 0.3, 'stone')
    return L


def black_hole_skylight():
    # 51 The hungry skylight: the dog's cellar has two skylights and a black hole hovers over one of them.
    # Bees diving through that one pass through its pull and are swallowed; the other must be shut. Around
    # the dog nothing can be drawn, so only the roof can be worked on.
    L = dusk(51, time=10, draw=1, ink=4.0, star3=35, star2=10)
    L.ground(-7.0, style='slate')
    roof_holes(L, [(-3.9, -2.5), (1.5, 2.9)], y=-2.6)
    L.item('NotDrawArea', 0.0, -4.8, scale=(9.6, 4.4))
    L.item('BlackHole', 2.2, -1.1, scale=(1.2, 1.2))
    L.dog(0.2, -7)
    L.hive(-3.6, 4.2, waves=((6, 1.0), (6, 1.5)), smart=0, vx=(0.5, 1.5), vy=(-0.5, 0.5))
    L.tip('Black holes swallow bees!', y=2.6)
    L.idea('black hole', role='teaches')
    L.solve(lid(-3.9, -2.5, y=-2.6))
    L.fails(lid(1.5, 2.9, y=-2.6))
    return L


def ice_floor():
    # 52 The ice floor: the dog waits on a floor of ice over a magma pit. Any bee that reaches the floor
    # cracks it, so a shield round the dog is no use; the swarm must be shut in its den.
    L = dusk(52, time=10, draw=1, ink=5.0, star3=45, star2=20)
    L.ground(-7.0, style='slate')
    box(L, -1.9, -7.0, -1.4, -4.6)
    box(L, 1.4, -7.0, 1.9, -4.6)
    L.item('Magma', 0.0, -6.75, scale=(1.4, 1.0))
    L.ice(0.0, -5.1, count=3)
    L.dog(0.0, -4.6)
    bar = den(L, 2.6, 4.4, inner=2.2, ledge=0.6)
    L.hive(2.6, 3.5, left=True, waves=((8, 1.0), (8, 1.5)), smart=40, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    L.idea('ice')
    L.solve(bar)
    L.fails([(-4.2, 3.0), (-3.4, 3.0)])
    return L


def pinned_catch():
    # 53 Over the black hole: the dog hangs high over a black hole and drops when the bees come, and ink
    # here stays where it is drawn: one short stroke under the dog holds it, and the swarm rising from its
    # cup must be shut in.
    L = dusk(53, time=10, draw=2, ink=4.8, star3=20, star2=8)
    L.ground(-7.0, style='slate')
    L.item('BlackHole', -1.3, -5.4)
    L.dog(-1.3, -1.6)
    slot = cup(L, 2.9, -7.0, inner=2.2, wall=0.5)
    L.hive(2.9, -6.1, waves=((7, 1.0), (7, 1.5)), smart=50, vx=(-1.0, 1.0), vy=(0.5, 1.5))
    L.ink(pinned=True)
    L.idea(['pinned ink', 'black hole'])
    L.solve([(-2.2, -2.35), (-0.4, -2.35)], slot)
    L.fails([(-4.2, 2.0), (-3.6, 2.0)], slot)
    return L


def flooded_shaft():
    # 54 The flooded shaft: of the cellar's two skylights the right one opens into a shaft full of water,
    # so bees that dive down it drown before they reach the dog; the dry one must be shut. Nothing can be
    # drawn in the cellar.
    L = dusk(54, time=10, draw=1, ink=4.0, star3=35, star2=10)
    L.ground(-7.0, style='slate')
    roof_holes(L, [(-2.4, -1.0), (1.6, 3.0)], y=-2.6)
    box(L, 1.1, -5.4, 1.6, -2.6, 'stone')
    box(L, 3.0, -5.4, 3.5, -2.6, 'stone')
    L.water(1.6, -5.4, 3.0, -2.6, floor=0)
    L.item('NotDrawArea', -0.6, -4.8, scale=(8.4, 4.4))
    L.dog(0.3, -7)
    L.hive(-3.0, 4.2, waves=((7, 1.0), (7, 1.5)), smart=0, vx=(0.5, 1.5), vy=(-0.5, 0.5))
    L.idea('water')
    L.solve(lid(-2.4, -1.0, y=-2.6))
    L.fails(lid(1.6, 3.0, y=-2.6))
    return L


def the_drop():
    # 55 The drop: the floor has a gap with nothing under it, and the dog hangs over it until the bees set
    # off; a dog that falls off the screen is lost. A bridge resting on both edges catches it, and a bar
    # across the den's ledges keeps the swarm in.
    L = dusk(55, time=10, draw=2, ink=6.4, star3=12, star2=5)
    L.ground(-7.0, x0=-4.6, x1=-1.0, style='slate')
    L.ground(-7.0, x0=1.0, x1=4.6, style='slate')
    L.dog(0.0, -3.0)
    bar = den(L, -2.6, 4.4, inner=2.2, ledge=0.6)
    L.hive(-2.6, 3.5, waves=((7, 1.0), (7, 1.5)), smart=40, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    L.tip('A dog that falls off the screen is lost!', x=2.0, y=2.6)
    L.idea('drop', role='teaches')
    L.solve([(-1.7, -6.72), (0.0, -6.72), (1.7, -6.72)], bar)
    L.fails(bar, [(3.4, 3.0), (4.1, 3.0)])
    return L


def levels():
    return [black_hole_skylight(), ice_floor(), pinned_catch(), flooded_shaft(), the_drop()]
