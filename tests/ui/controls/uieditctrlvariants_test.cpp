// The edit control variants with a real text-input object: chat history and
// whisper names, money amounts, hints, reporting by id and aligned text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/clientinfo.h"
#include "base/scriptlinks.h"
#include "control_fixture.h"
#include "platform/path.h"
#include "platform/winmsg.h"
#include "support/image_writer.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/language.h"

namespace {

class EditVariantTest : public TextInputControlTest {
protected:
    template <typename T>
    T* Make(int32_t w = 150) {
        auto edit = std::make_unique<T>();
        edit->Create(w, 18);
        edit->Move(5, 5);
        return Adopt(std::move(edit));
    }
    void Send(UIChatEditCtrl* line, const char* text) {
        language.ClearInput();
        language.InsertText(text);
        line->PushHistory();
    }
};

}  // namespace

TEST_F(EditVariantTest, ChatHistoryRecallsKeepsThirtyAndOverwritesARecalledLine) {
    UIChatEditCtrl* line = Make<UIChatEditCtrl>();
    windows.SetFocus(line);
    line->SendMsg(nullptr, 18);  // nothing to recall
    EXPECT_EQ(line->GetText(), "");
    for (int i = 0; i < 31; ++i) Send(line, ("line " + std::to_string(i)).c_str());
    ASSERT_EQ(line->GetHistory().size(), 30u);
    EXPECT_EQ(line->GetHistory().front(), "line 1");
    EXPECT_EQ(line->GetText(), "");

    language.InsertText("typing");
    line->SendMsg(nullptr, 18);
    EXPECT_EQ(line->GetText(), "line 30");
    line->SendMsg(nullptr, 18);
    EXPECT_EQ(line->GetText(), "line 29");
    line->SendMsg(nullptr, 19);
    line->SendMsg(nullptr, 19);
    EXPECT_EQ(line->GetText(), "typing");  // the pending line comes back
    line->SendMsg(nullptr, 19);
    EXPECT_EQ(line->GetText(), "typing");

    // Sending a recalled line overwrites it and shows the next newer one.
    line->SendMsg(nullptr, 18);
    line->SendMsg(nullptr, 18);  // "line 29"
    language.ClearInput();
    language.InsertText("edited");
    line->PushHistory();
    EXPECT_EQ(line->GetHistory()[28], "edited");
    EXPECT_EQ(line->GetText(), "line 30");
    EXPECT_EQ(line->GetHistory().size(), 30u);
}

TEST_F(EditVariantTest, WhisperNamesAreStoredOnceAndRecalled) {
    UIWhisperEditCtrl* name = Make<UIWhisperEditCtrl>();
    auto type = [&](const char* text) {
        windows.SetFocus(name);
        language.ClearInput();
        language.InsertText(text);
        windows.SetFocus(nullptr);
    };
    type("alda");
    type("brenn");
    type("alda");
    EXPECT_EQ(name->GetNames(), (std::vector<std::string>{"alda", "brenn"}));
    windows.SetFocus(name);
    name->SendMsg(nullptr, 18);
    EXPECT_EQ(name->GetText(), "alda");
    name->SendMsg(nullptr, 19);
    EXPECT_EQ(name->GetText(), "brenn");
    name->SendMsg(nullptr, 19);
    EXPECT_EQ(name->GetText(), "");
}

TEST_F(EditVariantTest, CurrencyGroupsDigitsAndStepsOverCommas) {
    UIEditCtrl_Currency* amount = Make<UIEditCtrl_Currency>();
    windows.SetFocus(amount);
    language.InsertText("1234567");
    amount->OnProcess();
    EXPECT_EQ(language.GetText(), "1,234,567");
    EXPECT_EQ(language.GetCaret(), 9);  // after the 7

    // Backspace right after a comma takes the digit before it.
    language.SetSelection(6, 6);
    EXPECT_EQ(amount->SendMsg(nullptr, 256, platform::VK_BACK), 0);
    language.OnChar(platform::VK_BACK);
    amount->OnProcess();
    EXPECT_EQ(language.GetText(), "123,567");
    // Caret 2 with a comma second: the first digit goes with its comma.
    language.ClearInput();
    language.InsertText("1,234");
    amount->OnProcess();
    language.SetSelection(2, 2);
    amount->SendMsg(nullptr, 256, platform::VK_BACK);
    language.OnChar(platform::VK_BACK);
    amount->OnProcess();
    EXPECT_EQ(language.GetText(), "234");
    // Delete before a comma steps over it; no digits left gives "0".
    language.ClearInput();
    language.InsertText("12,345");
    amount->OnProcess();
    language.SetSelection(2, 2);
    amount->SendMsg(nullptr, 256, platform::VK_DELETE);
    language.OnKeyDown(platform::VK_DELETE);
    amount->OnProcess();
    EXPECT_EQ(language.GetText(), "1,245");
    language.ClearInput();
    language.InsertText("x");
    amount->OnProcess();
    EXPECT_EQ(language.GetText(), "0");
    EXPECT_EQ(language.GetCaret(), 1);
    language.ClearInput();
    language.InsertText("99999999999999999999999");
    amount->OnProcess();  // past 64 bits: the largest amount
    EXPECT_EQ(language.GetText().substr(0, 10), "9,223,372,");
}

