#!/usr/bin/env python3
"""Make a Quillon verse list from a Bible text.

The text comes from a SWORD zText module (a folder holding ot.bzs, ot.bzv, ot.bzz
and the nt.* files, KJV versification) or from a TSV file of lines
"OSIS reference TAB verse text". The verses are either those named in a file of
references (one OSIS reference such as John.3.16 a line, "#" comments) or, with
--all, every verse in order. See tools/README.md for the commands that made the
lists in lists/.
"""

import argparse
import html
import re
import struct
import sys
import zlib
from pathlib import Path

# Every book of the KJV versification, by OSIS id, followed by the number of verses
# in each of its chapters. A zText module's verse index has one slot for each of these
# verses and also slots for the testament, book and chapter headings, so this table
# is what turns a reference into a slot.
KJV_VERSE_COUNTS = """
Gen 31 25 24 26 32 22 24 22 29 32 32 20 18 24 21 16 27 33 38 18 34 24 20 67 34 35 46 22 35 43 55 32
    20 31 29 43 36 30 23 23 57 38 34 34 28 34 31 22 33 26
Exod 22 25 22 31 23 30 25 32 35 29 10 51 22 31 27 36 16 27 25 26 36 31 33 18 40 37 21 43 46 38 18
    35 23 35 35 38 29 31 43 38
Lev 17 16 17 35 19 30 38 36 24 20 47 8 59 57 33 34 16 30 37 27 24 33 44 23 55 46 34
Num 54 34 51 49 31 27 89 26 23 36 35 16 33 45 41 50 13 32 22 29 35 41 30 25 18 65 23 31 40 16 54 42
    56 29 34 13
Deut 46 37 29 49 33 25 26 20 29 22 32 32 18 29 23 22 20 22 21 20 23 30 25 22 19 19 26 68 29 20 30
    52 29 12
Josh 18 24 17 24 15 27 26 35 27 43 23 24 33 15 63 10 18 28 51 9 45 34 16 33
Judg 36 23 31 24 31 40 25 35 57 18 40 15 25 20 20 31 13 31 30 48 25
Ruth 22 23 18 22
1Sam 28 36 21 22 12 21 17 22 27 27 15 25 23 52 35 23 58 30 24 42 15 23 29 22 44 25 12 25 11 31 13
2Sam 27 32 39 12 25 23 29 18 13 19 27 31 39 33 37 23 29 33 43 26 22 51 39 25
1Kgs 53 46 28 34 18 38 51 66 28 29 43 33 34 31 34 34 24 46 21 43 29 53
2Kgs 18 25 27 44 27 33 20 29 37 36 21 21 25 29 38 20 41 37 37 21 26 20 37 20 30
1Chr 54 55 24 43 26 81 40 40 44 14 47 40 14 17 29 43 27 17 19 8 30 19 32 31 31 32 34 21 30
2Chr 17 18 17 22 14 42 22 18 31 19 23 16 22 15 19 14 19 34 11 37 20 12 21 27 28 23 9 27 36 27 21 33
    25 33 27 23
Ezra 11 70 13 24 17 22 28 36 15 44
Neh 11 20 32 23 19 19 73 18 38 39 36 47 31
Esth 22 23 15 17 14 14 10 17 32 3
Job 22 13 26 21 27 30 21 22 35 22 20 25 28 22 35 22 16 21 29 29 34 30 17 25 6 14 23 28 25 31 40 22
    33 37 16 33 24 41 30 24 34 17
Ps 6 12 8 8 12 10 17 9 20 18 7 8 6 7 5 11 15 50 14 9 13 31 6 10 22 12 14 9 11 12 24 11 22 22 28 12
    40 22 13 17 13 11 5 26 17 11 9 14 20 23 19 9 6 7 23 13 11 11 17 12 8 12 11 10 13 20 7 35 36 5
    24 20 28 23 10 12 20 72 13 19 16 8 18 12 13 17 7 18 52 17 16 15 5 23 11 13 12 9 9 5 8 28 22 35
    45 48 43 13 31 7 10 10 9 8 18 19 2 29 176 7 8 9 4 8 5 6 5 6 8 8 3 18 3 3 21 26 9 8 24 13 10 7
    12 15 21 10 20 14 9 6
Prov 33 22 35 27 23 35 27 36 18 32 31 28 25 35 33 33 28 24 29 30 31 29 35 34 28 28 27 28 27 33 31
Eccl 18 26 22 16 20 12 29 17 18 20 10 14
Song 17 17 11 16 16 13 13 14
Isa 31 22 26 6 30 13 25 22 21 34 16 6 22 32 9 14 14 7 25 6 17 25 18 23 12 21 13 29 24 33 9 20 24 17
    10 22 38 22 8 31 29 25 28 28 25 13 15 22 26 11 23 15 12 17 13 12 21 14 21 22 11 12 19 12 25 24
Jer 19 37 25 31 31 30 34 22 26 25 23 17 27 22 21 21 27 23 15 18 14 30 40 10 38 24 22 17 32 24 40 44
    26 22 19 32 21 28 18 16 18 22 13 30 5 28 7 47 39 46 64 34
Lam 22 22 66 22 22
Ezek 28 10 27 17 17 14 27 18 11 22 25 28 23 23 8 63 24 32 14 49 32 31 49 27 17 21 36 26 21 26 18 32
    33 31 15 38 28 23 29 49 26 20 27 31 25 24 23 35
Dan 21 49 30 37 31 28 28 27 27 21 45 13
Hos 11 23 5 19 15 11 16 14 17 15 12 14 16 9
Joel 20 32 21
Amos 15 16 15 13 27 14 17 14 15
Obad 21
Jonah 17 10 10 11
Mic 16 13 12 13 15 16 20
Nah 15 13 19
Hab 17 20 19
Zeph 18 15 20
Hag 15 23
Zech 21 13 10 14 11 15 14 23 17 12 17 14 9 21
Mal 14 17 18 6
Matt 25 23 17 25 48 34 29 34 38 42 30 50 58 36 39 28 27 35 30 34 46 46 39 51 46 75 66 20
Mark 45 28 35 41 43 56 37 38 50 52 33 44 37 72 47 20
Luke 80 52 38 44 39 49 50 56 62 42 54 59 35 35 32 31 37 43 48 47 38 71 56 53
John 51 25 36 54 47 71 53 59 41 42 57 50 38 31 27 33 26 40 42 31 25
Acts 26 47 26 37 42 15 60 40 43 48 30 25 52 28 41 40 34 28 41 38 40 30 35 27 27 32 44 31
Rom 32 29 31 25 21 23 25 39 33 21 36 21 14 23 33 27
1Cor 31 16 23 21 13 20 40 13 27 33 34 31 13 40 58 24
2Cor 24 17 18 18 21 18 16 24 15 18 33 21 14
Gal 24 21 29 31 26 18
Eph 23 22 21 32 33 24
Phil 30 30 21 23
Col 29 23 25 18
1Thess 10 20 13 18 28
2Thess 12 17 18
1Tim 20 15 16 16 25 21
2Tim 18 26 17 22
Titus 16 15 15
Phlm 25
Heb 14 18 19 16 14 20 28 13 28 39 40 29 25
Jas 27 26 18 17 20
1Pet 25 25 22 19 14
2Pet 21 22 18
1John 10 29 24 21 21
2John 13
3John 14
Jude 25
Rev 20 29 22 11 14 17 17 13 21 11 19 17 18 20 8 21 18 24 21 15 27 21
"""


