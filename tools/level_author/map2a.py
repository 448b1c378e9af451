"""Levels 21-30 of map2, water and the falling dog. Bees drown in a pool and the dog is unharmed in it, so a
pool can shut a way into a hut or out of the swarm's den, or hide the dog itself; from level 25 the dog hangs
in the air and drops when play begins, so it must be caught, or steered into the water. See map2.py for the
map's look.
Feet of a dog at y; the dog stands 1.8 tall and 1.2 wide."""
from map1 import chute
from map2 import G, garden, nodraw, rect, slope


def flooded_door(n):
    # The dog's hut has a door on either side, and the left one is sunk under the pond: the bees that try
    # it drown, so only the right door needs shutting.
    L = garden(n, time=10, ink=4.0, star3=40, star2=20)
    L.ground(-6.5, style=G)
    rect(L, -4.6, -6.5, -4.2, -4.3)            # the pond's far bank
    rect(L, -1.6, -5.0, -1.1, -3.5)            # the left wall, its door under water
    rect(L, -1.6, -4.0, 3.1, -3.5)             # the roof
    rect(L, 2.6, -5.0, 3.1, -4.0)              # the right wall, its door dry
    rect(L, 4.0, -6.5, 4.3, -6.1)              # a kerb for a plank's foot
    L.water(-4.2, -6.5, -0.9, -4.6, floor=0)
    nodraw(L, -1.1, -6.5, -0.3, -4.0)
    L.dog(0.7, -6.5)
    L.hive(3.4, 1.5, left=True, waves=((7, 1.0), (7, 1.0), (7, 1.0), (7, 1.5)), smart=0, vx=(0.5, 1.5))
    L.tip('Bees drown in water!')
    L.idea('water', 'teaches')
    L.solve([(3.25, -4.7), (3.9, -6.35)]).fails([(-1.9, -3.3), (-1.9, -6.4)])
    return L


def sunken_den(n):
    # The swarm's den stands with its left foot in the pond, so every bee that leaves it on that side
    # drowns; only the dry corner over the bank lets them out, and a bar across it from the bank to the
    # den's ledge shuts them in. Nothing may be drawn near the dog.
    L = garden(n, time=10, ink=3.0, star3=38, star2=15)
    L.ground(-6.5, style=G)
    rect(L, -4.6, -6.5, -4.2, -3.4)            # the pond's far bank
    rect(L, -0.5, -5.4, -0.2, -3.1)            # its near bank, a way through under it
    L.water(-4.2, -6.5, -0.5, -3.5, floor=0)
    rect(L, -2.4, 0.0, 1.4, 0.5)               # the den's roof
    rect(L, -2.4, -3.8, -2.0, 0.0)             # its left wall, its foot under water
    rect(L, 1.0, -3.4, 1.4, 0.0)               # its right wall
    rect(L, 0.6, -3.4, 1.0, -3.1)              # a ledge at that wall's foot
    nodraw(L, 1.8, -6.5, 4.8, -1.0)
    L.dog(3.3, -6.5)
    L.hive(-0.5, -1.0, waves=((7, 1.0), (7, 1.0), (7, 1.5)), smart=30, vx=(0.5, 1.5))
    L.idea(['water', 'no-draw'])
    L.solve([(-0.45, -2.93), (0.95, -2.93)]).fails([(-1.9, -3.35), (-0.6, -3.35)])
    return L


