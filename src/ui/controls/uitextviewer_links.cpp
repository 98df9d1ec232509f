#include <memory>
#include <string>

#include "ui/controls/uibutton.h"
#include "ui/controls/uitextviewer.h"

// The link buttons are text buttons; until those exist a link shows its label only.
std::unique_ptr<UIButton> UITextViewer::MakeLinkButton(const std::string& caption, int32_t) {
    if (caption.empty()) return nullptr;
    return nullptr;
}
