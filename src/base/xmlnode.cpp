/*
 * Turns a document's bytes into a tree of elements whose names and positions point into one
 * buffer. Load copies the bytes, and the parser walks them once, cutting names in place and noting
 * where elements begin and end. GetText reads the same buffer again between those positions, so
 * the buffer must stay as parsed for as long as the nodes are used. Both passes ask the same rule
 * about entities, which keeps them in step.
 */
#include "base/xmlnode.h"

#include <cstring>
#include <vector>

namespace {

// Gives null for an empty range too, so a search may start at or past the end.
const char* Find(const char* from, const char* end, char c) {
    if (from >= end) return nullptr;
    return static_cast<const char*>(std::memchr(from, c, static_cast<size_t>(end - from)));
}

bool IsNameEnd(char c) { return c == '\t' || c == ' ' || c == '/' || c == '>'; }

// A "registrationweb" element keeps "&" as a plain character: its text "a=1&b=2" comes out whole,
// while in another element the "&" would start an entity.
bool TakesEntities(const CXmlNode& node) { return std::strcmp(node.Name(), "registrationweb") != 0; }

}  // namespace

// Builds the tree of a document over its buffer. The walk keeps the open
// elements on a stack of its own, so deep nesting in a file cannot exhaust the
// program's stack.
class CXmlParser {
public:
    static void Parse(CXmlNode& doc, char* begin, char* end) {
        struct Open {
            CXmlNode* node;
            CXmlNode* lastChild;
        };
        std::vector<Open> open{{&doc, nullptr}};
        char* p = begin;
        while (p < end) {
            // This reference points into the vector, so push_back and pop_back end its use; both
            // are followed by a new turn of the loop.
            Open& top = open.back();
            if (*p == '<') {
                if (p + 1 < end && p[1] == '/') {
                    // The ">" is looked up before CutName, which may overwrite that very byte with
                    // the zero.
                    const char* close = Find(p + 2, end, '>');
                    char* after = close ? const_cast<char*>(close) + 1 : end;
                    char* name = p + 2;
                    CutName(name, end);
                    // An end tag closes only the innermost open element; any
                    // other end tag is passed over.
                    if (open.size() > 1 && std::strcmp(name, top.node->m_name) == 0) {
                        top.node->m_end = after;
                        open.pop_back();
                    }
                    p = after;
                    continue;
                }
                if (p + 1 < end && (p[1] == '?' || p[1] == '!')) {
                    const char* close = Find(p + 2, end, '>');
                    p = close ? const_cast<char*>(close) + 1 : end;
                    continue;
                }
                const char* closeFound = Find(p + 1, end, '>');
                // Without a ">" the tag reaches to the end of the buffer and the walk stops after
                // it.
                char* close = closeFound ? const_cast<char*>(closeFound) : end - 1;
                if (close < p) close = p;
                // Read before CutName as well: in "<a/>" the zero lands on the "/".
                const bool empty = close > p + 1 && close[-1] == '/';
                char* name = p + 1;
                CutName(name, end);
                auto child = std::make_unique<CXmlNode>(name);
                CXmlNode* node = child.get();
                node->m_bufferEnd = end;
                if (top.lastChild) {
                    top.lastChild->m_nextSibling = std::move(child);
                } else {
                    top.node->m_firstChild = std::move(child);
                }
                top.lastChild = node;
                p = close + 1;
                // An empty-element tag is never opened, so it gets no children, and its null
                // m_start tells GetText that it has no text.
                if (!empty) {
                    node->m_start = name - 1;
                    node->m_content = p;
                    open.push_back({node, nullptr});
                }
                continue;
            }
            // An entity is skipped up to its ";", and without one the walk ends here.
            if (*p == '&' && TakesEntities(*top.node)) {
                const char* semi = Find(p + 1, end, ';');
                p = semi ? const_cast<char*>(semi) + 1 : end;
                continue;
            }
            ++p;
        }
    }

private:
    // Ends the name at its first blank, "/" or ">" by writing a zero there.
    static void CutName(char* name, char* end) {
        // A name that runs to the end needs no zero of its own, since Load puts one behind the
        // last byte.
        char* q = name;
        while (q < end && *q != '\0' && !IsNameEnd(*q)) ++q;
        if (q < end) *q = '\0';
    }
};

