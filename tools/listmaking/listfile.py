"""The list file, written so that Quillon reads back exactly what was meant: every text is
cleaned of the bytes its reader would cut or trim, and the written bytes are read again by
the reader's own rules before the file is written."""

import re

from .errors import ListError

DIRECTIVES = ("name", "abbr", "language")
# What the reader does: a line ends at LF and loses every CR, 0x1A ends the file, every line
# is trimmed of the bytes up to 32, lines shorter than 6 bytes are skipped, and a list with
# a longer line or a larger file is refused.
END_OF_FILE = b"\x1a"
SHORTEST_LINE = 6
LONGEST_LINE = 1 << 20
LARGEST_FILE = 256 << 20
HIDDEN_MARK = b"***"
CONTROL_CHARACTERS = re.compile(r"[\x00-\x1f\x7f]+")
SPACES = re.compile(r" {2,}")
UPPER_ASCII = bytes.maketrans(b"ABCDEFGHIJKLMNOPQRSTUVWXYZ", b"abcdefghijklmnopqrstuvwxyz")


def cleaned(text):
    """The text with control characters as spaces, runs of spaces as one, and no space at
    either end: what the reader would trim or cut is not left in it."""
    return SPACES.sub(" ", CONTROL_CHARACTERS.sub(" ", text)).strip(" ")


def encoded(text, what):
    try:
        return text.encode("utf-8")
    except UnicodeEncodeError as error:
        raise ListError(f"{what}: not UTF-8 text: {text!r}") from error


def trimmed(line):
    start, end = 0, len(line)
    while start < end and line[start] <= 32:
        start += 1
    while end > start and line[end - 1] <= 32:
        end -= 1
    return line[start:end]


def split_at_tab(line):
    before, tab, after = line.partition(b"\t")
    return trimmed(before), trimmed(after) if tab else b""


class ReadBack:
    """The list as Quillon's reader takes it from the file's bytes."""

    def __init__(self, data):
        self.directives, self.notes, self.verses = {}, [], []
        lines = data.split(END_OF_FILE, 1)[0].split(b"\n")
        for line in lines[1:]:
            self.take(trimmed(line.replace(b"\r", b"")))

    def take(self, line):
        if len(line) < SHORTEST_LINE:
            return
        if line.startswith(b"#"):
            key, value = split_at_tab(line)
            if key[1:].decode("utf-8", "replace") in DIRECTIVES:
                self.directives[key[1:].decode()] = value
        elif line.startswith(b";"):
            self.notes.append(line.decode("utf-8", "replace")[1:])
        else:
            self.verses.append(split_at_tab(line))

    def contents(self):
        return self.directives, self.notes, self.verses


class ListFile:
    """Title, directives, notes and verse lines, each held as the reader should give it."""

    def __init__(self, title, directives, notes):
        self.title = encoded(cleaned(title), "the title")
        self.directives = {}
        for key in DIRECTIVES:
            value = encoded(cleaned(directives[key]), f"#{key}")
            if key == "language":
                value = value.translate(UPPER_ASCII)
            if value:
                self.directives[key] = value
        self.notes = [" " + cleaned(note) for note in notes]
        for note in self.notes:
            encoded(note, "a note")
        self.verses = []

    def header_lines(self):
        lines = [self.title]
        lines += [b"#" + key.encode() + b"\t" + value for key, value in self.directives.items()]
        for note in self.notes:
            line = b";" + note.encode()
            if len(line) < SHORTEST_LINE:
                raise ListError(f"a note too short, the reader would skip it: {note.strip()!r}")
            lines.append(line)
        return lines

    def add_verse(self, text, sign, name):
        """One verse line; a ListError names the verse (name) when no line could hold it."""
        text, sign = encoded(cleaned(text), name), encoded(cleaned(sign), name)
        if not text:
            raise ListError(f"{name}: the verse is empty")
        if text[:1] in (b"#", b";"):
            raise ListError(f"{name}: the reader would take it for a directive or a note: "
                            f"{text.decode()!r}")
        if HIDDEN_MARK in text + b"\t" + sign:
            raise ListError(f"{name}: the reader never shows a line with ***: {text.decode()!r}")
        self.verses.append((text, sign))

    def contents(self):
        return self.directives, self.notes, self.verses

    def data(self):
        lines = self.header_lines() + [text + b"\t" + sign for text, sign in self.verses]
        for line in lines:
            if len(line) > LONGEST_LINE:
                raise ListError(f"a line longer than 1 MB, the reader refuses it: "
                                f"{line[:60].decode()!r}…")
        data = b"".join(line + b"\n" for line in lines)
        if len(data) > LARGEST_FILE:
            raise ListError("the list would be larger than 256 MB, the reader refuses it")
        self.check(data)
        return data

    def check(self, data):
        read = ReadBack(data).contents()
        for part, written, got in zip(("directives", "notes", "verses"), self.contents(), read):
            if written != got:
                raise ListError(f"the {part} would not read back as written: "
                                f"{first_difference(written, got)}")


def first_difference(written, got):
    if isinstance(written, dict):
        written, got = sorted(written.items()), sorted(got.items())
    for index, (meant, read) in enumerate(zip(written, got)):
        if meant != read:
            return f"{meant!r} would read as {read!r}"
    return f"{len(written)} written, {len(got)} read"
