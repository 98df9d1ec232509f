/*
 * Turns a line-based text script into a list of actions, a list of model names and a few display
 * values. Load passes the file's bytes to Parse, which splits them line by line with CTokenizer
 * and picks a branch by the first word. Order in the script matters: an action belongs to the
 * model named last before it. A line with an unknown keyword or a refused action number is
 * reported and reading goes on with the next.
 */
#include "resource/rmares.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "base/errormsg.h"
#include "base/file.h"
#include "resource/tokenizer.h"

namespace {

// The C conversions: leading white space skipped, stop at the first
// character that does not fit, 0 when nothing fits. Out-of-range values are
// clamped instead of being undefined.
int32_t ToInt(const std::string& s) {
    // Where long has 64 bits, 3000000000 arrives whole and is cut to 2147483647 below; where it
    // has 32, strtol has already clamped it.
    long v = std::strtol(s.c_str(), nullptr, 10);
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN) v = INT32_MIN;
    return static_cast<int32_t>(v);
}

float ToFloat(const std::string& s) { return static_cast<float>(std::strtod(s.c_str(), nullptr)); }

// "중복되는 액션이 있음" (a repeated action)
constexpr const char* kDuplicateAction = "\xC1\xDF\xBA\xB9\xB5\xC7\xB4\xC2 \xBE\xD7\xBC\xC7\xC0\xCC \xC0\xD6\xC0\xBD";

}  // namespace

bool CRmaRes::Load(const char* path) {
    CFile file;
    if (!file.Open(path, CFile::MODE_READ)) return true;
    return Parse(std::string_view(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize()));
}

void CRmaRes::Reset() {
    actions.clear();
    modelNames.clear();
    modelIndex.clear();
}

bool CRmaRes::Parse(std::string_view text) {
    // The script is a zero-terminated text: a zero byte ends it.
    const size_t nul = text.find('\0');
    if (nul != std::string_view::npos) text = text.substr(0, nul);
    std::istringstream in{std::string(text)};
    CTokenizer tok;
    // Stays -1 until the first model name, so actions above it are stored with model index -1.
    int32_t modelCounter = -1;
    while (tok.ReadLine(in)) {
        if (tok.Size() == 0) continue;
        const std::string& key = tok[0];
        if (key == "#rsxname") {
            ++modelCounter;
            modelNames.resize(static_cast<size_t>(modelCounter) + 1);
            modelNames[static_cast<size_t>(modelCounter)] = tok[1];
        } else if (key == "#action") {
            const int32_t n = ToInt(tok[1]);
            if (n < 0 || n > kMaxAction) {
                LoadErrorMsg("Syntax Error in Rma");
                continue;
            }
            const size_t index = static_cast<size_t>(n);
            // Both lists grow together so that one index fits both. "#action 5" as the first
            // action makes six entries, with 0 to 4 left undefined.
            if (index >= actions.size()) {
                actions.resize(index + 1);
                modelIndex.resize(index + 1, -1);
            }
            RmaAction& action = actions[index];
            // This test must precede the assignments, which overwrite valueA; a repeated action is
            // reported but still replaces the earlier values.
            if (action.valueA != -1) LoadErrorMsg(kDuplicateAction);
            action.valueC = ToInt(tok[2]);
            action.valueA = ToInt(tok[3]);
            action.valueB = ToInt(tok[4]);
            // A repeated action with five words or fewer keeps its earlier frames.
            if (tok.Size() >= 6) {
                action.frames.clear();
                for (size_t i = 5; i < tok.Size(); ++i) action.frames.push_back(ToInt(tok[i]));
            }
            modelIndex[index] = modelCounter;
        } else if (key == "#interiorzoom") {
            interiorZoom = ToFloat(tok[1]);
        } else if (key == "#interioroffsetx") {
            interiorOffsetX = ToInt(tok[1]);
        } else if (key == "#interioroffsety") {
            interiorOffsetY = ToInt(tok[1]);
        } else if (key == "#interiorframes") {
            interiorFrames[0] = ToInt(tok[1]);
            interiorFrames[1] = ToInt(tok[2]);
        } else if (key == "#shadowzoom") {
            shadowZoom = ToFloat(tok[1]);
        } else {
            LoadErrorMsg("Syntax Error in Rma");
        }
    }
    return true;
}
