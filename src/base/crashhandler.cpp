/*
 * Turns a fault into a text report and gets it shown. CreateInstance installs OnCrash, which
 * passes the fault's context to Filter; Filter has BuildReport fill g_report, writes that to the
 * report file and to standard error, then hands it to the set dialog or starts a viewer program on
 * the file. The viewer process enters through ShowReportFile, which reads the file back and draws
 * the box, so the CP949 conversion, which allocates, stays out of the crashed process. The
 * settings are file-level variables, which Filter uses as they stand at the moment of the fault.
 */
#include "base/crashhandler.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "base/crashinfo.h"
#include "platform/codepage.h"
#include "platform/crashsignal.h"
#include "platform/plainfile.h"

namespace {

// Only marks that an instance exists; the settings below are kept outside it.
CUnhandledExceptionHandler* g_crashHandler = nullptr;
CUnhandledExceptionHandler::EndCallback g_endCallback = nullptr;
CUnhandledExceptionHandler::ReportDialog g_dialog = nullptr;
CUnhandledExceptionHandler::TextSource g_jobNameSource = nullptr;
CUnhandledExceptionHandler::TextSource g_mapNameSource = nullptr;
// Fixed arrays, so a crash needs no heap to reach the paths or hold the report.
char g_reportFile[1024] = "";
char g_reportViewer[1024] = "";
char g_report[CUnhandledExceptionHandler::kReportSize];

constexpr size_t kMaxModuleNameBytes = 256;
constexpr size_t kStackDumpBytes = 256;
constexpr size_t kStackRowBytes = 16;

// The box's texts, in the user's language (chosen when the handler is made).
const char* g_caption = "Halvern(tm) Error Handler";
const char* g_copyLabel = "Copy";
const char* g_exitLabel = "Exit";
const char* g_message =
    "Unexpected program error occured !!!\r\nTervalon will be shutdown because of unexpected program error. "
    "Please report these errors to Halvern or Game Master.";
// Korean texts as CP949, converted to UTF-8 into these buffers for the box.
char g_koCopy[32], g_koExit[32], g_koMessage[512];
// "복사"
constexpr const char* kKoreanCopy = "\xBA\xB9\xBB\xE7";
// "종료"
constexpr const char* kKoreanExit = "\xC1\xBE\xB7\xE1";
// " 예상치 못한 에러로 프로그램을 종료합니다. 아래 정보를 테르발론 운영팀에게 보내주시면
// 빠른 시일내에 수정하도록 하겠습니다.\r\n(복사 버튼을 누르면 클립보드로 복사됩니다.)"
constexpr const char* kKoreanMessage =
    " \xBF\xB9\xBB\xF3\xC4\xA1 \xB8\xF8\xC7\xD1 \xBF\xA1\xB7\xAF\xB7\xCE \xC7\xC1\xB7\xCE\xB1\xD7\xB7\xA5\xC0\xBB "
    "\xC1\xBE\xB7\xE1\xC7\xD5\xB4\xCF\xB4\xD9. \xBE\xC6\xB7\xA1 \xC1\xA4\xBA\xB8\xB8\xA6 "
    "\xC5\xD7\xB8\xA3\xB9\xDF\xB7\xD0 \xBF\xEE\xBF\xB5\xC6\xC0\xBF\xA1\xB0\xD4 "
    "\xBA\xB8\xB3\xBB\xC1\xD6\xBD\xC3\xB8\xE9 \xBA\xFC\xB8\xA5 \xBD\xC3\xC0\xCF\xB3\xBB\xBF\xA1 "
    "\xBC\xF6\xC1\xA4\xC7\xCF\xB5\xB5\xB7\xCF \xC7\xCF\xB0\xDA\xBD\xC0\xB4\xCF\xB4\xD9.\r\n(\xBA\xB9\xBB\xE7 "
    "\xB9\xF6\xC6\xB0\xC0\xBB \xB4\xA9\xB8\xA3\xB8\xE9 \xC5\xAC\xB8\xB3\xBA\xB8\xB5\xE5\xB7\xCE "
    "\xBA\xB9\xBB\xE7\xB5\xCB\xB4\xCF\xB4\xD9.)";

// Cuts the text to size - 1 bytes to leave room for the zero byte, so size must be at least 1.
void CopyText(char* out, size_t size, const std::string& text) {
    size_t n = std::min(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

// The first variable that is set and not empty decides: LC_ALL=en_US with LANG=ko_KR gives false,
// while an empty LC_ALL is passed over.
bool UserLanguageIsKorean() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && value[0]) return std::strncmp(value, "ko", 2) == 0;
    }
    return false;
}

