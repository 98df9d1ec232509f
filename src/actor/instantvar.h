#pragma once
// Small per-object values kept under an int key: a render object's instant
// values and the client data's user values. A key never set reads as 0.
#include <cstdint>
#include <map>

class CInstantVar {
public:
    CInstantVar() = default;
    virtual ~CInstantVar() = default;

    // The value under the key, 0 when absent.
    int64_t GetValue(int32_t key) const;
    // Inserts or overwrites. The third argument is passed by some callers and
    // carries nothing.
    void SetValue(int32_t key, int64_t value, int32_t unused = 0);
    // The stored value, or null when the key is absent (an absent key and a
    // stored 0 read alike through GetValue).
    const int64_t* Find(int32_t key) const;
    void Clear() { m_values.clear(); }
    bool Empty() const { return m_values.empty(); }
    const std::map<int32_t, int64_t>& Values() const { return m_values; }

private:
    std::map<int32_t, int64_t> m_values;
};
