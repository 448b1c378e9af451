"""Levels 56-60 of map 3, the last of them the map's set piece: see map3.py for the map's look and its
shared helpers."""
from map3 import box, cup, den, dusk, earlier_levels, lid, roof


def lure(L, share=100):
    """The last hive's clever bees all chase the point where the ink last touched something."""
    fields = L.children[-1]['overrides'][0]['fields']
    fields['beeSmartPercent'] = share
    fields['beeSmartTarget'] = [100, 0]
    return L


def feed_the_hole():
    L = dusk(56, time=8, draw=1, ink=3.0, star3=40, star2=15)
    L.ground(-7.0, style='slate')
    box(L, -0.6, -7.0, -0.1, 3.0, 'stone')
    L.item('NotDrawArea', -3.75, -1.0, scale=(2.1, 12.0))
    L.dog(-3.6, -7)
    box(L, 0.9, -7.0, 1.4, -5.0)
    box(L, 4.1, -7.0, 4.6, -5.0)
    L.water(1.4, -7.0, 4.1, -5.3, floor=0)
    L.hive(2.75, 0.0, left=True, waves=((5, 1.0), (5, 1.2)), vx=(0.0, 0.3), vy=(-1.5, -1.0), spread=0.1)
    lure(L)
    L.idea('bait')
    L.solve([(2.2, -4.0), (3.3, -4.0)])
    L.fails([(-2.6, -6.6), (-1.9, -6.6)])
    return L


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
    L.idea('ice')
    L.solve(lid(0.6, 2.2, y=-1.6))
    L.fails([(-3.6, 1.0), (-2.9, 1.0)])
    return L


def steer():
    # 56 prototype
    L = dusk(56, time=10, draw=1, ink=4.0, star3=40, star2=15)
    L.ink(pinned=True)
    L.ground(-7.0, style='slate')
    L.item('BlackHole', -2.6, -2.2)
    L.dog(1.2, -7)
    L.hive(-3.2, 4.2, waves=((8, 1.0), (8, 1.5)), smart=0, vx=(0.5, 1.5), vy=(-0.5, 0.5))
    L.idea('black hole')
    L.solve([(-1.2, 1.5), (-0.6, -0.5), (-0.6, -3.0)])
    L.fails([(2.6, -6.6), (3.4, -6.6)])
    return L


