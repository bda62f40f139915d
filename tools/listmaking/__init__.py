"""The parts of the list maker: Bible texts in several formats, read into verses that
tools/listmaker.py writes as a Quillon verse list."""
