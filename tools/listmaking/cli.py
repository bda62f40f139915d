"""The command line: which text, which verses, and the list file written from them."""

import argparse
import re
import sys
from pathlib import Path

from .errors import ListError, data_lines, file_error, read_lines
from .checks import TextChecks
from .headings import AdditionSpacing, Vocabulary, without_plain_headings
from .known import apply_known_repairs
from .library import open_module
from .listfile import DIRECTIVES, ListFile
from .plaintexts import PlainText, TnbtText, TsvText
from .repairs import Corrections, VerseSplits
from .usfm import UsfmText
from .versification import (book_numbers, chapter_reference, every_reference, kjv_books,
                             parse_reference)

# The tables that come with the tool: beside it in the source tree and when installed.
TOOL_FOLDER = Path(__file__).resolve().parent.parent
SHARED_REFERENCES = TOOL_FOLDER / "references.txt"
BOOK_NAME_TABLES = TOOL_FOLDER / "booknames"
TABLE_NAME = re.compile(r"[a-z][a-z-]*")


def read_references(path, parse=parse_reference):
    """The references of a file, one a line; blank lines and "#" comments skipped. A line
    may add, after a TAB, the reference the list shows: the translation's own number of a
    verse that it counts apart from the KJV (a Psalm whose title it numbers as verse 1)."""
    return [shown_reference(line, parse) for line in data_lines(path)]


def shown_reference(line, parse):
    looked_up, _, shown = line.partition("\t")
    reference = parse(looked_up)
    reference.shown = chapter_reference(shown) if shown.strip() else reference
    return reference


def read_book_names(path):
    """The book name table: one line "OSIS id TAB name" for each of the 66 books."""
    names = {}
    for line in read_lines(path):
        book, tab, name = line.partition("\t")
        if book not in book_numbers() or not tab or not name.strip() or book in names:
            raise ListError(f"{path}: not a line of a book name table: {line!r}")
        names[book] = name.strip()
    missing = [book for book, _ in kjv_books() if book not in names]
    if missing:
        raise ListError(f"{path}: no name for {', '.join(missing)}")
    return names


class Text:
    """The chosen source, and what it says about itself (name, abbreviation, language,
    notes), which fills in the options left out."""

    def __init__(self, options):
        self.details = {}
        if options.tsv:
            self.source = TsvText(options.tsv)
        elif options.tnbt:
            self.source = TnbtText(options.tnbt)
            self.details = self.source.details
        elif options.usfm:
            self.source = UsfmText(options.usfm)
        else:
            self.source = open_module(options.module)
            self.details = module_details(self.source)
            apply_known_repairs(self.source, options)
            report_unnamed_books(self.source.books()[1])

    def fill_in(self, options):
        for key in ("title",) + DIRECTIVES:
            if not getattr(options, key):
                setattr(options, key, self.details.get(key) or missing_option(key))
        options.note = options.note or self.details.get("notes", [])
        options.booknames = options.booknames or default_book_names(options.language)


def module_details(module):
    name = module.get("Description") or module.name
    licence = module.get("DistributionLicense") or module.get("ShortCopyright")
    notes = [name, f"Licence: {licence}." if licence else "",
             f"Made by quillon-listmaker from the SWORD module {module.name} "
             f"{module.get('Version')}".rstrip() + "."]
    return {"title": f"{name} ({module.name})", "name": name, "language": module.language(),
            "abbr": module.get("Abbreviation") or module.name, "notes": [n for n in notes if n]}


def report_unnamed_books(books):
    if books:
        print(f"listmaker: books that no book name table names, left out: {' '.join(books)}",
              file=sys.stderr)


def missing_option(key):
    raise ListError(f"--{key} is needed: the source does not name it")


def default_book_names(language):
    """The table named after the language ("chinese-simplified" for chinese), or English."""
    named = TABLE_NAME.fullmatch(language)
    tables = sorted(BOOK_NAME_TABLES.glob(f"{language}*.txt")) if named else []
    return tables[0] if tables else BOOK_NAME_TABLES / "english.txt"


def sign_of(reference, book_names, separator):
    return f"{book_names[reference.book]} {reference.chapter}{separator}{reference.verse}"


class VerseMaker:
    """Each chosen verse as the list shows it: the source's text with the repairs the
    options ask for."""

    def __init__(self, source, options):
        self.source, self.options = source, options
        needs_vocabulary = options.plain_headings or options.respace_additions
        self.vocabulary = Vocabulary(source) if needs_vocabulary else None
        self.spacing = AdditionSpacing(self.vocabulary.words) if options.respace_additions else None
        self.splits = VerseSplits(options.verse_splits)
        self.corrections = Corrections(options.corrections)
        self.checks = TextChecks()

    def verses(self, reference):
        """[(reference, text)]: the verse, or with --all every verse that opens in its slot."""
        if self.options.all:
            slot, pieces = reference, self.pieces(reference)
        else:
            slot = self.splits.slot_of.get(reference, reference)
            pieces = [(reference, text) for verse, text in self.pieces(slot) if verse == reference]
        verses = [(verse, self.corrections.apply(verse, text)) for verse, text in pieces]
        marked = "" if self.spacing or not verses else self.source.marked(slot)
        for verse, verse_text in verses:
            self.checks.look(verse, verse_text, marked)
        return verses

    def pieces(self, slot):
        """[(reference, text)] of the verses that open in the slot, the last one with the
        text of the slots after it that continue it."""
        pieces = [piece for piece in self.split(slot) if piece[0]]
        if pieces:
            verse, text = pieces[-1]
            pieces[-1] = (verse, " ".join([text, *self.continuation(slot)]))
        return pieces

    def split(self, slot):
        text = self.slot_text(slot)
        return self.splits.pieces(slot, text) if text else []

    def continuation(self, slot):
        """The text of the slots after this one that continue its last verse: only a slot
        whose own verse opens elsewhere begins with the end of the verse before."""
        following = slot.following()
        while self.splits.moved(following):
            pieces = self.split(following)
            if not pieces or pieces[0][0]:
                return
            yield pieces[0][1]
            if len(pieces) > 1:
                return
            following = following.following()

    def slot_text(self, reference):
        if self.spacing:
            text = self.spacing.apply(self.source.marked(reference))
        else:
            text = self.source.text(reference)
        if self.options.plain_headings:
            text = without_plain_headings(text, reference, self.vocabulary.names)
        return text


