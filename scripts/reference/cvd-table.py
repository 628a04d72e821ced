#!/usr/bin/python3
# Writes tests/reference/cvd-colours.tsv: 8-bit colours as people with a
# protan, deutan or tritan deficiency see them, as Debian's
# python3-colorspacious simulates them (its "sRGB1+CVD" space: Machado,
# Oliveira and Fernandes 2009 applied in linear light, severities 0 to 100
# interpolated between the paper's rows).
#
#   severity code protan_r protan_g protan_b deutan_r ... tritan_b
#
# The channels are the simulated sRGB times 255, unrounded and unclamped, as
# the reference gives them (a channel below 0 or above 255 is the program's
# to clamp). The colours: a 6-level grid (the primaries, secondaries and
# greys among them) at every severity listed below, then 4,000 colours from a
# fixed seed, each at one of the paper's eleven severities in turn and at one
# in between, so every row of the table and the interpolation between rows
# are met by hundreds of colours.
#
# Run by hand with Debian's python3 and python3-colorspacious (a python3 of
# one's own may lack it):
#     /usr/bin/python3 scripts/reference/cvd-table.py
# The colours come from a fixed seed, so the table changes only when this
# script or colorspacious does.

import os
import random

import colorspacious
import numpy as np
from colorspacious import cspace_convert

KINDS = ("protanomaly", "deuteranomaly", "tritanomaly")
TABULATED = [10 * k for k in range(11)]
BETWEEN = [0.5, 5, 25, 37.5, 50.01, 63.3, 77.7, 95, 99.9]


def simulated(colours, severity):
    rgb1 = np.array(colours, dtype=float) / 255
    parts = []
    for kind in KINDS:
        space = {"name": "sRGB1+CVD", "cvd_type": kind, "severity": severity}
        parts.append(cspace_convert(rgb1, space, "sRGB1") * 255)
    return np.concatenate(parts, axis=1)


def main():
    rng = random.Random(20090601)
    rows = []
    levels = [0, 51, 102, 153, 204, 255]
    grid = [(r, g, b) for r in levels for g in levels for b in levels]
    for severity in TABULATED + BETWEEN:
        rows.append((severity, grid))
    for i in range(4000):
        colour = [(rng.randrange(256), rng.randrange(256), rng.randrange(256))]
        rows.append((TABULATED[i % 11], colour))
        rows.append((BETWEEN[i % len(BETWEEN)] if i % 2 else round(rng.uniform(0, 100), 3),
                     colour))

    out = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                       "../../tests/reference/cvd-colours.tsv")
    with open(out, "w", encoding="ascii", newline="\n") as f:
        f.write(f"# colorspacious {colorspacious.__version__} sRGB1+CVD, Machado 2009\n")
        f.write("# severity code" + "".join(
            f" {k[:6]}_{c}" for k in ("protan", "deutan", "tritan") for c in "rgb") + "\n")
        for severity, colours in rows:
            values = simulated(colours, severity)
            for colour, seen in zip(colours, values):
                code = "#%02X%02X%02X" % colour
                f.write(f"{severity:g}\t{code}\t" + "\t".join(f"{v:.4f}" for v in seen) + "\n")


if __name__ == "__main__":
    main()
