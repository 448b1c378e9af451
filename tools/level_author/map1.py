"""Map 1, the meadow: levels 1-20. Feet of a dog at y; the dog stands 1.8 tall and 1.2 wide."""
import math

from author import Level, arc

FOLDER = 'Map1'


def roof(x, feet, half=1.25, rise=2.35, lift=0.0):
    """An arch over a dog standing at (x, feet), drawn from its left foot; `lift` raises the right foot's
    end so the finger lifts a little above the ground (the roof drops onto it when play starts)."""
    if rise is None:
        return arc(x, feet + 0.1, half, 180, 0)
    points = [(x + half * math.cos(math.radians(a)), feet + 0.1 + rise * math.sin(math.radians(a)))
              for a in range(180, -1, -12)]
    points[-1] = (points[-1][0], points[-1][1] + lift)
    return points


def levels():
    out = []
    L = Level(1, time=8, ink=20, star3=70, star2=40)
    L.idea('roof', role='teaches')
    L.ground().dog(0, -7).hive(-3.0, 4.6, waves=((4, 1.0),), smart=0)
    L.teach('Draw a roof over the dog!')
    L.solve(roof(0, -7, 1.15, 2.2)).fails([(3.0, 7.0), (3.8, 7.0)])
    out.append(L)

    L = Level(2, time=8, ink=14, star3=45, star2=25)
    L.idea('roof')
    L.ground().block(-0.6, -1.3, 3.0, 0.6).dog(-0.6, -1.0).hive(3.2, -5.0, left=True, waves=((6, 1.0),), vy=(1.0, 2.5))
    L.solve(roof(-0.6, -1.0, 1.2, 2.3)).fails([(-3.8, 6.5), (-3.0, 6.5)])
    out.append(L)

    L = Level(3, time=9, draw=2, ink=20, star3=40, star2=20)
    L.idea('roof')
    L.ground().dog(-2.8, -7).dog(2.8, -7).hive(0, 4.7, waves=((4, 1.0), (4, 1.5)), smart=0, vx=(-1.5, 1.5))
    # The losing script's second stroke stays below the Home button, which a tap at y=7 would press.
    L.solve(roof(-2.8, -7, 1.15, 2.2, lift=0.2), roof(2.8, -7, 1.15, 2.2, lift=0.2)).fails([(-4, 7), (-3.4, 7)], [(3.4, 5), (4, 5)])
    out.append(L)

    L = Level(4, time=9, ink=14, star3=45, star2=25)
    L.idea('box', role='teaches').tip('A falling rock! Roof it.', x=0.3, y=-1.6)
    L.ground().dog(0.3, -7).item('Rock', 0.2, 3.5).hive(-3.2, 3.0, waves=((6, 1.0),), smart=20)
    L.solve([(-1.6, -6.9), (0.3, -4.5), (2.2, -6.9)]).fails([(3.6, 7), (4.1, 7)])
    out.append(L)

    L = Level(5, time=9, draw=3, ink=28, star3=40, star2=20)
    L.idea('roof')
    L.ground().block(-2.6, -3.0, 2.6, 0.5).block(2.6, 0.5, 2.6, 0.5).dog(-3.0, -7).dog(-2.6, -2.75).dog(2.6, 0.75)
    L.hive(0, 4.7, waves=((4, 1.0), (4, 1.0)), smart=0, vx=(-1.2, 1.2))
    L.solve(roof(-3.0, -7, 1.1, 2.2, lift=0.2), roof(-2.6, -2.75, 1.1, 2.2, lift=0.2),
            roof(2.6, 0.75, 1.1, 2.2, lift=0.2))
    L.fails([(3.4, 7.2), (4.2, 7.2)], [(3.2, -3.5), (4.0, -3.5)], [(-4.2, 2.0), (-3.4, 2.0)])
    out.append(L)
    return out + later()


