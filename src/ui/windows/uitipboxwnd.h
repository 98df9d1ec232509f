#pragma once
// The tip box (window 315): a picture area on the left with its moving and
// blinking effect icons and dotted trails, and on the right the current tip's
// title, its text page by page with page arrows, and a title search whose
// results replace the tip until one is chosen. The tips and the current one
// live in the tip-box manager; the window only shows them.
#include <cstdint>
#include <vector>

#include "ui/windows/uiframewnd.h"

class CActRes;
class CBitmapRes;
class CSprRes;
class CTipBoxMgr;
class UIBitmapButton;
class UICheckBox;
class UIEditCtrl4;
class UIListBoxID;
class UIStaticText;
class UITextViewer;

class UITipboxWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 315;
    static constexpr int32_t kWidth = 480, kHeight = 365;
    // Control ids.
    static constexpr int32_t ID_SEARCH = 349, ID_RESULTS = 168, ID_TIP_CHANGED = 527, ID_NEXT = 202,
                             ID_PREVIOUS = 230, ID_OPEN_AT_START = 197;
    // Title lines hold at most this many bytes; page lines this many.
    static constexpr int32_t kTitleLineBytes = 30, kPageLineBytes = 1000;
    // The dots of a trail light one by one on this clock; icons blink half on, half off.
    static constexpr uint32_t kDotStepMs = 300, kBlinkHalfMs = 500;
    // A trail mark and the number of dots of a trail without a count.
    static constexpr int32_t kTrailKind = 6, kDefaultTrailDots = 5;

    struct EffectIcon {
        uint32_t moveStart = 0;
        uint32_t blinkTime = 0;
        int32_t icon = 0;
        int32_t blinking = 0;
        float x = 0.0f, y = 0.0f;
        int32_t startX = 0, startY = 0, endX = 0, endY = 0;
        float duration = 0.0f;
        bool visible = true;
    };
    struct TrailDot {
        float x = 0.0f, y = 0.0f;
        bool lit = false;
    };

    UITipboxWnd();
    ~UITipboxWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // Shows tip n of the manager (a tip link, the game's content request).
    void ShowTip(int32_t n);
    void Refresh();
    void BuildEffects();
    void AnimateEffects(uint32_t now);
    void SearchTips(const std::string& text);

    const std::vector<EffectIcon>& Effects() const { return m_effects; }
    const std::vector<TrailDot>& Dots() const { return m_dots; }
    UITextViewer* PageViewer() const { return m_pageViewer; }
    UIStaticText* TitleLine(int32_t n) const { return m_titleLines[n]; }
    UIStaticText* PageNumber() const { return m_pageNumber; }
    UIStaticText* PageCount() const { return m_pageCount; }
    UIBitmapButton* LeftArrow() const { return m_leftArrow; }
    UIBitmapButton* RightArrow() const { return m_rightArrow; }
    UIListBoxID* ResultList() const { return m_resultList; }
    UIEditCtrl4* SearchEdit() const { return m_searchEdit; }
    UICheckBox* OpenAtStartBox() const { return m_openAtStartBox; }

private:
    // The page the manager points at, 0 for a negative index.
    int32_t PageIndex() const;
    void LoadPageText();
    void NextPage();
    void PreviousPage();
    void StartSearch();
    void ChooseResult();
    void TipChanged();
    void DrawPictureArea();
    void DrawClippedPicture(const CBitmapRes& bitmap, const CTipBoxMgr& tips);
    void DrawScaledSprite(CSprRes* sprite, CActRes* actions, const CTipBoxMgr& tips);

    UIEditCtrl4* m_searchEdit = nullptr;
    UIListBoxID* m_resultList = nullptr;
    UITextViewer* m_pageViewer = nullptr;
    UIStaticText* m_titleLines[2] = {};
    UIStaticText* m_pageNumber = nullptr;
    UIStaticText* m_pageCount = nullptr;
    UIBitmapButton* m_leftArrow = nullptr;
    UIBitmapButton* m_rightArrow = nullptr;
    UICheckBox* m_openAtStartBox = nullptr;
    std::vector<EffectIcon> m_effects;
    std::vector<TrailDot> m_dots;
    uint32_t m_dotClock = 0;
    uint32_t m_frameClock = 0;
    bool m_pageDirty = false;
    int32_t m_openAtStart = 0;
};

void RegisterTipWindows();
