#include <string>

#include "ui/controls/uichathisbox.h"

// Item and map-position link buttons come with the link button controls;
// until then a link line shows its text and no button is made.
std::string UIChatHisBox::ConvertItemLinks(const std::string& text) { return text; }

std::string UIChatHisBox::MakeRowLinkButtons(const std::string& row, std::string&, bool) { return row; }

void UIChatHisBox::ShiftItemLinkButtons(int32_t) {}
void UIChatHisBox::ShiftNaviLinkButtons(int32_t) {}
void UIChatHisBox::RemoveLinkButtons() {
    m_itemLinkGroups.clear();
    m_naviLinkGroups.clear();
}
void UIChatHisBox::PlaceLinkButtons(int32_t, int32_t) {}
void UIChatHisBox::ResolveLinkNames(const char*) { Rewrap(); }
int32_t UIChatHisBox::GetLinkButtonCount() const { return 0; }
