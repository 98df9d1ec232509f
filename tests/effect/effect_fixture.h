#pragma once
// The effects on the handler bench: the real game mode on the fixture map,
// the recording renderer that the view's pass queues into, the particle
// pools, and a small sprite of its own ("effect_ball.spr" / ".act": an 8 x 8
// picture in every motion of action 0).
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "effect/effect.h"
#include "effect/effectmemorymgr.h"
#include "effect/effectmgr.h"
#include "effect/effectprim.h"
#include "effect/particle.h"
#include "effect/spriteparticle.h"
#include "effect/teveffect.h"
#include "platform/path.h"
#include "support/effect_allocators.h"
#include "support/handlerbench.h"
#include "support/media_writer.h"
#include "support/recording_renderer.h"
#include "support/sprite_writer.h"

namespace effecttest {

inline constexpr const char* kBallSprite = "effect_ball.spr";
inline constexpr const char* kBallAct = "effect_ball.act";

class EffectBench : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        CEffectMemoryMgr::DestroyInstance();
        ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
        // The per-degree tables the start-up fills.
        InitTrigTables();
        WriteBall(5);
        ASSERT_NE(mode_.m_view, nullptr);
        mode_.m_view->BuildViewMatrix();
    }
    void TearDown() override {
        HandlerBench::TearDown();
        CEffectMemoryMgr::DestroyInstance();
    }

    // The ball's action 0 with `motions` motions, each the picture once, as
    // `clip` places it; under another stem ("folder\\name") when given.
    void WriteBall(int motions, const std::string& stem = "effect_ball", ActClip clip = {}) {
        SprFile spr;
        SprPicture picture;
        picture.width = picture.height = 8;
        picture.indices.assign(64, 1);
        spr.palettePictures.push_back(picture);
        spr.palette.assign(1024, 0);
        spr.palette[4] = 200;  // index 1: red
        ActFile act;
        act.actions.resize(1);
        clip.sprIndex = 0;
        for (int i = 0; i < motions; ++i) {
            ActMotion motion;
            motion.clips.push_back(clip);
            act.actions[0].push_back(motion);
        }
        const std::vector<uint8_t> sprBytes = WriteSpr(spr), actBytes = WriteAct(act);
        std::string path = "data/sprite/" + stem;
        std::replace(path.begin(), path.end(), '\\', '/');
        dir_.Write(path + ".spr", std::string_view(reinterpret_cast<const char*>(sprBytes.data()), sprBytes.size()));
        dir_.Write(path + ".act", std::string_view(reinterpret_cast<const char*>(actBytes.data()), actBytes.size()));
        platform::ClearPathCache();
    }

    // A key-frame animation (.str) under the effects' textures.
    void WriteEffectStr(const std::string& name, int32_t frames, const std::vector<StrKeyedLayer>& layers) {
        const std::vector<uint8_t> bytes = WriteStrKeys(frames, layers);
        dir_.Write("data/texture/effect/" + name,
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        platform::ClearPathCache();
    }
    // One `frames` long whose "spark" layer is keyed at its first and last
    // frames, so it runs out after them.
    void WriteSparkStr(const std::string& name, int32_t frames) {
        CEZKeyFrame first, last;
        first.frame = 0;
        last.frame = frames - 1;
        WriteEffectStr(name, frames, {{{}, {}}, {{"spark"}, {first, last}}});
    }

    // A frame as the game mode runs it: one logic tick of the effects, the
    // view's pass (the lists can be read then), and the end of the drawn
    // frame, where the renderer's reset destroys the retired effects.
    // A tick as the game mode's: the effects' split steps end with it.
    void Tick() {
        g_effectMgr->UpdateAll();
        g_effectMgr->EndWorldStep();
    }
    void DrawPass() {
        ASSERT_NE(mode_.m_view, nullptr);
        mode_.m_view->OnProcess();
    }
    void EndFrame() { g_renderer->ResetLists(); }
    // The diffuse colours of every queued vertex that has this one.
    size_t QueuedWithColour(uint32_t diffuse) const {
        size_t count = 0;
        for (const RenderPrim* prim : Queued())
            if (prim->vertexCount > 0 && prim->vertices[0].diffuse == diffuse) ++count;
        return count;
    }
    // Every quad the pass queued, from every list.
    std::vector<const RenderPrim*> Queued() const {
        std::vector<const RenderPrim*> out;
        for (size_t list = 0; list < kPrimListCount; ++list)
            for (const KeyedPrim& keyed : g_renderer->GetList(static_cast<RenderList>(list))) out.push_back(keyed.prim);
        return out;
    }
    // Triangle n of those queued since the lists were last emptied, as the
    // renderer holds it to draw (the quad and cell writers keep no record
    // of their own): its vertices, texture and blends. The copy lasts as
    // long as the test.
    const PrimTriangle& QueuedTriangle(int32_t n) {
        int32_t k = 0;
        for (const RenderPrim* prim : Queued()) {
            if (prim->vertexCount != 3 || k++ != n) continue;
            PrimTriangle& copy = triangleCopies_.emplace_back();
            for (int i = 0; i < 3; ++i) copy.vertices[i] = prim->vertices[i];
            copy.texture = prim->texture;
            copy.srcBlend = prim->srcBlend;
            copy.destBlend = prim->destBlend;
            return copy;
        }
        ADD_FAILURE() << "no triangle " << n << " queued";
        return triangleCopies_.emplace_back();
    }
    // A particle's quads among those queued. The particles write their
    // quads straight into the renderer, with no record of their own to
    // find them by, so each particle is marked before it is drawn: its first
    // corner's specular colour (which the drawing copies, the recording
    // renderer writes no fog over, and no state here draws) carries its
    // number. Drawn more than once, it has a quad for each drawing.
    void MarkQuads(const std::vector<CParticle*>& particles) {
        for (CParticle* p : particles) {
            auto [at, added] = marks_.emplace(p, static_cast<uint32_t>(marks_.size() + 1));
            p->m_corners[0].specular = 0xFF000000u | at->second;
        }
    }
    std::vector<const RenderPrim*> QueuedQuadsOf(const CParticle* p) const {
        std::vector<const RenderPrim*> out;
        const auto mark = marks_.find(p);
        EXPECT_NE(mark, marks_.end()) << "a particle not marked before it was drawn";
        if (mark == marks_.end()) return out;
        for (const RenderPrim* prim : Queued())
            if (prim->vertexCount == 4 && prim->vertices[0].specular == (0xFF000000u | mark->second))
                out.push_back(prim);
        return out;
    }
    bool WasQueued(const CParticle* p) const { return !QueuedQuadsOf(p).empty(); }
    size_t QueuedOf(const std::vector<CParticle*>& particles) const {
        size_t n = 0;
        for (const CParticle* p : particles) n += QueuedQuadsOf(p).size();
        return n;
    }
    CGameActor* AddMonster(uint32_t id, const C3dVector& at) {
        std::unique_ptr<CGameActor> actor = mode_.NewNpcActor(1002);
        actor->SetAID(static_cast<int32_t>(id));
        actor->m_pos = at;
        return mode_.m_world->AddActor(std::move(actor));
    }
    const C3dVector& PlayerPos() { return mode_.m_world->m_player->m_pos; }

    ScopedRecordingRenderer renderer_{640, 480};
    std::deque<PrimTriangle> triangleCopies_;
    std::map<const CParticle*, uint32_t> marks_;
};

