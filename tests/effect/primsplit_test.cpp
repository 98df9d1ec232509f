// Primitives whose records' walks the world steps over the renderer's
// workers at the end of its walk, one row a routine: after every walk the
// records and the random sequence are what the main thread alone makes of
// them, with objects drawing numbers before and after the primitives, one
// that moves their effect after they stepped, one that removes a
// primitive after it stepped, and their effect stepping after them and
// reading and changing their records (what it reads must be the stepped
// records).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "3dlib/world.h"
#include "actor/gameobject.h"
#include "base/random.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"

namespace effecttest {
namespace prim_split {
namespace {

constexpr uint32_t kCarrier = 440911;
constexpr int kWalks = 12;
constexpr int kPrims = 300;  // 1200 records: enough for the walk to be split
constexpr int kLaterPrims = 12;
constexpr int kRemovedAt = 5;
constexpr size_t kRemoved = 137;

// A small generator of its own for the records: the client's sequence is
// what the test watches.
class Dealer {
public:
    explicit Dealer(uint32_t seed) : state_(seed) {}
    int32_t Next(int32_t count) {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<int32_t>((state_ >> 8) % static_cast<uint32_t>(count));
    }
    float Between(float from, float to) { return from + (to - from) * static_cast<float>(Next(1001)) / 1000.0f; }

private:
    uint32_t state_;
};

// Draws three numbers each walk and notes them: the sequence's place there.
class DiceObject : public CGameObject {
public:
    bool OnProcess() override {
        for (int i = 0; i < 3; ++i) drawn.push_back(ClientRand());
        return true;
    }
    std::vector<int> drawn;
};

// Stepped after the primitives: moves their effect, which they follow.
class MoverObject : public CGameObject {
public:
    bool OnProcess() override {
        if (effect) effect->m_pos += C3dVector{0.5f, -0.75f, 0.25f};
        return true;
    }
    CTevEffect* effect = nullptr;
};

// Stepped after the primitives: removes one of them from the world.
class RemoverObject : public CGameObject {
public:
    bool OnProcess() override {
        if (++walks == kRemovedAt && victim && world) world->RemoveGameObject(victim);
        return true;
    }
    CWorld* world = nullptr;
    CGameObject* victim = nullptr;
    int walks = 0;
};

// The primitives' effect, stepped after them: its own step reads what its
// primitives' records hold and nudges the first record of each.
class PeekingEffect : public CTevEffect {
public:
    bool ProcessIdsFrom491() override {
        for (CEffectPrim* prim : GetPrimList()) {
            for (const PrimImage& image : prim->m_images) {
                seen.push_back(image.alpha);
                seen.push_back(image.counter);
                uint32_t bits;
                std::memcpy(&bits, &image.points[0].x, sizeof bits);
                seen.push_back(static_cast<int32_t>(bits));
            }
            prim->m_images[0].points[1].y += 1.0f;
        }
        return true;
    }
    std::vector<int32_t> seen;
};

// Every field of a record a step may write, bit for bit (not the padding).
void NoteRecords(const CEffectPrim& prim, std::vector<uint32_t>& out) {
    const auto bits = [&out](const void* from, size_t bytes) {
        for (size_t k = 0; k < bytes; k += sizeof(uint32_t)) {
            uint32_t u = 0;
            std::memcpy(&u, static_cast<const char*>(from) + k, std::min(sizeof u, bytes - k));
            out.push_back(u);
        }
    };
    for (const PrimImage& image : prim.m_images) {
        out.push_back(static_cast<uint32_t>(image.active) << 16 | static_cast<uint16_t>(image.alpha));
        out.push_back(static_cast<uint32_t>(static_cast<uint16_t>(image.angle)) << 16 |
                      static_cast<uint16_t>(image.spin));
        out.push_back(static_cast<uint32_t>(static_cast<uint16_t>(image.tilt)) << 16 |
                      static_cast<uint16_t>(image.value));
        out.push_back(static_cast<uint32_t>(image.counter));
        bits(&image.scale, sizeof image.scale);
        bits(&image.reach, sizeof image.reach);
        bits(image.values, sizeof image.values);
        bits(image.marks, sizeof image.marks);
        bits(image.points, sizeof image.points);
    }
}

struct Routine {
    const char* name;
    int32_t primId;
    std::function<void(PrimImage&, Dealer&)> setUp;
};

void SetPairs(PrimImage& image, Dealer& d, int32_t pairs) {
    for (int32_t k = 0; k < pairs; ++k) {
        image.values[2 * k] = static_cast<float>(d.Next(360));
        image.values[2 * k + 1] = static_cast<float>(d.Next(360));
    }
}

const std::vector<Routine>& Routines() {
    static const std::vector<Routine> kRoutines = {
        {"fireflies", 33,
         [](PrimImage& image, Dealer& d) {
             constexpr int32_t kKinds[] = {0, 1, 2, 3, 4, 5, 11, 99};
             image.values[7] = static_cast<float>(kKinds[d.Next(8)]);
             image.value = static_cast<int16_t>(2 + d.Next(12));  // goes out soon after
             image.alpha = static_cast<int16_t>(1 + d.Next(8));
             image.values[6] = d.Between(-10.0f, 10.0f);
             image.marks[2] = d.Next(3) == 0 ? 23 : 0;
             SetPairs(image, d, 2);
             image.points[0] = {d.Between(-20.0f, 20.0f), d.Between(-5.0f, 5.0f), d.Between(-20.0f, 20.0f)};
         }},
        {"falling motes", 80,
         [](PrimImage& image, Dealer& d) {
             image.scale = d.Between(0.05f, 0.4f);
             image.marks[11] = static_cast<int8_t>(d.Next(2));
             image.marks[12] = static_cast<int8_t>(d.Next(2));
             SetPairs(image, d, 8);
             for (C3dVector& p : image.points) p = {d.Between(-3.0f, 3.0f), d.Between(-9.0f, 1.0f), d.Between(-3.0f, 3.0f)};
         }},
        {"ring walls", 60,
         [](PrimImage& image, Dealer& d) {
             constexpr int8_t kKinds[] = {0, 1, 2, 3, 33, 7};
             for (int8_t& mark : image.marks) mark = kKinds[d.Next(6)];
             image.angle = static_cast<int16_t>(d.Next(30) - 5);
             image.counter = d.Next(20);
             image.scale = d.Between(0.5f, 3.0f);
             image.alpha = static_cast<int16_t>(d.Next(200));
         }},
        {"blades", 159,
         [](PrimImage& image, Dealer& d) {
             image.counter = d.Next(8) - 3;
             image.values[1] = d.Between(0.1f, 1.5f);
             image.marks[0] = static_cast<int8_t>(d.Next(3));
             image.tilt = static_cast<int16_t>(d.Next(360));
             image.value = static_cast<int16_t>(d.Next(360));
             image.reach = d.Between(1.0f, 4.0f);
             image.points[0] = {d.Between(-6.0f, 6.0f), d.Between(-6.0f, 6.0f), d.Between(-6.0f, 6.0f)};
         }},
    };
    return kRoutines;
}

struct WalkRun {
    std::vector<std::vector<uint32_t>> records;  // a walk's records of every primitive left
    std::vector<int> before, after;              // the dice's numbers
    std::vector<int32_t> seen, laterSeen;        // what the effects read
    std::vector<int> next;                       // the sequence after the last walk
    CWorld::SplitStepCounts splits;
    bool removed = false;
};

class PrimSplitTest : public EffectBench {
protected:
    void SetUp() override {
        EffectBench::SetUp();
        if (HasFatalFailure()) return;
        carrier_ = AddMonster(kCarrier, PlayerPos() + C3dVector{5.0f, 0.0f, 5.0f});
        ASSERT_NE(carrier_, nullptr);
    }

