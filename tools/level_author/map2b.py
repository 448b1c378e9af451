"""Levels 31-40 of map2, the garden's machines: a plank on a pivot (31 on) and sideways wind (35 on), then
both with the water and the falling dog of 21-30. See map2.py for the map's look and its shared helpers."""
import math

from map2 import G, earlier_levels, garden, nodraw, rect

# The seesaw item: its pivot is the item's position, its stand's foot 1.04 below it, its plank 4 long and
# 0.36 thick, turning at most 25 degrees either way.
PLANK_HALF, PLANK_T, STAND, TILT = 2.0, 0.36, 1.04, math.radians(25)


def seesaw(L, x, foot):
    """A seesaw standing on a surface at `foot`; returns its pivot's height."""
    y = round(foot + STAND, 3)
    L.item('Seesaw', x, y)
    return y


def plank_top(px, py, x, tilt):
    """Height of the plank's upper face above x when the plank is turned by `tilt` radians (positive: the
    left end up)."""
    return py - (x - px) * math.tan(tilt) + PLANK_T / 2 / math.cos(tilt)


def wall(L, x0, y0, x1, y1, style=G):
    """A block by its corners with a slick face: what presses on it slides along it. Its foot is kept at
    or above y0 (blocks come in tenths)."""
    h = math.floor((y1 - y0) * 10 + 1e-6) / 10
    return L.block(round((x0 + x1) / 2, 3), round(y1 - h / 2, 3), x1 - x0, h, style, friction=0)


def lift(n):
    # Lift: the dog stands on the near end of a seesaw under a hedge hood that is open below. Its own weight
    # tips it down, out of the hood; a small weight on the far end tips the plank the other way and lifts
    # the dog into the hood, whose walls then reach down to the plank.
    L = garden(n, time=10, ink=4.0, star3=60, star2=25)
    L.ground(-6.5, style=G)
    px = 0.0
    py = seesaw(L, px, -6.5)
    up = TILT
    dx = -1.05
    feet = plank_top(px, py, dx, 0)
    # the dog's box does not turn, so on the tilted plank it rests on its higher (outer) corner
    raised = plank_top(px, py, dx - 0.58, up)
    roof = round(raised + 1.77 + 0.2, 2)
    # The left wall hangs over the plank's raised end, its foot just above the end's top corner; the right
    # one stands over the pivot, clear of the dog as it slides down the tilted plank.
    corner = py + PLANK_HALF * math.sin(up) + PLANK_T / 2 * math.cos(up)
    lw0, lw1 = -2.1, -1.62
    rw0, rw1 = 0.0, 0.3
    # slick walls: the dog slides against them as the plank turns and must rise past them, not stick
    wall(L, lw0, corner + 0.04, lw1, roof + 0.5)
    wall(L, rw0, plank_top(px, py, rw0, up) + 0.05, rw1, roof)
    rect(L, lw0, roof, rw1, roof + 0.5)
    L.dog(dx, feet)
    # the bees wait until the plank has turned: it turns slowly under so small a weight
    L.hive(-3.6, -3.0, waves=((7, 1.0), (7, 1.0), (7, 1.0)), smart=30, vx=(1.0, 2.5), vy=(-1.0, 0.0), delay=2.5)
    learn(L, 'seesaw', 'teaches', 'Weigh one end down!')
    L.solve([(1.45, -5.0), (1.9, -5.0)]).fails([(-1.9, roof + 0.85), (0.0, roof + 0.85)])
    return L


def learn(L, idea, role='uses', tip=None):
    """The idea the level is about and, where it first appears, its one-line tip."""
    L.idea(idea, role)
    if tip:
        L.tip(tip)
    return L


