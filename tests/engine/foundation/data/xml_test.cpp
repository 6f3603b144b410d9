/*
 * Parses small XML documents and queries them by tag name, attribute, child and inner text.
 * Further tests cover elements kept after their document is gone, entities that must stay
 * unexpanded, error reports for malformed text, and nesting deep enough to exhaust the stack of a
 * recursive walk.
 */
#include "engine/data/xml.h"

#include <string>

#include <gtest/gtest.h>

namespace engine::xml {
namespace {

// The byte-order mark, the declaration and the CRLF line ends are part of the test: parsing has to
// get past the first two and fold the last.
constexpr const char* kMap =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<map width=\"3\" height=\"2\">\r\n"
    " <tileset firstgid=\"1\" name=\"t\xC3\xA9\"/>\r\n"
    " <layer name=\"floor\">\r\n"
    "  <data encoding=\"csv\">\r\n1,2,3,\r\n4,5,6\r\n</data>\r\n"
    " </layer>\r\n"
    " <layer name=\"walls\"><data>7</data></layer>\r\n"
    " <objectgroup><object name=\"a &amp; b &lt;&#65;&gt;\" empty=\"\"/></objectgroup>\r\n"
    "</map>\r\n";

TEST(XmlDocument, QueriesElementsAttributesAndText) {
    const auto doc = Document::Parse(kMap);
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->Root().Name(), "map");
    EXPECT_EQ(doc->Root().Attribute("width"), "3");
    EXPECT_FALSE(doc->Root().Attribute("missing").has_value());

    const auto layers = doc->ElementsByTagName("layer");
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0].Attribute("name"), "floor");
    EXPECT_EQ(layers[1].Attribute("name"), "walls");
    // CRLF is folded to LF.
    EXPECT_EQ(layers[0].FirstElement("data")->InnerText(), "\n1,2,3,\n4,5,6\n");

    // The search reaches below the layers and returns matches in document order, so the second
    // entry belongs to "walls".
    const auto data = doc->ElementsByTagName("data");
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[1].InnerText(), "7");
    EXPECT_EQ(doc->FirstElement("tileset")->Attribute("name"), "t\xC3\xA9");
    EXPECT_FALSE(doc->FirstElement("nothing").has_value());
    EXPECT_EQ(doc->ElementsByTagName("map").size(), 1u);  // the root counts

    const auto object = doc->FirstElement("object");
    EXPECT_EQ(object->Attribute("name"), "a & b <A>");
    // An attribute that is present but empty gives an empty string, unlike a missing one, which
    // gives no value.
    EXPECT_EQ(object->Attribute("empty"), "");
    // The tileset, two layers and the object group; the whitespace between them does not count as
    // children.
    EXPECT_EQ(doc->Root().Children().size(), 4u);
    EXPECT_EQ(doc->Root().Children("layer").size(), 2u);
}

TEST(XmlDocument, InnerTextStripsMarkup) {
    const auto doc = Document::Parse("<p>Hello <b>bold <i>and</i></b> <![CDATA[<raw>]]> end<!-- note --></p>");
    ASSERT_TRUE(doc.has_value());
    // CDATA content is kept literally, angle brackets included, while the comment adds nothing.
    EXPECT_EQ(doc->Root().InnerText(), "Hello bold and <raw> end");
}

TEST(XmlDocument, ElementsOutliveTheDocumentObject) {
    std::optional<Element> kept;
    {
        auto doc = Document::Parse("<a><b x=\"1\"/></a>");
        ASSERT_TRUE(doc.has_value());
        // The document is destroyed at the end of this block, so the element must hold on to what
        // it needs by itself.
        kept = doc->FirstElement("b");
    }
    EXPECT_EQ(kept->Attribute("x"), "1");
}

TEST(XmlDocument, NoDtdNoEntityExpansion) {
    const char* text =
        "<!DOCTYPE r [<!ENTITY xxe SYSTEM \"file:///etc/passwd\"><!ENTITY big \"BIGBIG\">]>"
        "<r a=\"&big;\">&xxe;&big;&amp;</r>";
    const auto doc = Document::Parse(text);
    ASSERT_TRUE(doc.has_value());
    // Entities declared in the DTD stay as written, in text and in attributes; only the predefined
    // &amp; is decoded. Nothing is fetched from the SYSTEM address.
    EXPECT_EQ(doc->Root().InnerText(), "&xxe;&big;&");
    EXPECT_EQ(doc->Root().Attribute("a"), "&big;");
}

TEST(XmlDocument, MalformedTextReportsAnError) {
    for (const char* bad : {"", "<a>", "<a></b>", "<a x=1/>", "just text", "<a/><b/>"}) {
        std::string error;
        EXPECT_FALSE(Document::Parse(bad, &error).has_value()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(XmlDocument, DeepNestingIsWalkedWithoutRecursion) {
    std::string text;
    // With 20000 levels, one stack frame per element could overflow the stack, in parsing as well
    // as in the queries below.
    for (int i = 0; i < 20000; ++i) text += "<n>";
    text += "deep";
    for (int i = 0; i < 20000; ++i) text += "</n>";
    const auto doc = Document::Parse(text);
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->Root().InnerText(), "deep");
    EXPECT_EQ(doc->ElementsByTagName("n").size(), 20000u);
}

}  // namespace
}  // namespace engine::xml
