// The record walk over .ncz drawings. Drawings come from a program we do not control, so every
// length read from the file is checked against what is left of it before it is trusted, and a record
// that does not fit is refused: a drawing cut short by a failed copy or download would otherwise
// deliver part of a model as if it were all of it.
#include "ncz/ncz_reader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "base/error.h"
#include "base/text_encoding.h"

namespace velkor {
namespace {

constexpr std::int64_t kBufferSize = std::int64_t{1} << 20;

std::int32_t Int32At(const unsigned char* p) {
  std::uint32_t v =
      std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
  return static_cast<std::int32_t>(v);
}

double Float64At(const unsigned char* p) {
  std::uint64_t v = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&v, p, sizeof v);
  } else {
    for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
  }
  return std::bit_cast<double>(v);
}

double Float32At(const unsigned char* p) {
  return static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(Int32At(p))));
}

// An entity position as the common part and the triangle part store it: f64, f64, f32.
TGeometryPoint PositionAt(const unsigned char* p) { return {Float64At(p), Float64At(p + 8), Float32At(p + 16)}; }

constexpr double kSmallestDouble = std::numeric_limits<double>::min();
constexpr double kSmallestSingle = std::numeric_limits<float>::min();
// An elevation stored as f32 scaled by this is below the least normal double exactly when it was
// below the least normal f32 (both are powers of two).
constexpr double kSingleScale = kSmallestDouble / kSmallestSingle;

// Zero or a normal number: neither NaN, infinite nor denormal. `smallest` is the least normal
// magnitude of the type the number was stored as: an f32 elevation widened to f64 keeps its value,
// so a denormal f32 is a double below the least normal f32.
bool Ordinary(double v, double smallest) {
  const double magnitude = std::fabs(v);
  return (magnitude >= smallest && magnitude <= std::numeric_limits<double>::max()) || v == 0;
}

// Notes the first number of a corner that is not ordinary; kept apart from the checks that pass.
[[gnu::noinline]] void NoteFault(ncz::Entity& e, const TGeometryPoint& p, std::uint32_t corner, double smallestZ) {
  const double values[] = {p.x, p.y, p.z};
  for (std::uint32_t axis = 0; axis < 3 && e.fault == ncz::NumberFault::None; ++axis) {
    const double v = values[axis];
    if (Ordinary(v, axis == 2 ? smallestZ : kSmallestDouble)) continue;
    e.fault = std::isnan(v)   ? ncz::NumberFault::NaN
              : std::isinf(v) ? ncz::NumberFault::Infinite
                              : ncz::NumberFault::Denormal;
    e.faultAt = 3 * corner + axis;
  }
}

// Checks corner `corner` of the entity as decoded, its elevation scaled by `zScale` (1 for an f64
// elevation). The reader is hot and a drawing's numbers are almost always ordinary, so all three are
// tested at once: x - x is 0 only for a finite x, and none may lie below the least normal magnitude.
// Zeros fail that second test too; the slow path lets them pass.
inline void CheckCorner(ncz::Entity& e, const TGeometryPoint& p, std::uint32_t corner, double zScale) {
  const bool finite = (p.x - p.x) + (p.y - p.y) + (p.z - p.z) == 0;
  const double least = std::min(std::min(std::fabs(p.x), std::fabs(p.y)), std::fabs(p.z) * zScale);
  if (finite && least >= kSmallestDouble) return;
  NoteFault(e, p, corner, zScale == 1 ? kSmallestDouble : kSmallestSingle);
}

// A drawing cut short, or a length that cannot be right.
Message RecordPastEnd(std::int64_t offset, std::int64_t fileSize) {
  return Message("record-past-end", {std::to_string(offset), std::to_string(fileSize)});
}

Error NegativeLength(std::int64_t offset, std::int32_t length) {
  return Error(Message("record-negative-length", {std::to_string(offset), std::to_string(length)}));
}

