#!/usr/bin/env bash
# Instruction counts of the engine's cancellation checks: the 70,000-entity drawing of
# bench/window_job_bench.cpp extracted and rendered once with no token on the thread and
# once inside a live job's scope, under callgrind (counted inside ExtractFiles/RenderFile
# only). Prints per case the instructions of one run, how often the checks ran and what
# they cost. Usage: bench/cancel_checks_callgrind.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
command -v valgrind >/dev/null || { echo "needs valgrind" >&2; exit 1; }
cmake --build "$build" --target glyphgrab_bench_window_job >/dev/null
bench="$build/bench/glyphgrab_bench_window_job"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-22s %15s %9s %12s %8s\n' case instructions checks "check instr" share
for case in ExtractWithChecks/0 ExtractWithChecks/1 RenderWithChecks/0 RenderWithChecks/1; do
  case $case in
    Extract*) entry='glyphgrab::ExtractFiles*' ;;
    *) entry='glyphgrab::RenderFile*' ;;
  esac
  # A zero minimum time runs the benchmark's loop once.
  valgrind --tool=callgrind --callgrind-out-file="$work/out" --toggle-collect="$entry" \
    "$bench" --benchmark_filter="^BM_$case\$" --benchmark_min_time=0 >"$work/log" 2>/dev/null
  python3 - "$work/out" "$case" <<'PY'
import re, sys
path, case = sys.argv[1], sys.argv[2]
names, total, checks, check_ir = {}, 0, 0, 0
in_check, pending_call = False, False
for line in open(path, encoding="utf-8", errors="replace"):
    m = re.match(r"(c?fn)=\((\d+)\)(?: (.*))?", line)
    if m:
        kind, ident, name = m.groups()
        if name:
            names[ident] = name.strip()
        is_check = names.get(ident, "").startswith("glyphgrab::CancelRequested")
        if kind == "fn":
            in_check = is_check
        else:
            pending_call = is_check
        continue
    if line.startswith("calls="):
        if pending_call:
            checks += int(line.split()[0][6:])
        continue
    if line.startswith("totals:") or line.startswith("summary:"):
        total = int(line.split()[1])
        continue
    m = re.match(r"[+\-*]?\d+ (\d+)", line)
    if m and in_check and not pending_call:
        check_ir += int(m.group(1))
    if m:
        pending_call = False
share = 100.0 * check_ir / total if total else 0.0
print(f"{case:<22} {total:>15,} {checks:>9,} {check_ir:>12,} {share:>7.3f}%")
PY
done