    template <class T>
    T* Add() {
        return static_cast<T*>(mode_.m_world->AddGameObject(std::make_unique<T>()));
    }

    WalkRun Walks(const Routine& routine, int workers) {
        g_renderer->SetDrawWorkers(workers);
        ClientSrand(20261231u);
        CWorld& world = *mode_.m_world;
        WalkRun run;
        auto* before = Add<DiceObject>();
        // The primitives' effect is listed before them, as a launching
        // effect is; a second one, listed after its own few, steps after
        // them.
        const auto make = [&] {
            auto owned = std::make_unique<PeekingEffect>();
            owned->Init(carrier_, 900, C3dVector{});
            owned->SetDuration(100000);
            return owned;
        };
        auto* effect = static_cast<PeekingEffect*>(world.AddGameObject(make()));
        auto laterOwned = make();
        PeekingEffect* later = laterOwned.get();
        Dealer dealer(7u + static_cast<uint32_t>(routine.primId));
        std::vector<CEffectPrim*> prims;
        for (int i = 0; i < kPrims + kLaterPrims; ++i) {
            PeekingEffect* owner = i < kPrims ? effect : later;
            CEffectPrim* prim = owner->LaunchEffectPrim(routine.primId, 0.1f * static_cast<float>(i), 0.0f, 0.0f);
            EXPECT_NE(prim, nullptr);
            if (!prim) return run;
            prim->m_lifeFrames = 1000;
            for (PrimImage& image : prim->m_images) {
                image.active = dealer.Next(5) == 0 ? 0 : 1;
                routine.setUp(image, dealer);
            }
            prims.push_back(prim);
        }
        auto* mover = Add<MoverObject>();
        mover->effect = effect;
        auto* remover = Add<RemoverObject>();
        remover->world = &world;
        remover->victim = prims[kRemoved];
        auto* after = Add<DiceObject>();
        world.AddGameObject(std::move(laterOwned));
        const CWorld::SplitStepCounts start = world.GetSplitStepCounts();
        for (int walk = 1; walk <= kWalks; ++walk) {
            world.ProcessActors();
            if (walk == kRemovedAt) prims.erase(prims.begin() + kRemoved);
            std::vector<uint32_t> noted;
            for (const CEffectPrim* prim : prims) NoteRecords(*prim, noted);
            run.records.push_back(std::move(noted));
        }
        run.removed = effect->GetPrimList().size() + later->GetPrimList().size() == prims.size();
        run.before = before->drawn;
        run.after = after->drawn;
        run.seen = effect->seen;
        run.laterSeen = later->seen;
        for (int i = 0; i < 4; ++i) run.next.push_back(ClientRand());
        const CWorld::SplitStepCounts end = world.GetSplitStepCounts();
        run.splits = {end.split - start.split, end.serial - start.serial};
        for (CGameObject* object : std::vector<CGameObject*>{before, mover, remover, after, effect, later})
            world.RemoveGameObject(object);
        for (CEffectPrim* prim : prims) world.RemoveGameObject(prim);
        return run;
    }

