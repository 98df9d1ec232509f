/*
 * Fills a map of tips from Lua script calls and works out where the shown tip's picture goes. The
 * host functions write into the entry of the id they are given, so titles, cells, pages and marks
 * for one tip may arrive in any order. Picking or selecting a tip copies its entry into the
 * current tip, goes back to page 0 and places the picture anew. Random picks and searches share
 * one id list, so each overwrites the other's result.
 */
#include "clientdata/tipboxmgr.h"

#include <array>

#include "base/msgstringtable.h"
#include "base/random.h"
#include "platform/codepage.h"
#include "resource/bitmapres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"

namespace {

// The cast is unchecked and relies on the state belonging to a CTipBoxMgr. A null stays null
// through it, which is why the callers test the result.
CTipBoxMgr* TipBoxMgr(lua_State* L) { return static_cast<CTipBoxMgr*>(CScriptDataMgr::FromState(L)); }

// AddTip (tip id, title, flag, picture name), tested from the last argument.
int AddTip(lua_State* L) {
    const ScriptArgs args(L, 4);
    if (!args.IsString(4)) return ScriptReply(L, false, "4th argment is must string");
    if (!args.IsNumber(3)) return ScriptReply(L, false, "3nd argment is must number");
    if (!args.IsString(2)) return ScriptReply(L, false, "2st argment is must string");
    // The id is tested by value, not by type, so a numeric 0 gets the same answer as a wrong
    // argument.
    const int32_t id = args.Int(1);
    if (id == 0) return ScriptReply(L, false, "1st argment is must number");
    CTipBoxMgr* mgr = TipBoxMgr(L);
    if (!mgr) return ScriptReply(L, false, "no manager");
    // Entry creates the tip on first use. A second AddTip for an id replaces title, flag and
    // picture but keeps pages, marks, cell and scale.
    TipBoxEntry& tip = mgr->Entry(id);
    tip.title = args.Text(2);
    tip.flag = args.Int(3) == 1;
    tip.pictureName = args.Text(4);
    return ScriptReplyGood(L);
}

// AddImgcoord (tip id, cell, scale).
int AddImgcoord(lua_State* L) {
    const ScriptArgs args(L, 3);
    if (!args.IsNumber(3)) return ScriptReply(L, false, "3nd argment is must number");
    if (!args.IsNumber(2)) return ScriptReply(L, false, "2nd argment is must number");
    if (!args.IsNumber(1)) return ScriptReply(L, false, "1st argment is must number");
    CTipBoxMgr* mgr = TipBoxMgr(L);
    if (!mgr) return ScriptReply(L, false, "no manager");
    TipBoxEntry& tip = mgr->Entry(args.Int(1));
    tip.cell = args.Int(2);
    tip.scale = args.Int(3);
    return ScriptReplyGood(L);
}

// AddPage (tip id, page text): "\n" written in the text breaks the line.
int AddPage(lua_State* L) {
    const ScriptArgs args(L, 2);
    if (!args.IsNumber(1)) return ScriptReply(L, false, "2st argment is must number");
    if (!args.IsString(2)) return ScriptReply(L, false, "1th argment is must string");
    CTipBoxMgr* mgr = TipBoxMgr(L);
    if (!mgr) return ScriptReply(L, false, "no manager");
    std::string text = args.Text(2);
    // The search resumes one past the match because two characters became one: in a\nb the break
    // lands at index 1 and the search goes on at b, now index 2.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
        text.replace(at, 2, "\n");
    }
    mgr->Entry(args.Int(1)).pages.push_back(std::move(text));
    return ScriptReplyGood(L);
}

