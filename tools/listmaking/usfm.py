"""Bible texts in USFM, one file a book, as eBible.org and others publish them: "\\id" names
the book, "\\c" the chapter, "\\v" each verse; headings and notes are left out, and the
words of character styles ("\\w terre|strong="H776"\\w*") are kept without their marks."""

import re
from pathlib import Path

from .errors import ListError, read_lines
from .plaintexts import PlainText
from .versification import Reference, usfm_books

# Lines that hold no verse text: book titles and headers, section headings, a psalm's
# title before its first verse, references under headings, remarks.
HEADING_LINE = re.compile(r"\\(?:id|ide|h|toc\d*|mt\d*|mte\d*|imt\d*|is\d*|ip|s\d*|ms\d*|mr|sr|"
                          r"r|d|sp|cl|cp|rem|usfm|sts|periph)\b")
BOOK_LINE = re.compile(r"\\id\s+(\w+)")
NOTES = re.compile(r"\\(f|fe|ef|x|ex)\s.*?\\\1\*", re.S)
# What a character style's word carries after "|" (its Strong's number), up to its end mark.
ATTRIBUTES = re.compile(r"\|[^\\]*(?=\\\+?[a-z]+\d*\*)")
OPENING_MARK = re.compile(r"\\\+?[a-z]+\d*\s?")
CLOSING_MARK = re.compile(r"\\\+?[a-z]+\d*\*")
SUFFIXES = (".usfm", ".sfm")
CHAPTER_OR_VERSE = re.compile(r"\\(c|v)\s+(\d+)\S*\s?")


class UsfmText(PlainText):
    """The verses of every *.usfm or *.sfm book file of a folder."""

    def __init__(self, folder):
        super().__init__()
        folder = Path(folder)
        files = sorted(path for path in folder.glob("*") if path.suffix.lower() in SUFFIXES)
        if not files:
            raise ListError(f"{folder}: no USFM book files (*.usfm, *.sfm)")
        for path in files:
            self.read_book(path)

    def read_book(self, path):
        lines = read_lines(path)
        code = next((match[1] for line in lines if (match := BOOK_LINE.match(line))), "")
        book = usfm_books().get(code.upper())
        if book is None:
            raise ListError(f"{path}: no \\id line naming one of the 66 books")
        text = " ".join(line for line in lines if not HEADING_LINE.match(line.lstrip()))
        chapter, verse = 0, 0
        pieces = CHAPTER_OR_VERSE.split(NOTES.sub("", text))
        for kind, number, words in zip(pieces[1::3], pieces[2::3], pieces[3::3]):
            if kind == "c":
                chapter, verse = int(number), 0
                continue
            verse = int(number)
            reference = Reference(book, chapter, verse)
            if reference in self.verses:
                raise ListError(f"{path}: {reference.osis()} twice")
            self.verses[reference] = plain_words(words)


def plain_words(usfm):
    """A verse's USFM as printed: marks of paragraphs and character styles taken away."""
    text = ATTRIBUTES.sub("", usfm)
    return OPENING_MARK.sub("", CLOSING_MARK.sub("", text))
