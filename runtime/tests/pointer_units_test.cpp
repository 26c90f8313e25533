#include "pointer_units.h"

#include <gtest/gtest.h>

#include <ostream>

namespace runtime {
namespace {

struct PointCase {
  int px;
  int py;
  float x;
  float y;
};

void PrintTo(const PointCase& c, std::ostream* os) { *os << "(" << c.px << ", " << c.py << ")"; }

class PointerUnitsTest : public testing::TestWithParam<PointCase> {};

// Exact single-precision results: the handlers compare Y with the previous Y and multiply X
// by Y, so a value off in its last bit changes what they do. Half and twice the inner area
// scale exactly.
TEST_P(PointerUnitsTest, ScalesPixelsToPicture1Units) {
  const PointerUnits at = toPointerUnits(GetParam().px, GetParam().py);
  EXPECT_EQ(at.x, GetParam().x);
  EXPECT_EQ(at.y, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(
    Points, PointerUnitsTest,
    testing::Values(PointCase{0, 0, 0.0f, 0.0f},
                    PointCase{502, 768, 14.88282f, 29.84375f},
                    PointCase{251, 384, 7.44141f, 14.921875f},
                    PointCase{-251, -384, -7.44141f, -14.921875f},
                    PointCase{1004, 1536, 29.76564f, 59.6875f}));

TEST(PointerUnits, VisiblePartOfPicture1NeverReachesTheFullScale) {
  const PointerUnits lastVisible = toPointerUnits(501, 701);
  EXPECT_LT(lastVisible.x, kScaleWidth);
  EXPECT_NEAR(lastVisible.y, 27.24, 0.01);
}

TEST(PointerUnits, PositionsOutsideTheWindowAreNotClamped) {
  EXPECT_LT(toPointerUnits(-3, 5).x, 0.0f);
  EXPECT_LT(toPointerUnits(5, -3).y, 0.0f);
  EXPECT_GT(toPointerUnits(900, 1000).x, kScaleWidth);
  EXPECT_GT(toPointerUnits(900, 1000).y, kScaleHeight);
}

}  // namespace
}  // namespace runtime
