#!/bin/sh
# Runs one libFuzzer program over its seed corpus for a time or a number of
# executions, with the limits every target keeps: 2 s per input, 2 GB of
# memory. New inputs and any crash file go to a work folder, never into the
# seed corpus.
#
#   run_fuzzer.sh PROGRAM [--runs N | --time SECONDS] [--max-len BYTES]
#                 [--dict FILE] [--work FOLDER] [--jobs N] CORPUS...
#
# A bounded run (--runs) uses a fixed seed, so CI repeats the same inputs.
set -eu

usage() {
  echo "usage: $0 PROGRAM [--runs N | --time SECONDS] [--max-len BYTES] [--dict FILE] [--work FOLDER] [--jobs N] CORPUS..." >&2
  exit 2
}

[ $# -ge 1 ] || usage
program=$1
shift
runs=""
time=""
max_len=65536
dict=""
jobs=1
work="${TMPDIR:-/tmp}/fuzz-$(basename "$program")"
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --time) time=$2; shift 2 ;;
    --max-len) max_len=$2; shift 2 ;;
    --dict) dict=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --*) usage ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || usage
[ -x "$program" ] || { echo "$0: $program is not a program" >&2; exit 2; }

rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
set -- "$work/corpus" "$@"
set -- -timeout=2 -rss_limit_mb=2048 -malloc_limit_mb=2048 -max_len="$max_len" -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "$@"
[ -n "$dict" ] && set -- -dict="$dict" "$@"
if [ -n "$runs" ]; then
  set -- -runs="$runs" -seed=1 "$@"
elif [ -n "$time" ]; then
  set -- -max_total_time="$time" "$@"
fi
if [ "$jobs" -gt 1 ]; then
  set -- -fork="$jobs" -ignore_crashes=0 "$@"
fi
exec "$program" "$@"