// A monster beside the player carrying a classic effect of an id without a
// step, to launch primitives on; the camera's view.
class PrimBench : public EffectBench {
protected:
    static constexpr uint32_t kCarrier = 440021;

    void SetUp() override {
        EffectBench::SetUp();
        if (HasFatalFailure()) return;
        carrier_ = AddMonster(kCarrier, PlayerPos() + C3dVector{5.0f, 0.0f, 5.0f});
        ASSERT_NE(carrier_, nullptr);
        effect_ = carrier_->LaunchEffect(105, C3dVector{}, 0.0f);
        ASSERT_NE(effect_, nullptr);
    }
    CEffectPrim* Launch(int32_t primId) { return effect_->LaunchEffectPrim(primId, 0.0f, 0.0f, 0.0f); }
    const C3dMatrix& View() const { return mode_.m_view->m_viewMatrix; }

    CGameActor* carrier_ = nullptr;
    CTevEffect* effect_ = nullptr;
};

// A struck monster beside the player for the classic skill effects, with
// the spark sprite they share, and the world passes they run in.
class SkillBench : public EffectBench {
protected:
    void SetUp() override {
        EffectBench::SetUp();
        if (HasFatalFailure()) return;
        WriteBall(4, kSparkStem);
        struck_ = AddMonster(kStruck, PlayerPos() + C3dVector{4.0f, 0.0f, 4.0f});
        ASSERT_NE(struck_, nullptr);
    }
    void Pass() { mode_.m_world->ProcessActors(); }
    bool InWorld(const void* object) const {
        const auto& list = mode_.m_world->m_gameObjectList;
        return std::any_of(list.begin(), list.end(), [&](const auto& o) { return o.get() == object; });
    }
    size_t PrimsInWorld() const {
        const auto& list = mode_.m_world->m_gameObjectList;
        return static_cast<size_t>(std::count_if(list.begin(), list.end(), [](const auto& o) {
            return dynamic_cast<const CEffectPrim*>(o.get()) != nullptr;
        }));
    }
    std::vector<CEffectPrim*> Prims(const CTevEffect& effect) const {
        return {effect.GetPrimList().begin(), effect.GetPrimList().end()};
    }
    std::vector<CEffectPrim*> PrimsOf(const CTevEffect& effect, int32_t primId) const {
        std::vector<CEffectPrim*> out;
        for (CEffectPrim* prim : effect.GetPrimList())
            if (prim && prim->m_primId == primId) out.push_back(prim);
        return out;
    }
    // The player's effect aimed at the point.
    CTevEffect* LaunchAimed(int32_t effectId, const C3dVector& target) {
        CTevEffect* effect = mode_.m_world->m_player->LaunchEffect(effectId, C3dVector{}, 0.0f);
        if (!effect) return nullptr;
        const float xyz[3] = {target.x, target.y, target.z};
        effect->SendMsg(nullptr, CTevEffect::MSG_TARGET, reinterpret_cast<int64_t>(xyz));
        return effect;
    }
    // The effect's own frames run by its dispatcher, without the world's
    // pass: the primitives keep the values they were launched with.
    static void Frames(CTevEffect* effect, int32_t count = 1) {
        for (int32_t i = 0; i < count; ++i) effect->OnProcess();
    }
    // Calls the routine once per frame from the effect's frame on, as its
    // frame count runs; the frames on which the primitive count grew.
    template <typename Routine>
    static std::vector<int32_t> LaunchFrames(CTevEffect& effect, const Routine& routine, int32_t frames) {
        std::vector<int32_t> launched;
        for (int32_t i = 0; i < frames; ++i) {
            const size_t before = effect.GetPrimList().size();
            const int32_t frame = effect.m_frame;
            routine(effect);
            if (effect.GetPrimList().size() > before) launched.push_back(frame);
            ++effect.m_frame;
        }
        return launched;
    }
    static std::vector<int32_t> Every(int32_t first, int32_t last, int32_t step) {
        std::vector<int32_t> frames;
        for (int32_t f = first; f <= last; f += step) frames.push_back(f);
        return frames;
    }
    bool InWorldById(uint64_t objectId) const {
        const auto& list = mode_.m_world->m_gameObjectList;
        return std::any_of(list.begin(), list.end(), [&](const auto& o) { return o->GetObjectId() == objectId; });
    }
    // Passes until the effect leaves the world (at most `limit`). It is
    // followed by its object id once found: an object launched after it
    // leaves may be given its address.
    int32_t PassesUntilGone(const CTevEffect* effect, int32_t limit = 2000) {
        const auto& list = mode_.m_world->m_gameObjectList;
        const auto found = std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == effect; });
        if (found == list.end()) return 0;
        const uint64_t objectId = (*found)->GetObjectId();
        int32_t passes = 0;
        while (InWorldById(objectId) && passes < limit) {
            Pass();
            ++passes;
        }
        return passes;
    }
    size_t Queued(int32_t vertexCount, const CTexture* texture = nullptr) const {
        size_t count = 0;
        for (const RenderPrim* prim : Queued())
            if (prim->vertexCount == vertexCount && (!texture || prim->texture == texture)) ++count;
        return count;
    }
    using EffectBench::Queued;

    static constexpr uint32_t kStruck = 440061;
    // "이팩트\particle1" (effects folder).
    static constexpr const char* kSparkStem = "\xc0\xcc\xc6\xd1\xc6\xae\\particle1";
    CGameActor* struck_ = nullptr;
};

