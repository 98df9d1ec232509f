#pragma once
// Values of the login that outlive the login mode or that the character
// windows and the game side read: the server address records, the flags of
// the packet reader and the character-slot values the character server sends.
#include <cstdint>

#include "network/connection.h"

// Most characters one account shows.
inline constexpr int kMaxCharacters = 68;

struct BlockedCharacter {
    uint32_t charId;
    char date[20];
};

struct LoginShared {
    SERVER_ADDR charServer;  // built by message 10003 from the chosen server
    SERVER_ADDR mapServer;   // built from the map-server address answer
    char serverName[21];     // the chosen server's name
    uint32_t serverAddress;  // the chosen server's 32-bit address
    // Set once the character server was asked; the server then sends the
    // account id as 4 raw bytes before its first packet.
    int32_t rawAccountIdPending;
    uint8_t wrongPasswordCount;
    bool loginWindowShown;
    // Character slot header.
    int32_t normalSlots, premiumSlots, billingSlots, producibleSlots, validSlots;
    int32_t charCount;  // the character count the windows show
    int32_t blockedCount;
    BlockedCharacter blocked[kMaxCharacters];
    int32_t secondPasswordMode;  // 0..5: which PIN window the character list opens
    uint32_t secondPasswordSeed;
    uint32_t secondPasswordAid;
    bool pinMaking;
    int32_t overweightPercent;
    int32_t extraInventorySize;
    int32_t pendingCodeRequest;
    // The game side's ping log: written once a map is entered when set.
    bool pingLog;
    uint32_t pingStartTime;
    // Receipt time of the last accepted login and the text of message 940
    // taken then (the game side shows them).
    uint32_t loginAcceptTime;
    char loginAcceptText[256];
    // Set by an accepted login; the first map entry after it clears it.
    bool firstMapEntry;
    // The login-again flag: when 1, closing the character selection offers
    // to go back to the login instead of quitting.
    uint8_t loginAgain;
};

extern LoginShared g_login;

// Back to the state of a fresh program (tests, a new login).
void ResetLoginShared();
