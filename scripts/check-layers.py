#!/usr/bin/env python3
"""Holds the includes of src/ to the order of its layers.

A layer's files include only their own layer and the layers below it, so
the layers form a line and no two of them depend on each other. The
start-up files at the root of src/ may include any layer; no layer includes
them. Prints one line per include that runs upward and exits 1 if there is
one.

    scripts/check-layers.py [SOURCE_ROOT]
"""

import pathlib
import re
import sys

# Lowest first; src/CMakeLists.txt adds the libraries in the same order.
LAYERS = ["model", "platform", "store", "controls", "access", "picker",
          "window", "space", "swatch", "cli"]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                        pathlib.Path(__file__).resolve().parent.parent / "src")
    rank = {layer: at for at, layer in enumerate(LAYERS)}
    faults = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        relative = path.relative_to(root)
        if len(relative.parts) == 1:
            continue  # the start-up, above every layer
        layer = relative.parts[0]
        if layer not in rank:
            faults.append(f"{relative}: in a folder that is no layer")
            continue
        text = path.read_text(encoding="utf-8")
        for match in INCLUDE.finditer(text):
            included = pathlib.PurePosixPath(match.group(1))
            line = text.count("\n", 0, match.start()) + 1
            if not (root / included).is_file():
                continue  # generated or a library's own
            target = included.parts[0] if len(included.parts) > 1 else None
            if target is None:
                faults.append(f"{relative}:{line}: includes the start-up's {included}")
            elif target not in rank:
                faults.append(f"{relative}:{line}: includes {included}, in no layer")
            elif rank[target] > rank[layer]:
                faults.append(f"{relative}:{line}: {layer} includes {included}, "
                              f"of the {target} layer above it")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
