#pragma once
// The committed asset files, read from the source tree so a failure names the file.

#include <string>
#include <vector>

#include "form_layout.h"

namespace asset_test {

using player::kFrameCount;

// assets/frames/frameNN.jpg for frame 0 to 17.
std::string framePath(int frame);
// assets/icon/NAME.
std::string iconPath(const std::string& name);
// The whole file; an unreadable file fails the calling test with its name and yields nothing.
std::vector<unsigned char> readFileBytes(const std::string& path);

}  // namespace asset_test
