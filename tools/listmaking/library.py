"""Bible modules read through the SWORD library (Debian's python3-sword): it knows every
module driver, compression and versification, and renders the plain text as the module
means it ("LORD" where a module marks the divine name)."""

import re
import tempfile
from pathlib import Path

from .errors import ListError
from .markup import as_printed, marked_raw, without_marks
from .versification import Reference, book_numbers, versification

try:
    import Sword
except ImportError:
    Sword = None

# Languages of .conf files and the list's #language, which names its book name table.
LANGUAGES = {"en": "english", "es": "spanish", "de": "german", "fr": "french",
             "ru": "russian", "uk": "ukrainian", "zh": "chinese", "th": "thai"}
LANGUAGE_CODE = re.compile(r"[a-z]{2,3}")
ERROR_NONE = "\x00"


def sword():
    if Sword is None:
        raise ListError("the SWORD library for Python is missing (Debian package python3-sword)")
    return Sword


class Module:
    """One installed module: its .conf entries, and each verse by book, chapter and verse
    of its own versification."""

    def __init__(self, module):
        self.module = module
        self.name = module.getName()
        self.key = sword().VerseKey.castTo(module.createKey())
        self.key.setIntros(False)
        self.chapters = dict(versification(self.key.getVersificationSystem()))
        self.latin1 = self.get("Encoding").lower() == "latin-1"
        self.texts = {}

    def get(self, key):
        return (self.module.getConfigEntry(key) or "").strip()

    def language(self):
        code = self.get("Lang").split("-")[0].lower()
        return LANGUAGES.get(code, code if LANGUAGE_CODE.fullmatch(code) else "")

    def books(self):
        """The module's books that a list can name, and those it cannot."""
        named = [book for book in self.chapters if book in book_numbers()]
        return named, [book for book in self.chapters if book not in book_numbers()]

    def references(self):
        """Every verse the module holds, in Bible order."""
        found = []
        for book in self.books()[0]:
            for chapter, verses in enumerate(self.chapters[book], 1):
                found += [reference for verse in range(1, verses + 1)
                          if self.has(reference := Reference(book, chapter, verse))]
        return found

    def has(self, reference):
        chapters = self.chapters.get(reference.book, ())
        if reference.chapter > len(chapters) or reference.verse > chapters[reference.chapter - 1]:
            return False
        self.key.setText(reference.osis())
        return self.key.popError() == ERROR_NONE and bool(self.module.hasEntry(self.key))

    def marked(self, reference):
        """The verse as printed, with the edges of the translators' additions marked."""
        osis = reference.osis()
        if osis not in self.texts:
            self.texts[osis] = as_printed(self.rendered()) if self.has(reference) else ""
        return self.texts[osis]

    def rendered(self):
        """The verse the key stands at, as the library renders it."""
        self.module.setKey(self.key)
        raw = self.module.getRawEntry()
        if self.latin1:
            # The bindings decode the stored bytes as UTF-8, keeping the others as escapes.
            raw = raw.encode("utf-8", "surrogateescape").decode("latin-1")
        return self.module.stripText(marked_raw(raw))

    def text(self, reference):
        return without_marks(self.marked(reference))


# The verse alone: none of the study aids a module may carry, whatever the user's defaults.
OPTIONS_OFF = ("Footnotes", "Cross-references", "Headings", "Strong's Numbers",
               "Morphological Tags", "Lemmas", "Morpheme Segmentation", "Words of Christ in Red",
               "Glosses", "Transliterated Forms", "Enumerations", "Textual Variants")
# The filters of every option above, for a module folder read without a .conf of its own.
OSIS_FILTERS = ("OSISStrongs", "OSISMorph", "OSISFootnotes", "OSISHeadings", "OSISLemma",
                "OSISRedLetterWords", "OSISGlosses", "OSISXlit", "OSISEnum", "OSISVariants",
                "OSISMorphSegmentation", "OSISScripref")


def manager(path=None):
    """The library's module manager: the user's and the system's modules, or one folder's."""
    modules = sword().SWMgr(path) if path else sword().SWMgr()
    for option in OPTIONS_OFF:
        modules.setGlobalOption(option, "Off")
    return modules


def installed(modules):
    return {name.c_str(): module for name, module in modules.getModules().items()
            if module.getType() == "Biblical Texts"}


def find_module(name):
    """The Bible module of that name (or, failing that, abbreviation)."""
    modules = installed(MANAGERS.setdefault("", manager()))
    for key in (lambda module: module.getName(),
                lambda module: module.getConfigEntry("Abbreviation") or ""):
        matches = [module for module in modules.values() if key(module).lower() == name.lower()]
        if matches:
            return Module(matches[0])
    known = ", ".join(sorted(modules)) or "none"
    raise ListError(f"no Bible module {name!r} installed (installed: {known})")


# A manager must outlive the modules it made.
MANAGERS = {}


def module_of_folder(folder):
    """A module's data folder: described by the .conf of the library that holds it, or else
    read as a zText module of OSIS markup, through a library made for it alone."""
    folder = Path(folder).resolve()
    for library in folder.parents:
        if (library / "mods.d").is_dir():
            modules = MANAGERS.setdefault(str(library), manager(str(library)))
            for module in installed(modules).values():
                if (library / module.getConfigEntry("DataPath")).resolve() == folder:
                    return Module(module)
    if not any((folder / f"{testament}.bzv").is_file() for testament in ("ot", "nt")):
        raise ListError(f"{folder}: no zText module there (neither ot.bzv nor nt.bzv)")
    return Module(lone_module(folder))


def lone_module(folder):
    TEMPORARY.append(tempfile.TemporaryDirectory(prefix="quillon-listmaker-"))
    library = Path(TEMPORARY[-1].name)
    (library / "mods.d").mkdir()
    (library / "module").symlink_to(folder)
    (library / "mods.d" / "module.conf").write_text(
        "[Module]\nDataPath=./module/\nModDrv=zText\nSourceType=OSIS\nEncoding=UTF-8\n"
        "CompressType=ZIP\nBlockType=BOOK\n"
        + "".join(f"GlobalOptionFilter={name}\n" for name in OSIS_FILTERS), encoding="utf-8")
    MANAGERS[str(library)] = modules = manager(str(library))
    return installed(modules)["Module"]


# Removed as the tool ends.
TEMPORARY = []


def open_module(name_or_folder):
    if "\0" in name_or_folder:
        raise ListError(f"{name_or_folder!r}: not a module name or folder")
    if Path(name_or_folder).is_dir():
        return module_of_folder(name_or_folder)
    return find_module(name_or_folder)
