// The record walk over .ncz drawings: layout, skipping, the kinds each reader decodes, and files
// that end early or lie about their lengths.
#include "ncz/ncz_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "base/error.h"
#include "base/number_text.h"
#include "lib/ncz_writer.h"
#include "ncz/model_reader.h"
#include "ncz/slope_plan_reader.h"
#include "test_support.h"

namespace velkor {
namespace {

using samples::NczVertex;
using samples::NczWriter;

struct Seen {
  int kind;
  int layer;
  std::string layerName;
  TGeometry geometry;
  std::string label;
  int flags;
};

std::vector<Seen> Walk(std::string_view bytes, ncz::KindSet kinds = ncz::kModelKinds) {
  std::vector<Seen> seen;
  NczReader reader;
  reader.OpenBytes(bytes);
  if (reader.Size() > 0) {
    reader.ReadFileHeader();
    reader.WalkEntities(kinds, [&](const ncz::Entity& e) {
      seen.push_back({e.kind, e.layer, std::string(e.layerName), *e.geometry, std::string(e.label), e.flags});
    });
  }
  return seen;
}

std::string Xs(const std::vector<Seen>& seen) {
  std::string out;
  for (const Seen& s : seen) {
    for (const TGeometryPoint& p : s.geometry) out += FormatGeneral(p.x) + " ";
    out += "|";
  }
  return out;
}

TEST(NczReader, EmptyFileYieldsNothing) {
  test::ScratchDir dir;
  test::WriteBytes(dir / "empty.ncz", "");
  int calls = 0;
  ReadDrawing(dir / "empty.ncz", ncz::kModelKinds, [&](const ncz::Entity&) { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(Walk("").empty());
}

TEST(NczReader, MissingFileIsReportedWithItsName) {
  test::ScratchDir dir;
  std::filesystem::path missing = dir / "yok.ncz";
  try {
    ReadDrawing(missing, ncz::kModelKinds, [](const ncz::Entity&) {});
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "Cannot open file " + missing.string());
  }
}

TEST(NczReader, PointsAndTrianglesWithTheirLayers) {
  NczWriter w;
  w.SetLayerName(3, "ARAZI");
  w.AddPoint({1000, 2000, 100}, 3);
  w.AddTriangle({1, 2, 3}, {4, 5, 6}, {7, 8, 100.1}, 255);
  std::vector<Seen> seen = Walk(w.Bytes());
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].kind, 1);
  EXPECT_EQ(seen[0].layer, 3);
  EXPECT_EQ(seen[0].layerName, "ARAZI");
  ASSERT_EQ(seen[0].geometry.size(), 1u);
  EXPECT_EQ(seen[0].geometry[0].x, 1000);
  EXPECT_EQ(seen[0].geometry[0].y, 2000);
  EXPECT_EQ(seen[0].geometry[0].z, 100);
  EXPECT_EQ(seen[1].kind, 12);
  EXPECT_EQ(seen[1].layer, 255);
  EXPECT_EQ(seen[1].layerName, "");
  ASSERT_EQ(seen[1].geometry.size(), 3u);
  EXPECT_EQ(Xs(seen), "1000 |1 4 7 |");
  EXPECT_EQ(seen[1].geometry[1].y, 5);
  EXPECT_EQ(seen[1].geometry[2].y, 8);
  // Single-precision elevations are widened without change of value.
  EXPECT_EQ(seen[1].geometry[2].z, 100.09999847412109);
  EXPECT_EQ(seen[1].geometry[2].z, static_cast<double>(100.1f));
}

TEST(NczReader, LongFormPointTakesItsPositionFromTheCommonPart) {
  NczWriter w;
  w.AddPoint({10.25, 20.5, 30.75}, 0, true);
  w.AddPoint({11, 21, 31}, 0, false);
  std::string bytes = w.Bytes();
  // The code 22 body is 109 + 23 bytes; its position still sits at body offsets 3, 11 and 19.
  std::size_t at = static_cast<std::size_t>(w.EntityPosition());
  EXPECT_EQ(bytes[at], '\x16');
  EXPECT_EQ(bytes[at + 1], '\x84');
  std::vector<Seen> seen = Walk(bytes);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].geometry[0].x, 10.25);
  EXPECT_EQ(seen[0].geometry[0].y, 20.5);
  EXPECT_EQ(seen[0].geometry[0].z, 30.75);
  EXPECT_EQ(seen[1].geometry[0].x, 11);
}

