#pragma once
// One block of memory for all the decoded frames, shared with the X server where it can be:
// the server then reads each frame where it was decoded, and no copy of ours is needed.

#include <cstddef>
#include <optional>

namespace runtime {

class PixelMemory {
public:
  // A shared-memory segment readable by this user only, already marked for removal: it goes
  // away with the last process that has it attached, whichever way that process ends. Where
  // no segment can be made, private memory. Throws std::bad_alloc when neither can.
  explicit PixelMemory(std::size_t size);
  ~PixelMemory();
  PixelMemory(const PixelMemory&) = delete;
  PixelMemory& operator=(const PixelMemory&) = delete;

  std::byte* data() const { return data_; }
  std::size_t size() const { return size_; }
  // Decoders, before they write a frame: makes its pages in one go, which on a virtual
  // machine costs half as much as taking them one fault at a time. Only advice.
  void prepare(std::byte* from, std::size_t size) const;

  // The segment the X server may attach; none for private memory.
  std::optional<int> segment() const { return segment_; }

private:
  bool makeSegment();
  void mapPrivate();

  std::size_t size_;
  std::byte* data_ = nullptr;
  std::optional<int> segment_;
  void* mapping_ = nullptr;
  std::size_t mappedSize_ = 0;
};

}  // namespace runtime
