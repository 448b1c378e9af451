#!/usr/bin/env python3
"""Draws every skin of the dog rig as a player sees it, into one PNG: the dog of a level at play size (level
3, the skin equipped), the same shots shrunk to the 60 px a dog stands on a small phone, and each skin large
in the dog showcase.

    python3 tools/dog_rig/contact_sheet.py /tmp/dogs.png                 # uses build/bin/inkguard
    python3 tools/dog_rig/contact_sheet.py /tmp/dogs.png --game PATH --level 5

Needs ImageMagick (convert, montage). Each run plays the game headless in throwaway data directories, so
nothing the player stored is touched.
"""

import argparse
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dog_rig import SKINS  # noqa: E402

# Where the dogs stand on the 540x960 screen: the left dog of level 3, and the showcase's big dog.
PLAY_CROP = "130x130+35+775"
LARGE_CROP = "300x400+120+475"
SHOWCASE_STEP = 6  # frames between two skins in the showcase
SMALL = 57  # per cent: level 3's dog stands 105 px tall


def catalogue():
    """The shipped skins in catalogue order: the index the game stores for the equipped skin."""
    with open(os.path.join(ROOT, "assets", "Data", "DataManager.json")) as f:
        doc = json.load(f)
    found = []

    def walk(node):
        if isinstance(node, dict):
            if node.get("type") == "DataDog":
                found.extend(s["prefab"] for s in node["skins"])
            for value in node.values():
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)

    walk(doc)
    return found


def run(game, data_dir, *flags):
    subprocess.run([game, "--headless", "--data-dir", data_dir, *flags], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=ROOT)


def play_size(game, level, skins, out_dir):
    """One shot per skin of a level's dog, with that skin owned and equipped."""
    order = catalogue()
    shots = []
    for skin in skins:
        data = tempfile.mkdtemp(prefix="dogsheet_")
        try:
            db = sqlite3.connect(os.path.join(data, "prefs.sqlite"))
            db.execute("CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value)")
            db.execute("INSERT INTO kv VALUES (?, 1)", (f"Dog.Skin.{skin}.Own",))
            db.execute("INSERT INTO kv VALUES ('Brizzolan/DogSkin', ?)", (order.index(skin),))
            db.commit()
            db.close()
            shot = os.path.join(out_dir, f"play_{skin}.png")
            run(game, data, "--level", str(level), "--frames", "200", "--screenshot", shot)
        finally:
            shutil.rmtree(data)
        cropped = os.path.join(out_dir, f"play_{skin}_crop.png")
        subprocess.run(["convert", shot, "-crop", PLAY_CROP, "+repage", cropped], check=True)
        shots.append(cropped)
    return shots


def large_size(game, skins, out_dir):
    """The showcase starts on the corgi and steps through the skins in name order, one press of Next at a
    time."""
    names = sorted(SKINS)
    order = names[names.index("corgi"):] + names[:names.index("corgi")]
    script = os.path.join(out_dir, "showcase.jsonl")
    frames_dir = os.path.join(out_dir, "showcase")
    os.makedirs(frames_dir)
    start = 30
    with open(script, "w") as f:
        for i in range(len(order)):
            f.write(json.dumps({"frame": start + i * SHOWCASE_STEP + SHOWCASE_STEP // 2,
                                "click": "DogShowcase/Canvas/Next"}) + "\n")
    data = tempfile.mkdtemp(prefix="dogsheet_")
    try:
        run(game, data, "--scene", "DogShowcase", "--script", script, "--screenshots", frames_dir,
            "--every", str(SHOWCASE_STEP), "--frames", str(start + len(order) * SHOWCASE_STEP))
    finally:
        shutil.rmtree(data)
    frames = sorted(os.listdir(frames_dir))
    # The frame taken just before the i-th press shows the i-th skin.
    first = start // SHOWCASE_STEP - 1
    shots = []
    for skin in skins:
        shot = os.path.join(frames_dir, frames[first + order.index(skin)])
        cropped = os.path.join(out_dir, f"large_{skin}.png")
        subprocess.run(["convert", shot, "-crop", LARGE_CROP, "+repage", cropped], check=True)
        shots.append(cropped)
    return shots


def sheet(images, labels, tile, columns, out):
    args = ["montage"]
    for image, label in zip(images, labels):
        args += ["-label", label, image]
    args += ["-tile", f"{columns}x", "-geometry", tile, "-background", "#ffffff", "-pointsize", "14", out]
    subprocess.run(args, check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("out", help="the PNG to write")
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "bin", "inkguard"))
    parser.add_argument("--level", type=int, default=3)
    args = parser.parse_args()
    skins = list(SKINS)
    work = tempfile.mkdtemp(prefix="dogsheet_")
    try:
        play = play_size(args.game, args.level, skins, work)
        large = large_size(args.game, skins, work)
        small = []
        for shot in play:
            small.append(shot.replace(".png", "_small.png"))
            subprocess.run(["convert", shot, "-resize", f"{SMALL}%", small[-1]], check=True)
        rows = [os.path.join(work, f"row{i}.png") for i in range(3)]
        for row, images in zip(rows, (play, small, large)):
            sheet(images, skins, "+4+4", len(skins) if images is small else 7, row)
        subprocess.run(["convert", *rows, "-background", "#ffffff", "-append", args.out], check=True)
    finally:
        shutil.rmtree(work)
    print(args.out)


if __name__ == "__main__":
    main()