// The file's name as messages give it to every error raised while `action` reads the drawing.
template <typename Action>
void NamingTheDrawing(const std::string& name, Action action) {
  try {
    action();
  } catch (Error& e) {
    if (!name.empty()) e.at(name);
    throw;
  }
}

Message KindWord(std::uint8_t kind) {
  switch (kind) {
    case ncz::kPointKind:
      return Message("record-point");
    case ncz::kTriangleKind:
      return Message("record-triangle");
    case ncz::kPolylineKind:
      return Message("record-polyline");
    default:
      return Message("record-entity");
  }
}

Message FaultWords(ncz::NumberFault fault) {
  switch (fault) {
    case ncz::NumberFault::NaN:
      return Message("number-nan");
    case ncz::NumberFault::Infinite:
      return Message("number-infinite");
    case ncz::NumberFault::Denormal:
      return Message("number-denormal");
    case ncz::NumberFault::None:
      break;
  }
  return {};
}

}  // namespace

namespace ncz {

void RefuseBadNumber(const Entity& entity) {
  static constexpr const char* kAxes[] = {"coordinate-first", "coordinate-second", "coordinate-elevation"};
  Message which(kAxes[entity.faultAt % 3]);
  const std::string number = std::to_string(entity.faultAt / 3 + 1);
  if (entity.kind == kTriangleKind) which = Message("of-corner", {std::move(which), number});
  if (entity.kind == kPolylineKind) which = Message("of-vertex", {std::move(which), number});
  throw Error(Message("bad-number", {KindWord(entity.kind), std::to_string(entity.offset), std::move(which),
                                     FaultWords(entity.fault)}));
}

}  // namespace ncz

NczReader::NczReader() = default;
NczReader::~NczReader() = default;

void NczReader::Open(const std::filesystem::path& file) {
  Close();
  name_ = PathToUtf8(file.filename());
  // A folder opens like a file on some systems and then reads as nonsense; it is no drawing.
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) throw Error(CannotOpen(PathToUtf8(file)));
  file_.open(file, std::ios::binary);
  if (!file_) throw Error(CannotOpen(PathToUtf8(file)));
  file_.seekg(0, std::ios::end);
  std::streamoff end = file_.tellg();
  size_ = end > 0 ? static_cast<std::int64_t>(end) : 0;
  file_.seekg(0);
  if (buffer_.empty()) buffer_.resize(static_cast<std::size_t>(kBufferSize));
}

void NczReader::OpenBytes(std::string_view bytes, std::string name) {
  Close();
  name_ = std::move(name);
  inMemory_ = true;
  view_ = bytes.data();
  viewStart_ = 0;
  viewLength_ = static_cast<std::int64_t>(bytes.size());
  size_ = viewLength_;
}

void NczReader::Close() {
  if (file_.is_open()) file_.close();
  file_.clear();
  name_.clear();
  inMemory_ = false;
  view_ = nullptr;
  viewStart_ = viewLength_ = 0;
  size_ = pos_ = 0;
  header_.fill(0);
  layers_.fill(0);
  skipping_ = false;
}

// Makes the buffer hold [pos_, pos_ + n); n never exceeds the buffer and the range lies in the file.
bool NczReader::Fill(std::int64_t n) {
  if (pos_ >= viewStart_ && pos_ + n <= viewStart_ + viewLength_) return true;
  if (inMemory_ || !file_.is_open()) return false;
  file_.clear();
  file_.seekg(static_cast<std::streamoff>(pos_));
  std::int64_t want = std::min(kBufferSize, size_ - pos_);
  file_.read(buffer_.data(), static_cast<std::streamsize>(want));
  view_ = buffer_.data();
  viewStart_ = pos_;
  viewLength_ = static_cast<std::int64_t>(file_.gcount());
  // A file cut short by another program since it was opened reads as ending here.
  return n <= viewLength_;
}

