"""The repairs of faulty modules that the tool knows, by module name and version: applied
unless the user asks for the text as stored (--no-repairs)."""

import sys
from pathlib import Path

CORRECTIONS_FOLDER = Path(__file__).resolve().parent.parent / "corrections"

# Module name: (the version the repairs were made for, the options they set).
KNOWN_REPAIRS = {
    "spaRV1909eb": ("2.60", {
        "plain_headings": True,
        "respace_additions": True,
        "corrections": CORRECTIONS_FOLDER / "spaRV1909eb.txt",
        "verse_splits": CORRECTIONS_FOLDER / "spaRV1909eb-splits.txt",
    }),
}
REPAIR_OPTIONS = ("plain_headings", "respace_additions", "corrections", "verse_splits")


def apply_known_repairs(module, options):
    """Sets the repair options of a known module that the user left unset, and says so."""
    known = KNOWN_REPAIRS.get(module.name)
    if not known or options.no_repairs:
        return
    version, repairs = known
    if module.get("Version") != version:
        report(f"{module.name} {module.get('Version')}: the known repairs are for version "
               f"{version}, read as stored")
        return
    for option, value in repairs.items():
        if not getattr(options, option):
            setattr(options, option, value)
    report(f"{module.name} {version} is a known module, repaired: "
           f"{', '.join(option_names(repairs))} (--no-repairs reads it as stored)")


def option_names(repairs):
    return [f"--{option.replace('_', '-')}" + (f" {Path(value).name}" if value is not True else "")
            for option, value in repairs.items()]


def report(message):
    print(f"listmaker: {message}", file=sys.stderr)