// AddPageEx (tip id, mark kind, five values, real value); a mark of kind -1
// or for tip 0 is accepted but not kept.
int AddPageEx(lua_State* L) {
    const ScriptArgs args(L, 8);
    static constexpr const char* kNotNumber[] = {
        "1st argment is must number", "2st argment is must number", "3st argment is must number",
        "4st argment is must number", "5st argment is must number", "6st argment is must number",
        "7nd argment is must number", "8nd argment is must number"};
    // Tested from the last argument down, so with several wrong ones the highest-numbered is
    // reported.
    for (int k = 8; k >= 1; --k) {
        if (!args.IsNumber(k)) return ScriptReply(L, false, kNotNumber[k - 1]);
    }
    CTipBoxMgr* mgr = TipBoxMgr(L);
    if (!mgr) return ScriptReply(L, false, "no manager");
    const int32_t id = args.Int(1);
    TipBoxMark mark;
    mark.kind = args.Int(2);
    for (int v = 0; v < 5; ++v) mark.values[v] = args.Int(3 + v);
    mark.realValue = static_cast<float>(args.Number(8));
    // Negative ids are dropped as well. Entry is not called for a dropped mark, so it leaves no
    // empty tip behind.
    if (mark.kind != -1 && id > 0) mgr->Entry(id).marks.push_back(mark);
    return ScriptReplyGood(L);
}

constexpr std::array<ScriptHostFunction, 4> kTipBoxFunctions = {{
    {"AddTip", AddTip},
    {"AddImgcoord", AddImgcoord},
    {"AddPageEx", AddPageEx},
    {"AddPage", AddPage},
}};

constexpr std::array<const char*, 2> kTipBoxFiles = {CTipBoxMgr::kTextScriptFile, CTipBoxMgr::kCompiledScriptFile};

// Whether the text holds the part at a character boundary: a double-byte
// character's trail byte never starts a match.
bool ContainsDBCS(const std::string& text, const std::string& part) {
    // An empty search text matches, so SearchTips then lists all flagged tips.
    if (part.empty()) return true;
    // Adding on the left avoids the unsigned wrap that subtracting a longer part from the text
    // size would cause.
    for (size_t i = 0; i + part.size() <= text.size();) {
        if (text.compare(i, part.size(), part) == 0) return true;
        // For the bytes B0 A1 B0 A2 only offsets 0 and 2 are tried, so a search for A1 B0 finds
        // nothing.
        i += platform::IsCp949LeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    }
    return false;
}

}  // namespace

bool CTipBoxMgr::Load() { return LoadScript(ScriptDataSettings{kTitle, kTipBoxFiles, kTipBoxFunctions, ScriptResultCheck::FormB}); }

const TipBoxEntry& CTipBoxMgr::PickRandomTip() {
    m_idList.clear();
    for (const auto& [id, tip] : m_tips) {
        if (id < kRandomIdLimit && tip.flag) m_idList.push_back(id);
    }
    m_currentPage = 0;
    // An empty list must be caught here, as the modulo below would divide by zero.
    if (m_idList.empty()) {
        m_currentTip = m_emptyTip;
    } else {
        // The cast to unsigned keeps the index from going negative; a roll of 7 with 3 candidates
        // picks index 1.
        const size_t pick = static_cast<size_t>(static_cast<unsigned>(ClientRand()) % m_idList.size());
        m_currentTip = m_tips.at(m_idList[pick]);
    }
    PlacePicture();
    return m_currentTip;
}

// The page goes back to 0 even when the id is unknown and the current tip stays.
void CTipBoxMgr::SelectTip(int32_t id) {
    m_currentPage = 0;
    const auto it = m_tips.find(id);
    if (it != m_tips.end()) m_currentTip = it->second;
    PlacePicture();
}

const TipBoxEntry& CTipBoxMgr::GetTip(int32_t id) const {
    const auto it = m_tips.find(id);
    return it == m_tips.end() ? m_emptyTip : it->second;
}

// The result refers to the shared id list, so a caller that needs it after the next search or
// random pick must copy it.
const std::vector<int32_t>& CTipBoxMgr::SearchTips(const std::string& text) {
    m_idList.clear();
    for (const auto& [id, tip] : m_tips) {
        if (tip.flag && ContainsDBCS(tip.title, text)) m_idList.push_back(id);
    }
    return m_idList;
}

bool CTipBoxMgr::IsLastPage() const {
    // Signed arithmetic matters for a tip without pages: the right side is then -1 and page 0 is
    // not the last, where an unsigned size would wrap.
    return static_cast<int64_t>(m_currentPage) == static_cast<int64_t>(m_currentTip.pages.size()) - 1;
}

