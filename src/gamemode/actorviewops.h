#pragma once
// Steps the handlers of the actors in view share beyond their own packets.
#include <cstdint>
#include <span>

class CGameMode;

// The actor of the id (the player for the player's own id) heads from where
// it is for the cell (actor message 19 with the flag as its third value).
void MoveActorToCell(CGameMode& mode, uint32_t actorId, int32_t x, int32_t y, int32_t flag);

// The gauge, lock, delay and balloon packets of actors in view.
void RecvActorHpGauge(CGameMode& mode, std::span<const uint8_t> packet);
void RecvActorHpGaugeStep(CGameMode& mode, std::span<const uint8_t> packet);
void RecvTrackedActorStats(CGameMode& mode, std::span<const uint8_t> packet);
void RecvTrackedActorStat(CGameMode& mode, std::span<const uint8_t> packet);
void RecvCloseShopTitle(CGameMode& mode, std::span<const uint8_t> packet);
void RecvActorLock(CGameMode& mode, std::span<const uint8_t> packet);
void RecvActorDelay(CGameMode& mode, std::span<const uint8_t> packet);
void RecvActorBalloonText(CGameMode& mode, std::span<const uint8_t> packet);
