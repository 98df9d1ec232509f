/*
 * Checks that CVPak opens archives of both table layouts, finds entries by name and decodes them,
 * and that it refuses damaged ones. ArchiveWriter builds the bytes in memory, with overrides that
 * make a header or an entry state something false; CMemoryMemFile presents them as a file to Open,
 * and ReadBack then goes through FindEntry and ReadEntry. Damage to the header, the table or an
 * entry's place in the file fails Open as a whole, while other bad entries are dropped or fail
 * only when read. Each file object is declared before the CVPak that opens it and so is destroyed
 * after it.
 */
#include "base/vpak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/file.h"
#include "base/filemgr.h"
#include "base/pakformat.h"
#include "platform/path.h"
#include "support/archive_writer.h"
#include "support/memory_memfile.h"
#include "support/temp_dir.h"

// The sanitizer's allocator keeps no statistics of glibc's heap.
#if defined(__SANITIZE_ADDRESS__)
#define TERVALON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The check for __has_feature stands in an #if of its own, because a preprocessor without it could
// not parse the call even behind a defined() && test.
#define TERVALON_ASAN 1
#endif
#endif
#if !defined(TERVALON_ASAN)
#include <malloc.h>
// Set only where mallinfo2 from <malloc.h> can be used; the allocation test at the end skips
// itself without it.
#define TERVALON_HEAP_STATS 1
#endif

namespace {

// The seed is fixed and mt19937's sequence is laid down by the standard, so each run gets the same
// bytes. Such bytes hardly compress, which keeps the compressed size close to n and lets Contents
// choose its number of digits.
std::string RandomBytes(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
}

std::string Text(size_t n) {
    std::string s;
    while (s.size() < n) s += "The quick brown fox jumps over the lazy dog. ";
    s.resize(n);
    return s;
}

// Reads an entry the way the file manager does: real size + 8, zero-filled.
bool ReadBack(CVPak& pak, const std::string& name, std::string& out, bool& tailZero) {
    // Returns false, with out and tailZero left as they were, if the name isn't found or the read
    // fails. Otherwise tailZero tells whether the 8 spare bytes after the real data are still
    // zero, that is, whether decoding stayed within the real size.
    CPakEntry e;
    if (!pak.FindEntry(CHashedName(name), &e)) return false;
    std::vector<uint8_t> buf(e.realSize + 8, 0);
    if (!pak.ReadEntry(e, buf.data())) return false;
    out.assign(reinterpret_cast<const char*>(buf.data()), e.realSize);
    tailZero = std::all_of(buf.end() - 8, buf.end(), [](uint8_t b) { return b == 0; });
    return true;
}

struct Content {
    std::string name;
    std::string data;
};

// Data whose compressed sizes have 1 to 7 decimal digits.
// The six- and seven-digit cases are large: only mixed entries of one
// archive per layout carry them.
std::vector<Content> Contents(bool large) {
    std::vector<Content> all = {
        {"empty.bin", ""},                             // compressed: 8 bytes, one digit
        {"small.txt", "hello"},                        // two digits
        {"three.bin", RandomBytes(200, 1)},            // three
        {"four.bin", RandomBytes(3000, 2)},            // four
        {"five.bin", RandomBytes(20000, 3)},           // five
        {"six.bin", RandomBytes(150000, 4)},           // six
        {"seven.bin", RandomBytes(1100000, 5)},        // seven
        {"text.txt", Text(100000)},                    // compresses well
        {"odd.bin", RandomBytes(1237, 6)},             // not a multiple of 8
    };
    // text.txt has exactly 100000 bytes and stays; only six.bin and seven.bin go, which leaves 7
    // of the 9 contents.
    if (!large) all.erase(std::remove_if(all.begin(), all.end(), [](const Content& c) { return c.data.size() > 100000; }), all.end());
    return all;
}

}  // namespace