void CTipBoxMgr::PlacePicture() {
    const std::string& name = m_currentTip.pictureName;
    if (name.empty()) {
        // Only the kind is reset; position, size and path may still belong to an earlier picture,
        // so test the kind first.
        m_pictureKind = PICTURE_NONE;
        return;
    }
    // The centre of the cell, in a grid of three columns.
    const int32_t cell = m_currentTip.cell - 1;
    // Columns are 80 wide and rows a third of 320 high, moved down by 17. Cell 5 becomes index 4,
    // column 1 and row 1, with its centre at 120, 177.
    m_pictureX = static_cast<float>(cell % 3 * 80 + 40);
    m_pictureY = static_cast<float>(cell / 3) * 106.666664f + 70.33333f;
    const float scale = static_cast<float>(m_currentTip.scale) * 0.01f;
    CResMgr* resources = InstanceCResMgr();
    if (name.find(kUIFolder) != std::string::npos) {
        // A bitmap's stored path includes the extension, while a sprite's is stored without
        // ".spr", which is added for the lookup only.
        m_picturePath = name + ".bmp";
        const auto* bitmap = dynamic_cast<const CBitmapRes*>(resources->GetFromString(m_picturePath));
        if (!bitmap) return;
        PlaceBitmap(bitmap->m_width, bitmap->m_height, scale);
    } else {
        m_picturePath = "sprite\\" + name;
        const auto* sprite = dynamic_cast<const CSprRes*>(resources->GetFromString(m_picturePath + ".spr"));
        const CSprImage* frame = sprite ? sprite->GetImage(CSprRes::PALETTE_IMAGE, 0) : nullptr;
        // The ARGB image serves only when the sprite has no palette image at index 0.
        if (sprite && !frame) frame = sprite->GetImage(CSprRes::ARGB_IMAGE, 0);
        if (!frame) return;
        PlaceSprite(frame->m_width, frame->m_height, scale);
    }
    m_pictureScale = scale;
}

// Bitmaps are pushed inside the area's top-left corner (1, 17); what lies
// outside is clipped.
void CTipBoxMgr::PlaceBitmap(int32_t width, int32_t height, float scale) {
    // Moves from the cell's centre to the picture's top-left corner, using half the scaled size.
    m_pictureX -= static_cast<float>(width) * 0.5f * scale;
    m_pictureY -= static_cast<float>(height) * 0.5f * scale;
    if (m_pictureX < 1.0f) {
        // The clip is the overshoot in whole pixels: width 200 at scale 0.5 around x 40 starts at
        // -10, giving a clip of 11 and x 1.
        m_clipX = static_cast<int32_t>(1.0f - m_pictureX);
        m_pictureX = 1.0f;
    } else {
        m_clipX = 0;
    }
    if (m_pictureY < 17.0f) {
        m_clipY = static_cast<int32_t>(17.0f - m_pictureY);
        m_pictureY = 17.0f;
    } else {
        m_clipY = 0;
    }
    m_pictureWidth = static_cast<float>(width) * scale;
    m_pictureHeight = static_cast<float>(height) * scale;
    m_pictureKind = PICTURE_BITMAP;
}

// Sprites are pushed inside the area's right and bottom edges.
void CTipBoxMgr::PlaceSprite(int32_t width, int32_t height, float scale) {
    m_pictureX -= static_cast<float>(width) * 0.5f * scale;
    m_pictureY -= static_cast<float>(height) * 0.5f * scale;
    // Widening to 64 bits keeps size times percent from overflowing. The integer division drops
    // fractions, so 75 at 50 percent counts as 37 in the edge tests.
    const int64_t percent = m_currentTip.scale;
    const float right = m_pictureX + static_cast<float>(width * percent / 100);
    // Around x 200 a full-size sprite 100 wide spans 150 to 250 and moves left by 10. The clip
    // fields are not touched here.
    if (right > 240.0f) m_pictureX -= right - 240.0f;
    const float bottom = m_pictureY + static_cast<float>(height * percent / 100);
    if (bottom > 320.0f) m_pictureY -= bottom - 320.0f;
    m_pictureWidth = static_cast<float>(width) * scale;
    m_pictureHeight = static_cast<float>(height) * scale;
    m_pictureKind = PICTURE_SPRITE;
}
