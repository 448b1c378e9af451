#!/usr/bin/env python3
"""Writes the levels of a map from the short descriptions in mapN.py: the level documents, their solution
and fail scripts, hints traced from every solution stroke in order, the map's ideas (Ideas.json), and the
terrain and water pictures they use.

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


def _banner_fraction():
    """The share of the screen's height the advertisement banner covers (assets/Settings/AdNetwork.json)."""
    try:
        with open(os.path.join(ASSETS, 'Settings', 'AdNetwork.json')) as f:
            height = float(json.load(f).get('bannerHeight', 120))
    except (OSError, ValueError):
        height = 120.0
    return min(max(height / 1920.0, 0.0), 0.5)


# The play screen's framing (game/progression/play_area.h): the play area reaches CAMERA above and below
# y = 0 and ends on the banner's top edge; the screen shows down to SCREEN_BOTTOM and, at 9:16, out to
# +-SCREEN_HALF_WIDTH.
CAMERA = 8.0
BANNER = _banner_fraction()
ORTHO = CAMERA / (1 - BANNER)
CAMERA_Y = -CAMERA * BANNER / (1 - BANNER)
SCREEN_BOTTOM = CAMERA_Y - ORTHO
SCREEN_HALF_WIDTH = ORTHO * 9 / 16
# Solid ground reaches this far past the screen's edges, so no window shape shows its end.
GROUND_MARGIN = 0.5
# Where a 9:16 screen framed on the play area alone would end: terrain reaching it meant to meet the edge.
OLD_EDGE = 4.5
# A hint pointer starts this long after the one before it has finished.
HINT_GAP = 0.4

# Terrain looks: body fill, shade, top band (None: no band), speck colour.
TERRAIN = {
    'grass': ('#8b5e3c', '#6b4226', '#6cc24a', '#a27552'),
    'stone': ('#b9b4c7', '#8e88a3', None, '#d8d4e3'),
    'wood': ('#d49a5a', '#a8703a', None, '#e8b980'),
    'hedge': ('#3f9a45', '#2f7a35', '#5cbf5a', '#7fd67a'),
    'slate': ('#6f5f93', '#54467a', '#8f7fbf', '#9a8ac2'),
    'boxwood': ('#25602f', '#184522', '#3a8a40', '#4f9b52'),
}


# The layers whose hits break ice: bees alone (assets/Settings/Layers.json: "Bee" is layer 12).
BEE_LAYERS = 1 << 12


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


