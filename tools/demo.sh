#!/usr/bin/env bash
# The main job of `./run demo`: starts the VORN test server with its sample data on loopback
# (http and https, with a certificate authority made for this run), gives the plug-ins a data
# folder with the run's settings and authority, and runs the job script tools/demo/catalogue.jsx
# in the headless host as the server edition does: log in, build a document from a page plan,
# place and paginate products, save it to the server and write its pages as a PDF. Then prints
# what the server holds and the PDF's page count.
#
# Usage: tools/demo.sh BUILD_DIR [--no-server] [--keep DIR]
#   --no-server  stops the server before the job runs (the job must fail at log-in)
#   --keep DIR   copies the job's log, the server's document list and the files of the documents
#                the job saved to the server into DIR
set -euo pipefail
build_dir=$(cd "$1" && pwd)
top=$(cd "$(dirname "$0")/.." && pwd)
with_server=1
keep=
shift
while [ $# -gt 0 ]; do
    case "$1" in
        --no-server) with_server=0 ;;
        --keep) keep=$2; shift ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
server_bin=$build_dir/tools/testserver/vorntestserver
host_bin=$build_dir/host/vornhost
for bin in "$server_bin" "$host_bin"; do
    [ -x "$bin" ] || { echo "missing $bin: build it first (./run build)" >&2; exit 1; }
done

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
out=$work/out
mkdir -p "$work/tls" "$data" "$out"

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
    server="$https_url" user=demo password=demo out="$out" --timeout 600 || status=$?

if [ $status -eq 0 ] && [ $with_server = 1 ]; then
    echo
    echo "The server holds:"
    curl -s --cacert "$work/tls/ca.pem" "$https_url/control/documents" |
        sed -n -e 's/^ *<document id="\([^"]*\)" name="\([^"]*\)".* revision="\([^"]*\)".*/  document \1 "\2", revision \3/p' \
               -e 's/^ *<page version="\([^"]*\)" plannedPage="\([^"]*\)" previewSize="\([^"]*\)" previewIsJpeg="\([^"]*\)".*/    page detail: version "\1", planned page "\2", preview \3 bytes (JPEG: \4)/p'
fi
if [ -n "$keep" ] && [ $with_server = 1 ]; then
    mkdir -p "$keep"
    cp "$data"/logs/*.log "$keep"/ 2>/dev/null || true
    curl -s --cacert "$work/tls/ca.pem" "$https_url/control/documents" >"$keep/documents.xml"
    # The file of every document the job wrote (revision 1 and up), as the server stored it.
    sed -n 's/^ *<document id="\([^"]*\)" .* revision="[1-9][0-9]*" filePath="\([^"]*\)".*/\1 \2/p' \
        "$keep/documents.xml" | while read -r id path; do
        curl -s --fail --cacert "$work/tls/ca.pem" -G --data-urlencode "path=$path" \
            "$https_url/control/upload" >"$keep/$id.vdoc" || rm -f "$keep/$id.vdoc"
    done
fi
for pdf in "$out"/*.pdf; do
    [ -f "$pdf" ] || continue
    echo "PDF $(basename "$pdf"): $(pdfinfo "$pdf" | sed -n 's/^Pages: *//p') page(s), $(pdfinfo "$pdf" | sed -n 's/^Page size: *//p')"
done
if grep -hq -E ' (ERR|WRN) ' "$data"/logs/*.log 2>/dev/null; then
    echo "Errors and warnings of the log:"
    grep -h -E ' (ERR|WRN) ' "$data"/logs/*.log | sed 's/^/  /'
fi
exit $status
