"""Levels 41-50 of map 3, dusk on the slate cliffs: two new kinds of ink.

41-44 use vanishing ink: every stroke is gone a few seconds after play begins, so a stroke cannot stand
guard against a swarm; it must do its one job before it fades (feed the spider, carry the dog into a
pool, catch a thorn ball over a hole, carry a crate over a nook), and what it leaves behind keeps the
bees off the dog.
45-50 use pinned ink: strokes stay exactly where they are drawn, so a shelf, a post, a slide or a door can
hang in mid-air or stand in the wind, but nothing falls into place by itself either.
Feet of a dog at y; the dog stands 1.8 tall and 1.2 wide. See map3.py for the map's shared helpers."""
from map3 import box, dusk


def cave(L, ceiling=0.6, left=-4.8, right=4.8, floor=-7.0, thick=0.6, wall=0.4):
    """A slate cave from the floor up to `ceiling`, closed on every side, so the swarm outside only
    bounces off it; what threatens the dog is inside. Its walls stand on the screen's edges."""
    box(L, left - 0.4, ceiling, right + 0.4, ceiling + thick)
    box(L, left - 0.4, floor - 0.3, left + wall, ceiling)
    box(L, right - wall, floor - 0.3, right + 0.4, ceiling)
    return L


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

    # 42 The plank to the pool: the dog hangs over the open slate and drops when play begins, and the
    # swarm finds it wherever it lands in the open; only under the water of the pool beside it are the
    # bees drowned before they reach it. A dome over the dog fades before the swarm is done. A plank
    # from the step to the pool's rim need only hold until the dog has landed on it and slid into the
    # water.
    L = dusk(42, time=8, draw=1, ink=6.5, star3=20, star2=8)
    L.ink(life_time=2.5).idea('vanishing ink')
    L.ground(-7.0, style='slate')
    box(L, -4.8, -7.0, -2.2, -1.0)  # the step, with a kerb on it
    box(L, -3.1, -1.0, -2.9, -0.7, 'stone')
    box(L, 0.6, -7.0, 1.0, -3.8)  # the pool's rim
    L.water(1.0, -7.0, 4.8, -4.0, floor=0)
    L.dog(-1.3, 0.6)
    L.hive(-3.4, 3.6, waves=((8, 1.0), (8, 1.5)), smart=30, vx=(0.5, 1.5), vy=(-1.0, 0.0))
    L.solve([(-2.75, -0.85), (-2.15, -0.85), (-0.65, -2.25), (0.85, -3.65)])
    L.fails([(-2.4, -6.95), (-1.3, -4.6), (-0.2, -6.95)])
    out.append(L)

    # 43 The cork: the dog shelters under a slate roof with a wide hole right over it, and the swarm
    # comes down through that hole. A plug of ink fades and lets the bees in. Once play begins a big
    # thorn ball rolls down the slope, along the roof and over the hole to the far wall; a strut of ink
    # leaning on the wall catches it at the hole's edge, and when the strut fades the ball, wider than
    # the hole, settles into it and corks it for good: every bee that comes down dies on its thorns.
    L = dusk(43, time=9, draw=1, ink=4, star3=30, star2=10)
    L.ink(life_time=3.5).idea('vanishing ink')
    L.ground(-7.0, style='slate')
    box(L, -4.8, -3.4, 0.8, -2.9)  # the roof, left of the hole
    box(L, 2.2, -3.4, 4.8, -2.9)  # and right of it
    box(L, -0.4, -7.0, 0.0, -3.4)  # the shelter's walls
    box(L, 3.0, -7.0, 3.4, -3.4)
    box(L, 4.0, -2.9, 4.8, 0.2)  # the wall that stops the ball past the hole
    L.block(-3.4, -1.65, 4.0, 0.4, 'slate', rotation=-38)
    L.item('ThornBall', -4.35, 0.35, scale=(1.8, 1.8))
    L.hive(1.5, 2.0, waves=((8, 1.0), (8, 1.5)), smart=0, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    L.dog(1.5, -7)
    L.solve([(2.4, -2.85), (3.2, -2.2), (3.95, -1.6)])
    L.fails([(0.7, -2.8), (1.5, -2.8), (2.3, -2.8)])
    out.append(L)

    # 44 The crate roof: the dog stands in a slate nook open to the sky, right under the swarm, and a
    # roof of ink over it fades long before the bees give up. A long crate hangs tilted in the air beside
    # the nook and drops to the ground once play begins. A chute of ink from the ledge over the nook to the
    # tall wall past it carries the crate across; when the chute fades, the crate drops onto the nook's
    # rims and is the roof that stays.
    L = dusk(44, time=8, draw=1, ink=7.5, star3=14, star2=5)
    L.ink(life_time=3.0).idea('vanishing ink')
    L.ground(-7.0, style='slate')
    box(L, 0.4, -7.0, 0.8, -4.6)  # the nook's walls
    box(L, 2.2, -7.0, 2.6, -4.6)
    box(L, 2.6, -7.0, 3.0, -2.6)  # the tall wall past the nook
    box(L, -2.5, -1.4, -1.6, -1.0)  # the ledge, with a kerb at its back
    box(L, -2.5, -1.0, -2.3, -0.7, 'stone')
    L.item('Box', 0.1, -1.3, scale=(2.2, 0.5), rotation=-42)
    L.dog(1.5, -7)
    L.hive(3.4, 2.6, left=True, waves=((8, 1.0), (8, 1.5)), smart=30, vx=(0.5, 1.5), vy=(-1.0, 0.0))
    L.solve([(-2.2, -0.85), (-1.5, -0.85), (0.5, -2.63), (2.5, -4.4)])
    L.fails([(0.3, -4.4), (1.5, -3.9), (2.5, -4.4)])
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

    # 50 The door in the wind: the dog shelters at the back of a long slate hall where nothing can be
    # drawn, and the swarm waits just outside its open doorway, where a fan blows along the floor into
    # the hall. Plain ink in the doorway would be blown into the hall; pinned ink stays where it is
    # drawn, so one post from the floor to the lintel shuts the doorway. A door drawn short leaves a gap
    # at the floor, and the wind blows the swarm through it.
    L = dusk(50, time=9, draw=1, ink=4.5, star3=16, star2=6)
    L.ink(pinned=True).idea('pinned ink')
    L.ground(-7.0, style='slate')
    box(L, -4.8, -3.4, 1.6, -2.9)  # the hall's roof
    L.item('NotDrawArea', -1.6, -5.15, scale=(5.6, 3.5))
    L.item('Fan', 4.2, -6.35, rotation=90)
    L.dog(-2.8, -7)
    L.hive(3.6, -4.4, left=True, waves=((8, 1.0), (8, 1.5)), smart=0, vx=(0.5, 1.5), vy=(-0.5, 0.5))
    L.solve([(1.4, -3.55), (1.4, -5.2), (1.4, -6.9)])
    L.fails([(1.4, -3.55), (1.4, -5.0), (1.4, -6.3)])
    out.append(L)
    return sorted(out, key=lambda L: L.number)