def books_and_chapters(counts):
    """(OSIS id, verse count of each chapter) for every book, in Bible order."""
    books = []
    for token in counts.split():
        if token.isdigit():
            books[-1][1].append(int(token))
        else:
            books.append((token, []))
    return tuple((book, tuple(chapters)) for book, chapters in books)


KJV_BOOKS = books_and_chapters(KJV_VERSE_COUNTS)
BOOK_NUMBERS = {book: number for number, (book, _) in enumerate(KJV_BOOKS)}
OLD_TESTAMENT_BOOKS = 39
TESTAMENTS = ("ot", "nt")
# Slot 0 of each testament's index is empty and slot 1 holds the testament heading.
FIRST_BOOK_SLOT = 2
VERSE_RECORD = struct.Struct("<IIH")  # block, offset in the unpacked block, size
BLOCK_RECORD = struct.Struct("<III")  # offset in the .bzz file, packed size, unpacked size
# The list reader skips shorter lines, so every written line must be at least this long.
MIN_LINE_BYTES = 6


class ListError(Exception):
    """Input that no list can be made from; the message says which and why."""


class Reference:
    """One verse in KJV versification."""

    def __init__(self, book, chapter, verse):
        self.book, self.chapter, self.verse = book, chapter, verse

    def osis(self):
        return f"{self.book}.{self.chapter}.{self.verse}"

    def testament(self):
        return 0 if BOOK_NUMBERS[self.book] < OLD_TESTAMENT_BOOKS else 1


