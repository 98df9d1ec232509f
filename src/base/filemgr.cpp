#include "base/filemgr.h"

#include <new>

#include "base/hashedname.h"
#include "base/memmapfile.h"
#include "base/vpak.h"
#include "platform/hostfile.h"
#include "platform/path.h"

struct CFileMgr::Pak {
    // The archive reads through the file: the file goes first at the end.
    std::unique_ptr<CVPak> pak;
    std::unique_ptr<CMemMapFile> file;
    ~Pak() {
        file.reset();
        pak.reset();
    }
};

namespace {

// Zero-filled, like the system pages the client expects; null when the memory
// cannot be had.
CFileMgr::Buffer AllocateZeroed(uint64_t size) {
    return CFileMgr::Buffer(new (std::nothrow) uint8_t[size]());
}

// Left as it comes: the read fills every byte or the buffer is dropped. A
// map's files run to megabytes, and clearing them first would touch every
// page twice.
CFileMgr::Buffer AllocateForRead(uint64_t size) { return CFileMgr::Buffer(new (std::nothrow) uint8_t[size]); }

}  // namespace

CFileMgr& CFileMgr::Instance() {
    static CFileMgr instance;
    return instance;
}

CFileMgr::CFileMgr() = default;
CFileMgr::~CFileMgr() { RemoveAllPaks(); }

bool CFileMgr::AddPak(const std::string& path) {
    Pak& slot = m_paks.emplace_front();
    slot.pak = std::make_unique<CVPak>();
    slot.file = std::make_unique<CMemMapFile>();
    slot.file->Open(path);
    return slot.pak->Open(slot.file.get());
}

void CFileMgr::RemoveAllPaks() { m_paks.clear(); }

CFileMgr::Buffer CFileMgr::GetData(const std::string& name, uint32_t* sizeOut, bool diskOnly) {
    if (diskOnly) return ReadFile(name, sizeOut);
    if (m_readFolder) {
        Buffer b = ReadFile(name, sizeOut);
        return b ? std::move(b) : ReadFromPak(name, sizeOut);
    }
    Buffer b = ReadFromPak(name, sizeOut);
    return b ? std::move(b) : ReadFile(name, sizeOut);
}

CFileMgr::Buffer CFileMgr::ReadFromPak(const std::string& name, uint32_t* sizeOut) {
    // A name longer than the key holds would be looked up cut short, and find
    // another file: such names are never in an archive.
    if (!CHashedName::Fits(name)) return nullptr;
    const CHashedName key(name);
    for (Pak& slot : m_paks) {
        CPakEntry entry;
        if (!slot.pak->FindEntry(key, &entry)) continue;
        Buffer buffer = AllocateZeroed(static_cast<uint64_t>(entry.realSize) + 8);
        if (!buffer) continue;
        if (!slot.pak->ReadEntry(entry, buffer.get())) continue;
        if (sizeOut) *sizeOut = entry.realSize;
        return buffer;
    }
    return nullptr;
}

CFileMgr::Buffer CFileMgr::ReadFile(const std::string& name, uint32_t* sizeOut) {
    platform::HostFile file;
    if (!file.OpenRead(name)) return nullptr;
    const uint32_t size = static_cast<uint32_t>(file.Size());
    // An empty file cannot be read, as a missing one.
    if (size == 0) return nullptr;
    Buffer buffer = AllocateForRead(size);
    if (!buffer) return nullptr;
    // A read that comes up short is a failed read, not a zero-filled file.
    if (file.Read(buffer.get(), size) != static_cast<int64_t>(size)) return nullptr;
    if (sizeOut) *sizeOut = size;
    return buffer;
}

bool CFileMgr::IsExist(const std::string& name, bool diskOnly) {
    if (!diskOnly && CHashedName::Fits(name)) {
        const CHashedName key(name);
        for (Pak& slot : m_paks)
            if (slot.pak->FindEntry(key, nullptr)) return true;
    }
    return platform::DataPathMatchesAny(name);
}

bool CFileMgr::FreeBuffer(Buffer buffer) { return buffer != nullptr; }
