#!/usr/bin/env python3
"""Writes the levels of a map from the short descriptions in mapN.py: the level documents, their solution
and fail scripts, hints traced from each solution's first stroke, and the terrain pictures they use.

    python3 tools/level_author/author.py map1        # writes assets/Levels/Map1/ and assets/Sprites/Terrain/
    python3 tools/level_author/author.py map1 --out /tmp/assets   # the same files under another folder

A description says what a level is made of (terrain, dogs, hives, items, strokes); everything else is
filled in here the same way for every level, so the levels share one look and one structure.
"""
import argparse
import importlib
import json
import math
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
ASSETS = os.path.join(ROOT, 'assets')
sys.path.insert(0, os.path.join(ROOT, 'tools'))
from ui.palette import INK_HEX as OUTLINE  # noqa: E402

# Terrain looks: body fill, shade, top band (None: no band), speck colour.
TERRAIN = {
    'grass': ('#8b5e3c', '#6b4226', '#6cc24a', '#a27552'),
    'stone': ('#b9b4c7', '#8e88a3', None, '#d8d4e3'),
    'wood': ('#d49a5a', '#a8703a', None, '#e8b980'),
    'hedge': ('#3f9a45', '#2f7a35', '#5cbf5a', '#7fd67a'),
    'slate': ('#6f5f93', '#54467a', '#8f7fbf', '#9a8ac2'),
    'boxwood': ('#25602f', '#184522', '#3a8a40', '#4f9b52'),
}


def terrain_svg(style, w, h):
    """A block w×h world units (100 px a unit) with a dark outline, a shaded lower edge and specks."""
    body, shade, band, speck = TERRAIN[style]
    W, H = int(round(w * 100)), int(round(h * 100))
    s = 6  # outline width in px
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
             f'<rect x="{s/2}" y="{s/2}" width="{W-s}" height="{H-s}" rx="{min(14, H/4, W/4):.1f}" fill="{body}"/>',
             f'<rect x="{s}" y="{H*0.62:.1f}" width="{W-2*s}" height="{H*0.38-s:.1f}" rx="6" fill="{shade}" opacity="0.55"/>']
    # specks: a fixed pattern so the same size always looks the same
    for i in range(max(2, int(W * H / 5200))):
        x = (i * 97 + 31) % max(1, W - 24) + 12
        y = (i * 57 + 19) % max(1, int(H - 28)) + 16
        r = 3 + (i * 7) % 5
        parts.append(f'<circle cx="{x}" cy="{y}" r="{min(r, H/6):.1f}" fill="{speck}" opacity="0.8"/>')
    if band:
        bh = min(22, H * 0.35)
        bumps = ' '.join(f'Q{x + 12} {bh + 9:.1f} {x + 24} {bh:.1f}' for x in range(0, W, 24))
        parts.append(f'<path d="M0 0 H{W} V{bh:.1f} L{W} {bh:.1f} H0 Z" fill="{band}"/>')
        parts.append(f'<path d="M0 {bh:.1f} {bumps} V{bh:.1f} H0 Z" fill="{band}"/>')
    parts.append(f'<rect x="{s/2}" y="{s/2}" width="{W-s}" height="{H-s}" rx="{min(14, H/4, W/4):.1f}" '
                 f'fill="none" stroke="{OUTLINE}" stroke-width="{s}"/>')
    parts.append('</svg>')
    return '\n'.join(parts) + '\n'


def pt(p):
    return [round(p[0], 3), round(p[1], 3)]


def sample(points, step=0.2):
    """Corner points joined by segments sampled every `step`."""
    out = [tuple(points[0])]
    for a, b in zip(points, points[1:]):
        n = max(1, int(math.ceil(math.dist(a, b) / step)))
        out += [(a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n) for k in range(1, n + 1)]
    return out


def arc(cx, cy, r, a0, a1, step=0.2):
    """Points on a circle from angle a0 to a1 (degrees)."""
    n = max(4, int(math.ceil(abs(math.radians(a1 - a0)) * r / step)))
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * k / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * k / n))) for k in range(n + 1)]


