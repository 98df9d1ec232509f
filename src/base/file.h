#pragma once
// A file read whole into memory (from the archives or the disk) and walked
// with a read position, or a file on disk opened for writing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class HostFile;
}

// The program's skin folders seen from a resource type's folder (data\texture\).
inline constexpr const char* kSkinFolderPath = "..\\..\\skin\\";
inline constexpr const char* kUnpackedSkinFolderPath = "..\\..\\_tmpskin_\\";

class CFile {
public:
    // Open modes: reading; any mode with the lowest bit set writes (callers pass 4097).
    static constexpr uint32_t MODE_READ = 0;
    static constexpr uint32_t MODE_WRITE = 4097;
    // Seek methods.
    static constexpr uint32_t FILE_BEGIN = 0;
    static constexpr uint32_t FILE_CURRENT = 1;
    static constexpr uint32_t FILE_END = 2;

    CFile();
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Read mode: the whole file, put under the data folder when inDataFolder,
    // from the archives and the disk (only the disk when diskOnly).
    // Write mode: creates or empties the file named as given; on failure an
    // "Error" box shows the name.
    bool Open(const std::string& name, uint32_t mode, bool inDataFolder = true, bool diskOnly = false);
    bool Close();
    bool Read(void* dst, uint32_t count);
    bool Seek(uint32_t distance, uint32_t method);
    // The bytes at the position, moving the position past `count` of them;
    // null (position unchanged) when fewer than `count` remain. The check is
    // there because the files come from outside: a count read from a damaged
    // file must not hand out a pointer past the buffer.
    const uint8_t* ReadPtr(uint32_t count);
    bool Write(const void* src, uint32_t count);

    // Read mode: the whole file in memory.
    const uint8_t* GetBuffer() const { return m_buffer.get(); }
    uint32_t GetSize() const { return m_size; }
    uint32_t GetPosition() const { return m_position; }
    const std::string& GetName() const { return m_name; }
    bool IsReading() const { return m_buffer != nullptr; }
    bool IsWriting() const;

    static bool IsExist(const std::string& name, bool diskOnly = false);
    // "data\" + name; a drive ("c:") leaves the data folder; runs of "/" become one.
    static std::string NormalizePath(const std::string& name);
    // Whether a name taken from data or the network stays inside the data
    // folder: no drive, no leading separator, no ".." part.
    static bool IsSafeDataName(std::string_view name);
    // A safe data name, or a safe name inside one of the program's skin
    // folders as a resource folder sees them (the one way out of it).
    static bool IsSafeResourceName(std::string_view name);

private:
    std::unique_ptr<platform::HostFile> m_handle;
    std::unique_ptr<uint8_t[]> m_buffer;
    uint32_t m_position = 0;
    uint32_t m_size = 0;
    std::string m_name;
};
