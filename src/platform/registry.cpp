#include "platform/registry.h"

#include <json/json.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/codepage.h"
#include "platform/registryfile.h"

namespace platform {
namespace {

// Key and value names in the file. A name whose CP949 bytes convert to
// UTF-8 and back unchanged is written as that UTF-8. Any other (bytes that
// are no CP949 text, as a name from outside may hold) would come back
// changed, "?" in place of each bad byte, and could then meet another name:
// its ASCII bytes stand as they are and each other byte is written as one
// character of U+10FF00 to U+10FFFF, which no CP949 text converts to.
constexpr uint32_t kByteCharBase = 0x10FF00;

bool IsAscii(std::string_view text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

std::string NameToFile(std::string_view name) {
    if (IsAscii(name)) return std::string(name);
    std::string utf8 = Cp949ToUtf8(name);
    if (Utf8ToCp949(utf8) == name) return utf8;
    utf8.clear();
    for (unsigned char c : name) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
            continue;
        }
        const uint32_t code = kByteCharBase + c;
        utf8 += static_cast<char>(0xF0 | (code >> 18));
        utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
    return utf8;
}

// The byte a character of U+10FF00..U+10FFFF at `at` stands for, or -1.
int ByteCharAt(std::string_view utf8, size_t at) {
    if (at + 4 > utf8.size()) return -1;
    const auto b = [&](size_t i) { return static_cast<unsigned char>(utf8[at + i]); };
    if (b(0) != 0xF4 || b(1) != 0x8F || (b(2) & 0xFC) != 0xBC || (b(3) & 0xC0) != 0x80) return -1;
    return ((b(2) & 0x03) << 6) | (b(3) & 0x3F);
}

std::string NameFromFile(std::string_view utf8) {
    bool escaped = false;
    for (size_t i = 0; i < utf8.size() && !escaped; ++i) escaped = ByteCharAt(utf8, i) >= 0;
    if (!escaped) return Utf8ToCp949(utf8);
    std::string name;
    size_t plain = 0;  // start of text that is no byte character
    for (size_t i = 0; i < utf8.size();) {
        const int byte = ByteCharAt(utf8, i);
        if (byte < 0) {
            ++i;
            continue;
        }
        name += Utf8ToCp949(utf8.substr(plain, i - plain));
        name += static_cast<char>(byte);
        i += 4;
        plain = i;
    }
    name += Utf8ToCp949(utf8.substr(plain));
    return name;
}

// A text as a JSON string: the quote, the backslash and the control bytes
// escaped, everything else (UTF-8) as it stands.
std::string Quoted(std::string_view text) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char byte : text) {
        const unsigned char c = static_cast<unsigned char>(byte);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += byte;
        } else if (c < 0x20) {
            const char escaped[6] = {'\\', 'u', '0', '0', digits[c >> 4], digits[c & 15]};
            out.append(escaped, 6);
        } else {
            out += byte;
        }
    }
    out += '"';
    return out;
}

// The store's values keep their text in the file beside their bytes, made
// when they are set: a write of the store then only copies, and a large
// store's last write at the program's end takes little more than the disk's
// time.
struct Value {
    std::string name;  // as first written
    uint32_t type = REG_NONE;
    std::string bytes;
    std::string fileName;  // the name as a JSON string
    std::string fileText;  // a text that reads back the same, as a JSON string; empty: the bytes go in hex
};

struct Key {
    std::string path;  // as first written, "HKEY_...\\sub\\key"
    std::string fileName;  // the path as a JSON string
    std::map<std::string, Value> values;  // by folded name

    void SetPath(const std::string& text) {
        path = text;
        fileName = Quoted(NameToFile(text));
    }
};

// The text of a REG_SZ value in the file: readable text when the bytes are
// one terminated CP949 string that converts to UTF-8 and back unchanged; a
// text past the file's limit is not converted (the store will not be written
// while it holds it).
void MakeFileText(Value& value) {
    value.fileText.clear();
    if (value.type != REG_SZ || value.bytes.empty() || value.bytes.size() > kMaxRegistryFileBytes) return;
    const std::string_view text(value.bytes.data(), value.bytes.size() - 1);
    if (value.bytes.back() != '\0' || text.find('\0') != std::string_view::npos) return;
    if (IsAscii(text)) {
        value.fileText = Quoted(text);
        return;
    }
    const std::string utf8 = Cp949ToUtf8(text);
    if (Utf8ToCp949(utf8) == text) value.fileText = Quoted(utf8);
}

