"""Levels 51-60 of map3: the black hole as a tool, a drop with nothing under it, ice that bees crack, water
and pinned ink at work, and the map's finale. See map3.py for the map's look and its shared helpers."""
from map3 import box, cup, dusk, den, lid, roof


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


def over_the_hole():
    # 56 Over the black hole: the dog hangs high over a black hole and drops when the bees set off; ink
    # here stays where it is drawn, so a short stroke under the dog holds it, and a bar across the den's
    # ledges keeps the swarm in.
    L = dusk(56, time=10, draw=2, ink=4.9, star3=20, star2=8)
    L.ground(-7.0, style='slate')
    L.item('BlackHole', -1.4, -5.2)
    L.dog(-1.4, -1.2)
    bar = den(L, 2.5, 4.4, inner=2.2, ledge=0.6)
    L.hive(2.5, 3.5, left=True, waves=((7, 1.0), (7, 1.5)), smart=40, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    L.ink(pinned=True)
    L.idea('pinned ink')
    L.solve([(-2.3, -1.95), (-0.5, -1.95)], bar)
    L.fails(bar, [(3.4, -6.6), (4.2, -6.6)])
    return L


def nowhere_to_hide():
    # 58 Nowhere to hide: the dog sits on a floating ledge in a field where nothing can be drawn, between
    # a den high on the left and a cup low on the right; both swarms must be shut in at their source.
    L = dusk(58, time=11, draw=2, ink=9.4, star3=52, star2=25)
    L.ground(-7.0, style='slate')
    box(L, 0.4, -1.4, 2.8, -1.0)
    L.item('NotDrawArea', 1.6, 0.4, scale=(3.8, 3.6))
    L.dog(1.6, -1.0)
    high = den(L, -2.8, 5.6, inner=2.2, ledge=0.65)
    L.hive(-2.8, 4.7, waves=((8, 1.0), (8, 1.5)), smart=60, vx=(-0.5, 0.5), vy=(-1.0, -0.2))
    low = cup(L, 2.9, -7.0)
    L.hive(2.9, -6.1, left=True, waves=((7, 1.0), (7, 1.5)), smart=60, vx=(0.5, 1.5), vy=(0.2, 1.0))
    L.idea('no-draw')
    L.solve(low, high)
    L.fails(low, [(-0.6, 3.4), (0.4, 3.4)])
    return L


def two_rocks():
    # 59 Two rocks: two ramps lean towards each other over a gap, a rock at the top of each, and two dogs
    # wait in the gap's shadow. One bridge across the gap catches both rocks where they meet; a lid
    # shuts the swarm in its cup.
    L = dusk(59, time=10, draw=2, ink=7, star3=30, star2=15)
    L.idea('box')
    L.ground(-7.0, style='slate')
    L.block(-2.55, -2.05, 3.2, 0.4, 'slate', rotation=-12)
    L.block(2.55, -2.05, 3.2, 0.4, 'slate', rotation=12)
    L.item('Rock', -3.6, -1.2)
    L.item('Rock', 3.6, -1.2)
    L.dog(-0.75, -7).dog(0.75, -7)
    bar = cup(L, -3.3, -7.0, inner=2.2, wall=0.4)
    L.hive(-3.3, -6.1, waves=((7, 1.0), (7, 1.5)), smart=60, vx=(0.5, 1.5), vy=(0.2, 1.0))
    L.solve([(-1.3, -1.92), (0.0, -1.92), (1.3, -1.92)], bar)
    L.fails([(3.4, 3.0), (4.1, 3.0)], bar)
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


def ice_house():
    # 57 Thin ice over the drop: the dog waits on a pane of ice across a gap in the cellar's floor, far
    # from the skylight. A bee that gets into the cellar cracks the pane, so ink heaped round the dog is
    # no use: the skylight must be shut.
    L = dusk(57, time=12, draw=1, ink=3.2, star3=30, star2=10)
    L.ground(-7.0, x0=-4.6, x1=-3.0, style='slate')
    L.ground(-7.0, x0=-1.0, x1=4.6, style='slate')
    roof(L, 0.6, 2.2, y=-1.6)
    L.ice(-2.0, -7.5, count=2)
    L.item('NotDrawArea', 0.0, -4.3, scale=(9.6, 5.4))
    L.dog(-2.0, -7)
    L.hive(1.4, 3.6, waves=((8, 1.0), (8, 1.0), (8, 1.5)), smart=0, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    L.idea(['ice', 'drop'])
    L.solve(lid(0.6, 2.2, y=-1.6))
    L.fails([(-3.6, 1.0), (-2.9, 1.0)])
    return L


def finale():
    # 60 The last cellar: the dog waits on a pane of ice over a drop, under the right of two skylights, and
    # a black hole hovers over that one. Ink here is pinned where it is drawn and vanishes nine seconds
    # into play. The left skylight has no kerbs, so only pinned ink shuts it, and only until it vanishes:
    # by then the black hole must have swallowed the swarm, which it does only if the right skylight is
    # left open.
    L = dusk(60, time=11, draw=1, ink=4.0, star3=35, star2=10)
    L.ground(-7.0, x0=-4.6, x1=1.0, style='slate')
    L.ground(-7.0, x0=3.0, x1=4.6, style='slate')
    roof_holes(L, [(-2.9, -1.5), (1.3, 2.7)], y=-2.6, kerbs=False)
    L.item('BlackHole', 2.0, -1.1, scale=(1.2, 1.2))
    L.ice(2.0, -7.5, count=2)
    L.item('NotDrawArea', 0.0, -4.8, scale=(9.6, 4.4))
    L.dog(2.0, -7)
    L.hive(-3.6, 4.0, waves=((7, 1.0), (7, 1.5)), smart=0, vx=(0.5, 1.5), vy=(-0.5, 0.5))
    L.ink(life_time=9, pinned=True)
    L.idea(['vanishing ink', 'pinned ink', 'black hole', 'ice', 'drop'], role='combines')
    L.solve([(-3.1, -1.85), (-1.3, -1.85)])
    L.fails([(1.1, -1.85), (2.9, -1.85)])
    return L


def levels():
    return [black_hole_skylight(), ice_floor(), pinned_catch(), flooded_shaft(), the_drop(), over_the_hole(),
            ice_house(), nowhere_to_hide(), two_rocks(), finale()]
