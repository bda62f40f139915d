#!/usr/bin/env python3
"""Checks that the program's layers keep their order.

    check_layers.py includes SRC_DIR
        Reads every #include "..." of the .h and .cpp files below SRC_DIR and fails when
        - a file in platform/ includes a file outside platform/: the platform layer lies under
          the program's units and knows nothing of them;
        - units include each other in a circle. A unit is the files whose names share the part
          before the first "_" (UnitMain.h, UnitMain.cpp and UnitMain_Menu.cpp are UnitMain);
          each file of platform/ is a unit of its own.
        A quoted include is looked for beside the including file, then from SRC_DIR; one found
        in neither (a generated header) is left out.

    check_layers.py links --without LIBRARY PROGRAM...
        Fails when a program loads a shared library whose name begins with LIBRARY, as ldd
        lists them.

Every fault is one line on standard output; the exit code is 1 when there is any.
"""

import re
import subprocess
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
PLATFORM = "platform"


def source_files(root):
    return sorted(p for p in root.rglob("*") if p.suffix in (".h", ".cpp") and p.is_file())


def resolve(root, including, name):
    for candidate in (including.parent / name, root / name):
        if candidate.is_file():
            return candidate.resolve().relative_to(root.resolve())
    return None


def includes_of(root, path):
    text = path.read_text(encoding="utf-8", errors="replace")
    found = (resolve(root, path, name) for name in INCLUDE.findall(text))
    return [target for target in found if target is not None]


def in_platform(relative):
    return relative.parts[0] == PLATFORM


def unit_of(relative):
    if in_platform(relative):
        return relative.with_suffix("").as_posix()
    return relative.stem.split("_")[0]


def include_graph(root):
    edges = {}
    for path in source_files(root):
        relative = path.resolve().relative_to(root.resolve())
        edges[relative] = includes_of(root, path)
    return edges


def platform_faults(edges):
    return [
        f"{source} includes {target}: platform/ includes nothing outside platform/"
        for source, targets in sorted(edges.items())
        for target in targets
        if in_platform(source) and not in_platform(target)
    ]


def unit_graph(edges):
    units = {}
    for source, targets in edges.items():
        depends = units.setdefault(unit_of(source), set())
        depends.update(unit_of(t) for t in targets if unit_of(t) != unit_of(source))
    return units


def find_cycle(graph):
    """A list of units that include each other in a circle, first unit repeated at the end."""
    state = {}
    path = []

    def visit(unit):
        state[unit] = "open"
        path.append(unit)
        for next_unit in sorted(graph.get(unit, ())):
            if state.get(next_unit) == "open":
                return path[path.index(next_unit):] + [next_unit]
            if next_unit not in state:
                cycle = visit(next_unit)
                if cycle:
                    return cycle
        path.pop()
        state[unit] = "done"
        return None

    for unit in sorted(graph):
        if unit not in state:
            cycle = visit(unit)
            if cycle:
                return cycle
    return None


def check_includes(root):
    edges = include_graph(root)
    faults = platform_faults(edges)
    cycle = find_cycle(unit_graph(edges))
    if cycle:
        faults.append("units include each other in a circle: " + " -> ".join(cycle))
    return faults


def loaded_libraries(program):
    listing = subprocess.run(["ldd", program], capture_output=True, text=True, check=True)
    return [line.split()[0] for line in listing.stdout.splitlines() if line.strip()]


def check_links(library, programs):
    return [
        f"{program} loads {loaded}"
        for program in programs
        for loaded in loaded_libraries(program)
        if loaded.startswith("lib" + library) or loaded.startswith(library)
    ]


def main(arguments):
    if len(arguments) == 2 and arguments[0] == "includes":
        faults = check_includes(Path(arguments[1]))
    elif len(arguments) >= 3 and arguments[:2] == ["links", "--without"]:
        faults = check_links(arguments[2], arguments[3:])
    else:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
