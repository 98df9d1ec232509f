// The unified-server choice's painting: the background for its layout and
// every character as a standing figure of its body, head, headgears and robe.
#include "clientdata/clientdata.h"
#include "ui/controls/controlservices.h"
#include "ui/windows/funcdrawwndchar.h"
#include "ui/windows/uiselcharforuserverwnd.h"

namespace {
constexpr const char* kSmallBackground = "login_interface\\selCharForIntergration.bmp";
constexpr const char* kLargeBackground = "login_interface\\selCharForIntergration2.bmp";
constexpr int32_t kFirstPaletteJob = 4001, kLastPaletteJob = 4007;
}  // namespace

void UISelCharForUServerWnd::OnDraw() {
    DrawBitmap(0, 0, controls::LoadUIBitmap(controls::UIPath(m_slotCount > kSmallLayoutSlots ? kLargeBackground
                                                                                              : kSmallBackground)),
               false);
    const CClientData* data = InstanceCClientData();
    const uint8_t sex = data ? static_cast<uint8_t>(data->GetCharSex()) : 0;
    for (int32_t slot = 0; slot < m_slotCount && slot < kMaxSlots; ++slot) {
        const Figure& figure = m_figures[static_cast<size_t>(slot)];
        if (figure.empty) continue;
        const CHARACTER_INFO& c = figure.record;
        // The first jobs without a costume wear at least body palette 1.
        int32_t bodyPalette = c.clothesColor;
        const bool firstJob = c.job >= kFirstPaletteJob && c.job <= kLastPaletteJob;
        if (firstJob && static_cast<int16_t>(c.body) <= 0 && bodyPalette < 1)
            bodyPalette = 1;
        // Each figure starts from its own head offset: the drawer is made anew.
        FuncDrawWNDChar drawer(this, figure.x, figure.y, sex, static_cast<int16_t>(c.job),
                               static_cast<int16_t>(c.body), static_cast<int16_t>(c.hairStyle),
                               static_cast<int16_t>(c.accessory), static_cast<int16_t>(c.accessory2),
                               static_cast<int16_t>(c.accessory3), static_cast<int32_t>(c.robePalette), 0, 0,
                               bodyPalette, c.hairColor, 0, 0, static_cast<int32_t>(m_startTime));
        drawer.Draw(1);
    }
}
