#pragma once
// The name labels over actors: the lines of a name card (title, name with
// prefix and party, guild with position; forbidden words masked), a guild
// emblem (optionally framed) or the boss and MVP marks, drawn outlined in the
// name font; and the same label written in vertical columns.
#include <cstdint>
#include <string>

#include "ui/controls/uitransballoontext.h"

class CActorNameCard;

class UINameBalloonText : public UIBalloonText {
public:
    enum : uint8_t { MARK_NONE = 0, MARK_BOSS = 1, MARK_MVP = 2 };
    static constexpr int32_t kMinNameWidth = 32;
    static constexpr int32_t kNameMargin = 8;
    static constexpr int32_t kEmblemSize = 24;
    // Texts of the card copied into a buffer of this size before masking.
    static constexpr size_t kCardTextBuffer = 260;

    UINameBalloonText();
    void OnProcess() override;
    void OnDraw() override;
    virtual void SetEmblem(const char* name, uint8_t frame);
    virtual void SetActorNames(const CActorNameCard& card, bool cutAtHash, uint8_t mark);
    virtual void SetName(const char* name);

    const std::string& GetEmblemName() const { return m_emblemName; }
    int32_t GetNameWidth() const { return m_nameWidth; }
    uint8_t GetMark() const { return m_mark; }

protected:
    // The name font: its height and boldness come from the client configuration.
    static int32_t NameFontHeight();
    static bool NameFontBold();
    int32_t NameTextWidth(const std::string& text);
    bool EmblemExists() const;

    std::string m_emblemName;
    int32_t m_nameWidth = 0;
    uint8_t m_mark = MARK_NONE;
    uint8_t m_emblemFrame = 0;
};

class UIVerticalNameBalloonText : public UINameBalloonText {
public:
    void OnDraw() override;
    void SetName(const char* name) override;

private:
    int32_t m_nameHeight = 0;
};
