// The unified-server character choice on the real window manager: its two
// layouts, the nine-tick limit, the question and the empty choice, the hover
// balloon over the rows only and slot numbers past its entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/loginrecords.h"
#include "app/loginshared.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "contents/uiresource/uiresourcemgr.h"
#include "resource/sprres.h"
#include "support/data_script.h"
#include "support/sprite_writer.h"
#include "support/message_table.h"
#include "ui/controls/control_fixture.h"
#include "ui/controls/uitoggle.h"
#include "ui/windows/box_answering_mode.h"
#include "ui/windows/sessionwindows.h"
#include "ui/windows/uiselcharforuserverwnd.h"

namespace {

using Choice = UISelCharForUServerWnd;

// The login's characters by slot index (message 8); boxes answered yes.
class CharacterListMode : public BoxAnsweringMode {
public:
    // A test that wants the question refused overwrites this with 172, which counts as no.
    CharacterListMode() { answer = 171; }
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t, intptr_t, intptr_t) override {
        // Only the character lookup gives a real result; every other message the window sends gets
        // 0.
        if (message != 8) return 0;
        // The negative test comes first because the cast would turn -1 into a huge index. The
        // index is the position in the list, not the record's slot field: after Open(2, 17), value
        // 0 gives the record whose slot is 17.
        return value1 >= 0 && static_cast<size_t>(value1) < characters.size()
                   ? reinterpret_cast<intptr_t>(&characters[static_cast<size_t>(value1)])
                   : 0;
    }
    // SendMsg hands out pointers into this vector, so clearing or growing it makes earlier
    // pointers stale. Delete an open window before refilling the list.
    std::vector<CHARACTER_INFO> characters;
};

// Puts a login mode with a made-up character list in place of the base fixture's mode for each
// test, and puts the base mode back afterwards.
class SelCharForUServer : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // A skip raised in the base SetUp leaves only that function, so it has to be checked again
        // here before anything is set up.
        if (IsSkipped()) return;
        ResetLoginShared();
        RegisterSessionWindows();
        windows.SetScreenSize(1024, 768);
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, &login);
    }
    void TearDown() override {
        // A skipped SetUp changed neither the mode nor the login data, so there is nothing to
        // undo.
        if (!IsSkipped()) {
            // The manager was given the address of a fixture member, so it must be pointed away
            // from it before the fixture is destroyed.
            InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode);
            ResetLoginShared();
        }
        ControlTest::TearDown();
    }
    // Fills the list and the count first and makes the window last. Slots run on from firstSlot,
    // so Open(2, 17) gives slots 17 and 18. The result is null if no window of the expected type
    // was made, so callers assert on it.
    Choice* Open(int32_t count, uint8_t firstSlot = 0) {
        login.characters.clear();
        for (int32_t i = 0; i < count; ++i) {
            CHARACTER_INFO c{};
            c.charId = 150000 + static_cast<uint32_t>(i);
            c.slot = static_cast<uint8_t>(firstSlot + i);
            c.baseLevel = 10;
            std::snprintf(c.name, sizeof c.name, "Hero%d", i);
            login.characters.push_back(c);
        }
        // The count is kept apart from the list, so a test that fills the list by hand must set
        // both.
        g_login.charCount = count;
        return dynamic_cast<Choice*>(windows.MakeWindow(Choice::kWindowId));
    }

    CharacterListMode login;
    // The tests recognise boxes by these texts: 1211 is the question, 1212 the refusal of a tenth
    // tick, 1217 the refusal of an empty choice.
    ScopedMessageTable table{{{1211, "move them?"}, {1212, "nine at most"}, {1217, "choose one"}}};
};