bool NczReader::ReadBlock(std::int64_t n, void* destination) {
  if (n < 0 || pos_ < 0 || pos_ > size_ - n) return false;
  if (n == 0) return true;
  if (n > kBufferSize && !inMemory_) {
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(pos_));
    std::vector<char> whole(static_cast<std::size_t>(n));
    if (!file_.read(whole.data(), static_cast<std::streamsize>(n))) return false;
    std::memcpy(destination, whole.data(), whole.size());
  } else {
    if (!Fill(n)) return false;
    std::memcpy(destination, view_ + (pos_ - viewStart_), static_cast<std::size_t>(n));
  }
  pos_ += n;
  return true;
}

bool NczReader::ReadRecordHeader(ncz::RecordHeader& header) {
  unsigned char bytes[5];
  if (!ReadBlock(5, bytes)) return false;
  header.code = bytes[0];
  header.length = Int32At(bytes + 1);
  return true;
}

std::int32_t NczReader::LayerTablePosition() const { return Int32At(header_.data() + 8); }
std::int32_t NczReader::EntityPosition() const { return Int32At(header_.data() + 40); }

void NczReader::ReadBody(std::int64_t offset, std::int32_t length, unsigned char* block, std::size_t blockSize) {
  if (length < 0) throw NegativeLength(offset, length);
  if (length > size_ - pos_) throw Error(RecordPastEnd(offset, size_));
  // Bodies longer than the blocks are clipped; the rest of such a body carries nothing we use.
  if (!ReadBlock(std::min<std::int64_t>(length, static_cast<std::int64_t>(blockSize)), block)) {
    throw Error(RecordPastEnd(offset, size_));
  }
}

void NczReader::ReadFileHeader() {
  header_.fill(0);
  layers_.fill(0);
  skipping_ = false;
  pos_ = 0;
  NamingTheDrawing(name_, [this] {
    ncz::RecordHeader record;
    if (size_ == 0) return;
    if (!ReadRecordHeader(record)) throw Error(RecordPastEnd(0, size_));
    // Not a drawing's header: there is nothing to take from such a file.
    if (record.code != ncz::kHeaderCode) return;
    ReadBody(0, record.length, header_.data(), header_.size());
    const std::int32_t layerTable = LayerTablePosition();
    // -1 says there is no table; other positions before the file are no place for one either.
    if (layerTable < 0) return;
    pos_ = layerTable;
    if (!ReadRecordHeader(record)) throw Error(RecordPastEnd(layerTable, size_));
    if (record.code != ncz::kLayerTableCode) return;
    ReadBody(layerTable, record.length, layers_.data(), layers_.size());
  });
}

std::string_view NczReader::LayerName(int index) const {
  if (index < 0 || index > 255) return {};
  std::size_t at = 17 + 29 * static_cast<std::size_t>(index);
  std::size_t length = std::min<std::size_t>(layers_[at], ncz::kMaxLayerNameLength);
  return {reinterpret_cast<const char*>(layers_.data() + at + 1), length};
}

void NczReader::WalkEntities(ncz::KindSet kinds, const ncz::EntitySink& sink) {
  NamingTheDrawing(name_, [&] { WalkRecords(kinds, sink); });
}

