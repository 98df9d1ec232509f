#pragma once
// The parts of an actor that few actors ever use: the companions' commands
// and script hosts, the appearance records the scripts keep, the elemental
// balls of two statuses. They live in a block of their own that
// the actor makes on first use, so that the actor itself stays small
// enough for the allocator's fast path and its teardown touches fewer
// cache lines (a removal of hundreds of actors frees every one of them).
#include <cstdint>
#include <memory>

#include "actor/gameactor.h"
#include "actor/mercenaryai.h"

struct ActorRareParts {
    // The companions' script hosts (made on first use).
    std::unique_ptr<CMercenaryAI> aiHosts[2];
    AI_COMMAND aiCommands[2];
    AI_COMMAND aiReservedCommands[2];
    uint8_t appearanceRecords[4][CGameActor::kAppearanceRecordSize] = {};
    // The kind of the elemental ball shown at each index (0: none).
    int32_t tetraBalls[5] = {};
};
