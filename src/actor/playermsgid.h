#pragma once
// The numbers of the messages the local player handles itself: the orders
// of the input and the windows and the steps the player sends itself.
#include <cstdint>

enum PlayerMsgId : int64_t {
    PLAYER_MSG_LOCAL_PATH = 0,       // record: the local walk (WalkPathRecord)
    PLAYER_MSG_STAND = 8,
    PLAYER_MSG_SCHEDULE_MOVE = 9,    // cell x, cell y
    PLAYER_MSG_ATTACK = 10,          // target id, attack mode
    PLAYER_MSG_CANCEL_ORDER = 13,
    PLAYER_MSG_BUTTON_RELEASED = 15,
    PLAYER_MSG_TURN_TO_CELL = 16,    // cell x, cell y
    PLAYER_MSG_WALK_TO_CELL = 17,    // cell x, cell y
    PLAYER_MSG_PICK_UP = 18,         // ground item id
    PLAYER_MSG_ATTACK_ONCE = 29,
    PLAYER_MSG_SIT = 30,
    PLAYER_MSG_SIT_31 = 31,
    PLAYER_MSG_CONTINUOUS_ATTACK = 40,
    PLAYER_MSG_SKILL_ON_ACTOR = 41,  // target id, skill id
    PLAYER_MSG_SKILL_REQUEST = 42,
    PLAYER_MSG_CHASE = 60,           // target id
    PLAYER_MSG_SKILL_ON_GROUND = 65,  // skill id, cell x, cell y
    PLAYER_MSG_GROUND_SKILL_REQUEST = 66,
    PLAYER_MSG_SKILL_LEVEL = 90,     // level
    PLAYER_MSG_MOVE_REQUEST = 91,    // cell x, cell y
    PLAYER_MSG_SKILL_OBJECT = 103,   // object id, skill record, attack mode
    PLAYER_MSG_RESET_PATH = 149,
};
