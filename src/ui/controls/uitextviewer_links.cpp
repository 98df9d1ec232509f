/*
 * Builds the text viewer's clickable link: a text button coloured by link kind, fitted to its
 * caption, and carrying the kind as its id along with the link's parameters.
 */
#include <memory>
#include <string>

#include "ui/controls/linkactions.h"
#include "ui/controls/uitextbutton.h"
#include "ui/controls/uitextviewer.h"

namespace {
// Caption and hover colours (0x00BBGGRR): web links, and every other kind.
constexpr uint32_t kViewerUrlColour = 0x00E6A300;
constexpr uint32_t kViewerUrlHoverColour = 0x00EFB700;
constexpr uint32_t kViewerLinkColour = 0x00F4934A;
constexpr uint32_t kViewerLinkHoverColour = 0x00FF7864;
}  // namespace

std::unique_ptr<UIButton> UITextViewer::MakeLinkButton(const std::string& caption, int32_t kind,
                                                       const std::vector<std::string>& params) {
    const bool web = kind == linkaction::kUrl;
    auto button = std::make_unique<UITextButton>();
    button->SetText(caption.c_str(), web ? kViewerUrlColour : kViewerLinkColour, 0, 12, false, true);
    button->SetColors(web ? kViewerUrlColour : kViewerLinkColour, web ? kViewerUrlHoverColour : kViewerLinkHoverColour);
    // The width is measured with the same 0, 12 and false that SetText received, so a font change
    // must reach both calls. One pixel is added to the measured width.
    button->FitToWidth(GetTextWidth(caption.c_str(), static_cast<int32_t>(caption.size()), 0, 12, false) + 1,
                       button->GetHeight());
    button->SetId(static_cast<uint32_t>(kind));
    button->SetLinkParams(params);
    return button;
}
