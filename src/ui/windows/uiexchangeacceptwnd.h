#pragma once
// The request boxes: a question naming another player (or asking about the
// player's own step), OK and Cancel. Either answer deletes the box first, so
// a box answers once, then goes to the game mode. The trade request box
// (window 32) is the first of them: "(name)" and the question, with the
// requester's code and level below when the request gave them; it keeps its
// place in a saved layout record between requests. The other boxes, of
// party, guild, alliance, marriage, adoption, friendship, star place, equip
// and sale confirmation, differ in their set-up message, question and answer.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uichoosesellbuywnd.h"

class LayoutRecord;

class UIExchangeAcceptWnd : public UIChooseSellBuyWnd {
public:
    static constexpr int32_t kWindowId = 32;
    static constexpr int32_t kOkId = 168, kCancelId = 169;
    enum : int32_t { MSG_REQUEST = 50 };
    // The snapshot of a box: begin, end and the one value block.
    struct StateTags {
        uint16_t begin = 21650, end = 21651, value = 21652;
    };

    UIExchangeAcceptWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void StoreInfo() override;
    // The requester's name (or the box's value) between a begin and an end
    // block, for a replay's start.
    std::vector<uint8_t> GetReplayState() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The requester's character id as capital letters, one per decimal digit
    // from the hundred-millions place down, leading zeros left out.
    static std::string LetterCode(uint32_t id);
    // The lines the box shows for a request.
    static std::string QuestionLine(const std::string& name);
    static std::string CodeLine(uint32_t charId, int32_t level);

    const std::string& GetQuestion() const { return m_question; }
    const std::string& GetSubjectName() const { return m_subjectName; }

protected:
    // The box's set-up message and what it does. A later request takes the
    // box over; the earlier one is never answered by it.
    virtual int32_t SetUpMessage() const { return MSG_REQUEST; }
    virtual void SetUp(intptr_t wparam, intptr_t lparam, intptr_t x);
    // The answer (OK: true), given after the box was deleted.
    virtual void Answer(bool accepted);
    // Whether the box's presses go into a replay being recorded.
    virtual bool RecordsPresses() const { return true; }
    virtual StateTags GetStateTags() const { return {}; }
    // Whether a value block stands between the tags.
    virtual bool WritesStateValue() const { return true; }
    virtual std::vector<uint8_t> StateValue() const;
    // A restored value block's payload (at most the restore buffer's size).
    virtual void RestoreValue(const std::string& value);

    // The question in the text view, wrapped at 38 bytes a line.
    void SetQuestion(const std::string& question);
    // "(" name ")" and the message string: the question of most boxes.
    void SetNamedQuestion(const char* name, int32_t textId);
    static void ModeMsg(int32_t message, intptr_t a, intptr_t b = 0, intptr_t c = 0);
    static void Delete(int32_t windowId);

    std::string m_question, m_subjectName;
    bool m_pending = false;   // a request is shown and not answered
    bool m_answered = false;  // the box answered and waits for its deletion

private:
    void ShowRequest(const char* name, uint32_t charId, int32_t level);
    void OnPress(int32_t controlId, intptr_t lparam, intptr_t x, intptr_t y);

    LayoutRecord* m_layout = nullptr;
};
