/*
 * Builds the button that stands for one link in the text and hands its ownership to the caller, or
 * returns null when the caption, the parameters or the viewer are missing.
 */
#include "ui/controls/createlineinfo.h"
#include "ui/controls/uitextbutton.h"
#include "ui/uiwindow.h"

std::unique_ptr<UIWindow> CCreateLineInfo::CreateLinkButton(const std::string& caption,
                                                            const std::vector<std::string>& params,
                                                            const TagTextRun&, int32_t kind) {
    if (caption.empty() || params.empty() || !m_viewer) return nullptr;
    const bool web = kind == KIND_URL;
    auto button = std::make_unique<UITextButton>();
    button->SetText(caption.c_str(), web ? kUrlColour : kLinkColour, 0, 12, false, true);
    button->SetColors(web ? kUrlColour : kLinkColour, web ? kUrlHoverColour : kLinkHoverColour);
    button->SetId(static_cast<uint32_t>(kind));
    // Measured with the same 0, 12, false that SetText got above, so the two calls must change
    // together; the button is made one pixel wider than the text.
    const int32_t width = m_viewer->GetTextWidth(caption.c_str(), static_cast<int32_t>(caption.size()), 0, 12, false);
    button->FitToWidth(width + 1, button->GetHeight());
    button->SetLinkParams(params);
    return button;
}
