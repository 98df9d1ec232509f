#pragma once
// The trade request box (window 32): "(name)" and the question, with the
// requester's code and level below when the request gave them. OK accepts
// and Cancel refuses; either deletes the box first, so a box answers once.
// The box keeps its place in a saved layout record between requests.
#include <cstdint>
#include <string>

#include "ui/windows/uichoosesellbuywnd.h"

class LayoutRecord;

class UIExchangeAcceptWnd : public UIChooseSellBuyWnd {
public:
    static constexpr int32_t kWindowId = 32;
    static constexpr int32_t kOkId = 168, kCancelId = 169;
    enum : int32_t { MSG_REQUEST = 50 };

    UIExchangeAcceptWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The requester's character id as capital letters, one per decimal digit
    // from the hundred-millions place down, leading zeros left out.
    static std::string LetterCode(uint32_t id);
    // The lines the box shows for a request.
    static std::string QuestionLine(const std::string& name);
    static std::string CodeLine(uint32_t charId, int32_t level);

private:
    void ShowRequest(const char* name, uint32_t charId, int32_t level);
    void Answer(int32_t controlId, intptr_t lparam, intptr_t x, intptr_t y);

    LayoutRecord* m_layout = nullptr;
};
