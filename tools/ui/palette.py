"""The interface palette, as RGBA lists the documents store (and the outline as SVG text)."""

INK_HEX = "#2b2135"  # ink plum: every outline, shadow and dark lettering
INK = [0.169, 0.129, 0.208, 1]
WHITE = [1, 1, 1, 1]
CREAM = [1, 0.965, 0.878, 1]  # #fff6e0, panel faces
GOLD = [1, 0.8, 0.16, 1]  # counters and the IQ label
GREEN = [0.18, 0.55, 0.2, 1]  # the shop's "in use" mark
MUTED = [0.33, 0.27, 0.48, 1]  # small print (the version line)
FAINT = [0.55, 0.53, 0.64, 1]  # placeholder text
CLEAR = [1, 1, 1, 0]  # an invisible picture that still takes taps


def with_alpha(colour, alpha):
    """The colour at another opacity."""
    return colour[:3] + [alpha]
