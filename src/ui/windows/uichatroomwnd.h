#pragma once
// The window open while the player sits in a chat room (window 28): the
// room's title with its occupancy, the lines said in the room, the members
// (the owner in its own colour) and an input line whose lines go to the room
// or, with a member chosen, to that member as a whisper. The packet handlers
// fill it with window messages. A grip resizes it in steps of 32 pixels; a
// right click on the members offers the room's commands; its state enters a
// replay's window snapshot and comes back from it.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gamemode/chatroominfo.h"
#include "ui/windows/uiframewnd.h"

class LayoutRecord;
class UIChatEditCtrl;
class UIChatHisBox2;
class UIMemberListBox;
class UIResizer;
class UIStaticText;

class UIChatRoomWnd : public UIFrameWnd {
public:
    // Members the room keeps: the member list's own line limit, so that the
    // list and the map agree. The names come from the server: without a
    // bound a flood of arrivals would take memory without end, so new
    // arrivals past it are not added.
    static constexpr size_t kMaxMembers = 240;
    static constexpr int32_t kWindowId = 28;
    static constexpr int32_t kSendId = 168;
    static constexpr int32_t kInputId = 478;
    // Messages: the room, a said line, clear the members, add, remove and
    // change a member.
    static constexpr int32_t kMsgRoom = 34, kMsgAddLine = 37, kMsgClearMembers = 43, kMsgAddMember = 44,
                             kMsgRemoveMember = 45, kMsgMemberRole = 46, kMsgLayout = 53;
    // Page up and down in the lines, a resize from the grip, a member menu
    // choice (wparam: the entry's index) and the member list's right click.
    static constexpr int32_t kMsgPageUp = 3, kMsgPageDown = 4, kMsgResize = 14, kMsgMenuChoice = 48,
                             kMsgMemberMenu = 49;
    // The sizes the grip allows: from the least in steps up to below the most.
    static constexpr int32_t kMinW = 280, kMaxW = 512, kMinH = 120, kMaxH = 384, kSizeStep = 32;
    // The member menu's commands.
    enum MenuCommand : int32_t {
        kMenuKick = 0, kMenuMakeOwner = 1, kMenuSettings = 2, kMenuRules = 3, kMenuSaveLog = 11, kMenuAddFriend = 21
    };
    struct MenuEntry {
        std::string text;
        int32_t command;
    };
    // The tags of the replay state blocks.
    enum StateTag : uint16_t {
        kTagBegin = 20500, kTagEnd = 20501, kTagLayout = 20502, kTagTitle = 20503, kTagPassword = 20504,
        kTagType = 20505, kTagUsers = 20506, kTagLimit = 20507, kTagRoomId = 20508, kTagOwner = 20510,
        kTagMember = 20511
    };
    // The owner's role and colour in the member list.
    static constexpr int32_t kOwnerRole = 0;
    static constexpr uint32_t kOwnerColour = 0x808000;
    // The mode message that leaves the room.
    static constexpr int32_t kModeMsgLeave = 48;

    UIChatRoomWnd();

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void StoreInfo() override;
    std::vector<uint8_t> GetReplayState() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The room's lines into "Chat\<title>.txt" of the program folder; the
    // report, with its digest, into "Report\<player>.txt" (first free names).
    void SaveChatLog();
    void SaveReport();
    const ChatRoomInfo& GetRoom() const { return m_room; }
    // The title line as shown: the room kind's word, the title, users/limit.
    const std::string& GetTitleLine() const { return m_titleLine; }
    const std::map<std::string, int32_t>& GetMembers() const { return m_members; }
    UIChatHisBox2* GetHistory() const { return m_history; }
    UIMemberListBox* GetMemberList() const { return m_memberList; }
    UIChatEditCtrl* GetInputLine() const { return m_input; }
    const std::vector<MenuEntry>& GetMenuEntries() const { return m_menuEntries; }

private:
    void SetRoom(const ChatRoomInfo& room);
    void SaveHistory(const char* folderName, const std::string& name, bool withDigest);
    void AddSaidLine(const char* text, uint32_t colour);
    void RebuildMemberList();
    void SendInputLine();
    std::string TextToSend();
    void ResizeTo(int32_t w, int32_t h);
    void TakeLayout(LayoutRecord* record);
    void BuildMemberMenu();
    void RunMenuCommand(size_t index);
    void RestoreState(intptr_t bytes, intptr_t length);
    // The member chosen in the list; empty when none.
    std::string SelectedMember() const;

    ChatRoomInfo m_room;
    std::string m_titleLine;
    LayoutRecord* m_layout = nullptr;
    std::map<std::string, int32_t> m_members;
    std::vector<MenuEntry> m_menuEntries;
    UIResizer* m_grip = nullptr;
    UIWindow* m_closeButton = nullptr;
    UIChatEditCtrl* m_input = nullptr;
    UIChatHisBox2* m_history = nullptr;
    UIMemberListBox* m_memberList = nullptr;
    UIStaticText* m_titleText = nullptr;
};

void RegisterChatRoomWindow();
