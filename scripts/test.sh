#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (offscreen, in parallel): each case in its
# own process, and each test program once more whole, in its order and shuffled.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$ROOT/build" --output-on-failure -j "$JOBS" --timeout 300
