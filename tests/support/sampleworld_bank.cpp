// The sample world's bank window (the menu bar's bank button opens it on the
// server's balance) and the board over a chat room's owner: their pictures
// and the bank's texts.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/msgstringtable.h"
#include "support/archive_writer.h"
#include "support/sampleworld_parts.h"
#include "support/sampleworld_picture.h"

namespace sample {
namespace {

std::string BankUi(const std::string& name) { return std::string("data\\texture\\") + kUIFolder + name; }

}  // namespace

void AddSampleBankAndRoomBoardPictures(ArchiveWriter& archive) {
    // The bank's face under its title bar, the window's width.
    SamplePicture face(280, 137, 0xFFF4F0E6u);
    face.Frame(0, 0, 280, 137, 0xFFA6A6A6u);
    face.Fill(76, 88, 103, 21, 0xFFFFFFFFu);
    archive.Add(BankUi("bank\\bg_bank.bmp"), face.Bmp());
    const struct {
        const char* stem;
        int w, h;
        const char* label;
    } buttons[] = {{"btn_deposit", 52, 20, "In"},   {"btn_withdraw", 52, 20, "Out"}, {"btn_upper", 10, 10, "+"},
                   {"btn_buttom", 10, 10, "-"},      {"btn_10mil", 46, 18, "100K"},   {"btn_100mil", 46, 18, "1M"},
                   {"btn_1000mil", 46, 18, "10M"},   {"btn_max", 46, 18, "All"}};
    const std::pair<const char*, SampleButtonState> looks[] = {{"_out.bmp", SampleButtonState::Normal},
                                                               {"_over.bmp", SampleButtonState::Over},
                                                               {"_press.bmp", SampleButtonState::Pressed}};
    for (const auto& button : buttons)
        for (const auto& [ending, state] : looks)
            archive.Add(BankUi(std::string("bank\\") + button.stem + ending),
                        SampleButton(button.w, button.h, button.label, state).Bmp());
    // The room board's pointer down to its owner and the room's sign: open
    // (anyone may come in) or closed (a password).
    SamplePicture pointer(11, 7, 0xFFFF00FFu);
    for (int row = 0; row < 6; ++row) pointer.Fill(row, row, 11 - 2 * row, 1, 0xFF3C5A82u);
    archive.Add(BankUi("sysbox_arr_l.bmp"), pointer.Bmp());
    for (const auto& [name, colour] : {std::pair{"chat_open.bmp", 0xFF4CAF50u}, std::pair{"chat_close.bmp", 0xFFC0392Bu}}) {
        SamplePicture sign(12, 12, colour);
        sign.Frame(0, 0, 12, 12, 0xFF10203Au);
        archive.Add(BankUi(name), sign.Bmp());
    }
}

void AddSampleBankMessages(std::vector<std::string>& texts, std::string_view placeholder) {
    const std::pair<int, const char*> messages[] = {
        {2771, "Bank"}, {2772, "Balance"}, {2773, "Purse"}, {2774, "Deposit"}, {2775, "Withdraw"},
        {2776, "More"}, {2777, "Less"}, {2778, "All"},
        {2454, "The bank cannot do that now."}, {2455, "The bank holds less than that."},
        {2456, "You carry less Dude than that."}, {2459, "Your purse cannot hold that much."},
        {2465, "Nothing can be deposited."}, {2488, "Give the amount in digits."},
        {2768, "That amount is too large."}, {2769, "Give an amount above 0."}, {2770, "There is nothing to move."},
        {2779, "Give an amount."}, {2780, "Not enough Dude"}, {2781, "No amount"}, {2782, "Digits only"},
        {2783, "Too large"}, {2784, "Above 0"}, {2785, "Purse short"}, {2786, "Bank short"}, {2787, "Bank full"},
        {3031, "The bank is closed for now."},
    };
    for (const auto& [id, text] : messages) {
        // Texts the rest of the sample already gives stay as they are.
        std::string& slot = texts.at(static_cast<size_t>(id));
        if (slot.compare(0, placeholder.size(), placeholder) == 0) slot = text;
    }
}

}  // namespace sample
