"""Repairs for modules made from printed layouts: headings kept as verse text, and
spaces lost around the translators' additions. Both were met in Debian's spaRV1909eb."""

import re

from .markup import ADDITION_END, ADDITION_START, without_marks

EDGES_BETWEEN_LETTERS = re.compile(r"(?<=\w)[\x01\x02]+(?=\w)")
WORD = re.compile(r"\w+")
LAST_WORD = re.compile(r"\w+$")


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
        for reference in source.references():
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
