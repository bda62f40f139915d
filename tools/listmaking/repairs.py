"""Mending a module's own faults, each one named in a small file so that a rebuilt list
keeps the repair and a reader can see it: corrections of its text, and verses that it
stored together in one slot."""

import sys

from .errors import ListError, data_lines, normal_spaces
from .versification import chapter_reference


def fields(line, count, path):
    parts = line.split("\t")
    if len(parts) != count:
        raise ListError(f"{path}: needs {count} fields separated by TABs: {line!r}")
    return parts


class Corrections:
    """Lines "reference TAB wrong text TAB right text TAB reason"; an empty right text
    removes the wrong one."""

    def __init__(self, path=None):
        self.by_verse = {}
        for line in data_lines(path) if path else []:
            reference, wrong, right, reason = fields(line, 4, path)
            if not wrong.strip() or not reason.strip():
                raise ListError(f"{path}: a correction needs the wrong text and a reason: {line!r}")
            self.by_verse.setdefault(chapter_reference(reference), []).append(
                (wrong.strip(), right.strip(), reason.strip()))

    def apply(self, reference, text):
        for wrong, right, reason in self.by_verse.get(reference, []):
            if text.count(wrong) != 1:
                raise ListError(f"{reference.osis()}: the correction of {wrong!r} does not "
                                f"apply, the verse holds it {text.count(wrong)} times: {text!r}")
            text = normal_spaces(text.replace(wrong, right))
            print(f"listmaker: {reference.osis()}: {wrong!r} -> {right!r} ({reason})",
                  file=sys.stderr)
        return text


class VerseSplits:
    """Lines "reference of a slot TAB reference of a verse that opens in it TAB that verse's
    first words". A slot holds its own verse from its start unless a line says where that
    verse opens, and each verse runs to where the next one opens; the text before the first
    verse that opens in a slot continues the verse before. A module whose source numbers
    more verses in a chapter than the KJV appends the extra ones to the chapter's last verse
    (Job 39:30 holding 39:30-38), and a text may end one line a sentence before or after
    the verse that the translation ends there."""

    def __init__(self, path=None):
        self.by_slot, self.slot_of = {}, {}
        for line in data_lines(path) if path else []:
            slot, verse, opening = fields(line, 3, path)
            slot, verse = chapter_reference(slot), chapter_reference(verse)
            if verse in self.slot_of or not opening.strip():
                raise ListError(f"{path}: a verse opens once, after its first words: {line!r}")
            self.slot_of[verse] = slot
            self.by_slot.setdefault(slot, []).append((verse, opening.strip()))

    def moved(self, reference):
        """Whether the verse opens elsewhere than at the start of its own slot."""
        return reference in self.slot_of

    def pieces(self, slot, text):
        """[(reference, text)] of the verses that open in the slot, in order; the first
        reference is None when the slot begins with the end of the verse before."""
        openings = [] if self.moved(slot) else [(0, slot)]
        searched_from = 0
        for verse, opening in self.by_slot.get(slot, []):
            searched_from = opening_index(text, opening, searched_from, slot, verse)
            openings.append((searched_from, verse))
        openings.sort(key=lambda found: found[0])
        if not openings or openings[0][0] > 0:
            openings.insert(0, (0, None))
        ends = [index for index, _ in openings[1:]] + [len(text)]
        pieces = [(verse, text[start:end].strip()) for (start, verse), end in zip(openings, ends)]
        if not all(piece for _, piece in pieces):
            raise ListError(f"{slot.osis()}: two verses open at one place in {text!r}")
        return pieces


def opening_index(text, opening, start, slot, verse):
    """Where the words open a verse: at the start of the slot's text or after a space."""
    if start == 0 and text.startswith(opening):
        return 0
    found = text.find(" " + opening, start)
    if found < 0:
        raise ListError(f"{slot.osis()}: no {opening!r} to open {verse.osis()} in {text!r}")
    return found + 1
