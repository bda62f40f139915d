"""SWORD zText modules: a compressed Bible text with a verse index in KJV versification."""

import struct
import zlib
from pathlib import Path

from .errors import ListError, read_bytes
from .markup import marked_text, without_marks
from .versification import KJV_BOOKS, OLD_TESTAMENT_BOOKS, every_reference

TESTAMENTS = ("ot", "nt")
# Slot 0 of each testament's index is empty and slot 1 holds the testament heading.
FIRST_BOOK_SLOT = 2
VERSE_RECORD = struct.Struct("<IIH")  # block, offset in the unpacked block, size
BLOCK_RECORD = struct.Struct("<III")  # offset in the .bzz file, packed size, unpacked size


def chapter_slots():
    """The slot of each chapter's heading, by (book, chapter), in its testament's index."""
    slots, slot = {}, FIRST_BOOK_SLOT
    for number, (book, chapters) in enumerate(KJV_BOOKS):
        if number == OLD_TESTAMENT_BOOKS:
            slot = FIRST_BOOK_SLOT
        slot += 1  # the book's heading
        for chapter, verses in enumerate(chapters, 1):
            slots[book, chapter] = slot
            slot += 1 + verses
    return slots


CHAPTER_SLOTS = chapter_slots()


def slot_of(reference):
    """Where a verse stands in its testament's index."""
    return CHAPTER_SLOTS[reference.book, reference.chapter] + reference.verse


class Testament:
    """The three files of one testament: verse index, block index, compressed blocks."""

    def __init__(self, folder, name):
        self.verses = read_bytes(folder / f"{name}.bzv")
        self.blocks = read_bytes(folder / f"{name}.bzs")
        self.packed = read_bytes(folder / f"{name}.bzz")
        self.unpacked = {}

    def entry(self, slot):
        """The raw bytes stored for an index slot (empty when the slot is empty)."""
        if (slot + 1) * VERSE_RECORD.size > len(self.verses):
            return b""
        block, offset, size = VERSE_RECORD.unpack_from(self.verses, slot * VERSE_RECORD.size)
        return self.block(block)[offset : offset + size] if size else b""

    def block(self, number):
        if number not in self.unpacked:
            self.unpacked[number] = self.unpack(number)
        return self.unpacked[number]

    def unpack(self, number):
        if (number + 1) * BLOCK_RECORD.size > len(self.blocks):
            raise ListError(f"block {number} is missing from the block index")
        offset, size, _ = BLOCK_RECORD.unpack_from(self.blocks, number * BLOCK_RECORD.size)
        try:
            return zlib.decompress(self.packed[offset : offset + size])
        except zlib.error as error:
            raise ListError(f"block {number} does not unpack: {error}") from error


class ZTextModule:
    """A SWORD zText module in KJV versification; a testament may be missing."""

    def __init__(self, folder, encoding="utf-8"):
        folder = Path(folder)
        self.encoding = encoding
        self.testaments = [
            Testament(folder, name) if (folder / f"{name}.bzv").exists() else None
            for name in TESTAMENTS
        ]
        if self.testaments == [None, None]:
            raise ListError(f"{folder}: no zText module there (neither ot.bzv nor nt.bzv)")
        self.texts = {}

    def references(self):
        """Every verse slot of the testaments the module has, in Bible order."""
        books = [book for number, (book, _) in enumerate(KJV_BOOKS) if self.has_book(number)]
        return list(every_reference(books))

    def has_book(self, number):
        return self.testaments[0 if number < OLD_TESTAMENT_BOOKS else 1] is not None

    def marked(self, reference):
        """The verse's text with the edges of additions still marked."""
        osis = reference.osis()
        if osis not in self.texts:
            self.texts[osis] = self.unpacked_text(reference)
        return self.texts[osis]

    def unpacked_text(self, reference):
        testament = self.testaments[reference.testament()]
        raw = testament.entry(slot_of(reference)) if testament else b""
        try:
            return marked_text(raw.decode(self.encoding))
        except UnicodeDecodeError as error:
            raise ListError(f"{reference.osis()} is not {self.encoding} text") from error

    def text(self, reference):
        return without_marks(self.marked(reference))