def parse_reference(text):
    """The Reference for "John.3.16"; a ListError when the verse does not exist."""
    match = re.fullmatch(r"(\w+)\.(\d+)\.(\d+)", text.strip())
    if not match or match.group(1) not in BOOK_NUMBERS:
        raise ListError(f"not an OSIS reference: {text.strip()!r}")
    reference = Reference(match.group(1), int(match.group(2)), int(match.group(3)))
    chapters = KJV_BOOKS[BOOK_NUMBERS[reference.book]][1]
    if not 1 <= reference.chapter <= len(chapters):
        raise ListError(f"no such chapter: {reference.osis()}")
    if not 1 <= reference.verse <= chapters[reference.chapter - 1]:
        raise ListError(f"no such verse: {reference.osis()}")
    return reference


def every_reference():
    for book, chapters in KJV_BOOKS:
        for chapter, verses in enumerate(chapters, 1):
            for verse in range(1, verses + 1):
                yield Reference(book, chapter, verse)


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


def read_bytes(path):
    try:
        return Path(path).read_bytes()
    except OSError as error:
        raise ListError(f"cannot read {path}: {error.strerror}") from error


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

    def __init__(self, folder):
        folder = Path(folder)
        self.testaments = [
            Testament(folder, name) if (folder / f"{name}.bzv").exists() else None
            for name in TESTAMENTS
        ]
        if self.testaments == [None, None]:
            raise ListError(f"{folder}: no zText module there (neither ot.bzv nor nt.bzv)")
        self.texts = {}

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
            return marked_text(raw.decode("utf-8"))
        except UnicodeDecodeError as error:
            raise ListError(f"{reference.osis()} is not UTF-8 text") from error

    def text(self, reference):
        return without_marks(self.marked(reference))


class TsvText:
    """Verses from lines "OSIS reference TAB text"; blank and "#" lines are skipped."""

    def __init__(self, path):
        try:
            lines = read_bytes(path).decode("utf-8-sig").splitlines()
        except UnicodeDecodeError as error:
            raise ListError(f"{path} is not UTF-8 text") from error
        self.verses = dict(self.parse(line) for line in lines if line.strip()[:1] not in ("", "#"))

    @staticmethod
    def parse(line):
        reference, tab, text = line.partition("\t")
        if not tab:
            raise ListError(f"no TAB after the reference: {line!r}")
        return parse_reference(reference).osis(), text

    def text(self, reference):
        return normal_spaces(self.verses.get(reference.osis(), ""))

    # Plain text carries no additions to mark.
    marked = text


# Notes and titles go with their content; the other elements are unwrapped.
DROPPED_ELEMENTS = re.compile(r"<(?:note|title)\b[^>]*/>|<(note|title)\b[^>]*>.*?</\1\s*>", re.S)
# Line, paragraph and division marks stand between words, so they leave a space.
BREAKING_TAGS = re.compile(r"</?(?:l|lg|lb|p|div|milestone|chapter|verse|list|item)\b[^>]*>")
ANY_TAG = re.compile(r"<[^>]*>")
PARAGRAPH_MARK = "\u00b6"


