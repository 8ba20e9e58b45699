// Assembling and saving a document that carries a TIN of 1,000,000 points and 2,000,000 faces:
// G2X joins the surface part file, hands the document over as UTF-8 and Save writes it, against
// a floor measured in the same run (reading the part file and writing its bytes twice).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "base/line_list.h"
#include "export/conversion_driver.h"
#include "export/saving.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Wall-clock seconds since `from`, taken on the steady clock so that a clock adjustment during the
// run cannot skew the sums.
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// A small horizontal route with CRLF line ends. It is written as tmp.gec and parsed once before
// the loop, so that every G2X call has a route to work with.
const char* const kRoute =
    "// Horizontal  //\r\n{\r\n"
    "  TF      0+000.000        100.000        200.000          0.000\r\n"
    "  PE      1+000.000       1100.000        200.000          0.000\r\n}\r\n";

// Answers the conversion's questions without any dialog. There is no cross-section file and
// nothing is read, so G2X takes the surface from the tmpc.xml written into the work folder.
class ModelOnly : public velkor::ConversionQuestions {
 public:
  std::optional<fs::path> ChooseCrossSectionFile() override { return std::nullopt; }
  const velkor::TerrainModel* ReadTerrainModel() override { return nullptr; }  // the part file is planted
  const velkor::SlopePlan* ReadSlopePlan() override { return nullptr; }
};

// Builds the surface block, one CRLF-terminated line per point and then per face. The reserve
// guesses about 60 bytes per point line and 36 per face line, so the appends rarely reallocate.
std::string SurfaceBlock(long points, long faces) {
  std::string text =
      "\t\t\t<Surfaces>\r\n\t\t\t\t<Surface name=\"TIN\">\r\n\t\t\t\t\t<Definition surfType=\"TIN\">\r\n";
  text.reserve(static_cast<size_t>(points) * 60 + static_cast<size_t>(faces) * 36);
  text += "\t\t\t\t\t\t<Pnts>\r\n";
  for (long i = 1; i <= points; ++i) {
    // The ids are laid out on a grid 1000 wide: i=1001 gives "4500001.125 500001.250".
    text += "\t\t\t\t\t\t\t<P id=\"" + std::to_string(i) + "\">" + std::to_string(4500000 + i % 1000) + ".125 " +
            std::to_string(500000 + i / 1000) + ".250 812.375</P>\r\n";
  }
  text += "\t\t\t\t\t\t</Pnts>\r\n\t\t\t\t\t\t<Faces>\r\n";
  for (long i = 1; i <= faces; ++i) {
    // Faces 2k and 2k+1 share their first corner. For example, i=3 gives a = 1 + 1 = 2 and the
    // face "2 3 1002".
    long a = 1 + (i / 2) % points;
    text += "\t\t\t\t\t\t\t<F>" + std::to_string(a) + " " + std::to_string(a + 1) + " " + std::to_string(a + 1000) +
            "</F>\r\n";
  }
  text += "\t\t\t\t\t\t</Faces>\r\n\t\t\t\t\t</Definition>\r\n\t\t\t\t</Surface>\r\n\t\t\t</Surfaces>\r\n";
  return text;
}

void BM_AssembleAndSave(benchmark::State& state) {
  // The random suffix keeps the files of runs going at the same time apart.
  const fs::path dir = fs::temp_directory_path() / ("velkor-bench-assembly-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir / "work");
  fs::create_directories(dir / "out");
  // range(0) is the point count, here 1,000,000, and there are twice as many faces.
  const std::string surface = SurfaceBlock(state.range(0), 2 * state.range(0));
  velkor::WriteFileBytes(dir / "work" / "tmp.gec", kRoute);
  const velkor::Route route = velkor::ParseRouteFile(velkor::platform::ReadLines(dir / "work" / "tmp.gec"), "tmp.gec");
  double floor = 0, assembly = 0;
  for (auto _ : state) {
    // The part file is written before the clock starts, so each iteration begins with the same
    // file and writing it is not counted.
    velkor::WriteFileBytes(dir / "work" / "tmpc.xml", surface);
    auto start = Clock::now();
    std::string copy = velkor::platform::ReadFileBytes(dir / "work" / "tmpc.xml");
    velkor::WriteFileBytes(dir / "out" / "floor1.xml", copy);
    velkor::WriteFileBytes(dir / "out" / "floor2.xml", copy);
    floor += Seconds(start);

    start = Clock::now();
    velkor::ConversionOptions options;
    options.model = true;
    ModelOnly questions;
    velkor::ConversionResult result = velkor::G2X(dir / "work", route, options, questions);
    velkor::SaveOutputs(velkor::PlanDelivery(result, dir / "out" / "YOL.xml"), dir / "work", {});
    assembly += Seconds(start);
    benchmark::DoNotOptimize(result.document.data());
  }
  state.counters["MB"] = static_cast<double>(surface.size()) / 1e6;
  state.counters["floor_s"] = floor / static_cast<double>(state.iterations());
  state.counters["assembly_s"] = assembly / static_cast<double>(state.iterations());
  // Both sums cover the same iterations, so the ratio of the totals equals the ratio of the
  // averages.
  state.counters["ratio"] = assembly / floor;
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// Real time is used because most of the work is file input and output, not CPU.
BENCHMARK(BM_AssembleAndSave)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