std::string Fold(std::string_view text) {
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (IsCp949LeadByte(c)) {
            ++i;  // a trail byte may look like an ASCII letter
        } else if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

const char* RootName(HKEY root) {
    switch (root) {
        case HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
        case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
        case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
        default: return nullptr;
    }
}

bool Unhex(const std::string& text, std::string& out) {
    if (text.size() % 2) return false;
    out.clear();
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = nibble(text[i]), lo = nibble(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

// The reader throws where nesting runs past its depth limit rather than
// answering false: both are a file that cannot be read.
bool ParseRoot(const std::string& bytes, Json::Value& root, std::string& errors) {
    try {
        Json::CharReaderBuilder builder;
        const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        return reader->parse(bytes.data(), bytes.data() + bytes.size(), &root, &errors);
    } catch (const std::exception& error) {
        errors = error.what();
        root = Json::Value();
        return false;
    }
}

// How long a change waits for others before the file is rewritten.
constexpr std::chrono::milliseconds kWriteDelay{1000};

// Bytes as lower-case hex digits, a piece at a time.
void PutHex(RegistryFileWriter& out, std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    char piece[4096];
    size_t used = 0;
    for (unsigned char c : bytes) {
        piece[used++] = digits[c >> 4];
        piece[used++] = digits[c & 15];
        if (used == sizeof piece) {
            out.Put(std::string_view(piece, used));
            used = 0;
            if (out.TooLarge()) return;
        }
    }
    out.Put(std::string_view(piece, used));
}

class Store {
public:
    std::mutex mutex;

    void EnsureLoaded() {
        if (loaded_) return;
        loaded_ = true;
        keys_.clear();
        keepsFileAside_ = false;
        if (file_.empty()) file_ = DefaultRegistryFile();
        // A write that a kill cut short left its temporary file; the file
        // itself is whole (the rename never happened).
        RemoveStaleRegistryTemps(file_);
        std::string bytes;
        switch (ReadRegistryFileBytes(file_, kMaxRegistryFileBytes, bytes)) {
            case RegistryRead::kRead: break;
            case RegistryRead::kMissing: return;
            case RegistryRead::kNotPlain:
                // What could not be read may still be the user's (a read
                // error, a file without read permission): not replaced.
                keepsFileAside_ = true;
                std::fprintf(stderr,
                             "registry file %s is not a plain readable file; starting empty, and this run's "
                             "settings are not saved over it\n",
                             file_.c_str());
                return;
            case RegistryRead::kTooLarge:
                SetAside("is larger than " + std::to_string(kMaxRegistryFileBytes >> 20) + " MB");
                return;
        }
        Json::Value root;
        std::string errors;
        if (!ParseRoot(bytes, root, errors) || !root.isObject()) {
            SetAside("is unreadable");
            return;
        }
        bytes.clear();
        bytes.shrink_to_fit();
        const Json::Value& keys = root["keys"];
        if (!keys.isObject()) return;
        for (const std::string& path : keys.getMemberNames()) {
            const std::string cp949 = NameFromFile(path);
            Key& key = keys_[Fold(cp949)];
            key.path = cp949;
            key.fileName = Quoted(NameToFile(cp949));
            const Json::Value& values = keys[path];
            if (!values.isObject()) continue;
            for (const std::string& name : values.getMemberNames()) {
                Value value;
                if (Decode(values[name], value)) {
                    value.name = NameFromFile(name);
                    value.fileName = Quoted(NameToFile(value.name));
                    key.values[Fold(value.name)] = std::move(value);
                }
            }
        }
    }

    // Nothing the user had is thrown away: the file stays beside the new one
    // for whoever wants to mend it. Where it cannot be moved, it stays where
    // it is and this run's store is not written over it.
    void SetAside(const std::string& why) {
        const std::filesystem::path kept = SetRegistryFileAside(file_);
        if (kept.empty()) {
            keepsFileAside_ = true;
            std::fprintf(stderr,
                         "registry file %s %s and could not be moved aside; starting empty, and this run's settings "
                         "are not saved over it\n",
                         file_.c_str(), why.c_str());
        } else {
            std::fprintf(stderr, "registry file %s %s; kept as %s, starting empty\n", file_.c_str(), why.c_str(),
                         kept.c_str());
        }
    }

    // A change is written a short while later, with whatever else changed
    // meanwhile, by the writer thread: a burst of writes (a login stores many
    // values) rewrites the file once, and the caller never waits for a disk.
    void Save() {
        ++version_;
        if (stopping_) {
            // After the end of the run's writer (a change made while the
            // program's last objects go): written at once.
            WritePending(nullptr);
            return;
        }
        if (!dirty_) {
            dirty_ = true;
            dirtySince_ = std::chrono::steady_clock::now();
        }
        if (!writer_.joinable()) {
            try {
                writer_ = std::thread([this] {
                    // Nothing may leave the thread: it would end the program.
                    try {
                        WriterLoop();
                    } catch (...) {
                        std::fprintf(stderr, "registry writer stopped; changes are written at the end\n");
                    }
                });
                writerProcess_ = ::getpid();
            } catch (const std::system_error& error) {
                // No thread to be had (the process is at its limits): the
                // change stays pending for the next flush, at the latest the
                // program's end, rather than failing the caller's change.
                std::fprintf(stderr, "registry writer could not start (%s); changes are written at the end\n",
                             error.what());
                return;
            }
        }
        wake_.notify_all();
    }

    // Writes what is pending now; the caller holds the lock.
    bool FlushLocked(std::unique_lock<std::mutex>& lock) {
        while (writing_) written_.wait(lock);
        if (!dirty_) return true;
        return WritePending(&lock);
    }

    // Ends the writer and writes what is pending (at exit).
    void Stop() {
        std::unique_lock lock(mutex);
        stopping_ = true;
        wake_.notify_all();
        if (writer_.joinable() && writerProcess_ != ::getpid()) {
            // A child made by fork has the handle but not the thread.
            writer_.detach();
            writing_ = false;
        } else if (writer_.joinable()) {
            lock.unlock();
            writer_.join();
            lock.lock();
        }
        FlushLocked(lock);
    }

    uint64_t Writes() const { return writes_; }

    void SetWriteFault(std::function<void()> fault) { writeFault_ = std::move(fault); }

    ~Store() { Stop(); }

    Key* Find(const std::string& folded) {
        auto it = keys_.find(folded);
        return it == keys_.end() ? nullptr : &it->second;
    }

    Key& Create(const std::string& path) {
        // Parents exist whenever a child does, as in the system's registry.
        for (size_t pos = path.find('\\'); pos != std::string::npos; pos = path.find('\\', pos + 1)) {
            std::string parent = path.substr(0, pos);
            Key& k = keys_[Fold(parent)];
            if (k.path.empty()) k.SetPath(parent);
        }
        Key& key = keys_[Fold(path)];
        if (key.path.empty()) key.SetPath(path);
        return key;
    }

    void EraseTree(const std::string& folded) {
        for (auto it = keys_.begin(); it != keys_.end();) {
            if (it->first == folded || it->first.rfind(folded + "\\", 0) == 0)
                it = keys_.erase(it);
            else
                ++it;
        }
    }

    HKEY NewHandle(const std::string& folded) {
        HKEY handle = nextHandle_++;
        handles_[handle] = folded;
        return handle;
    }

    // The folded path of a handle or root, empty when unknown.
    std::string PathOf(HKEY key) {
        if (const char* root = RootName(key)) return Fold(root);
        auto it = handles_.find(key);
        return it == handles_.end() ? std::string() : it->second;
    }

    bool CloseHandle(HKEY key) { return handles_.erase(key) > 0; }

    std::filesystem::path Reset(const std::filesystem::path& file, std::unique_lock<std::mutex>& lock) {
        // What the old file was owed is written to it before the switch.
        FlushLocked(lock);
        std::filesystem::path previous = file_;
        file_ = file.empty() ? DefaultRegistryFile() : file;
        loaded_ = false;
        handles_.clear();
        return previous;
    }

    const std::filesystem::path& File() {
        if (file_.empty()) file_ = DefaultRegistryFile();
        return file_;
    }

private:
    // One value as a JSON object: a number or readable text where the value
    // is one, its type and bytes in hex otherwise.
    static void PutValue(RegistryFileWriter& out, const Value& value) {
        switch (value.type) {
            case REG_DWORD:
                if (value.bytes.size() == 4) {
                    uint32_t v;
                    std::memcpy(&v, value.bytes.data(), 4);
                    char digits[16];
                    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
                    out.Put("{\"type\": \"dword\", \"value\": ");
                    out.Put(std::string_view(digits, static_cast<size_t>(end - digits)));
                    out.Put("}");
                    return;
                }
                break;
            case REG_SZ:
                if (!value.fileText.empty()) {
                    out.Put("{\"type\": \"sz\", \"value\": ");
                    out.Put(value.fileText);
                    out.Put("}");
                    return;
                }
                break;
            default: break;
        }
        out.Put("{\"type\": ");
        out.Put(std::to_string(value.type));
        out.Put(", \"hex\": \"");
        PutHex(out, value.bytes);
        out.Put("\"}");
    }

    static bool Decode(const Json::Value& in, Value& value) {
        if (!in.isObject()) return false;
        const Json::Value& type = in["type"];
        if (type.isString() && type.asString() == "dword" && in["value"].isUInt()) {
            uint32_t v = in["value"].asUInt();
            value.type = REG_DWORD;
            value.bytes.assign(reinterpret_cast<const char*>(&v), 4);
            return true;
        }
        if (type.isString() && type.asString() == "sz" && in["value"].isString()) {
            const std::string text = in["value"].asString();
            value.type = REG_SZ;
            value.bytes = Utf8ToCp949(text);
            // The text read is the text to write when it is what the bytes
            // convert to; else it is made from the bytes.
            if (text.find('\0') == std::string::npos && (IsAscii(text) || Cp949ToUtf8(value.bytes) == text))
                value.fileText = Quoted(text);
            value.bytes += '\0';
            if (value.fileText.empty()) MakeFileText(value);
            return true;
        }
        if (type.isUInt() && in["hex"].isString()) {
            value.type = type.asUInt();
            return Unhex(in["hex"].asString(), value.bytes);
        }
        return false;
    }

    // The store's text, key by key, into the writer: the text is never
    // held whole, only the piece on its way to the file.
    void PutStore(RegistryFileWriter& out) const {
        out.Put("{\n  \"keys\": {");
        bool firstKey = true;
        for (const auto& [folded, key] : keys_) {
            out.Put(firstKey ? "\n    " : ",\n    ");
            firstKey = false;
            out.Put(key.fileName);
            out.Put(": {");
            bool firstValue = true;
            for (const auto& [vfolded, value] : key.values) {
                out.Put(firstValue ? "\n      " : ",\n      ");
                firstValue = false;
                out.Put(value.fileName);
                out.Put(": ");
                PutValue(out, value);
                if (writeFault_) writeFault_();
                if (out.TooLarge()) return;
            }
            out.Put(firstValue ? "}" : "\n    }");
        }
        out.Put(firstKey ? "}\n}\n" : "\n  }\n}\n");
    }

    // Writes the store to its file: the text goes to the temporary file under
    // the lock (the state it shows is one state), the sync and the rename go
    // with the lock let go when the caller holds it as `lock`.
    bool WriteStore(std::unique_lock<std::mutex>* lock) {
        if (keepsFileAside_) return false;
        RegistryFileWriter out(file_, kMaxRegistryFileBytes);
        if (!out.IsOpen()) {
            // Said once, not at each change while it lasts.
            if (!saidNoTemp_)
                std::fprintf(stderr, "registry file %s was not written: its temporary file could not be made\n",
                             file_.c_str());
            saidNoTemp_ = true;
            return false;
        }
        saidNoTemp_ = false;
        PutStore(out);
        if (out.TooLarge()) {
            // Said once, not at each change while it stays too large.
            if (!saidTooLarge_)
                std::fprintf(stderr, "registry is larger than %llu MB; not written, %s keeps its last version\n",
                             static_cast<unsigned long long>(kMaxRegistryFileBytes >> 20), file_.c_str());
            saidTooLarge_ = true;
            return false;
        }
        saidTooLarge_ = false;
        if (!lock) return out.Commit();
        lock->unlock();
        // Taken again however the commit ends: the caller goes on under it.
        struct Relock {
            std::unique_lock<std::mutex>& lock;
            ~Relock() { lock.lock(); }
        } relock{*lock};
        return out.Commit();
    }

    // Writes the pending state; a change made meanwhile stays pending for the
    // next write. Whatever the write meets (memory running out included)
    // ends that write only: the temporary file goes, the file keeps its last
    // version, the store in memory stays, and the change is pending still
    // for the next flush. An exception let out of the writer's thread would
    // end the program.
    bool WritePending(std::unique_lock<std::mutex>* lock) {
        const uint64_t version = version_;
        writing_ = true;
        bool ok = false;
        try {
            ok = WriteStore(lock);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "registry file %s was not written (%s); it keeps its last version\n", file_.c_str(),
                         error.what());
        } catch (...) {
            std::fprintf(stderr, "registry file %s was not written; it keeps its last version\n", file_.c_str());
        }
        writing_ = false;
        ++writes_;
        if (!ok) {
            // Not tried again by the writer until something changes (the
            // same state would fail the same way); a flush tries it again.
            failedVersion_ = version;
        } else if (version_ == version) {
            dirty_ = false;
        }
        // What is still pending waits its delay again, a failed state included.
        if (dirty_) dirtySince_ = std::chrono::steady_clock::now();
        written_.notify_all();
        return ok;
    }

    void WriterLoop() {
        std::unique_lock lock(mutex);
        while (!stopping_) {
            if (!dirty_ || writing_ || version_ == failedVersion_) {
                wake_.wait(lock);
                continue;
            }
            const auto due = dirtySince_ + kWriteDelay;
            if (std::chrono::steady_clock::now() < due) {
                wake_.wait_until(lock, due);
                continue;
            }
            WritePending(&lock);
        }
    }

    std::filesystem::path file_;
    bool loaded_ = false;
    bool dirty_ = false;
    bool writing_ = false;
    bool stopping_ = false;
    bool keepsFileAside_ = false;  // a refused file stands in the store's place
    bool saidTooLarge_ = false;
    bool saidNoTemp_ = false;
    uint64_t version_ = 0;
    uint64_t failedVersion_ = ~uint64_t{0};
    uint64_t writes_ = 0;
    std::chrono::steady_clock::time_point dirtySince_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::thread writer_;
    pid_t writerProcess_ = 0;
    std::map<std::string, Key> keys_;
    std::map<HKEY, std::string> handles_;
    HKEY nextHandle_ = 0x1000;
    std::function<void()> writeFault_;
};

Store& store() {
    static Store s;
    return s;
}

// "root\\sub\\key" from a root or open handle and a sub-key (slashes trimmed).
bool Resolve(Store& s, HKEY base, const std::string& subKey, std::string& folded, std::string& display) {
    std::string basePath = s.PathOf(base);
    if (basePath.empty()) return false;
    std::string sub = subKey;
    while (!sub.empty() && sub.front() == '\\') sub.erase(sub.begin());
    while (!sub.empty() && sub.back() == '\\') sub.pop_back();
    if (const char* root = RootName(base)) {
        display = root;
    } else {
        Key* key = s.Find(basePath);
        if (!key) return false;
        display = key->path;
    }
    if (!sub.empty()) display += "\\" + sub;
    folded = Fold(display);
    return true;
}

// Runs `body(store, key)` under the store's lock for an open handle's key;
// the handle's and the key's failures answer before the body runs.
template <class Body>
long WithOpenKey(HKEY handle, Body body) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.EnsureLoaded();
    std::string path = s.PathOf(handle);
    if (path.empty()) return ERROR_INVALID_HANDLE;
    Key* k = s.Find(path);
    if (!k) return ERROR_FILE_NOT_FOUND;
    return body(s, *k);
}

// Runs `body(store, folded, display)` under the store's lock for the path of a
// sub-key below a root or open handle.
template <class Body>
long WithSubKeyPath(HKEY base, const std::string& subKey, Body body) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.EnsureLoaded();
    std::string folded, display;
    if (!Resolve(s, base, subKey, folded, display)) return ERROR_INVALID_HANDLE;
    return body(s, folded, display);
}

}  // namespace

