#include "base/xmlnode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Doc {
    CXmlNode doc{"XMLDocument"};
    bool loaded = false;
    explicit Doc(const std::string& text) { loaded = doc.Load(text.data(), text.data() + text.size()); }
    CXmlNode* Top(const char* name) { return doc.FirstChild(name); }
};

std::string TextOf(const std::string& xml, const char* name = "a") {
    Doc d(xml);
    CXmlNode* node = d.Top(name);
    return node ? node->GetText() : std::string("<missing>");
}

}  // namespace

TEST(XmlNode, SiblingsAreWalkedByName) {
    Doc d("<?xml version=\"1.0\"?>\r\n<a>\r\n <b>1</b>\r\n <c>x</c>\r\n <b>2</b>\r\n</a>");
    ASSERT_TRUE(d.loaded);
    CXmlNode* a = d.Top("a");
    ASSERT_NE(a, nullptr);
    CXmlNode* b = a->FirstChild("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetText(), "1");
    CXmlNode* b2 = b->NextSibling("b");
    ASSERT_NE(b2, nullptr);
    EXPECT_EQ(b2->GetText(), "2");
    EXPECT_EQ(b2->NextSibling("b"), nullptr);
    EXPECT_EQ(a->FirstChild("c")->GetText(), "x");
    EXPECT_EQ(a->FirstChild("B"), nullptr);  // names are case-sensitive
}

TEST(XmlNode, TextRules) {
    struct Case {
        const char* xml;
        const char* text;
    };
    const Case cases[] = {
        {"<a>x<b>y</b>z</a>", "xz"},                         // child texts left out
        {"<a> 6900 </a>", " 6900 "},                         // spaces kept
        {"<a>\r\n\t1\r\n</a>", "\t1"},                       // line ends dropped
        {"<a>1&lt;2&amp;3&quot;</a>", "1<2&3"},              // three entities, others give nothing
        {"<a>&gt</a>", ">"},                                 // no ";": consumed to the end
        {"<a>1<b/>2</a>", "1"},                              // an empty element ends the text
        {"<a>x<!-- note -->y</a>", "x"},                     // so does a comment
        {"<a/>", ""},
        {"<a >v</a>", "v"},                                  // blank in the start tag
        {"<a id=\"7\" k='2'>v</a>", "v"},                    // attributes ignored
        {"<a>open", "open"},                                 // missing end tag: runs to the end
        {"<a>x<b>y", "x"},                                   // a child without end swallows the rest
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextOf(c.xml), c.text) << c.xml;
    }
}

TEST(XmlNode, RegistrationWebKeepsAmpersands) {
    Doc d("<c><registrationweb>http://h/r?a=1&b=2</registrationweb><port>1&amp;2</port></c>");
    CXmlNode* c = d.Top("c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->FirstChild("registrationweb")->GetText(), "http://h/r?a=1&b=2");
    EXPECT_EQ(c->FirstChild("port")->GetText(), "1&2");
}

TEST(XmlNode, EmptyElementsAreSiblingsNotParents) {
    for (const char* xml : {"<a><e/><f>1</f></a>", "<a><e /><f>1</f></a>"}) {
        Doc d(xml);
        CXmlNode* e = d.Top("a")->FirstChild("e");
        ASSERT_NE(e, nullptr) << xml;
        EXPECT_EQ(e->GetText(), "");
        EXPECT_EQ(e->FirstChild("f"), nullptr);
        ASSERT_NE(e->NextSibling("f"), nullptr);
        EXPECT_EQ(e->NextSibling("f")->GetText(), "1");
    }
}

TEST(XmlNode, StrayEndTagsArePassedOver) {
    // </a> before </b> closes nothing: b runs on to its own end tag, and the
    // text after it belongs to a again.
    Doc d("<a><b>1</a>2</b>3</a><z>9</z>");
    CXmlNode* a = d.Top("a");
    ASSERT_NE(a, nullptr);
    CXmlNode* b = a->FirstChild("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetText(), "1");
    EXPECT_EQ(a->GetText(), "3");
    ASSERT_NE(a->NextSibling("z"), nullptr);
    // Text outside every element and an entity hiding a tag are passed over.
    Doc e("junk &<x>; <y>1</y>");
    EXPECT_EQ(e.Top("x"), nullptr);
    ASSERT_NE(e.Top("y"), nullptr);
}

TEST(XmlNode, EmptyOrBrokenInputGivesNoElements) {
    for (const std::string& xml : {std::string(), std::string("plain text"), std::string("<!-- only"),
                                  std::string("<"), std::string("</a>"), std::string("<?x?>")}) {
        Doc d(xml);
        EXPECT_EQ(d.loaded, xml == "<") << xml;  // a lone "<" opens an element without a name
    }
    // Reloading replaces the tree; Clear empties it.
    Doc d("<a>1</a>");
    std::string second = "<b>2</b>";
    EXPECT_TRUE(d.doc.Load(second.data(), second.data() + second.size()));
    EXPECT_EQ(d.Top("a"), nullptr);
    EXPECT_EQ(d.Top("b")->GetText(), "2");
    d.doc.Clear();
    EXPECT_EQ(d.Top("b"), nullptr);
}

TEST(XmlNode, DeepAndWideDocumentsDoNotExhaustTheStack) {
    std::string deep;
    for (int i = 0; i < 200000; ++i) deep += "<a>";
    Doc d(deep);
    EXPECT_TRUE(d.loaded);
    std::string wide;
    for (int i = 0; i < 200000; ++i) wide += "<b/>";
    Doc w("<a>" + wide + "</a>");
    EXPECT_TRUE(w.loaded);
    EXPECT_EQ(w.Top("a")->GetText(), "");
}

namespace {
// Walks every node of a tree (iteratively) and asks for its text.
size_t WalkAll(CXmlNode& doc) {
    size_t nodes = 0;
    std::vector<CXmlNode*> work{&doc};
    while (!work.empty()) {
        CXmlNode* node = work.back();
        work.pop_back();
        ++nodes;
        (void)node->GetText();
        for (CXmlNode* c = node->FirstChild("a"); c; c = c->NextSibling("a")) work.push_back(c);
        for (CXmlNode* c = node->FirstChild("b"); c; c = c->NextSibling("b")) work.push_back(c);
    }
    return nodes;
}
}  // namespace

TEST(XmlNode, RandomMarkupNeverReadsOutsideTheBuffer) {
    // Short texts from the bytes that steer the parser, in every mix.
    const char alphabet[] = {'<', '>', '/', '!', '?', '&', ';', ' ', 'a', 'b', '\r', '\n', 'l', 't', 0};
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const size_t length = next() % 40;
        for (size_t i = 0; i < length; ++i) text += alphabet[next() % sizeof(alphabet)];
        CXmlNode doc("XMLDocument");
        doc.Load(text.data(), text.data() + text.size());
        EXPECT_GE(WalkAll(doc), 1u);
    }
}
