#pragma once
// The styling shop's character preview: one look (hair, palettes, body
// style, robe, the three head accessories) drawn in one of eight directions,
// with the arrows that step the head style and the body palette through the
// shop's styling tables, the turn, refresh and favourite buttons. Also the
// seven style parts and the shop's script calls that read the tables.
#include <cstdint>
#include <string>

#include "ui/uiwindow.h"

class UIBitmapButton;

namespace stylingshop {

// The style parts, numbered as the purchase request and the change list count them.
enum Part : int32_t {
    kHeadPalette = 1,
    kHeadStyle = 2,
    kBodyPalette = 3,
    kTopAccessory = 4,
    kMidAccessory = 5,
    kBottomAccessory = 6,
    kBodyStyle = 7,
};
constexpr int32_t kPartCount = 7;

// The shop window and its tab ids.
constexpr int32_t kShopWindowId = 281;
constexpr int32_t kHairTab = 184, kFavouritesTab = 480, kAccessoryTab = 481, kSecondCostumeTab = 482;
// The shop's confirmation and notice boxes: 280 x 120 under the game's caption.
constexpr int32_t kBoxWidth = 280, kBoxHeight = 120;
constexpr int32_t kBoxOneButton = 0, kBoxYesNo = 2, kBoxDeclined = 172;
int32_t ShowBox(int32_t message, int32_t kind);

// "유저인터페이스\styleshop\" + name.
std::string ShopPicture(const char* name);

// Whether the player's job (with its mount) is a Doram job.
bool IsDoramPlayer();
// The styling table of a part: parts 2, 3 and 7 take "Doram" in front for a Doram player.
std::string TableName(int32_t part);

// The shop's script calls. Each result starts at the value a failed call leaves.
int32_t SizeInTable(const std::string& table);
int32_t GoodsAt(const std::string& table, int32_t position);
int32_t SeqnumberOf(const std::string& table, int32_t goods);
struct Payment {
    int32_t money = 0, item = 0, alternative = 0;
};
Payment PaymentOf(const std::string& table, int32_t goods);
// Whether a head style may be coloured (asked for Doram players only); true when the call fails.
bool MayColour(int32_t headStyle);
// Whether an accessory is offered to Doram players; `failed` when the call fails.
bool OfferedToDoram(const std::string& table, int32_t item, bool failed);

// A look of the preview.
struct Look {
    int32_t slot = 0;
    int32_t direction = 0;
    int32_t robe = 0;
    int32_t headStyle = 0;
    int32_t bodyStyle = 0;
    int32_t headPalette = 0;
    int32_t bodyPalette = 0;
    int32_t topView = 0, midView = 0, bottomView = 0;
    int32_t topItem = 0, midItem = 0, bottomItem = 0;

    // The value of a part that the styling table holds (accessories: the item id).
    int32_t GoodsOf(int32_t part) const;
    // The seven drawn values are equal (the robe is not compared).
    bool SameStyle(const Look& other) const;
};

// The character's current value of a part (accessories: the view number).
int32_t CurrentValueOf(int32_t part);

}  // namespace stylingshop

class UIDisplayCharacter : public UIWindow {
public:
    enum : int32_t {
        ID_HEAD_STYLE_PREV = 434,
        ID_HEAD_STYLE_NEXT = 435,
        ID_BODY_PALETTE_PREV = 338,
        ID_BODY_PALETTE_NEXT = 339,
        ID_FAVOURITE = 340,
        ID_REFRESH = 169,
        ID_ROTATE_LEFT = 211,
        ID_ROTATE_RIGHT = 210,
    };
    static constexpr const char* kShadowOff = "shadow_chr_off.bmp";
    static constexpr const char* kShadowOn = "shadow_chr_on.bmp";

    // displayOnly: no buttons (the favourite slots).
    explicit UIDisplayCharacter(bool displayOnly = false);

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The character's current look; direction, slot and accessory item ids stay.
    void ResetLook();
    void CopyLook(const UIDisplayCharacter& other);
    // One value one goods further (back) in a styling table; wraps at both
    // ends, a value outside the table goes to the first (last). An empty table
    // changes nothing.
    static void StepNext(const std::string& table, int32_t& value);
    static void StepPrev(const std::string& table, int32_t& value);

    stylingshop::Look& GetLook() { return m_look; }
    const stylingshop::Look& GetLook() const { return m_look; }
    void SetShadow(const char* name) { m_shadow = name; }
    const std::string& GetShadow() const { return m_shadow; }
    void SetShadowPos(int32_t x, int32_t y) { m_shadowX = x, m_shadowY = y; }
    UIBitmapButton* GetFavouriteButton() const { return m_favouriteButton; }

private:
    void CreateButtons();

    std::string m_shadow = kShadowOff;
    stylingshop::Look m_look;
    uint32_t m_startTime = 0;
    UIBitmapButton* m_favouriteButton = nullptr;
    bool m_displayOnly = false;
    int32_t m_shadowX = 0, m_shadowY = 0;
};
