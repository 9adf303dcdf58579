#!/usr/bin/env bash
# Plays one scenario script against the real game, headless, from a fresh profile in a
# temporary folder that is removed afterwards: the data folder and the cloud folder beside it
# both live there. A line "# options: ..." in the script adds command-line options (service
# outcomes). The exit status is the game's.
# Usage: run-scenario.sh LURNO_BINARY SCRIPT
set -euo pipefail
lurno="$1"
script="$2"
root="$(mktemp -d "${TMPDIR:-/tmp}/lurno-scenario-XXXXXX")"
trap 'rm -rf "$root"' EXIT
options=()
while read -r -a words; do
    options+=("${words[@]:2}")
done < <(grep -E '^# options:' "$script" || true)
"$lurno" --headless --data-dir "$root/data" --cloud-dir "$root/cloud" "${options[@]}" \
    --script "$script"