def normal_spaces(text):
    return " ".join(text.split())


# Where the translators' additions begin and end, kept until spacing is settled.
ADDITION_START, ADDITION_END = "\x01", "\x02"
ADDITION_TAGS = re.compile(r"<(/?)transChange\b[^>]*>")
EDGES_BETWEEN_LETTERS = re.compile(r"(?<=\w)[\x01\x02]+(?=\w)")
WORD = re.compile(r"\w+")
LAST_WORD = re.compile(r"\w+$")


def marked_text(markup):
    """The verse as printed, with the edges of additions marked: OSIS markup,
    notes, titles and paragraph marks removed."""
    text = DROPPED_ELEMENTS.sub("", markup)
    text = ADDITION_TAGS.sub(lambda m: ADDITION_END if m.group(1) else ADDITION_START, text)
    text = ANY_TAG.sub("", BREAKING_TAGS.sub(" ", text))
    return normal_spaces(html.unescape(text).replace(PARAGRAPH_MARK, " "))


def without_marks(text, separator=""):
    return text.replace(ADDITION_START, separator).replace(ADDITION_END, separator)


# Some modules (Debian's spaRV1909eb among them) carry the Psalm titles and the
# letters over the stanzas of Psalm 119 as plain verse text, and print the first
# word of every chapter in capitals. These drop the titles and letters and set
# that first word in normal case.
def is_capitals(word):
    letters = [c for c in word if c.isalpha()]
    return bool(letters) and all(c.isupper() for c in letters)


def is_capital_word(word):
    return is_capitals(word) and sum(c.isalpha() for c in word) > 1


def opening_start(words):
    """Where the capitals that open a chapter begin ("A TI" starts at "A"), or None."""
    start = next((i for i, word in enumerate(words) if is_capital_word(word)), None)
    while start and is_capitals(words[start - 1]):
        start -= 1
    return start


def soften_opening(words, names):
    """Capitals at the start set in normal case, names keeping their capital:
    "¿POR qué" gives "¿Por qué", "A JEHOVÁ llamé" gives "A Jehová llamé"."""
    run = 0
    while run < len(words) and is_capitals(words[run]):
        run += 1
    softened = [soften_word(word, names) for word in words[:run]]
    if softened:
        softened[0] = with_capital(softened[0])
    return softened + words[run:]


def soften_word(word, names):
    lower = word.lower()
    return with_capital(lower) if WORD.search(lower).group() in names else lower


def with_capital(word):
    first = next((i for i, c in enumerate(word) if c.isalpha()), 0)
    return word[:first] + word[first:].capitalize()


def drop_psalm_title(words):
    start = opening_start(words)
    return words[start:] if start else words


def drop_stanza_letter(words):
    return words[1:] if words and is_capital_word(words[0]) else words


def without_plain_headings(text, reference, names):
    words = text.split()
    if reference.book == "Ps" and reference.verse == 1:
        words = drop_psalm_title(words)
    if is_stanza_start(reference):
        words = drop_stanza_letter(words)
    if reference.verse == 1 or opens_paragraph(words):
        words = soften_opening(words, names)
    return " ".join(words)


def is_stanza_start(reference):
    """The first verse of one of Psalm 119's stanzas of eight verses."""
    return (reference.book, reference.chapter) == ("Ps", 119) and reference.verse % 8 == 1


def opens_paragraph(words):
    """A verse inside a chapter that opens with a capital word set like a chapter's."""
    if len(words) < 2 or not is_capital_word(words[0]):
        return False
    return words[0][-1].isalpha() and words[1][0].islower()


