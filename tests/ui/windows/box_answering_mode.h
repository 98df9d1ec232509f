#pragma once
// A mode for window tests whose windows ask modal questions: every box is
// answered at once with `answer` and its text kept; the mode's messages are
// noted by number.
#include <string>
#include <vector>

#include "app/mode.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uimessagebox.h"

class BoxAnsweringMode : public CMode {
public:
    intptr_t SendMsg(int32_t message, intptr_t, intptr_t, intptr_t, intptr_t) override {
        sent.push_back(message);
        return 0;
    }
    void OnUpdate() override {
        UIWindowMgr* windows = InstanceUIWindowMgr();
        if (auto* box = dynamic_cast<UIMessageBox*>(windows->GetCurrentMessageBox()))
            boxes.push_back(box->GetShownText());
        windows->SetModalResult(answer);
    }
    std::vector<int32_t> sent;
    std::vector<std::string> boxes;
    int32_t answer = 168;
};
