#pragma once
// The game tips of the tip box window: per tip a title, a picture with its
// cell and size, text pages and marks drawn over the picture; and the tip the
// window shows, with its picture placed in the window's 240 x 320 picture
// area. From "System/tipbox.lua" (else "System/tipbox.lub").
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "clientdata/scriptdatamgr.h"

struct TipBoxMark {
    int32_t kind = 0;
    int32_t values[5] = {};
    float realValue = 0.0f;
};

struct TipBoxEntry {
    std::string title;
    bool flag = false;  // takes part in random picks and searches
    std::string pictureName;  // empty: no picture
    std::vector<std::string> pages;
    int32_t cell = 0;   // 1-based, three columns
    int32_t scale = 0;  // percent
    std::vector<TipBoxMark> marks;
};

class CTipBoxMgr : public CScriptDataMgr, public ScriptDataMgrInstance<CTipBoxMgr> {
public:
    enum PictureKind : int32_t { PICTURE_BITMAP = 0, PICTURE_SPRITE = 1, PICTURE_NONE = 2 };

    static constexpr bool kLoadAtCreation = false;
    static constexpr const char* kTextScriptFile = "System/tipbox.lua";
    static constexpr const char* kCompiledScriptFile = "System/tipbox.lub";
    static constexpr const char* kScriptFile = kTextScriptFile;  // the first one tried
    static constexpr const char* kTitle = "TipBox";
    // Random picks take tips below this id.
    static constexpr int32_t kRandomIdLimit = 1000;

    CTipBoxMgr() { SetOk(); }
    bool Load();

    // Picks a flagged tip below id 1000 at random and places its picture. With
    // no such tip the current tip becomes the empty tip.
    const TipBoxEntry& PickRandomTip();
    // An id without a tip keeps the current tip; the picture is placed again.
    void SelectTip(int32_t id);
    const TipBoxEntry& GetTip(int32_t id) const;
    // The ids of the flagged tips whose title holds the text, ascending.
    const std::vector<int32_t>& SearchTips(const std::string& text);
    bool HasSearchResults() const { return !m_idList.empty(); }
    bool IsLastPage() const;
    bool HasMarks() const { return !m_currentTip.marks.empty(); }
    // Places the current tip's picture in the picture area.
    void PlacePicture();

    TipBoxEntry& Entry(int32_t id) { return m_tips[id]; }
    const std::map<int32_t, TipBoxEntry>& Tips() const { return m_tips; }
    const std::vector<int32_t>& IdList() const { return m_idList; }
    const TipBoxEntry& CurrentTip() const { return m_currentTip; }

    int32_t m_pictureKind = PICTURE_NONE;
    float m_pictureX = 0.0f;
    float m_pictureY = 0.0f;
    float m_pictureWidth = 0.0f;
    float m_pictureHeight = 0.0f;
    int32_t m_clipX = 0;
    int32_t m_clipY = 0;
    float m_pictureScale = 0.0f;
    std::string m_picturePath;
    int32_t m_currentPage = 0;

private:
    void PlaceBitmap(int32_t width, int32_t height, float scale);
    void PlaceSprite(int32_t width, int32_t height, float scale);

    std::map<int32_t, TipBoxEntry> m_tips;
    std::vector<int32_t> m_idList;
    TipBoxEntry m_currentTip;
    const TipBoxEntry m_emptyTip;
};
