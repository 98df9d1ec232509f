// The sample world's pictures of the mail windows: the list's and the read
// window's backgrounds, the notice while the list is fetched, the tab, page,
// refresh, search, write, take and check buttons, the check boxes, the
// status, Dude and item marks, the item slots and the text field's arrows.
#include <string>

#include "base/msgstringtable.h"
#include "support/archive_writer.h"
#include "support/sample_setup.h"
#include "support/sampleworld_parts.h"
#include "support/sampleworld_picture.h"

namespace sample {
namespace {

std::string MailUi(const std::string& name) {
    return std::string("data\\texture\\") + kUIFolder + "basic_interface\\vumalsystem\\vessara\\" + name;
}

void AddMailButtons(ArchiveWriter& archive) {
    const struct {
        const char* stem;
        int w, h;
        const char* label;
    } buttons[] = {{"btn_next", 20, 20, ">"},   {"btn_prev", 20, 20, "<"},
                   {"btn_refresh", 24, 20, "R"},     {"btn_search", 36, 18, "?"}, {"btn_write", 24, 24, "W"},
                   {"btn_receive", 40, 24, "Take"},  {"btn_confirm_id_empty", 60, 18, ""}};
    const struct {
        const char* ending;
        SampleButtonState state;
    } looks[] = {{"_out.bmp", SampleButtonState::Normal},
                 {"_over.bmp", SampleButtonState::Over},
                 {"_press.bmp", SampleButtonState::Pressed}};
    for (const auto& button : buttons)
        for (const auto& look : looks)
            archive.Add(MailUi(std::string(button.stem) + look.ending),
                        SampleButton(button.w, button.h, button.label, look.state).Bmp());
    // The box tabs: their captions are dark blue when the tab is pointed at
    // or chosen, so the tab lightens then instead of darkening.
    const struct {
        const char* ending;
        uint32_t face, frame;
    } tabs[] = {{"_out.bmp", 0xFFD4DAE6u, 0xFF8A96B0u},
                {"_over.bmp", 0xFFE6EBF4u, 0xFF5A6E90u},
                {"_press.bmp", 0xFFFFFFFFu, 0xFF4A5C80u}};
    for (const auto& tab : tabs) {
        SamplePicture picture(66, 22, tab.face);
        picture.Frame(0, 0, 66, 22, tab.frame);
        archive.Add(MailUi(std::string("btn_listtab_empty") + tab.ending), picture.Bmp());
    }
}

void AddMailMarks(ArchiveWriter& archive) {
    for (const char* name : {"checkbox_on.bmp", "checkbox_search_on.bmp"}) {
        SamplePicture on(14, 14, 0xFFFFFFFFu);
        on.Frame(0, 0, 14, 14, 0xFF606880u);
        on.Fill(3, 3, 8, 8, 0xFF3060C0u);
        archive.Add(MailUi(name), on.Bmp());
    }
    for (const char* name : {"checkbox_off.bmp", "checkbox_search_off.bmp"}) {
        SamplePicture off(14, 14, 0xFFFFFFFFu);
        off.Frame(0, 0, 14, 14, 0xFF606880u);
        archive.Add(MailUi(name), off.Bmp());
    }
    const struct {
        const char* name;
        uint32_t colour;
        const char* letter;
    } statuses[] = {{"icon_status_mail_received.bmp", 0xFFE0B020u, "N"},
                    {"icon_status_mail_read.bmp", 0xFFA0A8B0u, "R"},
                    {"icon_status_mail_returned.bmp", 0xFFC05040u, "B"}};
    for (const auto& status : statuses) {
        SamplePicture icon(24, 18, status.colour);
        icon.CentredText(status.letter, 0xFFFFFFFFu);
        archive.Add(MailUi(status.name), icon.Bmp());
    }
    const struct {
        const char* name;
        const char* letter;
    } contents[] = {{"icon_dude.bmp", "D"}, {"icon_item.bmp", "I"}, {"icon_dude_n_item.bmp", "DI"}};
    // A row's attachment mark stands left of the days left, centred 41
    // pixels to its right and some 54 pixels wide in bold: a mark and a
    // shadow 12 pixels wide end before the text begins.
    // Both are drawn whole (no see-through colour), on the list's paper.
    for (const auto& content : contents) {
        SamplePicture icon(12, 16, 0xFFD0A030u);
        icon.Frame(0, 0, 12, 16, 0xFF8A6A20u);
        icon.CentredText(content.letter, 0xFF402000u);
        archive.Add(MailUi(content.name), icon.Bmp());
    }
    // The shadow under an attachment: under the row's mark, and under the
    // item of a written mail's slot.
    SamplePicture slotOn(12, 6, 0xFFF4F0E8u);
    slotOn.Fill(1, 1, 10, 4, 0xFFB8B0A0u);
    archive.Add(MailUi("shadow_item_on.bmp"), slotOn.Bmp());
    SamplePicture slotOff(32, 32, 0xFFE4E8F0u);
    slotOff.Frame(0, 0, 32, 32, 0xFFA8B0C0u);
    archive.Add(MailUi("shadow_item_off.bmp"), slotOff.Bmp());
    for (const char* name : {"scrollbar_arrow_upper.bmp", "scrollbar_arrow_down.bmp"}) {
        SamplePicture arrow(5, 5, 0xFFE9E9E9u);
        arrow.Fill(1, 1, 3, 3, 0xFF707070u);
        archive.Add(MailUi(name), arrow.Bmp());
    }
}

void AddMailBackgrounds(ArchiveWriter& archive) {
    SamplePicture list(309, 416, 0xFFF4F0E8u);
    list.Fill(0, 0, 309, 18, 0xFF4A5C80u);
    // The title starts right of the title bar's base button (3 to 14).
    list.Text(18, 5, "Mail", 0xFFFFFFFFu);
    list.Frame(0, 0, 309, 416, 0xFF4A5C80u);
    list.Frame(12, 116, 285, 268, 0xFFC8C0B0u);
    archive.Add(MailUi("bg_vumal_list.bmp"), list.Bmp());
    SamplePicture read(300, 400, 0xFFF4F0E8u);
    read.Fill(0, 0, 300, 18, 0xFF4A5C80u);
    read.Frame(0, 0, 300, 400, 0xFF4A5C80u);
    read.Frame(14, 80, 269, 194, 0xFF8FA0C8u);
    archive.Add(MailUi("bg_vumal_read.bmp"), read.Bmp());
    SamplePicture notice(248, 70, 0xFFFFF4D8u);
    notice.Frame(0, 0, 248, 70, 0xFFC89482u);
    notice.CentredText("...", 0xFFC89482u, 2);
    archive.Add(MailUi("img_notice.bmp"), notice.Bmp());
    SamplePicture balloon(130, 44, 0xFFFFFFFFu);
    balloon.Frame(0, 0, 130, 44, 0xFFC62828u);
    archive.Add(MailUi("bg_id_balloon.bmp"), balloon.Bmp());
    SamplePicture tax(100, 18, 0xFFE8ECF4u);
    tax.Text(3, 5, "Tax", 0xFF404040u);
    archive.Add(MailUi("bg_tax.bmp"), tax.Bmp());
    SamplePicture weight(90, 24, 0xFFE8ECF4u);
    weight.Frame(0, 0, 90, 24, 0xFFA6A6A6u);
    archive.Add(MailUi("bg_weight.bmp"), weight.Bmp());
}

}  // namespace

void AddSampleMailPictures(ArchiveWriter& archive) {
    AddMailButtons(archive);
    AddMailMarks(archive);
    AddMailBackgrounds(archive);
}

}  // namespace sample