std::filesystem::path DefaultRegistryFile() {
    if (const char* file = std::getenv("TERVALON_REGISTRY"); file && *file) return file;
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".config";
    } else {
        base = ".";
    }
    return base / "tervalon" / "registry.json";
}

std::filesystem::path SetRegistryFile(const std::filesystem::path& file) {
    Store& s = store();
    std::unique_lock lock(s.mutex);
    return s.Reset(file, lock);
}

bool FlushRegistry() {
    Store& s = store();
    std::unique_lock lock(s.mutex);
    return s.FlushLocked(lock);
}

uint64_t RegistryFileWrites() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.Writes();
}

ScopedRegistryFile::ScopedRegistryFile(const std::filesystem::path& file) : previous_(SetRegistryFile(file)) {}
ScopedRegistryFile::~ScopedRegistryFile() { SetRegistryFile(previous_); }

ScopedRegistryWriteFault::ScopedRegistryWriteFault(std::function<void()> fault) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.SetWriteFault(std::move(fault));
}

ScopedRegistryWriteFault::~ScopedRegistryWriteFault() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.SetWriteFault(nullptr);
}

long RegOpenKeyExA(HKEY root, const std::string& subKey, uint32_t, uint32_t, HKEY* result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    return WithSubKeyPath(root, subKey, [&](Store& s, const std::string& folded, const std::string&) -> long {
        if (!RootName(root) || !subKey.empty()) {
            if (!s.Find(folded)) return ERROR_FILE_NOT_FOUND;
        }
        *result = s.NewHandle(folded);
        return ERROR_SUCCESS;
    });
}