def cup(L, x, floor, inner, depth, wall=0.5, style='stone', slot=False):
    """A stone cup: a floor slab with its top at `floor` and two walls `depth` high around `inner` width.
    With `slot` the rims carry inward lips and, a little lower, ledges: a lid laid on the ledges is held
    down by the lips. Returns the height a lid in the slot is drawn at."""
    L.block(x, floor - 0.25, inner + 2 * wall, 0.5, style)
    for s in (-1, 1):
        L.block(x + s * (inner / 2 + wall / 2), floor + depth / 2, wall, depth, style)
        if slot:
            L.block(x + s * (inner / 2 - 0.2), floor + depth - 0.15, 0.4, 0.3, style)
            L.block(x + s * (inner / 2 - 0.15), floor + depth - 0.9, 0.3, 0.3, style)
    return floor + depth - 0.52


def den(L, x, top, inner=2.0, depth=2.6, wall=0.5, ledge=0.5, style='stone'):
    """A stone hood open downwards whose walls end in broad inward ledges: a bar laid between the walls
    on the ledges cannot slide off them or slip through the gap. Returns the bar's two ends."""
    L.block(x, top + 0.25, inner + 2 * wall, 0.5, style)
    for s in (-1, 1):
        L.block(x + s * (inner / 2 + wall / 2), top - depth / 2, wall, depth, style)
        L.block(x + s * (inner / 2 - ledge / 2), top - depth + 0.2, ledge, 0.4, style)
    y = round(top - depth + 0.4 + 0.17, 3)
    return [(x - inner / 2 + 0.1, y), (x + inner / 2 - 0.1, y)]


def chute(L, x, top, inner=1.6, depth=1.8, wall=0.4, ledge=0.25, style='stone'):
    """A narrow stone chimney open downwards, with small ledges at its foot: what falls out of it drops
    through the gap unless a bar is laid across on the ledges. Returns the bar's two ends."""
    L.block(x, top + 0.2, inner + 2 * wall, 0.4, style)
    for s in (-1, 1):
        L.block(x + s * (inner / 2 + wall / 2), top - depth / 2, wall, depth, style)
        L.block(x + s * (inner / 2 - ledge / 2), top - depth + 0.15, ledge, 0.3, style)
    y = round(top - depth + 0.3 + 0.16, 3)
    return [(x - inner / 2 + 0.1, y), (x + inner / 2 - 0.1, y)]


def well(L, x, floor, inner, depth, wall=0.5, gap=0.36, style='stone', window=0.0, side=-1):
    """A stone well: a floor and two walls, and over each wall's top a lip a little above it, the pocket
    between them closed on the outside. A lid laid from pocket to pocket is held from below and above;
    nothing inside the well catches on the lips or wedges between the slick walls, and nothing from
    outside slides in. With `window` the wall on `side` (-1 left, 1 right) starts that high above the floor:
    bees fly in through the gap at its foot, lid or no lid. Returns the lid's two ends."""
    L.block(x, floor - 0.25, inner + 2 * wall, 0.5, style)
    rim = floor + depth
    for s in (-1, 1):
        low = window if s == side else 0.0
        L.block(x + s * (inner / 2 + wall / 2), floor + (depth + low) / 2, wall, depth - low, style, friction=0.0)
        L.block(x + s * (inner / 2 + wall / 2), rim + gap + 0.15, wall, 0.3, style)
        L.block(x + s * (inner / 2 + wall + 0.1), rim + (gap + 0.3) / 2, 0.2, gap + 0.3, style)
    y = round(rim + gap / 2, 3)
    return [(x - inner / 2 - wall + 0.12, y), (x + inner / 2 + wall - 0.12, y)]


