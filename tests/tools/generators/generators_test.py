#!/usr/bin/env python3
"""The generators reproduce the checked-in assets: every generator runs into a temporary folder and
every file it writes must equal its copy under assets/, byte for byte; a file under a folder the
generators own that none of them writes is a leftover and fails too.

    python3 tests/tools/generators/generators_test.py            # from anywhere; exits non-zero on a difference
"""
import filecmp
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor

NEWLINE = b'\n'
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..', '..'))

# Every generator of checked-in assets: its command line, run from the source root with `{out}` standing
# for the folder it writes in place of assets/, and the paths under assets/ it writes (folders or single
# files; a path several generators share is owned by them together). The sounds have no row: tools/sfx
# synthesises them into the build tree at build time and assets/ holds none.
GENERATORS = [
    ('python3 tools/level_author/author.py map1 --out {out}', ['Levels/Map1', 'Sprites/Terrain']),
    ('python3 tools/level_author/author.py map2 --out {out}', ['Levels/Map2', 'Sprites/Terrain']),
    ('python3 tools/level_author/author.py map3 --out {out}', ['Levels/Map3', 'Sprites/Terrain']),
    ('python3 tools/dog_rig/dog_rig.py --out {out}', ['Sprites/Dog', 'Skeletons/dog.json', 'Dogs']),
    ('python3 tools/ui/panels.py --out {out}', ['UI']),
    ('python3 tools/ui_scenes/make_ui.py --out {out}',
     ['Scenes/Menu.json', 'Scenes/Home.json', 'Scenes/GamePlay.json', 'UI']),
    ('python3 tools/ui_scenes/collection_ui.py --out {out}', ['UI']),
]


def files_under(folder):
    """Every file below `folder`, as '/'-separated paths relative to it."""
    found = []
    for where, _, names in os.walk(folder):
        found += [os.path.relpath(os.path.join(where, n), folder).replace(os.sep, '/') for n in names]
    return sorted(found)


def run_generator(command, scratch):
    """Runs one generator with its output under `scratch`; returns (the folder standing in for assets/,
    the error text or None)."""
    out = os.path.join(scratch, 'assets')
    os.makedirs(out, exist_ok=True)
    argv = [a.replace('{out}', out) for a in shlex.split(command)]
    if argv[0] == 'python3':
        argv[0] = sys.executable
    done = subprocess.run(argv, cwd=ROOT, capture_output=True, text=True,
                          env=dict(os.environ, PYTHONDONTWRITEBYTECODE='1'))
    if done.returncode != 0:
        return out, f'exited with {done.returncode}' + (f': {done.stderr.strip()}' if done.stderr.strip() else '')
    return out, None


def generate(scratch, generators=GENERATORS):
    """Runs every generator side by side, each in its own folder below `scratch`; returns one
    (command, owned paths, output folder, error) per generator."""
    with ThreadPoolExecutor(max_workers=len(generators)) as pool:
        runs = [pool.submit(run_generator, command, os.path.join(scratch, str(i)))
                for i, (command, _) in enumerate(generators)]
        return [(command, owned) + run.result() for (command, owned), run in zip(generators, runs)]


def owns(owned, path):
    return any(path == o or path.startswith(o + '/') for o in owned)


def first_difference(a, b):
    with open(a, 'rb') as fa, open(b, 'rb') as fb:
        left, right = fa.read(), fb.read()
    at = next((i for i, (x, y) in enumerate(zip(left, right)) if x != y), min(len(left), len(right)))
    if at == min(len(left), len(right)):
        return 'the length'
    return f'line {left[:at].count(NEWLINE) + 1}'


def compare(outputs, assets):
    """What differs between the generators' outputs and `assets`, one line per problem."""
    problems, written = [], set()
    for command, owned, out, error in outputs:
        if error:
            problems.append(f'`{command}` {error}')
            continue
        for path in files_under(out):
            written.add(path)
            shipped = os.path.join(assets, path)
            if not owns(owned, path):
                problems.append(f'`{command}` writes {path}, outside the paths its row lists')
            elif not os.path.isfile(shipped):
                problems.append(f'`{command}` writes {path}, which assets/ lacks')
            elif not filecmp.cmp(os.path.join(out, path), shipped, shallow=False):
                problems.append(f'assets/{path} differs from what `{command}` writes (at '
                                f'{first_difference(os.path.join(out, path), shipped)})')
    owned = sorted({o for _, paths, _, _ in outputs for o in paths})
    for path in files_under(assets):
        if owns(owned, path) and path not in written:
            problems.append(f'assets/{path} lies under a generated path but no generator writes it')
    return sorted(set(problems))


class Generators(unittest.TestCase):
    maxDiff = None
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix='ink-generators-')
        cls.outputs = generate(os.path.join(cls.scratch, 'runs'))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch)

    def test_every_generator_reproduces_assets(self):
        for command, _, out, error in self.outputs:
            self.assertIsNone(error, command)
            self.assertTrue(files_under(out), f'`{command}` wrote nothing')
        self.assertEqual(compare(self.outputs, os.path.join(ROOT, 'assets')), [])

    def test_a_changed_missing_or_leftover_asset_is_caught(self):
        # A copy of the generated part of assets/, then one byte changed, one file gone, one left over.
        shipped = os.path.join(self.scratch, 'shipped')
        for command, owned, out, _ in self.outputs:
            for path in files_under(out):
                os.makedirs(os.path.dirname(os.path.join(shipped, path)), exist_ok=True)
                shutil.copyfile(os.path.join(out, path), os.path.join(shipped, path))
        self.assertEqual(compare(self.outputs, shipped), [])
        changed = os.path.join(shipped, 'Levels/Map1/Level1.json')
        with open(changed, 'rb') as f:
            text = bytearray(f.read())
        second_line = text.index(b'\n') + 1
        text[second_line] ^= 1
        with open(changed, 'wb') as f:
            f.write(text)
        os.remove(os.path.join(shipped, 'Dogs/Shop/corgi.json'))
        with open(os.path.join(shipped, 'UI/Forgotten.json'), 'w') as f:
            f.write('{}\n')
        with open(os.path.join(shipped, 'Scenes/Hand.json'), 'w') as f:
            f.write('{}\n')  # beside the generated scenes, not under a generated path
        self.assertEqual(compare(self.outputs, shipped), [
            "`python3 tools/dog_rig/dog_rig.py --out {out}` writes Dogs/Shop/corgi.json, which assets/ lacks",
            'assets/Levels/Map1/Level1.json differs from what '
            '`python3 tools/level_author/author.py map1 --out {out}` writes (at line 2)',
            'assets/UI/Forgotten.json lies under a generated path but no generator writes it',
        ])

    def test_a_generator_that_fails_or_strays_is_caught(self):
        rows = [('python3 -c "import sys; sys.exit(3)" {out}', ['UI']),
                ('python3 tools/level_author/author.py map1 --out {out}', ['Levels/Map1'])]
        problems = compare(generate(os.path.join(self.scratch, 'bad'), rows), os.path.join(ROOT, 'assets'))
        self.assertIn('`python3 -c "import sys; sys.exit(3)" {out}` exited with 3', problems)
        self.assertTrue(any(p.startswith('`python3 tools/level_author/author.py map1 --out {out}` writes '
                                         'Sprites/Terrain/') for p in problems), problems)
        # UI is still owned through the failing row, so its files count as leftovers.
        self.assertTrue(any(p.startswith('assets/UI/') for p in problems), problems)


if __name__ == '__main__':
    unittest.main()
