"""Lists a compound file as python3-olefile reads it, one line per element,
sorted: the root's class id, each storage with its class id, each stream with
its size and SHA-1. Exit code 77 when olefile is missing."""
import hashlib
import sys

try:
    import olefile
except ImportError:
    sys.exit(77)


def escape(name):
    return "".join(c if 0x20 <= ord(c) < 0x7F and c != "\\" else "\\u%04x" % ord(c) for c in name)


ole = olefile.OleFileIO(sys.argv[1])
lines = ["root " + (ole.root.clsid or "-")]
for entry in ole.listdir(streams=True, storages=True):
    path = "/".join(escape(part) for part in entry)
    if ole.get_type(entry) == olefile.STGTY_STREAM:
        data = ole.openstream(entry).read()
        lines.append("stream %s %d %s" % (path, len(data), hashlib.sha1(data).hexdigest()))
    else:
        lines.append("storage %s %s" % (path, ole.getclsid(entry) or "-"))
for line in sorted(lines):
    print(line)
