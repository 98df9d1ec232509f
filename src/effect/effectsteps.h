#pragma once
// Which step a classic effect runs each frame, by effect id (0 to 490, with
// 300 to 373 in the second switch): none, an invalid id, one of the
// per-effect routines with the constants the id passes it, or a step written
// in the switch itself (by family).
#include <cstdint>

enum class EffectStepKind : uint8_t {
    Nothing,                 // only the frame count runs
    Invalid,                 // "Invalid Effect Id %d", the effect ends
    Routine,                 // a per-effect routine
    KeyFrameInSwitch,        // key-frame animation steps
    GroundCircleInSwitch,    // ground circles
    DrawModeInSwitch,        // the owner's draw modes
    LaunchInSwitch,          // primitives launched in place
    AroundRoutinesInSwitch,  // steps around per-effect routines
};

// The per-effect routines, named after the lowest effect id that uses them.
enum class EffectRoutine : uint16_t {
    None,
    ProcessEffect0, ProcessEffect1, ProcessEffect2, ProcessEffect3, ProcessEffect4, ProcessEffect5, ProcessEffect6,
    ProcessEffect7, ProcessEffect8, ProcessEffect9, ProcessEffect10, ProcessEffect11, ProcessEffect13,
    ProcessEffect14, ProcessEffect15, ProcessEffect16, ProcessEffect17, ProcessEffect18, ProcessEffect20,
    ProcessEffect21, ProcessEffect22, ProcessEffect23, ProcessEffect24, ProcessEffect26, ProcessEffect27,
    ProcessEffect28, ProcessEffect31, ProcessEffect32, ProcessEffect33, ProcessEffect36, ProcessEffect37,
    ProcessEffect38, ProcessEffect40, ProcessEffect42, ProcessEffect43, ProcessEffect45, ProcessEffect46,
    ProcessEffect48, ProcessEffect51, ProcessEffectGroup52, ProcessEffect60, ProcessEffect61, ProcessEffect62,
    ProcessEffect72, ProcessEffect73, ProcessEffect74, ProcessEffect79, ProcessEffect80, ProcessEffect81,
    ProcessEffect82, ProcessEffect86, ProcessEffect87, ProcessEffect89, ProcessEffect93, ProcessEffect94,
    ProcessEffect98, ProcessEffect99, ProcessEffect100, ProcessEffect102, ProcessEffect114, ProcessEffect115,
    ProcessEffect117, ProcessEffect119, ProcessEffect120, ProcessEffect122, ProcessEffect123, ProcessEffect128,
    ProcessEffect130, ProcessEffect132, ProcessEffect137, ProcessEffect138, ProcessEffect142, ProcessEffect153,
    ProcessEffect162, ProcessEffect163, ProcessEffect164, ProcessEffect166, ProcessEffect170, ProcessEffect180,
    ProcessEffect200, ProcessEffect201, ProcessEffect202, ProcessEffect203, ProcessEffect215, ProcessEffect216,
    ProcessEffect217, ProcessEffect220, ProcessEffect222, ProcessEffectGroup223, ProcessEffect224, ProcessEffect228,
    ProcessEffectGroup229, ProcessEffect231, ProcessEffect232, ProcessEffect239, ProcessEffect242, ProcessEffect246,
    ProcessEffect249, ProcessEffect253, ProcessEffect261, ProcessEffect264, ProcessEffect265, ProcessEffect267,
    ProcessEffect277, ProcessEffectGroup278, ProcessEffect280, ProcessEffect283, ProcessEffect295, ProcessEffect297,
    ProcessEffectGroup298, ProcessEffect301, ProcessEffect302, ProcessEffect304, ProcessEffect307, ProcessEffect309,
    ProcessEffect310, ProcessEffect312, ProcessEffect314, ProcessEffect315, ProcessEffect316, ProcessEffect317,
    ProcessEffect318, ProcessEffect321, ProcessEffect326, ProcessEffect328, ProcessEffect329, ProcessEffect330,
    ProcessEffect331, ProcessEffect333, ProcessEffectGroup334, ProcessEffect335, ProcessEffect336, ProcessEffect337,
    ProcessEffect339, ProcessEffect340, ProcessEffect342, ProcessEffect344, ProcessEffect345, ProcessEffect346,
    ProcessEffect347, ProcessEffect358, ProcessEffect363, ProcessEffect367, ProcessEffect374, ProcessEffect410,
    ProcessEffect412, ProcessEffect416, ProcessEffect418, ProcessEffect428, ProcessEffect429, ProcessEffect430,
    ProcessEffect433, ProcessEffect436, ProcessEffect441, ProcessEffect453, ProcessEffect454, ProcessEffect456,
    ProcessEffectGroup467, ProcessEffect487,
    // Steps told as routines: the in-switch launches of single sprites and
    // shapes, and the routines of ids above 490.
    ProcessEffect39, ProcessEffect44, ProcessEffect50, ProcessEffect63, ProcessEffect71, ProcessEffect118,
    ProcessEffect165, ProcessEffect196, ProcessEffect212, ProcessEffect493, ProcessEffect732, ProcessEffect751,
    ProcessEffect1081,
};

struct EffectStep {
    int16_t id;
    EffectStepKind kind;
    EffectRoutine routine;
    const char* text;  // the routine's texture or file argument, if any
    int16_t args[3];   // its int arguments
    int16_t argStep;   // added to the first int argument on each further call
    uint8_t calls;     // calls in one frame
    bool falseEnds;    // the routine's false result ends the effect at once
};

// The highest effect id the two switches below 491 give steps to.
inline constexpr int32_t kLastSwitchedEffectId = 490;

// The step of an effect id 0..490; null for any other id.
const EffectStep* FindEffectStep(int32_t effectId);
// The step of an effect id from 491 that only calls per-effect routines;
// null for the ids without one here.
const EffectStep* FindEffectStepFrom491(int32_t effectId);
