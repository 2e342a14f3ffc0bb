#!/usr/bin/env python3
"""Checks that every #include of the project points down its layers.

Headers are included by bare name (every folder is on the include path), so each name is looked up
among the project's own headers. The layers, lowest first: generic/; host/, which may use generic/'s
small helpers; indesign/common/; then the two plug-ins, which never include each other's code.
Inside the user-interface plug-in: toolkit/ (what any panel is made of), shell/ (the plug-in as a
whole), one folder per feature, and actions/ (the menus) on top; a feature uses another feature's
headers only where FEATURE_USES allows it.

usage: check_includes.py ROOT [--assume FILE=HEADER ...]
  --assume adds an include line to FILE (a path below ROOT) before checking, so a test can show
  that a planted include is refused.
Prints one line per broken rule and exits 1 when there is any.
"""
import os
import re
import sys

UI = "indesign/uicode/"
UI_BASE = {"toolkit": 0, "shell": 1}
UI_TOP = "actions"
# Which other features a feature may include, and why: the calls one feature makes on another.
FEATURE_USES = {
    "login": set(),
    "objtree": {"search"},               # the object tree's search field opens the type-ahead search
    "attrtree": set(),
    "pubview": {"variants", "selection"},  # mounts variants, maps versions; its flow steps ask the suite
    "variants": {"pubview"},             # the variant dialogs read the publication view's plan
    "templates": {"attrtree", "selection"},  # content rows choose attributes and edit the selected items
    "update": {"attrtree"},              # the update options dialog ticks attributes in the attribute tree
    "savedoc": {"pubview"},              # a page plan state's row chooses another plan in the plan dialog
    "upkeep": {"pubview"},               # the layer version dialog chooses versions in the publication dialog
    "tasks": {"objtree", "pubview", "savedoc"},  # task links show objects; task details save documents
    "search": set(),
    "imagesearch": set(),
    "convert": {"templates", "selection"},  # the convert dialog edits the selection with the template rows
    "diagnostic": set(),
    "prefs": {"objtree"},                # changed settings rebuild the object tree
    "selection": set(),
    "dnd": set(),
}
FEATURES = set(FEATURE_USES) | {UI_TOP}
SOURCE_ROOTS = ["generic/", "host/", "indesign/common/", "indesign/logiccode/", UI]
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def area(path):
    """The layer a project file belongs to, as a short name."""
    if path.startswith(UI):
        return "ui:" + path[len(UI):].split("/")[0]
    for root in SOURCE_ROOTS:
        if path.startswith(root):
            return root.rstrip("/")
    return None


def allowed(source, target):
    """None when a file of area source may include a header of area target, else the rule broken."""
    if source == target:
        return None
    if source == "generic":
        return None if target == "generic" else "generic code includes only generic headers"
    if source == "host":
        return None if target in ("host", "generic") else "the host stand-in includes no header of indesign/"
    if source == "indesign/common":
        return None if target in ("generic", "host") else "common code includes only generic and host headers"
    if source == "indesign/logiccode":
        if target in ("generic", "host", "indesign/common"):
            return None
        return "the logic plug-in includes no header of the user-interface plug-in"
    # The user-interface plug-in.
    if target in ("generic", "host", "indesign/common"):
        return None
    if not target.startswith("ui:"):
        return "the user-interface plug-in includes no header of the logic plug-in"
    src, dst = source[3:], target[3:]
    if src in UI_BASE:
        if dst in UI_BASE and UI_BASE[dst] <= UI_BASE[src]:
            return None
        return "%s/ includes only %s" % (src, "toolkit/" if src == "toolkit" else "toolkit/ and shell/")
    if dst in UI_BASE or src == UI_TOP:
        return None
    if dst == UI_TOP:
        return "only actions/ includes actions/"
    if dst in FEATURE_USES.get(src, set()):
        return None
    return "the feature %s/ may not use the feature %s/" % (src, dst)


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().split("\n\n")[-1], file=sys.stderr)
        return 2
    root = argv[1]
    assumed = {}
    args = argv[2:]
    while args:
        if args[0] != "--assume" or len(args) < 2 or "=" not in args[1]:
            print("usage: check_includes.py ROOT [--assume FILE=HEADER ...]", file=sys.stderr)
            return 2
        name, header = args[1].split("=", 1)
        assumed.setdefault(name, []).append(header)
        args = args[2:]

    files = []
    for base in SOURCE_ROOTS:
        for folder, _, names in os.walk(os.path.join(root, base)):
            for name in names:
                if name.endswith((".h", ".cpp")):
                    files.append(os.path.relpath(os.path.join(folder, name), root))
    headers = {}
    for path in files:
        if path.endswith(".h"):
            headers.setdefault(os.path.basename(path), []).append(path)
    for name in assumed:
        if name not in files:
            print("check_includes.py: no file %s" % name, file=sys.stderr)
            return 2

    broken = []
    for path in sorted(files):
        source = area(path)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            lines = [m.group(1) for m in map(INCLUDE.match, text) if m]
        for included in lines + assumed.get(path, []):
            for target_path in headers.get(os.path.basename(included), []):
                rule = allowed(source, area(target_path))
                if rule:
                    broken.append("%s includes %s: %s" % (path, target_path, rule))
    for line in broken:
        print(line)
    if broken:
        print("%d includes break the layering" % len(broken))
        return 1
    print("every include points down its layers (%d files)" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
