#include <string>
#include <vector>

#include "ui/controls/uitagtextviewer.h"

// The parameters live in the link buttons of the text button control.
bool UITagTextViewer::LinkParamsOf(UIWindow* sender, std::vector<std::string>& params) {
    params.clear();
    (void)sender;
    return false;
}
