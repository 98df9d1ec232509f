// The sprite data manager's built-in tables as the start-up builds them: their
// size and shape, the rows of the data file, spot values and the look-up rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "clientdata/spritedatainfomgr.h"
#include "platform/codepage.h"
#include "support/buildpaths.h"

namespace {

// "검사_남.act" (the swordsman's male body).
const std::string kSwordsman = "\xB0\xCB\xBB\xE7_\xB3\xB2.act";

// Every test gets its own manager: googletest makes a new fixture object per test, SetUp builds
// the tables and TearDown destroys the instance. What one test inserts therefore cannot show up in
// the next, whatever order they run in.
class SpriteDataTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes googletest skip the test body, so no test looks anything
        // up through a null mgr_ or in tables whose Init failed. TearDown still runs.
        ASSERT_TRUE(CSpriteDataInfoMgr::CreateInstance());
        mgr_ = InstanceCSpriteDataInfoMgr();
        ASSERT_TRUE(mgr_->Init());
    }
    void TearDown() override { CSpriteDataInfoMgr::DestroyInstance(); }

    // Borrowed from the singleton and valid only until TearDown destroys the instance; the fixture
    // must not delete it.
    CSpriteDataInfoMgr* mgr_ = nullptr;
};

// The action file names of the data file, as written there (UTF-8).
std::set<std::string> DataFileNames() {
    // If the file cannot be opened, getline fails at once and the set comes back empty. The
    // failure then appears where the keys are compared, not here.
    std::ifstream in(std::string(testsupport::SourceDir()) + "/src/tables/spritedatatables.txt");
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);) {
        // Cuts the remark off first, so that a file name mentioned in one is not taken for an
        // entry. Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        // Names are split at white space, so one with a space in it would not be read whole. The
        // size check comes before the compare because size() - 4 would wrap around for a shorter
        // word; it also passes over a bare ".act".
        for (std::string word; words >> word;)
            if (word.size() > 4 && word.compare(word.size() - 4, 4, ".act") == 0) names.insert(word);
    }
    return names;
}

}  // namespace

TEST_F(SpriteDataTablesTest, BothTablesHoldTheSameFilesWithListsOfOneLength) {
    const auto& counts = mgr_->FrameCountTable();
    const auto& delays = mgr_->FrameDelayTable();
    ASSERT_EQ(counts.size(), 335u);
    ASSERT_EQ(delays.size(), 335u);

    std::map<size_t, int> lengths;
    size_t countValues = 0, delayValues = 0, delaysOfFour = 0;
    int filesAllFour = 0;
    int32_t lowestCount = 1000, highestCount = 0;
    float lowestDelay = 1000.0f, highestDelay = 0.0f;
    // Walks the delay table by hand beside the loop over the counts, which works only while both
    // tables iterate their files in the same order. The assertion at the top of the loop stops it
    // before an end iterator is dereferenced.
    auto delay = delays.begin();
    for (const auto& [file, list] : counts) {
        ASSERT_NE(delay, delays.end());
        EXPECT_EQ(delay->first, file);
        EXPECT_EQ(delay->second.size(), list.size()) << file;
        ++lengths[list.size()];
        countValues += list.size();
        delayValues += delay->second.size();
        for (int32_t c : list) lowestCount = std::min(lowestCount, c), highestCount = std::max(highestCount, c);
        bool allFour = true;
        for (float d : delay->second) {
            // Each delay must be a multiple of one half: doubled, it has to survive truncation to
            // an integer. 9.5 gives 19 and passes; 2.3 would give 4.6, be cut to 4 and fail.
            EXPECT_EQ(d * 2.0f, static_cast<float>(static_cast<int>(d * 2.0f))) << file;
            lowestDelay = std::min(lowestDelay, d);
            highestDelay = std::max(highestDelay, d);
            if (d == 4.0f) ++delaysOfFour;
            else allFour = false;
        }
        filesAllFour += allFour;
        ++delay;
    }
    // List length to number of files. The totals hang together: 32 + 2 + 4 + 1 + 295 + 1 = 335
    // files, and 1280 + 112 + 256 + 72 + 30680 + 112 = 32512 values. A change to the data file
    // that adds a row or lengthens a list has to be carried through all of these numbers.
    EXPECT_EQ(lengths, (std::map<size_t, int>{{40, 32}, {56, 2}, {64, 4}, {72, 1}, {104, 295}, {112, 1}}));
    EXPECT_EQ(countValues, 32512u);
    EXPECT_EQ(delayValues, 32512u);
    EXPECT_EQ(lowestCount, 1);
    EXPECT_EQ(highestCount, 51);
    EXPECT_EQ(lowestDelay, 1.0f);
    EXPECT_EQ(highestDelay, 9.5f);
    EXPECT_EQ(delaysOfFour, 31303u);
    // The other 62 files hold the 32512 - 31303 = 1209 delays that are not 4.0.
    EXPECT_EQ(filesAllFour, 273);
}

