#!/usr/bin/env python3
"""Runs the shell examples of one Markdown file and compares what they print with the text.

A fenced block whose info string is `sh example` is run with bash; the fenced block right after it,
when its info string is `output`, is what it must print (stdout and stderr together), compared line
by line after masking both; a line holding only `...` matches any number of lines. A block may end with a
comment line `# exit N` when it must exit N (else 0). A block `sh no-run` is shown, never run.

The examples of one file run in order, in one fresh folder (the working folder) with a home of their
own (HOME and the XDG folders below the folder), `build/host` and `build/tools/testserver` first on
PATH, and a test server started for the file with its sample data:
  $VORN_SERVER        its http URL             $VORN_SERVER_HTTPS  its https URL
  $VORN_CA            its authority file       $VORN_REPO          the repository
  $VORN_BUILD         the build folder         $VORN_DB_PASSWORD   the sample user's password
Masked in what an example prints, before the comparison:
  the working folder's path      -> <work>      the repository's path -> <repo>
  the build folder's path        -> <build>     127.0.0.1:PORT        -> 127.0.0.1:<port>
  a date and time (2026-12-19 13:09:41, ISO forms too) -> <date>
  a duration (0.42 s, 12 ms, 3 µs)                    -> <time>

usage: run_examples.py REPO BUILD FILE.md
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

FENCE = re.compile(r"^```(.*)$")
EXIT = re.compile(r"^#\s*exit\s+(\d+)\s*$")
EXAMPLE_SECONDS = 120


def blocks(text):
    """The fenced blocks of the text: (info string, lines, line number of the fence)."""
    found, lines, info, start = [], None, None, 0
    for number, line in enumerate(text.split("\n"), 1):
        match = FENCE.match(line)
        if lines is None and match:
            info, lines, start = match.group(1).strip(), [], number
        elif lines is not None and line.startswith("```"):
            found.append((info, lines, start))
            lines = None
        elif lines is not None:
            lines.append(line)
    return found


def examples(text):
    """(command lines, expected output lines or None, exit status, line number) per example."""
    found = blocks(text)
    result = []
    for index, (info, lines, start) in enumerate(found):
        if info != "sh example":
            continue
        status = 0
        if lines and EXIT.match(lines[-1]):
            status = int(EXIT.match(lines[-1]).group(1))
        expected = None
        if index + 1 < len(found) and found[index + 1][0] == "output":
            expected = found[index + 1][1]
        result.append(("\n".join(lines), expected, status, start))
    return result


def masker(work, repo, build):
    rules = [
        (re.escape(os.path.realpath(work)), "<work>"), (re.escape(work), "<work>"),
        (re.escape(build), "<build>"), (re.escape(repo), "<repo>"),
        (r"127\.0\.0\.1:\d+", "127.0.0.1:<port>"),
        (r"\d{4}-\d{2}-\d{2}[T ]\d{2}:\d{2}:\d{2}(\.\d+)?(Z|[+-]\d{2}:?\d{2})?", "<date>"),
        (r"\b\d+(\.\d+)?\s?(ms|µs|s)\b", "<time>"),
    ]

    def mask(line):
        for pattern, word in rules:
            line = re.sub(pattern, word, line)
        return line.rstrip()

    return mask


def matches(expected, actual):
    """Whether the actual lines fit the expected ones, `...` matching any run of lines."""
    if not expected:
        return not actual
    if expected[0] == "...":
        return any(matches(expected[1:], actual[at:]) for at in range(len(actual) + 1))
    return bool(actual) and expected[0] == actual[0] and matches(expected[1:], actual[1:])


def start_server(build, work):
    tls = os.path.join(work, ".server-tls")
    os.makedirs(tls)
    server = subprocess.Popen([os.path.join(build, "tools/testserver/vorntestserver"), "--port", "0",
                               "--https-port", "0", "--tls-dir", tls],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    urls = []
    for line in server.stdout:
        line = line.strip()
        if line == "ready":
            break
        urls.append(line)
    http = next(u for u in urls if u.startswith("http://"))
    https = next(u for u in urls if u.startswith("https://"))
    return server, http, https, os.path.join(tls, "ca.pem")


def main(argv):
    if len(argv) != 4:
        print("usage: run_examples.py REPO BUILD FILE.md", file=sys.stderr)
        return 2
    repo, build, document = (os.path.abspath(a) for a in argv[1:])
    with open(document, encoding="utf-8") as text:
        found = examples(text.read())
    if not found:
        print("%s: no shell example" % document)
        return 0
    work = tempfile.mkdtemp(prefix="vorn-docs-")
    server = None
    failures = 0
    try:
        server, http, https, ca = start_server(build, work)
        home = os.path.join(work, ".home")
        os.makedirs(home)
        env = dict(os.environ)
        env.update({
            "HOME": home, "XDG_CONFIG_HOME": home + "/.config", "XDG_DATA_HOME": home + "/.local/share",
            "XDG_DOCUMENTS_DIR": home + "/Documents", "VORN_SERVER": http, "VORN_SERVER_HTTPS": https,
            "VORN_CA": ca, "VORN_REPO": repo, "VORN_BUILD": build, "VORN_DB_PASSWORD": "demo",
            "PATH": "%s/host:%s/tools/testserver:%s" % (build, build, os.environ.get("PATH", "")),
            "LC_ALL": "C.UTF-8", "TZ": "UTC",
        })
        mask = masker(work, repo, build)
        for command, expected, status, line in found:
            try:
                run = subprocess.run(["bash", "-c", "set -o pipefail\n" + command], cwd=work, env=env,
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                     timeout=EXAMPLE_SECONDS)
                output, code = run.stdout, run.returncode
            except subprocess.TimeoutExpired as timeout:
                output, code = (timeout.stdout or b"").decode(errors="replace"), "timeout"
            actual = [mask(l) for l in output.rstrip("\n").split("\n")] if output.strip() else []
            wrong = []
            if code != status:
                wrong.append("exit status %s, the text says %d" % (code, status))
            if expected is not None and not matches([mask(l) for l in expected], actual):
                wrong.append("printed (masked):\n" + "\n".join(actual) + "\n-- the text shows:\n" + "\n".join(expected))
            if wrong:
                failures += 1
                print("%s:%d: the example\n%s\n%s\n" % (document, line, command, "\n".join(wrong)))
        print("%s: %d examples, %d failed" % (os.path.relpath(document, repo), len(found), failures))
    finally:
        if server:
            server.terminate()
            server.wait()
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
