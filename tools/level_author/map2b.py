"""Levels 31-40 of map2, the garden's machines: a plank on a pivot (31 on) and sideways wind (35 on), then
both with the water and the falling dog of 21-30. See map2.py for the map's look and its shared helpers."""
import math

from map2 import G, garden, hut, lid, nodraw, rect, shed

# The seesaw item: its pivot is the item's position, its stand's foot 1.04 below it, its plank 4 long and
# 0.36 thick, turning at most 25 degrees either way.
PLANK_HALF, PLANK_T, STAND, TILT = 2.0, 0.36, 1.04, math.radians(25)


def seesaw(L, x, foot):
    """A seesaw standing on a surface at `foot`; returns its pivot's height."""
    y = round(foot + STAND, 3)
    L.item('Seesaw', x, y)
    return y


def plank_top(py, d, tilt=TILT):
    """Height of the plank's upper face `d` from the pivot towards the end that a turn of `tilt` radians
    raises (d < 0: towards the end it lowers)."""
    return py + d * math.tan(tilt) + PLANK_T / 2 / math.cos(tilt)


def wall(L, x0, y0, x1, y1, style=G):
    """A block by its corners with a slick face: what presses on it slides along it. Its foot is kept at
    or above y0 (blocks come in tenths)."""
    h = math.floor((y1 - y0) * 10 + 1e-6) / 10
    return L.block(round((x0 + x1) / 2, 3), round(y1 - h / 2, 3), x1 - x0, h, style, friction=0)


def learn(L, idea, role='uses', tip=None):
    """The idea the level is about (a name, or the names it combines or builds on) and, where it first
    appears, its one-line tip."""
    L.idea(idea, role)
    if tip:
        L.tip(tip)
    return L


def hood_lift(L, px, foot, side, dog=True, chimney=None):
    """A seesaw standing on `foot` with the dog on one end (`side` -1: the left end) under a hedge hood
    that is open below. The dog's own weight tips its end down, out of the hood; weight on the far end
    lifts it in, and the hood's walls then reach down to the plank. Without `dog` the dog's place is left
    empty; `chimney` (x0, x1) leaves that stretch of the roof open. Returns the pivot's height and the
    roof's underside."""
    py = seesaw(L, px, foot)
    d = 1.05  # the dog's distance from the pivot
    # the dog's box does not turn, so on the tilted plank it rests on its higher (outer) corner
    roof = round(plank_top(py, d + 0.58) + 1.77 + 0.2, 2)
    # The outer wall hangs over the plank's raised end, its foot just above the end's top corner; the
    # inner one stands over the pivot, clear of the dog as it slides down the tilted plank. Both are
    # slick: the dog slides against them as the plank turns and must rise past them, not stick.
    corner = py + PLANK_HALF * math.sin(TILT) + PLANK_T / 2 * math.cos(TILT)
    outer = sorted((px + side * 2.1, px + side * 1.62))
    inner = sorted((px, px - side * 0.3))
    wall(L, outer[0], corner + 0.04, outer[1], roof + 0.5)
    wall(L, inner[0], plank_top(py, 0) + 0.05, inner[1], roof)
    x0, x1 = min(outer[0], inner[0]), max(outer[1], inner[1])
    for a, b in ((x0, x1),) if chimney is None else ((x0, chimney[0]), (chimney[1], x1)):
        rect(L, a, roof, b, roof + 0.5)
    if dog:
        L.dog(px + side * d, plank_top(py, 0, 0))
    return py, roof