// Appends to a fixed buffer, cutting what does not fit; always terminated.
// printf's conversions are written by hand: nothing here may allocate.
class ReportWriter {
public:
    ReportWriter(char* buffer, size_t size) : buffer_(buffer), size_(size) {
        if (size_) buffer_[0] = '\0';
    }
    // A null text writes nothing, so callers can pass on a missing name unchecked.
    void Text(const char* text, size_t max = SIZE_MAX) {
        for (size_t i = 0; text && text[i] && i < max; ++i) Put(text[i]);
    }
    // At least `digits` hexadecimal digits, more when the value needs them.
    void Hex(uint64_t value, int digits, bool upper = false) {
        const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
        char tmp[16];
        int n = 0;
        // Digits come out lowest first and are put in reverse. Hex(0xAB, 4) collects B and A, pads
        // with two zeros and writes "00ab". Running the body once before the test gives zero a
        // digit too.
        do {
            tmp[n++] = set[value & 0xF];
            value >>= 4;
        } while (value && n < 16);
        for (int i = n; i < digits; ++i) Put('0');
        while (n) Put(tmp[--n]);
    }
    void Dec(int64_t value) {
        char tmp[24];
        int n = 0;
        // Negating as unsigned keeps the lowest int64_t defined, as its magnitude does not fit the
        // signed type. The longest result has 19 digits, which tmp holds.
        uint64_t v = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        do {
            tmp[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v);
        if (value < 0) Put('-');
        while (n) Put(tmp[--n]);
    }
    size_t Length() const { return length_; }

private:
    void Put(char c) {
        // One byte stays reserved for the terminator, so a buffer of 8 keeps 7 characters; with
        // size 0 nothing is written at all.
        if (length_ + 1 >= size_) return;
        buffer_[length_++] = c;
        buffer_[length_] = '\0';
    }
    char* buffer_;
    size_t size_;
    size_t length_ = 0;
};

// Accepts both separators, as the path may come from either style of build: "src\base/a.cpp" gives
// "a.cpp". Null gives an empty name.
const char* FileNamePart(const char* path) {
    if (!path) return "";
    const char* name = path;
    for (const char* p = path; *p; ++p) {
        if (*p == '\\' || *p == '/') name = p + 1;
    }
    return name;
}

// Points the labels and message at the converted buffers; the caption stays as it is. Must run
// before DefaultDialog, which reads these pointers.
void ChooseLanguage() {
    if (!UserLanguageIsKorean()) return;
    CopyText(g_koCopy, sizeof g_koCopy, platform::Cp949ToUtf8(kKoreanCopy));
    CopyText(g_koExit, sizeof g_koExit, platform::Cp949ToUtf8(kKoreanExit));
    CopyText(g_koMessage, sizeof g_koMessage, platform::Cp949ToUtf8(kKoreanMessage));
    g_copyLabel = g_koCopy;
    g_exitLabel = g_koExit;
    g_message = g_koMessage;
}

// The report's bytes are taken as CP949 and converted for the box. This allocates, so Filter must
// not call it.
int DefaultDialog(const char* report) {
    std::string utf8Report = platform::Cp949ToUtf8(report);
    return platform::ShowCrashReportDialog(g_caption, g_message, utf8Report.c_str(), g_copyLabel, g_exitLabel);
}

void OnCrash(const platform::CrashContext& context) { CUnhandledExceptionHandler::Filter(context); }

}  // namespace

// A second call returns false and leaves the first callback in place.
bool CUnhandledExceptionHandler::CreateInstance(EndCallback endCallback) {
    if (g_crashHandler) return false;
    g_crashHandler = new (std::nothrow) CUnhandledExceptionHandler();
    if (!g_crashHandler) return false;
    g_endCallback = endCallback;
    // A path set earlier is kept. An empty one becomes the default here, so running without a file
    // takes a SetReportFile(nullptr) after this call.
    if (!g_reportFile[0]) SetReportFile(kDefaultReportFile);
    if (!platform::InstallCrashHandler(&OnCrash)) {
        // Removing the instance again lets a later call retry the installation.
        delete g_crashHandler;
        g_crashHandler = nullptr;
        return false;
    }
    return true;
}

