// The client data's questions about the current world: actors by id and the
// player's guild.
#include "gameworld_fixture.h"

TEST_F(ClientDataWorldTest, ActorsAndThePlayersGuildComeFromTheCurrentWorld) {
    WorldActor* other = AddActor(2001, 150001, "Other");
    EXPECT_EQ(data->FindActor(2001), other);
    EXPECT_EQ(data->FindActor(2002), nullptr);
    EXPECT_FALSE(data->IsMyGuild(7)) << "no player in the world";

    auto player = std::make_unique<CPlayer>();
    player->SetGuildId(7);
    world_.m_player = player.get();
    world_.AddGameObject(std::move(player));
    EXPECT_TRUE(data->IsMyGuild(7));
    EXPECT_FALSE(data->IsMyGuild(8));
    world_.m_player->SetGuildId(0);
    EXPECT_FALSE(data->IsMyGuild(0)) << "a player without a guild shares none";
    world_.m_player = nullptr;

    // Without a game mode there is no world to ask.
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, nullptr);
    EXPECT_EQ(data->FindActor(2001), nullptr);
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode_);
}
