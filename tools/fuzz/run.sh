#!/usr/bin/env bash
# Runs every fuzz target (tests/fuzz) with libFuzzer for a while, starting from its corpus, and
# prints how long each ran, its executions and coverage, and what it found. By hand, not in CI:
# ./run fuzz [SECONDS] builds and runs them.
#   tools/fuzz/run.sh [SECONDS per target, default 60] [TARGET ...]
set -uo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
shift || true
bin=${BUILD_DIR:-build-fuzz}/fuzz
[ -d "$bin" ] || { echo "no $bin: run VORN_FUZZ=1 ./run build first" >&2; exit 2; }
targets=("$@")
[ ${#targets[@]} -eq 0 ] && for f in "$bin"/fuzz_*; do targets+=("$(basename "$f" | sed 's/^fuzz_//')"); done
work=$(mktemp -d /tmp/vorn-fuzz-run-XXXXXX)
failed=0
for t in "${targets[@]}"; do
  # New inputs go to a copy, so that the checked-in corpus stays as it is; findings stay in $work.
  mkdir -p "$work/$t/corpus" "$work/$t/findings"
  cp tests/fuzz/corpus/"$t"/* "$work/$t/corpus/" 2>/dev/null
  start=$(date +%s)
  "$bin/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$work/$t/findings/" "$work/$t/corpus" >"$work/$t/log" 2>&1
  status=$?
  end=$(date +%s)
  found=$(ls "$work/$t/findings" | wc -l)
  # From libFuzzer's closing line and its last status line (not from the dictionary it prints,
  # whose entries may hold "#1").
  runs=$(grep -oE '^Done [0-9]+ runs' "$work/$t/log" | awk '{print $2}')
  [ -z "$runs" ] && runs=$(grep -oE '^#[0-9]+' "$work/$t/log" | tail -1 | tr -d '#')
  cov=$(grep -E '^#[0-9]+' "$work/$t/log" | grep -oE 'cov: [0-9]+ ft: [0-9]+' | tail -1)
  echo "$t: $((end - start)) s, ${runs:-?} runs, ${cov:-cov: ?}, exit $status, $found finding(s)"
  [ "$status" -ne 0 ] || [ "$found" -ne 0 ] && { failed=1; tail -30 "$work/$t/log"; }
done
echo "logs and findings: $work"
exit $failed
