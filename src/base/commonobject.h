#pragma once
// The reader of the client's "#"-separated text tables. It reads a whole file
// into a buffer that it keeps, cuts the buffer into fields in place and hands
// out pointers to the fields; they stay valid until FreeTextBuffers or the
// reader's end.
//
// Every "#" ends a field (from the start of its line or the previous "#"); a
// field that begins with "//" is a comment to the end of its line. Mode 0
// drops the text after the last "#" of a line; modes 1 and 2 keep it when it
// is not empty; mode 2 puts a null entry after every field ended by "#".
#include <cstddef>
#include <memory>
#include <vector>

class CCommonObject {
public:
    CCommonObject() { FreeTextBuffers(); }
    virtual ~CCommonObject() = default;
    CCommonObject(const CCommonObject&) = delete;
    CCommonObject& operator=(const CCommonObject&) = delete;

    // Reads the file under the data folder (archives first; through the
    // language folder when it holds a copy). False, with the list empty, when
    // the file cannot be read.
    bool LoadTextTable(std::vector<char*>& fields, const char* fileName, int mode);
    void FreeTextBuffers();
    // How many files' buffers the reader holds.
    size_t HeldBufferCount() const { return m_buffers.size(); }

    // Cuts a buffer (size bytes followed by a zero byte) in place.
    static void CutTextTable(char* buffer, size_t size, int mode, std::vector<char*>& fields);

private:
    std::vector<std::unique_ptr<char[]>> m_buffers;
};
