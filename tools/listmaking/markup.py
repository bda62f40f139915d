"""From a module's stored verse to the verse as printed."""

import html
import re

from .errors import normal_spaces

# Notes and titles go with their content; the other elements are unwrapped.
DROPPED_ELEMENTS = re.compile(r"<(?:note|title)\b[^>]*/>|<(note|title)\b[^>]*>.*?</\1\s*>", re.S)
# Line, paragraph and division marks stand between words, so they leave a space.
BREAKING_TAGS = re.compile(r"</?(?:l|lg|lb|p|div|milestone|chapter|verse|list|item)\b[^>]*>")
ANY_TAG = re.compile(r"<[^>]*>")
PARAGRAPH_MARK = "\u00b6"
# Character codes of the format the module was made from, left in its text: "\nd " opens
# a divine name and "\+nd*" closes it. The words they mark stay.
LEFTOVER_CODES = re.compile(r"\\\+?[a-z]+[0-9]*(?:\*|\s|$)")

# Where the translators' additions begin and end, kept until spacing is settled.
ADDITION_START, ADDITION_END = "\x01", "\x02"
ADDITION_TAGS = re.compile(r"<(/?)transChange\b[^>]*>")


def marked_text(markup):
    """The verse as printed, with the edges of additions marked: markup, notes, titles,
    leftover codes and paragraph marks removed."""
    text = DROPPED_ELEMENTS.sub("", markup)
    text = ADDITION_TAGS.sub(lambda m: ADDITION_END if m.group(1) else ADDITION_START, text)
    text = ANY_TAG.sub("", BREAKING_TAGS.sub(" ", text))
    text = LEFTOVER_CODES.sub("", html.unescape(text))
    return normal_spaces(text.replace(PARAGRAPH_MARK, " "))


def without_marks(text, separator=""):
    return text.replace(ADDITION_START, separator).replace(ADDITION_END, separator)
