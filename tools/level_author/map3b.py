"""Levels 51-60 of map3: the black hole as a tool, the bomb's blast as a tool, ice that bees crack, and the
map's finale. See map3.py for the map's look and its shared helpers."""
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
    # 53 Over the pit: the dog hangs over a magma pit and drops when the bees come, and ink here stays
    # where it is drawn: one short stroke under the dog catches it, and the swarm rising from its cup must
    # be shut in.
    L = dusk(53, time=10, draw=2, ink=4.8, star3=20, star2=8)
    L.ground(-7.0, style='slate')
    box(L, -3.4, -7.0, -2.9, -5.6)
    box(L, 0.3, -7.0, 0.8, -5.6)
    L.item('Magma', -1.3, -6.75, scale=(1.6, 1.0))
    L.dog(-1.3, -2.4)
    slot = cup(L, 2.9, -7.0, inner=2.2, wall=0.5)
    L.hive(2.9, -6.1, waves=((7, 1.0), (7, 1.5)), smart=50, vx=(-1.0, 1.0), vy=(0.5, 1.5))
    L.ink(pinned=True)
    L.idea('pinned ink')
    L.solve([(-2.2, -3.15), (-0.4, -3.15)], slot)
    L.fails([(-4.2, 2.0), (-3.6, 2.0)], slot)
    return L


def lure(L, share=100):
    """The last hive's clever bees all chase the point where the ink last landed (none the dog's)."""
    fields = L.children[-1]['overrides'][0]['fields']
    fields['beeSmartPercent'] = share
    fields['beeSmartTarget'] = [100, 0]
    return L


def bait():
    # 55 Bait: these bees chase the spot where fresh ink lands. Nothing can be drawn over the dog, and ink
    # dropped beside it only brings the swarm to it; dropped into the pond beyond the wall, it leads the
    # swarm under water.
    L = dusk(55, time=8, draw=1, ink=3.0, star3=40, star2=15)
    L.ground(-7.0, style='slate')
    box(L, -0.6, -7.0, -0.1, 3.0, 'stone')
    L.item('NotDrawArea', -3.75, -1.0, scale=(2.1, 12.0))
    L.dog(-3.6, -7)
    box(L, 0.9, -7.0, 1.4, -5.0)
    box(L, 4.1, -7.0, 4.6, -5.0)
    L.water(1.4, -7.0, 4.1, -5.3, floor=0)
    L.hive(2.75, 0.0, left=True, waves=((5, 1.0), (5, 1.2)), vx=(0.0, 0.3), vy=(-1.5, -1.0), spread=0.1)
    lure(L)
    L.tip('Bees chase where fresh ink lands!', y=2.6)
    L.idea('bait', role='teaches')
    L.solve([(2.2, -4.0), (3.3, -4.0)])
    L.fails([(-2.6, -6.6), (-1.9, -6.6)])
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


def levels():
    from map3 import earlier_levels
    mine = {L.number: L for L in (black_hole_skylight(), ice_floor(), pinned_catch(), bait(), ice_house())}
    # The levels not rebuilt yet keep their earlier form.
    return [mine.get(L.number, L) for L in earlier_levels() if 51 <= L.number <= 60]
