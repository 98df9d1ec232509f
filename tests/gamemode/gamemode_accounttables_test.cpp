// The account's whisper block list and the captcha upload as the running
// game mode uses them: the blocked names go to the map server on entry, the
// popup menu and the commands change the list, the server's answer to a
// captcha registration uploads the picture slice by slice, and a registered
// picture sent back shows in the preview window once all of it is in.
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <span>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/dc.h"
#include "base/bytewriter.h"
#include "base/clientinfo.h"
#include "contents/schedule/timescheduler.h"
#include "contents/whisper/whisperblockmgr.h"
#include "network/connection.h"
#include "resource/bitmapres.h"
#include "support/image_writer.h"
#include "ui/controls/uibmpradiobtn.h"
#include "ui/controls/uieditctrl.h"
#include "support/handlerbench.h"
#include "support/message_table.h"
#include "support/temp_dir.h"
#include "app/shellglobals.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uicomboboxwnd.h"
#include "ui/controls/uicombobox.h"
#include "ui/controls/uilistboxkeyed.h"
#include "ui/windows/uicaptcharegisterwnd.h"
#include "ui/windows/uiconnecttwitterwnd.h"
#include "ui/controls/uitoggle.h"
#include "ui/language.h"
#include "app/mainwindow.h"
#include "app/webbrowser.h"
#include "clientdata/clientdata.h"
#include "base/nmessagemgr.h"
#include "base/nrecycleobjectpool.h"
#include "contents/webservice/asyncworkmgr.h"
#include "contents/webservice/otherasyncworks.h"
#include "contents/sns/connectsnsmgr.h"
#include "contents/webservice/twitterdatamgr.h"
#include "support/data_script.h"
#include "support/fake_browser_control.h"
#include "support/scoped_current_dir.h"
#include "ui/windows/uimacroreporterwnd.h"

namespace {

using testsupport::Bytes;

// 0x00CF: the name in 24 bytes, then 0 to block or 1 to allow.
Bytes BlockRequest(const std::string& name, uint8_t type) {
    // The request is 27 bytes long: 2 for the id, 24 for the name and 1 for the type. Tests
    // compare whole packets, so the filling after a short name counts as well.
    ByteWriter w;
    w.U16(0x00CF).FixedString(name, 24).U8(type);
    return w.Take();
}

// Runs the bench with a block list that is filled before the map entry, and cuts the packets the
// server received into spans. A marker request ends a span: once it has arrived, everything sent
// earlier on the same connection has arrived too. seen_ is the index where the next span starts,
// and entry_ keeps the span of the map entry itself.
class AccountTablesBench : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        // The list as the account's settings left it before the map entry.
        ASSERT_TRUE(CWhisperBlockMgr::CreateInstance());
        // The list must exist and be filled before the base SetUp, because the map entry reads it.
        // Tracking is switched on after the names are added, so changeCount starts at 0 for the
        // tests.
        blocks_ = InstanceCWhisperBlockMgr();
        blocks_->Add("Bram");
        blocks_->Add("Aria");
        blocks_->Add(std::string(25, 'x'));  // too long for the request: not sent
        blocks_->trackChanges = true;
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        Marker();
        entry_ = Since(0);
    }
    // The bench goes first, so the list is still there while the game mode shuts down.
    void TearDown() override {
        HandlerBench::TearDown();
        CWhisperBlockMgr::DestroyInstance();
    }
    // A marker request: what was sent before it has arrived once it has.
    void Marker() {
        // Message 15 makes the mode send the two bytes CE 00. The size check matters: without it,
        // the marker of the previous span, still last in the list, would end the wait at once.
        mode_.SendMsg(15);
        ASSERT_TRUE(testsupport::PollUntil(InstanceCTevConnection(), [&] {
            const std::vector<Bytes> all = server_.Packets();
            return all.size() > seen_ && all.back() == Bytes{0xCE, 0x00};
        }));
    }
    // The requests read since `from`, the marker left out; moves past them.
    std::vector<Bytes> Since(size_t from) {
        // The last packet has to be a marker, since it is cut off unseen. With from at 5 and 8
        // packets received, packets 5 and 6 are returned and seen_ becomes 8.
        std::vector<Bytes> all = server_.Packets();
        std::vector<Bytes> out(all.begin() + static_cast<std::ptrdiff_t>(from), all.end() - 1);
        seen_ = all.size();
        return out;
    }
    // Gives what was sent since the previous marker, which may include requests a test did not ask
    // for; tests that look for one kind filter by id.
    std::vector<Bytes> SentUntilMarker() {
        const size_t from = seen_;
        Marker();
        return Since(from);
    }

    // Borrowed from the singleton; it dangles once TearDown has destroyed the instance.
    CWhisperBlockMgr* blocks_ = nullptr;
    std::vector<Bytes> entry_;
    size_t seen_ = 0;
};

}  // namespace

TEST_F(AccountTablesBench, TheMapEntryTellsTheBlockedNamesAndTheMenuAndCommandsChangeThem) {
    std::vector<Bytes> blocked;
    for (const Bytes& request : entry_)
        if (request.size() > 1 && request[0] == 0xCF && request[1] == 0x00) blocked.push_back(request);
    // Bram was added first but Aria is expected first, so the names go out in sorted order. The
    // name of 25 characters is missing because the request's field holds 24.
    EXPECT_EQ(blocked, (std::vector<Bytes>{BlockRequest("Aria", 0), BlockRequest("Bram", 0)}));

    // The popup menu of a player in view: block, then allow again.
    StandPlayerCharacter(2000777, 1);
    mode_.SetActorName(2000777, "Mira");
    mode_.m_contextMenuActorId = 2000777;
    // Message 24 carries an index into this list, not the item itself: index 0 picks item 12,
    // which blocks, and index 1 picks item 13, which allows again.
    mode_.m_contextMenuItems = {12, 13};
    mode_.SendMsg(24, 0);
    EXPECT_TRUE(blocks_->IsBlocked("Mira"));
    // Names are compared with their case, so blocking "Mira" leaves "mira" alone.
    EXPECT_FALSE(blocks_->IsBlocked("mira"));
    EXPECT_TRUE(data_->IsIgnoredAid(2000777)) << "what she says in view is dropped";
    mode_.SendMsg(24, 1);
    EXPECT_FALSE(blocks_->IsBlocked("Mira"));
    EXPECT_FALSE(data_->IsIgnoredAid(2000777));
    EXPECT_EQ(blocks_->changeCount, 2);
    EXPECT_EQ(SentUntilMarker(), (std::vector<Bytes>{BlockRequest("Mira", 0), BlockRequest("Mira", 1)}));

    // Allowing everyone empties the list, and counts as a change.
    mode_.ExecuteCommand(16, nullptr);
    // Several names were still listed, yet the count goes from 2 to 3: emptying the list is one
    // change. The server likewise gets one request for all of them instead of one for each name.
    EXPECT_TRUE(blocks_->blockedNames.empty());
    EXPECT_EQ(blocks_->changeCount, 3);
    EXPECT_EQ(SentUntilMarker(), (std::vector<Bytes>{Bytes{0xD0, 0x00, 1}}));
}

