"""Bible texts kept as plain text files: a TSV of references and verses, and the
one-file-a-book format of the Thai New Buddhist Translation (TNBT)."""

import re
import sys
from pathlib import Path

from .errors import ListError, data_lines, normal_spaces, read_lines
from .versification import chapter_reference, Reference, usfm_books


class PlainText:
    """Verses by reference, each stored as printed."""

    def __init__(self):
        self.verses = {}

    def references(self):
        return sorted(self.verses, key=Reference.order)

    def text(self, reference):
        return normal_spaces(self.verses.get(reference, ""))

    # Plain text carries no additions to mark.
    marked = text


class TsvText(PlainText):
    """Lines "OSIS reference TAB text"; blank and "#" lines are skipped."""

    def __init__(self, path):
        super().__init__()
        for line in data_lines(path):
            reference, tab, text = line.partition("\t")
            if not tab:
                raise ListError(f"no TAB after the reference: {line!r}")
            self.verses[chapter_reference(reference)] = text


TNBT_HEADER_LINES = 3
# The third header line: "translation, author <e-mail> telephone [licence]".
TNBT_CREDIT = re.compile(r"(?P<name>[^,]+), (?P<author>[^<]+?) <.*\[(?P<licence>[^]]+)\]")
CHAPTER_LINE = re.compile(r"\d+")
# A verse number stands before its verse, followed by a space; a number that is not a
# verse number carries a "," before it.
VERSE_NUMBER = re.compile(r"(?<![,\d])(\d+)\s")
HEADING, INDENT = "_", "."
NOT_A_VERSE_NUMBER = re.compile(r",(?=\d)")


class TnbtText(PlainText):
    """The tx/*.tx files: three header lines, then chapter numbers alone on a line,
    "_" section headings, "." indented lines and verses after their inline numbers."""

    def __init__(self, folder):
        super().__init__()
        folder = Path(folder)
        files = sorted((folder / "tx").glob("*.tx")) or sorted(folder.glob("*.tx"))
        if not files:
            raise ListError(f"{folder}: no TNBT book files (tx/*.tx)")
        for path in files:
            self.read_book(path)
        self.details = tnbt_details(read_lines(files[0])[:TNBT_HEADER_LINES])

    def read_book(self, path):
        # The book files are named by the USFM code of their book (tx/JHN.tx).
        book = usfm_books().get(path.stem.upper())
        if book is None:
            raise ListError(f"{path}: not named after a New Testament book")
        reader = TnbtBook(book, path)
        for line in read_lines(path)[TNBT_HEADER_LINES:]:
            reader.read_line(line.strip())
        self.verses.update(reader.numbered_verses())


def tnbt_details(header):
    """Name, abbreviation and notes from a book file's header lines."""
    credit = TNBT_CREDIT.fullmatch(header[2].strip()) if len(header) == 3 else None
    if not credit:
        return {"language": "thai"}
    return {"title": credit["name"], "name": credit["name"], "language": "thai",
            "abbr": (header[0].split() or [""])[-1],
            "notes": [f"{credit['name']}, {credit['author']}.", f"Licence: {credit['licence']}."]}


class TnbtBook:
    """The verses of one book file, in the order read, with the numbers printed."""

    def __init__(self, book, path):
        self.book, self.path = book, path
        self.chapter, self.verses = 0, []

    def read_line(self, line):
        if CHAPTER_LINE.fullmatch(line):
            self.chapter = int(line)
        elif line and not line.startswith(HEADING):
            self.read_text(line.removeprefix(INDENT))

    def read_text(self, line):
        pieces = VERSE_NUMBER.split(line)
        self.continue_verse(pieces[0])
        for number, text in zip(pieces[1::2], pieces[2::2]):
            self.verses.append([self.chapter, int(number), text])

    def continue_verse(self, text):
        if not text.strip():
            return
        if not self.verses or self.verses[-1][0] != self.chapter:
            raise ListError(f"{self.path}: text before the first verse of chapter "
                            f"{self.chapter}: {text.strip()[:40]!r}")
        self.verses[-1][2] += " " + text

    def numbered_verses(self):
        """{Reference: text}, a number printed wrongly between two right ones mended."""
        self.mend_numbers()
        verses = {}
        for chapter, verse, text in self.verses:
            reference = chapter_reference(f"{self.book}.{chapter}.{verse}")
            if reference in verses:
                raise ListError(f"{self.path}: {reference.osis()} twice")
            verses[reference] = NOT_A_VERSE_NUMBER.sub("", text)
        return verses

    def mend_numbers(self):
        for before, verse, after in zip(self.verses, self.verses[1:], self.verses[2:]):
            expected = before[1] + 1
            if before[0] == verse[0] == after[0] and verse[1] != expected == after[1] - 1:
                print(f"listmaker: {self.book} {verse[0]}: verse numbered {verse[1]} "
                      f"between {before[1]} and {after[1]}, read as {expected}", file=sys.stderr)
                verse[1] = expected