TEST(NczReader, PolylineVerticesAreStoredSecondCoordinateFirst) {
  NczWriter w;
  w.SetLayerName(1, "K_1");
  w.AddPolyline({{1000, 2000, 100}, {1010, 2000, 101}, {1020, 2005.5, 102.25}}, "A12", 0x03, 1);
  std::vector<Seen> seen = Walk(w.Bytes(), ncz::kSlopePlanKinds);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, 7);
  EXPECT_EQ(seen[0].layerName, "K_1");
  EXPECT_EQ(seen[0].label, "A12");
  EXPECT_EQ(seen[0].flags, 3);
  ASSERT_EQ(seen[0].geometry.size(), 3u);
  EXPECT_EQ(seen[0].geometry[2].x, 1020);
  EXPECT_EQ(seen[0].geometry[2].y, 2005.5);
  EXPECT_EQ(seen[0].geometry[2].z, 102.25);
  EXPECT_EQ(Xs(seen), "1000 1010 1020 |");
}

TEST(NczReader, EachReaderSkipsTheKindsItDoesNotDecode) {
  NczWriter w;
  w.AddPoint({1, 0, 0});
  w.AddTriangle({2, 0, 0}, {3, 0, 0}, {4, 0, 0});
  w.AddPolyline({{5, 0, 0}, {6, 0, 0}}, "P");
  w.AddEntity(3, {7, 0, 0}, 40);
  w.AddEntity(200, {8, 0, 0}, 0, 0, true);
  w.AddRecord(40, "abc");
  w.AddPoint({9, 0, 0});
  EXPECT_EQ(Xs(Walk(w.Bytes(), ncz::kModelKinds)), "1 |2 3 4 |9 |");
  EXPECT_EQ(Xs(Walk(w.Bytes(), ncz::kSlopePlanKinds)), "1 |5 6 |9 |");
  // Asking for a kind without a decoding hands nothing on either.
  EXPECT_EQ(Xs(Walk(w.Bytes(), ncz::KindSet{3, 200})), "");
}

TEST(NczReader, SkipBlockHidesEntitiesUpToTheNextCode16) {
  NczWriter w;
  w.AddPoint({1, 0, 0});
  w.BeginSkip("\x01\x02\x03\x04");
  w.AddPoint({2, 0, 0});
  w.BeginSkip();  // a second start changes nothing
  w.AddTriangle({3, 0, 0}, {3, 0, 0}, {3, 0, 0}, 0, true);
  w.AddRecord(40, "xyz");
  // The code 16 record has no body: a non-zero length field must not move the walk.
  w.EndSkip(99);
  w.AddPoint({4, 0, 0});
  w.EndSkip(-7);
  w.AddPoint({5, 0, 0}, 0, true);
  EXPECT_EQ(Xs(Walk(w.Bytes())), "1 |4 |5 |");
}

TEST(NczReader, DrawingWithoutLayerTableHasEmptyLayerNames) {
  NczWriter w;
  w.SetLayerTable(false);
  w.SetLayerName(0, "IGNORED");
  w.AddPoint({1, 2, 3});
  std::string bytes = w.Bytes();
  NczReader reader;
  reader.OpenBytes(bytes);
  reader.ReadFileHeader();
  EXPECT_EQ(reader.LayerTablePosition(), -1);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(reader.LayerName(i), "") << i;
  std::vector<Seen> seen = Walk(bytes);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].layerName, "");
}

TEST(NczReader, NothingCarriesOverFromTheDrawingReadBefore) {
  NczWriter named;
  named.SetLayerName(0, "K_EKS");
  named.AddPoint({1, 2, 3});
  NczWriter bare;
  bare.SetLayerTable(false);
  bare.AddPoint({1, 2, 3});
  std::string first = named.Bytes(), second = bare.Bytes();
  NczReader reader;
  reader.OpenBytes(first);
  reader.ReadFileHeader();
  EXPECT_EQ(reader.LayerName(0), "K_EKS");
  reader.OpenBytes(second);
  reader.ReadFileHeader();
  EXPECT_EQ(reader.LayerName(0), "");
}