// ---- Captcha upload -----------------------------------------------------------

namespace {

// The four bytes after the id are a key that the upload has to repeat at the head of each slice.
// Result 0 accepts the registration.
Bytes CaptchaAnswer(uint32_t result) {
    ByteWriter w;
    w.U16(0x0A53).U8(0x11).U8(0x22).U8(0x33).U8(0x44).U32(result);
    return w.Take();
}

// Adds nothing of its own; it gives the captcha tests their own suite name and keeps the marker
// helpers.
class CaptchaBench : public AccountTablesBench {};

}  // namespace

TEST_F(CaptchaBench, AnAcceptedRegistrationUploadsThePictureOneSliceAFrame) {
    auto registration = std::make_unique<UICaptchaRegisterWnd>();
    // These bytes are no real zlib data, which is enough here: the upload sends what the window
    // holds as it is.
    for (int i = 0; i < 2500; ++i) registration->m_compressedPicture.push_back(static_cast<uint8_t>(i * 7));
    // Copied now, because the window moves to the manager on the next line and the sent slices are
    // compared with this at the end.
    const std::vector<uint8_t> picture = registration->m_compressedPicture;
    windows_.PutWindow(UICaptchaRegisterWnd::kWindowId, std::move(registration));
    CTimeScheduler* scheduler = InstanceCTimeScheduler();
    ASSERT_NE(scheduler, nullptr);
    scheduler->Process();  // the schedules of the map entry are due later
    const size_t before = SettledPacketCount();

    Feed(CaptchaAnswer(0));
    // The upload becomes due two seconds after the answer, so the first second must pass without a
    // packet and the next one makes it run.
    clock_.Advance(1000);
    scheduler->Process();
    EXPECT_EQ(SettledPacketCount(), before) << "one second after: not due yet";
    clock_.Advance(1000);
    // Three slices are needed, one for each Process call. The fourth call shows that nothing more
    // is sent after the last slice.
    for (int frame = 0; frame < 4; ++frame) scheduler->Process();
    const std::vector<Bytes> sent = SentUntilMarker();
    std::vector<Bytes> slices;
    for (const Bytes& p : sent)
        if (p.size() > 1 && p[0] == 0x54 && p[1] == 0x0A) slices.push_back(p);
    // 2500 bytes split into 1024, 1024 and 452. With the 8 bytes of id, length and key in front,
    // the packets are 1032, 1032 and 460 bytes long.
    ASSERT_EQ(slices.size(), 3u);
    EXPECT_EQ(slices[0].size(), 1032u);
    EXPECT_EQ(slices[1].size(), 1032u);
    EXPECT_EQ(slices[2].size(), 460u);
    std::vector<uint8_t> joined;
    for (const Bytes& slice : slices) {
        // Bytes 2 and 3 hold the length of the whole packet, header included, low byte first: 1032
        // is 0x0408 and is sent as 08 04.
        EXPECT_EQ(slice[2] | slice[3] << 8, static_cast<int>(slice.size()));
        EXPECT_EQ(Bytes(slice.begin() + 4, slice.begin() + 8), (Bytes{0x11, 0x22, 0x33, 0x44}));
        joined.insert(joined.end(), slice.begin() + 8, slice.end());
    }
    EXPECT_EQ(joined, picture);
}

TEST_F(CaptchaBench, RefusalsAndEmptyPicturesSendNothing) {
    ScopedMessageTable texts({{2881, "The registration window is closed."}, {2882, "The captcha was refused."}});
    // No registration window is open. Result 1 gives the refusal, result 0 finds no window and
    // says so, and result 7 must add no line, or the two lines checked below would no longer be
    // the last.
    Feed({CaptchaAnswer(1), CaptchaAnswer(0), CaptchaAnswer(7)});
    ASSERT_GE(windows_.chatLines.size(), 2u);
    EXPECT_EQ(windows_.chatLines[windows_.chatLines.size() - 2], "The captcha was refused.");
    EXPECT_EQ(windows_.chatLines.back(), "The registration window is closed.");
    EXPECT_EQ(windows_.managerCalls.back().b, 255) << "red";

    windows_.PutWindow(UICaptchaRegisterWnd::kWindowId, std::make_unique<UICaptchaRegisterWnd>());
    // Counted before the answer, because the map entry has schedules of its own. An empty picture
    // still adds one schedule, which removes itself on its first run, so the count goes up by one
    // and back.
    const size_t schedules = InstanceCTimeScheduler()->GetScheduleCount();
    Feed(CaptchaAnswer(0));
    EXPECT_EQ(InstanceCTimeScheduler()->GetScheduleCount(), schedules + 1);
    clock_.Advance(3000);
    for (int frame = 0; frame < 3; ++frame) InstanceCTimeScheduler()->Process();
    EXPECT_EQ(InstanceCTimeScheduler()->GetScheduleCount(), schedules) << "ended at its first run";
    for (const Bytes& p : SentUntilMarker()) EXPECT_FALSE(p.size() > 1 && p[0] == 0x54 && p[1] == 0x0A);
}

// ---- Captcha preview ----------------------------------------------------------

