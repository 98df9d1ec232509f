#pragma once
// The memorial dungeon window (137): the private dungeon the server keeps for
// the party, by its name and state: the waiting number while the party
// waits, the time by which it must be entered, or the time at which it is
// destroyed. The game packet handlers keep the state in the client data; the
// window reads it when it paints and lays its leader's button out on message
// 60.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

class CClientData;
class UIBasicButton;
class UIWindowMgr;

// The memorial dungeon's state in the client data: the dungeon's name (empty:
// no dungeon), the state (0 waiting, 1 ready to enter, 2 open), the waiting
// number and the two times (seconds since 1970).
namespace memorialdungeon {

inline constexpr int32_t kWindowId = 137;
inline constexpr size_t kNameField = 61;
enum State : int32_t { kWaiting = 0, kReady = 1, kOpen = 2 };

std::string& Name(CClientData& data);
int32_t& StateOf(CClientData& data);
int32_t& WaitingNumber(CClientData& data);
uint32_t DestroyTime(const CClientData& data);
uint32_t EnterByTime(const CClientData& data);
void SetDestroyTime(CClientData& data, uint32_t seconds);
void SetEnterByTime(CClientData& data, uint32_t seconds);
// Empties the name and sets the number, both times and the state to 0.
void ResetMemorialDungeonState(CClientData& data);

// The window manager's flag: set while window 137 exists or was only hidden
// (it comes back after a map change while set).
bool WindowFlag(UIWindowMgr& windows);
void SetWindowFlag(UIWindowMgr& windows, bool on);

}  // namespace memorialdungeon

class UIMemorialDunWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = memorialdungeon::kWindowId;
    static constexpr int32_t kLayoutMsg = 60;
    static constexpr int32_t kEnterButtonId = 195;
    static constexpr int32_t kEnterButtonWidth = 125;
    static constexpr int32_t kEnterButtonX = 41, kEnterButtonY = 115;
    // The game mode's message that asks the server to let the party in.
    static constexpr int32_t kEnterRequestMsg = 306;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void Move(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // Parks the leader's button and shows it at its place only to the party's
    // leader while the dungeon is ready to enter.
    void UpdateButtons();

    // The texts the window paints (the state line and the lines below it).
    std::string TitleLine() const;
    std::vector<std::string> StateLines();
    // The first line's y of n wrapped lines of the enter-by text.
    int32_t EnterByTop(int32_t lines) const;
    UIBasicButton* GetEnterButton() const { return m_enterButton; }

    // The time in the message string's format (local time); empty when the
    // format gives nothing.
    static std::string FormatTime(uint32_t seconds);

private:
    UIBasicButton* m_enterButton = nullptr;
};

void RegisterMemorialDungeonWindow();
