#pragma once
// Copying pixels into memory that another process (the X server) reads: non-temporal stores
// write it without first pulling each cache line back from the reader.

#include <cstddef>

namespace runtime {

// Copies whole 4-byte pixels; target and source need only be 4-byte aligned.
void streamCopy(std::byte* target, const std::byte* source, std::size_t bytes);
// After the last streamCopy of a picture, before it is handed to the reader.
void streamCopyDone();

}  // namespace runtime