class Level:
    def __init__(self, number, time=10, draw=1, ink=10.0, star3=40, star2=20, background='meadow'):
        self.number, self.time, self.draw, self.ink = number, time, draw, ink
        self.star3, self.star2, self.background = star3, star2, background
        self.children, self.dogs, self.hives = [], [], []
        self.solution, self.fail, self.tutorial = [], [], None
        self.terrain = set()
        self.counter = 0

    def name(self, base):
        self.counter += 1
        return f'{base}{self.counter}'

    # Terrain -------------------------------------------------------------------------------------------
    def block(self, x, y, w, h, style='stone', rotation=0, friction=0.6):
        """A solid block centred at (x, y), w×h, turned by `rotation` degrees (a slope when turned);
        `friction` 0 makes a slick face that nothing can wedge against."""
        w, h = round(w, 1), round(h, 1)
        sprite = f'{style}_{int(round(w * 100))}x{int(round(h * 100))}'
        self.terrain.add((style, w, h, sprite))
        t = {'position': [x, y, 0]}
        if rotation:
            t['rotation'] = rotation
        self.children.append({
            'name': self.name('Ground'), 'tag': 'Ground', 'layer': 'Ground', 'transform': t,
            'components': [
                {'type': 'SpriteRenderer', 'sprite': f'Sprites/Terrain/{sprite}', 'sortingOrder': 1},
                {'type': 'BoxCollider2D', 'size': [w, h], 'friction': friction}]})
        return self

    def ground(self, top=-7.0, x0=-4.6, x1=4.6, style='grass'):
        """The floor: its top at `top`, reaching below the screen."""
        depth = 8.3 + top if top > -8 else 1.0
        depth = max(1.0, top + 8.6)
        return self.block((x0 + x1) / 2, top - depth / 2, x1 - x0, depth, style)

    # Actors --------------------------------------------------------------------------------------------
    def dog(self, x, y, idle=0, free=False):
        """A dog standing with its feet at y (its spawn point is 0.55 above the feet)."""
        n = f'DogSpawn{len(self.dogs) + 1}'
        self.dogs.append(n)
        self.children.append({
            'name': n, 'transform': {'position': [x, round(y + 0.55, 3), 0]},
            'components': [{'type': 'DogSpawn', 'sprDog': {'$ref': f'{n}/Marker'}, 'idle': idle,
                            'isShowTick': True, 'isRigidbody': free}],
            'children': [{'name': 'Marker', 'components': [
                {'type': 'SpriteRenderer', 'sprite': 'Data/Sprites/Circle', 'color': [0.78, 0.52, 0.26, 0.4]}]}]})
        return self

    def hive(self, x, y, left=False, waves=((6, 1.0),), smart=30, delay=1.0, vx=(1.5, 3.0), vy=(-0.5, 1.5),
             spread=0.25):
        """A hive at (x, y) facing right (or left); waves are (bees, seconds before the wave)."""
        n = f'Beehive{len(self.hives) + 1}'
        self.hives.append(n)
        self.children.append({
            'prefab': 'Hives/BeehiveLeft' if left else 'Hives/Beehive', 'name': n,
            'transform': {'position': [x, y, 0]},
            'overrides': [{'path': '', 'component': 'Beehive', 'fields': {
                'datas': [{'listStepBeeSpawn': [{'beeType': 0, 'count': c}], 'offset': [spread, spread],
                           'timeDelay': d} for c, d in waves],
                'beeSmartPercent': smart, 'beeSmartTarget': [50, 50], 'delaySpawnBee': delay,
                'startVelocityXMin': vx[0], 'startVelocityXMax': vx[1],
                'startVelocityYMin': vy[0], 'startVelocityYMax': vy[1]}}]})
        return self

    def item(self, prefab, x, y, scale=None, fields=None, component=None, rotation=0):
        """A hazard from Items/ at (x, y), optionally scaled or with overridden fields."""
        c = {'prefab': f'Items/{prefab}', 'name': self.name(prefab), 'transform': {'position': [x, y, 0]}}
        if scale:
            c['transform']['scale'] = list(scale)
        if rotation:
            c['transform']['rotation'] = rotation
        if fields:
            c['overrides'] = [{'path': '', 'component': component or prefab, 'fields': fields}]
        self.children.append(c)
        return self

    def ice(self, x, y, count=3, vertical=False, breakers=4608, scale=None):
        """A row (or column) of ice blocks under one controller; `breakers` are the layers whose hits
        break them (strokes and bees; add 16384 for falling items)."""
        n = self.name('IceGroup')
        kids = [{'prefab': 'Items/Ice', 'name': f'Ice{i}',
                 'transform': {'position': [0, i * 1.0, 0] if vertical else [i * 1.0 - (count - 1) / 2, 0, 0]}}
                for i in range(count)]
        transform = {'position': [x, y, 0]}
        if scale:
            transform['scale'] = list(scale)
        self.children.append({
            'name': n, 'transform': transform,
            'components': [{'type': 'ItemIceController', 'colliderLayer': breakers, 'sprNormal': 'Sprites/Actors/ice',
                            'sprBreak': 'Sprites/Actors/ice_break', 'explosionPrefab': 'Effects/IceShards',
                            'items': [{'$ref': f'{n}/Ice{i}', 'component': 'ItemIce'} for i in range(count)]}],
            'children': kids})
        return self

    # Scripts -------------------------------------------------------------------------------------------
    def solve(self, *strokes):
        """The shipped 3-star solution: one list of corner points per stroke (sampled every 0.2)."""
        self.solution = [sample(s) if len(s) < 40 else list(s) for s in strokes]
        return self

    def fails(self, *strokes):
        """The shipped fail script: strokes that lose."""
        self.fail = [sample(s) if len(s) < 40 else list(s) for s in strokes]
        return self

    def teach(self, *texts):
        """Tutorial panels, one shown before each stroke."""
        self.tutorial = texts
        return self

    # Output --------------------------------------------------------------------------------------------
    def script(self, strokes):
        lines, frame = [], 5
        for s in strokes:
            lines.append(json.dumps({'frame': frame, 'stroke': [pt(p) for p in s], 'space': 'world',
                                     'framesPerPoint': 2}))
            frame += 2 * len(s) + 40
        return '\n'.join(lines) + '\n'

    def hint(self):
        first = self.solution[0]
        start, rest = first[0], first[1:]
        return {'name': 'Hint', 'components': [{'type': 'HintLevel', 'hintObjects': [
                    {'$ref': 'Hint/Stroke1', 'component': 'HintObject'}]}],
                'children': [{'name': 'Stroke1', 'active': False, 'components': [
                    {'type': 'LineRenderer', 'useWorldSpace': True, 'widthMultiplier': 0.16,
                     'startColor': [1, 1, 1, 0.8], 'endColor': [1, 1, 1, 0.8], 'roundJoins': True,
                     'sortingOrder': 29},
                    {'type': 'HintObject', 'pointer': {'$ref': 'Hint/Stroke1/Pointer'},
                     'lineRenderer': {'$ref': 'Hint/Stroke1', 'component': 'LineRenderer'}}],
                    'children': [{'name': 'Pointer', 'transform': {'position': [*pt(start), 0]}, 'components': [
                        {'type': 'SpriteRenderer', 'sprite': 'Sprites/Actors/hint_dot', 'sortingOrder': 30},
                        {'type': 'PathTween', 'waypoints': [[*pt(p), 0] for p in rest],
                         'duration': round(max(1.0, len(rest) * 0.05), 2), 'playOnEnable': False}],
                        'children': [{'name': 'Hand', 'transform': {'position': [0.25, -0.45], 'scale': [0.8, 0.8]},
                                      'components': [{'type': 'SpriteRenderer', 'sprite': 'Sprites/Actors/hand',
                                                      'sortingOrder': 31}]}]}]}]}

    def tutorial_object(self):
        if not self.tutorial:
            return {'name': 'Tutorial', 'components': [{'type': 'TutorialLevel'}]}
        panels = [{'prefab': 'Hints/TutorialPanel', 'name': f'Panel{i + 1}', 'active': i == 0,
                   'transform': {'position': [0.0, 2.6, 0]},
                   'overrides': [{'path': '', 'component': 'TutorialObject',
                                  'fields': {'canvas': {'$ref': f'Tutorial/Panel{i + 1}', 'component': 'Canvas'}}},
                                 {'path': 'Text', 'component': 'Text', 'fields': {'text': t}}]}
                  for i, t in enumerate(self.tutorial)]
        return {'name': 'Tutorial', 'components': [{'type': 'TutorialLevel', 'tutorialObjects': [
                    {'$ref': f'Tutorial/Panel{i + 1}', 'component': 'TutorialObject'}
                    for i in range(len(self.tutorial))]}], 'children': panels}

    def document(self):
        background = {'name': 'Background', 'components': [
            {'type': 'SpriteRenderer', 'sprite': f'Sprites/Backgrounds/{self.background}',
             'sortingLayerName': 'Background'}]}
        return {
            'name': f'Level{self.number}',
            'components': [
                {'type': 'LevelController',
                 'data': {'time': self.time, 'drawCount': self.draw, 'drawLengthMax': self.ink,
                          'star3': self.star3, 'star2': self.star2},
                 'cameraSize': 8, 'dogSpawn': [{'$ref': d, 'component': 'DogSpawn'} for d in self.dogs],
                 'beehives': [{'$ref': h, 'component': 'Beehive'} for h in self.hives],
                 'hint': {'$ref': 'Hint', 'component': 'HintLevel'},
                 'tutorial': {'$ref': 'Tutorial', 'component': 'TutorialLevel'}}],
            'children': [background] + self.children + [self.hint(), self.tutorial_object()]}

    def write(self, folder, assets=ASSETS):
        assert len(self.solution) == self.draw, f'level {self.number}: the solution needs {self.draw} strokes'
        base = os.path.join(assets, 'Levels', folder, f'Level{self.number}')
        os.makedirs(os.path.dirname(base), exist_ok=True)
        with open(base + '.json', 'w') as f:
            json.dump(self.document(), f, indent=1)
            f.write('\n')
        with open(base + '.solution.jsonl', 'w') as f:
            f.write(self.script(self.solution))
        with open(base + '.fail.jsonl', 'w') as f:
            f.write(self.script(self.fail))
        terrain = os.path.join(assets, 'Sprites', 'Terrain')
        os.makedirs(terrain, exist_ok=True)
        for style, w, h, sprite in self.terrain:
            with open(os.path.join(terrain, sprite + '.svg'), 'w') as f:
                f.write(terrain_svg(style, w, h))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('map', help='the description module: map1, map2 or map3')
    parser.add_argument('--out', help="the folder standing in for assets/ (default: the tree's assets/)")
    args = parser.parse_args()
    assets = os.path.abspath(args.out) if args.out else ASSETS
    sys.path.insert(0, os.path.dirname(__file__))
    module = importlib.import_module(args.map)
    only = os.environ.get('ONLY')
    for level in module.levels():
        if only and str(level.number) not in only.split(','):
            continue
        level.write(module.FOLDER, assets)
    return 0


if __name__ == '__main__':
    sys.exit(main())