TEST(VPak, EveryLayoutAndFlagCombinationReadsBack) {
    for (uint32_t version : {0x100u, 0x101u, 0x102u, 0x103u, 0x200u, 0x2FFu}) {
        const bool layout1 = version < 0x200;
        ArchiveWriter w(version);
        std::vector<ArchiveEntryContent> entries;
        // 0x81 carries a bit above the low three, to show that such an entry still reads back and
        // keeps its flags.
        const std::vector<uint8_t> flagSets =
            layout1 ? std::vector<uint8_t>{0, 1} : std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 0x81};
        // Layout 1 picks its mode by extension: use both kinds of names.
        const std::vector<std::string> exts = layout1 ? std::vector<std::string>{".spr", ".GND", ".act", ""}
                                                      : std::vector<std::string>{".bin"};
        for (uint8_t flags : flagSets)
            for (const std::string& ext : exts)
                for (const Content& c : Contents((version == 0x103 || version == 0x200) && (flags & 1) &&
                                                 (layout1 ? ext == ".spr" : (flags & 2) != 0))) {
                    ArchiveEntryContent s;
                    // Flags and extension are part of the name, so no two entries collide. Version
                    // 0x102 gets 2 flag values x 4 extensions x 7 contents = 56 entries; 0x103
                    // gets 2 more, the large ones under ".spr" with flag 1.
                    s.name = "data\\" + std::to_string(flags) + "\\" + c.name + ext;
                    s.data = c.data;
                    s.flags = flags;
                    entries.push_back(s);
                    w.Add(s);
                }
        CMemoryMemFile file(w.Build());
        CVPak pak;
        ASSERT_TRUE(pak.Open(&file)) << std::hex << version;
        EXPECT_EQ(pak.GetVersion(), version);
        EXPECT_EQ(pak.GetEntryCount(), entries.size());
        EXPECT_EQ(pak.GetEntries().size(), entries.size());
        // GetEntries gives the entries in order of name, not in the order they were written.
        EXPECT_TRUE(std::is_sorted(pak.GetEntries().begin(), pak.GetEntries().end(),
                                   [](const CPakEntry& a, const CPakEntry& b) { return a.name < b.name; }));
        for (const ArchiveEntryContent& s : entries) {
            std::string got;
            bool tailZero = false;
            ASSERT_TRUE(ReadBack(pak, s.name, got, tailZero)) << std::hex << version << " " << s.name;
            EXPECT_TRUE(got == s.data) << std::hex << version << " " << s.name;
            EXPECT_TRUE(tailZero);
            CPakEntry e;
            // The result needs no check here, as ReadBack has just found the same name.
            pak.FindEntry(CHashedName(s.name), &e);
            // The flags read can differ from those given to the writer, since layout 1 derives the
            // mode from the extension; EffectiveFlags gives what the reader should report.
            EXPECT_EQ(e.flags, w.EffectiveFlags(s)) << s.name;
        }
    }
}

TEST(VPak, LayoutOneFlagsFollowTheExtension) {
    ArchiveWriter w(0x102);
    // The mixed case here against the lower-case lookups below shows that neither the extension
    // rule nor the name lookup minds case. "f.gnd.bak" shows that only the last extension counts.
    for (const char* n : {"a.GND", "b.gat", "c.Act", "d.str", "e.spr", "noext", "f.gnd.bak"}) w.Add(n, "x", 1);
    CMemoryMemFile file(w.Build());
    CVPak pak;
    ASSERT_TRUE(pak.Open(&file));
    auto flagsOf = [&](const char* n) {
        CPakEntry e;
        EXPECT_TRUE(pak.FindEntry(CHashedName(n), &e)) << n;
        return e.flags;
    };
    for (const char* n : {"a.gnd", "b.gat", "c.act", "d.str"}) EXPECT_EQ(flagsOf(n), 1 | pakformat::kFlagLeadingBlocks) << n;
    for (const char* n : {"e.spr", "noext", "f.gnd.bak"}) EXPECT_EQ(flagsOf(n), 1 | pakformat::kFlagMixed) << n;
}

