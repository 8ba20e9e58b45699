// The one way into a LandXML document: elements opened and closed in one place, every attribute and
// text escaped in one place, lines indented by tabs for their depth and ended by CR LF, and what the
// root says taken from the version written.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

enum class LandXmlVersion { V1_0, V1_2 };

// What differs from one LandXML version to the next, as the root element states it.
struct LandXmlConvention {
  std::string_view version;         // the root's version attribute
  std::string_view nameSpace;       // the default namespace
  std::string_view schemaLocation;  // the schema beside it in xsi:schemaLocation
};

const LandXmlConvention& ConventionOf(LandXmlVersion version);

struct XmlAttribute {
  std::string_view name;
  std::string_view value;  // as it should read, before escaping
};

using XmlAttributes = std::initializer_list<XmlAttribute>;

// Writes into a document the caller owns: a string it appends to, or a stream it hands large pieces
// to. `depth` is where the first line stands, for a part written apart from the document it joins.
// Closing an element other than the innermost open one, or finishing with one still open, is a fault
// of this program and throws std::logic_error.
class LandXmlWriter {
 public:
  explicit LandXmlWriter(std::string& document, int depth = 0, LandXmlVersion version = LandXmlVersion::V1_0);
  explicit LandXmlWriter(std::ostream& document, int depth = 0, LandXmlVersion version = LandXmlVersion::V1_0);
  // Hands what is buffered to the stream; it checks nothing, as it may run while an error unwinds.
  ~LandXmlWriter();
  LandXmlWriter(const LandXmlWriter&) = delete;
  LandXmlWriter& operator=(const LandXmlWriter&) = delete;

  // The XML declaration and the LandXML start tag, with the version's namespace and schema.
  void OpenLandXml(std::string_view date, std::string_view time);

  // "<tag a="v">" on a line of its own; what follows stands one deeper until Close(tag).
  void Open(std::string_view tag, XmlAttributes attributes = {});
  // The same with the start tag one tab deeper than the element stands: the cross sections' vertex
  // connections have always been laid out so.
  void OpenIndentedAsChild(std::string_view tag, XmlAttributes attributes = {});
  void Close(std::string_view tag);
  // "<tag a="v">text</tag>" on one line; no text gives "<tag a="v"></tag>".
  void Element(std::string_view tag, XmlAttributes attributes, std::string_view text);
  void Element(std::string_view tag, std::string_view text) { Element(tag, {}, text); }

  // The fast path for parts of millions of lines: BeginLine indents and gives the line to append
  // markup to, which must need no escaping; EndLine ends it.
  std::string& BeginLine() {
    out_->append(static_cast<std::size_t>(depth_), '\t');
    return *out_;
  }
  void EndLine() {
    out_->append("\r\n");
    if (stream_ != nullptr && out_->size() >= kChunk) Drain();
  }

  // Lines written earlier by another writer standing at `depth`, each ended by CR LF whatever ending
  // it had; the writer must stand there too.
  void Splice(std::string_view lines, int depth);
  // Room for `bytes` more, asked for once before a large part so that a string document never moves.
  void Reserve(std::size_t bytes);

  // Checks that every element opened has been closed and hands the rest to the stream.
  void Finish();

  int depth() const { return depth_; }
  const LandXmlConvention& convention() const { return convention_; }

 private:
  static constexpr std::size_t kChunk = std::size_t{1} << 20;

  void StartTag(std::string_view tag, XmlAttributes attributes, int indent);
  void Drain();

  std::string buffer_;              // a stream document's lines not yet handed over
  std::string* out_;                // where lines go: the caller's string or buffer_
  std::ostream* stream_ = nullptr;  // the caller's stream, if that is the document
  int depth_;
  const LandXmlConvention& convention_;
  std::vector<std::string> open_;  // the elements open, innermost last
};

}  // namespace velkor
