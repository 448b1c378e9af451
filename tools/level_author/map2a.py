"""Levels 21-30 of map2: see map2.py for the map's look and its shared helpers."""
from map2 import earlier_levels


def levels():
    return [L for L in earlier_levels() if 21 <= L.number <= 30]
