#!/usr/bin/env bash
# Makes every picture of the guides from the test server's sample data: the panels and dialogs
# through `vornhost snapshot … .png` (logged in as the sample user where they show server data),
# and a catalogue page through `vornhost render --png`.
#
# Usage: tools/docs/pictures.sh BUILD_DIR [OUT_DIR]   (OUT_DIR default: docs/pictures)
set -euo pipefail
build=$(cd "$1" && pwd)
top=$(cd "$(dirname "$0")/../.." && pwd)
out=${2:-$top/docs/pictures}
mkdir -p "$out"
out=$(cd "$out" && pwd)
host=$build/host/vornhost

work=$(mktemp -d /tmp/vorn-pictures-XXXXXX)
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work/home
mkdir -p "$HOME" "$work/documents"
(umask 077 && printf demo >"$work/password")

"$build/tools/testserver/vorntestserver" --port 0 >"$work/server.out" 2>/dev/null &
server_pid=$!
for _ in $(seq 300); do grep -qs ready "$work/server.out" && break; sleep 0.1; done
server=$(grep -m1 '^http://' "$work/server.out")

# Dialogs as they open, before any answer.
"$host" snapshot dialog 2100 "$work/connect.html" --png "$out/connect-dialog.png" >/dev/null
"$host" snapshot dialog 3200 "$work/update.html" --png "$out/update-dialog.png" >/dev/null
"$host" snapshot panel 0xa7c03 "$work/template.html" --png "$out/template-panel.png" >/dev/null

# The panels with server data: logged in through the connect dialog, the first rows opened.
cat >"$work/flow.txt" <<FLOW
type 0xa7b18 "$server"
type 0xa7b16 "demo"
type 0xa7b17 file:$work/password
on dialog 4320
cancel
end
ok
expect dialog 2100 ok
show panel 0xa7b00
expand 0xa7b01 0
expand 0xa7b01 1
snapshot panel 0xa7b00 $out/object-tree-panel.png
show panel 0xa7bdf
snapshot panel 0xa7bdf $out/publication-view.png
FLOW
"$host" --ui-flow "$work/flow.txt" plugins >"$work/flow.out" 2>&1 || { cat "$work/flow.out" >&2; exit 1; }

# A catalogue page: the document the demo starts from, the planned page "12".
VORN_DB_PASSWORD=demo "$host" --documents "$work/documents" --db-server "$server" --db-user demo \
    plan PP-12 ctx-en ws-main --save "$work/page12.vdoc" >/dev/null
mkdir -p "$work/pages"
"$host" render "$work/page12.vdoc" --png "$work/pages" >/dev/null
cp "$work/pages/page-1.png" "$out/catalogue-page.png"
echo "pictures in $out"
