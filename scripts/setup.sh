#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds into build/.
# Sourced by run.sh (QUILLANE_SETUP=program: only what the program needs) and test.sh (everything).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
MODE="${QUILLANE_SETUP:-all}"
PACKAGES=(cmake g++ make ninja-build qt6-base-dev qt6-multimedia-dev fonts-liberation2 libjpeg-dev zlib1g-dev libpng-dev
          qt6-translations-l10n libcups2-dev)
if [ "$MODE" = all ]; then
  PACKAGES+=(libgtest-dev libgmock-dev poppler-utils libbenchmark-dev clang libclang-rt-dev lld openssl)
  # The middle-click paste is tested on a private X server.
  PACKAGES+=(xvfb xauth)
  # The print tests start a CUPS scheduler of their own.
  PACKAGES+=(cups-daemon cups-client)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "Installation des paquets manquants : ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Impossible d'installer ces paquets : vous n'êtes pas root et sudo n'est pas installé." >&2
      echo "Lancez $0 en tant que root, ou installez sudo (en tant que root : apt-get install sudo), puis relancez-le." >&2
      exit 1
    fi
    SUDO="sudo"
  fi
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

JOBS="$(nproc 2>/dev/null || echo 2)"
# A new build folder uses Ninja, whose checks of what is up to date take a second where make's take
# a minute; a folder made before keeps its generator.
GENERATOR=()
if [ ! -f "$ROOT/build/CMakeCache.txt" ] && command -v ninja >/dev/null; then
  GENERATOR=(-G Ninja)
fi
if [ "$MODE" = all ]; then
  cmake -S "$ROOT" -B "$ROOT/build" "${GENERATOR[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLANE_TESTS=ON
  cmake --build "$ROOT/build" -j "$JOBS"
else
  # A build folder made by test.sh keeps its tests configured; only the program is built here.
  if [ -f "$ROOT/build/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$ROOT/build"
  else
    cmake -S "$ROOT" -B "$ROOT/build" "${GENERATOR[@]}" -DCMAKE_BUILD_TYPE=Release -DQUILLANE_TESTS=OFF
  fi
  cmake --build "$ROOT/build" -j "$JOBS" --target Quillane Migraport quillane_sound quillane_net
fi