TEST_F(SpriteDataTablesTest, KeysAreTheDataFilesNamesInTheClientsCodePage) {
    std::set<std::string> expected;
    // The data file is UTF-8 and the keys are CP949, so the names are converted before the
    // comparison. The set folds a name that the file mentions several times into one.
    for (const std::string& utf8 : DataFileNames()) expected.insert(platform::Utf8ToCp949(utf8));
    std::set<std::string> keys;
    size_t shortest = 1000, longest = 0;
    for (const auto& [file, list] : mgr_->FrameCountTable()) {
        keys.insert(file);
        shortest = std::min(shortest, file.size());
        longest = std::max(longest, file.size());
        EXPECT_TRUE(file.ends_with(".act")) << file;
        // The three bytes are U+FFFD in UTF-8, the character that stands for undecodable input.
        EXPECT_EQ(platform::Cp949ToUtf8(file).find("\xEF\xBF\xBD"), std::string::npos) << "not CP949: " << file;
        // The resource manager lowers every byte from A to Z of the names it
        // hands out; a key it would change could never be asked for.
        std::string lowered = file;
        // The loop goes by bytes, not characters. The second byte of a two-byte CP949 character
        // can also lie between 'A' and 'Z', so even a purely Korean name could be changed by it.
        for (char& c : lowered)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
        EXPECT_EQ(lowered, file);
    }
    EXPECT_EQ(keys, expected);
    // Lengths are in bytes, and a Korean letter takes two: kSwordsman is 4 + 1 + 2 + 4 = 11.
    EXPECT_EQ(shortest, 8u);
    EXPECT_EQ(longest, 27u);
}