TEST(NczReader, LowLevelReadsStopAtTheEnd) {
  std::string bytes = std::string("\x15\x02\x00\x00\x00", 5) + "ab" + "xyz";
  NczReader reader;
  reader.OpenBytes(bytes);
  ncz::RecordHeader h;
  ASSERT_TRUE(reader.ReadRecordHeader(h));
  EXPECT_EQ(h.code, 21);
  EXPECT_EQ(h.length, 2);
  char dest[8] = "-------";
  EXPECT_FALSE(reader.ReadBlock(6, dest));
  EXPECT_STREQ(dest, "-------");
  EXPECT_EQ(reader.Position(), 5);
  EXPECT_TRUE(reader.ReadBlock(5, dest));
  EXPECT_EQ(std::string(dest, 5), "abxyz");
  EXPECT_FALSE(reader.ReadRecordHeader(h));
  EXPECT_FALSE(reader.ReadBlock(1, dest));
  EXPECT_TRUE(reader.ReadBlock(0, dest));
  reader.Seek(-3);
  EXPECT_FALSE(reader.ReadBlock(1, dest));
}

// What a walk of `bytes`, read as the file BOZUK.ncz, hands on, and the error that stops it, if any:
// "1 |2 | ! BOZUK.ncz: message".
std::string Outcome(std::string_view bytes, ncz::KindSet kinds = ncz::kModelKinds) {
  std::vector<Seen> seen;
  std::string error;
  NczReader reader;
  reader.OpenBytes(bytes, "BOZUK.ncz");
  try {
    reader.ReadFileHeader();
    reader.WalkEntities(kinds, [&](const ncz::Entity& e) {
      seen.push_back({e.kind, e.layer, std::string(e.layerName), *e.geometry, std::string(e.label), e.flags});
    });
  } catch (const Error& e) {
    error = " ! " + e.where() + ": " + e.message();
  }
  return Xs(seen) + error;
}

// Drawings that end early or carry lengths that cannot be right: the walk hands on what it decoded
// before the damage and refuses the drawing there, naming the damaged record.
struct DamagedCase {
  const char* name;
  void (*damage)(std::string& bytes, std::size_t lastRecord);
  const char* expected;
};

class NczDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(NczDamaged, WalkKeepsWhatCameBefore) {
  NczWriter w;
  w.AddPoint({1, 0, 0});
  w.AddPoint({2, 0, 0});
  std::size_t last = w.Bytes().size();
  w.AddTriangle({3, 0, 0}, {4, 0, 0}, {5, 0, 0});
  std::string bytes = w.Bytes();
  GetParam().damage(bytes, last);
  EXPECT_EQ(Outcome(bytes), GetParam().expected);
}

// The last record starts at byte 7785 and ends at 7919, the end of the sound file.
INSTANTIATE_TEST_SUITE_P(
    Cases, NczDamaged,
    ::testing::Values(
        DamagedCase{"EndsAfterLastRecord", [](std::string&, std::size_t) {}, "1 |2 |3 4 5 |"},
        DamagedCase{"EndsInsideRecordHeader", [](std::string& b, std::size_t) { b.append("\x15\x00\x00", 3); },
                    "1 |2 |3 4 5 | ! BOZUK.ncz: Record at byte 7919 runs past the end of the file (7922 bytes)"},
        DamagedCase{"CutOffEntityIsNotHandedOn", [](std::string& b, std::size_t) { b.resize(b.size() - 1); },
                    "1 |2 | ! BOZUK.ncz: Record at byte 7785 runs past the end of the file (7918 bytes)"},
        DamagedCase{"NegativeLengthEndsTheWalk",
                    [](std::string& b, std::size_t at) { samples::PutInt32(b, at + 1, -5); },
                    "1 |2 | ! BOZUK.ncz: Record at byte 7785 has a negative length (-5)"},
        DamagedCase{"NegativeLengthOfOtherRecordEndsTheWalk",
                    [](std::string& b, std::size_t at) {
                      b[at] = 40;
                      samples::PutInt32(b, at + 1, -5);
                    },
                    "1 |2 | ! BOZUK.ncz: Record at byte 7785 has a negative length (-5)"},
        DamagedCase{"LengthPastTheEndEndsTheWalk",
                    [](std::string& b, std::size_t at) { samples::PutInt32(b, at + 1, 0x7FFFFFFF); },
                    "1 |2 | ! BOZUK.ncz: Record at byte 7785 runs past the end of the file (7919 bytes)"},
        DamagedCase{"EntityPositionPastTheEnd", [](std::string& b, std::size_t) { samples::PutInt32(b, 45, 1 << 30); },
                    " ! BOZUK.ncz: Record at byte 1073741824 runs past the end of the file (7919 bytes)"},
        DamagedCase{"EntityPositionNegative", [](std::string& b, std::size_t) { samples::PutInt32(b, 45, -125); }, ""},
        DamagedCase{"EntityPositionZero", [](std::string& b, std::size_t) { samples::PutInt32(b, 45, 0); }, ""},
        DamagedCase{"NoHeaderRecord", [](std::string& b, std::size_t) { b[0] = 2; }, ""},
        DamagedCase{"HeaderBodyTooShortForTheEntityPosition",
                    [](std::string& b, std::size_t) { samples::PutInt32(b, 1, 40); }, ""},
        DamagedCase{"LayerTablePositionPastTheEnd",
                    [](std::string& b, std::size_t) { samples::PutInt32(b, 13, 0x7FFFFFF0); },
                    " ! BOZUK.ncz: Record at byte 2147483632 runs past the end of the file (7919 bytes)"},
        DamagedCase{"LayerTableOfWrongCode", [](std::string& b, std::size_t) { b[125] = 7; }, "1 |2 |3 4 5 |"}),
    [](const auto& info) { return std::string(info.param.name); });

