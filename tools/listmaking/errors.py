"""What every reader shares: the one error the tool reports, and file reading."""

from pathlib import Path


class ListError(Exception):
    """Input that no list can be made from; the message says which and why."""


def read_bytes(path):
    try:
        return Path(path).read_bytes()
    except (OSError, ValueError) as error:
        raise file_error("read", path, error) from error


def file_error(action, path, error):
    """The ListError for a file that could not be read or written (a NUL in its name too)."""
    return ListError(f"cannot {action} {path!r}: {getattr(error, 'strerror', None) or error}")


def read_lines(path):
    """The lines of a UTF-8 file: only a line feed (after a carriage return or not) ends one."""
    try:
        text = read_bytes(path).decode("utf-8-sig")
        lines = text.removesuffix("\n").split("\n") if text else []
        return [line.removesuffix("\r") for line in lines]
    except UnicodeDecodeError as error:
        raise ListError(f"{path} is not UTF-8 text") from error


def data_lines(path):
    """The lines of a data file that are neither blank nor "#" comments."""
    return [line for line in read_lines(path) if line.strip()[:1] not in ("", "#")]


def normal_spaces(text):
    return " ".join(text.split())
