/*
 * Builds a live game world for tests in which the mode, the window manager and the actors log
 * calls as they arrive. Most overrides log first and then run the base class, so real behaviour
 * continues; sounds and window messages stop at the log. The fixture points both the world and the
 * mode manager at its recording mode, then adds one recording actor. A test that needs the world's
 * own player makes it separately.
 */
#pragma once
// Actors with what they show over themselves: a game mode that records the
// markers it makes and the messages it gets, a window manager that records
// deletions and chat lines, and an actor that records its own messages and
// sounds.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actor/actor_fixture.h"
#include "actor/gameactor.h"
#include "actor/msgeffect.h"
#include "effect/effectmgr.h"
#include "ui/uiwindowmgr.h"

class RecordingGameMode : public CGameMode {
public:
    CMsgEffect* CreateMsgEffect(int32_t kind, const C3dVector& pos, int32_t ownerId, uint8_t flag) override {
        // Logged before the failure switch, so a refused marker still shows up in the list.
        kinds.push_back(kind);
        if (failMarkers) return nullptr;
        return CGameMode::CreateMsgEffect(kind, pos, ownerId, flag);
    }
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3, intptr_t value4) override {
        modeMessages.push_back(message);
        return CGameMode::SendMsg(message, value1, value2, value3, value4);
    }
    std::vector<int32_t> kinds;
    std::vector<int32_t> modeMessages;
    bool failMarkers = false;
};

struct RecordedChat {
    std::string text;
    uint32_t colour;
    int32_t kind;
};

// Installs itself as the window manager for its lifetime and puts the previous one back when
// destroyed, so nested instances must end in reverse order.
class RecordingWindows : public UIWindowMgr {
public:
    RecordingWindows() { m_old = UIWindowMgr::ReplaceInstance(this); }
    ~RecordingWindows() override { UIWindowMgr::ReplaceInstance(m_old); }
    void PostDelete(UIWindow* window) override {
        deleted.push_back(window);
        UIWindowMgr::PostDelete(window);
    }
    bool DeleteWindow(int32_t id) override {
        deletedIds.push_back(id);
        return UIWindowMgr::DeleteWindow(id);
    }
    // Doesn't call the base class: a chat line is copied into the log, any other message is
    // dropped, and the answer is 0 either way. For a chat line, value1 must point to a terminated
    // string.
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3, intptr_t) override {
        if (message == MSG_CHAT_LINE)
            chat.push_back({reinterpret_cast<const char*>(value1), static_cast<uint32_t>(value2),
                            static_cast<int32_t>(value3)});
        return 0;
    }
    std::vector<UIWindow*> deleted;
    std::vector<int32_t> deletedIds;
    std::vector<RecordedChat> chat;

private:
    UIWindowMgr* m_old = nullptr;
};

// A player character that records the messages it gets and the sounds it plays.
class RecordingActor : public CPc {
public:
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override {
        // The fourth argument is passed on but not logged.
        messages.push_back({message, arg1, arg2, arg3});
        CPc::SendMsg(sender, message, arg1, arg2, arg3, arg4);
    }
    struct Msg {
        int64_t message, arg1, arg2, arg3;
    };
    std::vector<Msg> messages;
    std::vector<std::string> sounds;
    std::vector<int64_t> Numbers() const {
        std::vector<int64_t> out;
        for (const Msg& m : messages) out.push_back(m.message);
        return out;
    }
    bool Got(int64_t message) const {
        for (const Msg& m : messages)
            if (m.message == message) return true;
        return false;
    }

protected:
    void PlayActorSound(const char* name) override { sounds.emplace_back(name); }
};

class RecordingPlayer : public CPlayer {
public:
    std::vector<std::string> sounds;

protected:
    void PlayActorSound(const char* name) override { sounds.emplace_back(name); }
};

class AttachTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        ASSERT_TRUE(CEffectMgr::CreateInstance());
        recMode_.m_world = &world_;
        world_.m_gameMode = &recMode_;
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &recMode_);
        // The world owns the actor; actor_ only borrows it and dangles once the world's objects
        // are cleared.
        actor_ = static_cast<RecordingActor*>(world_.AddActor(std::make_unique<RecordingActor>()));
        actor_->m_serverId = 7001;
    }
    void TearDown() override {
        // Objects go while the effect manager still exists, and before the base fixture is torn
        // down.
        world_.ClearObjects();
        CEffectMgr::DestroyInstance();
        ActorTest::TearDown();
    }
    // Makes the world's own player (server id 1000, the account id).
    RecordingPlayer* MakePlayer() {
        auto player = std::make_unique<RecordingPlayer>();
        player->m_serverId = 1000;
        InstanceCClientData()->m_accountId = 1000;
        // The raw pointer has to be taken before the move below empties the unique_ptr.
        world_.m_player = player.get();
        return static_cast<RecordingPlayer*>(world_.AddGameObject(std::move(player)));
    }

    // A one-action sprite and action file pair under the sprite folder
    // (a path of the client data's builders, with its backslashes).
    void WriteLayerPair(std::string stem) {
        // stem is a by-value copy, so the caller's string keeps its backslashes: "a\b" is written
        // as "a/b.spr" and "a/b.act".
        for (char& c : stem)
            if (c == '\\') c = '/';
        SprFile spr;
        SprPicture picture;
        picture.width = 2;
        picture.height = 2;
        // One index per pixel, 2 x 2 = 4; the clip below shows this picture as index 0.
        picture.indices.assign(4, 1);
        spr.palettePictures.push_back(picture);
        ActFile act;
        ActMotion motion;
        ActClip clip;
        clip.sprIndex = 0;
        motion.clips = {clip};
        act.actions = {{motion}};
        WriteSprite(stem + ".spr", WriteSpr(spr));
        WriteSprite(stem + ".act", WriteAct(act));
    }

    // As a member it outlives TearDown, so windows deleted there are still logged.
    RecordingWindows windows_;
    RecordingGameMode recMode_;
    RecordingActor* actor_ = nullptr;
};
