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
    ProcessEffect1081, ProcessEffect1240,
    // Routines of the owner steps' rows made elsewhere (still to come).
    ProcessEffect361, ProcessEffect718, ProcessEffectGroup348, ProcessEffect488, ProcessEffect543,
    ProcessEffect389, ProcessEffect411Part2, ProcessEffect435, ProcessEffect439, ProcessEffect537,
    ProcessEffectGroup570, ProcessEffect757,
    // The key-frame animation step itself: anchored 80 above the owner, or
    // at the first argument's height.
    UpdateStrAnimation, UpdateStrAnimationAt,
    // The animation anchored just above the owner's head; the animation
    // started over whenever it is used up.
    UpdateStrAnimationOverOwner, UpdateStrAnimationLooping,
    ProcessEffect669, ProcessEffect813,
    // Steps that make their objects in place (named by the lowest id).
    MadeInPlace601, MadeInPlace622, MadeInPlace1004, MadeInPlace1286, MadeInPlace1448, MadeInPlace1602,
    MadeInPlace34, MadeInPlace35, MadeInPlace47, MadeInPlace53, MadeInPlace116, MadeInPlace121, MadeInPlace140,
    MadeInPlace159, MadeInPlace171, ProcessEffect1051,
    // Routines of the rows around them made elsewhere (still to come).
    ProcessEffect227, ProcessEffect365, ProcessEffect365Part2, ProcessEffect366, ProcessEffect383, ProcessEffect495,
    ProcessEffect496, ProcessEffect503, ProcessEffect503Part2, ProcessEffect518, ProcessEffect547, ProcessEffect551,
    ProcessEffect553, ProcessEffect624, ProcessEffect726, ProcessEffect726Part2, ProcessEffect781, ProcessEffect791,
    ProcessEffect794, ProcessEffect804, ProcessEffect804Part2, ProcessEffect805, ProcessEffect822, ProcessEffect830,
    ProcessEffect832, ProcessEffect847, ProcessEffect857, ProcessEffect882,
    LaunchPrim13, ProcessEffect226, ProcessEffect226Part2, ProcessEffect244, ProcessEffect248, ProcessEffect262,
    ProcessEffect274, ProcessEffect276, ProcessEffect300, ProcessEffect303, ProcessEffect338, ProcessEffect348,
    ProcessEffect378, ProcessEffect384, ProcessEffect388, ProcessEffect393, ProcessEffect395, ProcessEffect408,
    ProcessEffect409, ProcessEffect432, ProcessEffect437, ProcessEffect438, ProcessEffect444,
    // The copies of the owner above id 490, and the ground circles (the
    // magic circle of the text's ring by the first argument's kind; the
    // pair of texture rings at the first argument's angle, the second's
    // kind).
    ProcessEffect792, ProcessEffect824, ProcessEffect925, LaunchMagicCirclePrim, LaunchTexturePrim,
    // The heart of rings (the 20 of its outline), the four quarter circles
    // of bursts, and the waterfall with its spray.
    ProcessEffect343, ProcessEffect411, ProcessEffect349, ProcessEffect349Part2,
    // Routines of the rows around them made elsewhere (still to come).
    ProcessEffect590, ProcessEffect621,
    // Routines of the ids from 491 that only call routines (those made
    // elsewhere still to come).
    ProcessEffect506, ProcessEffect520, ProcessEffect522, ProcessEffect556, ProcessEffect573, ProcessEffect617,
    ProcessEffect618, ProcessEffect651, ProcessEffect713, ProcessEffect752, ProcessEffect756, ProcessEffect806,
    ProcessEffect809, ProcessEffect833, ProcessEffect836, ProcessEffect846, ProcessEffect849, ProcessEffect851,
    ProcessEffectGroup853, ProcessEffect856, ProcessEffect858, ProcessEffect858Part2, ProcessEffect861,
    ProcessEffect888, ProcessEffect891, ProcessEffect892, ProcessEffect893, ProcessEffect901, ProcessEffect913,
    ProcessEffect935, ProcessEffect942, ProcessEffect969, ProcessEffect1030, ProcessEffect1409,
    // Light rings and ground rings of the ids above 490 (the glass walls'
    // companions 754Part2 and 883 still to come).
    ProcessEffect514, ProcessEffect561, ProcessEffect650, ProcessEffect754, ProcessEffect939,
    ProcessEffect754Part2, ProcessEffect883,
    // Ground marks, circles and torches above 490.
    ProcessEffect513, ProcessEffect650Part2, ProcessEffect650Part3, ProcessEffect787,
    // Overhead marks, auras and layered rings above 490.
    ProcessEffect517, ProcessEffect557, ProcessEffect665, ProcessEffect689, ProcessEffect703,
    // Ring walls to the target, counters and casting cylinders above 490.
    ProcessEffect552, ProcessEffectGroup758, ProcessEffect880, ProcessEffectGroup831,
    // Ground signs, water sheets and ring walls above 490.
    ProcessEffect796, ProcessEffect811, ProcessEffect821, ProcessEffect827, ProcessEffect831, ProcessEffect839,
    ProcessEffect884, ProcessEffect895, ProcessEffect896, ProcessEffect897, ProcessEffect898, ProcessEffect900,
    ProcessEffect911, ProcessEffect1569,
    // The classic routines of 1568 and of 1115's four ambiences.
    ProcessEffect1568, ProcessEffect1115,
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

