#pragma once
// The request boxes beside the trade request box: the other players'
// invitations to a party (35), a guild (70), a guild alliance (72),
// marriage (104), adoption (105, then 110) and friendship (109); the star
// place question (119); and the confirmations of the player's own equipping
// (138) and sale (163). Each takes its set-up message, shows its question
// and answers once through the game mode.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiexchangeacceptwnd.h"

// A box whose set-up gives (id, name) and whose answer is a game-mode
// message with (id, 1 or 0).
class UINamedRequestAcceptWnd : public UIExchangeAcceptWnd {
public:
    struct Kind {
        int32_t windowId, setUpMsg, questionText, answerMsg;
        bool recordsPresses;
        StateTags tags;
        bool restoresName;  // a restore sets the box up again with id 0
    };
    explicit UINamedRequestAcceptWnd(const Kind& kind) : m_kind(kind) {}
    intptr_t GetRequesterId() const { return m_requesterId; }

protected:
    int32_t SetUpMessage() const override { return m_kind.setUpMsg; }
    void SetUp(intptr_t wparam, intptr_t lparam, intptr_t x) override;
    void Answer(bool accepted) override;
    bool RecordsPresses() const override { return m_kind.recordsPresses; }
    StateTags GetStateTags() const override { return m_kind.tags; }
    void RestoreValue(const std::string& value) override;

    Kind m_kind;
    intptr_t m_requesterId = 0;
};

class UIJoinPartyAcceptWnd : public UINamedRequestAcceptWnd {
public:
    static constexpr int32_t kWindowId = 35, kSetUpMsg = 56;
    UIJoinPartyAcceptWnd();
};

class UIJoinGuildAcceptWnd : public UINamedRequestAcceptWnd {
public:
    static constexpr int32_t kWindowId = 70, kSetUpMsg = 73;
    UIJoinGuildAcceptWnd();

protected:
    void Answer(bool accepted) override;
};

class UIAllyGuildAcceptWnd : public UINamedRequestAcceptWnd {
public:
    static constexpr int32_t kWindowId = 72, kSetUpMsg = 74;
    UIAllyGuildAcceptWnd();

protected:
};

class UICoupleAcceptWnd : public UINamedRequestAcceptWnd {
public:
    static constexpr int32_t kWindowId = 104, kSetUpMsg = 90;
    UICoupleAcceptWnd();
};

// Adoption, first question: OK asks the second (box 110), Cancel refuses.
class UIBabyAcceptWnd : public UINamedRequestAcceptWnd {
public:
    static constexpr int32_t kWindowId = 105, kSetUpMsg = 91;
    UIBabyAcceptWnd();

protected:
    void Answer(bool accepted) override;
};

// Adoption, second question: the answer for the requester of the first.
class UIBabyAcceptWnd2 : public UINamedRequestAcceptWnd {
public:
    static constexpr int32_t kWindowId = 110, kSetUpMsg = 91;
    UIBabyAcceptWnd2();

protected:
    void SetUp(intptr_t wparam, intptr_t lparam, intptr_t x) override;
    bool WritesStateValue() const override { return false; }
};

class UIJoinFriendAcceptWnd : public UIExchangeAcceptWnd {
public:
    static constexpr int32_t kWindowId = 109, kSetUpMsg = 95;

protected:
    int32_t SetUpMessage() const override { return kSetUpMsg; }
    void SetUp(intptr_t wparam, intptr_t lparam, intptr_t x) override;
    void Answer(bool accepted) override;
    StateTags GetStateTags() const override { return {21600, 21601, 21602}; }
    void RestoreValue(const std::string& value) override;

private:
    int32_t m_accountId = 0, m_charId = 0;
};

class UIStarPlaceAcceptWnd : public UIExchangeAcceptWnd {
public:
    static constexpr int32_t kWindowId = 119, kSetUpMsg = 91;
    uint8_t GetKind() const { return m_kind; }

protected:
    int32_t SetUpMessage() const override { return kSetUpMsg; }
    void SetUp(intptr_t wparam, intptr_t lparam, intptr_t x) override;
    void Answer(bool accepted) override;
    StateTags GetStateTags() const override { return {21700, 21701, 21702}; }
    std::vector<uint8_t> StateValue() const override { return {m_kind}; }
    void RestoreValue(const std::string& value) override;

private:
    uint8_t m_kind = 0;
};

// Equipping an item that asks first: OK sends the equip request itself.
class UIYourItemWnd : public UIExchangeAcceptWnd {
public:
    static constexpr int32_t kWindowId = 138, kSetUpMsg = 91;
    static constexpr uint16_t kEquipRequest = 0x0998;

protected:
    int32_t SetUpMessage() const override { return kSetUpMsg; }
    void SetUp(intptr_t wparam, intptr_t lparam, intptr_t x) override;
    void Answer(bool accepted) override;
    bool RecordsPresses() const override { return false; }
    void RestoreValue(const std::string&) override {}

private:
    int32_t m_index = 0, m_location = 0;
};

// The second NPC sale window's confirmation.
class UIMixAcceptWnd : public UIExchangeAcceptWnd {
public:
    static constexpr int32_t kWindowId = 163, kSetUpMsg = 91;

protected:
    int32_t SetUpMessage() const override { return kSetUpMsg; }
    void SetUp(intptr_t wparam, intptr_t lparam, intptr_t x) override;
    void Answer(bool accepted) override;
    bool RecordsPresses() const override { return false; }
    void RestoreValue(const std::string&) override {}
};

void RegisterJoinAcceptWindows();