CXmlNode::~CXmlNode() {
    // Long sibling chains and deep trees are taken apart one node at a time
    // instead of by recursive destructors.
    std::vector<std::unique_ptr<CXmlNode>> work;
    if (m_firstChild) work.push_back(std::move(m_firstChild));
    if (m_nextSibling) work.push_back(std::move(m_nextSibling));
    while (!work.empty()) {
        // Its links are moved to the work list first, so the node's own destructor finds nothing
        // left to descend into.
        std::unique_ptr<CXmlNode> node = std::move(work.back());
        work.pop_back();
        if (node->m_firstChild) work.push_back(std::move(node->m_firstChild));
        if (node->m_nextSibling) work.push_back(std::move(node->m_nextSibling));
    }
}

// The elements go before the buffer that their names point into. The document's own name is not in
// the buffer and stays.
void CXmlNode::Clear() {
    std::unique_ptr<CXmlNode> children = std::move(m_firstChild);
    children.reset();
    m_buffer.reset();
    m_start = m_content = m_end = m_bufferEnd = nullptr;
    m_text.reset();
}

// A null or reversed range counts as an empty document and gives false. The old buffer is released
// before the copy, so the bytes must not come from this document itself.
bool CXmlNode::Load(const char* begin, const char* end) {
    Clear();
    size_t length = (begin && end > begin) ? static_cast<size_t>(end - begin) : 0;
    m_buffer = std::make_unique<char[]>(length + 1);
    if (length) std::memcpy(m_buffer.get(), begin, length);
    m_buffer[length] = '\0';
    m_start = m_content = m_buffer.get();
    m_end = m_bufferEnd = m_buffer.get() + length;
    CXmlParser::Parse(*this, m_buffer.get(), m_buffer.get() + length);
    return m_firstChild != nullptr;
}

CXmlNode* CXmlNode::FirstChild(const char* name) const {
    CXmlNode* child = m_firstChild.get();
    if (child && std::strcmp(child->m_name, name) != 0) child = child->NextSibling(name);
    return child;
}

CXmlNode* CXmlNode::NextSibling(const char* name) const {
    for (CXmlNode* node = m_nextSibling.get(); node; node = node->m_nextSibling.get()) {
        if (std::strcmp(node->m_name, name) == 0) return node;
    }
    return nullptr;
}

// Walks from the content to the element's end, jumping over child elements. For "a&lt;b<c>x</c>d"
// the result is "a<bd". A non-empty result is returned as it is on later calls.
const std::string& CXmlNode::GetText() {
    if (!m_text) m_text.emplace();
    std::string& text = *m_text;
    if (!text.empty() || !m_start) return text;
    const char* stop = m_end ? m_end : m_bufferEnd;
    const bool entities = TakesEntities(*this);
    const CXmlNode* child = m_firstChild.get();
    const char* p = m_content;
    while (p < stop) {
        while (child && (!child->m_start || child->m_start < p)) child = child->m_nextSibling.get();
        if (child && child->m_start == p) {
            // A child element and its text are not part of this text.
            p = child->m_end ? child->m_end : m_bufferEnd;
            child = child->m_nextSibling.get();
            continue;
        }
        const char c = *p;
        // A "<" that starts no opened child ends the text; normally this is the element's own end
        // tag.
        if (c == '<') break;
        // Line breaks are dropped, not turned into blanks.
        if (c == '\r' || c == '\n') {
            ++p;
            continue;
        }
        if (c == '&' && entities) {
            auto startsWith = [&](const char* word) {
                size_t n = std::strlen(word);
                return static_cast<size_t>(stop - (p + 1)) >= n && std::memcmp(p + 1, word, n) == 0;
            };
            // Only the beginning of the entity is compared. An unknown one adds nothing, and the
            // text goes on after its ";".
            if (startsWith("lt")) {
                text += '<';
            } else if (startsWith("gt")) {
                text += '>';
            } else if (startsWith("amp")) {
                text += '&';
            }
            const char* semi = Find(p + 1, stop, ';');
            p = semi ? semi + 1 : stop;
            continue;
        }
        text += c;
        ++p;
    }
    return text;
}
