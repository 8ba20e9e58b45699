// Inputs kept from fuzzing the drawing reader (damaged lengths, headers and labels it produced; any
// input that ever crashes the reader goes here too): each must be walked and matched safely, or refused.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/error.h"
#include "ncz/model_reader.h"
#include "ncz/ncz_reader.h"
#include "test_paths.h"
#include "test_support.h"

namespace velkor {
namespace {

TEST(NczFuzzRegression, EveryKeptInputReadsSafely) {
  std::filesystem::path dir = std::filesystem::path(test::kDataDir) / "ncz";
  if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no kept inputs";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    SCOPED_TRACE(entry.path().filename().string());
    const auto size = static_cast<std::size_t>(entry.file_size());
    // Each is either read or refused with a message that names it; a refusal leaves no model behind.
    const std::string name = entry.path().filename().string();
    std::size_t polylineVertices = 0;
    try {
      ReadDrawing(entry.path(), ncz::kSlopePlanKinds, [&](const ncz::Entity& e) {
        EXPECT_LE(e.label.size(), 14u);
        EXPECT_LE(e.layerName.size(), 24u);
        polylineVertices += e.kind == ncz::kPolylineKind ? e.geometry->size() : 0;
      });
    } catch (const Error& e) {
      EXPECT_EQ(e.where(), name) << e.message();
    }
    EXPECT_LE(polylineVertices * 24, size);
    TerrainModel model;
    try {
      ReadModel(entry.path(), model);
    } catch (const Error& e) {
      EXPECT_EQ(e.where(), name) << e.message();
      EXPECT_TRUE(model.coordinates.empty() && model.corners.empty());
    }
    EXPECT_LE(model.coordinates.size() * 109 + model.corners.size() / 3 * 134, size);
    EXPECT_EQ(model.faces.size() * 3, model.corners.size());
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace velkor