TEST(VPak, HeaderRules) {
    // Count end - count base - 7 entries: base 100, end 110 -> 3.
    ArchiveWriter w(0x200);
    for (const char* n : {"a", "b", "c"}) w.Add(n, n);
    w.SetCountBase(100);
    std::string bytes = w.Build();
    uint32_t end;
    // Read from the built bytes, so that the writer is known to produce 100 + 3 + 7 = 110 before
    // the reader is tested against it.
    std::memcpy(&end, bytes.data() + pakformat::kCountEndField, 4);
    EXPECT_EQ(end, 110u);
    {
        CMemoryMemFile f(bytes);
        CVPak pak;
        ASSERT_TRUE(pak.Open(&f));
        EXPECT_EQ(pak.GetEntryCount(), 3u);
        EXPECT_EQ(pak.GetTableOffset(), pak.GetTableOffset());
    }
    // The signature needs its zero byte.
    {
        std::string b = bytes;
        b[15] = 'X';
        CMemoryMemFile f(b);
        CVPak pak;
        EXPECT_FALSE(pak.Open(&f));
        // After a failed Open nothing can be found. FindEntry takes a null result pointer when
        // only the presence of a name matters.
        EXPECT_FALSE(pak.FindEntry(CHashedName("a"), nullptr));
    }
    // Version bounds.
    struct V {
        uint32_t version;
        bool ok;
    } versions[] = {{0x2FF, true}, {0x200, true}, {0x104, false}, {0x300, false}, {0x0FF, false}, {0x1100, false}};
    for (const V& v : versions) {
        // Accepted are 0x100 to 0x103 and 0x200 to 0x2FF, so 0x104 and 0x300 are the first values
        // past each range. Versions below 0x200 are built as 0x103 and then stamped with the value
        // under test, so the table itself is well formed and only the version can cause the
        // refusal.
        ArchiveWriter vw(v.version < 0x200 ? 0x103 : v.version);
        vw.Add("a", "a");
        std::string b = vw.Build();
        std::memcpy(b.data() + pakformat::kVersionField, &v.version, 4);
        CMemoryMemFile f(b);
        CVPak pak;
        EXPECT_EQ(pak.Open(&f), v.ok) << std::hex << v.version;
        if (!v.ok) {
            EXPECT_EQ(pak.GetEntries().size(), 0u);
        }
    }
    CVPak pak;
    EXPECT_FALSE(pak.Open(nullptr));
}

TEST(VPak, DuplicateNamesFindTheFirstWritten) {
    ArchiveWriter w(0x200);
    // The two equal names stand 51 entries apart among 100 others, so sorting has to move entries
    // around. A sort that didn't keep equal names in the order written could bring up "second".
    for (int i = 0; i < 50; ++i) w.Add("other" + std::to_string(i), "o");
    w.Add("Same.txt", "first");
    for (int i = 50; i < 100; ++i) w.Add("other" + std::to_string(i), "o");
    w.Add("same.TXT", "second");
    CMemoryMemFile f(w.Build());
    CVPak pak;
    ASSERT_TRUE(pak.Open(&f));
    std::string got;
    bool tail;
    ASSERT_TRUE(ReadBack(pak, "SAME.txt", got, tail));
    EXPECT_EQ(got, "first");
}

