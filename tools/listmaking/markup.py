"""What the library's plain text still holds that a printed verse does not."""

import html
import re

from .errors import normal_spaces

PARAGRAPH_MARK = "\u00b6"
# Character codes of the format the module was made from, left in its text: "\nd " opens
# a divine name and "\+nd*" closes it. The words they mark stay.
LEFTOVER_CODES = re.compile(r"\\\+?[a-z]+[0-9]*(?:\*|\s|$)")
# The library hides only the first of the Strong's numbers of a word: the others stay as
# text after it ("Aleluya <H3050>.").
LEFTOVER_NUMBERS = re.compile(r"\s*<[GH]\d+>")

# Where the translators' additions begin and end, kept until spacing is settled: put inside
# the addition's element, they pass through the library's rendering as its text does.
ADDITION_START, ADDITION_END = "\x01", "\x02"
ADDITION_OPENING = re.compile(r"<transChange\b[^>]*>")
ADDITION_CLOSING = re.compile(r"</transChange\s*>")


# Titles, a psalm's among them, are headings over the verse, not the verse.
TITLES = re.compile(r"<title\b[^>]*/>|<title\b[^>]*>.*?</title\s*>", re.S)
# The library's plain text loses characters written as entities, and all that follows a
# bare "&": each goes through as its code between two marks and comes back after.
ENTITY = re.compile(r"&(?:#\d+|#x[0-9a-fA-F]+|[A-Za-z]\w*);|&")
KEPT_CHARACTER = re.compile(r"\x03(\d+)\x04")
# Where a note stood. Some modules put a note between two words with no space on either side
# ("God<note>…</note>created"): there the note's place becomes a space.
NOTE_PLACE = "\x05"
NOTE = re.compile(r"<note\b[^>]*/>|<note\b[^>]*>.*?</note\s*>", re.S)
NOTE_BETWEEN_WORDS = re.compile(r"(?<=\w)\x05+(?=\w)")


def marked_raw(markup):
    """A module's stored markup without titles, with the edges of additions marked and the
    characters written as entities kept."""
    markup = NOTE.sub(lambda match: NOTE_PLACE + match.group(), TITLES.sub("", markup))
    markup = ENTITY.sub(lambda match: kept(html.unescape(match.group())), markup)
    markup = ADDITION_OPENING.sub(lambda match: match.group() + ADDITION_START, markup)
    return ADDITION_CLOSING.sub(lambda match: ADDITION_END + match.group(), markup)


def kept(characters):
    return "".join(f"\x03{ord(character)}\x04" for character in characters)


def as_printed(text):
    """The library's plain text with its kept characters, without paragraph marks, leftover
    codes and numbers."""
    text = KEPT_CHARACTER.sub(lambda match: chr(int(match.group(1))), text)
    text = NOTE_BETWEEN_WORDS.sub(" ", text).replace(NOTE_PLACE, "")
    text = LEFTOVER_NUMBERS.sub("", LEFTOVER_CODES.sub("", text))
    return normal_spaces(text.replace(PARAGRAPH_MARK, " "))


def without_marks(text, separator=""):
    return text.replace(ADDITION_START, separator).replace(ADDITION_END, separator)
