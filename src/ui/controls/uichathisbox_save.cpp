/*
 * Writes the chat history to a text file, one line per item, either plain or followed by a key
 * line made from an MD5 digest of the text. Both save methods first call LayOutPending, then open
 * the file and walk m_items. DigestText turns the 16 digest bytes into the characters of the key.
 */
#include <cstdio>
#include <memory>
#include <string>

#include "network/md5.h"
#include "platform/path.h"
#include "platform/plainfile.h"
#include "ui/controls/uichathisbox.h"

namespace {
constexpr const char* kLineEnd = "\r\n";
constexpr const char* kDigestLabel = "Key value:";
constexpr const char* kBase36Digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Seven base-36 digits hold any 32-bit word, since 36^7 is about 78 billion; six would stop near
// 2.18 billion, short of 2^32.
constexpr int kDigitsPerWord = 7;

using SavedFile = platform::PlainFileStream;

// The history file, made or emptied; null when it cannot be.
SavedFile OpenHistoryFile(const char* path) {
    if (!path || !*path) return nullptr;
    const std::string host = platform::ResolveDataPathForWrite(path);
    if (host.empty()) return nullptr;
    // Lines end in CR LF on disk, as text files of the client always did.
    return platform::CreatePlainFileStream(host, platform::PlainWrite::kReplace);
}
}  // namespace

// Reads the digest as four little-endian words and writes each as seven digits, lowest digit
// first, 28 characters in all. The bytes 25 00 00 00 (hex) make 37, which gives 1, then 1, then
// zeros: "1100000". The padding keeps every word at the same width.
std::string UIChatHisBox2::DigestText(const uint8_t digest[16]) {
    std::string text;
    for (int word = 0; word < 4; ++word) {
        uint32_t value = static_cast<uint32_t>(digest[word * 4]) | static_cast<uint32_t>(digest[word * 4 + 1]) << 8 |
                         static_cast<uint32_t>(digest[word * 4 + 2]) << 16 |
                         static_cast<uint32_t>(digest[word * 4 + 3]) << 24;
        for (int digit = 0; digit < kDigitsPerWord; ++digit) {
            text += kBase36Digits[value % 36];
            value /= 36;
        }
    }
    return text;
}

// Returns 0 when the path is null or empty or the file cannot be opened. LayOutPending runs before
// m_items is read, and it runs even if the opening then fails.
int32_t UIChatHisBox::SaveToFile(const char* path) {
    LayOutPending();
    SavedFile file = OpenHistoryFile(path);
    if (!file) return 0;
    for (const std::string& line : m_items) {
        std::fwrite(line.data(), 1, line.size(), file.get());
        std::fputs(kLineEnd, file.get());
    }
    return 1;
}

int32_t UIChatHisBox2::SaveToFileWithDigest(const char* path) {
    LayOutPending();
    SavedFile file = OpenHistoryFile(path);
    if (!file) return 0;
    MD5Context context;
    MD5Init(&context);
    for (const std::string& line : m_items) {
        std::fwrite(line.data(), 1, line.size(), file.get());
        std::fputs(kLineEnd, file.get());
        // The digest takes the same bytes as the file, line end included, so the two pairs of
        // calls must change together. The 2 is the length of kLineEnd.
        MD5Update(&context, line.data(), static_cast<int32_t>(line.size()));
        MD5Update(&context, kLineEnd, 2);
    }
    uint8_t digest[16];
    MD5Final(&context, digest);
    // The key line is not part of the digest and gets no line end, so the file closes with the 10
    // characters of the label and the 28 of the key.
    const std::string key = kDigestLabel + DigestText(digest);
    std::fwrite(key.data(), 1, key.size(), file.get());
    return 1;
}