// Filter is static and uses only the file-level variables, so the handler that stays installed
// does not touch the deleted object.
void CUnhandledExceptionHandler::DestroyInstance() {
    // The handler stays installed until the process ends.
    delete g_crashHandler;
    g_crashHandler = nullptr;
}

// These functions are stored and called later on the faulting thread, so they must be fit to run
// inside a signal handler.
void CUnhandledExceptionHandler::SetReportDialog(ReportDialog dialog) { g_dialog = dialog; }
void CUnhandledExceptionHandler::SetJobNameSource(TextSource source) { g_jobNameSource = source; }
void CUnhandledExceptionHandler::SetMapNameSource(TextSource source) { g_mapNameSource = source; }

// Copies at most 1023 bytes, so the caller's string may go away. An empty result makes Filter
// start the running program's own file.
void CUnhandledExceptionHandler::SetReportViewer(const char* program) {
    size_t n = program ? std::min(std::strlen(program), sizeof g_reportViewer - 1) : 0;
    if (n) std::memcpy(g_reportViewer, program, n);
    g_reportViewer[n] = '\0';
}

void CUnhandledExceptionHandler::SetReportFile(const char* path) {
    size_t n = path ? std::min(std::strlen(path), sizeof g_reportFile - 1) : 0;
    if (n) std::memcpy(g_reportFile, path, n);
    g_reportFile[n] = '\0';
}

const char* CUnhandledExceptionHandler::GetReport() { return g_report; }

// Each piece goes through the writer, which does the cutting, so the sections need no length
// checks; a small buffer loses the end of the report first.
size_t CUnhandledExceptionHandler::BuildReport(const platform::CrashContext& c, char* report, size_t reportSize) {
    ReportWriter w(report, reportSize);

    w.Text("Module Name: ");
    // The limit keeps a very long path from crowding out the sections after it.
    w.Text(platform::CrashProgramPath(), kMaxModuleNameBytes);
    w.Text("\r\n");
    w.Text("Time Stamp: 0x");
    w.Hex(static_cast<uint32_t>(platform::CrashProgramTime()), 8);
    w.Text(" - ");
    w.Text(platform::CrashProgramTimeText());
    w.Text("\r\n");
    w.Text("\r\nException Type: 0x");
    w.Hex(c.exceptionCode, 8);
    w.Text("\r\n\r\n");

    for (size_t i = 0; i < c.frameCount && i < platform::kMaxCrashFrames; ++i) {
        // A zero address ends the call stack even when frameCount is larger.
        if (c.frames[i] == 0) break;
        w.Text("0x");
        w.Hex(c.frames[i], 8);
        w.Text("\t");
        w.Text(platform::CrashModuleName(c.frames[i]));
        w.Text("\r\n");
    }

    // The eight registers in four lines of two; a 64-bit value shows all its
    // digits.
    w.Text("\r\n");
    // With an odd count the last register stands alone on its line, without a tab.
    for (size_t i = 0; i < c.registerCount; i += 2) {
        for (size_t j = i; j < i + 2 && j < c.registerCount; ++j) {
            if (j > i) w.Text("\t");
            w.Text(c.registers[j].name);
            w.Text(": 0x");
            w.Hex(c.registers[j].value, 8, false);
        }
        w.Text("\r\n");
    }

    w.Text("\r\nstack ");
    w.Hex(c.stackPointer, 8);
    w.Text(" - ");
    // The end of the range is exclusive: a stack pointer of 0x1000 gives "00001000 - 00001100",
    // dumped as 16 rows of 16 bytes.
    w.Hex(c.stackPointer + kStackDumpBytes, 8);
    w.Text("\r\n");
    for (size_t row = 0; row < kStackDumpBytes / kStackRowBytes; ++row) {
        uint64_t address = c.stackPointer + row * kStackRowBytes;
        unsigned char bytes[kStackRowBytes];
        // A row is shown whole or not at all: a failed read, or a zero stack pointer, turns its 16
        // bytes into question marks while the address is still printed.
        bool readable = c.stackPointer && platform::CrashReadMemory(address, bytes, sizeof bytes);
        w.Hex(address, 8, true);
        w.Text(" : ");
        for (size_t k = 0; k < kStackRowBytes; ++k) {
            if (readable) {
                w.Hex(bytes[k], 2, true);
                w.Text(" ");
            } else {
                // Read again inside the handler, an unmapped address would
                // fault a second time and the report would be lost.
                w.Text("?? ");
            }
        }
        w.Text("\r\n");
    }

    w.Text("\r\nLaunch Info \r\n");
    // Four rows of eight cover indexes 0 to 31, so these bounds must change together with
    // kEffectLaunchHistorySize. Id 300 prints as 012C.
    for (int row = 0; row < 4; ++row) {
        for (int k = 0; k < 8; ++k) {
            w.Hex(g_effectLaunchHistory[row * 8 + k], 4, true);
            w.Text(" ");
        }
        w.Text("\r\n");
    }

    w.Text("\r\nJob : ");
    w.Text(g_jobNameSource ? g_jobNameSource() : "");
    w.Text("\r\n");

    // Without a map name the position is left out too.
    if (const char* map = g_mapNameSource ? g_mapNameSource() : nullptr) {
        w.Text("\r\n");
        w.Text(map);
        w.Text(" ");
        w.Dec(g_mapEntryX);
        w.Text(" ");
        w.Dec(g_mapEntryY);
        w.Text("\r\n");
    }

    w.Text("\r\n");
    w.Text(FileNamePart(g_errorTraceFile));
    w.Text(" ");
    w.Dec(g_errorTraceLine);
    w.Text("\r\n");
    // The length leaves out the terminator and counts only what fitted, so it is the exact byte
    // count for Filter to write.
    return w.Length();
}

