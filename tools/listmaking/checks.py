"""What looks wrong in a text and was left as it is: said on the error output, with the
options that repair such faults, so that a user can tell a faulty module from a good one."""

import re
import statistics
import sys

from .headings import is_capital_word, opening_start

# Letters on both sides of a marked edge of an addition: the module lost the space there.
RUN_TOGETHER = re.compile(r"\w[\x01\x02]+\w")
# A chapter's last verse this many times as long as its middle verse holds more than itself.
LONG_VERSE_FACTOR = 4
LONG_VERSE_LENGTH = 300
EXAMPLES = 3


class TextChecks:
    """Collects the verses that look wrong, by kind of fault."""

    KINDS = {
        "heading": "a heading joined to a chapter's first verse (--plain-headings)",
        "capitals": "a chapter's first word in capitals (--plain-headings)",
        "joined": "words run together around the translators' additions (--respace-additions)",
        "long": "a chapter's last verse far longer than the others, holding more text "
                "(--verse-splits, --corrections)",
    }

    def __init__(self):
        self.found = {kind: [] for kind in self.KINDS}
        self.chapters = {}
        # Words printed in capitals inside verses ("LORD") prove nothing where a chapter opens.
        self.capitals_inside, self.openings = set(), []

    def look(self, reference, text, marked):
        words = text.split()
        start = opening_start(words) if reference.verse == 1 else None
        if start and words[start - 1].endswith("."):
            self.found["heading"].append(reference)
        elif reference.verse == 1 and len(words) > 1 and is_capital_word(words[0]) \
                and words[1][:1].islower():
            self.openings.append((reference, words[0]))
        self.capitals_inside.update(word for word in words[1:] if is_capital_word(word))
        if RUN_TOGETHER.search(marked):
            self.found["joined"].append(reference)
        self.chapters.setdefault((reference.book, reference.chapter), []).append((reference, text))

    def report(self):
        self.found["capitals"] = [reference for reference, word in self.openings
                                  if word not in self.capitals_inside]
        self.find_long_verses()
        for kind, references in self.found.items():
            if references:
                examples = " ".join(reference.osis() for reference in references[:EXAMPLES])
                print(f"listmaker: looks wrong, left as it is: {self.KINDS[kind]}: "
                      f"{len(references)} verses, such as {examples}", file=sys.stderr)

    def find_long_verses(self):
        """A module that holds more verses in a chapter than its versification has slots
        for appends them to the chapter's last verse (and a glossary may end a book)."""
        for verses in self.chapters.values():
            middle = statistics.median(len(text) for _, text in verses)
            last, text = verses[-1]
            if len(text) > max(LONG_VERSE_LENGTH, LONG_VERSE_FACTOR * middle):
                self.found["long"].append(last)
