#pragma once
// The warp list (window 39): the up to four places a warp skill may open a
// gate to, and "cancel". OK (or a double-click, or Enter) answers the chosen
// place's name as the server sent it, Cancel answers "cancel"; either closes
// the list.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UIListBox;

class UIChooseWarpWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 39;
    static constexpr int32_t kWidth = 280, kHeight = 120;
    static constexpr int32_t kOkId = 168, kCancelId = 169;
    // The game-mode message of the answer: (name, warp request code).
    static constexpr int32_t kAnswerRequest = 74;
    enum : int32_t { MSG_ADD_PLACE = 27, MSG_REQUEST_CODE = 59 };
    enum : uint16_t { kStateBegin = 21950, kStateEnd = 21951, kStatePlace = 21953 };

    UIChooseWarpWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    // The places' names as the server sent them, for a replay's start.
    std::vector<uint8_t> GetReplayState() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    UIListBox* GetList() const { return m_list; }
    const std::vector<std::string>& GetPlaces() const { return m_places; }
    int32_t GetRequestCode() const { return m_requestCode; }

    // What a row shows for a place's name: the random and cancel texts, else
    // the map's display name.
    static std::string RowText(const std::string& place);

private:
    void AddPlace(const char* place);
    void OnControl(int32_t controlId, intptr_t lparam, intptr_t x, intptr_t y);
    void Answer(const std::string& place);

    UIListBox* m_list = nullptr;
    int32_t m_requestCode = 0;
    std::vector<std::string> m_places;
};

void RegisterChooseWarpWindow();