def trapdoor(n):
    # Trapdoor: the hive sits in a hedge box with a small trapdoor in its floor, and the dog stands on a
    # post where nothing drawn round it stays put. A seesaw stands under the trapdoor: weight on its far
    # end raises the near end against the box's floor and shuts the bees in.
    L = garden(n, time=10, ink=3.0, star3=60, star2=25)
    L.ground(-6.5, style=G)
    yb = 1.0  # underside of the box's floor
    px = 0.8
    py = round(yb - 1.04, 2)  # the raised end's top corner just meets the floor
    rect(L, px - 0.25, -6.5, px + 0.25, py - STAND, 'wood')
    seesaw(L, px, py - STAND)
    hole = (1.9, 2.5)
    rect(L, hole[1], yb, 4.6, yb + 0.5)
    rect(L, 1.4, yb, 1.9, 4.3)
    rect(L, 4.1, yb + 0.5, 4.6, 4.3)
    rect(L, 1.4, 4.3, 4.6, 4.8)
    rect(L, -4.4, -6.5, -3.2, -2.5, 'wood')
    L.dog(-3.8, -2.5)
    L.hive(3.0, 2.4, left=True, waves=((7, 1.0), (7, 1.0), (7, 1.0)), smart=30, vx=(0.5, 2.0), vy=(-2.0, -0.5))
    learn(L, 'seesaw')
    L.solve([(-1.1, py + 0.45), (-0.6, py + 0.45)]).fails([(1.7, py + 0.45), (2.3, py + 0.45)])
    return L


def tailwind(n):
    # Tailwind: the dog's hut has a wide skylight that may not be drawn over; a fan on the roof blows
    # sideways along it, so a lid laid on the roof in the wind is carried over the skylight to the stop
    # beyond it. A lid laid behind the fan stays where it lies.
    L = garden(n, time=10, ink=4.0, star3=50, star2=25)
    L.ground(-6.5, style=G)
    c = -3.9
    rect(L, 0.5, -6.5, 1.0, c)
    rect(L, 4.1, -6.5, 4.6, c)
    rect(L, -1.4, c, 2.4, c + 0.5)
    rect(L, 3.6, c, 4.6, c + 0.5)
    rect(L, 3.9, c + 0.5, 4.15, c + 0.85)
    nodraw(L, 1.0, -6.5, 4.1, c)
    nodraw(L, 2.05, c + 0.5, 3.9, 7.5)
    L.item('Fan', 0.15, c + 0.5 + 0.65, rotation=-90)
    L.dog(3.0, -6.5)
    L.hive(-3.4, 3.5, waves=((7, 1.0), (7, 1.0), (7, 1.0)), smart=40, vx=(0.5, 2.0))
    learn(L, 'wind', 'teaches', 'The wind carries your ink!')
    L.solve([(0.2, c + 0.9), (1.9, c + 0.9)]).fails([(-1.3, c + 0.9), (-0.3, c + 0.9)])
    return L


def hook(n):
    # Hook: the dog shelters under a porch on a ledge, and a fan at the back of the porch blows it towards
    # the open end and the magma below. A wall stood at the end is shoved off by the dog; a wall that hooks
    # over the ledge's edge is held there and stops it.
    L = garden(n, time=10, ink=4.0, star3=45, star2=20)
    L.ground(-6.5, style=G)
    top, edge = -2.5, 0.6
    rect(L, -4.6, top - 0.6, edge, top)
    rect(L, -4.6, top + 2.3, edge, top + 2.8)
    magma_floor = -6.5
    L.item('Magma', 2.0, magma_floor + 0.25, scale=(0.9, 1))
    L.item('Fan', -3.9, top + 0.65, rotation=-90)
    L.dog(-1.6, top)
    L.hive(3.4, 0.5, left=True, waves=((7, 1.0), (7, 1.0), (7, 1.0)), smart=30, vx=(0.5, 2.0))
    learn(L, 'wind')
    L.solve([(0.4, top + 2.15), (0.4, top + 0.1), (0.78, top + 0.1), (0.78, top - 0.5)])
    L.fails([(0.4, top + 2.15), (0.4, top + 0.1)])
    return L


def levels():
    mine = {31: lift, 35: tailwind}
    return [mine[L.number](L.number) if L.number in mine else L
            for L in earlier_levels() if 31 <= L.number <= 40]
