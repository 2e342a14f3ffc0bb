#!/usr/bin/env python3
"""Checks that the options and jobs `vornhost --help` lists are those docs/jobs.md documents in
its section "Every option and job", no more and no fewer.

usage: check_jobs.py VORNHOST JOBS.md
"""
import re
import subprocess
import sys


def listed_by_the_program(program):
    text = subprocess.run([program, "--help"], capture_output=True, text=True).stdout
    options, jobs, section = set(), set(), None
    for line in text.split("\n"):
        if line.startswith("Jobs:") or line.startswith("Jobs and flow steps of the plug-in"):
            section = "jobs"
        elif line.startswith("Options:"):
            section = "options"
        elif line and not line.startswith(" "):
            section = None
        elif section == "options" and re.match(r"^  --[\w-]+", line):
            options.add(re.match(r"^  (--[\w-]+)", line).group(1))
        elif section == "jobs" and re.match(r"^  [a-z][\w-]*( |$)", line):
            jobs.add(line.split()[0])
    return options, jobs


def documented(path):
    text = open(path, encoding="utf-8").read()
    section = text.split("## Every option and job", 1)[1].split("\n## ", 1)[0]
    options, jobs = set(), set()
    for line in section.split("\n- "):
        words = re.findall(r"`([^`]+)`", line)
        if line.startswith("Options:"):
            options.update(words)
        elif line.startswith("Jobs of"):
            jobs.update(w for w in words if not w.startswith("--"))
    return options, jobs


def main(argv):
    program_options, program_jobs = listed_by_the_program(argv[1])
    text_options, text_jobs = documented(argv[2])
    wrong = []
    for kind, program, text in (("option", program_options, text_options), ("job", program_jobs, text_jobs)):
        wrong += ["the program lists the %s %s, jobs.md does not" % (kind, n) for n in sorted(program - text)]
        wrong += ["jobs.md documents the %s %s, the program does not list it" % (kind, n) for n in sorted(text - program)]
    for line in wrong:
        print(line)
    print("%d options, %d jobs" % (len(program_options), len(program_jobs)))
    return 1 if wrong or not program_jobs else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
