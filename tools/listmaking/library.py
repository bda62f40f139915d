"""Installed SWORD modules: found by name in the user's and the system's module library,
described by their .conf files."""

import os
from pathlib import Path

from .errors import ListError, read_bytes
from .ztext import ZTextModule

# The user's own modules come first, as front-ends install them there.
LIBRARIES = ("~/.sword", "/usr/share/sword")
# What the reader supports, and the defaults a .conf may leave out.
DEFAULTS = {"ModDrv": "", "Versification": "KJV", "CompressType": "ZIP", "Encoding": "Latin-1"}
SUPPORTED = {"ModDrv": {"ztext"}, "Versification": {"kjv"}, "CompressType": {"zip"}}
ENCODINGS = {"utf-8": "utf-8", "latin-1": "latin-1"}
# Language codes of .conf files, and the names of the book name tables and #language.
LANGUAGES = {"en": "english", "es": "spanish", "de": "german", "fr": "french",
             "ru": "russian", "uk": "ukrainian", "zh": "chinese", "th": "thai"}


class ModuleConf:
    """One .conf file: the module's name and its "key=value" entries (the first of each)."""

    def __init__(self, path):
        self.path = Path(path)
        self.name, self.entries = "", {}
        text = read_bytes(path).decode("utf-8", errors="replace")
        for line in text.splitlines():
            self.take(line.strip())

    def take(self, line):
        if line.startswith("[") and line.endswith("]") and not self.name:
            self.name = line[1:-1].strip()
        elif "=" in line and not line.startswith("#"):
            key, value = (part.strip() for part in line.split("=", 1))
            self.entries.setdefault(key, value)

    def get(self, key):
        return self.entries.get(key, DEFAULTS.get(key, ""))

    def folder(self):
        """The module's data folder: DataPath, from the library that holds mods.d."""
        return (self.path.parent.parent / self.get("DataPath")).resolve()

    def language(self):
        code = self.get("Lang").split("-")[0].lower()
        return LANGUAGES.get(code, code)

    def check_supported(self):
        for key, values in SUPPORTED.items():
            if self.get(key).lower() not in values:
                raise ListError(f"{self.name}: {key}={self.get(key) or '(none)'} is not "
                                f"supported (only {'/'.join(sorted(values))})")
        if self.get("CipherKey") or self.get("Encoding").lower() not in ENCODINGS:
            raise ListError(f"{self.name}: locked, or text in {self.get('Encoding')}")

    def open(self):
        self.check_supported()
        return ZTextModule(self.folder(), ENCODINGS[self.get("Encoding").lower()])


def library_confs(libraries=LIBRARIES):
    """Every module .conf of the libraries, the user's first."""
    confs = []
    for library in libraries:
        folder = Path(os.path.expanduser(library)) / "mods.d"
        if folder.is_dir():
            confs += [ModuleConf(path) for path in sorted(folder.glob("*.conf"))]
    return confs


def find_module(name, libraries=LIBRARIES):
    """The .conf of the module of that name (or, failing that, abbreviation)."""
    confs = library_confs(libraries)
    for key in (lambda conf: conf.name, lambda conf: conf.get("Abbreviation")):
        matches = [conf for conf in confs if key(conf).lower() == name.lower()]
        if matches:
            return matches[0]
    known = ", ".join(sorted({conf.name for conf in confs})) or "none"
    raise ListError(f"no module {name!r} in {' or '.join(libraries)} (installed: {known})")


def conf_of_folder(folder):
    """The .conf whose DataPath is this folder, when the folder sits in a library."""
    folder = Path(folder).resolve()
    confs = library_confs(str(parent) for parent in folder.parents)
    return next((conf for conf in confs if conf.folder() == folder), None)


def open_module(name_or_folder):
    """(module, its .conf or None) for a module's folder or an installed module's name."""
    if Path(name_or_folder).is_dir():
        conf = conf_of_folder(name_or_folder)
        if conf is None:
            return ZTextModule(name_or_folder), None
        return conf.open(), conf
    conf = find_module(name_or_folder)
    return conf.open(), conf