namespace {

const Bytes kPreviewKey = {0x0A, 0x0B, 0x0C, 0x0D};

// The id is stored low byte first. The size check keeps an empty or one-byte packet from being
// read past its end.
bool IsPacket(const Bytes& p, uint16_t id) { return p.size() > 1 && (p[0] | p[1] << 8) == id; }

// compressBound gives the largest size the result can have; compress then stores the real size,
// and the buffer is cut to it. EXPECT is used because ASSERT cannot stand in a function that
// returns a value.
Bytes Compressed(const std::vector<uint8_t>& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    EXPECT_EQ(compress(out.data(), &size, raw.data(), static_cast<uLong>(raw.size())), Z_OK);
    out.resize(size);
    return out;
}

// A 220 x 90 captcha in 8 bits: dark letters' stripes on white.
std::vector<uint8_t> CaptchaBitmap8() {
    std::vector<uint8_t> indices(220 * 90);
    // The column alone decides the colour, in stripes 11 pixels wide: columns 0 to 10 give index
    // 0, white, and columns 11 to 21 give index 1, dark. A row of 220 holds 20 such stripes.
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = (i % 220) / 11 % 2;
    return WriteBmp8(220, 90, indices, {0xFFFFFF, 0x202020}, 2);
}

// Announces a picture: the result, its compressed size in 16 bits, and the key its chunks must
// carry. Result 0 starts a transfer.
Bytes PreviewStart(uint32_t result, size_t size, const Bytes& key = kPreviewKey) {
    ByteWriter w;
    w.U16(0x0A6A).U32(result).U16(static_cast<uint16_t>(size)).Bytes(key.data(), key.size());
    return w.Take();
}

// The length field counts the 8 header bytes as well, so 40 bytes of data give 48.
Bytes PreviewChunk(std::span<const uint8_t> data, const Bytes& key = kPreviewKey) {
    ByteWriter w;
    w.U16(0x0A6B).U16(static_cast<uint16_t>(data.size() + 8)).Bytes(key.data(), key.size()).Bytes(data.data(),
                                                                                                     data.size());
    return w.Take();
}

}  // namespace

TEST_F(CaptchaBench, ThePreviewShowsOnceTheLastChunkOfThePictureArrives) {
    RegisterCaptchaWindows();
    windows_.realIds.insert(UICaptchaPreviewWnd::kWindowId);
    const Bytes picture = Compressed(CaptchaBitmap8());
    // More than two bytes, so that both halves below have something in them and the first one
    // cannot complete the picture.
    ASSERT_GT(picture.size(), 2u);
    const size_t half = picture.size() / 2;
    Feed({PreviewStart(0, picture.size()), PreviewChunk(std::span(picture).first(half))});
    // The window already exists after the first half, made while the transfer is still running,
    // and so can be checked for being hidden.
    auto* preview = dynamic_cast<UICaptchaPreviewWnd*>(windows_.GetWindow(UICaptchaPreviewWnd::kWindowId));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetWidth(), 220);
    EXPECT_EQ(preview->GetShow(), 0) << "hidden while the picture arrives";
    // A chunk of another key is not this picture's.
    Feed(PreviewChunk(std::span(picture).subspan(half), Bytes{1, 2, 3, 4}));
    EXPECT_EQ(preview->GetShow(), 0);
    // The same bytes under the right key still complete the picture, so the chunk with the other
    // key was neither stored nor counted.
    Feed(PreviewChunk(std::span(picture).subspan(half)));
    EXPECT_EQ(preview->GetShow(), 1);
    ASSERT_NE(preview->m_picture, nullptr);
    EXPECT_EQ(preview->m_picture->Picture().m_width, 220);
    EXPECT_EQ(preview->m_picture->Picture().m_height, 90);

    // An unknown id only says so.
    Feed(PreviewStart(1, 0));
    EXPECT_EQ(windows_.chatLines.back(), "wrong captcha ID.");

    // Bytes that make no picture still show the window once all of them are
    // in; a transfer of nothing shows nothing.
    windows_.DeleteWindow(UICaptchaPreviewWnd::kWindowId);
    // DeleteWindow leaves the removal to this call. It has to run before the next start, so that
    // the junk goes to a new window and not to the one that already shows a picture.
    windows_.ProcessPostDeletes();
    const Bytes junk(40, 0x55);
    Feed({PreviewStart(0, junk.size(), Bytes{5, 6, 7, 8}), PreviewChunk(junk, Bytes{5, 6, 7, 8})});
    preview = dynamic_cast<UICaptchaPreviewWnd*>(windows_.GetWindow(UICaptchaPreviewWnd::kWindowId));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetShow(), 1);
    // The window was showing after the junk, so a start packet also hides it again. The empty
    // chunk that follows must not bring it back.
    Feed({PreviewStart(0, 0, Bytes{9, 9, 9, 9}), PreviewChunk({}, Bytes{9, 9, 9, 9})});
    EXPECT_EQ(preview->GetShow(), 0);
}

// Chunks never write past what was announced; a picture that does not
// inflate to a small 8- or 24-bit bitmap shows nothing.
TEST(CaptchaPictureTransfer, BadTransfersAreRefusedWithoutAWriteOutOfBounds) {
    const std::vector<uint8_t> good = CaptchaBitmap8();
    const Bytes picture = Compressed(good);
    // One transfer: the bytes, the size announced for them, how they are cut into chunks, and the
    // step that the last chunk has to return.
    struct Case {
        const char* what;
        Bytes data;
        size_t announced;
        std::vector<size_t> chunks;  // sizes, in order
        CaptchaPictureTransfer::Step last;
    };
    // One colour throughout, so it compresses to very little but inflates to about 60000 bytes,
    // while the good 8-bit picture needs about 20000.
    const Bytes big = Compressed(WriteBmp24(200, 100, std::vector<uint32_t>(200 * 100, 0xFF336699u)));
    Bytes bits32 = good;
    // Byte 28 is the low byte of the bit count in a BMP header: 14 bytes of file header, then
    // offset 14 in the info header. Everything else still describes the 8-bit picture.
    bits32[28] = 32;
    // Failed means a chunk was refused, Undecoded that the bytes were taken but make no picture.
    // One byte over the announced size is refused, and so are 1500 bytes in one chunk although
    // 1500 were announced.
    const Case cases[] = {
        {"whole in two chunks", picture, picture.size(), {picture.size() / 2, picture.size() - picture.size() / 2},
         CaptchaPictureTransfer::Step::Complete},
        {"more than announced", picture, picture.size() - 1, {picture.size()}, CaptchaPictureTransfer::Step::Failed},
        {"not zlib data", Bytes(40, 0x55), 40, {40}, CaptchaPictureTransfer::Step::Undecoded},
        {"inflates past the limit", big, big.size(), {big.size()}, CaptchaPictureTransfer::Step::Undecoded},
        {"32-bit bitmap", Compressed(bits32), Compressed(bits32).size(), {Compressed(bits32).size()},
         CaptchaPictureTransfer::Step::Undecoded},
        {"chunk over a slice", Bytes(1500, 1), 1500, {1500}, CaptchaPictureTransfer::Step::Failed},
        {"nothing announced", Bytes{}, 0, {0}, CaptchaPictureTransfer::Step::Undecoded},
    };
    for (const Case& c : cases) {
        CaptchaPictureTransfer transfer;
        CBitmapRes bitmap;
        transfer.Begin(static_cast<uint16_t>(c.announced));
        size_t at = 0;
        CaptchaPictureTransfer::Step step = CaptchaPictureTransfer::Step::Waiting;
        for (size_t n : c.chunks) {
            // The offset is held to the end of the data because subspan has undefined behaviour
            // past it. The step is overwritten by each chunk, so the check below sees the last
            // one.
            step = transfer.Append(std::span(c.data).subspan(std::min(at, c.data.size()), n), bitmap);
            at += n;
        }
        EXPECT_EQ(step, c.last) << c.what;
        // Holds after refusals too: a chunk that does not fit must not move the count past the
        // announced size.
        EXPECT_LE(transfer.Received(), transfer.Expected()) << c.what;
    }
}