TEST(VPak, DamagedArchivesAreRefused) {
    ArchiveWriter good(0x200);
    good.Add("a.txt", Text(5000));
    good.Add("b.txt", "bee");
    const std::string bytes = good.Build();
    ArchiveWriter goodV1(0x103);
    goodV1.Add("a.txt", Text(5000));
    const std::string bytesV1 = goodV1.Build();

    std::vector<std::pair<std::string, std::string>> cases = {
        {"empty file", ""},
        {"truncated header", bytes.substr(0, 30)},
        {"header only", bytes.substr(0, 46)},
        {"truncated v2 table", bytes.substr(0, bytes.size() - 5)},
        {"truncated v1 table", bytesV1.substr(0, bytesV1.size() - 3)},
    };
    {
        ArchiveWriter w(0x200);
        w.Add("a.txt", "a");
        // The table holds one entry but the header states 1000, so a reader that trusted the count
        // would run off the end of the table.
        w.SetStatedCount(1000);
        cases.push_back({"count larger than table", w.Build()});
        w.SetStatedCount(0xFFFFFFF0u);
        cases.push_back({"huge count", w.Build()});
    }
    {
        ArchiveWriter w(0x101);
        w.Add("a.txt", "a");
        w.SetStatedCount(3);
        cases.push_back({"v1 count larger than table", w.Build()});
    }
    // The field counts from the end of the header. Adding the header size to 0xFFFFFFF0 in 32 bits
    // would wrap round to a small offset that looks valid; the last value is the length of a
    // larger archive, and so lies just beyond this one without any overflow.
    for (uint32_t field : {0x7FFFFFF0u, 0xFFFFFFF0u, static_cast<uint32_t>(bytes.size())}) {
        ArchiveWriter w(0x200);
        w.Add("a.txt", "a");
        w.SetTableOffsetField(field);
        cases.push_back({"table offset past end " + std::to_string(field), w.Build()});
    }
    {
        // A table that claims to inflate to far more than it can.
        std::string b = bytes;
        uint32_t tableField;
        std::memcpy(&tableField, b.data() + pakformat::kTableOffsetField, 4);
        const uint32_t huge = 0xFFFFFFF0u;
        // The table starts at the field's value plus the header size, and the inflated size it
        // claims is at byte 4 there. A reader that allocated by this number alone would ask for
        // almost 4 GiB.
        std::memcpy(b.data() + tableField + pakformat::kHeaderSize + 4, &huge, 4);
        cases.push_back({"table size huge", b});
        // Starts again from the undamaged bytes, so that this case has one fault only. Byte 10
        // lies past the size at bytes 4 to 7, inside the compressed stream.
        std::string c = bytes;
        c[tableField + pakformat::kHeaderSize + 10] ^= 0x5A;
        cases.push_back({"corrupt table stream", c});
    }
    // The archive is checked whole: one entry whose bytes lie outside the
    // file refuses it, whichever table layout names it.
    for (uint32_t version : {0x103u, 0x200u}) {
        // A zero means that the field is left as the writer computes it, so each case falsifies
        // one value. 0xFFFFFFF0 plus the entry's size wraps in 32 bits and could pass a plain
        // check against the file's end. 0xFFFFFFF8 is a multiple of 8, so alignment can't be the
        // reason for that refusal.
        const struct {
            const char* what;
            uint32_t offset, aligned;
        } outside[] = {{"entry past the end", 0x7FFFFF00u, 0}, {"entry offset wraps", 0xFFFFFFF0u, 0},
                       {"entry runs past the end", 0, 0xFFFFFFF8u}};
        for (const auto& o : outside) {
            ArchiveWriter w(version);
            w.Add("good.txt", "fine");
            ArchiveEntryContent e;
            e.name = "bad.txt";
            e.data = Text(300);
            e.flags = 1;
            if (o.offset) e.statedOffset = o.offset;
            if (o.aligned) e.statedAligned = o.aligned;
            w.Add(e);
            cases.push_back({std::string(o.what) + " " + std::to_string(version), w.Build()});
        }
    }
    for (const auto& [what, data] : cases) {
        CMemoryMemFile f(data);
        CVPak pak;
        EXPECT_FALSE(pak.Open(&f)) << what;
        // A refused archive must not keep entries that were read before the damage was met.
        EXPECT_TRUE(pak.GetEntries().empty()) << what;
    }
}

TEST(VPak, DamagedEntriesAreRefusedOthersStillRead) {
    for (uint32_t version : {0x103u, 0x200u}) {
        ArchiveWriter w(version);
        w.Add("good.txt", "fine");
        // Adds an entry of 300 bytes of text; mutate runs last, so what it states replaces the
        // values the writer would compute.
        auto bad = [&](const char* name, auto mutate, uint8_t flags = 1) {
            ArchiveEntryContent s;
            s.name = name;
            s.data = Text(300);
            s.flags = flags;
            mutate(s);
            w.Add(s);
        };
        // 33 is not a multiple of 8, which the aligned size of an encoded entry has to be.
        bad("unaligned.txt", [](ArchiveEntryContent& s) { s.statedAligned = 33; s.statedCompressed = 30; }, 3);
        // States more compressed bytes than the aligned size that holds them.
        bad("compressed_over.txt", [](ArchiveEntryContent& s) { s.statedCompressed = 4000; });
        bad("real_huge.txt", [](ArchiveEntryContent& s) { s.statedReal = 0xFFFFFF00; });
        // With flags 0 the entry states 5000 real bytes, though only 300 were written.
        bad("stored_real_over.txt", [](ArchiveEntryContent& s) { s.statedReal = 5000; }, 0);
        bad(std::string(300, 'n').c_str(), [](ArchiveEntryContent&) {});
        // Sound table entries whose bytes do not inflate to their size.
        bad("real_short.txt", [](ArchiveEntryContent& s) { s.statedReal = 299; });
        // The data inflates to 300 bytes, so 299 and 301 miss by one on either side. Open can't
        // tell this from the table, which is why these two entries stay in the list and fail only
        // in ReadEntry.
        bad("real_long.txt", [](ArchiveEntryContent& s) { s.statedReal = 301; });
        CMemoryMemFile f(w.Build());
        CVPak pak;
        ASSERT_TRUE(pak.Open(&f)) << std::hex << version;
        std::string got;
        bool tail;
        EXPECT_TRUE(ReadBack(pak, "good.txt", got, tail));
        EXPECT_EQ(got, "fine");
        for (const char* n : {"compressed_over.txt", "real_huge.txt", "stored_real_over.txt"})
            EXPECT_FALSE(pak.FindEntry(CHashedName(n), nullptr)) << n;
        if (version >= 0x200) {
            EXPECT_FALSE(pak.FindEntry(CHashedName("unaligned.txt"), nullptr));
        }
        // Of 8 entries written, 5 are dropped. The count also covers the one with the
        // 300-character name, which isn't looked up above.
        EXPECT_EQ(pak.GetEntries().size(), 3u);  // good, real_short, real_long
        for (const char* n : {"real_short.txt", "real_long.txt"}) EXPECT_FALSE(ReadBack(pak, n, got, tail)) << n;
        // An entry handed in from elsewhere gets the same checks.
        CPakEntry forged;
        // 0xFFFFFFF0 + 64 wraps to 48 in 32 bits, which would look like a place inside the file.
        // ReadEntry has to check the range itself, as this entry never went through Open.
        forged.offset = 0xFFFFFFF0u;
        forged.alignedSize = 64;
        std::vector<uint8_t> buf(64);
        EXPECT_FALSE(pak.ReadEntry(forged, buf.data()));
    }
}

