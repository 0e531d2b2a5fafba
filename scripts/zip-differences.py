#!/usr/bin/env python3
"""Says how two zips differ, reading both without unpacking them.

    zip-differences.py ZIP1 ZIP2

Prints each file that only one zip holds, or that one of them holds damaged; for each file that
both hold but not alike, how many bytes differ and the first few (offset from 0, then the byte
in each); then where the zips' own bytes first differ, and in which file's part of the zip
(which shows a difference in times, permissions or order too). Prints nothing and exits 0 when
the two are identical, else exits 1; 2 when one is no zip. A name from a zip is shown with its
control characters escaped.
"""
import sys
import zipfile
import zlib


def shown(text):
    return "".join(c if c.isprintable() else "\\x%02x" % ord(c) if ord(c) < 256
                   else "\\u%04x" % ord(c) for c in text)


def contents(path):
    """Each file's bytes, or the reason it cannot be read; and the zip's regions by offset."""
    try:
        archive = zipfile.ZipFile(path)
    except (OSError, zipfile.BadZipFile) as error:
        sys.stderr.write("zip-differences: %s: %s\n" % (shown(path), error))
        sys.exit(2)
    with archive:
        files = {}
        for entry in archive.infolist():
            if entry.is_dir():
                continue
            try:
                files[entry.filename] = archive.read(entry)
            except (zipfile.BadZipFile, zlib.error, NotImplementedError, RuntimeError, ValueError,
                    OSError, EOFError) as error:
                files[entry.filename] = error
        regions = sorted((entry.header_offset, entry.filename) for entry in archive.infolist())
    return files, regions


def region_of(offset, regions):
    name = None
    for start, filename in regions:
        if start > offset:
            break
        name = filename
    return "before the first file" if name is None else "in the part of " + shown(name)


def first_differences(one, two, count=5):
    found = [(i, a, b) for i, (a, b) in enumerate(zip(one, two)) if a != b][:count]
    if len(found) < count and len(one) != len(two):
        found.append((min(len(one), len(two)), None, None))
    return found


def describe(offsets, regions=None):
    for offset, a, b in offsets:
        where = "" if regions is None else " (%s)" % region_of(offset, regions)
        if a is None:
            print("  from byte %d on: one is longer%s" % (offset, where))
        else:
            print("  byte %d: %02x against %02x%s" % (offset, a, b, where))


def main():
    if len(sys.argv) != 3:
        sys.stderr.write("usage: zip-differences.py ZIP1 ZIP2\n")
        sys.exit(2)
    names = sys.argv[1:]
    with open(names[0], "rb") as f1, open(names[1], "rb") as f2:
        raw = (f1.read(), f2.read())
    if raw[0] == raw[1]:
        return 0
    (files1, regions), (files2, _) = contents(names[0]), contents(names[1])
    for name in sorted(set(files1) | set(files2)):
        one, two = files1.get(name), files2.get(name)
        if one is None or two is None:
            print("%s: only in %s" % (shown(name), shown(names[0 if two is None else 1])))
        elif isinstance(one, Exception) or isinstance(two, Exception):
            broken = [(n, f) for n, f in zip(names, (one, two)) if isinstance(f, Exception)]
            for zip_name, error in broken:
                print("%s: cannot be read from %s: %s" % (shown(name), shown(zip_name),
                                                          shown(str(error))))
        elif one != two:
            count = sum(a != b for a, b in zip(one, two)) + abs(len(one) - len(two))
            print("%s: %d bytes differ (%d bytes against %d), the first:" %
                  (shown(name), count, len(one), len(two)))
            describe(first_differences(one, two))
    print("the zips' own bytes first differ at:")
    describe(first_differences(*raw), regions)
    return 1


if __name__ == "__main__":
    sys.exit(main())
