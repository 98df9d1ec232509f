#include "base/memmapfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memmap.h"
#include "platform/path.h"
#include "support/temp_dir.h"

namespace {

// Records every mapping it is asked for; mappings longer than `failAbove`
// fail, as when the address space cannot hold them.
class CRecordingMapFile : public CMemMapFile {
public:
    using CMemMapFile::CMemMapFile;
    std::vector<std::pair<uint64_t, size_t>> calls;
    size_t failAbove = SIZE_MAX;

protected:
    const uint8_t* MapView(uint64_t offset, size_t length) override {
        calls.emplace_back(offset, length);
        if (length > failAbove) return nullptr;
        return CMemMapFile::MapView(offset, length);
    }
};

class MemMapFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ClearPathCache();
        for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 13 + i / 251);
        path = dir.Write("Archive.VRF", content).string();
    }
    const uint32_t gran = platform::MapGranularity();
    TempDir dir;
    std::string content = std::string(gran * 5 + 100, '\0');
    std::string path;

    bool Same(const uint8_t* p, uint32_t offset, uint32_t length) {
        return p && std::string(reinterpret_cast<const char*>(p), length) == content.substr(offset, length);
    }
};

}  // namespace

TEST_F(MemMapFileTest, ViewsAreReusedRemappedAndClampedToTheEnd) {
    CRecordingMapFile f(gran * 2);
    ASSERT_TRUE(f.Open(path));
    EXPECT_EQ(f.GetSize(), content.size());
    EXPECT_TRUE(Same(f.Read(10, 100), 10, 100));
    ASSERT_EQ(f.calls.size(), 1u);
    EXPECT_EQ(f.calls[0], std::make_pair(uint64_t{0}, size_t{gran * 2}));
    // Inside the current view: no new mapping.
    EXPECT_TRUE(Same(f.Read(gran + 5, gran - 5), gran + 5, gran - 5));
    EXPECT_EQ(f.calls.size(), 1u);
    // Crossing the view's end: remapped at the aligned start of the range.
    EXPECT_TRUE(Same(f.Read(gran * 2 - 10, 20), gran * 2 - 10, 20));
    ASSERT_EQ(f.calls.size(), 2u);
    EXPECT_EQ(f.calls[1].first, gran);
    EXPECT_EQ(f.GetViewOffset(), gran);
    // Near the end: the view covers only up to the end of the file.
    EXPECT_TRUE(Same(f.Read(gran * 5 + 50, 50), gran * 5 + 50, 50));
    EXPECT_EQ(f.calls.back(), std::make_pair(uint64_t{gran * 5}, size_t{100}));
    EXPECT_EQ(f.GetViewSize(), 100u);
}

TEST_F(MemMapFileTest, FailedMappingHalvesTheWindowForGood) {
    CRecordingMapFile f(gran * 4);
    f.failAbove = gran * 2;
    ASSERT_TRUE(f.Open(path));
    EXPECT_TRUE(Same(f.Read(0, 10), 0, 10));
    ASSERT_EQ(f.calls.size(), 2u);  // 4 granules fail, 2 map
    EXPECT_EQ(f.calls[0].second, gran * 4u);
    EXPECT_EQ(f.calls[1].second, gran * 2u);
    EXPECT_EQ(f.GetWindow(), gran * 2);
    f.failAbove = SIZE_MAX;
    EXPECT_TRUE(Same(f.Read(gran * 3, 10), gran * 3, 10));
    EXPECT_EQ(f.calls.back().second, gran * 2u);  // stays halved
}

TEST_F(MemMapFileTest, NoMappingFallsBackToPlainReads) {
    CRecordingMapFile f(gran * 2);
    f.failAbove = 0;
    ASSERT_TRUE(f.Open(path));
    const uint8_t* a = f.Read(5, 10);
    ASSERT_TRUE(Same(a, 5, 10));
    EXPECT_EQ(f.GetWindow(), 0u);
    const size_t tries = f.calls.size();
    const uint8_t* b = f.Read(gran * 3, 10);
    EXPECT_TRUE(Same(b, gran * 3, 10));
    EXPECT_EQ(a, b);  // one buffer: the second read overwrote the first
    EXPECT_EQ(f.calls.size(), tries);  // mapping is not tried again
    EXPECT_TRUE(Same(f.Read(0, gran * 5 + 100), 0, gran * 5 + 100));  // the buffer grows
}

TEST_F(MemMapFileTest, RangesOutsideTheFileAndMissingFiles) {
    CMemMapFile f;
    ASSERT_TRUE(f.Open(path));
    const uint32_t size = f.GetSize();
    EXPECT_EQ(f.Read(size - 10, 11), nullptr);
    EXPECT_EQ(f.Read(0xFFFFFFF0u, 0x20), nullptr);
    EXPECT_NE(f.Read(size, 0), nullptr);
    EXPECT_TRUE(Same(f.Read(size - 10, 10), size - 10, 10));
    // Any case finds the file.
    CMemMapFile g;
    EXPECT_TRUE(g.Open((dir.Path() / "archive.vrf").string()));
    CMemMapFile missing;
    EXPECT_FALSE(missing.Open((dir.Path() / "none.vrf").string()));
    EXPECT_EQ(missing.GetSize(), 0u);
    EXPECT_EQ(missing.Read(0, 46), nullptr);
    dir.Write("empty.vrf", "");
    CMemMapFile empty;
    EXPECT_FALSE(empty.Open((dir.Path() / "empty.vrf").string()));
    EXPECT_EQ(empty.Read(0, 46), nullptr);
}
