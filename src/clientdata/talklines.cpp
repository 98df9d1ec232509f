// The pet and monster talk tables and the chat line made of a talk text.
#include <cstring>
#include <string>

#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "base/file.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "ui/language.h"

namespace {

// The talk buffers of every caller hold 256 bytes.
constexpr size_t kTalkBufferSize = 256;

// Forms of address turned to the female forms for a female player, tried in
// this order (the later pairs never match before an earlier one).
constexpr std::pair<const char*, const char*> kFemaleForms[] = {
    {"\xbe\xc6\xba\xfc", "\xbe\xf6\xb8\xb6"},                                  // 아빠 -> 엄마
    {"\xc7\xfc\xb4\xd4", "\xb4\xa9\xb4\xd4"},                                  // 형님 -> 누님
    {"\xbf\xc0\xba\xfc", "\xbe\xf0\xb4\xcf"},                                  // 오빠 -> 언니
    {"\xb5\xb5\xb7\xc3\xb4\xd4", "\xbe\xc6\xb0\xa1\xbe\xbe"},                  // 도련님 -> 아가씨
    {"\xc7\xfc\xbe\xbe", "\xbe\xc6\xb0\xa1\xbe\xbe"},                          // 형씨 -> 아가씨
    {"\xb5\xb5\xb7\xc3\xb4\xd4\xc0\xba", "\xbe\xc6\xb0\xa1\xbe\xbe\xb4\xc2"},  // 도련님은 -> 아가씨는
    {"\xb5\xb5\xb7\xc3\xb4\xd4\xc0\xbb", "\xbe\xc6\xb0\xa1\xbe\xbe\xb8\xa6"},  // 도련님을 -> 아가씨를
    {"\xb5\xb5\xb7\xc3\xb4\xd4\xb0\xfa", "\xbe\xc6\xb0\xa1\xbe\xbe\xbf\xcd"},  // 도련님과 -> 아가씨와
    {"\xbe\xc6\xba\xfc", "\xbe\xf6\xb8\xb6"},
    {"\xbe\xc6\xba\xfc", "\xbe\xf6\xb8\xb6"},
    {"\xbe\xc6\xba\xfc", "\xbe\xf6\xb8\xb6"},
    {"\xbe\xc6\xba\xfc", "\xbe\xf6\xb8\xb6"},
    {"\xbe\xc6\xba\xfc", "\xbe\xf6\xb8\xb6"},
};

void ApplyFemaleForms(std::string& line) {
    size_t position = 0;
    for (;;) {
        bool replaced = false;
        for (const auto& [word, female] : kFemaleForms) {
            const size_t at = line.find(word, position);
            if (at == std::string::npos) continue;
            line.replace(at, std::strlen(word), female);
            position = at + std::strlen(female);
            replaced = true;
            break;
        }
        if (!replaced) return;
    }
}

// Copies at most `size` - 1 bytes and the zero; a double-byte character that
// does not fit whole is left out.
void CopyBounded(const std::string& text, char* out, size_t size) {
    size_t length = 0;
    while (length < text.size()) {
        const size_t step = static_cast<unsigned char>(text[length]) >= 0x80 && length + 1 < text.size() ? 2 : 1;
        if (length + step > size - 1) break;
        length += step;
    }
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

// A file read whole into a document; false (the document untouched) when it cannot be read.
bool ParseXmlFile(CXmlNode& document, const std::string& name) {
    CFile file;
    if (!file.Open(name, CFile::MODE_READ)) return false;
    const auto* begin = reinterpret_cast<const char*>(file.GetBuffer());
    document.Load(begin, begin + file.GetSize());
    return true;
}

}  // namespace

void CClientData::LoadTalkTables() {
    StartupTables& t = m_startupTables;
    const std::string petTalk = g_language ? g_language->GetLocalizedPath(kPetTalkFile) : std::string(kPetTalkFile);
    if (!ParseXmlFile(t.petTalk, petTalk)) t.petTalk.Clear();
    ParseXmlFile(t.monsterSkill, kMonsterSkillFile);
    ParseXmlFile(t.monsterTalk, kMonsterTalkFile);
}

void CClientData::ComposeTalkLine(char* text, char* out, int32_t speakerId, bool female) {
    if (!text || !out) return;
    const char* start = text[0] == '\t' ? text + 1 : text;
    std::string said(start, strnlen(start, kTalkBufferSize));
    if (female) ApplyFemaleForms(said);

    std::string speaker;
    CModeMgr* modes = InstanceCModeMgr();
    if (CGameMode* game = modes ? modes->GetGameMode() : nullptr) game->GetActorName(speakerId, speaker);
    if (speaker.empty()) {
        if (speakerId != m_petActorId) {
            out[0] = '\0';
            return;
        }
        speaker = m_petName;
    }
    std::string line = speaker + " : " + said;
    CopyBounded(line, text, kTalkBufferSize);  // the caller's text is the scratch space
    const size_t length = std::strlen(text);
    if (length && text[length - 1] == '\t') text[length - 1] = '\0';
    std::memcpy(out, text, std::strlen(text) + 1);
}
