"""Levels 51-60 of map3: see map3.py for the map's look and its shared helpers."""
from map3 import earlier_levels


def levels():
    return [L for L in earlier_levels() if 51 <= L.number <= 60]
