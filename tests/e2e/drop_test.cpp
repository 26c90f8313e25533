// Drags from other programs: the window is no drop target, and whatever a drag source sends
// it costs no memory and cannot end the program.

#include <gtest/gtest.h>

#include "play_checks.h"
#include "player_session.h"
#include "xdnd_source.h"

namespace e2e {
namespace {

// Each drop carries a file list of 200 KiB.
constexpr std::size_t kDropBytes = 200 * 1024;
// Twenty drops send 20 × 200 KiB = 4000 KiB in all, and resident memory may grow by no more than
// 1536 kB over them.
constexpr long kMemoryLimitKb = 1536;

// XdndSource opens its own connection by this name, so the drags come from a separate client.
std::string displayName(PlayerSession& session) { return DisplayString(session.x().display()); }

TEST(DropTest, WindowDoesNotAdvertiseItselfAsDropTarget) {
  PlayerSession session;
  // A missing XdndAware property is how a window tells drag sources that it takes no drops.
  EXPECT_FALSE(session.x().longProperty(session.window(), "XdndAware").has_value());
}

TEST(DropTest, TwentyDropsOfFileListsCostNoMemory) {
  PlayerSession session;
  XdndSource source(displayName(session));
  const Placement& at = session.placement();
  const auto dropOne = [&] { source.drop(session.window(), at.x + 250, at.y + 300, kDropBytes); };
  // The two drops before measuring keep allocations made on the first drops out of the comparison.
  dropOne();
  dropOne();
  session.watchFor(300ms);
  const auto before = residentKilobytes(session.program().pid());
  ASSERT_TRUE(before.has_value());
  for (int i = 0; i < 20; ++i) dropOne();
  session.watchFor(300ms);
  const auto after = residentKilobytes(session.program().pid());
  ASSERT_TRUE(after.has_value()) << "the program ended: " << session.programErrors();
  EXPECT_LE(*after - *before, kMemoryLimitKb) << "resident kB before the drops " << *before << ", after " << *after;
  EXPECT_EQ(session.programErrors(), "");
}

TEST(DropTest, DragFromAWindowThatClosesAtOnceDoesNotEndTheProgram) {
  PlayerSession session;
  XdndSource source(displayName(session));
  const Placement& at = session.placement();
  for (int i = 0; i < 5; ++i) {
    source.announceAndVanish(session.window(), at.x + 250, at.y + 300);
    session.watchFor(200ms);
  }
  // At least 3 frame changes within 5 s show that play went on after the vanished sources.
  const Trace trace = session.watchUntil([](const Trace& t) { return t.changes().size() >= 3; }, 5s);
  EXPECT_GE(trace.changes().size(), 3u) << "play must go on; seen: " << trace.describe();
  ASSERT_TRUE(session.program().running()) << session.program().status()->describe() << ": "
                                           << session.programErrors();
  EXPECT_EQ(session.programErrors(), "");
}

}  // namespace
}  // namespace e2e
