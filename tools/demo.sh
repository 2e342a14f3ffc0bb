#!/usr/bin/env bash
# The main job of `./run demo`: starts the VORN test server with its sample data on loopback
# (http and https, with a certificate authority made for this run), gives the plug-ins a data
# folder with the run's settings and authority, and runs the job script tools/demo/catalogue.jsx
# in the headless host as the server edition does: log in, build a document from a page plan,
# place products, paginate the sample range, save to the server and write the pages as a PDF.
# It keeps its results in one folder and prints a short summary of what it did.
#
# Usage: tools/demo.sh BUILD_DIR [--no-server] [--out DIR]
#   --out DIR    where the results go (default BUILD_DIR/demo), replacing those of an earlier run:
#                  catalogue.pdf   the planned page's document, then the paginated range
#                  job.log         everything the job printed, the event handler's lines included
#                  inVORN.0.log    the plug-ins' log
#                  documents.xml   what the server holds; <id>.vdoc each document the job saved
#   --no-server  stops the server before the job runs (the job must fail at log-in)
# The password of the user "demo" is taken from VORN_DB_PASSWORD (default: the test server's
# "demo") and handed to the job in a file only this run can read, never on a command line.
set -euo pipefail
build_dir=$(cd "$1" && pwd)
top=$(cd "$(dirname "$0")/.." && pwd)
with_server=1
out=$build_dir/demo
shift
while [ $# -gt 0 ]; do
    case "$1" in
        --no-server) with_server=0 ;;
        --out) out=$2; shift ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
server_bin=$build_dir/tools/testserver/vorntestserver
host_bin=$build_dir/host/vornhost
for bin in "$server_bin" "$host_bin"; do
    [ -x "$bin" ] || { echo "missing $bin: build it first (./run build)" >&2; exit 1; }
done
# The paginated section: its documents are drawn after the planned page's.
range_store=DS-S-CAT

mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out"/catalogue.pdf "$out"/job.log "$out"/inVORN.*.log "$out"/documents.xml "$out"/*.vdoc

work=$(mktemp -d /tmp/vorn-demo-XXXXXX)
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The plug-ins' data folder lies under HOME: a home of this run's own.
export HOME=$work/home
data=$HOME/vorn-dtp/indesign
mkdir -p "$work/tls" "$data" "$work/pdf"
(umask 077 && printf '%s' "${VORN_DB_PASSWORD:-demo}" >"$work/password")

"$server_bin" --port 0 --https-port 0 --tls-dir "$work/tls" >"$work/server.out" 2>"$work/server.err" &
server_pid=$!
for _ in $(seq 100); do
    grep -q '^ready$' "$work/server.out" 2>/dev/null && break
    kill -0 "$server_pid" 2>/dev/null || { cat "$work/server.err" >&2; exit 1; }
    sleep 0.1
done
grep -q '^ready$' "$work/server.out" || { echo "the test server did not start" >&2; exit 1; }
https_url=$(grep '^https://' "$work/server.out" | head -1)
http_url=$(grep '^http://' "$work/server.out" | head -1)
cp "$work/tls/ca.pem" "$data/cacerts.local.pem"
if [ $with_server = 1 ]; then
    echo "VORN test server: $http_url and $https_url (sample data, test authority of this run)"
else
    kill "$server_pid" && wait "$server_pid" 2>/dev/null || true
    server_pid=
    echo "VORN test server stopped: the job logs in to $https_url, where nothing answers"
fi

# The settings of the last connection, read by the job's loadPreferences; short timeouts and one
# retry, so that a server that does not answer ends the job soon.
cat >"$data/config.xml" <<EOF
<VORNAPPDATA S="$https_url" UN="demo" STO="20" CTO="20" MSR="1"/>
EOF

status=0
"$host_bin" --server --scripts "$top/tools/demo" run "$top/tools/demo/catalogue.jsx" \
    server="$https_url" user=demo passwordFile="$work/password" out="$out" --timeout 600 \
    >"$out/job.log" 2>&1 || status=$?
