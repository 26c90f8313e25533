#pragma once
// The 18 frame pictures as the image controls hold them: one shared picture object per frame,
// handed out as soon as that frame is decoded and laid out for the screen.

#include <array>
#include <memory>

#include "decoded_picture.h"
#include "frame_decoder.h"
#include "pixel_layout.h"

namespace runtime {

class FramePictures {
public:
  // Start of the program, before the window system: starts decoding.
  FramePictures(FrameDecoder::JpegSource source, unsigned decodeThreads);

  // The block the frames are decoded into, for the window to show them from.
  const PixelMemory& memory() const { return *memory_; }

  // Window build, before the first picture(): the screen's layout, to convert into.
  void useLayout(const PixelLayout& layout) { layout_ = layout; }

  // Start-up, for each image control: waits for that frame alone; throws its DecodeError.
  // Main thread only.
  player::PictureRef picture(int frame);

private:
  std::shared_ptr<PixelMemory> memory_;
  std::array<std::shared_ptr<const DecodedPicture>, kFrameCount> pictures_;
  std::array<bool, kFrameCount> laidOut_{};
  PixelLayout layout_ = decodedLayout();
  FrameDecoder decoder_;  // last: its threads write into what the members above own
};

}  // namespace runtime
