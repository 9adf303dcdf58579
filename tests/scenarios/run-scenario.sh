#!/usr/bin/env bash
# Plays one scenario script against the real game, headless, from a fresh profile in a
# temporary data folder that is removed afterwards. The exit status is the game's.
# Usage: run-scenario.sh LURNO_BINARY SCRIPT
set -euo pipefail
lurno="$1"
script="$2"
data="$(mktemp -d "${TMPDIR:-/tmp}/lurno-scenario-XXXXXX")"
trap 'rm -rf "$data"' EXIT
"$lurno" --headless --data-dir "$data" --script "$script"