// A drawing effect of the tests: one billboard quad and one sprite particle,
// taken in Init and given back in ReleaseParticles.
// Its quad is white at alpha 180, its ball 0x112233.
inline constexpr uint32_t kQuadColour = 0xB4FFFFFFu;
inline constexpr uint32_t kBallColour = 0xFF112233u;

struct QuadAndBallEffect : CEffect {
    void Init() override {
        quad = AllocParticle(m_pos.x, m_pos.y, m_pos.z, 1);
        ball = AllocSpriteParticle(m_pos.x, m_pos.y, m_pos.z, 5);
        if (quad) quad->m_alpha = 180;
        if (ball) {
            ball->SetColor(17, 34, 51);
            ball->SetSprite(kBallSprite);
            ball->SetAct(kBallAct);
        }
    }
    void Update() override {
        for (CParticle* p : {quad, static_cast<CParticle*>(ball)}) {
            if (!p) continue;
            p->m_pos = {m_pos.x, m_pos.y - 10.0f, m_pos.z};
            ++p->m_age;
        }
    }
    void Render() override {
        if (quad) quad->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, 0, true);
        if (ball) ball->Render();
    }
    void ReleaseParticles() override {
        FreeParticle(quad);
        FreeParticle(ball);
        quad = nullptr;
        ball = nullptr;
    }
    CParticle* quad = nullptr;
    CSpriteParticle* ball = nullptr;
};

}  // namespace effecttest
