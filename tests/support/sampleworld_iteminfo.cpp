// The sample world's pictures of the item information and trade windows:
// the information window's backing, each sample item's large picture, the
// illustration button, the card slots and the frame's inside tile; the trade
// window's title strip, its two columns and its Trade button.
#include <string>
#include <vector>

#include "base/msgstringtable.h"
#include "support/archive_writer.h"
#include "support/sample_setup.h"
#include "support/sampleworld_parts.h"
#include "support/sampleworld_picture.h"
#include "support/sprite_writer.h"

namespace sample {
namespace {

// Draws placeholder pictures with SamplePicture and packs each into the archive under the path
// that this helper builds. AddSampleItemInfoPictures is the entry point, reached from
// AddSampleItemPictures; it draws most pieces in place and leaves the captioned buttons and the
// book sprites to two helpers. State is kept only in the archive, so the blocks do not depend on
// each other's order. The file names are the contract: a picture stored under another name is
// simply absent for whoever looks it up.
std::string InfoUiPath(const std::string& rest) { return std::string("data\\texture\\") + kUIFolder + rest; }

// One row per item: resource becomes the file name under "collection\", letter is drawn on the
// face and colour fills it.
struct InfoPicture {
    const char* resource;
    const char* letter;
    uint32_t colour;
};
// The rows name the same items as kSampleItemLooks, which makes the small icons. A new item needs
// a row in both tables, or one of its pictures will be missing. OR-ing with 0xFF000000u makes the
// shared icon colours opaque.
constexpr InfoPicture kInfoPictures[] = {
    {kPotionResource, "P", 0xFFC83C3Cu},
    {kSwordResource, "S", 0xFF8C96A8u},
    {kTunicResource, "T", 0xFF3C8C5Au},
    {kRingUnknownResource, "?", 0xFF000000u | kRingUnknownIcon},
    {kRingResource, "R", 0xFF000000u | kRingIcon},
    {kLapineBoxResource, "L", 0xFF000000u | kLapineBoxIcon},
    {"wool_cap", "C", 0xFF2A7E74u},
    {"round_glasses", "G", 0xFF3AA8CCu},
    {"flower_band", "F", 0xFFD8B838u},
};

// A button look: a framed face with its caption.
void AddInfoButton(ArchiveWriter& archive, const std::string& stem, const std::string& caption, int width,
                   uint32_t face) {
    // Only the plain look takes the caller's face; the other three shades are fixed. The stem
    // "btn_view" therefore yields btn_view.bmp, btn_view_a.bmp, btn_view_b.bmp and
    // btn_view_dis.bmp.
    const struct {
        const char* suffix;
        uint32_t shade;
    } looks[] = {{"", face}, {"_a", 0xFFFFFFFFu}, {"_b", 0xFFB4BCC8u}, {"_dis", 0xFFA0A0A0u}};
    for (const auto& look : looks) {
        SamplePicture button(width, 20, look.shade);
        button.Frame(0, 0, width, 20, 0xFF283C5Au);
        button.CentredText(caption, 0xFF10203Au);
        archive.Add(InfoUiPath(stem + look.suffix + ".bmp"), button.Bmp());
    }
}

// The book buttons' sprites below "book\": read (two frames, for the
// blinking read-aloud button), bookmark, page left, page right, close.
void AddInfoBookSprite(ArchiveWriter& archive, const char* name, const char* letter, int frames) {
    SprFile spr;
    ActFile act;
    std::vector<ActMotion> motions;
    // Every frame adds one picture and one motion, so the two lists stay in step. Frames after the
    // first get a lighter face, which is what makes a two-frame button blink.
    for (int frame = 0; frame < frames; ++frame) {
        SamplePicture face(22, 20, frame == 0 ? 0xFFE8DCC0u : 0xFFFFF4D8u);
        face.Frame(0, 0, 22, 20, 0xFF5A4630u);
        face.CentredText(letter, 0xFF2C2010u);
        SprPicture picture;
        picture.width = face.Width();
        picture.height = face.Height();
        picture.argb = face.Pixels();
        spr.argbPictures.push_back(picture);
        ActMotion motion;
        ActClip clip;
        // The index refers to the picture just pushed; type 1 selects the 32-bit pictures rather
        // than the palette ones.
        clip.sprIndex = frame;
        clip.sprType = 1;
        motion.clips.push_back(clip);
        motions.push_back(motion);
    }
    // All motions go into a single action, so the frames play one after another, and delays holds
    // one entry to match that one action.
    act.actions.push_back(motions);
    act.delays.assign(1, 4.0f);
    const std::string stem = std::string("data\\sprite\\book\\") + name;
    const std::vector<uint8_t> sprBytes = WriteSpr(spr), actBytes = WriteAct(act);
    // The strings are built from iterator ranges because the bytes may contain zeros, at which a C
    // string would end.
    archive.Add(stem + ".spr", std::string(sprBytes.begin(), sprBytes.end()));
    archive.Add(stem + ".act", std::string(actBytes.begin(), actBytes.end()));
}

}  // namespace

void AddSampleItemInfoPictures(ArchiveWriter& archive) {
    const std::string folder = "basic_interface\\";
    SamplePicture backing(280, 120, 0x00000000u);
    // The frame is 76 pixels square, four more than the 72-pixel item pictures made below.
    backing.Frame(8, 9, 76, 76, 0xFF7A8CA8u);
    archive.Add(InfoUiPath(folder + "collection_bg.bmp"), backing.Bmp());
    for (const InfoPicture& look : kInfoPictures) {
        SamplePicture picture(72, 72, look.colour);
        picture.Frame(0, 0, 72, 72, 0xFF202020u);
        picture.CentredText(look.letter, 0xFFFFFFFFu, 3);
        archive.Add(InfoUiPath(std::string("collection\\") + look.resource + ".bmp"), picture.Bmp());
    }
    AddInfoButton(archive, "btn_view", "View", 40, 0xFFE8ECF4u);
    SamplePicture empty(22, 24, 0xFFE0E4EAu), closed(22, 24, 0xFF8C8C8Cu);
    empty.Frame(0, 0, 22, 24, 0xFF7A8CA8u);
    closed.Frame(0, 0, 22, 24, 0xFF505050u);
    archive.Add(InfoUiPath("empty_card_slot.bmp"), empty.Bmp());
    archive.Add(InfoUiPath("disable_card_slot.bmp"), closed.Bmp());
    SamplePicture inside(14, 14, 0xFFF4F6FAu);
    archive.Add(InfoUiPath("sysbox_bg.bmp"), inside.Bmp());
    // The comparison window's own frame, backing, slots and grip.
    for (const char* piece : {"lu", "mu", "ru", "lm", "rm", "ld", "md", "rd", "bg"}) {
        // piece is a char pointer, so it is wrapped in a string to compare the text and not the
        // address. Only "bg" gets the light face; the eight edge pieces share the rim colour.
        SamplePicture edge(14, 14, std::string(piece) == "bg" ? 0xFFF6F0E4u : 0xFF826A3Cu);
        archive.Add(InfoUiPath(folder + "sysbox_comparison_" + piece + ".bmp"), edge.Bmp());
    }
    // Same size and frame position as collection_bg.bmp, with only the frame's colour changed.
    SamplePicture compareBacking(280, 120, 0x00000000u);
    compareBacking.Frame(8, 9, 76, 76, 0xFFA88C5Au);
    archive.Add(InfoUiPath(folder + "collection_Comparison_bg.bmp"), compareBacking.Bmp());
    SamplePicture compareEmpty(22, 24, 0xFFF0E8D8u), compareClosed(22, 24, 0xFF8C8478u);
    compareEmpty.Frame(0, 0, 22, 24, 0xFFA88C5Au);
    compareClosed.Frame(0, 0, 22, 24, 0xFF5A5046u);
    // The comparison slots lie in basic_interface, while the ordinary slots above lie directly in
    // the interface folder.
    archive.Add(InfoUiPath(folder + "comparison_empty_card_slot.bmp"), compareEmpty.Bmp());
    archive.Add(InfoUiPath(folder + "comparison_disable_card_slot.bmp"), compareClosed.Bmp());
    SamplePicture grip(16, 16, 0xFFF6F0E4u);
    grip.Frame(0, 0, 16, 16, 0xFF826A3Cu);
    archive.Add(InfoUiPath(folder + "btn_comparison_resize.bmp"), grip.Bmp());

    // The equipment window's release and cart buttons.
    SamplePicture release(36, 14, 0xFFE8ECF4u);
    release.Frame(0, 0, 36, 14, 0xFF283C5Au);
    release.CentredText("Off", 0xFF10203Au);
    archive.Add(InfoUiPath(folder + "btn_off.bmp"), release.Bmp());
    for (const char* look : {"off", "on"}) {
        SamplePicture cart(28, 14, std::string(look) == "on" ? 0xFFFFFFFFu : 0xFFE8ECF4u);
        cart.Frame(0, 0, 28, 14, 0xFF283C5Au);
        cart.CentredText("Cart", 0xFF10203Au);
        archive.Add(InfoUiPath(folder + "btn_items_" + look + ".bmp"), cart.Bmp());
    }
    // The equipment pages' backings: a named box at each position's icon
    // (and the ammunition's on the own window's), and the second set's
    // tinted page.
    const auto equipBacking = [](uint32_t face, bool ammunition) {
        // The ammunition box is framed after the slots, so they cannot paint over it. Its 26
        // pixels leave one pixel on each side of a 24-pixel icon.
        SamplePicture page(280, 130, face);
        DrawSampleEquipSlots(page, 1);
        if (ammunition) page.Frame(114, 26, 26, 26, 0xFFB49A6Eu);
        return page;
    };
    // Only this page asks for the ammunition box. The next one has the same face without it, and
    // the third differs from that one in its tint.
    archive.Add(InfoUiPath(folder + "equipwin_bg2.bmp"), equipBacking(0xFFF4F6FAu, true).Bmp());
    archive.Add(InfoUiPath(folder + "equipwin_bg.bmp"), equipBacking(0xFFF4F6FAu, false).Bmp());
    archive.Add(InfoUiPath(folder + "equipwin_special.bmp"), equipBacking(0xFFF0ECF8u, false).Bmp());
    // The light under a position a dragged item would take.
    SamplePicture lit(104, 22, 0xFFFFF0B4u);
    archive.Add(InfoUiPath(folder + "item_invert.bmp"), lit.Bmp());

    SamplePicture strip(560, 17, 0xFF3C5A82u);
    strip.VerticalGradient(0xFF5A7AA6u, 0xFF2C4668u);
    archive.Add(InfoUiPath(folder + "titlebar_fix2.bmp"), strip.Bmp());
    SamplePicture columns(560, 360, 0xFFF0F2F6u);
    // Both columns are 274 wide: the left covers x 3 to 276 and the right 282 to 555, leaving a
    // five-pixel gap. They end at y 314, which keeps the lowest 45 rows of the page free.
    columns.Frame(3, 3, 274, 312, 0xFF9AA6B8u);
    columns.Frame(282, 3, 274, 312, 0xFF9AA6B8u);
    archive.Add(InfoUiPath(folder + "exchange_bg2.bmp"), columns.Bmp());
    AddInfoButton(archive, "btn_exchange", "Trade", 44, 0xFFE8ECF4u);
    // "책읽기", "책갈피", "책왼쪽", "책오른쪽", "책닫기".
    AddInfoBookSprite(archive, "\xc3\xa5\xc0\xd0\xb1\xe2", "R", 2);
    // The names are spelt as Korean code page bytes, so the encoding in which this source is saved
    // cannot change the stored paths. The remaining four sprites have a single frame and do not
    // blink.
    AddInfoBookSprite(archive, "\xc3\xa5\xb0\xa5\xc7\xc7", "M", 1);
    AddInfoBookSprite(archive, "\xc3\xa5\xbf\xde\xc2\xca", "<", 1);
    AddInfoBookSprite(archive, "\xc3\xa5\xbf\xc0\xb8\xa5\xc2\xca", ">", 1);
    AddInfoBookSprite(archive, "\xc3\xa5\xb4\xdd\xb1\xe2", "X", 1);
}

}  // namespace sample
