#pragma once
// The client's small XML reader. A document copies the file's bytes into one
// buffer and builds the element tree over it in one pass; names are cut in
// place in the buffer and texts are built on request. It knows elements, end
// tags, empty-element tags and the entities &lt; &gt; &amp;, and passes over
// everything else (attributes, comments, declarations). It never reports an
// error: malformed input gives a different tree.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

class CXmlNode {
public:
    // A document is a node named "XMLDocument" that owns the buffer.
    constexpr explicit CXmlNode(const char* name) : m_name(name) {}
    ~CXmlNode();
    CXmlNode(const CXmlNode&) = delete;
    CXmlNode& operator=(const CXmlNode&) = delete;

    // Document only: drops every element and the buffer.
    void Clear();
    // Document only: replaces the content by a parse of the bytes; true when
    // the document has an element at its top level.
    bool Load(const char* begin, const char* end);

    // The first child named `name` (byte-wise, case-sensitive), or null.
    CXmlNode* FirstChild(const char* name) const;
    // The next node after this one in its sibling chain named `name`, or null.
    CXmlNode* NextSibling(const char* name) const;
    // The element's text without its child elements; computed once and kept.
    const std::string& GetText();

    const char* Name() const { return m_name; }

private:
    friend class CXmlParser;

    const char* m_name;
    const char* m_start = nullptr;    // the "<" of the start tag; null for <a/>
    const char* m_content = nullptr;  // the byte after the start tag's ">"
    const char* m_end = nullptr;      // the byte after the end tag's ">"; null when missing
    const char* m_bufferEnd = nullptr;  // the document's terminating zero
    // Made on first use: an empty member keeps the constructor a constant
    // initialiser with every standard library.
    std::optional<std::string> m_text;
    std::unique_ptr<CXmlNode> m_nextSibling;
    std::unique_ptr<CXmlNode> m_firstChild;
    std::unique_ptr<char[]> m_buffer;  // document only
};