def three_ways_in(n):
    # The dog's hut has three ways in: a door sunk under the pond, a skylight under a black hole and a dry
    # door. The bees that try the first drown and those that try the second are swallowed: only the dry
    # door needs a plank.
    L = garden(n, time=11, ink=4.0, star3=40, star2=15)
    L.ground(-6.5, style=G)
    rect(L, -4.6, -6.5, -4.2, -4.3)            # the pond's far bank
    rect(L, -2.6, -5.0, -2.1, -3.5)            # the left wall, its door under water
    rect(L, -2.6, -4.0, 0.3, -3.5)             # the roof, with a skylight
    rect(L, 1.5, -4.0, 2.6, -3.5)
    rect(L, 2.1, -5.0, 2.6, -4.0)              # the right wall, its door dry
    rect(L, 3.5, -6.5, 3.8, -6.1)              # a kerb for a plank's foot
    L.water(-4.2, -6.5, -1.9, -4.6, floor=0)
    L.item('BlackHole', 0.9, -2.7)
    nodraw(L, -2.1, -6.5, 2.1, -4.0)
    L.dog(-1.0, -6.5)
    L.hive(-3.0, 2.5, waves=((7, 1.0), (7, 1.0), (7, 1.5)), smart=0, vx=(0.5, 1.5))
    L.hive(3.6, -2.4, left=True, waves=((7, 1.0), (7, 1.0), (7, 1.0), (7, 1.5)), smart=0, vx=(0.5, 1.5))
    L.idea('water')
    L.solve([(2.75, -4.7), (3.4, -6.35)]).fails([(0.1, -3.25), (1.7, -3.25)])
    return L


def bath(n):
    # The dog stands in a deep tub of water, out of every bee's reach; but when play begins a rock rolls
    # down the hillside and drops into the tub. The rock just fits under the hedge arch over the slope's
    # foot: a short post stood between the kerb on the slope and the lip under the arch jams its way.
    # Nothing may be drawn over the tub, so no lid catches the rock there.
    L = garden(n, time=10, ink=2.5, star3=40, star2=15)
    L.ground(-6.5, style=G)
    rect(L, 0.4, -6.5, 0.8, -4.0, 'stone')     # the tub
    rect(L, 3.6, -6.5, 4.0, -4.0, 'stone')
    L.water(0.8, -6.5, 3.6, -4.2, floor=0)
    slope(L, -4.9, -0.2, 0.4, -3.2, t=0.4, style=G)
    rect(L, -1.8, -0.45, 0.4, 0.0)             # the arch over the slope's foot, hung from a post
    rect(L, -0.15, 0.0, 0.15, 5.0, 'wood')
    rect(L, -1.15, -0.65, -0.95, -0.45)        # a lip under it
    rect(L, -1.2, -2.3, -1.0, -1.7)            # a kerb on the slope, too low to stop the rock
    rect(L, -4.9, -3.4, 0.4, -3.0)             # under the slope
    nodraw(L, 0.8, -6.5, 3.6, -1.0)
    L.item('Rock', -3.8, 0.3)
    L.dog(2.2, -6.5)
    L.hive(3.4, 3.0, left=True, waves=((7, 1.0), (7, 1.0), (7, 1.5)), smart=30, vx=(0.5, 1.5))
    L.idea(['water', 'box'])
    L.solve([(-1.32, -1.88), (-1.3, -0.55)]).fails([(-0.5, -2.35), (-0.5, -0.55)])
    return L


def catch(n):
    # The dog hangs over a magma pit and drops when play begins; a slide laid from the pit's rim carries
    # it over into the pond, where no bee can reach it.
    L = garden(n, time=10, ink=6.5, star3=13, star2=5)
    L.ground(-0.5, x0=-4.6, x1=-1.2, style=G)
    rect(L, -1.2, -7.0, 0.6, -6.5)             # the pit's floor
    L.item('Magma', -0.3, -6.3, scale=(0.9, 1))
    rect(L, 0.6, -7.0, 1.2, -3.9)              # the pond's near bank
    rect(L, 1.2, -7.0, 4.6, -6.5)              # its floor
    rect(L, 4.2, -6.5, 4.6, -3.9)              # its far bank
    L.water(1.2, -6.5, 4.2, -4.1, floor=0)
    L.dog(-0.4, 1.0)
    L.hive(3.0, 3.0, left=True, waves=((7, 1.0), (7, 1.5), (7, 1.5)), smart=30, vx=(1.0, 2.5))
    L.tip('The dog falls when play begins!', x=-2.3, y=4.3)
    L.idea(['falling dog', 'water'], 'teaches')
    L.solve([(-1.8, -0.1), (1.75, -3.95)]).fails([(-4.0, 3.0), (-3.4, 3.0)])
    return L


