/*
 * Copies pixels with SSE2 non-temporal stores where the build targets SSE2, and with memcpy
 * otherwise. Because streamed stores are weakly ordered, streamCopyDone must follow the last copy
 * of a picture before the reader is told of it.
 */
#include "stream_copy.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace runtime {

#if defined(__SSE2__)

namespace {
void streamPixel(std::byte* target, const std::byte* source) {
  std::int32_t pixel;
  std::memcpy(&pixel, source, sizeof pixel);
  _mm_stream_si32(reinterpret_cast<int*>(target), pixel);
}
}  // namespace

void streamCopy(std::byte* target, const std::byte* source, std::size_t bytes) {
  constexpr std::size_t kPixel = 4;
  constexpr std::size_t kChunk = 16;
  std::size_t done = 0;
  // Single pixels until the target reaches a 16-byte boundary, which _mm_stream_si128 needs. With
  // a target ending in 0x8, two pixels go here, at 0x8 and 0xC.
  for (; done < bytes && reinterpret_cast<std::uintptr_t>(target + done) % kChunk != 0;
       done += kPixel) {
    streamPixel(target + done, source + done);
  }
  for (; done + kChunk <= bytes; done += kChunk) {
    // The source may keep a different alignment, so it is read with an unaligned load.
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + done));
    _mm_stream_si128(reinterpret_cast<__m128i*>(target + done), chunk);
  }
  // The tail of fewer than 16 bytes, one pixel at a time.
  for (; done < bytes; done += kPixel) streamPixel(target + done, source + done);
}

void streamCopyDone() { _mm_sfence(); }

#else

// Without SSE2 there are no streamed stores, so there is nothing to fence.
void streamCopy(std::byte* target, const std::byte* source, std::size_t bytes) {
  std::memcpy(target, source, bytes);
}

void streamCopyDone() {}

#endif

}  // namespace runtime
