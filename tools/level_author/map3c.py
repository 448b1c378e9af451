"""Levels 56-60 of map3, the last of them the map's set piece: see map3.py for the map's look and its shared
helpers."""
from map3 import earlier_levels


def levels():
    return [L for L in earlier_levels() if 56 <= L.number <= 60]
