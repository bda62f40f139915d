#!/usr/bin/python3
"""Make a Quillon verse list from a Bible text.

The text comes from a SWORD zText module (installed, found by its name, or a folder
holding ot.bzs, ot.bzv, ot.bzz and the nt.* files; KJV versification), from a TSV file
of lines "OSIS reference TAB verse text", or from the book files of the Thai New
Buddhist Translation. The verses are either those named in a file of references (one
OSIS reference such as John.3.16 a line, "#" comments) or, with --all, every verse in
order. See tools/README.md for the commands that made the lists in lists/.
"""

import sys

# Installed with the program, its modules sit in a folder that users cannot write to and
# that the package must leave as it found it.
sys.dont_write_bytecode = True

from listmaking.cli import main  # noqa: E402 (after the setting above)

if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
