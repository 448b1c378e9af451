"""Levels 31-40 of map2: see map2.py for the map's look and its shared helpers."""
from map2 import earlier_levels


def levels():
    return [L for L in earlier_levels() if 31 <= L.number <= 40]
