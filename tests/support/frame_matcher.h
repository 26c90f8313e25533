#pragma once
// Tells which of the 18 frame pictures a screenshot shows: the nearest decoded frame by the
// mean absolute difference on a subsample, accepted only when it is far nearer than any
// other frame could be. A black picture (nothing shown) is recognised too.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "form_layout.h"
#include "rgb_image.h"

namespace harness {

inline constexpr int kFrames = player::kFrameCount;
inline constexpr int kPictureWidth = player::kFrameWidth;
inline constexpr int kPictureHeight = player::kFrameHeight;

// What a look at the window found: a frame number 0 to 17, or one of these.
inline constexpr int kBlack = -1;
inline constexpr int kUnknownPicture = -2;
inline constexpr int kNoWindow = -3;

std::string describeShown(int shown);  // "frame 5", "black", ...

// The frame `steps` frames after `frame`, wrapping between 17 and 0; steps may be negative.
int frameAfter(int frame, int steps);
// How far forward `to` lies from `from`, 0 to 17.
int forwardDistance(int from, int to);

class FrameMatcher {
public:
  FrameMatcher();  // decodes the frames built into the program; throws on failure

  // The frame shown in the top-left 500 x 700 pixels of `shot`, kBlack or kUnknownPicture.
  // `likely` (a frame, or any other value) is tried first, then its neighbours: a match is
  // unique, so the search ends at the first one.
  int recognise(const RgbImage& shot, int likely = kUnknownPicture) const;
  const RgbImage& picture(int frame) const { return pictures_.at(static_cast<std::size_t>(frame)); }
  // The smallest distance between two different frames, or between a frame and black.
  double smallestSeparation() const { return smallestSeparation_; }
  double acceptanceLimit() const { return acceptBelow_; }

private:
  using Samples = std::vector<std::uint8_t>;
  static Samples sample(const RgbImage& image);
  static double distance(const Samples& a, const Samples& b);

  std::array<RgbImage, kFrames> pictures_;
  std::array<Samples, kFrames> samples_;
  Samples black_;
  double smallestSeparation_ = 0;
  double acceptBelow_ = 0;
};

}  // namespace harness