def chosen_references(source, options):
    """The verses to look up, in order: the references file's, or with --all every verse
    the source holds and every KJV verse of its books, so that gaps are reported."""
    if not options.all:
        # A text kept in a file numbers its verses itself (the Luther Bible counts a psalm's
        # title as its first verse, Psalm 42 has 12); a module is looked up by the KJV's count.
        parse = chapter_reference if isinstance(source, PlainText) else parse_reference
        return read_references(options.references, parse)
    own = source.references()
    books = {reference.book for reference in own}
    return sorted(set(own) | set(every_reference(books)), key=lambda r: r.order())


def make_list(options):
    """The list file; verses the source lacks are left out and reported."""
    text = Text(options)
    text.fill_in(options)
    book_names = read_book_names(options.booknames)
    directives = {key: getattr(options, key) for key in DIRECTIVES}
    listed = ListFile(options.title, directives, options.note)
    maker = VerseMaker(text.source, options)
    seen, missing = set(), []
    for reference in chosen_references(text.source, options):
        verses = maker.verses(reference)
        if not verses and not (options.all and maker.splits.moved(reference)):
            missing.append(reference.osis())
        for verse, verse_text in verses:
            verse = getattr(verse, "shown", verse)
            if verse in seen:
                raise ListError(f"{verse.osis()}: the same verse twice: {verse_text!r}")
            seen.add(verse)
            listed.add_verse(verse_text, sign_of(verse, book_names, options.separator),
                             verse.osis())
    if not listed.verses:
        raise ListError("none of the verses is in the source: no list to write")
    maker.checks.report()
    return listed, missing


def write_list(path, data):
    try:
        Path(path).write_bytes(data)
    except (OSError, ValueError) as error:
        raise file_error("write", path, error) from error


def parse_options(arguments):
    parser = argparse.ArgumentParser(
        prog="quillon-listmaker",
        description="Make a Quillon verse list from an installed SWORD module, a module's "
        "folder, a TSV file or the TNBT's book files.",
    )
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--module", metavar="NAME|FOLDER",
                        help="an installed zText module by name (~/.sword, /usr/share/sword) "
                        "or the folder of one")
    source.add_argument("--tsv", metavar="FILE", help='lines "OSIS reference TAB text"')
    source.add_argument("--tnbt", metavar="FOLDER", help="the TNBT's tx/*.tx book files")
    source.add_argument("--usfm", metavar="FOLDER", help="USFM book files (*.usfm, *.sfm)")
    verses = parser.add_mutually_exclusive_group(required=True)
    verses.add_argument("--references", metavar="FILE", nargs="?", const=SHARED_REFERENCES,
                        help="the verses to take, in order (without FILE: the selection "
                        "the shipped lists use)")
    verses.add_argument("--all", action="store_true", help="every verse, in order")
    parser.add_argument("--booknames", metavar="FILE",
                        help="OSIS id TAB name (default: the table of the list's language)")
    parser.add_argument("--title", help="first line of the list")
    parser.add_argument("--name", help="value of #name")
    parser.add_argument("--abbr", help="value of #abbr, shown after references")
    parser.add_argument("--language", help="value of #language")
    parser.add_argument("--separator", default=":",
                        help="between chapter and verse in the references shown (default :)")
    parser.add_argument("--note", action="append", default=[], help="a ; note line (repeat)")
    parser.add_argument(
        "--plain-headings",
        action="store_true",
        help="the module keeps Psalm titles and Psalm 119's letters as verse text and "
        "prints each chapter's first word in capitals: drop them, set it in normal case",
    )
    parser.add_argument(
        "--respace-additions",
        action="store_true",
        help="the module lost the spaces around the translators' additions: put them "
        "back, joining an added Spanish pronoun to its verb",
    )
    parser.add_argument("--corrections", metavar="FILE",
                        help="reference TAB wrong text TAB right text TAB reason")
    parser.add_argument("--verse-splits", metavar="FILE",
                        help="reference of a slot TAB reference of a verse that opens in "
                        "it TAB its first words")
    parser.add_argument("--no-repairs", action="store_true",
                        help="a module whose faults the tool knows is read as stored, "
                        "without its known repairs")
    parser.add_argument("--output", "-o", required=True, metavar="FILE")
    return parser.parse_args(arguments)


def main(arguments):
    options = parse_options(arguments)
    try:
        listed, missing = make_list(options)
        write_list(options.output, listed.data())
    except ListError as error:
        print(f"listmaker: {error}", file=sys.stderr)
        return 1
    print(f"listmaker: {options.output}: {len(listed.verses)} verses", file=sys.stderr)
    if missing:
        print(f"listmaker: not in the source, left out: {' '.join(missing)}", file=sys.stderr)
    return 0
