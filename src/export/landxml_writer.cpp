// The LandXML writer: a stack of open elements over the caller's string or stream.
#include "export/landxml_writer.h"

#include <stdexcept>

#include "base/line_list.h"
#include "export/xml_text.h"
#include "platform/platform.h"

namespace velkor {
namespace {

// ConventionOf returns references to these constants, so a writer's convention_ stays valid for
// its whole life.
constexpr LandXmlConvention kLandXml10 = {
    "1.0",
    "http://www.landxml.org/schema/LandXML-1.0",
    "http://www.landxml.org/schema/LandXML-1.0/LandXML-1.0.xsd",
};

constexpr LandXmlConvention kLandXml12 = {
    "1.2",
    "http://www.landxml.org/schema/LandXML-1.2",
    "http://www.landxml.org/schema/LandXML-1.2/LandXML-1.2.xsd",
};

// The name goes out as given and only the value is escaped, inside double quotes.
void AppendAttribute(std::string& out, std::string_view name, std::string_view value) {
  out += name;
  out += "=\"";
  AppendXmlEscaped(out, value);
  out += '"';
}

}  // namespace

// V1_0, and any value outside the enum, falls through to 1.0.
const LandXmlConvention& ConventionOf(LandXmlVersion version) {
  switch (version) {
    case LandXmlVersion::V1_0:
      break;
    case LandXmlVersion::V1_2:
      return kLandXml12;
  }
  return kLandXml10;
}

// The writer appends straight into the caller's string, which must outlive it; stream_ stays null,
// so nothing is buffered or drained.
LandXmlWriter::LandXmlWriter(std::string& document, int depth, LandXmlVersion version)
    : out_(&document), depth_(depth), convention_(ConventionOf(version)) {}

LandXmlWriter::LandXmlWriter(std::ostream& document, int depth, LandXmlVersion version)
    : out_(&buffer_), stream_(&document), depth_(depth), convention_(ConventionOf(version)) {
  // The buffer is reserved for one 1 MiB chunk plus slack, because EndLine and Splice drain only
  // once the chunk size is reached.
  buffer_.reserve(kChunk + 4096);
}

LandXmlWriter::~LandXmlWriter() {
  if (stream_ != nullptr) Drain();
}

void LandXmlWriter::OpenLandXml(std::string_view date, std::string_view time) {
  std::string& out = *out_;
  // The root is pushed onto open_, so Finish throws unless Close("LandXML") follows, and depth_
  // rises so children stand one tab in.
  out += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";
  // The root's attributes keep the three lines our documents have always given them.
  out += "<LandXML ";
  AppendAttribute(out, "xmlns", convention_.nameSpace);
  out += ' ';
  AppendAttribute(out, "xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
  out += "\r\n";
  AppendAttribute(out, "xsi:schemaLocation",
                  std::string(convention_.nameSpace) + " " + std::string(convention_.schemaLocation));
  out += "\r\n";
  AppendAttribute(out, "date", date);
  out += ' ';
  AppendAttribute(out, "time", time);
  out += ' ';
  AppendAttribute(out, "version", convention_.version);
  out += ">\r\n";
  open_.emplace_back("LandXML");
  ++depth_;
}

void LandXmlWriter::StartTag(std::string_view tag, XmlAttributes attributes, int indent) {
  std::string& out = *out_;
  // Only the indent and the start tag are written here; each caller ends the line itself.
  out.append(static_cast<std::size_t>(indent), '\t');
  out += '<';
  out += tag;
  for (const XmlAttribute& attribute : attributes) {
    out += ' ';
    AppendAttribute(out, attribute.name, attribute.value);
  }
  out += '>';
}

void LandXmlWriter::Open(std::string_view tag, XmlAttributes attributes) {
  StartTag(tag, attributes, depth_);
  EndLine();
  open_.emplace_back(tag);
  ++depth_;
}

// Only depth_ rises by one, so at depth 3 the start tag gets 4 tabs, the children 4 tabs, and the
// end tag 3 tabs.
void LandXmlWriter::OpenIndentedAsChild(std::string_view tag, XmlAttributes attributes) {
  StartTag(tag, attributes, depth_ + 1);
  EndLine();
  open_.emplace_back(tag);
  ++depth_;
}

void LandXmlWriter::Close(std::string_view tag) {
  if (open_.empty() || open_.back() != tag) {
    throw std::logic_error("LandXML: </" + std::string(tag) + "> closes " +
                           (open_.empty() ? std::string("nothing") : "<" + open_.back() + ">"));
  }
  // Popping and decrementing before BeginLine puts the end tag at the depth its Open had.
  open_.pop_back();
  --depth_;
  std::string& out = BeginLine();
  out += "</";
  out += tag;
  out += '>';
  EndLine();
}

void LandXmlWriter::Element(std::string_view tag, XmlAttributes attributes, std::string_view text) {
  StartTag(tag, attributes, depth_);
  std::string& out = *out_;
  AppendXmlEscaped(out, text);
  out += "</";
  out += tag;
  out += '>';
  EndLine();
}

void LandXmlWriter::Splice(std::string_view lines, int depth) {
  // A spliced part keeps its own indentation, so it must have been written at exactly this depth.
  if (depth != depth_) {
    throw std::logic_error("LandXML: lines written " + std::to_string(depth) + " deep spliced in " +
                           std::to_string(depth_) + " deep");
  }
  // Line ends may grow from one byte to two.
  out_->reserve(out_->size() + lines.size() + lines.size() / 16);
  AppendCrLfLines(*out_, lines);
  if (stream_ != nullptr && out_->size() >= kChunk) Drain();
}

void LandXmlWriter::Reserve(std::size_t bytes) {
  // A stream document is drained in chunks, so nothing is reserved; a string document reserves
  // room and advises large pages over its unused capacity.
  if (stream_ != nullptr) return;
  out_->reserve(out_->size() + bytes);
  platform::AdviseLargePages(out_->data() + out_->size(), out_->capacity() - out_->size());
}

void LandXmlWriter::Finish() {
  if (!open_.empty()) throw std::logic_error("LandXML: <" + open_.back() + "> is never closed");
  if (stream_ != nullptr) Drain();
}

void LandXmlWriter::Drain() {
  // The stream's state is not checked here.
  stream_->write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
}

}  // namespace velkor