TEST_F(SpriteDataTablesTest, SpotValuesAndLookUpRules) {
    // Frame counts: name, first and last index, value at each.
    struct CountCase {
        // The names are CP949 bytes. A hex escape swallows every hex digit after it, which is why
        // one literal below is split in front of its "2_".
        std::string file;
        int32_t first, last, count;
    } counts[] = {
        {kSwordsman, 80, 87, 9},
        {kSwordsman, 0, 7, 3},
        {kSwordsman, 103, 103, 6},
        {kSwordsman, 104, 104, 0},
        {kSwordsman, -1, -1, 0},
        {"\xB1\xC7\xBC\xBA\xC0\xB6\xC7\xD5_\xBF\xA9.act", 30, 30, 3},  // 권성융합_여.act
        {"\xB1\xC7\xBC\xBA\xC0\xB6\xC7\xD5_\xBF\xA9.act", 31, 31, 4},
        {"golem.act", 40, 41, 9},
        {"golem.act", 42, 45, 10},
        {"golem.act", 46, 47, 9},
        {"\xB7\xCE\xB5\xE5\xB3\xAA\xC0\xCC\xC6\xAE_\xB3\xB2''.act", 96, 103, 12},  // 로드나이트_남''.act
        {"\xB7\xCE\xB5\xE5\xB3\xAA\xC0\xCC\xC6\xAE_\xB3\xB2''.act", 104, 111, 8},
        {"\xB7\xCE\xB5\xE5\xB3\xAA\xC0\xCC\xC6\xAE_\xB3\xB2''.act", 112, 112, 0},
        {"\xB7\xCE\xB5\xE5\xB3\xAA\xC0\xCC\xC6\xAE_\xB3\xB2.act", 96, 96, 6},  // 로드나이트_남.act
        {"\xB7\xCE\xB5\xE5\xB3\xAA\xC0\xCC\xC6\xAE_\xB3\xB2.act", 104, 104, 0},
        {"\xBF\xEE\xBF\xB5\xC0\xDA" "2_\xBF\xA9.act", 0, 103, 8},  // 운영자2_여.act
        {"zadiro.act", 64, 71, 18},
        {"zadiro.act", 72, 72, 0},
        {"alphoccio.act", 39, 39, 1},
        {"alphoccio.act", 40, 40, 0},
        {"kobold_archer.act", 0, 7, 51},
    };
    // The last index is included, so the row 80 to 87 makes eight look-ups. Rows at -1 and at the
    // first index past a list, such as 104 for a list of 104, expect 0 rather than a failure.
    for (const CountCase& c : counts)
        for (int32_t i = c.first; i <= c.last; ++i) EXPECT_EQ(mgr_->GetFrameCount(c.file, i), c.count) << c.file << " " << i;

    // Frame delays, also at the indexes of groups no reader asks for.
    struct DelayCase {
        // Exact comparison of these floats is sound, since every expected value is a multiple of
        // one half and has an exact binary form.
        std::string file;
        int32_t first, last;
        float delay;
    } delays[] = {
        {kSwordsman, 0, 7, 4.0f},
        {kSwordsman, 8, 15, 3.0f},
        {kSwordsman, 16, 103, 4.0f},
        {kSwordsman, 104, 104, 0.0f},
        {kSwordsman, -1, -1, 0.0f},
        {"\xC3\xCA\xBA\xB8\xC0\xDA_\xB3\xB2.act", 8, 15, 3.0f},  // 초보자_남.act
        {"\xC3\xCA\xBA\xB8\xC0\xDA_\xB3\xB2.act", 16, 103, 4.0f},
        {"\xB1\xD7\xB8\xAE\xC6\xF9\xB0\xA1\xB5\xE5_\xB3\xB2.act", 40, 49, 9.5f},  // 그리폰가드_남.act
        {"\xB1\xD7\xB8\xAE\xC6\xF9\xB0\xA1\xB5\xE5_\xB3\xB2.act", 50, 53, 4.0f},
        {"\xB1\xD7\xB8\xAE\xC6\xF9\xB0\xA1\xB5\xE5_\xB3\xB2.act", 54, 79, 9.5f},
        {"\xB1\xD7\xB8\xAE\xC6\xF9\xB0\xA1\xB5\xE5_\xB3\xB2.act", 88, 89, 4.0f},
        {"\xB1\xD7\xB8\xAE\xC6\xF9\xB0\xA1\xB5\xE5_\xB3\xB2.act", 90, 93, 9.5f},
        {"\xB1\xD7\xB8\xAE\xC6\xF9\xB0\xA1\xB5\xE5_\xB3\xB2.act", 94, 103, 4.0f},
        {"\xB1\xD7\xB8\xAE\xC6\xF9\xB0\xA1\xB5\xE5_\xBF\xA9.act", 0, 103, 4.0f},  // 그리폰가드_여.act
        {"\xBD\xC5\xC6\xE4\xC4\xDA\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5_h_\xB3\xB2.act", 48, 48, 9.5f},  // 신페코크루세이더_h_남.act
        {"\xBD\xC5\xC6\xE4\xC4\xDA\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5_h_\xBF\xA9.act", 0, 103, 4.0f},  // 신페코크루세이더_h_여.act
        {"\xBD\xC5\xC6\xE4\xC4\xDA\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5_\xB3\xB2.act", 0, 103, 4.0f},  // 신페코크루세이더_남.act
        {"\xBF\xA9\xB8\xA7_\xB3\xB2.act", 8, 9, 4.0f},  // 여름_남.act
        {"\xBF\xA9\xB8\xA7_\xB3\xB2.act", 10, 10, 5.0f},
        {"\xBF\xA9\xB8\xA7_\xB3\xB2.act", 14, 14, 5.0f},
        {"\xBF\xA9\xB8\xA7_\xBF\xA9.act", 0, 103, 4.0f},  // 여름_여.act
        {"\xB9\xAB\xC8\xF1\xB9\xD9\xC1\xF6_\xB3\xB2.act", 16, 16, 5.0f},  // 무희바지_남.act
        {"\xB9\xAB\xC8\xF1\xB9\xD9\xC1\xF6_\xB3\xB2.act", 17, 23, 4.0f},
        {"\xB9\xAB\xC8\xF1_\xBF\xA9_\xB9\xD9\xC1\xF6.act", 16, 16, 5.0f},  // 무희_여_바지.act
        {"\xB7\xB9\xC0\xCE\xC1\xAE\xB4\xC1\xB4\xEB_\xBF\xA9.act", 80, 81, 8.5f},  // 레인져늑대_여.act
        {"\xB7\xB9\xC0\xCE\xC1\xAE\xB4\xC1\xB4\xEB_\xBF\xA9.act", 82, 85, 8.0f},
        {"\xB7\xB9\xC0\xCE\xC1\xAE\xB4\xC1\xB4\xEB_\xBF\xA9.act", 88, 95, 7.5f},
        {"\xB7\xCE\xB5\xE5\xB3\xAA\xC0\xCC\xC6\xAE_\xB3\xB2''.act", 0, 111, 4.0f},
        {"\xB7\xCE\xB5\xE5\xB3\xAA\xC0\xCC\xC6\xAE_\xB3\xB2''.act", 112, 112, 0.0f},
        {"\xB7\xCE\xB5\xE5\xB3\xAA\xC0\xCC\xC6\xAE_\xB3\xB2.act", 104, 104, 0.0f},
        // Offered twice; the first list (all 4.0) stays.
        {"\xB1\xB8\xC6\xE4\xC4\xDA\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5_\xB3\xB2.act", 0, 103, 4.0f},  // 구페코크루세이더_남.act
        {"ghoul.act", 8, 8, 2.0f},
        {"ghoul.act", 9, 15, 1.0f},
        {"eremes.act", 16, 22, 2.0f},
        {"eremes.act", 23, 23, 2.5f},
        {"bacsojin.act", 0, 1, 8.0f},
        {"bacsojin.act", 2, 5, 4.0f},
        {"golem.act", 42, 45, 9.0f},
        {"zadiro.act", 42, 45, 2.5f},
        {"zadiro.act", 72, 72, 0.0f},
        {"zombie.act", 40, 40, 0.0f},
        {"celia.act", 0, 39, 4.0f},
        {"trentini.act", 0, 39, 4.0f},
    };
    for (const DelayCase& c : delays)
        for (int32_t i = c.first; i <= c.last; ++i) EXPECT_EQ(mgr_->GetFrameDelay(c.file, i), c.delay) << c.file << " " << i;

    // Names the tables do not hold: letters in another case, a folder in
    // front, a costume body, no extension, nothing at all.
    const std::string absent[] = {
        "\xB0\xCB\xBB\xE7_\xB3\xB2.ACT",  // 검사_남.ACT
        "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xB3\xB2\\\xB0\xCB\xBB\xE7_\xB3\xB2.act",  // 인간족\몸통\남\검사_남.act
        "\xB0\xCB\xBB\xE7_\xB3\xB2_1.act",  // 검사_남_1.act
        "\xB0\xCB\xBB\xE7_\xB3\xB2",        // 검사_남
        "Zadiro.act",
        "",
    };
    // Index 0 is inside every list, and the lowest stored count and delay are both 1, so a zero
    // here can only mean that the name was not found.
    for (const std::string& file : absent) {
        EXPECT_EQ(mgr_->GetFrameCount(file, 0), 0) << file;
        EXPECT_EQ(mgr_->GetFrameDelay(file, 0), 0.0f) << file;
    }
}

TEST_F(SpriteDataTablesTest, ASecondBuildOrInsertChangesNothing) {
    // These are copies, not references; a reference would compare the table with itself after the
    // second Init and always match.
    const auto counts = mgr_->FrameCountTable();
    const auto delays = mgr_->FrameDelayTable();
    EXPECT_TRUE(mgr_->Init());
    EXPECT_EQ(mgr_->FrameCountTable(), counts);
    EXPECT_EQ(mgr_->FrameDelayTable(), delays);

    // Both lists differ from the stored ones, so a replacement would show: the count at 80 would
    // become 7 instead of 9, and with only eight delays the indexes 8 and 103 would fall past the
    // end and read 0.
    mgr_->InsertFrameCounts(kSwordsman, std::vector<int32_t>(104, 7));
    mgr_->InsertFrameDelays(kSwordsman, std::vector<float>(8, 1.0f));
    EXPECT_EQ(mgr_->GetFrameCount(kSwordsman, 80), 9);
    EXPECT_EQ(mgr_->GetFrameDelay(kSwordsman, 8), 3.0f);
    EXPECT_EQ(mgr_->GetFrameDelay(kSwordsman, 103), 4.0f);
    EXPECT_EQ(mgr_->FrameCountTable().size(), 335u);
}
