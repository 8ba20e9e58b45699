// PROJ as the programs carry it (Debian's on Linux, the cross-built static library on Windows): its
// database read, one point of a Türkiye grid turned into latitude and longitude as PROJ's cs2cs does.
#include <proj.h>

#include <gtest/gtest.h>

#include <memory>

#include "test_paths.h"

namespace velkor {
namespace {

TEST(ProjLibrary, GridPointToLatitudeAndLongitude) {
  std::unique_ptr<PJ_CONTEXT, decltype(&proj_context_destroy)> context(proj_context_create(), proj_context_destroy);
#ifdef _WIN32
  // The Windows build puts proj.db beside the programs it builds, as the program folder has it.
  const char* beside[] = {test::kBinaryDir};
  proj_context_set_search_paths(context.get(), 1, beside);
#endif
  std::unique_ptr<PJ, decltype(&proj_destroy)> transform(
      proj_create_crs_to_crs(context.get(), "EPSG:5256", "EPSG:4326", nullptr), proj_destroy);
  ASSERT_NE(transform, nullptr) << proj_context_errno_string(context.get(), proj_context_errno(context.get()));

  // echo "4500000 500000" | cs2cs -f "%.9f" EPSG:5256 EPSG:4326 gives "40.634640679 36.000000000":
  // both in their systems' axis order, northing and latitude first.
  PJ_COORD point = proj_trans(transform.get(), PJ_FWD, proj_coord(4500000, 500000, 0, 0));
  EXPECT_NEAR(point.v[0], 40.634640679, 1e-9);
  EXPECT_NEAR(point.v[1], 36.0, 1e-9);
}

}  // namespace
}  // namespace velkor
