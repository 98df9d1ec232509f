#include "ui/controls/createlineinfo.h"
#include "ui/uiwindow.h"

// Link buttons come with the text button control; until then a link takes no room.
std::unique_ptr<UIWindow> CCreateLineInfo::CreateLinkButton(const std::string& caption,
                                                            const std::vector<std::string>& params,
                                                            const TagTextRun&, int32_t) {
    if (caption.empty() || params.empty()) return nullptr;
    return nullptr;
}