void NczReader::WalkRecords(ncz::KindSet kinds, const ncz::EntitySink& sink) {
  std::int32_t entityPosition = EntityPosition();
  if (entityPosition <= 0) return;
  // A section that would start past the end is the tail of a drawing that was lost.
  if (entityPosition > size_) throw Error(RecordPastEnd(entityPosition, size_));
  pos_ = entityPosition;
  skipping_ = false;

  unsigned char common[ncz::kLongCommonPartSize];
  unsigned char part[ncz::kTrianglePartSize];
  ncz::RecordHeader record;
  for (;;) {
    const std::int64_t recordStart = pos_;
    if (!ReadRecordHeader(record)) {
      // A sound drawing ends right after its last record; one to four bytes more are a header cut off.
      if (recordStart == size_) return;
      throw Error(RecordPastEnd(recordStart, size_));
    }
    if (record.code == ncz::kSkipEndCode) {
      skipping_ = false;  // no body, whatever the length field says
      continue;
    }
    // A length that points backwards or past the end cannot be followed: the drawing is refused
    // rather than read in part.
    if (record.length < 0) throw NegativeLength(recordStart, record.length);
    if (record.length > size_ - pos_) throw Error(RecordPastEnd(recordStart, size_));
    const std::int64_t bodyStart = pos_;
    const std::int64_t bodyEnd = pos_ + record.length;
    const bool entity = record.code == ncz::kEntityCode || record.code == ncz::kLongEntityCode;
    if (record.code == ncz::kSkipStartCode) skipping_ = true;
    if (!entity || skipping_) {
      pos_ = bodyEnd;
      continue;
    }

    // A body shorter than what its kind decodes is read on past its end; past the end of the file
    // too, that is a cut-off record like any other.
    auto read = [&](std::int64_t n, void* destination) {
      if (!ReadBlock(n, destination)) throw Error(RecordPastEnd(recordStart, size_));
    };
    const int commonSize = record.code == ncz::kEntityCode ? ncz::kCommonPartSize : ncz::kLongCommonPartSize;
    read(commonSize, common);
    ncz::Entity decoded;
    decoded.kind = common[1];
    decoded.layer = common[2];
    decoded.offset = recordStart;
    bool handOn = kinds.contains(decoded.kind);
    if (handOn) {
      geometry_.clear();
      switch (decoded.kind) {
        case ncz::kPointKind:
          read(ncz::kPointPartSize, part);
          geometry_.push_back(PositionAt(common + 3));
          CheckCorner(decoded, geometry_[0], 0, kSingleScale);
          break;
        case ncz::kTriangleKind:
          read(ncz::kTrianglePartSize, part);
          geometry_.push_back(PositionAt(common + 3));
          geometry_.push_back(PositionAt(part));
          geometry_.push_back(PositionAt(part + 20));
          for (std::uint32_t corner = 0; corner < 3; ++corner)
            CheckCorner(decoded, geometry_[corner], corner, kSingleScale);
          break;
        case ncz::kPolylineKind: {
          read(ncz::kPolylinePartSize, part);
          decoded.flags = part[15];
          std::int64_t consumed = pos_ - bodyStart;
          // The length was checked against the file, so this stays within what the file can hold.
          if (consumed < record.length)
            geometry_.reserve(static_cast<std::size_t>((record.length - consumed) / ncz::kPolylineVertexSize + 1));
          unsigned char vertex[ncz::kPolylineVertexSize];
          while (pos_ - bodyStart < record.length) {
            read(ncz::kPolylineVertexSize, vertex);
            geometry_.push_back({Float64At(vertex + 8), Float64At(vertex), Float64At(vertex + 16)});
            CheckCorner(decoded, geometry_.back(), static_cast<std::uint32_t>(geometry_.size() - 1), 1);
          }
          break;
        }
        default:
          handOn = false;  // a kind this reader has no decoding for
          break;
      }
    }
    if (handOn) {
      if (decoded.kind == ncz::kPolylineKind) {
        std::size_t labelLength = std::min<std::size_t>(part[0], ncz::kMaxLabelLength);
        decoded.label = std::string_view(reinterpret_cast<const char*>(part + 1), labelLength);
      }
      decoded.layerName = LayerName(decoded.layer);
      decoded.geometry = &geometry_;
      sink(decoded);
    }
    // A body shorter than what was decoded is not gone back over: the walk goes on after the bytes read.
    if (pos_ < bodyEnd) pos_ = bodyEnd;
  }
}

void ReadDrawing(const std::filesystem::path& file, ncz::KindSet kinds, const ncz::EntitySink& sink) {
  NczReader reader;
  reader.Open(file);
  if (reader.Size() > 0) {
    reader.ReadFileHeader();
    reader.WalkEntities(kinds, sink);
  }
  reader.Close();
}

}  // namespace velkor