TEST_F(SelCharForUServer, TheLayoutFollowsTheCharacterCount) {
    struct Case {
        int32_t count, width, columns;
    };
    // The widths differ by 243, which is the three extra columns at 81 pixels each.
    for (const Case c : {Case{12, 540, 6}, Case{15, 783, 9}}) {
        Choice* choice = Open(c.count);
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->GetWidth(), c.width) << c.count;
        EXPECT_EQ(choice->GetColumns(), c.columns) << c.count;
        // Slot 10 stands in the second row of both layouts.
        int32_t x = 0, y = 0;
        // With six columns slot 10 is column 4 of row 1, at x 68 + 324 = 392 and y 191 + 149 =
        // 340. With nine it is column 1 of row 1, at x 149 and the same y.
        ASSERT_TRUE(choice->GetFigurePlace(10, x, y));
        EXPECT_EQ(x, 68 + 81 * (10 % c.columns));
        EXPECT_EQ(y, 191 + 149 * (10 / c.columns));
        EXPECT_EQ(choice->GetCheckBox(10)->GetX(), 63 + 81 * (10 % c.columns));
        // The window has to be really gone before the next pass, which needs one laid out for the
        // new count.
        windows.DeleteWindow(Choice::kWindowId);
        windows.ProcessPostDeletes();
    }
}

TEST_F(SelCharForUServer, NineTicksAtMostAndNoneIsRefused) {
    Choice* choice = Open(15);
    ASSERT_NE(choice, nullptr);
    // Nothing ticked: asked, then refused.
    choice->SendMsg(nullptr, UIFrameWnd::kCommandMsg, Choice::ID_OK);
    // The order matters: the question is asked first, and only after a yes is the empty choice
    // found and refused.
    EXPECT_EQ(login.boxes, (std::vector<std::string>{"move them?", "choose one"}));
    // Ten ticks are tried; the tenth, box 9, is taken back, so the count stays at 9.
    for (int32_t i = 0; i < 10; ++i) choice->GetCheckBox(i)->SetCheck(1);
    EXPECT_EQ(choice->GetCheckedCount(), 9);
    EXPECT_EQ(choice->GetCheckBox(9)->GetCheck(), 0);
    EXPECT_EQ(login.boxes.back(), "nine at most");
    // Unticking one lets another in.
    choice->GetCheckBox(0)->SetCheck(0);
    choice->GetCheckBox(9)->SetCheck(1);
    EXPECT_EQ(choice->GetCheckedCount(), 9);
    EXPECT_EQ(choice->GetCheckBox(9)->GetCheck(), 1);
    // No to the question keeps the window.
    login.answer = 172;
    // Drops the earlier boxes so that the log holds only what the second OK brings up.
    login.boxes.clear();
    choice->SendMsg(nullptr, UIFrameWnd::kCommandMsg, Choice::ID_OK);
    // Carries out any pending deletion first; otherwise a window already asked to close might
    // still be found below.
    windows.ProcessPostDeletes();
    EXPECT_EQ(login.boxes, (std::vector<std::string>{"move them?"}));
    EXPECT_EQ(windows.GetWindow(Choice::kWindowId), choice);
}

TEST_F(SelCharForUServer, TheBalloonShowsOverTheRowsOnly) {
    Choice* choice = Open(3);
    ASSERT_NE(choice, nullptr);
    // The experience shown is the record's 32-bit signed base experience.
    login.characters[1].exp = 0x80000005u;
    // Columns are 81 pixels apart, so x 111 falls in the second one. The record's experience was
    // changed after the window was made, so the lines must reflect the record as it is now.
    choice->OnMouseMove(30 + 81, 100);  // over the second figure
    ASSERT_NE(choice->GetBalloon(), nullptr);
    const std::vector<std::string>& lines = choice->GetInfoLines();
    // An assertion rather than an expectation, because the checks below read up to index 7.
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[6], "EXP");
    // 0x80000005 is 2147483653 unsigned; read as signed it is 2147483653 - 4294967296 =
    // -2147483643.
    EXPECT_EQ(lines[7], "-2147483643");
    EXPECT_EQ(lines[0], "Name");
    EXPECT_EQ(lines[1], "Hero1");
    EXPECT_EQ(lines[4], "Lv. ");
    EXPECT_EQ(lines[5], "10");
    EXPECT_EQ(lines.size(), 24u);
    // Between the rows and past the last character: no balloon.
    choice->OnMouseMove(30, 230);
    EXPECT_EQ(choice->GetBalloon(), nullptr);
    // x 354 is the fifth column, while the three characters fill only the first three.
    choice->OnMouseMove(30 + 81 * 4, 100);
    EXPECT_EQ(choice->GetBalloon(), nullptr);
    choice->OnMouseMove(30, 300);  // the second row holds nobody
    EXPECT_EQ(choice->GetBalloon(), nullptr);
}

