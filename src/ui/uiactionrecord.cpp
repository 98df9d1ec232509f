/*
 * Builds a byte record, low byte first, and passes it to the replay recorder. The constructor
 * writes the head, the Put methods fill the body and drop whatever falls outside the block, Append
 * enlarges it, and Write hands it over only while a recording runs.
 */
#include "ui/uiactionrecord.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "contents/replay/replaymgr.h"

// Never shorter than the head, so the fixed indexes 0 to 5 exist.
UiActionRecord::UiActionRecord(uint16_t subCode, size_t length) : m_bytes(std::max(length, kHeadLength), 0) {
    m_bytes[0] = static_cast<uint8_t>(CReplayMgr::kUiActionPacket & 0xFF);
    m_bytes[1] = static_cast<uint8_t>(CReplayMgr::kUiActionPacket >> 8);
    m_bytes[2] = static_cast<uint8_t>(subCode & 0xFF);
    m_bytes[3] = static_cast<uint8_t>(subCode >> 8);
    SetLength();
}

void UiActionRecord::SetLength() {
    // The field has 16 bits: a longer record keeps its bytes but states 65535.
    const size_t size = std::min<size_t>(m_bytes.size(), std::numeric_limits<uint16_t>::max());
    m_bytes[4] = static_cast<uint8_t>(size & 0xFF);
    m_bytes[5] = static_cast<uint8_t>(size >> 8);
}

void UiActionRecord::PutU8(size_t at, uint8_t v) {
    if (at < m_bytes.size()) m_bytes[at] = v;
}

void UiActionRecord::PutU16(size_t at, uint16_t v) {
    PutU8(at, static_cast<uint8_t>(v));
    PutU8(at + 1, static_cast<uint8_t>(v >> 8));
}

void UiActionRecord::PutI32(size_t at, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    // For example, -2 is stored as FE FF FF FF.
    for (size_t i = 0; i < 4; ++i) PutU8(at + i, static_cast<uint8_t>(u >> (8 * i)));
}

void UiActionRecord::PutText(size_t at, std::string_view text, size_t n) {
    // Writes no padding itself: the zeros after a short text are those already in the block.
    PutBytes(at, text.data(), std::min(text.size(), n));
}

void UiActionRecord::PutBytes(size_t at, const void* bytes, size_t n) {
    // An empty text may carry a null pointer, which must not reach memcpy; the bound on at keeps
    // the subtraction below from wrapping.
    if (at >= m_bytes.size() || n == 0) return;
    std::memcpy(m_bytes.data() + at, bytes, std::min(n, m_bytes.size() - at));
}

void UiActionRecord::Append(const void* bytes, size_t n) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    // The source must not lie inside this record, since insert may move the storage.
    m_bytes.insert(m_bytes.end(), p, p + n);
    SetLength();
}

bool UiActionRecord::IsRecording() {
    CReplayMgr* replay = InstanceCReplayMgr();
    return replay && replay->GetPlayState() == CReplayMgr::STATE_RECORDING;
}

bool UiActionRecord::Write(Stamp stamp) const {
    CReplayMgr* replay = InstanceCReplayMgr();
    if (!replay || !IsRecording()) return false;
    return replay->RecordPacketBuffer(m_bytes, stamp);
}