// The steps written around per-effect routines: sounds on fixed frames, a
// few routine calls, and requests to the owner (draw-mode bits, colours).
enum class WavePlace : uint8_t {
    None,
    WithCopy,          // the effect first moves to its owner
    NoCopy,            // from where the effect stands
    Listener,          // at the listener, y as given
    ListenerWithCopy,  // the effect moves to its owner, the wave plays at the listener
    // The knock-back: the effect moves to its owner, the wave plays at the
    // listener, rising with the frames (y 5 - frame, -50 after frame 50).
    KnockBack,
};

struct EffectWave {
    int16_t frame;   // the first frame it plays on
    int16_t every;   // then every so many frames (0: once)
    uint8_t times;   // how many times in all
    WavePlace place;
    int16_t y;       // height at the listener
    const char* file;
};

struct EffectCall {
    EffectRoutine routine;
    const char* text;  // the texture or file argument, if any
    int16_t args[4];   // its number arguments
    int16_t argStep;  // added to it on each further call
    uint8_t calls;    // calls in one frame
    // One text for each call instead of `text` (`calls` of them).
    const char* const* texts = nullptr;
    // Calls while effects are reduced instead (0: the same).
    uint8_t reducedCalls = 0;
    // The only frame it runs on (-1: every frame).
    int16_t onFrame = -1;
    // As many calls as the effect's level, the argument counted modulo
    // this (0: `calls` calls, no modulo).
    uint8_t byLevelModulo = 0;
};

enum class OwnerColour : uint8_t {
    None,
    Fixed,    // `even` on every frame of the window
    EvenOdd,  // `even` on even frames, `odd` on odd ones
    Random,   // blue, green and red drawn in turn, each rand() % 256
};

// What a step asks of its owner over a window of frames: `bits` on every
// frame, `pulseBits` on the frames whose number modulo `period` is below
// `below`, each bit only when no other effect asked for it this frame;
// the colour whether or not the bits were taken.
struct OwnerWindow {
    // Frames count in full: a window that runs to the effect's end holds
    // however long the server keeps the effect up.
    int32_t first = 0;
    int32_t last = -1;  // -1: no window at all
    uint32_t bits = 0;
    uint32_t pulseBits = 0;
    uint8_t period = 1;
    uint8_t below = 0;
    OwnerColour colour = OwnerColour::None;
    uint8_t even[3] = {};
    uint8_t odd[3] = {};
};

enum class StepOrder : uint8_t {
    CallsFirst,  // the sound, the routine calls, the owner steps
    OwnerFirst,  // the sound, the owner steps, the routine calls
};

struct AroundStep {
    int16_t id;
    EffectWave waves[3];
    EffectCall calls[3];
    OwnerWindow owner;
    StepOrder order;
    bool followsOwner;  // the effect stands on its owner every frame, first
    bool falseEnds;     // the last call's false result ends the effect
    uint8_t rounds = 1;  // the calls run in turn so many times a frame
    // The sounds play after the routine calls instead of before them.
    bool wavesAfterCalls = false;
};

// The row of an effect id whose step is written around routines; null
// when it has none.
const AroundStep* FindAroundStep(int32_t effectId);

// The owner draw-mode rows: one bit of the owner's draw-mode word on the
// frames of a window (every `period`th frame), taken only when no other
// effect asked for it first unless `always`, and one parameter of the
// owner's drawing that follows the frame count.
enum class DrawParam : uint8_t { None, LevelA, LevelB, LevelC, LevelD, LevelE, Time };

// Over frames `from` to `to`: (mul x frame + add) / div; div 0: no span.
struct DrawParamSpan {
    int32_t from, to;
    int16_t mul, add;
    uint8_t div;
};

struct DrawModeStep {
    int16_t id;
    uint32_t bit;
    bool always;
    int32_t first, last;
    uint8_t period;
    DrawParam param;
    DrawParamSpan spans[2];  // outside both the parameter keeps its value
    EffectWave wave;         // played before the bit is asked for
    // Asked for only on frames below the duration as it stands this frame
    // (a message may lower it under the frame already reached).
    bool belowDuration = false;
};

// The draw-mode row of an effect id; null when it has none.
const DrawModeStep* FindDrawModeStep(int32_t effectId);