TEST_F(EditVariantTest, HintEmptiesOnFocusAndShowsInItsColour) {
    UIEditCtrl4* hint = Make<UIEditCtrl4>();
    hint->SetText("old");
    hint->SetHintText("search...");
    hint->SetHintColor(0x0000FF);
    hint->SetShowHint(true);
    windows.SetFocus(hint);
    EXPECT_EQ(hint->GetText(), "");
    windows.SetFocus(nullptr);
    hint->OnDraw();
    // The hint shows in its colour: some pixel has one strong channel only.
    bool coloured = false;
    for (int32_t x = 0; x < hint->GetWidth(); ++x)
        for (int32_t y = 0; y < hint->GetHeight(); ++y) {
            const uint32_t p = Pixel(*hint, x, y);
            int strong = 0, weak = 0;
            for (int shift : {0, 8, 16}) {
                const uint32_t c = (p >> shift) & 0xFF;
                strong += c > 150 ? 1 : 0;
                weak += c < 100 ? 1 : 0;
            }
            coloured = coloured || (strong == 1 && weak == 2);
        }
    EXPECT_TRUE(coloured);
}

TEST_F(EditVariantTest, VarIdReportsEnterAndFocusLossByIdAndCustomAlignsRight) {
    UIEditCtrlVarId* field = Make<UIEditCtrlVarId>();
    field->SetId(33);
    windows.SetFocus(field);
    field->SendMsg(nullptr, 0);
    windows.SetFocus(nullptr);
    EXPECT_EQ(parent->sent, (std::vector<SentMsg>{{field, 6, 33, 0, 0, 0}, {field, 6, 33, 0, 0, 0}}));

    UIEditCtrl_Custom* right = Make<UIEditCtrl_Custom>(100);
    right->m_alignment = UIEditCtrl_Custom::ALIGN_RIGHT;
    right->SetText("12");
    right->OnDraw();
    // Nothing drawn at the left edge, the text ends near the right one.
    bool left = false, nearRight = false;
    for (int32_t y = 0; y < right->GetHeight(); ++y) {
        for (int32_t x = 0; x < 40; ++x) left = left || Pixel(*right, x, y) != 0xFFFFFFu;
        for (int32_t x = 85; x < 97; ++x) nearRight = nearRight || Pixel(*right, x, y) != 0xFFFFFFu;
    }
    EXPECT_FALSE(left);
    EXPECT_TRUE(nearRight);
}

// The bitmap field takes its size from the copy its path maps to (the skin's
// in the game mode), and draws the bitmap of the path as it was given.
TEST_F(EditVariantTest, BitmapFieldIsSizedByTheMappedCopyAndDrawsTheGivenPath) {
    WriteUIBitmap("edit_bg.bmp", 40, 16, 0xCC2222);
    const std::vector<uint32_t> green(static_cast<size_t>(60 * 20), 0xFF22CC22u);
    const std::vector<uint8_t> bytes = WriteBmp24(60, 20, green);
    dir.Write("data/texture/skin/blue/edit_bg.bmp",
              std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    platform::ClearPathCache();
    struct SkinLinks : CScriptLinks {
        bool IsGameModeRunning() override { return true; }
        bool GetActiveSkinPath(std::string& path) override {
            path = "skin\\blue\\";
            return true;
        }
    } skin;
    struct Restore {
        CScriptLinks* previous = &ScriptLinks();
        ~Restore() { SetScriptLinks(previous); }
    } restore;
    SetScriptLinks(&skin);
    auto* field = Make<UIBitmapEditCtrl>(1);
    field->SetBitmap(controls::UIPath("edit_bg.bmp").c_str());
    EXPECT_EQ(field->GetWidth(), 60);
    EXPECT_EQ(field->GetHeight(), 20);
    field->OnDraw();
    EXPECT_EQ(Pixel(*field, 38, 14), 0xCC2222u);
    EXPECT_EQ(Pixel(*field, 50, 18), 0xFFFFFFu);  // beyond the given bitmap: the white clear
}
