#!/usr/bin/env python3
"""Writes a zip that two builds of one commit write byte for byte alike.

    ReproducibleZip.py ZIP SOURCE_DIR FOLDER

ZIP gets every file under FOLDER, by its path from FOLDER, in byte order of those paths, with
no entries for folders. Every entry has the same permissions (rw-r--r--), no owner and no
extra fields, and the time of the commit checked out in SOURCE_DIR (or SOURCE_DATE_EPOCH when
it is set, the usual convention for a build's fixed time), read in UTC: neither the clock,
the time zone, the user nor the order in which the file system lists a folder shows in it.
The file is written beside ZIP under a name of its own, then put in ZIP's place.
"""
import os
import subprocess
import sys
import tempfile
import time
import zipfile

# Zip times start in 1980; a zip takes no earlier one.
EARLIEST = 315532800


def build_time(source_dir):
    fixed = os.environ.get("SOURCE_DATE_EPOCH")
    if fixed is not None:
        if not fixed.isdigit():
            sys.exit("ReproducibleZip: SOURCE_DATE_EPOCH is not a number of seconds: " + fixed)
        return int(fixed)
    try:
        out = subprocess.run(["git", "-C", source_dir, "log", "-1", "--format=%ct"],
                             check=True, capture_output=True, text=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError) as error:
        sys.exit("ReproducibleZip: no commit time in %s (%s); set SOURCE_DATE_EPOCH"
                 % (source_dir, error))
    return int(out)


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: ReproducibleZip.py ZIP SOURCE_DIR FOLDER")
    zip_path, source_dir, folder = sys.argv[1:]
    stamp = time.gmtime(max(build_time(source_dir), EARLIEST))[:6]
    members = []
    for parent, folders, files in os.walk(folder):
        folders.sort()
        for name in files:
            path = os.path.join(parent, name)
            members.append((os.path.relpath(path, folder).replace(os.sep, "/"), path))
    members.sort(key=lambda member: member[0].encode("utf-8"))

    handle, temporary = tempfile.mkstemp(prefix=os.path.basename(zip_path) + ".",
                                         dir=os.path.dirname(os.path.abspath(zip_path)))
    try:
        with os.fdopen(handle, "wb") as out, zipfile.ZipFile(out, "w") as archive:
            for name, path in members:
                entry = zipfile.ZipInfo(name, stamp)
                entry.create_system = 3  # Unix, so that the permissions below are read
                entry.external_attr = 0o100644 << 16
                entry.compress_type = zipfile.ZIP_DEFLATED
                with open(path, "rb") as member:
                    archive.writestr(entry, member.read(), compresslevel=9)
        os.replace(temporary, zip_path)
    except BaseException:
        os.unlink(temporary)
        raise


if __name__ == "__main__":
    main()
