/*
 * Works in one of two modes: reading walks a position through a whole-file buffer that CFileMgr
 * delivers, writing goes straight to a host file handle. An open handle decides the mode, so Read,
 * Seek and Close test IsWriting before they look at the buffer. In read mode the position must
 * stay at or below the size, because the bounds checks subtract one from the other.
 */
#include "base/file.h"

#include <cstring>

#include "base/errormsg.h"
#include "base/filemgr.h"
#include "platform/hostfile.h"

CFile::CFile() = default;

CFile::~CFile() { Close(); }

bool CFile::IsWriting() const { return m_handle && m_handle->IsOpen(); }

bool CFile::Open(const std::string& name, uint32_t mode, bool inDataFolder, bool diskOnly) {
    if (mode == MODE_READ) {
        m_name = inDataFolder ? NormalizePath(name) : name;
        m_position = 0;
        m_buffer = CFileMgr::Instance().GetData(m_name, &m_size, diskOnly);
        return m_buffer != nullptr;
    }
    if (!(mode & 1)) return false;
    m_name = name;
    if (!m_handle) m_handle = std::make_unique<platform::HostFile>();
    if (!m_handle->CreateAlways(m_name)) {
        // The box said only the file's name, not that writing it failed nor
        // why: a player could not tell a folder in the way from a full disk.
        ErrorMsg("Cannot write the file " + m_name + ":\n" + m_handle->CreateFailure(), 0);
        return false;
    }
    m_size = static_cast<uint32_t>(m_handle->Size());
    return true;
}

bool CFile::Close() {
    if (IsWriting()) return m_handle->CloseChecked();
    // The move leaves m_buffer null, so a second Close, or the destructor after Close, finds
    // nothing to free.
    if (m_buffer) return CFileMgr::Instance().FreeBuffer(std::move(m_buffer));
    return false;
}

bool CFile::Read(void* dst, uint32_t count) {
    if (IsWriting()) return m_handle->Read(dst, count) >= 0;
    if (!m_buffer) return false;
    // Comparing with the bytes left avoids a sum that could wrap: at position 8 of 10, a count of
    // 3 fails against 2.
    if (count > m_size - m_position) return false;
    if (count) std::memcpy(dst, m_buffer.get() + m_position, count);
    m_position += count;
    return true;
}

bool CFile::Seek(uint32_t distance, uint32_t method) {
    if (IsWriting()) {
        // The distance is unsigned: it never moves backwards.
        m_handle->Seek(static_cast<int64_t>(distance), static_cast<int>(method));
        return true;
    }
    if (!m_buffer) return false;
    uint32_t position = m_position;
    if (method == FILE_BEGIN)
        position = distance;
    else if (method == FILE_CURRENT)
        position = m_position + distance;
    else if (method == FILE_END)
        position = m_size + distance;
    // Beyond the end the position stops at the size and the call fails: FILE_END with distance 1
    // in a 10-byte file gives 11, kept as 10.
    if (position > m_size) {
        m_position = m_size;
        return false;
    }
    m_position = position;
    return true;
}

const uint8_t* CFile::ReadPtr(uint32_t count) {
    if (!m_buffer || count > m_size - m_position) return nullptr;
    const uint8_t* p = m_buffer.get() + m_position;
    m_position += count;
    return p;
}

bool CFile::Write(const void* src, uint32_t count) {
    if (!IsWriting()) return false;
    return m_handle->Write(src, count);
}

bool CFile::IsExist(const std::string& name, bool diskOnly) {
    return CFileMgr::Instance().IsExist(NormalizePath(name), diskOnly);
}

std::string CFile::NormalizePath(const std::string& name) {
    std::string result = "data\\" + name;
    size_t colon = result.find(':');
    // Keeps the text from the drive letter on: in "data\c:\x" the colon is at index 6, so
    // substr(5) gives "c:\x".
    if (colon != std::string::npos && colon >= 1) result = result.substr(colon - 1);
    size_t pair;
    while (result.size() >= 2 && (pair = result.find("//")) != std::string::npos) result.erase(pair, 1);
    return result;
}

bool CFile::IsSafeResourceName(std::string_view name) {
    for (const char* prefix : {kSkinFolderPath, kUnpackedSkinFolderPath}) {
        const std::string_view start(prefix);
        // A bare prefix with no name after it fails this size test, falls through to
        // IsSafeDataName and is refused for its ".." parts.
        if (name.size() > start.size() && name.compare(0, start.size(), start) == 0)
            return IsSafeDataName(name.substr(start.size()));
    }
    return IsSafeDataName(name);
}

bool CFile::IsSafeDataName(std::string_view name) {
    if (name.empty()) return true;
    if (name[0] == '\\' || name[0] == '/') return false;
    // One pass: no drive or stream colon anywhere, and no ".." between separators.
    size_t start = 0;
    // The extra round at name.size() acts as a closing separator, so the last part is checked too:
    // "a\.." is refused, while "a..b" passes.
    for (size_t i = 0; i <= name.size(); ++i) {
        const char c = i < name.size() ? name[i] : '/';
        if (c == ':') return false;
        if (c != '\\' && c != '/') continue;
        if (i - start == 2 && name[start] == '.' && name[start + 1] == '.') return false;
        start = i + 1;
    }
    return true;
}