TEST_F(SelCharForUServer, SlotNumbersPastTheEntriesDrawNoFigureAndLongListsAreCut) {
    Choice* choice = Open(2, 17);  // slots 17 and 18
    ASSERT_NE(choice, nullptr);
    int32_t x = 0, y = 0;
    // Places are looked up by slot number, not by list position: there are two characters, yet 17
    // is found. 17 is the last valid slot, so 18 fails.
    EXPECT_TRUE(choice->GetFigurePlace(17, x, y));
    EXPECT_FALSE(choice->GetFigurePlace(18, x, y));
    windows.DeleteWindow(Choice::kWindowId);
    windows.ProcessPostDeletes();
    choice = Open(40);
    ASSERT_NE(choice, nullptr);
    // Forty characters still give boxes 0 to 17 only, and asking for a box past them returns null.
    EXPECT_EQ(choice->GetCheckBox(17) != nullptr, true);
    EXPECT_EQ(choice->GetCheckBox(18), nullptr);
}

TEST_F(SelCharForUServer, FiguresStandAsRobeBodyHeadAndTheThreeHeadgearsInTheirOrder) {
    // Client data with the layer names the scripts give, for the figure's paths.
    ASSERT_TRUE(CClientData::CreateInstance());
    ASSERT_TRUE(CUIResourceMgr::CreateInstance());
    // A local object does the cleanup so that it also runs when a failed assertion leaves the test
    // early.
    struct Teardown {
        ~Teardown() {
            CUIResourceMgr::DestroyInstance();
            CClientData::DestroyInstance();
        }
    } teardown;
    CClientData* data = InstanceCClientData();
    ASSERT_EQ(testsupport::InstallDataScript(*data, R"(
        function ReqAccName(v) return "_gear" .. v end
        function ReqRobSprName(v) return "cape" end
    )"),
              "");
    data->InitJobResourceNameTables();
    const int32_t sex = data->GetCharSex();
    // Picture widths tell the layers apart; the head's picture is its clip 1.
    // Every motion carries the anchor given (none when its attribute is -1).
    const auto layer = [&](const std::string& act, const std::string& spr, int width, int emptyClips,
                           ActAttach anchor = {0, 0, -1}) {
        // A failed assertion here leaves only the lambda; the test body goes on.
        ASSERT_FALSE(act.empty());
        ASSERT_FALSE(spr.empty());
        SprFile sprite;
        sprite.palette.assign(1024, 0);
        SprPicture picture;
        picture.width = width;
        picture.height = 10;
        picture.indices.assign(static_cast<size_t>(width * 10), 1);
        sprite.palettePictures.push_back(picture);
        ActFile action;
        for (int a = 0; a < 8; ++a) {
            ActMotion motion;
            // Empty clips go in front of the visible one, so an emptyClips of 1 puts the picture
            // at clip 1, as the head needs.
            motion.clips.resize(static_cast<size_t>(emptyClips));
            ActClip shown;
            shown.sprIndex = 0;
            motion.clips.push_back(shown);
            if (anchor.attribute >= 0) motion.attach.push_back(anchor);
            action.actions.push_back({motion});
        }
        const OnePictureLayer files{WriteAct(action), WriteSpr(sprite)};
        for (const std::string& prefix : {std::string("data/sprite/"), std::string("data/")}) {
            for (const auto& [name, bytes] : {std::pair{act, files.act}, std::pair{spr, files.spr}}) {
                std::string path = prefix + name;
                // The names may hold backslashes, while the files are written with forward
                // slashes.
                std::replace(path.begin(), path.end(), '\\', '/');
                dir.Write(path, std::string(bytes.begin(), bytes.end()));
            }
        }
    };
    int32_t hair = 1;
    // The head's anchor (4, 6) meets the body's (10, 20): the head and, after
    // it, every headgear move by (6, 14).
    layer(data->GetBodyActName(0, sex, 0, 0), data->GetBodySprName(0, sex, 0, 0), 6, 0, {10, 20, 0});
    layer(data->GetHeadActName(0, sex, hair), data->GetHeadSprName(0, sex, hair), 8, 1, {4, 6, 0});
    // Layer 2 (offset 82) 30 with its own anchor (1, 2): (3, 4) more; layer 3
    // (offset 80) 181 without one, lifted by 7; layer 4 (offset 76) 40 on the head's anchor.
    layer(data->GetAccessoryActName(0, sex, 30, 1), data->GetAccessorySprName(0, sex, 30, 1), 10, 0, {1, 2, 0});
    layer(data->GetAccessoryActName(0, sex, 181, 1), data->GetAccessorySprName(0, sex, 181, 1), 12, 0);
    layer(data->GetAccessoryActName(0, sex, 40, 1), data->GetAccessorySprName(0, sex, 40, 1), 14, 0, {4, 6, 0});
    layer(data->GetRobeActName(0, sex, 5, false), data->GetRobeSprName(0, sex, 5, false), 16, 0);

    login.characters.clear();
    CHARACTER_INFO c{};
    c.charId = 150000;
    c.slot = 0;
    c.job = 0;
    c.hairStyle = 1;
    // The field order is not the drawing order: accessory3 (30) is layer 2, accessory2 (181) layer
    // 3 and accessory (40) layer 4. These ids, the hair style and the robe must match the files
    // written above.
    c.accessory = 40;
    c.accessory2 = 181;
    c.accessory3 = 30;
    c.robePalette = 5;
    login.characters.push_back(c);
    g_login.charCount = 1;
    auto* choice = dynamic_cast<Choice*>(windows.MakeWindow(Choice::kWindowId));
    ASSERT_NE(choice, nullptr);
    int32_t x = 0, y = 0;
    ASSERT_TRUE(choice->GetFigurePlace(0, x, y));

    // The robe comes first, at the figure's place.
    const std::optional<Choice::FigurePiece> robe = Choice::RobePiece(0, sex, 5, x, y);
    ASSERT_TRUE(robe.has_value());
    EXPECT_EQ(robe->image->m_width, 16);
    EXPECT_EQ(robe->x, x);
    EXPECT_EQ(robe->y, y);
    EXPECT_FALSE(Choice::RobePiece(0, sex, 0, x, y).has_value()) << "a robe id of 0 draws no garment";
    // Then body, head and the headgears of layers 2, 3 and 4.
    struct Expected {
        int32_t layer, width, dx, dy;
    };
    // Offsets from the figure's place: layer 2 is (6, 14) + (3, 4) = (9, 18), layer 3 is (6, 14 -
    // 7) = (6, 7), and layer 4 has the head's own anchor, so it stays at (6, 14).
    const Expected expected[] = {{Choice::kBodyLayer, 6, 0, 0},       {Choice::kHeadLayer, 8, 6, 14},
                                 {Choice::kHeadgear2Layer, 10, 9, 18}, {Choice::kHeadgear3Layer, 12, 6, 7},
                                 {Choice::kHeadgear4Layer, 14, 6, 14}};
    const std::vector<Choice::FigurePiece> pieces = choice->LayerPieces(0);
    // Must stop the test on a mismatch, since the loop indexes expected by the number of pieces.
    ASSERT_EQ(pieces.size(), std::size(expected));
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].layer, expected[i].layer) << i;
        EXPECT_EQ(pieces[i].image->m_width, expected[i].width) << i;
        EXPECT_EQ(pieces[i].x, x + expected[i].dx) << i;
        EXPECT_EQ(pieces[i].y, y + expected[i].dy) << i;
    }
    choice->OnDraw();  // draws them without a fault
    // The window goes before the test body ends, because the local teardown then destroys the
    // resource manager and client data, ahead of the fixture's TearDown.
    windows.DeleteWindow(Choice::kWindowId);
    windows.ProcessPostDeletes();
}

}  // namespace