# Debian's spaRV1909eb lost the spaces around the translators' additions, so an
# addition runs into the words on both sides ("Como|lo|oímos"). Most such edges
# want a space back; the exception is a pronoun added onto the verb before it,
# which Spanish writes as one word ("sáca|lo" is "sácalo", "díjo|le" is "díjole").
ENCLITICS = {"me", "te", "se", "lo", "la", "le", "nos", "os", "los", "las", "les"}
VERB_ENDINGS = ("r", "d", "ndo")
ACCENTED_VOWELS = set("áéíóú")
# Accented words that take no enclitic: question words.
NOT_VERBS = {"qué", "cuánto", "cuánta", "cuántos", "cuántas", "cómo", "cuándo", "dónde",
             "quién"}
SENTENCE_MARKS = set(".:;?!¿¡")


class AdditionSpacing:
    """Settles the marked edges of additions; known_words are the text's words."""

    def __init__(self, known_words):
        self.known_words = known_words

    def apply(self, text):
        return without_marks(EDGES_BETWEEN_LETTERS.sub(self.edge, text))

    def edge(self, match):
        before, after = match.string[: match.start()], match.string[match.end() :]
        host = LAST_WORD.search(before).group()
        text_before = before[: -len(host)].rstrip()
        addition = after.split(ADDITION_END, 1)[0] if match.group() == ADDITION_START else ""
        joined = self.is_enclitic_on_verb(host, addition, text_before)
        return "" if joined else " "

    def is_enclitic_on_verb(self, host, pronoun, text_before):
        if pronoun.lower() not in ENCLITICS:
            return False
        if (host + pronoun).lower() in self.known_words:
            return True
        return self.looks_like_verb(host, text_before)

    @staticmethod
    def looks_like_verb(host, text_before):
        word = host.lower()
        if word in NOT_VERBS:
            return False
        if word.endswith(VERB_ENDINGS):
            return True
        # A capital inside a sentence marks a name (Jehová, Josué), not a verb.
        starts_sentence = not text_before or text_before[-1] in SENTENCE_MARKS
        return bool(ACCENTED_VOWELS & set(word)) and (host[0].islower() or starts_sentence)


class Vocabulary:
    """The words of a whole text: all of them in lower case, and the names among
    them (never in lower case, capitalised in mid-sentence: Jehová). Words in
    capitals prove nothing: chapters open with them."""

    def __init__(self, source):
        self.words, lower, capitalised = set(), set(), set()
        for reference in every_reference():
            text = without_marks(source.marked(reference), " ")
            for match in WORD.finditer(text):
                word = match.group()
                self.words.add(word.lower())
                if word.islower():
                    lower.add(word)
                elif not is_capitals(word) and is_mid_sentence(text, match.start()):
                    capitalised.add(word.lower())
        self.names = capitalised - lower


def is_mid_sentence(text, start):
    """Whether a word or a comma comes before the word that starts there."""
    before = start - 1
    while before >= 0 and text[before].isspace():
        before -= 1
    return before >= 0 and (text[before].isalnum() or text[before] == ",")


def read_lines(path):
    try:
        return read_bytes(path).decode("utf-8-sig").splitlines()
    except UnicodeDecodeError as error:
        raise ListError(f"{path} is not UTF-8 text") from error


def read_references(path):
    """The references of a file, one a line; blank lines and "#" comments skipped."""
    lines = (line.strip() for line in read_lines(path))
    return [parse_reference(line) for line in lines if line and not line.startswith("#")]


def read_book_names(path):
    """The book name table: one line "OSIS id TAB name" for each of the 66 books."""
    names = {}
    for line in read_lines(path):
        book, tab, name = line.partition("\t")
        if book not in BOOK_NUMBERS or not tab or not name.strip() or book in names:
            raise ListError(f"{path}: not a line of a book name table: {line!r}")
        names[book] = name.strip()
    missing = [book for book, _ in KJV_BOOKS if book not in names]
    if missing:
        raise ListError(f"{path}: no name for {', '.join(missing)}")
    return names


def header_lines(options):
    lines = [options.title]
    lines += [f"#{key}\t{getattr(options, key)}" for key in ("name", "abbr", "language")]
    return lines + [f";{note}" if note.startswith(" ") else f"; {note}" for note in options.note]