cp "$data"/logs/*.log "$out"/ 2>/dev/null || true

# The job's steps and what each said; the event handler's lines and the host's information alerts
# stay in job.log.
echo
grep -v -e '^event: ' -e '^information alert: ' -e '^$' "$out/job.log" | cut -c1-160 | head -30
events=$(grep -c '^event: ' "$out/job.log" || true)
[ "$events" -gt 0 ] && echo "($events logic events went to the event-handler script: see job.log)"

if [ $with_server = 1 ]; then
    curl -s --cacert "$work/tls/ca.pem" "$https_url/control/documents" >"$out/documents.xml"
    # The file of every document the job wrote (revision 1 and up), as the server stored it.
    sed -n 's/^ *<document id="\([^"]*\)" .* revision="[1-9][0-9]*" filePath="\([^"]*\)".*/\1 \2/p' \
        "$out/documents.xml" | while read -r id path; do
        curl -s --fail --cacert "$work/tls/ca.pem" -G --data-urlencode "path=$path" \
            "$https_url/control/upload" >"$out/$id.vdoc" || rm -f "$out/$id.vdoc"
    done
    echo
    echo "The server holds (the documents saved with page details):"
    awk 'function done() { if (pages > 0) print doc ", " pages " page(s)"; doc = ""; pages = 0 }
         /^ *<document / { done(); if (match($0, /revision="[1-9][0-9]*"/)) {
             match($0, /id="[^"]*"/); id = substr($0, RSTART + 4, RLENGTH - 5)
             match($0, /name="[^"]*"/); name = substr($0, RSTART + 6, RLENGTH - 7)
             doc = "  document " id " \"" name "\""; pages = 0 } }
         /^ *<page / && doc != "" { pages++ }
         END { done() }' "$out/documents.xml"
fi

# The catalogue: the planned page's document as the job exported it, then the paginated range's
# documents as the server stored them, drawn as the page previews are.
if [ $status -eq 0 ] && [ -f "$out/catalogue.pdf" ]; then
    mv "$out/catalogue.pdf" "$work/pdf/plan.pdf"
    parts=("$work/pdf/plan.pdf")
    for id in $(sed -n "s/^ *<document id=\"\\([^\"]*\\)\" .* parent=\"$range_store\" .* revision=\"[1-9][0-9]*\".*/\\1/p" \
                    "$out/documents.xml" 2>/dev/null); do
        [ -f "$out/$id.vdoc" ] || continue
        if "$host_bin" render "$out/$id.vdoc" "$work/pdf/$id.pdf" >>"$out/job.log" 2>&1; then
            parts+=("$work/pdf/$id.pdf")
        else
            echo "the document $id could not be drawn (see job.log)"
            status=1
        fi
    done
    if [ ${#parts[@]} -gt 1 ]; then pdfunite "${parts[@]}" "$out/catalogue.pdf"; else cp "${parts[0]}" "$out/catalogue.pdf"; fi
fi

warnings=$(cat "$out"/inVORN.*.log 2>/dev/null | grep -c -E ' (ERR|WRN) ' || true)
echo
if [ "${warnings:-0}" -gt 0 ]; then
    echo "Errors and warnings of the log: $warnings (the first kinds below; all in inVORN.0.log)"
    grep -h -E ' (ERR|WRN) ' "$out"/inVORN.*.log | sed -E 's/^[^ ]+ [^ ]+ (ERR|WRN) [^ ]+ /  \1 /' | cut -c1-140 |
        awk '!seen[$0]++' | head -8
else
    echo "Errors and warnings of the log: none"
fi
if [ -f "$out/catalogue.pdf" ]; then
    echo "PDF catalogue.pdf: $(pdfinfo "$out/catalogue.pdf" | sed -n 's/^Pages: *//p') page(s), $(pdfinfo "$out/catalogue.pdf" | sed -n 's/^Page size: *//p')"
fi
echo "Results in $out (catalogue.pdf, job.log, inVORN.0.log, documents.xml, the saved documents)"
[ $status -eq 0 ] || echo "The demo failed (exit status $status): see job.log"
exit $status
