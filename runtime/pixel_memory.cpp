#include "pixel_memory.h"

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>

#include <cstdint>
#include <new>

namespace runtime {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr int kOwnerOnly = 0600;

}  // namespace

PixelMemory::PixelMemory(std::size_t size) : size_(size) {
  if (!makeSegment()) mapPrivate();
}

void PixelMemory::prepare(std::byte* from, std::size_t size) const {
  // Shared memory gets no huge pages here; private memory already asked for them.
  if (segment_) madvise(from, size, MADV_POPULATE_WRITE);
}

PixelMemory::~PixelMemory() {
  if (segment_) {
    shmdt(data_);
  } else {
    munmap(mapping_, mappedSize_);
  }
}

// Marked for removal before anyone else knows of it: Linux still lets the X server attach a
// marked segment by its id, and no exit of ours, however abrupt, can leave it behind.
bool PixelMemory::makeSegment() {
  const int id = shmget(IPC_PRIVATE, size_, IPC_CREAT | IPC_EXCL | kOwnerOnly);
  if (id < 0) return false;
  void* address = shmat(id, nullptr, 0);
  shmctl(id, IPC_RMID, nullptr);
  if (address == reinterpret_cast<void*>(-1)) return false;
  data_ = static_cast<std::byte*>(address);
  segment_ = id;
  return true;
}

// First touch of fresh small pages is what makes decoding slow in a new process: private
// memory is aligned to 2 MB and advised into huge pages.
void PixelMemory::mapPrivate() {
  const std::size_t rounded = (size_ + kHugePage - 1) / kHugePage * kHugePage;
  mappedSize_ = rounded + kHugePage;
  mapping_ = mmap(nullptr, mappedSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                  -1, 0);
  if (mapping_ == MAP_FAILED) throw std::bad_alloc();
  const auto address = reinterpret_cast<std::uintptr_t>(mapping_);
  const std::uintptr_t aligned = (address + kHugePage - 1) / kHugePage * kHugePage;
  data_ = reinterpret_cast<std::byte*>(aligned);
  // Only advice: without huge pages the block still works, just slower to touch first.
  madvise(data_, rounded, MADV_HUGEPAGE);
}

}  // namespace runtime
