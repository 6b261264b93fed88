#!/usr/bin/python3
"""Writes the segmentation lexicon from a word, frequency and tag dictionary.

Input: one word a line, "word frequency [tag]", UTF-8. Output, all numbers
little-endian: the entry count, then per first UTF-16 unit in ascending order
the unit, the word count and each word as frequency, remainder length (UTF-16
units), tag handle and the remainder after the first unit.
"""
import struct
import sys


def tag_handle(tag):
    # Two letters as first * 256 + second; one letter as letter * 256; a
    # longer tag by its first two letters.
    if not tag:
        return 0
    first = ord(tag[0]) & 0xFF
    second = ord(tag[1]) & 0xFF if len(tag) > 1 else 0
    return first * 256 + second


def main(source, target):
    entries = {}
    with open(source, encoding="utf-8") as lines:
        for line in lines:
            fields = line.split()
            if len(fields) < 2:
                continue
            word = fields[0]
            try:
                frequency = int(fields[1])
            except ValueError:
                continue
            units = word.encode("utf-16-le")
            if not units:
                continue
            first = struct.unpack_from("<H", units, 0)[0]
            tag = fields[2] if len(fields) > 2 else ""
            entries.setdefault(first, []).append((frequency, units[2:], tag_handle(tag)))
    out = bytearray()
    out += struct.pack("<i", len(entries))
    for first in sorted(entries):
        words = entries[first]
        if len(words) > 0xFFFF:
            sys.exit("too many words for one first character: %04X" % first)
        out += struct.pack("<Hi", first, len(words))
        for frequency, remainder, handle in words:
            out += struct.pack("<iii", frequency, len(remainder) // 2, handle)
            out += remainder
    with open(target, "wb") as file:
        file.write(out)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: make_lexicon.py DICTIONARY OUTPUT")
    main(sys.argv[1], sys.argv[2])
