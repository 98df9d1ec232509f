#pragma once
// Buttons drawn from a sprite and its action file: the frame's layers
// centred in the button (optionally animated, one frame a draw), or one
// image unscaled at the corner. Mouse events go on to the top-level window.
#include <cstdint>
#include <string>

#include "ui/controls/uibutton.h"

class CActRes;
class CSprRes;
struct CSprImage;

class UISpriteButton : public UIButton {
public:
    // Sprite names longer than this before their extension are refused.
    static constexpr size_t kMaxNameLength = 255;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;

    // "name.xxx" gives "name.spr" and "name.act"; false when refused.
    bool SetSprName(const char* fileName);
    void SetActName(const char* name) { m_actName = name ? name : ""; }
    void SetPaletteName(const char* name) { m_palName = name ? name : ""; }
    void SetAction(int32_t action, int32_t frame) {
        m_action = action;
        m_frame = frame;
    }
    void SetAnimate(int32_t animate) { m_animate = animate; }
    int32_t GetAnimate() const { return m_animate; }
    int32_t GetFrameWidth(int32_t action, int32_t frame);
    int32_t GetFrameHeight(int32_t action, int32_t frame);
    int32_t GetAction() const { return m_action; }
    int32_t GetFrame() const { return m_frame; }
    const std::string& GetSprName() const { return m_sprName; }
    const std::string& GetActName() const { return m_actName; }

    // Kept for the owners; the button never reads them.
    int32_t m_extra1 = 0;
    int32_t m_extra2 = 0;

protected:
    bool LoadFiles(CSprRes*& sprite, CActRes*& actions) const;
    const uint32_t* Palette(CSprRes& sprite) const;
    // Copies one image with its layer's colour, its top-left at (x, y), clipped to the button.
    void CopyImage(const CSprImage* image, int32_t type, const uint32_t* palette, uint32_t colour, int32_t x,
                   int32_t y);
    // The image the first layer of a frame shows (null for none).
    const CSprImage* FirstImage(int32_t action, int32_t frame);
    UIWindow* EventTarget();

    int32_t m_action = 0;
    int32_t m_frame = 0;
    int32_t m_animate = 0;
    int32_t m_extra3 = 1;
    std::string m_sprName;
    std::string m_actName;
    std::string m_palName;
};

class UIHeadsprButton : public UISpriteButton {
public:
    void OnDraw() override;
};
