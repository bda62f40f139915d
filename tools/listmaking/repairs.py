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
    """Lines "reference TAB reference of a verse it holds after its own TAB the words that
    open that verse". A module whose source numbers more verses in a chapter than the
    KJV appends the extra ones to the chapter's last verse (Job 39:30 holding 39:30-38)."""

    def __init__(self, path=None):
        self.by_slot = {}
        for line in data_lines(path) if path else []:
            slot, verse, opening = fields(line, 3, path)
            self.by_slot.setdefault(chapter_reference(slot), []).append(
                (chapter_reference(verse), opening.strip()))

    def apply(self, reference, text):
        """[(reference, text)] of the verses the slot holds, its own first."""
        verses = [(reference, text)]
        for verse, opening in self.by_slot.get(reference, []):
            before, found, after = verses[-1][1].partition(" " + opening)
            if not found or not before:
                raise ListError(f"{reference.osis()}: no {opening!r} to open "
                                f"{verse.osis()} in {verses[-1][1]!r}")
            verses[-1:] = [(verses[-1][0], before), (verse, opening + after)]
        return verses
