#pragma once
// A file name lower-cased (A to Z only, every byte) with its 32-bit hash: the
// key of the archive tables and of the resource cache.
#include <cstddef>
#include <cstdint>
#include <string_view>

class CHashedName {
public:
    // The text holds at most this many characters; longer names do not fit
    // (callers refuse them, see Fits) and Set keeps only the first ones.
    static constexpr size_t kMaxLength = 251;

    CHashedName() { Set(std::string_view()); }
    explicit CHashedName(std::string_view name) { Set(name); }
    explicit CHashedName(const char* name) { Set(name ? std::string_view(name) : std::string_view()); }

    // Copies the name (up to its first zero byte), lower-cases it and hashes it.
    void Set(std::string_view name);

    uint32_t GetHash() const { return m_hash; }
    const char* GetText() const { return m_text; }
    std::string_view View() const;

    // Whether a name (up to its first zero byte) fits whole.
    static bool Fits(std::string_view name);
    // The hash of an already lower-cased text.
    static uint32_t Hash(std::string_view lowered);

    friend bool operator<(const CHashedName& a, const CHashedName& b);
    friend bool operator==(const CHashedName& a, const CHashedName& b);

private:
    uint32_t m_hash = 0;
    char m_text[kMaxLength + 1] = {};
};

// Ordering for maps keyed by a pointer to a name held elsewhere.
struct CHashedNamePtrLess {
    bool operator()(const CHashedName* a, const CHashedName* b) const { return *a < *b; }
};