// A drawing cut at every byte. A cut inside a record, or one that leaves the layer table the header
// points to out, is refused with that record's offset; a cut between two entity records reads like a
// sound drawing of the records before it.
TEST(NczReader, DrawingCutAnywhereIsRefusedAtTheRecordCut) {
  struct Record {
    std::size_t start, end;
    bool head;  // the header or the layer table: needed whole, even where the file would end at its start
  };
  NczWriter w;
  std::vector<Record> records = {{0, 125, true}, {125, static_cast<std::size_t>(w.EntityPosition()), true}};
  auto add = [&](auto write) {
    const std::size_t start = w.Bytes().size();
    write();
    records.push_back({start, w.Bytes().size(), false});
  };
  add([&] { w.AddPoint({1, 0, 0}); });
  add([&] { w.AddPoint({2, 0, 0}, 0, true); });
  add([&] { w.AddTriangle({3, 0, 0}, {4, 0, 0}, {5, 0, 0}); });
  add([&] { w.AddPolyline({{6, 0, 0}, {7, 0, 0}, {8, 0, 0}}, "P"); });
  add([&] { w.BeginSkip("ab"); });
  add([&] { w.AddPoint({9, 0, 0}); });
  add([&] { w.EndSkip(99); });
  add([&] { w.AddRecord(40, "xyz"); });
  add([&] { w.AddTriangle({10, 0, 0}, {11, 0, 0}, {12, 0, 0}, 0, true); });
  const std::string whole = w.Bytes();
  const std::string all = Xs(Walk(whole));
  ASSERT_EQ(all, "1 |2 |3 4 5 |10 11 12 |");

  for (std::size_t cut = 1; cut < whole.size(); ++cut) {
    std::string expected;
    for (const Record& r : records) {
      if (cut < r.end && (cut > r.start || (r.head && cut == r.start))) {
        expected = " ! BOZUK.ncz: Record at byte " + std::to_string(r.start) + " runs past the end of the file (" +
                   std::to_string(cut) + " bytes)";
      }
    }
    const std::string outcome = Outcome(whole.substr(0, cut));
    // What comes before the message is always the full walk's beginning.
    ASSERT_EQ(all.rfind(outcome.substr(0, outcome.find(" ! ")), 0), 0u) << cut << ": " << outcome;
    ASSERT_EQ(outcome.substr(std::min(outcome.find(" ! "), outcome.size())), expected) << cut;
  }
}

// Numbers no drawing program writes, in each kind of record and each way they are stored (f64, and
// the f32 elevations of points and triangles): refused by the reader that takes them, naming the
// drawing, the record and the number; left alone where the reader does not take the entity.
struct BadNumberCase {
  const char* name;
  bool slopePlan;  // read by the slope-plan reader, otherwise by the model reader
  void (*draw)(NczWriter& w);
  const char* expected;  // the message after "bad.ncz: ", empty when the drawing is read
};

class NczBadNumbers : public ::testing::TestWithParam<BadNumberCase> {};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kDenormal64 = std::numeric_limits<double>::denorm_min();
constexpr double kDenormal32 = 1e-40;  // normal as f64, denormal once stored as an f32 elevation
constexpr std::uint8_t kAxis = 1, kSlope = 2, kOther = 3;

