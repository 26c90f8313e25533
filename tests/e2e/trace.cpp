/*
 * Keeps each look as a sample timed in seconds from the trace's creation, and derives changes,
 * trailing parts, idle time and a summary from that list alone. since copies the origin, so a
 * part's times stay comparable with the whole trace's.
 */
#include "trace.h"

#include <cstdio>

#include "harness_names.h"

namespace e2e {

void Trace::add(const Look& look) {
  const auto since = [this](Clock::time_point t) { return std::chrono::duration<double>(t - origin_).count(); };
  samples_.push_back({since(look.readStart), since(look.readEnd), look.shown});
}

std::vector<Change> Trace::changes() const {
  std::vector<Change> result;
  for (std::size_t i = 1; i < samples_.size(); ++i) {
    const auto& before = samples_[i - 1];
    const auto& now = samples_[i];
    if (now.shown != before.shown) {
      // Example: frame 4 read from 0.000 to 0.010 s, then frame 5 read from 0.050 to 0.060 s,
      // gives a change at 0.050 s with a gap of 0.060 s.
      result.push_back({now.seconds, now.readEnd - before.seconds, before.shown, now.shown});
    }
  }
  return result;
}

Trace Trace::since(double seconds) const {
  Trace part;
  part.origin_ = origin_;
  for (const auto& sample : samples_) {
    if (sample.seconds >= seconds) part.samples_.push_back(sample);
  }
  return part;
}

double Trace::unchangedFor() const {
  if (samples_.empty()) return 0;
  const auto all = changes();
  const double since = all.empty() ? samples_.front().seconds : all.back().seconds;
  return samples_.back().seconds - since;
}

std::string Trace::describe(std::size_t limit) const {
  std::string text;
  std::size_t runs = 0;
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    if (i > 0 && samples_[i].shown == samples_[i - 1].shown) continue;
    if (++runs > limit) {
      text += ", ...";
      break;
    }
    char when[32];
    std::snprintf(when, sizeof when, " @%.3fs", samples_[i].seconds);
    if (!text.empty()) text += ", ";
    text += describeShown(samples_[i].shown) + when;
  }
  return text.empty() ? "(nothing seen)" : text;
}

}  // namespace e2e