def lift(n):
    # Lift: the dog stands on the near end of a seesaw under a hood; a small weight on the far end lifts
    # it into the hood.
    L = garden(n, time=10, ink=4.0, star3=60, star2=25)
    L.ground(-6.5, style=G)
    py, roof = hood_lift(L, 0.0, -6.5, -1)
    # a slick post past the far end: a weight that slides down the tipped plank stays on it
    wall(L, PLANK_HALF + 0.05, -6.5, PLANK_HALF + 0.35, plank_top(py, 0, 0) + 0.5)
    # the bees wait until the plank has turned: it turns slowly under so small a weight
    L.hive(-3.6, -3.0, waves=((7, 1.0), (7, 1.0), (7, 1.0)), smart=30, vx=(1.0, 2.5), vy=(-1.0, 0.0), delay=2.5)
    learn(L, 'seesaw', 'teaches', 'Weigh one end down!')
    L.solve([(1.45, -5.0), (1.9, -5.0)]).fails([(-1.9, roof + 0.85), (0.0, roof + 0.85)])
    return L


def ball_run(n):
    # Ball run: a thorn ball rests on a seesaw just off the pivot, on the dog's side, and the plank's far
    # end reaches in under the door of the bees' box. As it lies the ball rolls off and on into the dog;
    # a weight on the far end tips the plank the other way, the ball rolls down against the weight and
    # stops in the doorway, where every bee that tries it dies.
    L = garden(n, time=10, ink=2.5, star3=55, star2=25)
    L.ground(-6.5, style=G)
    px = 0.6
    py = seesaw(L, px, -6.5)
    level = plank_top(py, 0, 0)
    L.item('ThornBall', px - 0.35, round(level + 0.5, 2))
    # the box: its door's lintel clears the far end however the plank turns; below the plank a sill
    # closes the way under it
    lintel = (px + 0.75, px + 1.25)
    rect(L, lintel[0], round(plank_top(py, 1.25) + 0.05, 2), lintel[1], -3.4)
    rect(L, lintel[0], -3.9, 4.6, -3.4)
    rect(L, 4.1, -6.5, 4.6, -3.9)
    rect(L, lintel[0], -6.5, lintel[1], round(py - 1.25 * math.tan(TILT) - PLANK_T / 2 / math.cos(TILT) - 0.03, 2))
    L.hive(3.3, -5.1, left=True, waves=((7, 1.0), (7, 1.0), (7, 1.0)), smart=30, vx=(1.5, 3.0), vy=(-0.2, 0.2),
           delay=1.8)
    L.dog(-3.8, -6.5)
    learn(L, ['seesaw', 'thorn ball'])
    L.solve([(px + 1.4, level + 0.3), (px + 1.95, level + 0.3)])
    L.fails([(px - 1.95, level + 0.3), (px - 1.4, level + 0.3)])
    return L


def spider_weight(n):
    # Spider's share: the seesaw and hood of 31, and a spider over the far end that would carry off the
    # weight laid there; a crumb on the branch below the spider goes first.
    L = garden(n, time=10, draw=2, ink=5.0, star3=40, star2=15)
    L.ground(-6.5, style=G)
    py, roof = hood_lift(L, 0.0, -6.5, -1)
    rect(L, 0.9, 0.2, 3.0, 0.5, 'wood')
    L.item('Spider', 1.6, 6.8)
    L.hive(-3.6, -3.0, waves=((7, 1.0), (7, 1.0), (7, 1.0)), smart=30, vx=(1.0, 2.5), vy=(-1.0, 0.0), delay=2.5)
    learn(L, ['seesaw', 'spider'])
    weight = [(1.0, -5.0), (2.6, -5.0)]  # reaching past the end: the further out, the sooner it tips
    L.solve([(2.8, 0.75), (1.5, 0.75)], weight)
    L.fails([(-1.8, roof + 0.85), (-0.6, roof + 0.85)], weight)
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
    rect(L, -1.4, c, 2.6, c + 0.5)
    rect(L, 3.6, c, 4.6, c + 0.5)
    rect(L, 3.9, c + 0.5, 4.15, c + 0.85)
    nodraw(L, 1.0, -6.5, 4.1, c)
    nodraw(L, 2.2, c + 0.5, 3.9, 7.5)
    L.item('Fan', 0.15, c + 0.5 + 0.65, rotation=-90)
    L.dog(3.0, -6.5)
    L.hive(-3.4, 3.5, waves=((8, 1.0), (8, 1.0), (8, 1.0)), smart=60, vx=(0.5, 2.0))
    L.hive(1.2, 4.2, waves=((7, 1.5), (7, 1.0), (7, 1.0)), smart=60, vx=(0.2, 1.0), vy=(-1.0, 0.0))
    learn(L, ['wind', 'no-draw'], 'teaches', 'The wind carries your ink!')
    L.solve([(0.2, c + 0.9), (1.9, c + 0.9)]).fails([(-1.3, c + 0.9), (-0.3, c + 0.9)])
    return L


