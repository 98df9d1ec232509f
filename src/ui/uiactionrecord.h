#pragma once
// One record of the windows' own actions in a replay being recorded: the
// pseudo packet id, a sub-code and the total length head every record; the
// body is written at fixed offsets into a zero-filled block.
#include <cstdint>
#include <string_view>
#include <vector>

class UiActionRecord {
public:
    // Sub-codes and lengths (head included) of the records the windows write.
    enum : uint16_t {
        kCommand = 900,
        kItemDrop = 901,
        kEditTexts = 902,
        kShopTitle = 907,
        kUiEvent = 911,
        kQuestCommand = 913,
    };
    static constexpr size_t kHeadLength = 6;
    static constexpr size_t kCommandLength = 26;
    static constexpr size_t kItemDropLength = 401;
    static constexpr size_t kShopTitleLength = 114;
    static constexpr size_t kQuestCommandLength = 30;
    // How the recorder stamps the record.
    enum Stamp : char { kTimed = '*', kUntimed = ')' };

    UiActionRecord(uint16_t subCode, size_t length);

    void PutU8(size_t at, uint8_t v);
    void PutU16(size_t at, uint16_t v);
    void PutI32(size_t at, int32_t v);
    // A text cut to n bytes, zero-padded.
    void PutText(size_t at, std::string_view text, size_t n);
    void PutBytes(size_t at, const void* bytes, size_t n);
    // Grows the record by bytes at its end (the length field follows).
    void Append(const void* bytes, size_t n);

    // Whether a replay is being recorded now.
    static bool IsRecording();
    // Hands the record to the recorder; false when nothing was written.
    bool Write(Stamp stamp) const;
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    void SetLength();
    std::vector<uint8_t> m_bytes;
};
