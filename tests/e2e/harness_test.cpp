// The harness checked against a window of its own, so that a fault in the harness is not
// taken for a fault of the program: frames put on a window are told apart, typed keys
// arrive as the characters asked for, and parallel displays do not collide.

#include <gtest/gtest.h>
// Xlib's macros (None, Bool) must come after GoogleTest's own names.
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstring>
#include <string>

#include "harness_names.h"
#include "trace.h"
#include "x_input.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;
using player::kClientHeight;
using player::kClientWidth;

constexpr std::size_t kPictureBytes = std::size_t{kPictureWidth} * kPictureHeight * 3;

// A plain Xlib window standing in for the program's.
class ProbeWindow {
public:
  ProbeWindow(XConnection& x, const char* name) : x_(x) {
    Display* d = x.display();
    window_ = XCreateSimpleWindow(d, x.root(), 100, 100, kClientWidth, kClientHeight, 0, 0, 0);
    XStoreName(d, window_, name);
    XSelectInput(d, window_, KeyPressMask | ExposureMask);
    XMapWindow(d, window_);
    x.sync();
    pollUntil(5s, [&] { return x.findWindow(name).has_value(); });
    XSetInputFocus(d, window_, RevertToParent, CurrentTime);
    x.sync();
  }
  ~ProbeWindow() {
    XDestroyWindow(x_.display(), window_);
    x_.sync();
  }
  ProbeWindow(const ProbeWindow&) = delete;
  ProbeWindow& operator=(const ProbeWindow&) = delete;

  Window id() const { return window_; }

  void show(const RgbImage& picture) {
    Display* d = x_.display();
    const int screen = DefaultScreen(d);
    XImage* image = XCreateImage(d, DefaultVisual(d, screen), static_cast<unsigned>(DefaultDepth(d, screen)),
                                 ZPixmap, 0, nullptr, static_cast<unsigned>(picture.width),
                                 static_cast<unsigned>(picture.height), 32, 0);
    image->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(image->bytes_per_line * picture.height)));
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const auto* p = picture.at(x, y);
        XPutPixel(image, x, y, (static_cast<unsigned long>(p[0]) << 16) | (static_cast<unsigned long>(p[1]) << 8) | p[2]);
      }
    }
    XPutImage(d, window_, DefaultGC(d, screen), image, 0, 0, 0, 0, static_cast<unsigned>(picture.width),
              static_cast<unsigned>(picture.height));
    XDestroyImage(image);
    x_.sync();
  }

  // The characters of the key presses that reached the window so far.
  std::string typedText() {
    std::string text;
    while (XPending(x_.display()) > 0) {
      XEvent event;
      XNextEvent(x_.display(), &event);
      if (event.type != KeyPress) continue;
      char buffer[8] = {};
      KeySym symbol = 0;
      const int n = XLookupString(&event.xkey, buffer, sizeof buffer, &symbol, nullptr);
      text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
  }

private:
  XConnection& x_;
  Window window_ = 0;
};

class HarnessTest : public ::testing::Test {
protected:
  XvfbServer server_;
  XConnection x_{server_.displayName()};
  FrameMatcher frames_;
};

TEST_F(HarnessTest, FramesAreFarEnoughApartToTellThemApart) {
  EXPECT_GT(frames_.smallestSeparation(), 1.0)
      << "two frames (or a frame and black) are nearly the same picture";
  EXPECT_GT(frames_.acceptanceLimit(), 0.3);
}

TEST_F(HarnessTest, RecognisesEveryFrameAndBlackOnAWindow) {
  ProbeWindow probe(x_, "sulvane harness probe");
  for (int frame = 0; frame < kFrames; ++frame) {
    probe.show(frames_.picture(frame));
    const auto shot = x_.capture(probe.id(), kClientWidth, kClientHeight);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(describeShown(frames_.recognise(*shot)), describeShown(frame));
  }
  RgbImage black{kPictureWidth, kPictureHeight, std::vector<std::uint8_t>(kPictureBytes, 0)};
  probe.show(black);
  EXPECT_EQ(frames_.recognise(*x_.capture(probe.id(), kClientWidth, kClientHeight)), kBlack);

  RgbImage grey{kPictureWidth, kPictureHeight, std::vector<std::uint8_t>(kPictureBytes, 128)};
  probe.show(grey);
  EXPECT_EQ(frames_.recognise(*x_.capture(probe.id(), kClientWidth, kClientHeight)), kUnknownPicture);
}

TEST_F(HarnessTest, TypedKeysArriveAsTheirCharacters) {
  ProbeWindow probe(x_, "sulvane harness probe");
  XInput input(x_);
  const std::string wanted = "/.+-*, a";
  for (const KeySym symbol : {XK_slash, XK_period, XK_plus, XK_minus, XK_asterisk, XK_comma, XK_space, XK_a}) {
    input.type(symbol);
  }
  std::string typed;
  pollUntil(5s, [&] {
    typed += probe.typedText();
    return typed.size() >= wanted.size();
  });
  EXPECT_EQ(typed, wanted);
}

TEST_F(HarnessTest, AVanishedWindowReadsAsNothing) {
  Window gone = 0;
  {
    ProbeWindow probe(x_, "sulvane harness probe");
    gone = probe.id();
  }
  EXPECT_FALSE(x_.capture(gone, kClientWidth, kClientHeight).has_value());
  EXPECT_FALSE(x_.findWindow("sulvane harness probe").has_value());
}

// A look's time is its screen read's, from just before to just after: a slow read must not
// make the screen look watched more closely than it was.
TEST(TraceTest, AChangeSpansFromTheStartOfOneReadToTheEndOfTheNext) {
  Trace trace;
  const auto t0 = Clock::now();
  trace.add({t0 + 10ms, t0 + 30ms, 4});
  trace.add({t0 + 40ms, t0 + 45ms, 4});
  trace.add({t0 + 50ms, t0 + 90ms, 6});
  const auto changes = trace.changes();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].from, 4);
  EXPECT_EQ(changes[0].to, 6);
  EXPECT_NEAR(changes[0].gap, 0.050, 1e-6);
  EXPECT_NEAR(changes[0].seconds - trace.samples()[1].seconds, 0.010, 1e-6);
}

TEST(XvfbServerTest, TwoServersGetTwoDisplays) {
  XvfbServer first;
  XvfbServer second;
  EXPECT_NE(first.displayName(), second.displayName());
  XConnection a(first.displayName());
  XConnection b(second.displayName());
  EXPECT_EQ(DisplayWidth(a.display(), 0), kScreenWidth);
  EXPECT_EQ(DisplayHeight(b.display(), 0), kScreenHeight);
}

}  // namespace
}  // namespace e2e
