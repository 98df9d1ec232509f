#pragma once
// An archive file read through memory-mapped views, a large window at a time;
// falls back to plain reads into a buffer of its own when no view maps.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "base/memfile.h"

namespace platform {
class HostFile;
}

class CMemMapFile : public CMemFile {
public:
    static constexpr uint32_t kInitialWindow = 536870912;  // 512 MiB

    // The window may be set smaller (tests); views never exceed it.
    explicit CMemMapFile(uint32_t window = kInitialWindow);
    ~CMemMapFile() override;
    CMemMapFile(const CMemMapFile&) = delete;
    CMemMapFile& operator=(const CMemMapFile&) = delete;

    bool Open(std::string_view path);
    void Close();
    uint32_t GetSize() override { return m_fileSize; }
    const uint8_t* Read(uint32_t offset, uint32_t length) override;

    // Inspection for tests and diagnostics.
    uint32_t GetWindow() const { return m_window; }
    uint32_t GetViewOffset() const { return m_viewOffset; }
    uint32_t GetViewSize() const { return m_viewSize; }
    bool IsMapped() const { return m_view != nullptr && m_window != 0; }

protected:
    // Maps `length` bytes from `offset`; null on failure. Tests override it to
    // make mappings fail.
    virtual const uint8_t* MapView(uint64_t offset, size_t length);

private:
    void UnmapCurrent();
    const uint8_t* ReadFallback(uint32_t offset, uint32_t length);

    std::unique_ptr<platform::HostFile> m_file;
    bool m_mappingOk = false;
    uint32_t m_fileSize = 0;
    uint32_t m_viewOffset = 0;
    uint32_t m_viewSize = 0;
    uint32_t m_window = kInitialWindow;
    uint32_t m_alignMask = 0;
    const uint8_t* m_view = nullptr;
    size_t m_mappedLength = 0;
    std::vector<uint8_t> m_fallback;
};
