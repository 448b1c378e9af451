"""Levels 56-60 of map 3: the map's inks and black hole meet the pond, the seesaw and the ice, and 60 is
the map's set piece. See map3.py for the map's look and its shared helpers.
Feet of a dog at y; the dog stands 1.8 tall and 1.2 wide."""
from author import arc
from map1 import roof as hood
from map3 import box, dusk, lid, roof
from map3b import roof_holes

# The seesaw item's pivot stands this far above the surface its stand rests on (assets/Items/Seesaw.json).
SEESAW_STAND = 1.04


def under_the_pond():
    # 56 Under the pond: the dog hangs beside a slate bluff and drops when play begins, and the ink here
    # fades soon after play begins, so nothing drawn can shelter it for the whole countdown. The pond can:
    # a slide from the bluff carries the falling dog over the pond's wall, and under water no bee reaches
    # it without drowning.
    L = dusk(56, time=9, draw=1, ink=9.0, star3=30, star2=10)
    L.ink(life_time=2.5)
    L.ground(-7.0, style='slate')
    box(L, -4.8, -7.0, -3.0, -1.0)  # the bluff the slide leans on
    box(L, 0.6, -7.0, 1.0, -4.6)  # the pond's walls, a little above its water
    box(L, 4.4, -7.0, 4.8, -4.6)
    L.water(1.0, -7.0, 4.4, -4.8, floor=0)
    L.dog(-2.2, 0.2)
    L.hive(-3.2, 4.2, waves=((8, 1.0), (8, 1.5)), smart=0, vx=(0.5, 1.5), vy=(-0.5, 0.5))
    L.idea(['vanishing ink', 'falling dog', 'water'])
    L.solve([(-3.3, -0.85), (-1.1, -2.7), (1.0, -4.45)])
    L.fails([(-2.9, -6.6), (-1.9, -4.2), (-0.9, -6.6)])
    return L


def build_on_stone():
    # 57 Build on stone: the dog stands on one slab of ice that bridges a magma pit between two slate
    # pillars, and swarms come from both sides. A bee that hits the slab anywhere cracks all of it, so a
    # shelter standing on the ice falls with it; an arch whose feet stand on the pillars, between their
    # stone lips, covers the dog and the whole slab.
    L = dusk(57, time=10, draw=1, ink=12.0, star3=33, star2=10)
    L.ground(-7.0, x0=-4.6, x1=-3.0, style='slate')
    L.ground(-7.0, x0=3.0, x1=4.6, style='slate')
    box(L, -3.0, -7.6, 3.0, -7.4)
    L.item('Magma', 0.0, -7.25, scale=(3.0, 1.0))
    box(L, -3.0, -7.4, -2.0, -4.6)
    box(L, 2.0, -7.4, 3.0, -4.6)
    # The lips keep the arch's feet on the pillars however the swarm knocks it.
    box(L, -3.0, -4.6, -2.8, -4.3, 'stone')
    box(L, 2.8, -4.6, 3.0, -4.3, 'stone')
    L.ice(0.0, -5.1, count=1, scale=(4.0, 1.0))
    L.dog(0.0, -4.6)
    # The low swarm flies in under any line laid across the dog's head.
    L.hive(-3.7, -1.6, waves=((8, 1.0), (8, 1.5)), smart=0, vx=(0.5, 1.5), vy=(-0.5, 0.0))
    L.hive(3.2, 3.0, left=True, waves=((8, 1.0), (8, 1.5)), smart=0, vx=(0.5, 1.5), vy=(-0.5, 0.5))
    L.idea('ice')
    L.solve(arc(0.0, -4.55, 2.45, 180, 0))
    L.fails(arc(0.0, -4.55, 1.2, 180, 0))
    return L


def pin_the_plank():
    # 58 Pin the plank: the dog sits on a seesaw under a magma ceiling, and a crate hangs over the plank's
    # far end. Once play begins the crate drops on that end and lifts the dog into the magma. Nothing can
    # be drawn round the dog, but pinned ink stays where it is drawn: a shelf under the crate holds it,
    # and a pinned wall closes the dog's open side to the swarm.
    L = dusk(58, time=10, draw=2, ink=8.0, star3=30, star2=10)
    L.ink(pinned=True)
    L.ground(-7.0, style='slate')
    L.item('Seesaw', 0.4, round(-7.0 + SEESAW_STAND, 3))
    box(L, 0.4, -3.2, 3.0, -2.8)  # the ceiling the magma hangs from
    box(L, 0.4, -5.6, 0.7, -3.2)  # its post, closing the dog's near side
    L.item('Magma', 1.7, -3.45, scale=(0.8, 1.0), rotation=180)
    L.item('Box', -1.1, -3.6)
    # Over the dog's half of the plank too, so no pinned stroke holds that half down.
    L.item('NotDrawArea', 1.6, -4.55, scale=(1.8, 2.7))
    L.dog(1.6, -5.78)
    L.hive(3.4, 2.2, left=True, waves=((8, 1.0), (8, 1.5)), smart=0, vx=(0.5, 1.5), vy=(-1.0, 0.0))
    L.idea(['pinned ink', 'seesaw'])
    wall = [(2.7, -3.35), (2.7, -6.95)]
    L.solve([(-1.8, -4.2), (-0.4, -4.2)], wall)
    L.fails([(-4.0, -1.0), (-3.0, -1.0)], wall)
    return L


def thin_ice():
    # 59 Thin ice over the drop: the dog waits on a pane of ice laid across a shaft in the cellar's floor,
    # far from the one skylight, and nothing is under the pane. A single bee that hits the pane cracks it
    # and the dog falls off the screen, so a shield round the dog is no use (the bees strike the ice
    # beside it): the skylight must be shut before the swarm finds it.
    L = dusk(59, time=12, draw=1, ink=3.2, star3=25, star2=10)
    L.ground(-5.6, x0=-4.6, x1=0.9, style='slate')
    L.ground(-5.6, x0=3.9, x1=4.6, style='slate')
    roof(L, -2.2, -0.6, y=-1.6)
    L.ice(2.4, -6.1, count=3)
    L.dog(2.4, -5.6)
    L.hive(-1.4, 3.6, waves=((8, 1.0), (8, 1.0), (8, 1.5)), smart=40, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    L.idea(['drop', 'ice'])
    L.solve(lid(-2.2, -0.6, y=-1.6))
    L.fails([(2.0, 1.0), (2.8, 1.0)])
    return L


def last_light():
    # 60 Last light: the map's set piece. Ink is pinned where it is drawn. One dog waits in the cellar on a
    # pane of ice over a drop, the other hangs under the right skylight over a magma pit and falls when
    # play begins. The swarm dives at both skylights: the black hole over the left one swallows every bee
    # that tries it, the right one has no kerbs, so only a pinned lid shuts it, and a pinned shelf must
    # catch the falling dog. A single bee inside cracks the ice.
    L = dusk(60, time=10, draw=2, ink=7.0, star3=50, star2=20)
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
    L.idea(['pinned ink', 'black hole', 'ice', 'drop', 'falling dog'], role='combines')
    # The shelf is drawn from the far wall inwards: its first touch is beside the dog, not under it.
    shelf = [(3.55, -3.75), (1.5, -3.75)]
    L.solve([(1.6, -1.4), (2.5, -1.4), (3.4, -1.4)], shelf)
    L.fails(shelf, [(-4.2, 2.0), (-3.4, 2.0)])
    return L


def levels():
    return [under_the_pond(), build_on_stone(), pin_the_plank(), thin_ice(), last_light()]