void CUnhandledExceptionHandler::Filter(const platform::CrashContext& context) {
    const size_t reportLength = BuildReport(context, g_report, sizeof g_report);
    // Written before the box, so the report survives a box that cannot show.
    bool written = false;
    if (g_reportFile[0]) {
        // Only into a plain file: a pipe there would hold the crashed program.
        int fd = platform::CreatePlainFileDescriptor(g_reportFile, platform::PlainWrite::kReplace, false, 0600);
        if (fd >= 0) {
            platform::CrashWriteAll(fd, g_report, reportLength);
            // The viewer reads this file from another process, so it is started only when the file
            // could be opened and closed without error.
            written = close(fd) == 0;
        }
    }
    // Descriptor 2 is standard error; it gets the report even when no file is set or the file
    // cannot be created.
    platform::CrashWriteAll(2, g_report, reportLength);
    // A set dialog runs inside the crashed process and takes the viewer's place, whether or not
    // the file was written.
    if (g_dialog) {
        g_dialog(g_report);
    } else if (written) {
        const char* viewer = g_reportViewer[0] ? g_reportViewer : platform::CrashProgramPath();
        // The list has to end in null, and its first entry is by convention the program itself.
        const char* const argv[] = {viewer, kShowReportSwitch, g_reportFile, nullptr};
        platform::CrashRunProgram(viewer, argv);
    }
    // Comes last, when the report has been written and the dialog or viewer has had its turn.
    if (g_endCallback) g_endCallback();
}

// Returns 1 for a null path, a file that cannot be opened or an empty one, and 0 once the box has
// been shown.
int CUnhandledExceptionHandler::ShowReportFile(const char* path) {
    // The file is read as bytes, at most one report's worth.
    std::string report;
    if (path) {
        int fd = open(path, O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            char buffer[kReportSize];
            ssize_t n = 0;
            size_t total = 0;
            // A read may deliver fewer bytes than asked for, so it repeats until the buffer is
            // full, the file ends (0) or an error occurs (-1); what arrived before an error is
            // still shown.
            while (total < sizeof buffer && (n = read(fd, buffer + total, sizeof buffer - total)) > 0)
                total += static_cast<size_t>(n);
            close(fd);
            report.assign(buffer, total);
        }
    }
    if (report.empty()) return 1;
    ChooseLanguage();
    DefaultDialog(report.c_str());
    return 0;
}
