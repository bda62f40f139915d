#!/usr/bin/env python3
"""Checks that the program's layers keep their order.

    check_layers.py includes SRC_DIR
        Reads every #include "..." of the .h and .cpp files below SRC_DIR and fails when
        - a file includes a file of a layer it may not use. The layers are the folders:
            platform/  over Qt Core and Gui and the system; uses nothing of ours above it
            core/      the program's logic without widgets; uses platform/
            widgets/   our layer over Qt Widgets; uses platform/ (not the program's logic)
            windows/   the windows; uses all three
          and main.cpp, which starts things, uses every layer;
        - files include each other in a circle (a file and its header count as one).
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
# Each layer and the layers its files may include.
USES = {
    "platform": {"platform"},
    "core": {"platform", "core"},
    "widgets": {"platform", "widgets"},
    "windows": {"platform", "core", "widgets", "windows"},
    "main.cpp": {"platform", "core", "widgets", "windows"},
}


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


def layer_of(relative):
    return relative.parts[0]


def unit_of(relative):
    return relative.with_suffix("").as_posix()


def include_graph(root):
    edges = {}
    for path in source_files(root):
        relative = path.resolve().relative_to(root.resolve())
        edges[relative] = includes_of(root, path)
    return edges


def layer_faults(edges):
    faults = []
    for source, targets in sorted(edges.items()):
        allowed = USES.get(layer_of(source))
        if allowed is None:
            faults.append(f"{source}: in no layer (platform/, core/, widgets/, windows/)")
            continue
        faults += [
            f"{source} includes {target}: {layer_of(source)} may not use {layer_of(target)}"
            for target in targets
            if layer_of(target) not in allowed
        ]
    return faults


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
    faults = layer_faults(edges)
    cycle = find_cycle(unit_graph(edges))
    if cycle:
        faults.append("files include each other in a circle: " + " -> ".join(cycle))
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
