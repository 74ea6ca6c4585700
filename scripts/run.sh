#!/usr/bin/env bash
# Installs what is missing, builds and starts Quillane from its portable folder build/Quillane/.
set -euo pipefail
QUILLANE_SETUP=program source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
exec "$ROOT/build/Quillane/Quillane" "$@"
