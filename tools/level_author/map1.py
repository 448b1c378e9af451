"""Map 1, the meadow: levels 1-20. Feet of a dog at y; the dog stands 1.8 tall and 1.2 wide."""
from author import Level, arc

FOLDER = 'Map1'


def roof(x, feet, half=1.25, rise=2.35):
    """An arch over a dog standing at (x, feet)."""
    return arc(x, feet + 0.1, half, 180, 0) if rise is None else \
        [(x + half * __import__('math').cos(__import__('math').radians(a)),
          feet + 0.1 + rise * __import__('math').sin(__import__('math').radians(a))) for a in range(180, -1, -12)]


def levels():
    out = []
    L = Level(1, time=8, ink=20, star3=70, star2=40)
    L.ground().dog(0, -7).hive(-3.0, 4.6, waves=((4, 1.0),), smart=0)
    L.teach('Draw a roof over the dog!')
    L.solve(roof(0, -7, 1.15, 2.2)).fails([(3.0, 7.0), (3.8, 7.0)])
    out.append(L)

    L = Level(2, time=8, ink=14, star3=45, star2=25)
    L.ground().block(-0.6, -1.3, 3.0, 0.6).dog(-0.6, -1.0).hive(3.2, -5.0, left=True, waves=((6, 1.0),), vy=(1.0, 2.5))
    L.solve(roof(-0.6, -1.0, 1.2, 2.3)).fails([(-3.8, 6.5), (-3.0, 6.5)])
    out.append(L)

    L = Level(3, time=9, draw=2, ink=20, star3=40, star2=20)
    L.ground().dog(-2.8, -7).dog(2.8, -7).hive(0, 5.0, waves=((4, 1.0), (4, 1.5)), smart=0, vx=(-1.5, 1.5))
    L.solve(roof(-2.8, -7, 1.15, 2.2), roof(2.8, -7, 1.15, 2.2)).fails([(-4, 7), (-3.4, 7)], [(3.4, 7), (4, 7)])
    out.append(L)

    L = Level(4, time=9, ink=14, star3=45, star2=25)
    L.ground().dog(0.3, -7).item('Rock', 0.2, 3.5).hive(-3.2, 3.0, waves=((6, 1.0),), smart=20)
    L.solve([(-1.6, -6.9), (0.3, -4.5), (2.2, -6.9)]).fails([(3.6, 7), (4.1, 7)])
    out.append(L)

    L = Level(5, time=9, draw=3, ink=28, star3=40, star2=20)
    L.ground().block(-2.6, -3.0, 2.6, 0.5).block(2.6, 0.5, 2.6, 0.5).dog(-3.0, -7).dog(-2.6, -2.75).dog(2.6, 0.75)
    L.hive(0, 6.0, waves=((4, 1.0), (4, 1.0)), smart=0, vx=(-1.2, 1.2))
    L.solve(roof(-3.0, -7, 1.1, 2.2), roof(-2.6, -2.75, 1.1, 2.2), roof(2.6, 0.75, 1.1, 2.2))
    L.fails([(3.4, 7.2), (4.2, 7.2)], [(3.2, -3.5), (4.0, -3.5)], [(-4.2, 2.0), (-3.4, 2.0)])
    out.append(L)
    return out