def cup_catch(n):
    # The dog hangs under a hedge canopy over a magma pit and drops when play begins; bees come in under the
    # canopy from both sides. A cup laid across the pit catches the dog and walls it in.
    L = garden(n, time=10, ink=9.0, star3=9, star2=3)
    L.ground(-4.0, x0=-4.6, x1=-1.0, style=G)
    L.ground(-4.0, x0=1.0, x1=4.6, style=G)
    rect(L, -1.0, -7.0, 1.0, -6.5)             # the pit's floor
    L.item('Magma', 0.0, -6.3, scale=(1.0, 1))
    rect(L, -2.2, -1.1, 2.2, -0.5)             # the canopy
    rect(L, -0.25, -0.5, 0.25, 5.0, 'wood')    # its stem
    L.dog(0.0, -3.0)
    L.hive(-3.3, 3.0, waves=((7, 1.0), (7, 1.5)), smart=30, vx=(1.0, 2.5))
    L.hive(3.3, 3.5, left=True, waves=((7, 1.5), (7, 1.5)), smart=30, vx=(1.0, 2.5))
    L.idea('falling dog')
    L.solve([(-1.4, -1.22), (-1.3, -3.85), (1.3, -3.85), (1.4, -1.22)]).fails([(-1.4, -3.85), (1.4, -3.85)])
    return L


def thorn_pond(n):
    # The dog drops into the pond when play begins, out of the bees' reach; but a thorn ball drops from the
    # chimney over the pond's far end and rolls down its sloping floor to the dog, unless the chimney is
    # plugged.
    L = garden(n, time=10, ink=2.5, star3=34, star2=15)
    L.ground(-6.5, style=G)
    rect(L, -4.6, -6.5, -4.1, -4.0)            # the pond's banks
    rect(L, 2.6, -6.5, 3.1, -4.0)
    slope(L, -1.6, -6.45, 2.6, -4.9, t=0.3, style=G)   # its floor falls towards the dog's end
    L.water(-4.1, -6.5, 2.6, -4.2, floor=0)
    plug = chute(L, 1.7, 2.6, style=G)
    L.item('ThornBall', 1.7, 1.9)
    L.dog(-2.8, -2.0)
    L.hive(-3.2, 3.5, waves=((7, 1.0), (7, 1.5)), smart=30, vx=(1.0, 2.5))
    L.idea(['falling dog', 'water'])
    L.solve(plug).fails([(3.4, -1.5), (4.2, -1.5)])
    return L


def shaft(n):
    # The dog drops down a hedge chimney when play begins, straight into the gap below; a slide laid under
    # the chimney's mouth turns it into the pond, out of the swarm's reach.
    L = garden(n, time=10, ink=6.5, star3=15, star2=6)
    L.ground(-6.5, x0=-0.3, x1=4.6, style=G)
    L.ground(-0.6, x0=-4.6, x1=-2.5, style=G)
    rect(L, 3.6, -6.5, 4.0, -3.9)              # the pond's banks
    rect(L, -0.3, -6.5, 0.2, -3.9)
    L.water(0.2, -6.5, 3.6, -4.1, floor=0)
    rect(L, 0.0, 0.2, 0.3, 4.6)                # the chimney's walls
    rect(L, -1.9, 0.2, -1.6, 4.6)
    L.dog(-0.8, 1.8)
    L.hive(3.2, 2.5, left=True, waves=((7, 1.0), (7, 1.5), (7, 1.5)), smart=30, vx=(1.0, 2.5))
    L.idea(['falling dog', 'water'])
    L.solve([(-3.0, 0.1), (0.4, -3.75)]).fails([(-4.2, 0.2), (-3.4, 0.2)])
    return L


