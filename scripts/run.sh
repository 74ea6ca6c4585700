#!/usr/bin/env bash
# Installs what is missing, builds and starts Quillane from its portable folder build/Quillane/.
set -euo pipefail
# Checked before the packages and the build, which take minutes: without a display the window
# could not open at the end.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Quillane a besoin d'une session graphique : aucun affichage n'est ouvert ici (ni DISPLAY ni WAYLAND_DISPLAY)." >&2
  echo "Lancez $0 depuis un terminal de votre bureau. Pour seulement construire et tester le programme : scripts/test.sh." >&2
  exit 1
fi
QUILLANE_SETUP=program source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
exec "$ROOT/build/Quillane/Quillane" "$@"