    CGameActor* carrier_ = nullptr;
};

TEST_F(PrimSplitTest, RecordWalksSteppedOnWorkersAreTheRecordsAndNumbersOfOneThread) {
    for (const Routine& routine : Routines()) {
        SCOPED_TRACE(routine.name);
        const WalkRun serial = Walks(routine, 1);
        ASSERT_EQ(serial.records.size(), static_cast<size_t>(kWalks));
        EXPECT_TRUE(serial.removed) << "the removed primitive left its effect's list";
        // One worker: every walk steps in its own primitive's update.
        EXPECT_EQ(serial.splits.split + serial.splits.serial, 0u);
        // The records change from walk to walk, and numbers were drawn for
        // them (the dice after them are not where the dice before left).
        EXPECT_NE(serial.records.front(), serial.records.back());
        for (const int workers : {2, 4, 8}) {
            SCOPED_TRACE(workers);
            const WalkRun split = Walks(routine, workers);
            ASSERT_EQ(split.records.size(), serial.records.size());
            for (size_t walk = 0; walk < serial.records.size(); ++walk) {
                EXPECT_EQ(serial.records[walk].size(), split.records[walk].size()) << "walk " << walk;
                EXPECT_TRUE(serial.records[walk] == split.records[walk]) << "walk " << walk;
            }
            EXPECT_TRUE(split.removed);
            EXPECT_EQ(serial.before, split.before);
            EXPECT_EQ(serial.after, split.after);
            EXPECT_TRUE(serial.seen == split.seen) << "the effect read its primitives' stepped records";
            EXPECT_TRUE(serial.laterSeen == split.laterSeen) << "so did the effect stepped after its own";
            EXPECT_EQ(serial.next, split.next);
            // Every walk's records went to the workers.
            EXPECT_EQ(split.splits.split, static_cast<uint64_t>(kWalks));
        }
    }
}

// Starts the sequence afresh: the numbers drawn after it are counted from
// its seed.
class SeedObject : public CGameObject {
public:
    bool OnProcess() override {
        ClientSrand(99u);
        return true;
    }
};

// What a record's step changes of the records below (not the camera's
// angles, which the primitive's own update takes before any record).
std::vector<uint32_t> Snapshot(const PrimImage& image) {
    std::vector<uint32_t> out{static_cast<uint32_t>(image.counter)};
    for (const float* f : {&image.points[0].x, &image.points[0].y, &image.points[0].z, &image.values[8]}) {
        uint32_t u;
        std::memcpy(&u, f, sizeof u);
        out.push_back(u);
    }
    return out;
}

// Stepped right after a primitive: what its second record holds then.
class PeekObject : public CGameObject {
public:
    bool OnProcess() override {
        if (prim) seen = Snapshot(prim->m_images[1]);
        return true;
    }
    const CEffectPrim* prim = nullptr;
    std::vector<uint32_t> seen;
};

// Drawing numbers or not is worked out before a record steps: a firefly
// that goes out, a pair that gets to its target, a mote put back at the top
// steps in its place in the walk and draws there; the others leave their
// steps to the end of the walk.
TEST_F(PrimSplitTest, RecordsThatDrawNumbersStepInTheWalkAndTheRestAtItsEnd) {
    struct Case {
        const char* name;
        int32_t primId;
        std::function<void(PrimImage&)> setUp;
        bool draws;
    };
    const auto firefly = [](PrimImage& image) {
        image.values[7] = 1.0f;
        image.value = 50;
        image.alpha = 100;
        image.values[0] = 100.0f;
        image.values[1] = 200.0f;  // rising, far from its target
        image.values[2] = 300.0f;
        image.values[3] = 10.0f;  // falling, far from its target
    };
    const auto motes = [](PrimImage& image) {
        image.scale = 0.25f;
        for (int32_t k = 0; k < 8; ++k) {
            image.values[2 * k] = 100.0f;
            image.values[2 * k + 1] = 150.0f;
        }
        for (C3dVector& p : image.points) p.y = -2.0f;
    };
    const std::vector<Case> cases = {
        {"a firefly that only drifts", 33, firefly, false},
        {"a firefly that goes out", 33,
         [&](PrimImage& image) {
             firefly(image);
             image.value = 0;
             image.alpha = -2;  // the rise of 3 and the fall of 1 leave it at 0
         },
         true},
        {"a firefly whose pair gets to its target", 33,
         [&](PrimImage& image) {
             firefly(image);
             image.values[2] = 10.5f;
         },
         true},
        {"a firefly of a kind that only turns", 33,
         [&](PrimImage& image) {
             firefly(image);
             image.values[7] = 99.0f;
             image.values[2] = 10.5f;
         },
         false},
        {"motes that only fall", 80, motes, false},
        {"a mote past the bottom", 80,
         [&](PrimImage& image) {
             motes(image);
             image.points[0].y = -8.5f;
         },
         true},
        {"a mote pair that gets to its target", 80,
         [&](PrimImage& image) {
             motes(image);
             image.values[15] = 100.5f;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_renderer->SetDrawWorkers(4);
        auto owned = std::make_unique<PeekingEffect>();
        owned->Init(carrier_, 900, C3dVector{});
        owned->SetDuration(100000);
        PeekingEffect* effect = owned.get();
        auto* seed = Add<SeedObject>();
        CEffectPrim* prim = effect->LaunchEffectPrim(c.primId, 0.0f, 0.0f, 0.0f);
        ASSERT_NE(prim, nullptr);
        prim->m_lifeFrames = 1000;
        PrimImage& image = prim->m_images[1];
        image.active = 1;
        c.setUp(image);
        const std::vector<uint32_t> before = Snapshot(image);
        auto* peek = Add<PeekObject>();
        peek->prim = prim;
        auto* after = Add<DiceObject>();
        mode_.m_world->AddGameObject(std::move(owned));
        mode_.m_world->ProcessActors();
        // The dice after the primitive find the sequence where its record
        // left it.
        ClientSrand(99u);
        ASSERT_EQ(after->drawn.size(), 3u);
        EXPECT_EQ(after->drawn.front() != ClientRand(), c.draws);
        // A record that draws was stepped when the primitive stepped; the
        // others by the end of the walk.
        EXPECT_EQ(peek->seen != before, c.draws);
        EXPECT_NE(Snapshot(image), before) << "stepped by the end of the walk";
        for (CGameObject* object : std::vector<CGameObject*>{seed, peek, after, prim, effect})
            mode_.m_world->RemoveGameObject(object);
    }
}

}  // namespace
}  // namespace prim_split
}  // namespace effecttest
