#!/usr/bin/env bash
# Makes the frame pictures and the icon images again from the scene in assets/scene/:
# assets/frames/frame00.jpg ... frame17.jpg and assets/icon/*.bmp. The same scene and tools give
# the same files, bit for bit. The program's build never runs this: the files are committed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh" --render

build="$root/build-render"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DSULVANE_BUILD_TOOLS=ON >/dev/null
cmake --build "$build" --target sulvane-jpegwrite sulvane-iconwrite >/dev/null
jpegwrite="$build/tools/sulvane-jpegwrite"
iconwrite="$build/tools/sulvane-iconwrite"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"  # POV-Ray's default security lets it write only below its working directory

# Every option that can change a pixel is given here, so no povray.ini decides it: quality,
# antialiasing without jitter, 8-bit sRGB PPM. One thread a render: with several, POV-Ray's
# antialiasing can change a few pixels at block edges from run to run. Later options override
# earlier ones.
render() {  # render OUT.ppm WIDTH HEIGHT CLOCK [more options]
  local out=$1 width=$2 height=$3 clock=$4
  shift 4
  if ! povray +I"$root/assets/scene/engine.pov" +L"$root/assets/scene" +O"$out" +FP8 File_Gamma=sRGB \
      +W"$width" +H"$height" +K"$clock" +Q9 +A0.1 +AM1 +R3 -J +WT1 -D -P -V "$@" >"$out.log" 2>&1; then
    cat "$out.log" >&2
    echo "render-frames.sh: povray failed on $out" >&2
    exit 1
  fi
}

# The frame count and size, from the one header that holds them for the program.
layout() { sed -n "s/.*constexpr int $1 = \([0-9]*\);.*/\1/p" "$root/player/form_layout.h"; }
frame_count=$(layout kFrameCount)
frame_width=$(layout kFrameWidth)
frame_height=$(layout kFrameHeight)

render_frame() {  # render_frame INDEX
  local name
  name=$(printf 'frame%02d' "$1")
  render "$name.ppm" "$frame_width" "$frame_height" "$1"
  "$jpegwrite" "$name.ppm" "$root/assets/frames/$name.jpg"
}
export -f render render_frame
export root jpegwrite frame_width frame_height

start=$SECONDS
mkdir -p "$root/assets/frames" "$root/assets/icon"
# The frames render side by side instead, one process each.
seq 0 $((frame_count - 1)) | xargs -P "$(nproc)" -I{} bash -c 'render_frame {}'

# The icon: a square close view of frame 0, every pixel supersampled, reduced to the palettes.
render icon32.ppm 32 32 0 Declare=IconView=1 +A0.0 +R4
render icon16.ppm 16 16 0 Declare=IconView=1 +A0.0 +R4
"$iconwrite" 2 icon32.ppm "$root/assets/icon/icon32x32-2.bmp"
"$iconwrite" 16 icon32.ppm "$root/assets/icon/icon32x32-16.bmp"
"$iconwrite" 16 icon16.ppm "$root/assets/icon/icon16x16-16.bmp"

echo "render-frames.sh: $frame_count frames and 3 icon images in $((SECONDS - start)) s"
