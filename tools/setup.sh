#!/usr/bin/env bash
# Makes sure what the build needs is there; does nothing when it all is, on any distribution.
# It looks the way the build will: programs on the PATH, pkg-config modules, CMake packages.
# What is missing it installs with apt-get (through sudo when not root); without apt-get it
# names what is missing and fails.
#   setup.sh            build and run the program
#   setup.sh --test     also what the tests need (GoogleTest, Xvfb, XTest, libjpeg for the tools)
#   setup.sh --bench    also what the benchmarks need (Google Benchmark, Xvfb, feh)
#   setup.sh --render   also what remaking the frame pictures needs (POV-Ray, libjpeg)
set -euo pipefail

# Each need: how it is looked for (program, pkg-config module or CMake package), its name
# there, the Debian package that brings it, and what a user of another system looks for.
needs=(
  "program|g++|g++|a C++20 compiler (g++)"
  "program|cmake|cmake|CMake 3.25 or newer"
  "program|ninja|ninja-build|Ninja"
  "program|pkg-config|pkg-config|pkg-config"
  "module|sdl2|libsdl2-dev|SDL2 development files (pkg-config sdl2)"
  "module|libturbojpeg|libturbojpeg0-dev|libjpeg-turbo's TurboJPEG development files (pkg-config libturbojpeg)"
  "module|x11|libx11-dev|libX11 development files (pkg-config x11)"
  "module|xext|libxext-dev|libXext development files (pkg-config xext)"
)
test_needs=(
  "package|GTest|libgtest-dev|GoogleTest (CMake package GTest)"
  "program|Xvfb|xvfb|Xvfb, the virtual X server"
  "module|xtst|libxtst-dev|libXtst development files (pkg-config xtst)"
  "module|libjpeg|libjpeg62-turbo-dev|libjpeg development files (pkg-config libjpeg)"
)
bench_needs=(
  "package|benchmark|libbenchmark-dev|Google Benchmark (CMake package benchmark)"
  "program|Xvfb|xvfb|Xvfb, the virtual X server"
  "program|feh|feh|feh, the image viewer"
  "module|xdamage|libxdamage-dev|libXdamage development files (pkg-config xdamage)"
)
render_needs=(
  "program|povray|povray|POV-Ray 3.7 (povray)"
  "module|libjpeg|libjpeg62-turbo-dev|libjpeg development files (pkg-config libjpeg)"
)

for arg in "$@"; do
  case "$arg" in
    --test) needs+=("${test_needs[@]}") ;;
    --bench) needs+=("${bench_needs[@]}") ;;
    --render) needs+=("${render_needs[@]}") ;;
    *) echo "setup.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done

have_program() { command -v "$1" >/dev/null 2>&1; }

have_module() { have_program pkg-config && pkg-config --exists "$1"; }

# CMake packages are found by a configure of a tiny project, as the real build finds them.
# Prints the names of those it finds.
found_packages() {
  [ $# -gt 0 ] && have_program cmake && have_program g++ || return 0
  local probe
  probe=$(mktemp -d)
  {
    echo "cmake_minimum_required(VERSION 3.25)"
    echo "project(sulvane_setup_probe CXX)"
    for name in "$@"; do
      echo "find_package($name QUIET)"
      echo "if(${name}_FOUND)"
      echo "  message(STATUS \"found-package:$name\")"
      echo "endif()"
    done
  } >"$probe/CMakeLists.txt"
  local generator=()
  have_program ninja && generator=(-G Ninja)
  CXX=$(command -v g++) cmake -S "$probe" -B "$probe/build" "${generator[@]}" 2>/dev/null |
    sed -n 's/^-- found-package://p' || true
  rm -rf "$probe"
}

# Prints one line per missing need.
missing_needs() {
  local need kind name packages=()
  for need in "${needs[@]}"; do
    IFS='|' read -r kind name _ _ <<<"$need"
    [ "$kind" = package ] && packages+=("$name")
  done
  local found
  found=" $(found_packages "${packages[@]}" | tr '\n' ' ') "
  for need in "${needs[@]}"; do
    IFS='|' read -r kind name _ _ <<<"$need"
    case "$kind" in
      program) have_program "$name" && continue ;;
      module) have_module "$name" && continue ;;
      package) [[ "$found" == *" $name "* ]] && continue ;;
    esac
    echo "$need"
  done | awk '!seen[$0]++'
}

mapfile -t missing < <(missing_needs)
[ ${#missing[@]} -eq 0 ] && exit 0

describe_missing() {
  echo "setup.sh: missing:"
  local need
  for need in "${missing[@]}"; do
    IFS='|' read -r _ _ _ what <<<"$need"
    echo "  - $what"
  done
}

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  have_program sudo && sudo=(sudo)
fi
if ! have_program apt-get || { [ "$(id -u)" -ne 0 ] && [ ${#sudo[@]} -eq 0 ]; }; then
  describe_missing >&2
  echo "setup.sh: install them with your system's package manager, then run this again." >&2
  exit 1
fi

debian=()
for need in "${missing[@]}"; do
  IFS='|' read -r _ _ package _ <<<"$need"
  debian+=("$package")
done
mapfile -t debian < <(printf '%s\n' "${debian[@]}" | awk '!seen[$0]++')
echo "setup.sh: installing ${debian[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${debian[@]}"

mapfile -t missing < <(missing_needs)
if [ ${#missing[@]} -gt 0 ]; then
  describe_missing >&2
  echo "setup.sh: still missing after apt-get install." >&2
  exit 1
fi