def later():
    out = []
    # 6: the hive sits in a stone cup; a lid keeps the whole swarm inside. Around the dog nothing can be
    # started (a no-draw field), so shielding the dog itself is clumsy.
    L = Level(6, time=10, ink=7, star3=55, star2=25)
    L.idea(['lid', 'no-draw'], role='teaches').tip('Put a lid on the hive!', x=-2.3, y=-3.2)
    L.ground()
    lid = cup(L, -2.5, 1.5, 2.6, 3.2, slot=True)
    L.hive(-2.55, 2.4, waves=((5, 1.0), (4, 1.5)), smart=30, vx=(0.5, 1.5), vy=(0.5, 1.5))
    L.dog(1.8, -7)
    L.item('NotDrawArea', 1.8, -0.2, scale=(2.8, 13.6))
    L.solve([(-3.72, lid), (-1.28, lid)]).fails([(-4.3, -5.0), (-3.6, -5.0)])
    out.append(L)

    # 7: the dog waits on an ice bridge over magma. Anything that knocks the ice once play starts breaks
    # it, so the dog cannot be sheltered where it stands; the swarm must be shut in its den up on the left.
    L = Level(7, time=10, ink=5.0, star3=50, star2=20)
    L.idea(['ice', 'magma'], role='teaches').tip('Bees break ice!', x=2.0, y=1.2)
    L.ground(top=-7.0, x0=-4.6, x1=-0.9).ground(top=-7.0, x0=2.9, x1=4.6)
    L.block(-1.15, -5.3, 0.5, 3.4).block(2.65, -5.3, 0.5, 3.4)
    L.item('Magma', 1.0, -6.8, scale=(1.7, 1.0))
    L.ice(1.0, -4.1, count=3)
    L.dog(1.0, -3.6)
    bar = den(L, -2.5, 5.2, inner=2.4, depth=3.2)
    L.hive(-2.5, 4.3, waves=((5, 1.0), (5, 1.5)), smart=40, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    L.solve(bar).fails([(0.0, -1.7), (1.0, -1.3), (2.0, -1.7)])
    out.append(L)

    # 8: a black hole floats off the dog's shoulder and, once play starts, pulls in any shield built
    # over the dog; the swarm must be shut in its den high on the right.
    L = Level(8, time=10, ink=6.0, star3=50, star2=20)
    L.idea('black hole trap', role='teaches').tip('Black holes pull!', x=0.2, y=-5.0)
    L.ground()
    L.block(-0.5, -2.25, 2.2, 0.5, 'grass')
    L.dog(-0.5, -2.0)
    L.item('BlackHole', -2.7, -0.2)
    bar = den(L, 2.6, 5.6, inner=2.4, depth=3.2)
    L.hive(2.6, 4.7, left=True, waves=((6, 1.0), (5, 1.5)), smart=30, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    L.solve(bar).fails([(-1.8, 0.0), (-0.5, 0.3), (0.8, 0.0)])
    out.append(L)

    # 9: the dog stands on a fan at the bottom of a stone well; once play starts the wind throws it up
    # and out to the bees. A lid locked in the well's pockets holds the dog down and keeps the bees out
    # too.
    L = Level(9, time=10, ink=6.0, star3=35, star2=15)
    L.idea('fan', role='teaches').tip('Fans blow things up!', x=1.3, y=1.5)
    L.ground()
    lid = well(L, 0.8, -6.5, 2.7, 3.4)  # wide enough that a short stroke falls in instead of wedging
    L.item('Fan', 0.8, -6.25)
    L.dog(0.8, -6.03)
    L.hive(-3.0, 3.0, waves=((6, 1.0), (5, 1.5)), smart=30, vx=(1.0, 2.0), vy=(-0.5, 0.5))
    L.solve(lid).fails([(0.0, -3.6), (1.6, -3.6)])
    out.append(L)

    # 10: two dogs, and a spider over each, drop on them when play starts. One stroke bars the den, a
    # second, long enough for both spiders, lies on the plank above the dogs as bait.
    L = Level(10, time=10, draw=2, ink=10.0, star3=35, star2=15)
    L.idea('spider', role='teaches').tip('Spiders drop on dogs!', x=-1.3, y=3.0)
    L.ground()
    L.item('Spider', -2.6, 6.6).item('Spider', -0.2, 6.6)
    L.dog(-2.6, -7).dog(-0.2, -7)
    L.block(-1.4, -1.25, 3.8, 0.4, 'wood')
    bar = den(L, 2.6, 3.4, inner=2.4, depth=3.2)
    L.hive(2.6, 2.5, left=True, waves=((5, 1.0), (5, 1.5)), smart=30, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    L.solve(bar, [(-3.2, -0.88), (0.4, -0.88)])
    L.fails(bar, [(-3.2, -0.88), (-1.8, -0.88)])
    out.append(L)

    # 11: a fan at the bottom of a stone well throws the dog up against the magma floating overhead
    # once play starts. A lid slid into the well's pockets holds the dog down; the well's left wall stops
    # short of the floor, so the swarm would fly in below the lid: a bar shuts it in its den.
    # The well and the den are tight enough that the two strokes cost less ink than a scribble wedged
    # across the well, which holds the dog down too.
    L = Level(11, time=10, draw=2, ink=8.0, star3=37, star2=10)
    L.idea(['fan', 'lid', 'magma'])
    L.ground()
    lid = well(L, 1.6, -6.5, 2.7, 3.2, wall=0.4, window=1.9)  # wide enough that a short stroke falls in
    L.item('Fan', 1.6, -6.25)
    L.dog(1.6, -6.03)
    L.item('Magma', 1.6, -2.05, scale=(1.9, 1.0), rotation=180)
    bar = den(L, -2.4, 5.6, inner=1.8, depth=3.2)
    L.hive(-2.4, 4.7, waves=((5, 1.0), (5, 1.5)), smart=70, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    L.solve(bar, lid).fails(bar, [(0.3, -2.75), (2.9, -2.75)])
    out.append(L)

    # 12: a thorn ball waits in a chimney over the dog and drops when play starts; nothing can be drawn
    # around the dog, so both strokes go up high: one plugs the chimney, one bars the den.
    L = Level(12, time=10, draw=2, ink=8.0, star3=45, star2=20)
    L.idea(['thorn ball', 'no-draw'], role='teaches').tip('Plug the chimney!', x=-2.1, y=-3.4)
    L.ground()
    L.dog(1.9, -7)
    L.item('NotDrawArea', 1.9, -3.6, scale=(3.0, 7.0))
    plug = chute(L, 1.9, 2.2)
    L.item('ThornBall', 1.9, 1.5)
    bar = den(L, -2.4, 5.6, inner=2.4, depth=3.2)
    L.hive(-2.4, 4.7, waves=((5, 1.0), (5, 1.5)), smart=30, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    L.solve(bar, plug).fails(bar, [(-4.2, -6.6), (-3.6, -6.6)])
    out.append(L)

    # 13: an ice bridge between two stone pillars carries the dog over a hole in the ground, and a spider
    # hangs above. A bee that reaches the ice breaks it, so the den is barred; the bait hangs on the pegs.
    L = Level(13, time=10, draw=2, ink=8.0, star3=45, star2=20)
    L.idea(['ice', 'spider'])
    L.ground(top=-7.0, x0=-4.6, x1=-2.1).ground(top=-7.0, x0=2.1, x1=4.6)
    L.block(-1.85, -4.6, 0.5, 4.8).block(1.85, -4.6, 0.5, 4.8)
    L.ice(0.0, -2.7, count=3)
    L.dog(0.0, -2.2)
    L.block(-1.0, 1.2, 0.5, 0.4).block(1.0, 1.2, 0.5, 0.4)
    L.item('Spider', 0.0, 7.0)
    bar = den(L, 2.5, 5.6, inner=2.2, depth=3.0)
    L.hive(2.5, 4.7, left=True, waves=((5, 1.0), (5, 1.5)), smart=30, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    L.solve(bar, [(-0.95, 1.57), (0.95, 1.57)]).fails(bar, [(-4.2, -6.6), (-3.6, -6.6)])
    out.append(L)

    # 14: the den hangs high on the right; a rock hangs over the dog's left shoulder and a spider over its
    # right, and both drop when play starts. A bait on the pegs keeps only the spider busy: the second
    # stroke must be an arch over the whole dog that rolls the rock off to the left and is then the
    # spider's catch.
    L = Level(14, time=10, draw=2, ink=11.0, star3=25, star2=10)
    L.idea(['box', 'spider'])
    L.ground()
    bar = den(L, 2.5, 5.6, inner=2.4, depth=3.2)
    L.hive(2.5, 4.7, left=True, waves=((6, 1.0), (5, 1.5)), smart=30, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    L.dog(-1.6, -7)
    L.item('Rock', -2.3, 0.5)
    L.item('Spider', -0.9, 7.0)
    L.block(-1.4, 1.0, 0.4, 0.4).block(-0.4, 1.0, 0.4, 0.4)
    L.solve(bar, [(-3.6, -5.8), (-1.4, -4.5), (0.4, -6.95)])
    L.fails(bar, [(-1.45, 1.36), (-0.35, 1.36)])
    out.append(L)

    # 15: two blocks of ice float over a magma pit and carry the dog, and a thorn ball waits in a
    # chimney over it. No bee may reach the ice: one stroke plugs the chimney, one bars the den.
    L = Level(15, time=10, draw=2, ink=7.0, star3=53, star2=20)
    L.idea(['ice', 'magma', 'thorn ball'])
    L.ground(top=-7.0, x0=-4.6, x1=-2.0).ground(top=-7.0, x0=1.5, x1=4.6)
    L.block(-2.0, -5.3, 0.5, 3.4).block(1.5, -5.3, 0.5, 3.4)
    L.item('Magma', -0.25, -6.8, scale=(1.5, 1.0)).block(-0.25, -7.6, 3.0, 1.2)
    L.ice(-0.25, -4.1, count=2)
    L.dog(-0.25, -3.6)
    plug = chute(L, -0.25, 2.0)
    L.item('ThornBall', -0.25, 1.3)
    bar = den(L, 2.6, 5.6, inner=2.0, depth=3.2)
    L.hive(2.6, 4.7, left=True, waves=((5, 1.0), (4, 1.5)), smart=40, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    L.solve(plug, bar).fails(plug, [(-1.1, -1.6), (-0.25, -1.2), (0.6, -1.6)])
    out.append(L)

    # 16: the dog stands on an ice bridge over a hole at the right, and a rock hangs over it. The stroke
    # that turns the rock aside lies on the two pegs; a second bars the den, for a bee breaks the ice.
    L = Level(16, time=10, draw=2, ink=8.0, star3=40, star2=15)
    L.idea(['box', 'ice'])
    L.ground(top=-7.0, x0=-4.6, x1=0.1)
    L.block(0.35, -5.0, 0.5, 4.0).block(4.25, -5.0, 0.5, 4.0)
    L.ice(2.3, -2.5, count=3)
    L.dog(2.3, -2.0)
    L.block(1.3, 0.6, 0.4, 0.4).block(3.3, 1.2, 0.4, 0.4)
    L.item('Rock', 2.5, 3.0)
    bar = den(L, -2.5, 5.6, inner=2.4, depth=3.2)
    L.hive(-2.5, 4.7, waves=((6, 1.0), (5, 1.5)), smart=60, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    L.solve(bar, [(1.3, 0.96), (3.3, 1.56)]).fails(bar, [(0.9, 0.96), (1.75, 0.96)])
    out.append(L)

    # 17: the fan well again, under a black hole: once play starts the wind throws the dog up into the
    # hole's pull unless the lid is locked in the pockets, and the swarm, which would fly in at the foot
    # of the well's right wall, must be shut in its den. The ink is tight.
    L = Level(17, time=10, draw=2, ink=7.0, star3=25, star2=8)
    L.idea(['black hole trap', 'fan', 'lid'])
    L.ground()
    lid = well(L, -1.4, -6.5, 2.2, 3.0, wall=0.4, window=1.9, side=1)
    L.item('Fan', -1.4, -6.25)
    L.dog(-1.4, -6.03)
    L.item('BlackHole', -2.7, -0.2)
    bar = den(L, 2.4, 5.6, inner=2.4, depth=3.2)
    L.hive(2.4, 4.7, left=True, waves=((6, 1.0), (5, 1.5)), smart=30, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    L.solve(bar, lid).fails(bar, [(-2.5, -2.95), (-0.3, -2.95)])
    out.append(L)

    # 18: a bomb rests on a block of ice high on the left and a black hole floats off the dog's right
    # shoulder, stealing any shield built over it. From the ice the bomb sees the dog over the low wall;
    # one stroke bars the den, one stands by the wall as a blast shield, out of the hole's reach.
    L = Level(18, time=10, draw=2, ink=9.0, star3=40, star2=15)
    L.idea(['bomb', 'black hole trap', 'ice'], role='teaches').tip('Bombs blast what they see!', x=0.2, y=1.6)
    L.ground()
    L.ice(-3.9, -4.0, count=1)
    L.block(-3.9, -5.75, 0.3, 2.5)
    L.item('Bomb', -3.5, -2.98, fields={'time': 4, 'radius': 4})
    L.block(-2.3, -6.4, 0.4, 1.2)
    L.dog(-0.6, -7)
    L.item('BlackHole', 1.2, -4.3)
    bar = den(L, 2.6, 5.6, inner=2.4, depth=3.2)
    L.hive(2.6, 4.7, left=True, waves=((6, 1.0), (5, 1.5)), smart=30, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    L.solve(bar, [(-1.9, -4.0), (-1.9, -6.95)]).fails(bar, [(3.4, -6.6), (4.0, -6.6)])
    out.append(L)

    # 19: three strokes. The dog and a bomb stand on two ledges across a gap, and a thorn ball waits in
    # a chimney over the dog. Bar the den high on the right, plug the chimney, and stand a blast wall on
    # the dog's ledge: the bomb kills the dog if it can see it.
    L = Level(19, time=10, draw=3, ink=12.0, star3=55, star2=20)
    L.idea(['bomb', 'thorn ball'])
    L.ground()
    L.block(-2.9, -2.75, 3.4, 0.5, 'grass').block(1.3, -2.75, 1.6, 0.5, 'grass')
    L.item('Bomb', 1.0, -2.0, fields={'time': 4, 'radius': 4})
    L.dog(-2.8, -2.5)
    plug = chute(L, -2.8, 3.0)
    L.item('ThornBall', -2.8, 2.3)
    bar = den(L, 2.6, 5.6, inner=2.4, depth=3.2)
    L.hive(2.6, 4.7, left=True, waves=((5, 1.0), (5, 1.5)), smart=30, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    L.solve(bar, plug, [(-1.35, -0.9), (-1.3, -2.45)])
    L.fails(bar, [(-1.35, -0.9), (-1.3, -2.45)], [(-4.2, 3.9), (-3.6, 3.9)])
    out.append(L)

    # 20: three strokes. A bomb on the left, a thorn ball in a chimney overhead and a no-draw field round
    # the dog: plug the chimney, stand a wall between bomb and dog outside the field, bar the den.
    L = Level(20, time=12, draw=3, ink=10.0, star3=33, star2=15)
    L.idea(['bomb', 'no-draw', 'thorn ball'], role='combines')
    L.ground()
    L.dog(1.4, -7)
    L.item('NotDrawArea', 1.4, -4.6, scale=(2.2, 5.0))
    L.block(-2.4, -5.75, 1.4, 0.5, 'wood')
    L.item('Bomb', -2.5, -5.05, fields={'time': 5, 'radius': 4.5})
    plug = chute(L, 1.4, 1.6)
    L.item('ThornBall', 1.4, 0.9)
    bar = den(L, -2.4, 5.6, inner=2.4, depth=3.2)
    L.hive(-2.4, 4.7, waves=((6, 1.0), (6, 1.5)), smart=40, vx=(-0.5, 0.5), vy=(-1.5, -0.5))
    L.solve(bar, plug, [(-0.1, -4.4), (-0.05, -6.95)])
    L.fails(bar, plug, [(0.6, -1.2), (0.6, -6.95)])
    out.append(L)
    return out