def wind_closet(L, px, py):
    """For a seesaw whose dog stands on the right end (hood_lift's side 1) on the ground: a rest under the
    dog's end that holds the plank level until a weight arrives, and a closet over the far half (a slick
    post at the far end, a canopy, the hood beside) where a fan blows what is drawn against the post, down
    which it slides onto the far end. Returns the far end's x and the wind's height."""
    level = plank_top(py, 0, 0)
    rect(L, px + 1.2, -6.5, px + 2.1, round(level - PLANK_T - 0.02, 2))
    end = px - PLANK_HALF
    fy = round(py + 0.87, 2)  # the wind reaches down to the level plank
    wall(L, end - 0.5, -6.5, end - 0.05, fy + 0.65)
    rect(L, end - 0.5, fy + 0.65, px - 0.3, fy + 1.15)
    L.item('Fan', px - 0.55, fy, rotation=90)
    return end, fy


def blown_weight(n):
    # Blown weight: the dog stands on a seesaw's end under a hood, as on 31, but nothing may be drawn over
    # the far end, and a weight laid on the plank nearer the pivot is too light there. A fan on the hood
    # blows what is drawn in its wind against the slick post at the far end, and down the post it slides.
    L = garden(n, time=10, ink=4.0, star3=80, star2=40)
    L.ground(-6.5, style=G)
    px = 0.6
    py, roof = hood_lift(L, px, -6.5, 1)
    end, fy = wind_closet(L, px, py)
    L.hive(3.7, -4.3, left=True, waves=((7, 1.0), (7, 1.0), (7, 1.0)), smart=30, vx=(1.0, 2.5), vy=(-0.5, 0.3),
           delay=2.0)
    learn(L, ['wind', 'seesaw'])
    L.solve([(px - 1.35, fy), (px - 0.95, fy)]).fails([(end + 0.2, fy + 1.4), (end + 1.0, fy + 1.4)])
    return L


def crate_weight(n):
    # Crate weight: the dog stands on a seesaw's end under a hood, as on 31, but nothing may be drawn over
    # the far end. A crate waits in a chimney beside it and drops when play begins, down past the far
    # end's post; a slide laid from the kerb under the chimney onto the post turns the crate onto the
    # plank, and the crate becomes the weight.
    L = garden(n, time=10, ink=4.0, star3=14, star2=5)
    L.ground(-6.5, style=G)
    py, roof = hood_lift(L, 0.0, -6.5, -1)
    level = plank_top(py, 0, 0)
    # the post beside the far end: slick where the plank's corner brushes it, rough on top where a slide
    # rests
    post = (PLANK_HALF + 0.05, PLANK_HALF + 0.95)
    wall(L, post[0], -6.5, post[0] + 0.2, round(level + 0.5, 2))
    rect(L, post[0] + 0.2, -6.5, post[1], round(level + 0.5, 2))
    # the pen keeps half a unit off it: nothing is drawn over the far end or dropped onto it from the post
    nodraw(L, 0.35, level, post[0], 7.5)
    # the chimney, its mouth over the ground beyond the post, and a kerb below it for a slide's end
    rect(L, 2.55, -1.2, 2.8, 1.6)
    rect(L, 3.95, -1.2, 4.6, 1.6)
    rect(L, 4.05, -3.1, 4.6, -2.6)
    # a heavy crate: where it lands on the far half, it outweighs the dog
    L.item('Box', 3.375, 0.4, fields={'mass': 3.0}, component='Rigidbody2D')
    L.hive(-3.6, -3.0, waves=((7, 1.0), (7, 1.0), (7, 1.0)), smart=30, vx=(1.0, 2.5), vy=(-1.0, 0.0), delay=2.5)
    learn(L, ['seesaw', 'box'])
    # aimed down at the far end: the pen stops at the edge of the no-draw stretch, over the post (the
    # finger rests a moment, so the pen, which trails it, gets there too)
    L.solve([(4.5, -2.4), (4.0, -2.4)] + [(1.5, -4.95)] * 13)
    # a slide aimed past the post straight down onto the far end: the pen stops short of it, in the air
    L.fails([(3.3, -1.9), (1.5, -4.9)])
    return L


