#!/usr/bin/env python3
"""Checks every relative link and anchor of README.md and docs/*.md: the file must exist and an
anchor must name one of its headings (GitHub's form: lower case, punctuation dropped, spaces as -).

usage: check_links.py REPO
"""
import glob
import os
import re
import sys

LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")
FENCE = re.compile(r"^```")


def prose(path):
    """The lines of the file outside fenced blocks."""
    inside = False
    with open(path, encoding="utf-8") as text:
        for line in text:
            if FENCE.match(line):
                inside = not inside
            elif not inside:
                yield line


def anchors(path):
    found = set()
    for line in prose(path):
        if line.startswith("#"):
            title = line.lstrip("#").strip().lower()
            title = re.sub(r"[^\w\- ]", "", title)
            found.add(title.replace(" ", "-"))
    return found


def main(argv):
    repo = os.path.abspath(argv[1])
    documents = [os.path.join(repo, "README.md")] + sorted(glob.glob(os.path.join(repo, "docs", "*.md")))
    broken = []
    for document in documents:
        for line in prose(document):
            for target in LINK.findall(line):
                if re.match(r"^[a-z]+:", target):
                    continue
                file, _, anchor = target.partition("#")
                path = os.path.normpath(os.path.join(os.path.dirname(document), file)) if file else document
                if not os.path.exists(path):
                    broken.append("%s: %s: no such file" % (os.path.relpath(document, repo), target))
                elif anchor and path.endswith(".md") and anchor not in anchors(path):
                    broken.append("%s: %s: no such heading" % (os.path.relpath(document, repo), target))
    for line in broken:
        print(line)
    print("%d documents, %d broken links" % (len(documents), len(broken)))
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