def water_svg(w, h):
    """A pool w×h world units: a bright blue body, a lighter wavy surface, bubbles and a thick outline."""
    W, H = int(round(w * 100)), int(round(h * 100))
    s = 6
    body, deep, surface, foam = '#3fb6f0', '#2a8fd6', '#8fdcff', '#e8f8ff'
    waves = ' '.join(f'Q{x + 15} 4 {x + 30} 14' for x in range(0, W, 30))
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
             f'<rect x="{s/2}" y="{s/2}" width="{W-s}" height="{H-s}" rx="10" fill="{body}" fill-opacity="0.88"/>',
             f'<rect x="{s}" y="{H*0.55:.1f}" width="{W-2*s}" height="{H*0.45-s:.1f}" rx="8" fill="{deep}" opacity="0.7"/>',
             f'<path d="M{s} 14 {waves} V30 H{s} Z" fill="{surface}"/>']
    for i in range(max(2, int(W * H / 6000))):
        x = (i * 83 + 29) % max(1, W - 30) + 15
        y = (i * 47 + 37) % max(1, H - 50) + 36
        parts.append(f'<circle cx="{x}" cy="{min(y, H - 12)}" r="{4 + (i * 5) % 5}" fill="none" stroke="{foam}" '
                     f'stroke-width="3" opacity="0.85"/>')
    parts.append(f'<rect x="{s/2}" y="{s/2}" width="{W-s}" height="{H-s}" rx="10" fill="none" '
                 f'stroke="{OUTLINE}" stroke-width="{s}"/>')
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
        self.number, self.time, self.draw, self.allowance = number, time, draw, ink
        self.star3, self.star2, self.background = star3, star2, background
        self.children, self.dogs, self.hives = [], [], []
        self.solution, self.fail, self.tutorial = [], [], None
        self.terrain, self.pools = set(), set()
        self.rules = None  # the level's stroke rules (ink)
        self.ideas = None  # what the level teaches, uses or combines
        self.counter = 0

    def name(self, base):
        self.counter += 1
        return f'{base}{self.counter}'

    # Terrain -------------------------------------------------------------------------------------------
    def block(self, x, y, w, h, style='stone', rotation=0, friction=0.6):
        """A solid block centred at (x, y), w×h, turned by `rotation` degrees (a slope when turned);
        `friction` 0 makes a slick face that nothing can wedge against. An unturned block whose side
        reaches the 9-unit-wide screen's edge (+-4.5) is carried on past the framed screen's edge, so the
        wider screen opens no gap beside it."""
        if not rotation:
            x0, x1 = x - w / 2, x + w / 2
            if x0 <= -OLD_EDGE:
                x0 = -SCREEN_HALF_WIDTH - GROUND_MARGIN
            if x1 >= OLD_EDGE:
                x1 = SCREEN_HALF_WIDTH + GROUND_MARGIN
            x, w = round((x0 + x1) / 2, 3), x1 - x0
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
        """The floor: its top at `top`, reaching below the screen's foot (and, as every block does, past
        the screen's side where an end reaches +-4.5)."""
        assert top > -8 + 0.05, f'level {self.number}: ground at {top} hides under the banner'
        bottom = SCREEN_BOTTOM - GROUND_MARGIN
        depth = max(1.0, top - bottom)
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

    def ice(self, x, y, count=3, vertical=False, scale=None):
        """A row (or column) of ice blocks under one controller. Ice has one rule: a bee that hits it in
        play breaks it, and nothing else does (a block that must hold against bees is terrain)."""
        n = self.name('IceGroup')
        kids = [{'prefab': 'Items/Ice', 'name': f'Ice{i}',
                 'transform': {'position': [0, i * 1.0, 0] if vertical else [i * 1.0 - (count - 1) / 2, 0, 0]}}
                for i in range(count)]
        transform = {'position': [x, y, 0]}
        if scale:
            transform['scale'] = list(scale)
        self.children.append({
            'name': n, 'transform': transform,
            'components': [{'type': 'ItemIceController', 'colliderLayer': BEE_LAYERS, 'sprNormal': 'Sprites/Actors/ice',
                            'sprBreak': 'Sprites/Actors/ice_break', 'explosionPrefab': 'Effects/IceShards',
                            'items': [{'$ref': f'{n}/Ice{i}', 'component': 'ItemIce'} for i in range(count)]}],
            'children': kids})
        return self

    def water(self, x0, y0, x1, y1, floor=0.5, style='stone'):
        """A pool of water over the box (x0, y0)-(x1, y1) on a floor `floor` thick: bees that touch it drown;
        a dog or a stroke passes into it unharmed."""
        w, h = round(x1 - x0, 1), round(y1 - y0, 1)
        sprite = f'water_{int(round(w * 100))}x{int(round(h * 100))}'
        self.pools.add((w, h, sprite))
        cx, cy = round((x0 + x1) / 2, 3), round((y0 + y1) / 2, 3)
        self.children.append({
            'prefab': 'Items/Water', 'name': self.name('Water'), 'transform': {'position': [cx, cy, 0]},
            'overrides': [{'path': '', 'component': 'SpriteRenderer', 'fields': {'sprite': f'Sprites/Terrain/{sprite}'}},
                          {'path': '', 'component': 'BoxCollider2D', 'fields': {'size': [w, h]}}]})
        if floor:
            self.block(cx, y0 - floor / 2, w, floor, style)
        return self

    def ink(self, life_time=0, pinned=False):
        """The level's stroke rules: with `life_time` > 0 every finished stroke vanishes that many seconds
        after play begins (fading as its time runs out); `pinned` strokes stay where they are drawn."""
        self.rules = {'type': 'StrokeRules', 'lifeTime': life_time, 'fixedPosition': bool(pinned)}
        return self

    def tip(self, text, x=0.0, y=2.6):
        """A one-line tip panel shown while the player draws (the level then offers no hint button)."""
        # The panel is 4 units wide: keep it whole on the 9.6-unit-wide screen.
        self.tutorial = (text,)
        self.tip_at = (max(-2.7, min(2.7, x)), y)
        return self

    def idea(self, name, role='uses', order_matters=False):
        """The idea the level teaches ('teaches': the first level where it appears, with a tip), uses, or
        combines ('combines': a set piece); `order_matters` where the stroke order is the point."""
        assert role in ('teaches', 'uses', 'combines'), role
        self.ideas = {'idea': name, 'role': role, 'orderMatters': bool(order_matters)}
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

    def tutorial_texts(self):
        """One panel per stroke: a tip stays up through every stroke of its level."""
        if not self.tutorial:
            return ()
        if len(self.tutorial) == 1:
            return tuple(self.tutorial) * self.draw
        return tuple(self.tutorial)

    # Output --------------------------------------------------------------------------------------------
    def script(self, strokes):
        lines, frame = [], 5
        for s in strokes:
            lines.append(json.dumps({'frame': frame, 'stroke': [pt(p) for p in s], 'space': 'world',
                                     'framesPerPoint': 2}))
            frame += 2 * len(s) + 40
        return '\n'.join(lines) + '\n'

    @staticmethod
    def hint_duration(stroke):
        return round(max(1.0, (len(stroke) - 1) * 0.05), 2)

    def hint(self):
        """One hinted stroke per solution stroke, in order; each pointer sets off once the one before it
        has finished."""
        refs, kids, delay = [], [], 0.0
        for i, stroke in enumerate(self.solution):
            n = f'Stroke{i + 1}'
            start, rest = stroke[0], stroke[1:]
            duration = self.hint_duration(stroke)
            refs.append({'$ref': f'Hint/{n}', 'component': 'HintObject'})
            kids.append({'name': n, 'active': False, 'components': [
                {'type': 'LineRenderer', 'useWorldSpace': True, 'widthMultiplier': 0.16,
                 'startColor': [1, 1, 1, 0.8], 'endColor': [1, 1, 1, 0.8], 'roundJoins': True,
                 'sortingOrder': 29},
                {'type': 'HintObject', 'pointer': {'$ref': f'Hint/{n}/Pointer'},
                 'lineRenderer': {'$ref': f'Hint/{n}', 'component': 'LineRenderer'}}],
                'children': [{'name': 'Pointer', 'transform': {'position': [*pt(start), 0]}, 'components': [
                    {'type': 'SpriteRenderer', 'sprite': 'Sprites/Actors/hint_dot', 'sortingOrder': 30},
                    {'type': 'PathTween', 'waypoints': [[*pt(p), 0] for p in rest],
                     'duration': duration, 'delay': round(delay, 2), 'playOnEnable': False}],
                    'children': [{'name': 'Hand', 'transform': {'position': [0.25, -0.45], 'scale': [0.8, 0.8]},
                                  'components': [{'type': 'SpriteRenderer', 'sprite': 'Sprites/Actors/hand',
                                                  'sortingOrder': 31}]}]}]})
            delay += duration + HINT_GAP
        return {'name': 'Hint', 'components': [{'type': 'HintLevel', 'hintObjects': refs}], 'children': kids}

    def tutorial_object(self):
        texts = self.tutorial_texts()
        if not texts:
            return {'name': 'Tutorial', 'components': [{'type': 'TutorialLevel'}]}
        x, y = getattr(self, 'tip_at', (0.0, 2.6))
        panels = [{'prefab': 'Hints/TutorialPanel', 'name': f'Panel{i + 1}', 'active': i == 0,
                   'transform': {'position': [x, y, 0]},
                   'overrides': [{'path': '', 'component': 'TutorialObject',
                                  'fields': {'canvas': {'$ref': f'Tutorial/Panel{i + 1}', 'component': 'Canvas'}}},
                                 {'path': 'Text', 'component': 'Text', 'fields': {'text': t}}]}
                  for i, t in enumerate(texts)]
        return {'name': 'Tutorial', 'components': [{'type': 'TutorialLevel', 'tutorialObjects': [
                    {'$ref': f'Tutorial/Panel{i + 1}', 'component': 'TutorialObject'}
                    for i in range(len(texts))]}], 'children': panels}

    def document(self):
        # The backdrop covers the framed screen (a little more, for windows wider than 9:16).
        cover = round(ORTHO / CAMERA * 1.06, 3)
        background = {'name': 'Background', 'transform': {'position': [0, round(CAMERA_Y, 3), 0],
                                                          'scale': [cover, cover]}, 'components': [
            {'type': 'SpriteRenderer', 'sprite': f'Sprites/Backgrounds/{self.background}',
             'sortingLayerName': 'Background'}]}
        components = [
                {'type': 'LevelController',
                 'data': {'time': self.time, 'drawCount': self.draw, 'drawLengthMax': self.allowance,
                          'star3': self.star3, 'star2': self.star2},
                 'cameraSize': 8, 'dogSpawn': [{'$ref': d, 'component': 'DogSpawn'} for d in self.dogs],
                 'beehives': [{'$ref': h, 'component': 'Beehive'} for h in self.hives],
                 'hint': {'$ref': 'Hint', 'component': 'HintLevel'},
                 'tutorial': {'$ref': 'Tutorial', 'component': 'TutorialLevel'}}]
        if self.rules:
            components.append(dict(self.rules))
        return {'name': f'Level{self.number}', 'components': components,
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
        for w, h, sprite in self.pools:
            with open(os.path.join(terrain, sprite + '.svg'), 'w') as f:
                f.write(water_svg(w, h))


def write_map(name, assets, only):
    """Writes one map's levels and its Ideas.json; returns the terrain and water pictures its levels use."""
    module = importlib.import_module(name)
    ideas, used = {}, set()
    for level in module.levels():
        used |= {sprite for _, _, _, sprite in level.terrain} | {sprite for _, _, sprite in level.pools}
        if level.ideas:
            ideas[str(level.number)] = level.ideas
        if only and str(level.number) not in only.split(','):
            continue
        level.write(module.FOLDER, assets)
    folder = os.path.join(assets, 'Levels', module.FOLDER)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, 'Ideas.json'), 'w') as f:
        json.dump({'levels': ideas}, f, indent=1)
        f.write('\n')
    return used


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('map', help="the description module: map1, map2 or map3; 'all' writes every map and "
                                    'removes the terrain pictures no level uses any more')
    parser.add_argument('--out', help="the folder standing in for assets/ (default: the tree's assets/)")
    args = parser.parse_args()
    assets = os.path.abspath(args.out) if args.out else ASSETS
    sys.path.insert(0, os.path.dirname(__file__))
    only = os.environ.get('ONLY')
    used = set()
    for name in (['map1', 'map2', 'map3'] if args.map == 'all' else [args.map]):
        used |= write_map(name, assets, only)
    if args.map == 'all' and not only:
        # A rebuilt level leaves the pictures of its old blocks behind; every map has just been written, so
        # a picture none of them uses is stale.
        terrain = os.path.join(assets, 'Sprites', 'Terrain')
        for file in sorted(os.listdir(terrain)):
            if file.endswith('.svg') and file[:-4] not in used:
                os.remove(os.path.join(terrain, file))
    return 0


if __name__ == '__main__':
    sys.exit(main())
