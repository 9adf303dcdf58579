#!/usr/bin/env bash
# The test run of one fuzz target: every corpus input once, then RUNS new inputs.
# Usage: run-short.sh BINARY CORPUS DICT WORKDIR RUNS   (a missing CORPUS or DICT is left out)
set -euo pipefail
binary="$1" corpus="$2" dict="$3" work="$4" runs="$5"
# New inputs go to a fresh scratch folder, never into the checked-in corpus.
rm -rf "$work"
mkdir -p "$work/new" "$work/crashes"
seeds=0
inputs=("$work/new")
if [[ -d "$corpus" ]]; then
    seeds=$(find "$corpus" -type f | wc -l)
    inputs+=("$corpus")
fi
options=()
if [[ -f "$dict" ]]; then
    options+=(-dict="$dict")
fi
# A generous time limit: a loaded test machine must not turn a slow input into a failure.
exec "$binary" -runs=$((seeds + runs)) -seed=1 -timeout=20 -malloc_limit_mb=256 \
    -rss_limit_mb=2048 -detect_leaks=0 -close_fd_mask=3 -print_final_stats=1 \
    -artifact_prefix="$work/crashes/" "${options[@]}" "${inputs[@]}"
