#pragma once
// A form runtime with no display, for driving the window one step at a time. The image
// controls hold pictures that know their frame number, Picture1 records every put, and each
// event pass plays back a script of inputs through the same handler entry points the real
// runtime raises. Everything observable goes into one journal, in the order it happened.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "count_pace.h"
#include "form_runtime.h"

namespace fake {

// Thrown by endProgram(). Not a std::exception, so no catch-all for those in the core can
// swallow the end of the program.
struct ProgramEnded {};

class FakePicture final : public player::Picture {
public:
  explicit FakePicture(int frame) : frame_(frame) {}
  int frame() const { return frame_; }

private:
  int frame_;
};

struct Key {
  std::int16_t code;
};
struct Click {};
// As the runtime delivers it: Click for the first press, then DblClick.
struct DoubleClick {};
struct Move {
  float x;
  float y;
  std::int16_t button = 0;
  std::int16_t shift = 0;
};
using Input = std::variant<Key, Click, DoubleClick, Move>;

// Entries: "put F", "put F again" (the picture already shown), "pass P", "count C",
// "clear", "end".
class Journal {
public:
  void add(std::string entry) { entries_.push_back(std::move(entry)); }
  const std::vector<std::string>& entries() const { return entries_; }
  void clear() { entries_.clear(); }

private:
  std::vector<std::string> entries_;
};

struct Put {
  int frame;  // -1 for an empty reference
  bool samePictureAgain;
};

class FakeRuntime final : public player::FormRuntime {
public:
  FakeRuntime();
  ~FakeRuntime() override;

  // The window whose handlers the event passes raise.
  void attach(player::FormEvents& events) { events_ = &events; }

  // Inputs for event pass number `pass`, counted from 1 over the whole run (start-up makes
  // passes 1 to 17, loop iteration i the pass 17 + i).
  void script(int pass, std::vector<Input> inputs);
  void scriptNextPass(std::vector<Input> inputs) { script(eventPasses_ + 1, std::move(inputs)); }

  // Called at the start of every event pass, before its inputs are raised.
  std::function<void(int pass)> onEventPass;

  const FakePicture& pictureOf(int frame) const {
    return *pictures_.at(static_cast<std::size_t>(frame));
  }
  Journal& journal() { return journal_; }
  const std::vector<Put>& puts() const { return puts_; }
  int lastFrameShown() const;
  int eventPasses() const { return eventPasses_; }
  int inputsRaised() const { return inputsRaised_; }
  int clears() const { return clears_; }
  // Handler calls that wrote back into an argument they were given by reference.
  int argumentsChanged() const { return argumentsChanged_; }
  void forgetHistory();

  player::PictureControl& Picture1() override;
  const player::ImageControl& Image(int number) override;
  void clearSurface() override;
  void eventPass() override;
  [[noreturn]] void endProgram() override;
  std::string characterString(std::int32_t code) override;

private:
  class ImageBox;
  class PictureBox;

  void raise(const Input& input);
  void raiseKey(Key key);
  void raiseMove(Move move);

  std::vector<std::shared_ptr<const FakePicture>> pictures_;
  std::vector<std::unique_ptr<ImageBox>> images_;
  std::unique_ptr<PictureBox> picture1_;
  player::FormEvents* events_ = nullptr;
  std::map<int, std::vector<Input>> script_;
  Journal journal_;
  std::vector<Put> puts_;
  int eventPasses_ = 0;
  int inputsRaised_ = 0;
  int clears_ = 0;
  int argumentsChanged_ = 0;
};

// Counts the passes of each count of FrameDelay, and notes each finished count in the journal.
class CountingPace final : public player::CountPace {
public:
  explicit CountingPace(Journal& journal) : journal_(journal) {}

  void begin() override { current_ = 0; }
  void pass() override { ++current_; }
  void end() override;

  const std::vector<std::uint64_t>& counts() const { return counts_; }
  void forgetHistory() { counts_.clear(); }

private:
  Journal& journal_;
  std::uint64_t current_ = 0;
  std::vector<std::uint64_t> counts_;
};

}  // namespace fake
