/*
 * Owns the block, one picture object per frame, and the decoder. picture() waits for the frame,
 * converts it in place once unless the screen takes the decoded layout, then returns the shared
 * object.
 */
#include "frame_pictures.h"

namespace runtime {

FramePictures::FramePictures(FrameDecoder::JpegSource source, unsigned decodeThreads)
    : memory_(std::make_shared<PixelMemory>(kFrameBytes * kFrameCount)),
      decoder_(std::move(source), memory_, decodeThreads) {
  for (int frame = 0; frame < kFrameCount; ++frame) {
    pictures_[static_cast<std::size_t>(frame)] = std::make_shared<DecodedPicture>(memory_, frame);
  }
}

player::PictureRef FramePictures::picture(int frame) {
  const auto index = static_cast<std::size_t>(frame);
  decoder_.waitFor(frame);
  // laidOut_ makes conversion happen at most once per frame; later calls only wait for the frame.
  if (!laidOut_[index] && !layout_.isDecoded()) {
    convertInPlace(DecodedPicture::pixelsOf(*memory_, frame),
                   std::size_t{kFrameWidth} * kFrameHeight, layout_);
  }
  laidOut_[index] = true;
  return pictures_[index];
}

}  // namespace runtime