// ---- Captcha registration -----------------------------------------------------

namespace {

using testsupport::ScopedCurrentDir;

// Built from the iterators, so zero bytes inside a bitmap are kept and do not end the string.
std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

TEST_F(CaptchaBench, TheRegistrationListsTheFolderCompressesAGoodPictureAndWaitsForTheUpload) {
    ScopedMessageTable texts({{2872, "Too short."}, {2873, "Register \"%s\"?"}, {2874, "Choose a picture."},
                              {2880, "Uploaded."}});
    TempDir folder;
    // CurrentDir is a fixed buffer. The temporary folder's path must leave room in it for what is
    // appended, so the test stops here if the path is too long.
    ASSERT_LT(folder.Path().string().size(), sizeof CurrentDir - 20);
    ScopedCurrentDir current(folder.Path().string());
    const std::vector<uint8_t> good = CaptchaBitmap8();
    folder.Write("captcha/good.bmp", AsText(good));
    // One row too high. The next file has the right size but 24 bits a pixel, and both must be
    // refused with the same line.
    folder.Write("captcha/tall.bmp", AsText(WriteBmp8(220, 91, std::vector<uint8_t>(220 * 91, 1),
                                                      {0xFFFFFF, 0x202020}, 2)));
    folder.Write("captcha/truecolour.bmp",
                 AsText(WriteBmp24(220, 90, std::vector<uint32_t>(220 * 90, 0xFF336699u))));
    folder.Write("captcha/notes.txt", "not a picture");
    // Not pictures at all, one of them larger than any captcha: chosen, they
    // stop without a word.
    folder.Write("captcha/empty.bmp", "");
    folder.Write("captcha/junk.bmp", std::string(50000, 'j'));
    // A good size whose pixels are noise: zlib cannot shrink it into its own
    // size, so nothing is kept to register.
    std::vector<uint8_t> noise(220 * 90);
    std::vector<uint32_t> noisePalette(256);
    uint32_t seed = 12345;
    // A linear congruential generator with a fixed seed, so each run gets the same noise. The
    // comma advances the seed first and then returns its bits 16 to 23, as the lowest bits of such
    // a generator repeat after a few steps.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, static_cast<uint8_t>(seed >> 16); };
    for (uint8_t& index : noise) index = next();
    for (uint32_t& colour : noisePalette) colour = next() | next() << 8 | next() << 16;
    std::vector<uint8_t> noisy = WriteBmp8(220, 90, noise, noisePalette, 256);
    // The palette starts at byte 54, after headers of 14 and 40 bytes, with 4 bytes an entry;
    // entry 1 has its unused byte at 61. Left at one value, these 256 bytes would give zlib
    // something to shrink.
    for (size_t entry = 0; entry < 256; ++entry) noisy[54 + 4 * entry + 3] = next();  // the unused palette bytes
    folder.Write("captcha/noise.bmp", AsText(noisy));
    RegisterCaptchaWindows();
    windows_.realIds.insert(UICaptchaRegisterWnd::kWindowId);

    Feed(Bytes{0x38, 0x0A, 2});
    auto* registration = dynamic_cast<UICaptchaRegisterWnd*>(windows_.GetWindow(UICaptchaRegisterWnd::kWindowId));
    ASSERT_NE(registration, nullptr);
    EXPECT_EQ(registration->GetWidth(), 290);
    ASSERT_NE(registration->m_fileList, nullptr);
    std::vector<std::string> listed;
    const UIListBoxEx& list = *registration->m_fileList->GetList();
    // GetRow returns null past the last row, which ends the loop. The list's own order is kept in
    // listed because choose needs the row index; the comparison uses a sorted copy.
    for (int32_t i = 0; list.GetRow(i); ++i) listed.push_back(list.GetRow(i)->text);
    std::vector<std::string> sorted = listed;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"empty.bmp", "good.bmp", "junk.bmp", "noise.bmp", "tall.bmp",
                                                 "truecolour.bmp"}));
    // Selects the row and then sends the window message 39 with its index, as the list does for a
    // click. A failed ASSERT in here leaves the lambda, not the test.
    auto choose = [&](const std::string& name) {
        const auto at = std::find(listed.begin(), listed.end(), name);
        ASSERT_NE(at, listed.end()) << name;
        const int32_t index = static_cast<int32_t>(at - listed.begin());
        registration->m_fileList->SetCurSel(index);
        registration->SendMsg(registration->m_fileList, 39, index);
    };
    // Goes straight to the window with the button's id, so it works whether or not the button is
    // disabled.
    auto pressOk = [&] { registration->SendMsg(nullptr, 6, UICaptchaRegisterWnd::kOkButton); };

    // Nothing chosen yet, then pictures the viewers could not show.
    registration->m_answer->SetText("wxyz");
    // The answer is long enough here, so the missing picture is the one thing left to refuse.
    pressOk();
    ASSERT_FALSE(windows_.boxTexts.empty());
    EXPECT_EQ(windows_.boxTexts.back(), "Choose a picture.");
    for (const char* name : {"tall.bmp", "truecolour.bmp"}) {
        choose(name);
        ASSERT_FALSE(windows_.chatLines.empty());
        EXPECT_EQ(windows_.chatLines.back(), "image size error") << name;
        EXPECT_TRUE(registration->GetCompressedPicture().empty()) << name;
    }
    // A file has been chosen by now, so the window no longer asks for one; it complains that there
    // are no compressed bytes to register.
    pressOk();
    EXPECT_EQ(windows_.chatLines.back(), "compress data size error");
    for (const char* name : {"empty.bmp", "junk.bmp"}) {
        // The number of lines is compared, since the last line would look the same if an earlier
        // message were said again.
        const size_t lines = windows_.chatLines.size();
        choose(name);
        EXPECT_EQ(windows_.chatLines.size(), lines) << name << ": not a picture, nothing said";
    }
    choose("noise.bmp");
    EXPECT_TRUE(registration->GetCompressedPicture().empty()) << "no half-compressed picture is kept";
    EXPECT_EQ(registration->m_preview->Picture().m_width, 220) << "the picture itself was good";
    pressOk();
    EXPECT_EQ(windows_.chatLines.back(), "compress data size error");

    // The good picture: compressed so that zlib gives the file back.
    choose("good.bmp");
    // A view into the window's own storage, used again below for the expected size. It holds as
    // long as no other picture is chosen and the window stays open.
    const std::span<const uint8_t> packed = registration->GetCompressedPicture();
    ASSERT_FALSE(packed.empty());
    // Sixteen bytes more than the file, so that a result that is too long shows up as a difference
    // and not as a full buffer.
    std::vector<uint8_t> back(good.size() + 16);
    uLongf size = static_cast<uLongf>(back.size());
    ASSERT_EQ(uncompress(back.data(), &size, packed.data(), static_cast<uLong>(packed.size())), Z_OK);
    back.resize(size);
    EXPECT_EQ(back, good);
    EXPECT_EQ(registration->m_preview->Picture().m_width, 220);

    registration->m_answer->SetText("ab");
    pressOk();
    EXPECT_EQ(windows_.boxTexts.back(), "Too short.");
    // "No" to the confirmation sends nothing.
    registration->m_answer->SetText("wxyz");
    // The bench answers message boxes with this value: 172 is taken as "No", while the 0 set
    // further down lets the request go out.
    windows_.boxAnswer = 172;
    pressOk();
    EXPECT_EQ(windows_.boxTexts.back(), "Register \"wxyz\"?");
    for (const Bytes& p : SentUntilMarker()) EXPECT_FALSE(IsPacket(p, 0x0A52));
    windows_.boxAnswer = 0;
    pressOk();
    std::vector<Bytes> sent;
    for (const Bytes& p : SentUntilMarker())
        if (IsPacket(p, 0x0A52)) sent.push_back(p);
    ASSERT_EQ(sent.size(), 1u);
    // Two bytes of id, 16 for the answer filled up with zeros, and at 18 the compressed size, low
    // byte first. The picture itself is not in this request.
    Bytes expected(20, 0);
    expected[0] = 0x52;
    expected[1] = 0x0A;
    std::copy_n("wxyz", 4, expected.begin() + 2);
    expected[18] = static_cast<uint8_t>(packed.size());
    expected[19] = static_cast<uint8_t>(packed.size() >> 8);
    EXPECT_EQ(sent[0], expected);
    ASSERT_NE(registration->m_ok, nullptr);
    EXPECT_TRUE(registration->m_ok->IsDisabled()) << "off until the upload is complete";
    // A press while off does not reach the window.
    registration->m_ok->OnLBtnDown(1, 1);
    registration->m_ok->OnLBtnUp(1, 1);
    for (const Bytes& p : SentUntilMarker()) EXPECT_FALSE(IsPacket(p, 0x0A52));

    Feed(Bytes{0x55, 0x0A});
    EXPECT_FALSE(registration->m_ok->IsDisabled());
    EXPECT_EQ(windows_.boxTexts.back(), "Uploaded.");

    // Once the window is closed, the word finds nobody and shows no box.
    const size_t boxes = windows_.boxTexts.size();
    windows_.DeleteWindow(UICaptchaRegisterWnd::kWindowId);
    Feed(Bytes{0x55, 0x0A});
    EXPECT_EQ(windows_.boxTexts.size(), boxes);
}

