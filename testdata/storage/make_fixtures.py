#!/usr/bin/python3
"""Writes the compound-file fixtures of the storage tests.

An independent, deliberately different writer from the C++ one: the FAT comes
first, then the directory, the mini FAT and the mini stream, and the large
streams are interleaved sector by sector, so a reader must follow the chains.
The directory trees are right-leaning lists (all black), which readers accept.
Run once; the files are committed. python3-olefile checks each file it writes.
"""
import hashlib
import struct
import sys

import olefile

FREE, END, FATSECT = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD
NOSTREAM = 0xFFFFFFFF


def payload(name, size):
    out = bytearray()
    seed = hashlib.sha1(name.encode("utf-16-le")).digest()
    counter = 0
    while len(out) < size:
        out += hashlib.sha1(seed + struct.pack("<I", counter)).digest()
        counter += 1
    return bytes(out[:size])


def clsid_bytes(text):
    if not text:
        return b"\0" * 16
    parts = text.split("-")
    d1, d2, d3 = int(parts[0], 16), int(parts[1], 16), int(parts[2], 16)
    rest = bytes.fromhex(parts[3] + parts[4])
    return struct.pack("<IHH", d1, d2, d3) + rest


def sort_key(name):
    return (len(name), name.upper())


def write(path, tree, version=3, root_clsid=""):
    """tree: dict name -> bytes (stream) or (clsid, dict) (storage)."""
    ss = 512 if version == 3 else 4096
    entries = []  # [name, type, clsid, children(list of idx), data]

    def add(name, kind, clsid, data):
        entries.append({"name": name, "type": kind, "clsid": clsid, "kids": [], "data": data,
                        "left": NOSTREAM, "right": NOSTREAM, "child": NOSTREAM, "start": END, "size": 0})
        return len(entries) - 1

    def walk(index, subtree):
        for name in sorted(subtree, key=sort_key):
            value = subtree[name]
            if isinstance(value, tuple):
                child = add(name, 1, value[0], None)
                entries[index]["kids"].append(child)
                walk(child, value[1])
            else:
                entries[index]["kids"].append(add(name, 2, "", value))

    root = add("Root Entry", 5, root_clsid, None)
    walk(root, tree)
    for e in entries:
        kids = e["kids"]
        if kids:
            e["child"] = kids[0]
            for a, b in zip(kids, kids[1:]):
                entries[a]["right"] = b

    # Mini stream.
    mini = bytearray()
    minifat = []
    bigs = []
    for e in entries:
        if e["type"] != 2:
            continue
        data = e["data"]
        e["size"] = len(data)
        if len(data) == 0:
            continue
        if len(data) < 4096:
            count = (len(data) + 63) // 64
            e["start"] = len(minifat)
            minifat += [len(minifat) + i + 1 for i in range(count - 1)] + [END]
            mini += data + b"\0" * (count * 64 - len(data))
        else:
            bigs.append(e)

    def sectors(n):
        return (n + ss - 1) // ss

    dir_sectors = sectors(len(entries) * 128)
    minifat_sectors = sectors(len(minifat) * 4)
    mini_sectors = sectors(len(mini))
    big_counts = [sectors(len(e["data"])) for e in bigs]
    body = dir_sectors + minifat_sectors + mini_sectors + sum(big_counts)
    fat_sectors = 1
    while fat_sectors * (ss // 4) < body + fat_sectors:
        fat_sectors += 1
    assert fat_sectors <= 109
    total = fat_sectors + body
    fat = [FREE] * (fat_sectors * (ss // 4))
    for i in range(fat_sectors):
        fat[i] = FATSECT
    cursor = fat_sectors

    def run(count):
        nonlocal cursor
        start = cursor
        for i in range(count):
            fat[start + i] = start + i + 1 if i + 1 < count else END
        cursor += count
        return start if count else END

    dir_start = run(dir_sectors)
    minifat_start = run(minifat_sectors)
    mini_start = run(mini_sectors)
    # Interleave the large streams: sector k of each stream in turn.
    chains = [[] for _ in bigs]
    k = 0
    while any(k < c for c in big_counts):
        for i, c in enumerate(big_counts):
            if k < c:
                chains[i].append(cursor)
                cursor += 1
        k += 1
    for e, chain in zip(bigs, chains):
        for a, b in zip(chain, chain[1:]):
            fat[a] = b
        fat[chain[-1]] = END
        e["start"] = chain[0]
    assert cursor == total
    entries[0]["start"] = mini_start if mini else END
    entries[0]["size"] = len(mini)

    image = bytearray(ss * (total + 1))
    header = bytearray(512)
    header[0:8] = bytes.fromhex("D0CF11E0A1B11AE1")
    struct.pack_into("<HHHHH", header, 24, 0x3E, version, 0xFFFE, 9 if version == 3 else 12, 6)
    struct.pack_into("<IIIIIIIII", header, 40, dir_sectors if version == 4 else 0, fat_sectors, dir_start, 0, 4096,
                     minifat_start if minifat else END, minifat_sectors, END, 0)
    for i in range(109):
        struct.pack_into("<I", header, 76 + 4 * i, i if i < fat_sectors else FREE)
    image[0:512] = header

    def put_sector(index, data):
        offset = (index + 1) * ss
        image[offset:offset + len(data)] = data

    put_sector(0, struct.pack("<%dI" % len(fat), *fat))
    directory = bytearray(dir_sectors * ss)
    for i, e in enumerate(entries):
        raw = bytearray(128)
        name = e["name"].encode("utf-16-le")
        raw[0:len(name)] = name
        struct.pack_into("<HBBIII", raw, 64, len(name) + 2, e["type"], 1, e["left"], e["right"], e["child"])
        raw[80:96] = clsid_bytes(e["clsid"])
        struct.pack_into("<III", raw, 116, e["start"] if e["type"] != 1 else 0, e["size"] & 0xFFFFFFFF, 0)
        directory[i * 128:(i + 1) * 128] = raw
    for i in range(len(entries), dir_sectors * ss // 128):
        struct.pack_into("<III", directory, i * 128 + 68, NOSTREAM, NOSTREAM, NOSTREAM)
    put_sector(dir_start, directory)
    if minifat:
        put_sector(minifat_start, struct.pack("<%dI" % len(minifat), *minifat))
    if mini:
        put_sector(mini_start, mini)
    for e, chain in zip(bigs, chains):
        for k, sector in enumerate(chain):
            put_sector(sector, e["data"][k * ss:(k + 1) * ss])
    with open(path, "wb") as f:
        f.write(image)

    # Cross-check with olefile.
    ole = olefile.OleFileIO(path)
    for entry in ole.listdir():
        node = tree
        for part in entry[:-1]:
            node = node[part][1]
        assert ole.openstream(entry).read() == node[entry[-1]], entry
    ole.close()


WORD = "00020906-0000-0000-C000-000000000046"
EXCEL = "00020820-0000-0000-C000-000000000046"
POWERPOINT = "64818D10-4F9B-11CF-86EA-00AA00B929E8"


def streams(*pairs):
    return {name: payload(name, size) for name, size in pairs}


doc = streams(("WordDocument", 5130), ("1Table", 1544), ("Data", 0),
              ("\x05SummaryInformation", 416), ("\x05DocumentSummaryInformation", 368), ("\x01CompObj", 106))
doc["ObjectPool"] = ("", {"_1289301462": ("00020803-0000-0000-C000-000000000046",
                                          streams(("\x01Ole", 20), ("\x03ObjInfo", 6), ("CONTENTS", 4500)))})
xls = streams(("Workbook", 6652), ("\x05SummaryInformation", 228), ("\x05DocumentSummaryInformation", 244),
              ("\x01CompObj", 114))
ppt = streams(("PowerPoint Document", 9016), ("Current User", 62), ("Pictures", 4096),
              ("\x05SummaryInformation", 300), ("\x05DocumentSummaryInformation", 512))

write("synthetic.doc", doc, 3, WORD)
write("synthetic.xls", xls, 3, EXCEL)
write("synthetic.ppt", ppt, 3, POWERPOINT)
write("synthetic-v4.doc", doc, 4, WORD)
print("written", file=sys.stderr)