long RegCreateKeyExA(HKEY root, const std::string& subKey, HKEY* result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    return WithSubKeyPath(root, subKey, [&](Store& s, const std::string& folded, const std::string& display) -> long {
        if (!s.Find(folded)) {
            s.Create(display);
            s.Save();
        }
        *result = s.NewHandle(folded);
        return ERROR_SUCCESS;
    });
}

long RegCloseKey(HKEY key) {
    if (RootName(key)) return ERROR_SUCCESS;
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.CloseHandle(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

long RegQueryValueExA(HKEY key, const std::string& name, uint32_t* type, void* data, uint32_t* size) {
    return WithOpenKey(key, [&](Store&, Key& k) -> long {
        auto it = k.values.find(Fold(name));
        if (it == k.values.end()) return ERROR_FILE_NOT_FOUND;
        const Value& value = it->second;
        if (type) *type = value.type;
        uint32_t needed = static_cast<uint32_t>(value.bytes.size());
        if (!data) {
            if (size) *size = needed;
            return ERROR_SUCCESS;
        }
        if (!size) return ERROR_INVALID_PARAMETER;
        if (*size < needed) {
            *size = needed;
            return ERROR_MORE_DATA;
        }
        std::memcpy(data, value.bytes.data(), needed);
        *size = needed;
        return ERROR_SUCCESS;
    });
}

long RegSetValueExA(HKEY key, const std::string& name, uint32_t type, const void* data, uint32_t size) {
    if (!data && size) return ERROR_INVALID_PARAMETER;
    return WithOpenKey(key, [&](Store& s, Key& k) -> long {
        std::string bytes(static_cast<const char*>(data), size);
        // A text written without its terminator still reads back terminated.
        if (type == REG_SZ && (bytes.empty() || bytes.back() != '\0')) bytes += '\0';
        const auto [it, added] = k.values.try_emplace(Fold(name));
        Value& value = it->second;
        // The same value again (a window's place at each close) leaves the
        // file alone: a large store is not rewritten for nothing, at the
        // program's end least of all.
        if (!added && value.type == type && value.bytes == bytes) return ERROR_SUCCESS;
        if (added) {
            value.name = name;
            value.fileName = Quoted(NameToFile(name));
        }
        value.type = type;
        value.bytes = std::move(bytes);
        MakeFileText(value);
        s.Save();
        return ERROR_SUCCESS;
    });
}

long RegDeleteValueA(HKEY key, const std::string& name) {
    return WithOpenKey(key, [&](Store& s, Key& k) -> long {
        if (k.values.erase(Fold(name)) == 0) return ERROR_FILE_NOT_FOUND;
        s.Save();
        return ERROR_SUCCESS;
    });
}

long RegDeleteKeyA(HKEY root, const std::string& subKey) {
    return WithSubKeyPath(root, subKey, [&](Store& s, const std::string& folded, const std::string&) -> long {
        if (subKey.empty() || !s.Find(folded)) return ERROR_FILE_NOT_FOUND;
        s.EraseTree(folded);
        s.Save();
        return ERROR_SUCCESS;
    });
}

}  // namespace platform
