#!/usr/bin/env python3
"""Writes the pinyin table: the toneless readings of every GB18030 character that has one.

Usage: gen_pinyin_table.py UNIHAN_READINGS GB18030_TABLE_INC OUTPUT_INC

UNIHAN_READINGS is Unicode's Unihan_Readings.txt (plain or .bz2, as Debian's unicode-data ships
it); GB18030_TABLE_INC is the codec's table (src/core/text/gb18030_table.inc), walked so that the
readings are keyed by the very codes the program decodes. A character's readings are the
modern ones (kMandarin, kHanyuPinlu, kXHC1983, kTGHZ2013, the common reading first); a rare
character that has none of those takes its dictionary readings (kHanyuPinyin).
"""
import bz2
import os
import re
import sys
import unicodedata

MODERN_FIELDS = ("kMandarin", "kHanyuPinlu", "kXHC1983", "kTGHZ2013")
DICTIONARY_FIELD = "kHanyuPinyin"
FOUR_BYTE_SUPPLEMENTARY_INDEX = (0x90 - 0x81) * 12600  # linear index of U+10000's code
SET_BITS = 12  # a four-byte entry packs its code's linear index and its reading set in 32 bits


def toneless(syllable):
    """'lǜ' -> 'lv', 'xíng' -> 'xing', 'ê' -> 'e'; the letters a user types."""
    letters = unicodedata.normalize("NFD", syllable.lower()).replace("u\u0308", "v")
    letters = "".join(c for c in letters if not unicodedata.combining(c))
    if not re.fullmatch(r"[a-z]+", letters):
        raise ValueError("unexpected reading %r" % syllable)
    return letters


def field_syllables(field, value):
    """The syllables a Unihan reading field lists, in its order."""
    if field == "kMandarin":
        return value.split()
    if field == "kHanyuPinlu":  # xíng(2943) háng(218)
        return re.findall(r"([^\s()]+)\(\d+\)", value)
    # kXHC1983, kTGHZ2013, kHanyuPinyin: locations:reading[,reading] ...
    syllables = []
    for item in value.split():
        syllables += item.split(":", 1)[1].split(",")
    return syllables


def read_unihan(path):
    opener = bz2.open if path.endswith(".bz2") else open
    fields = {}  # code point -> {field: [syllables]}
    with opener(path, "rt", encoding="utf-8") as f:
        for line in f:
            if not line.startswith("U+"):
                continue
            code, field, value = line.rstrip("\n").split("\t", 2)
            if field in MODERN_FIELDS or field == DICTIONARY_FIELD:
                fields.setdefault(int(code[2:], 16), {})[field] = field_syllables(field, value)
    readings = {}
    for cp, by_field in fields.items():
        chosen = [s for f in MODERN_FIELDS for s in by_field.get(f, [])]
        if not chosen:
            chosen = by_field.get(DICTIONARY_FIELD, [])
        unique = []
        for s in map(toneless, chosen):
            if s not in unique:
                unique.append(s)
        if unique:
            readings[cp] = tuple(unique)
    # A compatibility ideograph reads as the unified ideograph it stands for.
    for cp in range(0xF900, 0xFB00):
        unified = ord(unicodedata.normalize("NFC", chr(cp)))
        if cp not in readings and unified in readings:
            readings[cp] = readings[unified]
    return readings


def read_gb18030(path):
    """(two-byte table index -> code point, four-byte linear index -> code point) as the codec has them."""
    text = open(path, encoding="utf-8").read()

    def body(name):
        return re.search(name + r"\[[^\]]*\] = \{(.*?)\};", text, re.S).group(1)

    two_byte = {i: int(v, 16) for i, v in enumerate(re.findall(r"0x[0-9A-F]+", body("kTwoByte")))}
    if len(two_byte) != 126 * 190:
        raise ValueError("unexpected two-byte table size %d" % len(two_byte))
    for code, cp in re.findall(r"\{0x([0-9A-F]+),0x([0-9A-F]+)\}", body("kTwoByteSupplementary")):
        code = int(code, 16)
        lead, trail = code >> 8, code & 0xFF
        two_byte[(lead - 0x81) * 190 + trail - (0x40 if trail < 0x7F else 0x41)] = int(cp, 16)
    runs = [(int(i), int(cp, 16)) for i, cp in re.findall(r"\{(\d+),0x([0-9A-F]+)\}", body("kFourByteRuns"))]
    four_byte = {}
    for (index, cp), (next_index, _) in zip(runs, runs[1:]):
        if cp != 0:
            for offset in range(next_index - index):
                four_byte[index + offset] = cp + offset
    return two_byte, four_byte


def main():
    unihan_path, gb_path, out_path = sys.argv[1:4]
    readings = read_unihan(unihan_path)
    two_byte, four_byte = read_gb18030(gb_path)
    for cp in readings:  # beyond the BMP the four-byte codes follow the code points
        if cp > 0xFFFF:
            four_byte[FOUR_BYTE_SUPPLEMENTARY_INDEX + cp - 0x10000] = cp

    sets = [()]  # set 0: no reading
    set_id = {(): 0}

    def set_of(cp):
        r = readings.get(cp, ())
        if r not in set_id:
            set_id[r] = len(sets)
            sets.append(r)
        return set_id[r]

    two_byte_sets = [set_of(two_byte[i]) if two_byte[i] else 0 for i in range(126 * 190)]
    four_byte_sets = [(i, set_of(cp)) for i, cp in sorted(four_byte.items()) if cp in readings]
    if len(sets) > 1 << SET_BITS or four_byte_sets[-1][0] >= 1 << (32 - SET_BITS):
        raise ValueError("the four-byte entries no longer fit 32 bits")

    out = []
    out.append("// Generated by tools/gen_pinyin_table.py from Unihan_Readings.txt and the GB18030 table; do not edit.")
    out.append("// Reading set n is kSetSyllables[kSetStarts[n] .. kSetStarts[n + 1]), toneless, u-umlaut")
    out.append("// written v; set 0 is empty.")
    out.append("constexpr std::uint16_t kSetStarts[] = {")
    starts, members = [0], []
    for s in sets:
        members += s
        starts.append(len(members))
    out += wrap("%d," % n for n in starts)
    out.append("};")
    out.append("constexpr std::string_view kSetSyllables[] = {")
    out += wrap('"%s",' % m for m in members)
    out.append("};")
    out.append("// The reading set of each two-byte code: lead 0x81-0xFE, trail 0x40-0x7E, 0x80-0xFE.")
    out.append("constexpr std::uint16_t kTwoByteSets[126 * 190] = {")
    out += wrap("%d," % n for n in two_byte_sets)
    out.append("};")
    out.append("// Four-byte codes that have readings, sorted: linear index from 0x81308130 << kSetBits | set.")
    out.append("constexpr int kSetBits = %d;" % SET_BITS)
    out.append("constexpr std::uint32_t kFourByteSets[] = {")
    out += wrap("0x%X," % (index << SET_BITS | s) for index, s in four_byte_sets)
    out.append("};")
    os.makedirs(os.path.dirname(os.path.abspath(out_path)), exist_ok=True)
    with open(out_path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def wrap(items, width=100):
    lines, line = [], ""
    for item in items:
        if len(line) + len(item) > width:
            lines.append(line)
            line = ""
        line += item
    if line:
        lines.append(line)
    return lines


if __name__ == "__main__":
    main()
