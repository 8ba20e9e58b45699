// What velkor-convert tells the user about a damaged or empty drawing: a drawing cut short stops
// the conversion naming the drawing and the record; one that holds nothing the step takes is a
// warning, which --strict turns into exit code 3.
#ifndef _WIN32

#include <gtest/gtest.h>

#include <string>

#include "convert_runner.h"
#include "lib/ncz_writer.h"
#include "test_paths.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using test::Quote;

TEST(DrawingRefusals, CutDrawingStopsAndEmptyOneWarns) {
  test::ScratchDir scratch;
  const std::string table = Quote(fs::path(test::kSourceDir) / "examples" / "GUZERGAH.cks");
  samples::NczWriter w;
  w.SetLayerName(0, "ARAZI");
  w.AddPoint({1, 2, 3});
  w.AddPoint({4, 5, 6});
  std::string bytes = w.Bytes();
  bytes.pop_back();
  test::WriteBytes(scratch / "KESIK.ncz", bytes);
  test::ConvertOutcome o =
      test::RunConvert(scratch, table + " --model " + Quote(scratch / "KESIK.ncz") + " -o " + Quote(scratch / "K.xml") +
                                    " --work-dir " + Quote(scratch / "work"));
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.err, "KESIK.ncz: Record at byte 7676 runs past the end of the file (7784 bytes)\n");
  EXPECT_FALSE(fs::exists(scratch / "K.xml"));

  // Sound, but its one point lies on a layer the slope plan does not read.
  w.Save(scratch / "ARAZI.ncz");
  o = test::RunConvert(scratch, table + " --slope-plan " + Quote(scratch / "ARAZI.ncz") + " -o " +
                                    Quote(scratch / "A.xml") + " --work-dir " + Quote(scratch / "work") + " --strict");
  EXPECT_EQ(o.code, 3);
  EXPECT_EQ(o.err,
            "Şevli plan: uyarı: Şevli plan çiziminde K_EKS katmanlarında nokta, K_ katmanlarında çoklu çizgi yok\n");
  EXPECT_TRUE(fs::is_regular_file(scratch / "A.xml"));
}

}  // namespace
}  // namespace velkor

#endif
