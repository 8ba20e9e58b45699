// The LandXML writer: nesting by tabs, escaping of attributes and texts, the root of each version,
// and the faults of a caller that closes the wrong element or leaves one open.
#include "export/landxml_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>

#include "test_support.h"

namespace velkor {
namespace {

// depth is passed to the writer's constructor, and write runs against both a string writer and a
// stream writer.
struct WriterCase {
  const char* scenario;
  int depth;  // where the first line stands
  std::function<void(LandXmlWriter&)> write;
  std::vector<std::string> lines;
};

TEST(LandXmlWriter, NestsAndEscapes) {
  const WriterCase cases[] = {
      {"elements nest one tab deeper",
       0,
       [](LandXmlWriter& x) {
         x.Open("A", {{"name", "1"}});
         x.Open("B");
         x.Element("C", "text ");
         x.Close("B");
         x.Close("A");
       },
       {"<A name=\"1\">", "\t<B>", "\t\t<C>text </C>", "\t</B>", "</A>"}},
      {"a part starts where it will stand",
       3,
       [](LandXmlWriter& x) {
         x.Open("CrossSects");
         x.Close("CrossSects");
       },
       {"\t\t\t<CrossSects>", "\t\t\t</CrossSects>"}},
      {"attributes and texts escaped, blanks kept",
       1,
       [](LandXmlWriter& x) {
         // Attributes escape &, <, > and the double quote, and keep their blanks. Texts escape &,
         // < and >, pass the byte \xDE through and write the control byte \x01 as ?.
         x.Element("P", {{"code", "K&1 <\"a\">"}, {"desc", " x "}}, "\xDE<1>&\x01");
         x.Element("Q", {{"name", ""}}, "");
       },
       {"\t<P code=\"K&amp;1 &lt;&quot;a&quot;&gt;\" desc=\" x \">\xDE&lt;1&gt;&amp;?</P>", "\t<Q name=\"\"></Q>"}},
      {"a start tag indented as its child",
       6,
       [](LandXmlWriter& x) {
         // OpenIndentedAsChild puts the start tag one tab deeper than the depth it opens at. At
         // depth 6 it has seven tabs, its child has seven too, and the close comes back to six.
         x.OpenIndentedAsChild("Feature", {{"code", "c"}});
         x.Element("Feature", "");
         x.Close("Feature");
       },
       {"\t\t\t\t\t\t\t<Feature code=\"c\">", "\t\t\t\t\t\t\t<Feature></Feature>", "\t\t\t\t\t\t</Feature>"}},
      {"raw lines at the depth, spliced lines as written",
       2,
       [](LandXmlWriter& x) {
         // BeginLine hands back the line already indented to the depth for the caller to append
         // to, and EndLine ends it.
         x.BeginLine() += "<F>1 2 3</F>";
         x.EndLine();
         // Splice takes \n or \r as separators and writes each line as given, ending in CRLF. Its
         // second argument must equal the current depth.
         x.Splice("\t\t<G/>\n\t\t<H/>\r\t\t<I/>", 2);
       },
       {"\t\t<F>1 2 3</F>", "\t\t<G/>", "\t\t<H/>", "\t\t<I/>"}},
      {"the root of LandXML 1.0",
       0,
       [](LandXmlWriter& x) {
         // OpenLandXml writes the declaration and the LandXML 1.0 root over four lines, with date
         // and time as passed.
         x.OpenLandXml("2014-09-10", "09:04:48");
         x.Close("LandXML");
       },
       {"<?xml version=\"1.0\" encoding=\"utf-8\"?>",
        "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.0\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"",
        "xsi:schemaLocation=\"http://www.landxml.org/schema/LandXML-1.0 "
        "http://www.landxml.org/schema/LandXML-1.0/LandXML-1.0.xsd\"",
        "date=\"2014-09-10\" time=\"09:04:48\" version=\"1.0\">", "</LandXML>"}},
  };
  // Every case closes what it opens, so after Finish the depth is back where it started.
  for (const auto& c : cases) {
    // The same lines whether the document is a string or a stream.
    std::string text;
    std::ostringstream stream;
    LandXmlWriter toText(text, c.depth), toStream(stream, c.depth);
    c.write(toText);
    c.write(toStream);
    toText.Finish();
    toStream.Finish();
    // Each expected line ends in CRLF, as test::CrLf builds it.
    EXPECT_EQ(text, test::CrLf(c.lines)) << c.scenario;
    EXPECT_EQ(stream.str(), text) << c.scenario;
    EXPECT_EQ(toText.depth(), c.depth) << c.scenario;
  }
}

TEST(LandXmlWriter, RefusesWhatWouldBreakTheNesting) {
  // Each misuse must throw std::logic_error from a writer that starts at depth 1.
  const std::pair<const char*, std::function<void(LandXmlWriter&)>> cases[] = {
      {"closing an element that is not the innermost",
       [](LandXmlWriter& x) {
         x.Open("Alignment");
         x.Open("CoordGeom");
         x.Close("Alignment");
       }},
      {"closing with nothing open", [](LandXmlWriter& x) { x.Close("Alignment"); }},
      {"finishing with an element open",
       [](LandXmlWriter& x) {
         x.Open("Alignments");
         x.Finish();
       }},
      {"splicing lines written at another depth",
       [](LandXmlWriter& x) {
         x.Open("Alignments");
         // With Alignments open the depth is 2, so lines written for depth 3 are refused.
         x.Splice("\t\t\t<CrossSects>\r\n", 3);
       }},
  };
  for (const auto& [scenario, write] : cases) {
    std::string text;
    LandXmlWriter x(text, 1);
    EXPECT_THROW(write(x), std::logic_error) << scenario;
  }
}

}  // namespace
}  // namespace velkor