def finale(n):
    # Finale: the dog hangs over a chimney whose mouth is plugged with water, which the bees cannot pass and
    # the dog falls through when play begins, down onto the near end of a seesaw under a hood. As on 37 the
    # far end lies in a closet where a fan blows what is drawn there against the far post and down onto the
    # plank; the dog's landing must find the plank already tipping, so the weight is the one stroke.
    L = garden(n, time=11, ink=4.0, star3=70, star2=30)
    L.ground(-6.5, style=G)
    px = 0.6
    mouth = (0.75, 2.1)
    py, roof = hood_lift(L, px, -6.5, 1, dog=False, chimney=mouth)
    end, fy = wind_closet(L, px, py)
    # the chimney, its mouth plugged with water
    top = 0.5
    rect(L, mouth[0] - 0.3, roof + 0.5, mouth[0], top)
    rect(L, mouth[1], roof + 0.5, mouth[1] + 0.3, top)
    L.water(mouth[0], top - 1.1, mouth[1], top - 0.1, floor=0)
    L.dog(round((mouth[0] + mouth[1]) / 2, 2), top + 1.2)
    L.hive(3.6, -3.8, left=True, waves=((7, 1.0), (7, 1.0), (7, 1.0)), smart=30, vx=(1.0, 2.5), vy=(-0.5, 0.3),
           delay=2.0)
    L.hive(-3.4, 3.0, waves=((6, 1.5), (6, 1.5)), smart=30, vx=(1.0, 2.0))
    L.idea(['water', 'falling dog', 'seesaw', 'wind'], role='combines')
    L.solve([(px - 1.35, fy), (px - 0.95, fy)])
    L.fails([(end + 0.2, fy + 1.4), (end + 1.0, fy + 1.4)])
    return L


def wind_crumb(n):
    # Wind crumb: a spider hangs over the dog's skylight and takes the first stroke it meets; a crumb on
    # the branch between them would spare the lid, but nothing may be drawn under the spider. A fan on the
    # branch blows whatever is drawn there to the stop at its far end, past the spider's drop: only a crumb
    # long enough still reaches back under the spider.
    L = garden(n, time=10, draw=2, ink=6.0, star3=42, star2=15)
    L.ground(-6.5, style=G)
    sx = -2.0
    c = shed(L, -4.6, 0.6, -6.5, (sx - 1.0, sx + 1.0))
    branch = 1.0
    rect(L, -4.3, branch - 0.3, -0.5, branch, 'wood')
    rect(L, -1.0, branch, -0.8, branch + 0.3, 'wood')
    L.item('Fan', -3.95, branch + 0.65, rotation=-90)
    L.item('Spider', sx, 6.8)
    nodraw(L, sx - 0.6, branch, sx + 0.6, 7.5)
    L.dog(sx, -6.5)
    L.hive(3.3, 3.0, left=True, waves=((8, 1.0), (8, 1.0), (8, 1.0)), smart=10, vx=(0.5, 2.0))
    L.hive(-3.6, 4.2, waves=((6, 1.5), (6, 1.0)), smart=10, vx=(0.2, 1.0), vy=(-1.0, 0.0))
    learn(L, ['wind', 'spider'])
    L.solve([(-3.5, branch + 0.3), (-2.7, branch + 0.3)], lid(sx - 1.25, sx + 1.25, c))
    L.fails([(-3.5, branch + 1.5), (-3.0, branch + 1.5)], lid(sx - 1.25, sx + 1.25, c))
    return L


