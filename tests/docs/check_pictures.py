#!/usr/bin/env python3
"""Makes the guides' pictures anew (tools/docs/pictures.sh) into a temporary folder and checks that
each picture the guides show exists in docs/pictures/ and in the new set, with the same pixel size.

usage: check_pictures.py REPO BUILD
"""
import glob
import os
import re
import struct
import subprocess
import sys
import tempfile


def size(path):
    with open(path, "rb") as picture:
        header = picture.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", header[16:24])


def main(argv):
    repo, build = (os.path.abspath(a) for a in argv[1:3])
    shown = set()
    for document in [os.path.join(repo, "README.md")] + glob.glob(os.path.join(repo, "docs", "*.md")):
        for target in re.findall(r"!\[[^\]]*\]\(([^)\s]+)\)", open(document, encoding="utf-8").read()):
            shown.add(os.path.basename(target))
    wrong = []
    with tempfile.TemporaryDirectory(prefix="vorn-pictures-check-") as fresh:
        run = subprocess.run([os.path.join(repo, "tools/docs/pictures.sh"), build, fresh],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout + run.stderr)
            return 1
        for name in sorted(shown | {os.path.basename(p) for p in glob.glob(os.path.join(fresh, "*.png"))}):
            kept, made = os.path.join(repo, "docs/pictures", name), os.path.join(fresh, name)
            if not os.path.exists(kept):
                wrong.append("%s: not in docs/pictures (run tools/docs/pictures.sh)" % name)
            elif not os.path.exists(made):
                wrong.append("%s: the script no longer makes it" % name)
            elif size(kept) != size(made):
                wrong.append("%s: %s in docs/pictures, %s made now" % (name, size(kept), size(made)))
    for line in wrong:
        print(line)
    print("%d pictures shown, %d wrong" % (len(shown), len(wrong)))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