def ice_floor(n):
    # The dog hangs in a hut whose floor is a sheet of ice over a gap, and drops onto it when play begins.
    # The ice holds the dog but cracks under the first bees that hit it. The left door is sunk under the
    # pond, so a plank at the dry door keeps every bee off the ice.
    L = garden(n, time=10, ink=3.0, star3=50, star2=20)
    L.ground(-6.5, x0=-4.6, x1=-1.1, style=G)
    L.ground(-4.5, x0=2.6, x1=4.6, style=G)
    rect(L, -4.6, -6.5, -4.2, -3.5)            # the pond's far bank
    L.water(-4.2, -6.5, -0.95, -3.7, floor=0)
    rect(L, -1.6, -3.9, -1.1, -0.5)            # the left wall, its door under water
    rect(L, -1.1, -6.5, -0.75, -4.5)           # the ice's ledges
    rect(L, 2.25, -6.5, 2.6, -4.5)
    L.ice(0.75, -5.0, count=3)
    rect(L, -1.6, -1.0, 3.1, -0.5)             # the roof
    rect(L, 2.6, -3.9, 3.1, -1.0)              # the right wall, its door dry
    rect(L, 3.9, -4.5, 4.2, -4.1)              # a kerb for a plank's foot
    nodraw(L, -1.1, -4.5, 2.6, -1.0)
    L.dog(0.75, -3.0)
    L.hive(-3.0, 2.5, waves=((7, 1.0), (7, 1.0), (7, 1.5)), smart=0, vx=(0.5, 1.5))
    L.hive(4.0, -1.7, left=True, waves=((7, 1.0), (7, 1.0), (7, 1.0), (7, 1.5)), smart=0, vx=(0.5, 1.5))
    L.idea(['falling dog', 'water'])
    L.solve([(3.25, -3.6), (3.8, -4.35)]).fails([(-0.5, -0.25), (1.5, -0.25)])
    return L


def spider_pond(n):
    # The dog hangs over a magma pit and drops when play begins: a slide carries it into the pond, out of
    # the bees' reach; but the spider over the pond dives for the first thing it meets, so a crumb on the
    # branch below it keeps it from the dog.
    L = garden(n, time=10, draw=2, ink=8.0, star3=14, star2=5)
    L.ground(-0.5, x0=-4.6, x1=-1.8, style=G)
    rect(L, -1.8, -7.0, 0.6, -6.5)             # the pit's floor
    L.item('Magma', -0.6, -6.3, scale=(1.2, 1))
    rect(L, 0.6, -7.0, 1.2, -3.9)              # the pond's near bank
    rect(L, 1.2, -7.0, 4.6, -6.5)              # its floor
    rect(L, 4.2, -6.5, 4.6, -3.9)              # its far bank
    L.water(1.2, -6.5, 4.2, -4.1, floor=0)
    rect(L, 1.6, 0.8, 3.8, 1.2, 'wood')        # the branch under the spider
    L.item('Spider', 2.7, 7.0)
    L.dog(-0.9, 0.6)
    L.hive(-3.2, 3.5, waves=((7, 1.0), (7, 1.5), (7, 1.5)), smart=30, vx=(1.0, 2.5))
    L.idea(['falling dog', 'water'], 'combines')
    L.solve([(-2.05, -0.35), (1.75, -3.95)], [(3.75, 1.45), (2.4, 1.45)])
    L.fails([(-2.05, -0.35), (1.75, -3.95)], [(4.2, 0.0), (3.4, 0.0)])
    return L


# Played in this order: water first (21-24), then the falling dog (25-29), then both with a spider (30).
LEVELS = [flooded_door, sunken_den, three_ways_in, bath, catch, cup_catch, thorn_pond, shaft, ice_floor,
          spider_pond]


def levels():
    return [make(21 + i) for i, make in enumerate(LEVELS)]