def check_header(lines):
    """Directives and notes must reach the reader whole."""
    for line in lines[1:]:
        if len(line.strip().encode()) < MIN_LINE_BYTES:
            raise ListError(f"too short, the reader would skip it: {line!r}")
        if line.startswith("#") and line.count("\t") != 1:
            raise ListError(f"a directive needs a value without TABs: {line!r}")


def verse_line(text, reference, book_names):
    """ "text TAB Book chapter:verse", or a ListError naming what would break it."""
    sign = f"{book_names[reference.book]} {reference.chapter}:{reference.verse}"
    line = f"{text}\t{sign}"
    problem = line_problem(text, line)
    if problem:
        raise ListError(f"{reference.osis()}: {problem}: {text!r}")
    return line


def line_problem(text, line):
    if "\t" in text or "\n" in text:
        return "a TAB or line end inside the text"
    if not text or text != text.strip():
        return "empty or untrimmed text"
    if text[0] in "#;":
        return "the reader would take it for a directive or a note"
    if "***" in line:
        return "the reader never shows a line with ***"
    if len(line.encode()) < MIN_LINE_BYTES:
        return "too short, the reader would skip it"
    return None


def open_source(options):
    if options.tsv:
        return TsvText(options.tsv)
    return ZTextModule(options.module)


def chosen_references(options):
    return list(every_reference()) if options.all else read_references(options.references)


def verse_texts(options):
    """(reference, text) for every chosen verse, empty where the source has none."""
    source = open_source(options)
    needs_vocabulary = options.plain_headings or options.respace_additions
    vocabulary = Vocabulary(source) if needs_vocabulary else None
    spacing = AdditionSpacing(vocabulary.words) if options.respace_additions else None
    for reference in chosen_references(options):
        text = spacing.apply(source.marked(reference)) if spacing else source.text(reference)
        if options.plain_headings:
            text = without_plain_headings(text, reference, vocabulary.names)
        yield reference, text


def list_lines(options):
    """The whole list file; verses the source lacks are left out and reported."""
    book_names = read_book_names(options.booknames)
    lines = header_lines(options)
    check_header(lines)
    seen, missing = set(), []
    for reference, text in verse_texts(options):
        if not text:
            missing.append(reference.osis())
            continue
        line = verse_line(text, reference, book_names)
        if line in seen:
            raise ListError(f"{reference.osis()}: the same line twice: {line!r}")
        seen.add(line)
        lines.append(line)
    return lines, missing


def write_list(path, lines):
    try:
        Path(path).write_text("".join(line + "\n" for line in lines), encoding="utf-8")
    except OSError as error:
        raise ListError(f"cannot write {path}: {error.strerror}") from error


def parse_options(arguments):
    parser = argparse.ArgumentParser(
        description="Make a Quillon verse list from a SWORD zText module or a TSV file."
    )
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--module", metavar="FOLDER", help="folder of a zText module")
    source.add_argument("--tsv", metavar="FILE", help='lines "OSIS reference TAB text"')
    verses = parser.add_mutually_exclusive_group(required=True)
    verses.add_argument("--references", metavar="FILE", help="the verses to take, in order")
    verses.add_argument("--all", action="store_true", help="every verse, in order")
    parser.add_argument("--booknames", required=True, metavar="FILE", help="OSIS id TAB name")
    parser.add_argument("--title", required=True, help="first line of the list")
    parser.add_argument("--name", required=True, help="value of #name")
    parser.add_argument("--abbr", required=True, help="value of #abbr, shown after references")
    parser.add_argument("--language", required=True, help="value of #language")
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
    parser.add_argument("--output", "-o", required=True, metavar="FILE")
    return parser.parse_args(arguments)


def main(arguments):
    options = parse_options(arguments)
    try:
        lines, missing = list_lines(options)
        write_list(options.output, lines)
    except ListError as error:
        print(f"listmaker: {error}", file=sys.stderr)
        return 1
    verses = len(lines) - len(header_lines(options))
    print(f"listmaker: {options.output}: {verses} verses", file=sys.stderr)
    if missing:
        print(f"listmaker: not in the source, left out: {' '.join(missing)}", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
