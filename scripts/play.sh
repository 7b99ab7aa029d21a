#!/usr/bin/env bash
# Installs what is missing, builds the optimised game and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
# Only the game and what it needs: the tests and benchmarks are for scripts/test.sh.
cmake --build --preset release --target lanternfall
exec build/release/bin/lanternfall "$@"
