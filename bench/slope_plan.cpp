// Reading a slope plan of 100,000 axis points (and crest and toe lines as long) and writing its
// alignments, against a floor of copying the drawing's bytes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "export/landxml_writer.h"
#include "export/slope_plan_alignments.h"
#include "lib/slope_drawing.h"
#include "model/slope_alignments.h"
#include "ncz/slope_plan_reader.h"

namespace {

// Written once, removed when the program ends.
struct TempDrawing {
  std::filesystem::path path = std::filesystem::temp_directory_path() / "velkor-bench-slope.ncz";
  // Writes a drawing with 100,000 axis points; the layout's other fields keep their defaults.
  TempDrawing() {
    velkor::samples::SlopeLayout layout;
    layout.axisPoints = 100'000;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    velkor::samples::WriteSlopeDrawing(out, layout);
  }
  // The error_code overload is used so that a failed removal at exit does not throw from a
  // destructor.
  ~TempDrawing() {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
};

const std::filesystem::path& Drawing() {
  // This static is built on first use and destroyed at program exit, which writes the drawing once
  // and removes it at the end.
  static const TempDrawing drawing;
  return drawing.path;
}

const velkor::SlopePlan& Plan() {
  // The plan is read once and shared, so the write benchmark times only building and writing the
  // alignments.
  static const velkor::SlopePlan plan = [] {
    velkor::SlopePlan p;
    velkor::ReadSlopePlan(Drawing(), p);
    return p;
  }();
  return plan;
}

// The floor reads the whole drawing into memory, which is the least any reader has to do.
void BM_CopyDrawingFloor(benchmark::State& state) {
  for (auto _ : state) {
    std::ifstream in(Drawing(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    benchmark::DoNotOptimize(bytes.str().size());
  }
}
BENCHMARK(BM_CopyDrawingFloor)->Unit(benchmark::kMillisecond);

void BM_ReadSlopePlan(benchmark::State& state) {
  velkor::SlopePlan plan;
  for (auto _ : state) {
    velkor::ReadSlopePlan(Drawing(), plan);
    benchmark::DoNotOptimize(plan.polylines.data());
  }
}
BENCHMARK(BM_ReadSlopePlan)->Unit(benchmark::kMillisecond);

void BM_WriteSlopeAlignments(benchmark::State& state) {
  const auto& plan = Plan();
  for (auto _ : state) {
    std::ostringstream out;
    velkor::LandXmlWriter xml(out, 2);
    // SlopeAlignments runs inside the loop, so deriving the alignments is timed together with
    // writing them.
    velkor::WriteSlopeAlignments(velkor::SlopeAlignments(plan), xml);
    xml.Finish();
    benchmark::DoNotOptimize(out.str().size());
  }
}
BENCHMARK(BM_WriteSlopeAlignments)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
