/*
 * Tells link buttons from other senders, null included, by their type; params stays empty for the
 * others.
 */
#include <string>
#include <vector>

#include "ui/controls/uitagtextviewer.h"
#include "ui/controls/uitextbutton.h"

bool UITagTextViewer::LinkParamsOf(UIWindow* sender, std::vector<std::string>& params) {
    params.clear();
    const auto* button = dynamic_cast<const UITextButton*>(sender);
    if (!button) return false;
    params = button->GetLinkParams();
    return true;
}