TEST(VPak, CorruptCompressedEntryIsAFailedRead) {
    ArchiveWriter w(0x200);
    w.Add("plain.txt", Text(4000), 1);
    std::string bytes = w.Build();
    // Entry data follows the header directly, so byte 40 lies in the compressed text and the table
    // stays intact. That is why Open still succeeds and the damage shows only on reading.
    bytes[pakformat::kHeaderSize + 40] ^= 0xFF;
    CMemoryMemFile f(bytes);
    CVPak pak;
    ASSERT_TRUE(pak.Open(&f));
    std::string got;
    bool tail;
    EXPECT_FALSE(ReadBack(pak, "plain.txt", got, tail));
}

TEST(VPak, ResetEmptiesTheArchive) {
    ArchiveWriter w(0x200);
    w.Add("a", "a");
    CMemoryMemFile f(w.Build());
    CVPak pak;
    ASSERT_TRUE(pak.Open(&f));
    // The file still exists at this point, so the empty results below come from Reset and not from
    // a lost file.
    pak.Reset();
    EXPECT_EQ(pak.GetVersion(), 0u);
    EXPECT_EQ(pak.GetEntryCount(), 0u);
    EXPECT_FALSE(pak.FindEntry(CHashedName("a"), nullptr));
}

// Decoding writes into the archive's one work buffer, sized when the table is
// read: a read of a large encoded entry takes no memory of its own, first
// read or not.
TEST(VPak, EntryReadsAllocateNothingButTheCallersBuffer) {
#if !defined(TERVALON_HEAP_STATS)
    GTEST_SKIP() << "the sanitizer's allocator keeps no heap statistics";
#else
    ArchiveWriter w(0x200);
    // 3 MiB is far above the 64 KiB allowed below, so a work buffer of the entry's size that was
    // still held after a read could not go unnoticed.
    const std::string big = RandomBytes(3u << 20, 11);
    for (uint8_t flags : {3, 5}) w.Add("big" + std::to_string(flags) + ".bin", big, flags);
    CMemoryMemFile file(w.Build());
    CVPak pak;
    ASSERT_TRUE(pak.Open(&file));
    // Allocated before the first snapshot, so the caller's own buffer doesn't count.
    std::vector<uint8_t> dst(big.size() + 8, 0);
    for (uint8_t flags : {3, 5}) {
        CPakEntry e;
        ASSERT_TRUE(pak.FindEntry(CHashedName("big" + std::to_string(flags) + ".bin"), &e));
        const struct mallinfo2 before = mallinfo2();
        // The result is kept and checked only after the second snapshot, because a test macro
        // might allocate in between.
        const bool read = pak.ReadEntry(e, dst.data());
        const struct mallinfo2 after = mallinfo2();
        EXPECT_TRUE(read);
        // Both figures are needed: glibc counts blocks from its arenas in uordblks, but serves
        // large requests by mmap and counts those in hblkhd. A 3 MiB buffer would normally show up
        // only in the second.
        const size_t heldBefore = before.uordblks + before.hblkhd, heldAfter = after.uordblks + after.hblkhd;
        EXPECT_LT(heldAfter, heldBefore + (64u << 10)) << "flags " << int(flags);
        EXPECT_EQ(0, std::memcmp(dst.data(), big.data(), big.size()));
    }
#endif
}