TEST_P(NczBadNumbers, RefusedWhereTaken) {
  const BadNumberCase& c = GetParam();
  NczWriter w;
  w.SetLayerName(kAxis, "K_EKS");
  w.SetLayerName(kSlope, "K_1");
  w.SetLayerName(kOther, "ARAZI");
  w.AddPoint({1, 2, 3}, kAxis);  // sound, at byte 7567: the damaged record follows at 7676
  c.draw(w);
  w.AddPolyline({{1, 2, 3}, {4, 5, 6}}, "SON", 0, kSlope);
  test::ScratchDir dir;
  w.Save(dir / "bad.ncz");
  std::string refusal;
  TerrainModel model;
  SlopePlan plan;
  try {
    if (c.slopePlan) {
      ReadSlopePlan(dir / "bad.ncz", plan);
    } else {
      ReadModel(dir / "bad.ncz", model);
    }
  } catch (const Error& e) {
    refusal = e.where() + ": " + e.message();
  }
  EXPECT_EQ(refusal, *c.expected ? "bad.ncz: " + std::string(c.expected) : "");
  // Nothing read in part is kept; a drawing read whole keeps its last polyline.
  EXPECT_EQ(model.coordinates.size() + plan.axisPoints.size() + plan.polylines.size() > 0, !*c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NczBadNumbers,
    ::testing::Values(
        BadNumberCase{"LongPointElevationDenormalAsSingle", false,
                      [](NczWriter& w) {
                        w.AddPoint({1, 2, kDenormal32}, 0, true);
                      },
                      "Point record at byte 7676: the elevation is denormal (smaller than any coordinate can be)"},
        BadNumberCase{"TriangleCorner2Infinite", false,
                      [](NczWriter& w) {
                        w.AddTriangle({1, 2, 3}, {4, -kInf, 6}, {7, 8, kNaN});
                      },
                      "Triangle record at byte 7676: the second coordinate of corner 2 is infinite"},
        BadNumberCase{"TriangleCorner3ElevationNaNAsSingle", false,
                      [](NczWriter& w) {
                        w.AddTriangle({1, 2, 3}, {4, 5, 6}, {7, 8, kNaN}, 0, true);
                      },
                      "Triangle record at byte 7676: the elevation of corner 3 is not a number (NaN)"},
        BadNumberCase{"PolylineIsNoneOfTheModels", false,
                      [](NczWriter& w) {
                        w.AddPolyline({{kNaN, kInf, kDenormal64}, {1, 2, 3}}, "A", 0, kSlope);
                      },
                      ""},
        BadNumberCase{"AxisPointInfinite", true,
                      [](NczWriter& w) {
                        w.AddPoint({1, kInf, 3}, kAxis);
                      },
                      "Point record at byte 7676: the second coordinate is infinite"},
        BadNumberCase{"PolylineVertex2Denormal", true,
                      [](NczWriter& w) {
                        w.AddPolyline({{1, 2, 3}, {kDenormal64, 2, 3}}, "A", 0, kSlope);
                      },
                      "Polyline record at byte 7676: the first coordinate of vertex 2 is denormal (smaller than any "
                      "coordinate can be)"},
        BadNumberCase{"PolylineVertex3ElevationNaN", true,
                      [](NczWriter& w) {
                        w.AddPolyline({{1, 2, 3}, {4, 5, 6}, {7, 8, kNaN}}, "A", 0, kSlope, true);
                      },
                      "Polyline record at byte 7676: the elevation of vertex 3 is not a number (NaN)"},
        BadNumberCase{"WhatTheSlopePlanLeavesAside", true,
                      [](NczWriter& w) {
                        w.AddPoint({kNaN, 2, 3}, kOther);
                        w.AddPolyline({{kNaN, 2, 3}, {4, 5, 6}}, "KAPALI", 1, kSlope);
                        w.AddPolyline({{kInf, 2, 3}}, "TEK", 0, kSlope);
                        w.AddPolyline({{kInf, 2, 3}, {4, 5, 6}}, "EKSEN", 0, kAxis);
                        w.AddTriangle({kNaN, 2, 3}, {4, 5, 6}, {7, 8, 9}, kSlope);
                      },
                      ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NczReader, ShortBodyGoesOnAfterTheBytesRead) {
  // A point record claiming 10 body bytes is still read whole (104 bytes); the walk goes on after
  // them, not back to where the claimed body ended.
  NczWriter w;
  w.AddPoint({1, 0, 0});
  std::size_t at = w.Bytes().size();
  w.AddPoint({2, 0, 0});
  w.AddPoint({3, 0, 0});
  std::string bytes = w.Bytes();
  samples::PutInt32(bytes, at + 1, 10);
  EXPECT_EQ(Xs(Walk(bytes)), "1 |2 |3 |");
}

TEST(NczReader, OverlongHeaderAndLayerBodiesAreClipped) {
  NczWriter w;
  w.SetLayerName(255, "SON");
  w.AddPoint({1, 0, 0});
  std::string bytes = w.Bytes();
  // Claim 200 header bytes and 7500 layer bytes (both within the file): the blocks take 120 and
  // 7437, the positions stand.
  samples::PutInt32(bytes, 1, 200);
  samples::PutInt32(bytes, 126, 7500);
  NczReader reader;
  reader.OpenBytes(bytes);
  reader.ReadFileHeader();
  EXPECT_EQ(reader.LayerTablePosition(), 125);
  EXPECT_EQ(reader.EntityPosition(), 7567);
  EXPECT_EQ(reader.LayerName(255), "SON");
  EXPECT_EQ(Xs(Walk(bytes)), "1 |");
}

TEST(NczReader, OverlongNameAndLabelLengthsAreClipped) {
  NczWriter w;
  w.SetLayerName(7, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 250);
  w.SetLayerName(255, "K_SON_KATMAN_ADI_UZUN_OLAN", 255);
  w.AddPolyline({{1, 2, 3}, {4, 5, 6}}, "0123456789ABCDEF", 0, 7, false, 200);
  std::vector<Seen> seen = Walk(w.Bytes(), ncz::kSlopePlanKinds);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].layerName, "ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_EQ(seen[0].label, "0123456789ABCD");
  NczReader reader;
  std::string bytes = w.Bytes();
  reader.OpenBytes(bytes);
  reader.ReadFileHeader();
  EXPECT_EQ(reader.LayerName(255), "K_SON_KATMAN_ADI_UZUN_OL");
}

TEST(NczReader, PolylineVertexCountFollowsTheBodyLength) {
  NczWriter w;
  w.AddPolyline({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, "A");
  std::size_t at = w.Bytes().size();
  w.AddPolyline({{4, 0, 0}, {5, 0, 0}, {6, 0, 0}}, "B");
  w.AddPoint({7, 0, 0});
  std::string bytes = w.Bytes();
  // One byte more than two vertices: a third vertex is read from the bytes after the body... which
  // here is the whole third vertex, so the walk lines up again with the point after it.
  samples::PutInt32(bytes, at + 1, 81 + 27 + 2 * 24 + 1);
  EXPECT_EQ(Xs(Walk(bytes, ncz::kSlopePlanKinds)), "1 2 3 |4 5 6 |7 |");
  // A polyline part with no room for vertices gives an empty geometry.
  NczWriter empty;
  empty.AddPolyline({}, "E");
  std::vector<Seen> seen = Walk(empty.Bytes(), ncz::kSlopePlanKinds);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].geometry.empty());
}

TEST(NczReader, LargeDrawingThroughTheFileMatchesTheGrid) {
  // Several megabytes, so records straddle the reader's buffer boundaries.
  samples::TerrainGrid grid;
  grid.cols = 120;
  grid.rows = 100;
  std::ostringstream out;
  samples::TerrainCounts counts = samples::WriteTerrain(out, grid);
  test::ScratchDir dir;
  test::WriteBytes(dir / "big.ncz", out.str());
  ASSERT_GT(counts.bytes, 3 << 20);
  long points = 0, triangles = 0;
  bool allOnGrid = true;
  ReadDrawing(dir / "big.ncz", ncz::kModelKinds, [&](const ncz::Entity& e) {
    if (e.kind == ncz::kPointKind) {
      samples::NczVertex expected =
          samples::TerrainPoint(grid, static_cast<int>(points % grid.cols), static_cast<int>(points / grid.cols));
      const TGeometryPoint& p = (*e.geometry)[0];
      allOnGrid = allOnGrid && p.x == expected.x && p.y == expected.y && p.z == expected.z;
      EXPECT_EQ(e.layerName, "ARAZI");
      ++points;
    } else {
      ++triangles;
    }
  });
  EXPECT_TRUE(allOnGrid);
  EXPECT_EQ(points, counts.points);
  EXPECT_EQ(triangles, counts.triangles);
  EXPECT_EQ(points, 12000);
  EXPECT_EQ(triangles, 2 * 119 * 99);
}

}  // namespace
}  // namespace velkor
