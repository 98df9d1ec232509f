#include "base/memmapfile.h"

#include "platform/hostfile.h"
#include "platform/memmap.h"

namespace {
// Handed out for empty ranges, which need no file bytes.
constexpr uint8_t kNoBytes[8] = {};
}  // namespace

CMemMapFile::CMemMapFile(uint32_t window)
    : m_file(std::make_unique<platform::HostFile>()),
      m_window(window),
      m_alignMask(~(platform::MapGranularity() - 1u)) {}

CMemMapFile::~CMemMapFile() { Close(); }

bool CMemMapFile::Open(std::string_view path) {
    Close();
    if (!m_file->OpenRead(path)) return false;
    m_fileSize = static_cast<uint32_t>(m_file->Size());
    m_viewOffset = 0;
    m_viewSize = 0;
    // An empty file cannot be mapped: every read then goes through the fallback.
    m_mappingOk = m_fileSize != 0;
    if (!m_mappingOk) {
        m_window = 0;
        return false;
    }
    return true;
}

void CMemMapFile::Close() {
    UnmapCurrent();
    m_mappingOk = false;
    m_file->Close();
}

void CMemMapFile::UnmapCurrent() {
    if (m_view && m_window != 0) platform::UnmapFileView(m_view, m_mappedLength);
    if (m_window != 0) {
        m_view = nullptr;
        m_mappedLength = 0;
    }
}

const uint8_t* CMemMapFile::MapView(uint64_t offset, size_t length) {
    return platform::MapFileView(m_file->Descriptor(), offset, length);
}

const uint8_t* CMemMapFile::Read(uint32_t offset, uint32_t length) {
    // A damaged archive may name ranges past its end: those are refused rather
    // than clamped, so no caller ever reads beyond the file.
    if (static_cast<uint64_t>(offset) + length > m_fileSize) return nullptr;
    if (length == 0) return kNoBytes;

    if (m_window != 0) {
        if (m_view && offset >= m_viewOffset &&
            static_cast<uint64_t>(offset) + length <= static_cast<uint64_t>(m_viewOffset) + m_viewSize)
            return m_view + (offset - m_viewOffset);
        UnmapCurrent();
        const uint32_t start = offset & m_alignMask;
        const uint64_t needed = static_cast<uint64_t>(offset - start) + length;
        while (m_mappingOk && m_window != 0 && m_window >= needed) {
            const uint32_t size = static_cast<uint64_t>(start) + m_window > m_fileSize ? m_fileSize - start : m_window;
            const uint8_t* view = MapView(start, size);
            if (view) {
                m_view = view;
                m_mappedLength = size;
                m_viewOffset = start;
                m_viewSize = size;
                return view + (offset - start);
            }
            m_window /= 2;
        }
        // No window of the needed size maps: give mapping up for good.
        m_view = nullptr;
        m_mappedLength = 0;
        m_viewOffset = 0;
        m_viewSize = 0;
        m_window = 0;
    }
    return ReadFallback(offset, length);
}

const uint8_t* CMemMapFile::ReadFallback(uint32_t offset, uint32_t length) {
    if (m_fallback.size() < length) m_fallback.resize(length);
    if (m_viewSize < length) m_viewSize = length;
    m_view = m_fallback.data();
    // A read that fails is a failed read, not a buffer of stale bytes.
    if (!m_file->ReadAt(offset, m_fallback.data(), length)) return nullptr;
    return m_fallback.data();
}