// ---- Service windows ----------------------------------------------------------

TEST_F(CaptchaBench, TheServerOpensAServiceWindowByItsKind) {
    struct Case {
        uint8_t kind;
        int32_t window;  // -1: none
    };
    // Kind 9 is one the handler does not know: it must make no window at all.
    const Case cases[] = {{1, 281}, {2, UICaptchaRegisterWnd::kWindowId}, {3, 286}, {9, -1}};
    for (const Case& c : cases) {
        // Taken anew for each kind, as the list of windows made keeps growing through the loop.
        const size_t before = windows_.made.size();
        Feed(Bytes{0x38, 0x0A, c.kind});
        if (c.window < 0) {
            EXPECT_EQ(windows_.made.size(), before) << int(c.kind);
        } else {
            ASSERT_EQ(windows_.made.size(), before + 1) << int(c.kind);
            EXPECT_EQ(windows_.made.back(), c.window);
        }
    }
    // Kind 0 asks for the bank balance with the account id.
    Feed(Bytes{0x38, 0x0A, 0});
    const std::vector<Bytes> balance = Requests(0x09AB, 1);
    ASSERT_EQ(balance.size(), 1u);
    // The account id 2000001 is 0x001E8481, sent low byte first as 81 84 1E 00.
    EXPECT_EQ(balance[0], (Bytes{0xAB, 0x09, 0x81, 0x84, 0x1E, 0x00}));
}

// The server lists players in the open bot report window; a packet too
// short for an id lists nobody.
TEST_F(CaptchaBench, TheServerListsPlayersInTheBotReportWindow) {
    RegisterMacroReporterWindow();
    windows_.realIds.insert(UIMacroReporterWnd::kWindowId);
    Feed(Bytes{0x38, 0x0A, 3});
    auto* reporter = dynamic_cast<UIMacroReporterWnd*>(windows_.GetWindow(UIMacroReporterWnd::kWindowId));
    ASSERT_NE(reporter, nullptr);
    ASSERT_NE(StandPlayerCharacter(2000500, 1), nullptr);
    ByteWriter list;
    // The length 12 is 4 bytes of header and two ids of 4 bytes. Player 2000500 stands in view and
    // is listed; 77 belongs to nobody here and is left out.
    list.U16(0x0A6D).U16(12).U32(2000500).U32(77);
    // The second packet says it is 7 bytes long, which leaves 3 after the header, one short of an
    // id.
    Feed({list.Take(), Bytes{0x6D, 0x0A, 7, 0, 0x14, 0x84, 0x1E}});
    ASSERT_EQ(reporter->GetUsers().size(), 1u);
    EXPECT_EQ(reporter->GetUsers()[0].accountId, 2000500);
}

// ---- Captcha challenge --------------------------------------------------------

namespace {

// Laid out like the preview's start but without a result, so the size follows the id directly.
Bytes ChallengeStart(size_t size, const Bytes& key = kPreviewKey) {
    ByteWriter w;
    w.U16(0x0A58).U16(static_cast<uint16_t>(size)).Bytes(key.data(), key.size());
    return w.Take();
}

Bytes ChallengeChunk(std::span<const uint8_t> data, const Bytes& key = kPreviewKey) {
    ByteWriter w;
    w.U16(0x0A59).U16(static_cast<uint16_t>(data.size() + 8)).Bytes(key.data(), key.size()).Bytes(data.data(),
                                                                                                     data.size());
    return w.Take();
}

// The tries that are left, then the time left in milliseconds.
Bytes ChallengeStatus(uint8_t tries, uint32_t timeLeft) {
    ByteWriter w;
    w.U16(0x0A5B).U8(tries).U32(timeLeft);
    return w.Take();
}

}  // namespace