def last_light():
    # 60 prototype
    L = dusk(60, time=10, draw=2, ink=7.0, star3=38, star2=15)
    L.ink(pinned=True)
    L.ground(-7.0, x0=-4.6, x1=-3.0, style='slate')
    L.ground(-7.0, x0=-1.0, x1=1.4, style='slate')
    L.ground(-7.0, x0=3.6, x1=4.6, style='slate')
    L.item('Magma', 2.5, -7.25, scale=(1.1, 1.0))
    box(L, 1.4, -7.6, 3.6, -7.4)
    L.ice(-2.0, -7.5, count=2)
    roof_holes(L, [(-1.0, 0.0), (1.8, 3.2)], y=-1.6, kerbs=False)
    L.item('BlackHole', -0.5, -0.5)
    L.dog(-2.0, -7).dog(2.5, -3.6)
    L.hive(2.5, 4.2, waves=((8, 1.0), (8, 1.5)), smart=0, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    L.idea(['pinned ink', 'black hole', 'ice'], role='combines')
    L.solve([(1.6, -1.4), (2.5, -1.4), (3.4, -1.4)], [(3.55, -3.75), (1.5, -3.75)])
    L.fails([(1.8, -3.75), (3.2, -3.75)], [(-4.2, 2.0), (-3.4, 2.0)])
    return L


def into_the_pond():
    # 56 prototype
    L = dusk(56, time=9, draw=1, ink=9.0, star3=30, star2=10)
    L.ink(life_time=2.0)
    L.ground(-7.0, style='slate')
    box(L, -4.8, -7.0, -3.0, -1.0)
    box(L, 0.6, -7.0, 1.0, -4.6)
    box(L, 4.4, -7.0, 4.8, -4.6)
    L.water(1.0, -7.0, 4.4, -4.8, floor=0)
    L.dog(-2.2, 0.2)
    L.hive(-3.2, 4.2, waves=((8, 1.0), (8, 1.5)), smart=0, vx=(0.5, 1.5), vy=(-0.5, 0.5))
    L.idea(['vanishing ink', 'water'])
    L.solve([(-3.3, -0.85), (-1.1, -2.7), (1.0, -4.45)])
    L.fails([(-2.9, -6.6), (-1.9, -4.2), (-0.9, -6.6)])
    return L


def build_on_stone():
    # 57 prototype
    L = dusk(57, time=10, draw=1, ink=12.0, star3=33, star2=10)
    L.ground(-7.0, x0=-4.6, x1=-2.0, style='slate')
    L.ground(-7.0, x0=2.0, x1=4.6, style='slate')
    box(L, -3.0, -7.0, -2.0, -4.6)
    box(L, 2.0, -7.0, 3.0, -4.6)
    L.ice(0.0, -5.1, count=1, scale=(4.0, 1.0))
    L.dog(0.0, -4.6)
    L.hive(-3.2, 4.2, waves=((8, 1.0), (8, 1.5)), smart=0, vx=(0.5, 1.5), vy=(-0.5, 0.5))
    L.hive(3.2, 3.0, left=True, waves=((8, 1.0), (8, 1.5)), smart=0, vx=(0.5, 1.5), vy=(-0.5, 0.5))
    L.idea(['ice', 'drop'])
    from author import arc
    L.solve(arc(0.0, -4.55, 2.45, 180, 0))
    L.fails(arc(0.0, -4.55, 1.2, 180, 0))
    return L


def pin_the_plank():
    # 58 prototype
    L = dusk(58, time=10, draw=2, ink=8.0, star3=30, star2=10)
    L.ink(pinned=True)
    L.ground(-7.0, style='slate')
    L.item('Seesaw', 0.4, -5.96)
    box(L, 0.4, -3.2, 3.0, -2.8)
    box(L, 0.4, -5.6, 0.7, -3.2)
    L.item('Magma', 1.7, -3.45, scale=(0.8, 1.0), rotation=180)
    L.item('Box', -1.1, -3.6)
    L.item('NotDrawArea', 1.6, -4.55, scale=(1.8, 2.7))
    L.dog(1.6, -5.78)
    L.hive(3.4, 2.2, left=True, waves=((8, 1.0), (8, 1.5)), smart=0, vx=(0.5, 1.5), vy=(-1.0, 0.0))
    L.idea(['pinned ink', 'seesaw'])
    L.solve([(-1.8, -4.2), (-0.4, -4.2)], [(2.7, -3.35), (2.7, -6.95)])
    L.fails([(-4.0, -1.0), (-3.0, -1.0)], [(2.7, -3.35), (2.7, -6.95)])
    return L


def into_the_hole():
    # 59 prototype
    L = dusk(59, time=9, draw=1, ink=4.0, star3=40, star2=15)
    L.ink(life_time=2.5, pinned=True)
    L.ground(-7.0, style='slate')
    L.block(-2.9, -5.1, 4.8, 0.4, 'slate', rotation=-25)
    L.item('ThornBall', -4.4, -3.75)
    L.item('BlackHole', 1.2, -4.5)
    box(L, 2.0, -4.6, 4.8, -4.2)
    box(L, 2.0, -5.85, 2.4, -4.6)
    L.water(0.8, -7.0, 2.0, -5.7, floor=0)
    L.dog(3.5, -7)
    L.hive(3.4, 4.2, left=True, waves=((8, 1.0), (8, 1.5)), smart=0, vx=(0.5, 1.5), vy=(-1.0, 0.0))
    L.idea(['vanishing ink', 'black hole'])
    L.solve([(0.0, -6.95), (0.9, -6.35)])
    L.fails([(-4.0, 2.0), (-3.0, 2.0)])
    return L


def levels():
    mine = {L.number: L for L in (into_the_pond(), build_on_stone(), pin_the_plank(), into_the_hole(), last_light())}
    # Until their own levels land, the others stay as they were.
    return [mine.get(L.number, L) for L in earlier_levels() if 56 <= L.number <= 60]
