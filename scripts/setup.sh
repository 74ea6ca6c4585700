#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds into build/.
# Sourced by run.sh (QUILLANE_SETUP=program: the program's targets only) and test.sh (everything).
# Both configure build/ the same way, tests included, so that each compiles only what the other has
# not: the packages are therefore the same for both.
# The build runs as the owner of the checkout: root only installs packages in someone else's.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
MODE="${QUILLANE_SETUP:-all}"
PACKAGES=(cmake g++ make ninja-build qt6-base-dev qt6-multimedia-dev fonts-liberation2 libjpeg-dev zlib1g-dev libpng-dev
          qt6-translations-l10n libcups2-dev)
PACKAGES+=(libgtest-dev libgmock-dev poppler-utils libbenchmark-dev clang libclang-rt-dev lld openssl)
# The middle-click paste is tested on a private X server.
PACKAGES+=(xvfb xauth)
# The print tests start a CUPS scheduler of their own.
PACKAGES+=(cups-daemon cups-client)

OWNER="$(stat -c %U "$ROOT")"
ME="$(id -un)"

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "Paquets manquants : ${missing[*]}"
  root_line="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
  sudo_group="Avec sudo, votre compte doit être dans le groupe sudo : en tant que root, lancez
    adduser $ME sudo
puis fermez votre session et reconnectez-vous (le groupe ne compte qu'à la connexion suivante)."
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  elif ! command -v sudo >/dev/null; then
    cat >&2 <<EOF
Vous n'êtes pas root et sudo n'est pas installé : ces paquets doivent être installés par root.
En tant que root (par exemple après « su - »), lancez :
    $root_line
puis relancez $0 en votre nom ($ME), sans être root.
Pour installer vous-même à l'avenir, en tant que root : apt-get install sudo.
$sudo_group
EOF
    exit 1
  else
    echo "Installation par sudo (votre mot de passe peut être demandé)."
    if ! { sudo apt-get update && sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"; }; then
      cat >&2 <<EOF
L'installation par sudo a échoué.
$sudo_group
Sinon, en tant que root, lancez :
    $root_line
puis relancez $0 en votre nom ($ME).
EOF
      exit 1
    fi
  fi
fi

# Built by root, build/ would belong to root: its owner could no longer build, and run.sh would
# start the program as root.
if [ "$(id -u)" -eq 0 ] && [ "$OWNER" != root ]; then
  echo "Les paquets nécessaires sont installés. Relancez $0 en tant que $OWNER, à qui appartient $ROOT, sans être root."
  # No test ran: a caller that reads the status must not take this for a pass.
  [ "$MODE" = all ] && exit 1
  exit 0
fi
if [ -e "$ROOT/build" ] && [ -n "$(find "$ROOT/build" ! -user "$ME" -print -quit)" ]; then
  cat >&2 <<EOF
Le dossier $ROOT/build contient des fichiers qui ne sont pas à vous ($ME), sans doute d'une construction lancée en root.
En tant que root, lancez :
    chown -R $ME: $ROOT/build
puis relancez $0.
EOF
  exit 1
fi

# As many jobs as this process may use cores (nproc follows taskset and the CPU affinity); JOBS
# set by the caller wins.
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
# A new build folder uses Ninja, whose checks of what is up to date take a second where make's take
# a minute; a folder made before keeps its generator.
GENERATOR=()
if [ ! -f "$ROOT/build/CMakeCache.txt" ] && command -v ninja >/dev/null; then
  GENERATOR=(-G Ninja)
fi
# One build type and one configuration for both scripts: the program run.sh builds is made of the
# objects test.sh's tests use, so neither compiles what the other did.
cmake -S "$ROOT" -B "$ROOT/build" "${GENERATOR[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLANE_TESTS=ON
if [ "$MODE" = all ]; then
  cmake --build "$ROOT/build" -j "$JOBS"
else
  cmake --build "$ROOT/build" -j "$JOBS" --target Quillane Migraport quillane_sound quillane_net
fi
