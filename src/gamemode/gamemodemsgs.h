#pragma once
// How the game mode's message operation routes a message number: to the
// mode base, to nothing, or to the families of messages that send requests.
#include <cstddef>
#include <cstdint>
#include <string>

class CGameMode;

// The highest message number the game mode knows; numbers above it and
// below 1 go to the mode base.
inline constexpr int32_t kLastGameMsg = 322;
// The mail compose window (closed once its mail is sent).
inline constexpr int32_t kGameMailComposeWnd = 264;
// "메시지", the caption of the game mode's message boxes.
inline constexpr const char* kGameBoxCaption = "\xb8\xde\xbd\xc3\xc1\xf6";

// The client commands that block and allow whispers from one name.
inline constexpr int32_t kWhisperBlockCommand = 17;
inline constexpr int32_t kWhisperAllowCommand = 18;

// The mail that message 192 sends (its first argument points to one).
struct GameMailRecord {
    int32_t value = 0;
    std::string receiver;
    std::string title;
    std::string text;
    int32_t money = 0;
};

// Messages passed on unchanged to the mode base (with 0 as the fourth
// argument): those outside 1 to 322 and the ones the table leaves to it.
bool IsModeBaseGameMsg(int32_t message);
// Messages that do nothing and answer 0.
bool IsEmptyGameMsg(int32_t message);
// The messages that each send one request (mail, companions and the rest);
// true when the message was one of them.
bool HandleOtherRequestMsg(CGameMode& mode, int32_t message, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v4);

// The messages that change only the game mode's own state (player gauge,
// member markers, casting balloon, music, camera values, member notices,
// homunculus stand-by, replay recorder controls); true when it was one.
bool HandleLocalActionMsg(CGameMode& mode, int32_t message, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v4);

// The item actions of the inventory and equipment windows (messages 16 to
// 21, 27, 87, 121, 124, 182) with their guards; true when it was one
// (its answer in `result`: message 20 answers 1 when it sent its request).
bool HandleItemRequestMsg(CGameMode& mode, int32_t message, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v4,
                          intptr_t& result);

// The barter markets' purchase requests (308, 321) and the expanded
// market's closing (322); true when the message was one of them.
bool HandleBarterRequestMsg(CGameMode& mode, int32_t message);

// The NPC talk: going on (22), the menu's answer (23), the talk's end (40,
// 89) and the NPC's picture (100); true when the message was one of them.
bool HandleNpcRequestMsg(CGameMode& mode, int32_t message, intptr_t v1, intptr_t v2);

// The NPC shops' requests: purchases and sales of the NPC, special, para and
// point shops (34, 35, 249, 262, 263, 266, 267), the buy-or-sell choice (37,
// 38), the number input (99) and the para shop's and the barter market's
// closing (292, 309); true when the message was one of them.
bool HandleNpcShopRequestMsg(CGameMode& mode, int32_t message, intptr_t v1, intptr_t v2);

// The trade's requests: asking (49), answering (50), adding an item or
// money (51), locking (52), cancelling (53) and carrying out (54).
bool HandleTradeRequestMsg(CGameMode& mode, int32_t message, intptr_t v1, intptr_t v2);
// The player's own shops and the shops of others: closing (81, 270),
// opening from the set-up list (82, 271, and on a cell 296, 298, 301),
// giving up a cell (297, 299), buying (83), selling to a buying store (273)
// and closing the browsing windows (245).
bool HandleShopRequestMsg(CGameMode& mode, int32_t message, intptr_t v1, intptr_t v2, intptr_t v3);
// The storage's and the cart's moves (55, 56, 76 to 79) and the storage's closing (57).
bool HandleStorageRequestMsg(int32_t message, intptr_t v1, intptr_t v2);

// The party, guild, friend and chat room requests of their windows, with
// their checks; true when the message was one of them.
bool HandleGroupRequestMsg(CGameMode& mode, int32_t message, intptr_t v1, intptr_t v2, intptr_t v3);

// Message 24: a line chosen in the actor's popup menu (the companion
// lines that ask for a confirmation or message 150/184); true when it was.
bool HandleContextMenuMsg(CGameMode& mode, int32_t message, intptr_t v1);

// The chat lines of the chat input, by channel: public, party, guild, the
// battleground and the clan.
inline constexpr int32_t kGameMsgChat = 6, kGameMsgPartyChat = 66, kGameMsgGuildChat = 129,
                         kGameMsgBattleChat = 254, kGameMsgClanChat = 289;
// The longest announcement (its buffer's last byte stays zero).
inline constexpr size_t kAnnouncementLimit = 246;
// The chat messages (typed lines, whispers, announcements, the requests
// about players, scream lines); true when the message was one of them.
bool HandleChatMsg(CGameMode& mode, int32_t message, intptr_t v1, intptr_t v2, intptr_t v3);
// Message 6: the chat input text as a public chat line (repeat rule,
// flood guard, the request).
void SendPublicChat(CGameMode& mode);
// Messages 66, 129, 254 and 289: the chat input text to the party, the
// guild, the battleground or the clan.
void SendChannelChat(CGameMode& mode, int32_t message);
// Message 11: the chat input text whispered to the named player.
void SendWhisperChat(CGameMode& mode, const char* target);
// Message 7: the chat input text announced (kinds 0 to 5).
void SendAnnouncement(int32_t kind);
// Commands 0 and 49: the typed chat line goes by its channel and marks.
void SendTypedChatLine(CGameMode& mode, int32_t index);

// The game mode's switch that a client command flips (null: none).
int32_t* GameCommandSwitch(CGameMode& mode, int32_t index);

// The record of message 131: a ground skill with a text.
struct GroundSkillTextRecord {
    int32_t skillId = 0, x = 0, y = 0, level = 0;
    const char* text = nullptr;
};
// Skill use, actions, movement, emotions and the input's local actions
// (messages 4, 5, 26, 31, 33, 67, 69 to 72, 74, 93 to 95, 97, 113, 131, 137
// to 139); true when the message was one of them (its answer in `result`).
bool HandlePlayerActionMsg(CGameMode& mode, int32_t message, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v4,
                           intptr_t& result);
// The cell of the move request: x and y in 10 bits each in three bytes.
void PackMoveCell(int32_t x, int32_t y, uint8_t out[3]);
