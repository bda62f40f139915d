"""Book, chapter and verse: references, and the versifications the SWORD library knows."""

import functools
import re

from .errors import ListError

REFERENCE = re.compile(r"(\w+)\.(\d+)\.(\d+)")
# The book name tables and references files use the versification of the King James Version.
SHARED_VERSIFICATION = "KJV"


@functools.cache
def versification(name):
    """(OSIS id, verse count of each chapter) for every book of a versification, in order."""
    from .library import sword

    key = sword().VerseKey()
    key.setVersificationSystem(name)
    books = []
    for testament in (1, 2):
        for book in range(1, key.bookCount(testament) + 1):
            key.setTestament(chr(testament))
            key.setBook(chr(book))
            chapters = range(1, key.chapterCount(testament, book) + 1)
            books.append((key.getOSISBookName(),
                          tuple(key.verseCount(testament, book, chapter) for chapter in chapters)))
    return tuple(books)


def kjv_books():
    return versification(SHARED_VERSIFICATION)


# The USFM code of each book, in the order of the shared versification's books.
USFM_CODES = """GEN EXO LEV NUM DEU JOS JDG RUT 1SA 2SA 1KI 2KI 1CH 2CH EZR NEH EST JOB PSA PRO
    ECC SNG ISA JER LAM EZK DAN HOS JOL AMO OBA JON MIC NAM HAB ZEP HAG ZEC MAL MAT MRK LUK JHN
    ACT ROM 1CO 2CO GAL EPH PHP COL 1TH 2TH 1TI 2TI TIT PHM HEB JAS 1PE 2PE 1JN 2JN 3JN JUD REV"""


@functools.cache
def usfm_books():
    """The OSIS id of each book by its USFM code (JHN gives John)."""
    return dict(zip(USFM_CODES.split(), (book for book, _ in kjv_books())))


@functools.cache
def book_numbers():
    return {book: number for number, (book, _) in enumerate(kjv_books())}


class Reference:
    """One verse. A translation may number a few verses beyond the KJV's count of their
    chapter (3 John 1:15); such references exist only where a source holds them."""

    def __init__(self, book, chapter, verse):
        self.book, self.chapter, self.verse = book, chapter, verse

    def osis(self):
        return f"{self.book}.{self.chapter}.{self.verse}"

    def following(self):
        """The next verse of the chapter, which a source may lack."""
        return Reference(self.book, self.chapter, self.verse + 1)

    def order(self):
        """Sorts references in Bible order."""
        return book_numbers()[self.book], self.chapter, self.verse

    def __eq__(self, other):
        return self.order() == other.order()

    def __hash__(self):
        return hash(self.order())


def chapter_reference(text):
    """The Reference for "Job.39.31": book and chapter must exist, the verse may lie
    beyond the KJV's count."""
    match = REFERENCE.fullmatch(text.strip())
    if not match or match.group(1) not in book_numbers():
        raise ListError(f"not an OSIS reference: {text.strip()!r}")
    reference = Reference(match.group(1), int(match.group(2)), int(match.group(3)))
    if not 1 <= reference.chapter <= len(chapters_of(reference.book)):
        raise ListError(f"no such chapter: {reference.osis()}")
    if reference.verse < 1:
        raise ListError(f"no such verse: {reference.osis()}")
    return reference


def parse_reference(text):
    """The Reference for "John.3.16"; a ListError when the KJV has no such verse."""
    reference = chapter_reference(text)
    if reference.verse > chapters_of(reference.book)[reference.chapter - 1]:
        raise ListError(f"no such verse: {reference.osis()}")
    return reference


def chapters_of(book):
    return kjv_books()[book_numbers()[book]][1]


def every_reference(books=None):
    """Every KJV verse of the given books (all when None), in Bible order."""
    for book, chapters in kjv_books():
        if books is None or book in books:
            for chapter, verses in enumerate(chapters, 1):
                for verse in range(1, verses + 1):
                    yield Reference(book, chapter, verse)