def cellar(n):
    # Cellar: the dog's room is shut on every side, but its floor is a sheet of ice over a bottomless pit,
    # and the bees' nest lies in a low tunnel that opens into the pit. Bees that come up under the floor
    # break it and the dog drops away; a post stood in the tunnel between its two nubs shuts them in, and
    # no shield over the dog helps.
    L = garden(n, time=10, ink=3.0, star3=45, star2=20)
    L.ground(-6.5, x0=-4.6, x1=-2.0, style=G)
    L.ground(-6.5, x0=1.0, x1=4.6, style=G)   # the pit between them has no floor
    rect(L, -4.6, -6.5, -2.35, -4.5)           # the pit's left side
    rect(L, -2.35, -6.5, -2.0, -4.5)           # the ice's left ledge
    L.ice(-0.5, -5.0, count=3)
    rect(L, 1.0, -4.9, 4.6, -4.5)              # the tunnel's roof, the ice's right ledge at its end
    rect(L, 1.6, -6.5, 1.85, -6.0)             # the nubs that hold a post in the tunnel
    rect(L, 1.6, -5.4, 1.85, -4.9)
    hut(L, -2.5, 1.5, -4.5, -1.5, None)
    L.dog(-0.5, -4.5)
    L.hive(3.8, -5.7, left=True, waves=((7, 1.0), (7, 1.0), (7, 1.5)), smart=30, vx=(1.0, 2.5), vy=(-0.2, 0.4))
    learn(L, 'ice')
    L.solve([(2.0, -4.95), (2.0, -6.45)]).fails([(-1.5, -0.4), (0.5, -0.4)])
    return L


def bomb_drop(n):
    # Bomb drop: the dog hangs in a capped hedge chimney and drops when play begins, straight onto the bomb
    # that waits below its mouth, and a dog that touches a bomb sets it off. Walling in the landing only
    # walls the dog in with the bomb; a slide from the ledge beside the mouth carries it over the bomb into
    # the pond, out of the bees' reach and of the blast's.
    L = garden(n, time=10, ink=8.5, star3=15, star2=6)
    L.ground(-6.5, style=G)
    rect(L, -4.6, -6.5, -4.1, -4.0)            # the pond's banks
    rect(L, -0.9, -6.5, -0.4, -4.0)
    L.water(-4.1, -6.5, -0.9, -4.2, floor=0)
    rect(L, 1.0, 1.9, 1.3, 5.2)                # the chimney's walls and cap
    rect(L, 2.9, 1.9, 3.2, 5.2)
    rect(L, 1.0, 5.2, 3.2, 5.5)
    rect(L, 3.6, 0.2, 4.6, 0.7)                # the ledge for a slide's upper end, on a wall
    rect(L, 3.3, -6.5, 3.6, 0.2)
    L.item('Bomb', 2.1, -5.98, fields={'time': 8, 'radius': 3})
    L.dog(2.1, 2.4)
    L.hive(-3.3, 3.5, waves=((7, 1.0), (7, 1.5), (7, 1.5)), smart=30, vx=(1.0, 2.5))
    learn(L, ['falling dog', 'water', 'bomb'])
    L.solve([(3.75, 1.1), (-0.85, -3.85)]).fails([(0.3, -6.4), (1.1, 1.75)])
    return L


def levels():
    mine = {31: lift, 32: ball_run, 33: spider_weight, 34: crate_weight, 35: tailwind, 36: bomb_drop,
            37: blown_weight, 38: wind_crumb, 39: cellar, 40: finale}
    return [mine[n](n) for n in range(31, 41)]
