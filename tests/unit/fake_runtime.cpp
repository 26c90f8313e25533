/*
 * Implements the display-less runtime. Frames 0 to 17 are shared FakePicture objects held by the
 * image controls. PictureBox recognises them by identity when they are put, and logs each put to
 * the puts list and the journal. Each eventPass counts itself, calls the hook, then takes out and
 * raises the inputs scripted for that pass number. Each input is passed to the attached handlers
 * through a local copy, so a handler that writes into its argument is counted.
 */
#include "fake_runtime.h"

#include <stdexcept>
#include <type_traits>
#include <utility>

namespace fake {

// Returns the same shared object held in pictures_, so a put of Image(n)'s picture can be traced
// back to its frame.
class FakeRuntime::ImageBox final : public player::ImageControl {
public:
  explicit ImageBox(std::shared_ptr<const FakePicture> picture) : picture_(std::move(picture)) {}
  player::PictureRef picture() const override { return picture_; }

private:
  std::shared_ptr<const FakePicture> picture_;
};

class FakeRuntime::PictureBox final : public player::PictureControl {
public:
  PictureBox(Journal& journal, std::vector<Put>& puts) : journal_(journal), puts_(puts) {}

  void setPicture(player::PictureRef picture) override {
    // An empty reference, or a picture that is not a FakePicture, records frame -1.
    const auto* shown = dynamic_cast<const FakePicture*>(picture.get());
    const int frame = shown ? shown->frame() : -1;
    // Putting frame 3 twice in a row journals "put 3", then "put 3 again"; two empty puts never
    // count as again.
    const bool again = picture != nullptr && picture == current_;
    puts_.push_back(Put{frame, again});
    journal_.add("put " + std::to_string(frame) + (again ? " again" : ""));
    current_ = std::move(picture);
  }

private:
  Journal& journal_;
  std::vector<Put>& puts_;
  player::PictureRef current_;
};

FakeRuntime::FakeRuntime() : picture1_(std::make_unique<PictureBox>(journal_, puts_)) {
  for (int frame = 0; frame < 18; ++frame) {
    pictures_.push_back(std::make_shared<const FakePicture>(frame));
    images_.push_back(std::make_unique<ImageBox>(pictures_.back()));
  }
}

FakeRuntime::~FakeRuntime() = default;

// Appends, so repeated calls for one pass raise their inputs in call order.
void FakeRuntime::script(int pass, std::vector<Input> inputs) {
  auto& queued = script_[pass];
  queued.insert(queued.end(), inputs.begin(), inputs.end());
}

int FakeRuntime::lastFrameShown() const {
  if (puts_.empty()) throw std::logic_error("no picture has been put");
  return puts_.back().frame;
}

// Clears only the journal and puts; counters, script and pass numbering carry on.
void FakeRuntime::forgetHistory() {
  journal_.clear();
  puts_.clear();
}

player::PictureControl& FakeRuntime::Picture1() { return *picture1_; }

// Image numbers are 1-based, so Image(1) holds frame 0.
const player::ImageControl& FakeRuntime::Image(int number) {
  if (number < 1 || number > 18) throw std::out_of_range("no Image" + std::to_string(number));
  return *images_[static_cast<std::size_t>(number - 1)];
}

void FakeRuntime::clearSurface() {
  ++clears_;
  journal_.add("clear");
}

void FakeRuntime::eventPass() {
  const int pass = ++eventPasses_;
  journal_.add("pass " + std::to_string(pass));
  // Runs before this pass's inputs are taken out, so the hook can still script inputs for the
  // current pass with script(pass, ...).
  if (onEventPass) onEventPass(pass);
  // extract removes the entry, so each pass's inputs play once; inputs scripted for a pass already
  // run are never raised.
  const auto queued = script_.extract(pass);
  if (queued.empty()) return;
  for (const Input& input : queued.mapped()) raise(input);
}

void FakeRuntime::endProgram() {
  journal_.add("end");
  throw ProgramEnded{};
}

std::string FakeRuntime::characterString(std::int32_t code) {
  // Codes 0 to 255 map to one byte (200 gives the single byte 0xC8); anything else gives an empty
  // string.
  if (code < 0 || code > 255) return {};
  return std::string(1, static_cast<char>(static_cast<unsigned char>(code)));
}

void FakeRuntime::raise(const Input& input) {
  if (events_ == nullptr) throw std::logic_error("no window attached to the fake runtime");
  ++inputsRaised_;
  std::visit(
      [this](const auto& in) {
        using T = std::decay_t<decltype(in)>;
        if constexpr (std::is_same_v<T, Key>) {
          raiseKey(in);
        } else if constexpr (std::is_same_v<T, Move>) {
          raiseMove(in);
        } else if constexpr (std::is_same_v<T, Click>) {
          events_->Picture1_Click();
        } else {
          events_->Picture1_Click();
          events_->Picture1_DblClick();
        }
      },
      input);
}

void FakeRuntime::raiseKey(Key key) {
  std::int16_t code = key.code;
  events_->Picture1_KeyPress(code);
  // The handler receives a local copy; a different value after the call means the handler wrote
  // into its argument.
  if (code != key.code) ++argumentsChanged_;
}

void FakeRuntime::raiseMove(Move move) {
  Move passed = move;
  events_->Picture1_MouseMove(passed.button, passed.shift, passed.x, passed.y);
  // NaN never equals itself, so two NaNs count as unchanged rather than as a write.
  const auto same = [](float a, float b) { return a == b || (a != a && b != b); };
  if (passed.button != move.button || passed.shift != move.shift || !same(passed.x, move.x) ||
      !same(passed.y, move.y)) {
    ++argumentsChanged_;
  }
}

void CountingPace::end() {
  // Records the passes of the finished count and notes it in the journal.
  counts_.push_back(current_);
  journal_.add("count " + std::to_string(current_));
}

}  // namespace fake
