#pragma once
// The shared harness under the end-to-end tests' own namespace.

#include "child_process.h"
#include "frame_matcher.h"
#include "poll_until.h"
#include "rgb_image.h"
#include "x_connection.h"
#include "xvfb_server.h"

namespace e2e {

using harness::ChildProcess;
using harness::ExitStatus;
using harness::mainThreadState;
using harness::readTextFile;
using harness::residentKilobytes;
using harness::SpawnOptions;

using harness::describeShown;
using harness::forwardDistance;
using harness::FrameMatcher;
using harness::frameAfter;
using harness::kBlack;
using harness::kFrames;
using harness::kNoWindow;
using harness::kPictureHeight;
using harness::kPictureWidth;
using harness::kUnknownPicture;
using harness::RgbImage;

using harness::Clock;
using harness::pollUntil;
using harness::secondsSince;
using std::chrono::milliseconds;

using harness::kScreenHeight;
using harness::kScreenWidth;
using harness::Placement;
using harness::ServerGrab;
using harness::XConnection;
using harness::XvfbServer;

}  // namespace e2e
