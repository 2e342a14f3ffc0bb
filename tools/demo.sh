#!/usr/bin/env bash
# The main job of `./run demo`: starts the VORN test server with its sample data on loopback
# (http and https, with a certificate authority made for this run), logs in over https and
# prints what the server reports; then places reference tags of a product in a stand-in document,
# updates and saves it; then paginates the sample section S-AP and draws its part into a PDF.
# Grows with the system.
set -euo pipefail
build_dir=$(cd "$1" && pwd)
server_bin=$build_dir/tools/testserver/vorntestserver
client_bin=$build_dir/tests/dbinterface/vorndemo_connect
document_bin=$build_dir/tools/demo/vorndemo_document
autopage_bin=$build_dir/tools/demo/vorndemo_autopage
for bin in "$server_bin" "$client_bin" "$document_bin" "$autopage_bin"; do
    [ -x "$bin" ] || { echo "missing $bin: build it first (./run build)" >&2; exit 1; }
done

work=$(mktemp -d /tmp/vorn-demo-XXXXXX)
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/tls" "$work/data"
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
echo "VORN test server: $http_url and $https_url (sample data, test authority of this run)"

status=0
"$client_bin" "$https_url" demo demo "$work/data" "$work/tls/ca.pem" || status=$?
if [ $status -eq 0 ]; then
    echo
    "$document_bin" "$https_url" demo demo "$work/data" || status=$?
fi
if [ $status -eq 0 ]; then
    echo
    "$autopage_bin" "$https_url" demo demo "$work/data" "$build_dir/demo-autopage.pdf" || status=$?
fi
if grep -hq -E ' (ERR|WRN) ' "$work"/data/logs/*.log 2>/dev/null; then
    echo "Errors and warnings of the log:"
    grep -h -E ' (ERR|WRN) ' "$work"/data/logs/*.log | sed 's/^/  /'
fi
exit $status
