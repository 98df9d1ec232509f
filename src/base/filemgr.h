#pragma once
// The file manager: the open archives (the one added last is searched first)
// and the disk; whole-file reads and existence tests.
#include <cstdint>
#include <list>
#include <memory>
#include <string>

class CMemMapFile;
class CVPak;

class CFileMgr {
public:
    using Buffer = std::unique_ptr<uint8_t[]>;

    // The one file manager (made on first use, destroyed at exit).
    static CFileMgr& Instance();

    CFileMgr();
    ~CFileMgr();
    CFileMgr(const CFileMgr&) = delete;
    CFileMgr& operator=(const CFileMgr&) = delete;

    // Opens an archive and puts it in front of the others; the archive stays
    // in the list (with no entries) even when it is missing or damaged.
    bool AddPak(const std::string& path);
    // Drops every archive (shutdown; tests).
    void RemoveAllPaks();

    // The whole file and its size; null when no archive or the disk delivers it.
    // Archive reads carry 8 zero bytes after the data.
    Buffer GetData(const std::string& name, uint32_t* sizeOut, bool diskOnly);
    Buffer ReadFromPak(const std::string& name, uint32_t* sizeOut);
    Buffer ReadFile(const std::string& name, uint32_t* sizeOut);
    bool IsExist(const std::string& name, bool diskOnly);
    bool FreeBuffer(Buffer buffer);

    // The disk comes before the archives when the client configuration asks
    // for it ("readfolder").
    void SetReadFolder(bool readFolder) { m_readFolder = readFolder; }
    bool GetReadFolder() const { return m_readFolder; }

private:
    struct Pak;
    std::list<Pak> m_paks;
    bool m_readFolder = false;
};