TEST_F(CaptchaBench, TheChallengeTellsEveryWholePictureAndShowsAWrongAnswerForThreeSeconds) {
    ScopedMessageTable texts({{2875, "Wrong. %d tries left."}, {2886, "%d tries"}, {2869, "Time is up."}});
    RegisterCaptchaWindows();
    windows_.realIds.insert(UIMacroDetectorWnd::kWindowId);
    CLanguage language;
    CLanguage* const previousLanguage = g_language;
    g_language = &language;
    // Declared after language and therefore destroyed before it, so g_language never points at a
    // dead object, even when an ASSERT leaves the test early.
    struct RestoreLanguage {
        CLanguage* previous;
        ~RestoreLanguage() { g_language = previous; }
    } restoreLanguage{previousLanguage};
    // A picture that does not inflate still came whole: the server hears so.
    Feed({ChallengeStart(40), ChallengeChunk(Bytes(40, 0x55))});
    auto* challenge = dynamic_cast<UIMacroDetectorWnd*>(windows_.GetWindow(UIMacroDetectorWnd::kWindowId));
    ASSERT_NE(challenge, nullptr);
    EXPECT_EQ(challenge->GetShow(), 0);
    size_t undecoded = 0;
    // The reply is the bare id, 2 bytes, and says nothing about whether the picture could be
    // decoded. Adding the condition counts the matching packets.
    for (const Bytes& p : SentUntilMarker()) undecoded += IsPacket(p, 0x0A5A) && p.size() == 2;
    EXPECT_EQ(undecoded, 1u);
    // A second start while the challenge is open is ignored; so the window
    // is made again for the good picture.
    windows_.DeleteWindow(UIMacroDetectorWnd::kWindowId);
    windows_.ProcessPostDeletes();
    const Bytes picture = Compressed(CaptchaBitmap8());
    Feed({ChallengeStart(picture.size()), ChallengeChunk(picture)});
    challenge = dynamic_cast<UIMacroDetectorWnd*>(windows_.GetWindow(UIMacroDetectorWnd::kWindowId));
    ASSERT_NE(challenge, nullptr);
    EXPECT_EQ(windows_.m_macroDetectorAnswer, challenge->m_answer) << "nothing is pasted into the answer";
    size_t received = 0;
    for (const Bytes& p : SentUntilMarker()) received += IsPacket(p, 0x0A5A) && p.size() == 2;
    EXPECT_EQ(received, 1u);

    // The first status shows the window with no line; the second says the
    // answer was wrong, for three seconds.
    Feed(ChallengeStatus(3, 90000));
    // The transfer alone leaves the window hidden, even with a good picture; it takes a status
    // packet to show it.
    EXPECT_EQ(challenge->GetShow(), 1);
    EXPECT_TRUE(challenge->m_statusLine.empty());
    EXPECT_EQ(UIMacroDetectorWnd::TimeText(challenge->TimeRemaining(platform::timeGetTime())), " 1 : 30");
    clock_.Advance(1000);
    Feed(ChallengeStatus(2, 60000));
    EXPECT_EQ(challenge->m_statusLine, "Wrong. 2 tries left.");
    EXPECT_EQ(challenge->m_timeLimit, 90000u) << "the first time given stays the limit";
    // Exactly 3000 ms after the second status the line still stands, and one more millisecond
    // takes it away.
    clock_.Advance(3000);
    challenge->OnProcess();
    EXPECT_FALSE(challenge->m_statusLine.empty()) << "not past three seconds yet";
    clock_.Advance(1);
    challenge->OnProcess();
    EXPECT_TRUE(challenge->m_statusLine.empty());
    // The countdown does follow the second status, although the limit stays at 90000. It gave
    // 60000 ms and 3001 have passed since, so 60000 ms from now the time is over by 3001.
    EXPECT_LE(challenge->TimeRemaining(platform::timeGetTime() + 60000), 0);

    // Enter in the answer sends the word once and clears the typed line;
    // the same word again sends nothing and the line stays as typed.
    windows_.SetFocus(challenge->m_answer);
    challenge->m_answer->SetText("heron");
    ASSERT_EQ(language.GetText(), "heron");
    // Message 0 to the edit box is what Enter sends.
    challenge->m_answer->SendMsg(nullptr, 0);
    EXPECT_EQ(language.GetText(), "") << "sent: the line is cleared";
    challenge->m_answer->SetText("heron");
    challenge->m_answer->SendMsg(nullptr, 0);
    EXPECT_EQ(language.GetText(), "heron") << "Enter keeps the typed text";
    std::vector<Bytes> answers;
    for (const Bytes& p : SentUntilMarker())
        if (IsPacket(p, 0x0A5C)) answers.push_back(p);
    ASSERT_EQ(answers.size(), 1u);
    // Two bytes of id and a field of 16 for the word, filled up with zeros.
    Bytes expected(18, 0);
    expected[0] = 0x5C;
    expected[1] = 0x0A;
    std::copy_n("heron", 5, expected.begin() + 2);
    EXPECT_EQ(answers[0], expected);

    // Result 0: the box, then the connection ends.
    Feed(Bytes{0x5D, 0x0A, 0, 0, 0, 0});
    ASSERT_FALSE(windows_.boxTexts.empty());
    EXPECT_EQ(windows_.boxTexts.back(), "Time is up.");
    EXPECT_FALSE(InstanceCTevConnection().IsOpen());
}

TEST(CaptchaChallenge, TimeTexts) {
    // Part seconds are dropped, so 59999 shows 59. A negative time shows as zero, and both numbers
    // are padded to two places with spaces, not zeros.
    const std::pair<int64_t, const char*> cases[] = {
        {90000, " 1 : 30"}, {59999, " 0 : 59"}, {0, " 0 :  0"}, {-5, " 0 :  0"}, {600000, "10 :  0"}};
    for (const auto& [ms, text] : cases) EXPECT_EQ(UIMacroDetectorWnd::TimeText(ms), text) << ms;
}

// ---- Social posting -----------------------------------------------------------

