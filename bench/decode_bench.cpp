// Decoding the 18 built-in frames with libjpeg-turbo: plain serial decoding into a buffer
// already touched, and the runtime's own decoder as the program runs it (one block, threads).

#include <turbojpeg.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench_table.h"
#include "embedded_assets.h"
#include "frame_pictures.h"

namespace {

using Clock = std::chrono::steady_clock;

using runtime::kFrameBytes;

// Lets unique_ptr own a TurboJPEG handle and free it with tjDestroy.
struct TjDeleter {
  void operator()(void* handle) const { tjDestroy(handle); }
};

void decodeSerial(benchmark::State& state) {
  std::unique_ptr<void, TjDeleter> decoder(tjInitDecompress());
  // Each frame gets its own slice of one buffer. The buffer is zero-filled before timing, so its
  // pages are touched already and the timed loop measures decoding rather than first use of
  // memory.
  std::vector<unsigned char> pixels(kFrameBytes * runtime::kFrameCount, 0);
  for (auto _ : state) {
    for (int frame = 0; frame < runtime::kFrameCount; ++frame) {
      const auto jpeg = assets::frameJpeg(frame);
      unsigned char* out = pixels.data() + kFrameBytes * static_cast<std::size_t>(frame);
      // Frame f is written at offset kFrameBytes * f with a row pitch of kFrameWidth *
      // kDecodedBytesPerPixel; TJPF_BGRX writes blue, green, red and a padding byte for each
      // pixel.
      if (tjDecompress2(decoder.get(), jpeg.data(), static_cast<unsigned long>(jpeg.size()), out,
                        runtime::kFrameWidth, runtime::kFrameWidth * runtime::kDecodedBytesPerPixel,
                        runtime::kFrameHeight, TJPF_BGRX, 0) != 0) {
        // One failed frame skips the whole benchmark with an error. MedianReporter then records no
        // time for it, and its row reads not measured.
        state.SkipWithError("a frame did not decode");
        return;
      }
    }
    // Keeps the compiler from treating the decoded pixels as unused and dropping the work.
    benchmark::DoNotOptimize(pixels.data());
  }
}

void decodeAsProgram(benchmark::State& state, unsigned threads) {
  for (auto _ : state) {
    // Each iteration builds and destroys a whole FramePictures, so the time includes whatever its
    // construction and destruction cost.
    runtime::FramePictures pictures(&assets::frameJpeg, threads);
    benchmark::DoNotOptimize(pictures.picture(runtime::kFrameCount - 1));
  }
}

// The program decodes once, in a fresh process, where first touch of new memory is dear:
// timed before anything else has run here.
double firstDecodeSeconds() {
  const auto started = Clock::now();
  runtime::FramePictures pictures(&assets::frameJpeg, runtime::defaultDecodeThreads());
  // Every frame is requested before the clock stops, so the time covers all of them however
  // FramePictures spreads the work.
  for (int frame = 0; frame < runtime::kFrameCount; ++frame) pictures.picture(frame);
  return std::chrono::duration<double>(Clock::now() - started).count();
}

std::string milliseconds(const std::optional<double>& seconds) {
  return seconds ? bench::text("%.1f ms", *seconds * 1e3) : "not measured";
}

}  // namespace

int main(int argc, char** argv) {
  // Must stay the first call in main: moved after the benchmarks, it would time a process that has
  // already decoded.
  const double first = firstDecodeSeconds();
  // The same thread count is passed to the benchmark and named in its row.
  const unsigned threads = runtime::defaultDecodeThreads();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RegisterBenchmark("decode_serial", decodeSerial)
      ->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
  benchmark::RegisterBenchmark("decode_as_program", decodeAsProgram, threads)
      ->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  // A benchmark that failed or was filtered out has no median, so its row prints not measured.
  bench::printRow("decode 18 frames, serial, warm buffer",
                  milliseconds(reporter.seconds("decode_serial")), "(reported)");
  bench::printRow(bench::text("decode 18 frames, as the program (%u threads, one block)", threads),
                  milliseconds(reporter.seconds("decode_as_program")), "(reported)");
  bench::printRow("  the same, first decode in a fresh process", milliseconds(first),
                  "(reported)");
  return 0;
}
