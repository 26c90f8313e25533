#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build sulvane; does nothing when all is there.
#   setup.sh            build and run
#   setup.sh --test     also what the tests need (Xvfb, XTest)
#   setup.sh --bench    also what the benchmarks compare against (feh) and count with (XDamage)
#   setup.sh --render   also what remaking the frame pictures needs (POV-Ray)
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config libsdl2-dev libturbojpeg0-dev libjpeg62-turbo-dev
          libgtest-dev libbenchmark-dev libx11-dev libxext-dev)
for arg in "$@"; do
  case "$arg" in
    --test) packages+=(xvfb libxtst-dev) ;;
    --bench) packages+=(xvfb libxtst-dev libxdamage-dev feh) ;;
    --render) packages+=(povray) ;;
    *) echo "setup.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "setup.sh: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