TEST(SocialPosting, PicturesAreFittedIntoTheirArea) {
    UIConnectTwitterWnd window;
    struct Case {
        int32_t w, h, shownW, shownH;
    };
    // The largest area is 582 x 436, the smallest 300 x 226. 600 x 1000 is scaled by 0.436 to
    // about 261 x 436, and the width is then raised to 300, so the proportions need not survive.
    // 200 x 100 is raised on both sides.
    const Case cases[] = {{1024, 768, 582, 436}, {200, 100, 300, 226}, {600, 1000, 300, 436}, {582, 436, 582, 436}};
    for (const Case& c : cases) {
        int32_t w = c.w, h = c.h;
        window.FitPictureSize(w, h);
        window.ClampMinSize(w, h);
        EXPECT_EQ(w, c.shownW) << c.w << " x " << c.h;
        EXPECT_EQ(h, c.shownH) << c.w << " x " << c.h;
    }
}

// The sign-in address carries the login token: https anywhere, plain http
// only to this machine itself.
TEST(SocialPosting, PlainHttpSignInOnlyToALoopbackHost) {
    const std::pair<const char*, bool> cases[] = {
        {"https://link.example.net:3000/auth", true},
        {"http://127.0.0.1:3000/sns/auth", true},
        {"http://127.8.9.10:3000/sns/auth", true},
        {"http://localhost:3000/sns/auth", true},
        {"http://[::1]:3000/sns/auth", true},
        {"http://127.0.0.1", true},
        {"http://link.example.net:3000/auth", false},
        {"http://127.0.0.1.example.net:3000/auth", false},
        {"http://127.0.0.1@link.example.net:3000/auth", false},
        {"http://localhost.example.net/auth", false},
        {"http://128.0.0.1:3000/auth", false},
        {"http://127.0.0.256:3000/auth", false},
        {"http://127.0.0:3000/auth", false},
        {"http://[::2]:3000/auth", false},
        {"ftp://127.0.0.1/auth", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& [address, allowed] : cases)
        EXPECT_EQ(UIConnectTwitterWnd::IsSignInAddressAllowed(address), allowed) << address;
}

TEST(SocialPosting, ACaptureTakesTheFirstFreeNumber) {
    TempDir folder;
    // Numbers 000 and 001 are taken, so 002 is the first free one. The expected name is written
    // with backslashes, whichever way the files were stored.
    folder.Write("ScreenShot/ForSnsscreen000.jpg", "x");
    folder.Write("ScreenShot/ForSnsscreen001.jpg", "x");
    const std::string screenShots = folder.Path().string() + "\\ScreenShot";
    EXPECT_EQ(UIConnectTwitterWnd::NextCaptureName(screenShots), screenShots + "\\ForSnsscreen002.jpg");
}

TEST_F(CaptchaBench, ThePostingWindowConnectsThroughTheSignInPageAndRefusesIncompletePosts) {
    ScopedMessageTable texts({{3234, "Connect first."}, {2844, "Take a picture first."}, {3235, "No address."}});
    // The service's addresses come from the data scripts; its uploads queue
    // on the work manager (not started here: nothing is sent).
    ASSERT_EQ(testsupport::InstallDataScript(*InstanceCClientData(),
                                             "function GetTableStringValueForC(t, k) return 'https://sns.invalid/' .. k end"),
              "");
    // The result tells whether this test made the instance. The end of the test destroys the ones
    // it made itself and leaves an instance that was there before.
    const bool madeTwitter = CTwitterDataMgr::CreateInstance();
    CTwitterDataMgr* twitter = InstanceCTwitterDataMgr();
    ASSERT_NE(twitter, nullptr);
    EXPECT_EQ(twitter->GetUploadUrl(), "https://sns.invalid/Upload");
    const bool madeMessages = NMessageMgr::CreateInstance();
    const bool madeWorks = CAsyncWorkMgr::CreateInstance(1);
    ASSERT_NE(InstanceCAsyncWorkMgr(), nullptr);
    auto* posts = InstanceCAsyncWorkMgr()->GetPoolMgr()->FindPool(CTwitterDataSendAsyncWork::kTypeName);
    // Objects made less objects free are the posts in use. Since the work manager is not started,
    // a queued post is never handed back and stays in the count.
    auto queuedPosts = [posts] {
        auto* pool = static_cast<NRecycleObjectPool<CTwitterDataSendAsyncWork>*>(posts);
        return pool ? pool->MadeCount() - pool->FreeCount() : 0;
    };
    testsupport::FakeBrowserControl* page = nullptr;
    // The browser owns the control; page is a borrowed pointer to the latest one made. It is still
    // null while no browser has opened a page.
    CWebBrowser::SetControlFactory([&page] {
        auto control = std::make_unique<testsupport::FakeBrowserControl>();
        page = control.get();
        return control;
    });
    SnsLinked = false;
    RegisterConnectTwitterWindow();
    windows_.realIds.insert(UIConnectTwitterWnd::kWindowId);
    auto* posting = dynamic_cast<UIConnectTwitterWnd*>(windows_.MakeWindow(UIConnectTwitterWnd::kWindowId));
    ASSERT_NE(posting, nullptr);
    EXPECT_EQ(posting->GetWidth(), 318) << "laid out around the smallest picture area";
    ASSERT_NE(posting->m_connectBox, nullptr);
    // The text box's own thin bar, in the box's ground colour, hidden while
    // the view is at the first line.
    ASSERT_NE(posting->m_textBox, nullptr);
    UITwitterScrollBar* bar = posting->m_textBox->GetTwitterScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetWidth(), UITwitterScrollBar::kThickness);
    EXPECT_EQ(bar->GetX(), posting->m_textBox->GetWidth() - UITwitterScrollBar::kThickness);
    EXPECT_EQ(bar->GetHeight(), posting->m_textBox->GetHeight());
    EXPECT_NE(bar->GetBackColor(), UITwitterScrollBar::kDefaultBackColor) << "the text box's colour";
    // The band around the text box is in the box's own ground colour.
    posting->OnDraw();
    const CDCBitmap* dc = posting->GetDC();
    ASSERT_NE(dc, nullptr);
    const uint32_t ground = posting->m_textBox->GroundColour() & 0xFFFFFFu;
    EXPECT_NE(ground, 0xFFFFFFu);
    EXPECT_EQ(ground, bar->GetBackColor() & 0xFFFFFFu) << "the bar's ground, channel for channel";
    const int32_t bandY = posting->m_textBox->GetY() - 1;
    // The surface holds red on top; the colour is GDI's, red in the low byte.
    const uint32_t groundPixel = (ground & 0xFFu) << 16 | (ground & 0xFF00u) | ground >> 16;
    // Column 9 of the row just above the text box, with the top byte left out of the comparison.
    EXPECT_EQ(dc->Pixels()[static_cast<size_t>(bandY) * dc->m_width + 9] & 0xFFFFFFu, groundPixel);
    posting->m_textBox->SetText(std::string(120, 'w').c_str());
    posting->m_textBox->UpdateScrollBar();
    EXPECT_EQ(bar->GetRangeMax(), 0);
    // The hot key asks whether the window is open.
    const bool madeSns = CConnectSnsMgr::CreateInstance();
    // The posting window is open at this point; the same question is asked again after it has
    // closed.
    EXPECT_FALSE(InstanceCConnectSnsMgr()->IsPostWindowClosed());

    // Refused: not connected, no picture, no upload address.
    auto send = [&] { posting->SendMsg(posting->m_send, 6, UIConnectTwitterWnd::kSendButton); };
    // The window checks the link, then the picture, then the address. The test supplies them in
    // that order, so each call gets one step further.
    send();
    EXPECT_EQ(windows_.chatLines.back(), "Connect first.");
    SnsLinked = true;
    send();
    EXPECT_EQ(windows_.chatLines.back(), "Take a picture first.");
    posting->m_picturePath = "ForSnsscreen000.jpg";
    twitter->SetAddresses("", "");
    send();
    EXPECT_EQ(windows_.chatLines.back(), "No address.");
    EXPECT_EQ(queuedPosts(), 0u);

    // The sign-in address must be https, or http to this machine: else the box stays clear.
    for (const char* address : {"", "http://link.example.net:3000/auth", "http://127.0.0.1.link.example.net:3000/auth"}) {
        // The upload address is good in all three rounds, so the refusal can come from the sign-in
        // address alone.
        twitter->SetAddresses(address, "https://upload.example.net/post");
        posting->m_connectBox->SetCheck(1);
        EXPECT_EQ(posting->m_connectBox->GetCheck(), 0) << address;
        EXPECT_EQ(windows_.chatLines.back(), "No address.") << address;
        EXPECT_FALSE(SnsLinked);
    }
    EXPECT_EQ(page, nullptr) << "no page opened";

    // The sign-in page: the box is ticked only once its success page shows.
    twitter->SetAddresses("https://link.example.net:3000/auth", "https://upload.example.net/post");
    posting->m_connectBox->SetCheck(1);
    // Ticking the box starts the sign-in but does not leave it ticked; the tick waits for the page
    // to report success.
    EXPECT_EQ(posting->m_connectBox->GetCheck(), 0);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->navigated.size(), 1u);
    // The token differs from run to run, so the comparison stops right after "AuthToken=".
    const std::string expected = "https://link.example.net:3000/auth?AID=" +
                                 std::to_string(static_cast<int32_t>(InstanceCClientData()->m_accountId)) +
                                 "&AuthToken=";
    EXPECT_EQ(page->navigated[0].substr(0, expected.size()), expected);
    CWebBrowser* browser = windows_.FindWebBrowserByOwner(g_hMainWnd);
    ASSERT_NE(browser, nullptr);
    // Kept for the end of the test, where this browser is destroyed by its host window.
    const platform::HWND host = browser->GetHostWindow();
    // The page is moved by hand to the success address, and OnProcess is where the browser notices
    // it and tells the posting window.
    page->location = "https://link.example.net:3000/success";
    browser->OnProcess();
    EXPECT_TRUE(SnsLinked);
    EXPECT_EQ(posting->m_connectBox->GetCheck(), 1);

    // Everything there: the post is queued and the window closes.
    send();
    EXPECT_EQ(queuedPosts(), 1u);
    // The window goes away here, not inside send, and posting dangles from then on. That is why a
    // new window is made for the next part.
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UIConnectTwitterWnd::kWindowId), nullptr);

    EXPECT_TRUE(InstanceCConnectSnsMgr()->IsPostWindowClosed());
    if (madeSns) CConnectSnsMgr::DestroyInstance();

    // With the shared-browser setting the sign-in page uses the window
    // manager's one browser, for connecting and for disconnecting.
    UseMainWebBrowser = true;
    // Writes the addresses to a list outside the control. The shared browser is closed on
    // disconnecting and takes its control with it, so the control could not be asked afterwards.
    struct LoggedControl : testsupport::FakeBrowserControl {
        std::vector<std::string>* log = nullptr;
        bool Navigate(const std::string& address) override {
            log->push_back(address);
            return FakeBrowserControl::Navigate(address);
        }
    };
    std::vector<std::string> sharedNavigations;
    CWebBrowser::SetControlFactory([&sharedNavigations] {
        auto control = std::make_unique<LoggedControl>();
        control->log = &sharedNavigations;
        return control;
    });
    // Stays valid because the sign-in browser that owns it lives until the end of the test. The
    // new factory does not touch page.
    testsupport::FakeBrowserControl* const firstPage = page;
    auto* again = dynamic_cast<UIConnectTwitterWnd*>(windows_.MakeWindow(UIConnectTwitterWnd::kWindowId));
    ASSERT_NE(again, nullptr);
    CWebBrowser* shared = again->GetBrowser();
    EXPECT_NE(shared, nullptr);
    EXPECT_NE(shared, browser);
    EXPECT_EQ(again->GetBrowser(), shared);
    // Sets the tick without contacting the service; clearing it through the box is what sends the
    // disconnect. The single navigation below shows both.
    again->SetConnectCheck(1);
    again->m_connectBox->SetCheck(0);
    ASSERT_EQ(sharedNavigations.size(), 1u) << "the shared browser is told of the disconnect";
    // Disconnecting calls the same address as connecting, with the same account id and a token.
    EXPECT_EQ(sharedNavigations[0].substr(0, expected.size()), expected);
    EXPECT_EQ(firstPage->navigated.size(), 1u) << "the sign-in browser is left alone";
    EXPECT_EQ(windows_.FindWebBrowserByOwner(g_hMainWnd), browser) << "only the shared browser is closed";
    EXPECT_EQ(again->m_connectBox->GetCheck(), 0);
    UseMainWebBrowser = false;
    windows_.DeleteWindow(UIConnectTwitterWnd::kWindowId);
    windows_.ProcessPostDeletes();
    // The sign-in browser outlives the windows, so it is closed separately.
    windows_.DestroyWebBrowser(host);
    // The factory holds a reference to a local of this test and must be gone before that local is.
    CWebBrowser::SetControlFactory(nullptr);
    SnsLinked = false;
    if (madeWorks) CAsyncWorkMgr::DestroyInstance();
    if (madeMessages) NMessageMgr::DestroyInstance();
    if (madeTwitter) CTwitterDataMgr::DestroyInstance();
}
