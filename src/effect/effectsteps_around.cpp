// The rows of the effect ids whose step is written around per-effect
// routines: a sound on fixed frames, the routine calls, and what the step
// asks of its owner (draw-mode bits and colours over a window of frames).
#include <algorithm>
#include <iterator>
#include <cstddef>
#include <limits>

#include "effect/effectsteps.h"

namespace {

using SR = EffectRoutine;
using WP = WavePlace;

// To the effect's last frame, however far the server puts it.
constexpr int32_t kEveryFrame = std::numeric_limits<int32_t>::max();
// The two masks share no bit, so a window can ask for both at once as kBitAdditive | kBitGlow,
// which is 0x9; 396 and 886 do so. Masks are held in 32 bits throughout because the draw-mode rows
// further down go up to 0x100000, which would not fit in 16.
constexpr uint32_t kBitAdditive = 0x1;
// Owner windows carry this mask in one of two places. As a held bit it lasts for the whole window,
// which is what Tint and the last argument of Flicker give. As a blinking bit it comes and goes
// with the period, as in 832, 934 and 943. Row 1209 mixes the two: glow is held while the additive
// bit blinks.
constexpr uint32_t kBitGlow = 0x8;

// The filler for the sound field of a draw-mode row that has no sound: no plays, no place and no
// file. Mode, Window and Always put it in for their callers, and 543 names it itself. A null file
// alone does not mark an empty sound, since 894, 905 and 908 pass a null file with a frame, a
// place and one play.
constexpr EffectWave NoWave() { return {0, 0, 0, WP::None, 0, nullptr}; }
// One play on one frame. The gap between plays is 0 because there is no second play to space out.
// Wave(20, WP::WithCopy, kQigongWave) becomes {20, 0, 1, WithCopy, 0, file}. Only the pointer is
// kept, so the name has to live as long as the tables do, which string literals and the constants
// below fulfil.
constexpr EffectWave Wave(int16_t frame, WavePlace place, const char* file) { return {frame, 0, 1, place, 0, file}; }
// The extra number comes last here but lands in the fifth field, ahead of the file, so the
// argument order is not the field order. The form without it gives 0. Most of its users are
// key-frame rows, such as 204 to 211 with -80 and 255 to 258 with -150; 75 and 113 pass 1.
constexpr EffectWave Wave(int16_t frame, WavePlace place, const char* file, int16_t y) {
    return {frame, 0, 1, place, y, file};
}
// `times` counts the first play too, so the last one falls on frame + (times - 1) * every.
// Every(20, 10, 5, ...) in 401 plays on frames 20, 30, 40, 50 and 60, and Every(20, 35, 2, ...) in
// 101 on 20 and 55. Keep the last play within the life of the effect when changing either number.
constexpr EffectWave Every(int16_t frame, int16_t every, uint8_t times, WavePlace place, const char* file) {
    return {frame, every, times, place, 0, file};
}
// The number goes into the first of the four argument slots and the others stay 0. The step
// between calls is 0, so with `calls` above 1 the routine gets the same arguments each time: 348
// makes 80 like calls of ProcessEffect348 a frame. Use CallEach when the calls must differ. The
// fields after the count keep their defaults; rows that need those, such as 590, 621 and 889,
// write the call out in braces.
constexpr EffectCall Call(EffectRoutine routine, int16_t arg = 0, const char* text = nullptr, uint8_t calls = 1) {
    return {routine, text, {arg, 0, 0, 0}, 0, calls};
}
// Text first, then two numbers, where Call takes its number before the text. Take care not to swap
// the two helpers: Call(routine, 4, 0) compiles, because a literal 0 is also a null pointer, and
// would silently lose the second number. Row 488 uses the pair to draw the same ring twice, with
// {4, 0} and {4, 1}.
constexpr EffectCall Call2(EffectRoutine routine, const char* text, int16_t arg, int16_t arg2) {
    return {routine, text, {arg, arg2, 0, 0}, 0, 1};
}
// A call with its text and numbers, `calls` times a frame.
constexpr EffectCall CallT(EffectRoutine routine, const char* text, int16_t a, int16_t b = 0, uint8_t calls = 1) {
    // Same argument order as Call2, with the second number optional and a repeat count at the end.
    // The step is 0, so the repeats do not differ: CallT(SR::ProcessEffect882,
    // "effect\\alpha_center.tga", 1, 0, 40) in 908 is forty calls with {1, 0, 0, 0}. Rows such as
    // 432 get differing calls by listing two of these, with 0 and 180 as the second number.
    return {routine, text, {a, b, 0, 0}, 0, calls};
}
// One call for each of `count` values from `from` up, with `b` after it.
constexpr EffectCall CallEach(EffectRoutine routine, const char* text, int16_t from, uint8_t count, int16_t b) {
    // The 1 after the arguments is the step added to the first number from call to call, so the
    // values run from `from` to from + count - 1. Row 366 gives 0 to 4 and 386 gives 0 to 11. `b`
    // stays the same for all the calls and is how rows that share ProcessEffect366 tell it apart:
    // 0 for 366, 2 for 377, 3 for 386, 4 for 399, 6 for 885, and 5 for both 400 and 628.
    return {routine, text, {from, b, 0, 0}, 1, count};
}
// The knock-back sound on frames 5, 20, 35, 50 and 65.
constexpr EffectWave Knock(const char* file) { return {5, 15, 5, WavePlace::KnockBack, 0, file}; }

// On even frames of the window the additive bit and the colour, on odd
// frames white; `glow` asks for the halo on every frame of the window too.
constexpr OwnerWindow Flicker(int32_t first, int32_t last, uint8_t r, uint8_t g, uint8_t b, uint32_t glow = 0) {
    // `glow` sits in the held bits and the additive bit in the blinking ones, where a period of 2
    // with 1 frame on gives every other frame. With the default of 0 nothing is held and only the
    // additive bit and the colours alternate. The second colour is fixed to white here, so a row
    // that wants another one, such as 1209 with {50, 50, 50}, or the colours without the bit, such
    // as 602 and 812, has to write its window out.
    return {first, last, glow, kBitAdditive, 2, 1, OwnerColour::EvenOdd, {r, g, b}, {255, 255, 255}};
}
// The bits and one colour on every frame of the window.
constexpr OwnerWindow Tint(int32_t first, int32_t last, uint32_t bits, uint8_t r, uint8_t g, uint8_t b) {
    // The bits go into the held field and the blinking ones stay 0, so nothing alternates and the
    // second colour is left empty. `bits` may be 0 for a colour alone, as in 963, 1037 and 1148.
    // The reverse, bits without a colour, is not possible here, because Fixed asks for the colour
    // given, black included; 377 and 380 write that case out with OwnerColour::None. Each window
    // spelled out in these tables has a period of at least 1.
    return {first, last, bits, 0, 1, 0, OwnerColour::Fixed, {r, g, b}, {}};
}
// An empty window made from the defaults of OwnerWindow. What makes it ask for nothing is
// therefore decided by those defaults: changing them changes each row that ends in NoOwnerStep(),
// across both tables of around steps.
constexpr OwnerWindow NoOwnerStep() { return {}; }

// "effect\기공포.wav", "effect\데스페라도.wav", "effect\mon_금강불괴.wav".
constexpr const char* kQigongWave = "effect\\\xb1\xe2\xb0\xf8\xc6\xf7.wav";
// The Korean part of the name is spelled as bytes, so the name does not depend on the encoding the
// source is read in. The readable forms in the comment above are in the order of the constants.
// Used by 637 on frame 10 and by 776 on frame 45, the latter at the listener.
constexpr const char* kDesperadoWave = "effect\\\xb5\xa5\xbd\xba\xc6\xe4\xb6\xf3\xb5\xb5.wav";
// A hex escape swallows each hex digit that follows it. Here the last byte is followed by a dot,
// which is no hex digit, so the literal can go on without a break; compare kDodgeWave.
constexpr const char* kDiamondBodyWave = "effect\\mon_\xb1\xdd\xb0\xad\xba\xd2\xb1\xab.wav";
// "effect\T_안락한마법.wav", "effect\T_회피2.wav", "effect\mon_침투경.wav".
constexpr const char* kCosyMagicWave = "effect\\T_\xbe\xc8\xb6\xf4\xc7\xd1\xb8\xb6\xb9\xfd.wav";
// The literal is split before the 2 on purpose: written together, \xc7 and 2 would be read as the
// single escape \xc72, which does not fit in a char. The compiler joins the two halves again. Keep
// the split when editing, and add one wherever a byte is followed by a digit or a letter from a to
// f. Both 445 in the around rows and 1072 in the draw-mode rows play this file.
constexpr const char* kDodgeWave = "effect\\T_\xc8\xb8\xc7\xc7" "2.wav";
// Used by the draw-mode row 1224 alone, which carries its own sound on frame 5 and has no row in
// the two around tables.
constexpr const char* kInfiltrateWave = "effect\\mon_\xc4\xa7\xc5\xf5\xb0\xe6.wav";

// The order in which a row's routine calls and its owner window are carried out. It matters only
// where a row has both, as in 303 or 366. In a row with only one of them, such as 221 with calls
// and 368 with a window, there is nothing to put in order and the value merely fills the field.
constexpr StepOrder kCallsFirst = StepOrder::CallsFirst;
// The owner's bits and colours are asked for before the routines run. Each row that names this has
// both a window and calls, so dropping back to kCallsFirst would change what comes first on the
// frames of the window. The rows built on ProcessEffect361 (361, 720, 733 and 1082) all use it
// with a window from 0 to 10.
constexpr StepOrder kOwnerFirst = StepOrder::OwnerFirst;

// "effect\T_날라차기.wav", "effect\T_회피.wav", "effect\T_회오리차기.wav",
// "effect\T_내려찍기.wav", "effect\T_돌려차기.wav".
constexpr const char* kFlyingKickWave = "effect\\T_\xb3\xaf\xb6\xf3\xc2\xf7\xb1\xe2.wav";
// Differs from kDodgeWave only by the missing 2 at the end; they are two files, so do not merge
// them. Used by 462 and 463 on frame 15.
constexpr const char* kEvadeWave = "effect\\T_\xc8\xb8\xc7\xc7.wav";
// Shared by 435 and 1365, both on frame 5. The first goes on to call routines, while the second is
// a row with the sound and nothing else.
constexpr const char* kWhirlKickWave = "effect\\T_\xc8\xb8\xbf\xc0\xb8\xae\xc2\xf7\xb1\xe2.wav";
// Row 413 plays this on frame 5, while the draw-mode row of the same id starts its bit on frame
// 17. The sound thus leads by 12 frames, and the two numbers live in different tables, so retiming
// one means looking at the other.
constexpr const char* kAxeKickWave = "effect\\T_\xb3\xbb\xb7\xc1\xc2\xef\xb1\xe2.wav";
// As with 413, the timing of 466 is spread over two tables: this sound on frame 5 here, and the
// bit 0x40 from frame 14 to 49 in the draw-mode rows.
constexpr const char* kSpinKickWave = "effect\\T_\xb5\xb9\xb7\xc1\xc2\xf7\xb1\xe2.wav";
// Its readable name opens the list of names above kTigerStrikeWave rather than the list above this
// group. Rows 253, 208, 209 and 211 play it on frame 0, each with -80 as the extra number.
constexpr const char* kDrawInWave = "effect\\\xc8\xed\xb1\xe2.wav";
// Besides the rows that name it, such as 343, 501 and 1195, the MagicCircle and TextureRings
// helpers put this sound into each row they make. A change here is therefore heard in the ground
// circles as well; QuietCircle is the form that leaves it out.
constexpr const char* kBeginSpellWave = "effect\\EF_BeginSpell.wav";
// Rows 754 and 883 hand this to ProcessEffect754. Row 802 writes the same name out for
// ProcessEffect374, so a renamed picture has to be changed there too.
constexpr const char* kAlphaDownTexture = "effect\\alpha_down.tga";

// The waterfalls: the fall and its spray, by the bits of the id's place
// among the eight (the spray the finer, the half as often, with the second).
constexpr AroundStep Waterfall(int16_t id) {
    // Gives 0 for 349 up to 7 for 356. The helper is meant for those eight ids only; nothing
    // rejects another id, which would just have its low three bits taken.
    const auto n = static_cast<int16_t>(id - 349);
    // The three lowest bits of the place, each as 0 or 1. For 354 the place is 5, or 101 in
    // binary, so a is 1, b is 0 and c is 1; for 352 it is 3, so a and b are 1 and c is 0. The
    // casts are needed because the shifts and masks yield int, and narrowing a value that is not a
    // constant inside the braces below would not compile.
    const auto a = static_cast<int16_t>(n & 1), b = static_cast<int16_t>((n >> 1) & 1),
               c = static_cast<int16_t>((n >> 2) & 1);
    // Both calls are made each frame. The first gets all three bits, the second only a and b, so
    // two ids that differ in c alone, such as 349 and 353, have the same spray. The spray runs 40
    // times while b is 0 (349, 350, 353 and 354) and 20 times while it is 1 (351, 352, 355 and
    // 356). The cast of the count is there for the same reason as the ones above.
    return {id, {}, {{SR::ProcessEffect349, "", {a, b, c, 0}, 0, 1},
                     {SR::ProcessEffect349Part2, nullptr, {a, b, 0, 0}, 0, static_cast<uint8_t>(b == 0 ? 40 : 20)}},
            NoOwnerStep(), kCallsFirst, false, false};
}

// The pictures some rows throw, one a call (the item pictures of the
// interface folder, "유저인터페이스\item\...").
constexpr const char* kDisarmItems[] = {
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb0\xf1\xb5\xe5\xb7\xe8\xbd\xba.bmp",  // 골드룩스
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb4\xf5\xb0\xb3\xb8\xae\xbd\xbc.bmp",  // 더개리슨
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb4\xf5\xba\xed\xbc\xa6\xb0\xc7.bmp",  // 더블샷건
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb4\xf5\xbd\xba\xc5\xa9.bmp",  // 더스크
};
// Row 770 throws these, one picture a call. Its call gives the length as a plain 8, because the
// array turns into a pointer on the way into Texts and its size is lost. A picture added here is
// not thrown until that 8 is raised, and one removed without lowering it makes the row read past
// the end.
constexpr const char* kWeaponRain[] = {
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb7\xe7\xb5\xe5\xb6\xf3\xc0\xc7\xc8\xb0.bmp",  // 루드라의활
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xbe\xc6\xc6\xae\xb7\xce\xbd\xba\xc0\xc7\xc8\xe4\xb1\xe2.bmp",  // 아트로스의흉기
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb8\xf0\xb4\xd7\xbd\xba\xc5\xb8.bmp",  // 모닝스타
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb9\xd9\xbd\xba\xc5\xb8\xb5\xe5\xbc\xd2\xb5\xe5.bmp",  // 바스타드소드
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb1\xdb\xb7\xb9\xc0\xcc\xba\xea.bmp",  // 글레이브
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xba\xed\xb7\xb9\xc0\xcc\xb5\xe5\xc8\xdb.bmp",  // 블레이드휩
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb5\xe5\xb7\xa1\xb0\xef\xbd\xbd\xb7\xb9\xc0\xcc\xbe\xee.bmp",  // 드래곤슬레이어
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb9\xe8\xc6\xb2\xbe\xd7\xbd\xba.bmp",  // 배틀액스
};
// The order matters. Row 820 takes the first six with 5 as their first number, the seventh alone
// with 4, and the eighth with 5 again, by pointing into the array at + 6 and + 7. Moving an entry
// therefore changes which picture gets the 4, and inserting one before the box shifts the special
// case onto the wrong picture.
constexpr const char* kTrinketRain[] = {
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb0\xa5\xbb\xf6\xb9\xdd\xc1\xf6.bmp",  // 갈색반지
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb1\xdd\xb9\xdd\xc1\xf6.bmp",  // 금반지
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb1\xdd\xb9\xe6\xbf\xef.bmp",  // 금방울
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb2\xc9\xb9\xdd\xc1\xf6.bmp",  // 꽃반지
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb3\xb0\xc0\xba\xc6\xe6\xb4\xf8\xc6\xae.bmp",  // 낡은펜던트
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb4\xab\xb1\xb8\xbd\xbd\xb9\xdd\xc1\xf6.bmp",  // 눈구슬반지
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xbb\xf3\xc0\xda.bmp",  // 상자
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xbc\xf6\xc1\xa6\xc3\xca\xc4\xdd\xb7\xbf.bmp",  // 수제초콜렛
};
// Row 930 passes all three to ProcessEffect365Part2 with 4 and 0 as the numbers, ahead of its one
// ProcessEffect365 call. The count of 3 is written in the row and has to follow the length of this
// list.
constexpr const char* kSpearRain[] = {
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xbd\xba\xc7\xc7\xbe\xee.bmp",  // 스피어
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xc6\xc4\xc0\xcc\xc5\xa9.bmp",  // 파이크
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb1\xc3\xb1\xd7\xb4\xd2.bmp",  // 궁그닐
};
// Row 799 pairs these six with a falling number: it starts at -10 and steps by -4, so the pictures
// get -10, -14, -18, -22, -26 and -30 in this order, each with 3 as the second number. Reordering
// the pictures changes which offset each one is given.
constexpr const char* kThunderBalls[] = {"effect\\thunder_ball_0001.bmp", "effect\\thunder_ball_0002.bmp",
                                         "effect\\thunder_ball_0003.bmp", "effect\\thunder_ball_0004.bmp",
                                         "effect\\thunder_ball_0005.bmp", "effect\\thunder_ball_0006.bmp"};
// The two turning circles under 650, variants 0 and 1.
constexpr const char* kMjinCircles[] = {"effect\\mjin2.tga", "effect\\mjin.tga"};
// "effect\마법진1-1.bmp" .. "effect\마법진2-3.bmp": the layered circles of 687 and 688.
constexpr const char* kLayeredCircle1[] = {"effect\\\xb8\xb6\xb9\xfd\xc1\xf8" "1-1.bmp", "effect\\\xb8\xb6\xb9\xfd\xc1\xf8" "1-2.bmp",
                                           "effect\\\xb8\xb6\xb9\xfd\xc1\xf8" "1-3.bmp"};
// Used by 688 by index and not through Texts, since the first numbers of its three calls are 4, 14
// and 4, which no single step can give. Row 687 does the same with kLayeredCircle1. The literals
// are split before the digit so that it is not read as part of the escape.
constexpr const char* kLayeredCircle2[] = {"effect\\\xb8\xb6\xb9\xfd\xc1\xf8" "2-1.bmp", "effect\\\xb8\xb6\xb9\xfd\xc1\xf8" "2-2.bmp",
                                           "effect\\\xb8\xb6\xb9\xfd\xc1\xf8" "2-3.bmp"};

// One call for each of `count` texts, the first argument stepping by `step`.
constexpr EffectCall Texts(EffectRoutine routine, const char* const* texts, uint8_t count, int16_t a, int16_t b,
                           int16_t step = 0) {
    // Call number i takes texts[i] and a + i * step, while b stays as it is. Row 650 gives
    // kMjinCircles with a step of 1, so "effect\\mjin2.tga" goes with 0 and "effect\\mjin.tga"
    // with 1. The single text is null because the list takes its place. The array's length is not
    // known here, so `count` must not exceed what is left from the pointer on.
    return {routine, nullptr, {a, b, 0, 0}, step, count, texts};
}

// Rows whose turns, shakes, poses, popups and messages are the effect's own
// code carry their sounds, calls and bits here.
constexpr AroundStep kAroundSteps[] = {
    {221, {}, {CallT(SR::LaunchPrim13, nullptr, 10, 50)}, NoOwnerStep(), kCallsFirst, false, false},
    {226, {}, {CallT(SR::ProcessEffect226Part2, nullptr, 0, 0), Call(SR::ProcessEffect226, 0)}, NoOwnerStep(),
     kCallsFirst, false, false},
    {227, {Wave(0, WP::WithCopy, "effect\\EF_Bash.wav"), Wave(35, WP::WithCopy, "effect\\rog_intimidate.wav")},
     {Call(SR::ProcessEffect227, 0, nullptr, 20)}, NoOwnerStep(), kCallsFirst, false, false},
    {244, {}, {Call(SR::ProcessEffectGroup52), Call(SR::ProcessEffect244)}, NoOwnerStep(), kCallsFirst, false, false},
    {248, {}, {Call(SR::ProcessEffect248, 0, "effect\\ring_yellow.tga"), Call(SR::UpdateStrAnimation)}, NoOwnerStep(),
     kCallsFirst, false, true},
    {253, {Wave(0, WP::WithCopy, kDrawInWave, -80)}, {Call(SR::ProcessEffect253, 2, "effect\\ring_blue.tga")},
     NoOwnerStep(), kCallsFirst, false, false},
    {262, {}, {Call(SR::ProcessEffect262, 0, "effect\\alpha_center.tga", 20)}, NoOwnerStep(), kCallsFirst, false,
     false},
    {266, {}, {Call(SR::ProcessEffect262, 1, "effect\\lens1.tga", 24)}, NoOwnerStep(), kCallsFirst, false, false},
    {274, {Wave(0, WP::WithCopy, "effect\\rog_steal coin.wav")}, {Call(SR::ProcessEffect274, 0, "effect\\coin_a.bmp",
     30)}, NoOwnerStep(), kCallsFirst, false, false},
    {275, {Wave(20, WP::WithCopy, "effect\\rog_back stap.wav")}, {Call(SR::ProcessEffect264, 0, nullptr, 20)},
     NoOwnerStep(), kCallsFirst, false, false},
    {276, {}, {Call(SR::ProcessEffect276, 2, "effect\\lens2.tga", 20)}, NoOwnerStep(), kCallsFirst, false, false},
    {300, {Wave(0, WP::WithCopy, "apocalips_attack.wav")}, {Call(SR::ProcessEffect300, 30), Call(SR::ProcessEffect300,
     60)}, NoOwnerStep(), kCallsFirst, false, false},
    {303, {}, {Call(SR::ProcessEffect303, 0), Call(SR::ProcessEffect303, 1)}, Tint(20, 120, kBitGlow, 255, 255, 150),
     kCallsFirst, false, false},
    {338, {}, {CallEach(SR::ProcessEffect338, nullptr, 0, 4, 0)}, NoOwnerStep(), kCallsFirst, false, false},
    // The heart: twenty small rings on the first frame.
    {343, {Wave(0, WP::WithCopy, kBeginSpellWave)}, {Call(SR::ProcessEffect343, 0, "effect\\ring_red.tga")},
     NoOwnerStep(), kCallsFirst, false, false},
    {348, {}, {Call(SR::ProcessEffectGroup348), Call(SR::ProcessEffect348, 0,
     "effect\\white02.bmp", 80)}, NoOwnerStep(), kCallsFirst, false, false},
    Waterfall(349),
    Waterfall(350),
    Waterfall(351),
    Waterfall(352),
    Waterfall(353),
    Waterfall(354),
    Waterfall(355),
    Waterfall(356),
    {361, {Wave(20, WP::WithCopy, kQigongWave)}, {Call(SR::ProcessEffect361, 0)}, Tint(0, 10, kBitAdditive, 255, 0,
     255), kOwnerFirst, false, false},
    {365, {Wave(3, WP::WithCopy, "effect\\\xc7\xc1\xb7\xb9\xbc\xc5.wav")}, {Call(SR::ProcessEffect365Part2, 0,
     "effect\\cross_old.bmp"), CallT(SR::ProcessEffect365, "effect\\explosive_1_128.bmp", -28, 0)}, NoOwnerStep(),
     kCallsFirst, false, false},
    {366, {Wave(22, WP::WithCopy, "effect\\\xbc\xbc\xc5\xa9\xb8\xae\xc6\xc4\xc0\xcc\xbd\xba.wav")},
     {CallEach(SR::ProcessEffect366, "effect\\alpha_center.tga", 0, 5, 0)}, Tint(20, 40, kBitGlow, 255, 200, 200),
     kCallsFirst, false, false},
    {368, {}, {}, Tint(0, kEveryFrame, kBitAdditive, 255, 100, 100), kCallsFirst, false, false},
    {376, {}, {Call(SR::ProcessEffect330, 2)}, Tint(10, 20, kBitGlow, 255, 120, 50), kCallsFirst, false, false},
    {377, {Wave(5, WP::WithCopy, "effect\\mon_\xb8\xcd\xb7\xe6\xb0\xfa\xb0\xad.wav")}, {CallEach(SR::ProcessEffect366,
     "effect\\alpha_center.tga", 0, 8, 2)}, {5, 35, kBitAdditive, 0, 1, 0, OwnerColour::None, {}, {}}, kCallsFirst,
     false, false},
    {378, {}, {Call(SR::ProcessEffect378)}, Tint(55, 65, kBitAdditive, 100, 100, 255), kCallsFirst, false, false},
    {379, {}, {}, NoOwnerStep(), kCallsFirst, false, false},
    {380, {Wave(25, WP::WithCopy, "effect\\\xb8\xc5\xc1\xf7 \xc5\xa9\xb7\xa1\xbd\xac.wav")}, {},
     {30, 60, kBitAdditive, 0, 1, 0, OwnerColour::None, {}, {}}, kCallsFirst, false, false},
    {381, {}, {Call(SR::ProcessEffectGroup348), Call(SR::ProcessEffect348, 0,
     "effect\\white02.bmp", 80)}, NoOwnerStep(), kCallsFirst, false, false},
    {383, {}, {Call(SR::ProcessEffect383, 0)}, NoOwnerStep(), kCallsFirst, false, false},
    {384, {Wave(0, WP::WithCopy, "effect\\\xbc\xd2\xbf\xef \xc3\xbc\xc0\xce\xc1\xf6.wav")},
     {Call(SR::ProcessEffect384)}, NoOwnerStep(), kCallsFirst, false, false},
    {385, {}, {}, Tint(40, 70, kBitAdditive, 200, 150, 50), kCallsFirst, false, false},
    {386, {Wave(0, WP::WithCopy, "effect\\hunter_detecting.wav")}, {CallEach(SR::ProcessEffect366,
     "effect\\alpha_center.tga", 0, 12, 3)}, NoOwnerStep(), kCallsFirst, false, false},
    {387, {}, {}, {30, 50, 0, kBitAdditive, 10, 5, OwnerColour::None, {}, {}}, kCallsFirst, false, false},
    {388, {Wave(30, WP::WithCopy, "effect\\\xbb\xfe\xc7\xc1\xbd\xb4\xc6\xc3.wav")}, {Call(SR::ProcessEffect388)},
     NoOwnerStep(), kCallsFirst, false, false},
    // Its sound comes after its call.
    {389, {Wave(0, WP::WithCopy, "effect\\\xc0\xa9\xb5\xe5\xbf\xf6\xc5\xa9.wav")}, {Call(SR::ProcessEffect389, 0)},
     Tint(5, 25, kBitAdditive, 220, 250, 220), kCallsFirst, false, false, 1, true},
    {393, {Wave(30, WP::WithCopy, "effect\\\xbe\xd6\xb7\xce\xbf\xec \xb9\xdf\xc4\xad.wav")},
     {Call(SR::ProcessEffect393)}, NoOwnerStep(), kCallsFirst, false, false},
    {394, {}, {{SR::ProcessEffect346, "effect\\fire_ivy.bmp", {0, 1, 0, 0}, 9, 5}}, NoOwnerStep(), kCallsFirst, false,
     false},
    {395, {Wave(0, WP::WithCopy, "effect\\\xbc\xd2\xbf\xef \xc3\xbc\xc0\xce\xc1\xf6.wav")},
     {Call(SR::ProcessEffect395)}, NoOwnerStep(), kCallsFirst, false, false},
    {396, {}, {}, Tint(0, kEveryFrame, kBitAdditive | kBitGlow, 255, 89, 182), kCallsFirst, false, false},
    {399, {Wave(0, WP::WithCopy, "effect\\\xc7\xec\xb5\xe5 \xc5\xa9\xb7\xaf\xbd\xac.wav")},
     {CallEach(SR::ProcessEffect366, "effect\\alpha_center.tga", 0, 6, 4)}, Tint(20, 50, kBitGlow, 255, 255, 200),
     kCallsFirst, false, false},
    {400, {Wave(22, WP::WithCopy, "effect\\\xba\xf1\xc6\xae \xc1\xb6\xc0\xce\xc6\xae.wav")},
     {CallEach(SR::ProcessEffect366, "effect\\alpha_center.tga", 0, 6, 5)}, Tint(20, 50, kBitGlow, 255, 255, 255),
     kCallsFirst, false, false},
    {401, {Every(20, 10, 5, WP::WithCopy, "effect\\EF_NapalmBeat.wav")}, {}, NoOwnerStep(), kCallsFirst, false, false},
    {402, {}, {Call(SR::ProcessEffect389, 1)}, Tint(5, 65, kBitAdditive, 250, 250, 200), kCallsFirst, false, false},
    {403, {Wave(25, WP::WithCopy, "effect\\swordman_provoke.wav")}, {}, NoOwnerStep(), kCallsFirst, false, false},
    {408, {Wave(0, WP::WithCopy, "effect\\EF_Blessing.wav")}, {{SR::ProcessEffect408, "effect\\fire_ivy.bmp", {0, 0,
     0, 0}, 9, 5}}, NoOwnerStep(), kCallsFirst, false, false},
    {409, {Wave(0, WP::WithCopy, "effect\\\xb8\xde\xc5\xd7\xbf\xc0 \xbe\xee\xbd\xe4\xc6\xae.wav")},
     {{SR::ProcessEffect409, nullptr, {0, 0, 0, 0}, 45, 8}}, Tint(0, 10, kBitAdditive, 255, 0, 255), kOwnerFirst,
     false, false},
    {411, {}, {Call(SR::ProcessEffect411Part2, 0, "effect\\whitelight.tga", 30), Call(SR::ProcessEffect411, 0)},
     NoOwnerStep(), kCallsFirst, false, false},
    {413, {Wave(5, WP::WithCopy, kAxeKickWave)}, {}, NoOwnerStep(), kCallsFirst, false, false},
    {415, {Wave(17, WP::WithCopy, "effect\\EF_hit2.wav"), Wave(25, WP::WithCopy, "effect\\EF_hit4.wav")}, {},
     NoOwnerStep(), kCallsFirst, false, false},
    {432, {Wave(25, WP::WithCopy, "effect\\T_\xc0\xfc\xb1\xe2.wav")}, {CallT(SR::ProcessEffect432, nullptr, 0, 0),
     CallT(SR::ProcessEffect432, nullptr, 0, 180)}, NoOwnerStep(), kCallsFirst, false, false},
    {435, {Wave(5, WP::WithCopy, kWhirlKickWave)},
     {Call(SR::ProcessEffect435, 0, "effect\\storm2.tga"), Call(SR::ProcessEffect389, 2),
      Call(SR::ProcessEffect389, 3)},
     NoOwnerStep(), kCallsFirst, false, false},
    {437, {}, {Call(SR::ProcessEffect436, 0, "effect\\white02.bmp"), Call(SR::ProcessEffect437, 0,
     "effect\\ring_blue.tga")}, NoOwnerStep(), kCallsFirst, false, false},
    {438, {Wave(0, WP::WithCopy, "effect\\T_\xb8\xb6\xb9\xfd\xb9\xdd\xbb\xe7.wav")}, {Call(SR::ProcessEffect438, 0,
     "effect\\cloud11.tga")}, NoOwnerStep(), kCallsFirst, false, false},
    {439, {}, {Call(SR::ProcessEffect439, 0), Call(SR::ProcessEffect439, 1)}, NoOwnerStep(), kCallsFirst, false,
     false, 4},
    {444, {Wave(0, WP::WithCopy, "effect\\T_\xc8\xbf\xb0\xfa\xc0\xbd" "1.wav")}, {Call(SR::ProcessEffect444, 0),
     Call(SR::ProcessEffect444, 45)}, NoOwnerStep(), kCallsFirst, false, false},
    {445, {Wave(30, WP::WithCopy, kDodgeWave)}, {}, NoOwnerStep(), kCallsFirst, false, false},
    {450, {}, {CallT(SR::ProcessEffect226Part2, nullptr, 0, 1), Call(SR::ProcessEffect226, 1)}, NoOwnerStep(),
     kCallsFirst, false, false},
    {457, {Wave(5, WP::WithCopy, kFlyingKickWave)}, {}, NoOwnerStep(), kCallsFirst, false, false},
    {459, {},
     {Call(SR::ProcessEffect435, 1, "effect\\storm2.tga"), Call(SR::ProcessEffect389, 2),
      Call(SR::ProcessEffect389, 3)},
     NoOwnerStep(), kCallsFirst, false, false},
    {460, {Wave(5, WP::WithCopy, "ice_titan_attack.wav")}, {Call(SR::ProcessEffect435, 6, "effect\\storm2.tga"),
     Call(SR::ProcessEffect389, 2), Call(SR::ProcessEffect389, 3)}, NoOwnerStep(), kCallsFirst, false, false},
    {461, {}, {Call(SR::ProcessEffect435, 3, "effect\\storm2.tga"), Call(SR::ProcessEffect389, 2),
     Call(SR::ProcessEffect389, 3)}, NoOwnerStep(), kCallsFirst, false, false},
    {462, {Wave(15, WP::WithCopy, kEvadeWave)}, {Call(SR::ProcessEffect411Part2, 1, "effect\\whitelight.tga", 30)},
     NoOwnerStep(), kCallsFirst, false, false},
    {463, {Wave(15, WP::WithCopy, kEvadeWave)}, {Call(SR::ProcessEffect411Part2, 1, "effect\\whitelight.tga", 30)},
     NoOwnerStep(), kCallsFirst, false, false},
    {464, {Wave(0, WP::WithCopy, "effect\\REVERBERATION.wav")}, {Call(SR::ProcessEffect435, 11, "effect\\storm2.tga"),
     Call(SR::ProcessEffect389, 2), Call(SR::ProcessEffect389, 3)}, NoOwnerStep(), kCallsFirst, false, false},
    {465, {}, {Call(SR::ProcessEffect435, 2, "effect\\storm2.tga"), Call(SR::ProcessEffect389, 2),
     Call(SR::ProcessEffect389, 3)}, NoOwnerStep(), kCallsFirst, false, false},
    {466, {Wave(5, WP::WithCopy, kSpinKickWave)}, {}, NoOwnerStep(), kCallsFirst, false, false},
    // The owner's draw mode of the row comes before the routine calls.
    {488, {Wave(5, WP::WithCopy, kCosyMagicWave)},
     {Call2(SR::ProcessEffect488, "effect\\ring_blue.tga", 4, 0),
      Call2(SR::ProcessEffect488, "effect\\ring_blue.tga", 4, 1)},
     NoOwnerStep(), kCallsFirst, false, false},
    {493, {}, {Call(SR::ProcessEffect493)}, Flicker(0, 80, 255, 0, 255), kCallsFirst, false, false},
    {495, {Every(1, 10, 4, WP::WithCopy, "effect\\\xba\xb9\xc8\xa3\xb0\xdd.wav")}, {CallT(SR::ProcessEffect495,
     "effect\\shield.bmp", 5), CallT(SR::ProcessEffect495, "effect\\sword.bmp", 9)}, NoOwnerStep(), kCallsFirst,
     false, false, 4},
    {496, {}, {Call(SR::ProcessEffect496, 0, "effect\\a01.bmp")}, Flicker(10, 30, 250, 250, 250), kCallsFirst, false,
     false},
    {500, {}, {}, Flicker(0, 30, 0, 0, 255, kBitGlow), kCallsFirst, false, false},
    {501, {Wave(0, WP::WithCopy, kBeginSpellWave)}, {}, NoOwnerStep(), kCallsFirst, false, false},
    {502, {Wave(0, WP::WithCopy, kBeginSpellWave)}, {}, Flicker(0, 140, 250, 250, 100, kBitGlow), kCallsFirst, false,
     false},
    {503, {Wave(0, WP::NoCopy, "effect\\T_\xc4\xb3\xbd\xba\xc6\xc3.wav"), Wave(145, WP::NoCopy,
     "effect\\T_\xbf\xb5\xc8\xa5.wav", -50)}, {Call(SR::ProcessEffect503Part2, 0, "effect\\whitelight.tga"),
     Call(SR::ProcessEffect503)}, NoOwnerStep(), kCallsFirst, true, false},
    {505, {Wave(0, WP::NoCopy, "effect\\priest_suffragium.wav")}, {}, Flicker(10, 35, 250, 250, 100), kCallsFirst,
     false, false},
    // Its shake and sound on frame 44 come after the calls.
    {512, {}, {Call(SR::ProcessEffect439, 10), Call(SR::ProcessEffect439, 11)}, Tint(20, 100, kBitGlow, 255, 255, 150),
     kCallsFirst, false, false, 4},
    {518, {Wave(30, WP::WithCopy, "effect\\wizard_fire_pillar_b.wav")}, {Call(SR::ProcessEffect518, 0,
     "effect\\whitelight.tga", 4)}, NoOwnerStep(), kCallsFirst, false, false},
    {521, {}, {}, Flicker(10, 50, 255, 0, 0, kBitGlow), kCallsFirst, false, false},
    {537, {}, {Call(SR::ProcessEffect537, 33, "effect\\ring_black.tga")}, NoOwnerStep(), kCallsFirst, false, false},
    {538, {}, {}, Flicker(0, 30, 0, 255, 0, kBitGlow), kCallsFirst, false, false},
    {543, {}, {Call(SR::ProcessEffect543, 1, "effect\\white02.bmp")}, NoOwnerStep(), kCallsFirst, false, false},
    {547, {Wave(10, WP::WithCopy, "effect\\T_\xb9\xd9\xb6\xf7\xb8\xb6\xb9\xfd.wav")}, {Call(SR::ProcessEffect547, 0,
     "effect\\270\xb9\xd9\xb6\xf7.tga")}, NoOwnerStep(), kCallsFirst, false, false},
    {553, {Knock("effect\\T_\xb3\xaf\xb6\xf3\xc2\xf7\xb1\xe2.wav")}, {Call(SR::ProcessEffect553, 0,
     "effect\\270\xb9\xd9\xb6\xf7.tga"), Call(SR::ProcessEffect553, 1, "effect\\270\xb9\xd9\xb6\xf7.tga")},
     NoOwnerStep(), kCallsFirst, false, false},
    {555, {Wave(0, WP::WithCopy, "effect\\T_\xbf\xa1\xb3\xca\xc1\xf6\xb9\xe6\xc3\xe2.wav")},
     {Call(SR::ProcessEffect551, 1)}, NoOwnerStep(), kCallsFirst, false, false},
    {563, {}, {}, NoOwnerStep(), kCallsFirst, false, false},
    {572, {Wave(10, WP::WithCopy, "effect\\T_\xb5\xfb\xb5\xed\xc7\xd1\xb8\xb6\xb9\xfd.wav")},
     {Call(SR::ProcessEffect543, 3, "effect\\white02.bmp")}, NoOwnerStep(), kCallsFirst, false, false},
    {584, {Wave(5, WP::WithCopy, "effect\\\xc7\xae\xb9\xf6\xbd\xba\xc5\xcd.wav")}, {Call(SR::ProcessEffectGroup570,
     8)}, NoOwnerStep(), kCallsFirst, false, false},
    // Two calls on frame 15 only.
    {590, {}, {{SR::ProcessEffect590, nullptr, {0, 0, 0, 0}, 0, 1, nullptr, 0, 15},
               {SR::ProcessEffect590, nullptr, {45, 0, 0, 0}, 0, 1, nullptr, 0, 15}},
     NoOwnerStep(), kCallsFirst, false, false},
    {599, {Wave(5, WP::NoCopy, kBeginSpellWave)}, {}, Flicker(5, 25, 250, 250, 100), kCallsFirst, false, false},
    {602, {Wave(20, WP::WithCopy, "effect\\ef_hit6.wav")}, {}, {21, kEveryFrame, 0, 0, 1, 0, OwnerColour::EvenOdd,
     {250, 50, 50}, {255, 255, 255}}, kCallsFirst, false, false},
    {605, {}, {}, NoOwnerStep(), kCallsFirst, false, false},
    {610, {Wave(0, WP::WithCopy, "_heal_effect.wav")}, {Call(SR::ProcessEffectGroup348)},
     NoOwnerStep(), kCallsFirst, false, false},
    {611, {Wave(0, WP::WithCopy, "caramel_die.wav")}, {Call(SR::ProcessEffectGroup348)},
     NoOwnerStep(), kCallsFirst, false, false},
    // One wind a level, in two kinds by turns.
    {621, {Wave(0, WP::WithCopy, "effect\\\xc7\xb3\xc0\xce.wav")},
     {{SR::ProcessEffect621, "effect\\270\xb9\xd9\xb6\xf7.tga", {0, 0, 0, 0}, 1, 0, nullptr, 0, -1, 2}}, NoOwnerStep(),
     kCallsFirst, false, false},
    {623, {Wave(28, WP::WithCopy, "effect\\\xc7\xc7\xbe\xee\xbd\xcc\xbc\xa6.wav")}, {Call(SR::ProcessEffect439, 20),
     Call(SR::ProcessEffect439, 21)}, NoOwnerStep(), kCallsFirst, false, false, 4},
    {624, {Wave(1, WP::WithCopy, "effect\\t_\xb9\xd9\xb6\xf7\xb9\xe6\xc3\xe2.wav")}, {Call(SR::ProcessEffect624, 0,
     "effect\\270\xb9\xd9\xb6\xf7.tga")}, NoOwnerStep(), kCallsFirst, false, false},
    {627, {Wave(21, WP::WithCopy, "effect\\\xb5\xf0\xbd\xba\xbe\xcf.wav")},
     {Texts(SR::ProcessEffect495, kDisarmItems, 4, 5, 0)},
     NoOwnerStep(), kCallsFirst, false, false},
    {628, {Wave(0, WP::WithCopy, "effect\\\xb4\xf5\xbd\xba\xc6\xae\xbc\xa6.wav")}, {CallEach(SR::ProcessEffect366,
     "effect\\alpha_center.tga", 0, 6, 5)}, NoOwnerStep(), kCallsFirst, false, false},
    {630, {Wave(0, WP::WithCopy, "effect\\\xb1\xd7\xb8\xb2\xc0\xda\xba\xa3\xb1\xe2.wav")},
     {Call(SR::ProcessEffectGroup570, 15)}, NoOwnerStep(), kCallsFirst, false, false},
    {632, {Wave(0, WP::WithCopy, "effect\\\xbe\xc8\xb0\xb3\xba\xa3\xb1\xe2.wav")}, {Call(SR::ProcessEffectGroup570,
     17)}, NoOwnerStep(), kCallsFirst, false, false},
    {633, {Wave(0, WP::WithCopy, "effect\\\xc0\xcf\xbc\xb6.wav")}, {Call(SR::ProcessEffectGroup570, 18)},
     NoOwnerStep(), kCallsFirst, false, false},
    {637, {Wave(10, WP::WithCopy, kDesperadoWave)}, {Call(SR::ProcessEffectGroup570, 20)}, NoOwnerStep(), kCallsFirst,
     false, false},
    {643, {Wave(20, WP::WithCopy, "effect\\\xb7\xa1\xc7\xc7\xb5\xe5\xbb\xfe\xbf\xf6.wav")},
     {Call(SR::ProcessEffectGroup570, 26)}, NoOwnerStep(), kCallsFirst, false, false},
    {644, {Wave(0, WP::WithCopy, "effect\\\xb8\xc5\xc1\xf6\xc4\xc3\xba\xed\xb8\xb4.wav")},
     {Call(SR::ProcessEffectGroup570, 27)}, NoOwnerStep(), kCallsFirst, false, false},
    {648, {Wave(25, WP::ListenerWithCopy, "effect\\\xc6\xae\xb8\xae\xc7\xc3\xbe\xd7\xbc\xc7.wav")},
     {Call(SR::ProcessEffectGroup570, 30)}, NoOwnerStep(), kCallsFirst, false, false},
    {650, {}, {Texts(SR::ProcessEffect650Part2, kMjinCircles, 2, 0, 0, 1),
               Call(SR::ProcessEffect650Part3, 0, "effect\\pikapika2.bmp"),
               Call(SR::ProcessEffect650, 0, "effect\\ring_blue.tga")}, NoOwnerStep(), kCallsFirst, false, false},
    {652, {Wave(0, WP::WithCopy, "effect\\EF_hit2.wav")}, {}, NoOwnerStep(), kCallsFirst, false, false},
    {653, {}, {}, NoOwnerStep(), kCallsFirst, false, false},
    {654, {}, {}, NoOwnerStep(), kCallsFirst, false, false},
    {666, {Wave(0, WP::WithCopy, "effect\\earth_quake.wav")}, {Call(SR::ProcessEffectGroup570, 31)}, NoOwnerStep(),
     kCallsFirst, false, false},
    // Its sound comes after its call.
    {676, {Wave(10, WP::WithCopy, "effect\\EF_DecAgility.wav")}, {Call(SR::ProcessEffectGroup348)}, NoOwnerStep(),
     kCallsFirst, false, false, 1, true},
    {687, {}, {Call(SR::ProcessEffect650Part2, 4, kLayeredCircle1[0]), Call(SR::ProcessEffect650Part2, 14,
               kLayeredCircle1[1]), Call(SR::ProcessEffect650Part2, 4, kLayeredCircle1[2])}, NoOwnerStep(),
     kCallsFirst, false, false},
    {688, {}, {Call(SR::ProcessEffect650Part2, 4, kLayeredCircle2[0]), Call(SR::ProcessEffect650Part2, 14,
               kLayeredCircle2[1]), Call(SR::ProcessEffect650Part2, 4, kLayeredCircle2[2])}, NoOwnerStep(),
     kCallsFirst, false, false},
    {718, {}, {Call(SR::ProcessEffect138, 1), Call(SR::ProcessEffect718, 11, "effect\\ring_white.tga", 3)},
     NoOwnerStep(), kCallsFirst, false, false},
    {720, {Wave(20, WP::WithCopy, kQigongWave)}, {Call(SR::ProcessEffect361, 1)},
     Tint(0, 10, kBitAdditive, 205, 205, 0), kOwnerFirst, false, false},
    {722, {}, {Call(SR::ProcessEffect119, 7), Call(SR::UpdateStrAnimation)}, NoOwnerStep(), kCallsFirst, false,
     false},
    {723, {Wave(0, WP::NoCopy, "hundred.wav")}, {Call(SR::ProcessEffect267, 12)}, NoOwnerStep(), kCallsFirst, true,
     false},
    {724, {Wave(1, WP::WithCopy, "effect\\wl_siennaexecrate.wav")}, {Call(SR::ProcessEffect119, 8)},
     NoOwnerStep(), kCallsFirst, false, false},
    {726, {Wave(10, WP::WithCopy, "effect\\t_\xbf\xa1\xb3\xca\xc1\xf6\xb9\xe6\xc3\xe2.wav")},
     {Call(SR::ProcessEffect726, 0, "effect\\freeze_a.bmp"), Call(SR::ProcessEffect726Part2, 1, "")}, NoOwnerStep(),
     kCallsFirst, false, false},
    {733, {Wave(20, WP::WithCopy, kQigongWave)}, {Call(SR::ProcessEffect361, 1)},
     Tint(0, 10, kBitAdditive, 155, 155, 255), kOwnerFirst, false, false},
    // The additive bit on even frames only, the colour on every one.
    {750, {}, {Call(SR::ProcessEffect153)},
     {10, 40, 0, kBitAdditive, 2, 1, OwnerColour::Fixed, {155, 155, 255}, {}}, kOwnerFirst, false, true},
    {753, {Wave(1, WP::NoCopy, "effect\\\xbb\xfe\xc7\xc1\xbd\xb4\xc6\xc3.wav")}, {Call(SR::ProcessEffect331, 1,
     "effect\\white02.bmp"), Call(SR::ProcessEffect435, 8, "effect\\storm2.tga")}, NoOwnerStep(), kCallsFirst, false,
     false},
    // The glass walls: their companion first, then the walls, whose end
    // ends the effect (754 only).
    {754, {}, {Call(SR::ProcessEffect754Part2), Call2(SR::ProcessEffect754, kAlphaDownTexture, 0, 0)}, NoOwnerStep(),
     kCallsFirst, false, true},
    {768, {}, {}, Flicker(0, 30, 255, 0, 255, kBitGlow), kCallsFirst, false, false},
    {769, {Knock("effect\\T_\xb3\xaf\xb6\xf3\xc2\xf7\xb1\xe2.wav")}, {}, NoOwnerStep(), kCallsFirst, false, false},
    {770, {Every(1, 10, 4, WP::WithCopy, "effect\\\xba\xb9\xc8\xa3\xb0\xdd.wav")},
     {Texts(SR::ProcessEffect495, kWeaponRain, 8, 5, 0)},
     NoOwnerStep(), kCallsFirst, false, false},
    {771, {Wave(1, WP::Listener, "effect\\assasin_enchantpoison.wav"), Wave(1, WP::Listener,
     "effect\\EF_PoisonAttack.wav")}, {}, NoOwnerStep(), kCallsFirst, false, false},
    {775, {Wave(0, WP::WithCopy, kBeginSpellWave)}, {}, NoOwnerStep(), kCallsFirst, false, false},
    {776, {Wave(45, WP::Listener, kDesperadoWave)}, {}, NoOwnerStep(), kCallsFirst, false, false},
    {777, {}, {Call(SR::ProcessEffect456, 2)}, Flicker(0, 60, 155, 155, 255, kBitGlow), kOwnerFirst, false, false},
    {779, {}, {Call(SR::ProcessEffect456, 3)}, Flicker(0, 60, 155, 155, 255, kBitGlow), kOwnerFirst, false, false},
    {781, {Wave(5, WP::WithCopy, "effect\\MAGNETICFIELD.wav")}, {CallT(SR::ProcessEffect781, nullptr, 0, 0),
     CallT(SR::ProcessEffect781, nullptr, 0, 180)}, NoOwnerStep(), kCallsFirst, false, false},
    {782, {}, {Call(SR::ProcessEffect496, 0, "effect\\\xbc\xba\xc3\xbc\xb0\xad\xba\xb9.tga")}, Flicker(10, 30, 250,
     250, 0), kCallsFirst, false, false},
    {786, {}, {Call(SR::ProcessEffect119, 5), Call(SR::ProcessEffectGroup348)},
     Flicker(10, 90, 250, 250, 250), kOwnerFirst, false, false},
    {791, {Wave(0, WP::Listener, "ice_titan_attack.wav")}, {Call(SR::ProcessEffect791, 0, nullptr, 3)}, Flicker(6, 40,
     0, 0, 255, kBitGlow), kOwnerFirst, false, false},
    {794, {Wave(0, WP::Listener, "effect\\INFRAREDSCAN.wav")}, {CallT(SR::ProcessEffect794, nullptr, 0, 0),
     CallT(SR::ProcessEffect794, nullptr, 0, 1)}, NoOwnerStep(), kCallsFirst, false, false},
    {797, {Wave(0, WP::Listener, "effect\\wl_siennaexecrate.wav")}, {Call(SR::ProcessEffectGroup570, 60)},
     NoOwnerStep(), kCallsFirst, false, false},
    {799, {Wave(6, WP::Listener, "effect\\wl_stasis.wav")}, {Texts(SR::ProcessEffect365, kThunderBalls, 6, -10, 3, -4)},
     Flicker(6, 40, 0, 0, 255), kOwnerFirst, false, false},
    {802, {Wave(6, WP::Listener, "effect\\wl_whiteimprison.wav")}, {Call(SR::ProcessEffect374, 20,
     "effect\\alpha_down.tga"), Call(SR::ProcessEffect374, 21, "effect\\alpha_down.tga")}, NoOwnerStep(), kCallsFirst,
     false, false},
    {804, {}, {Call(SR::ProcessEffect804, 4), Call(SR::ProcessEffect804Part2, 10, "effect\\ring_red.tga", 7)},
     NoOwnerStep(), kCallsFirst, false, false},
    {805, {Wave(0, WP::Listener, kBeginSpellWave)}, {CallT(SR::ProcessEffect805, "effect\\ring_white.tga", 25, 0),
     CallT(SR::ProcessEffect805, "effect\\ring_white.tga", 45, 0)}, {0, kEveryFrame, 0, kBitAdditive, 5, 2,
     OwnerColour::Random, {}, {}}, kOwnerFirst, false, false},
    {807, {Wave(0, WP::WithCopy, "effect\\EF_Bash.wav"), Wave(35, WP::NoCopy, "effect\\rog_intimidate.wav")},
     {Call(SR::ProcessEffect227, 3, nullptr, 20)}, NoOwnerStep(), kCallsFirst, false, false},
    {810, {Wave(25, WP::NoCopy, "effect\\triangle.wav")}, {Call(SR::ProcessEffect227, 4, nullptr, 10)}, NoOwnerStep(),
     kCallsFirst, false, false},
    // Black and white in turn without a bit; the state colour from frame
    // 61 is the effect's own code.
    {812, {}, {Call(SR::ProcessEffect119, 6)},
     {6, 60, 0, 0, 1, 0, OwnerColour::EvenOdd, {0, 0, 0}, {255, 255, 255}}, kOwnerFirst, false, false},
    // The box falls a little smaller.
    {820, {Every(1, 10, 4, WP::WithCopy, "effect\\\xba\xb9\xc8\xa3\xb0\xdd.wav")},
     {Texts(SR::ProcessEffect495, kTrinketRain, 6, 5, 1), Texts(SR::ProcessEffect495, kTrinketRain + 6, 1, 4, 1),
      Texts(SR::ProcessEffect495, kTrinketRain + 7, 1, 5, 1)},
     NoOwnerStep(), kCallsFirst, false, false},
    {822, {}, {Call(SR::ProcessEffect242, 4, "effect\\twirl.bmp"), Call(SR::ProcessEffect822, 0)}, NoOwnerStep(),
     kCallsFirst, false, false},
    {825, {Wave(1, WP::Listener, "effect\\dimension.wav")}, {Call(SR::ProcessEffect307, 13, "effect\\cloud11.tga"),
     Call(SR::ProcessEffect242, 4, "effect\\\xb1\xb8\xc3\xbc" "15.bmp"), Call(SR::ProcessEffect822, 0)},
     NoOwnerStep(), kCallsFirst, false, false},
    // The dust square and its ripples.
    {827, {}, {CallT(SR::ProcessEffect827, nullptr, 0, 0), Call(SR::ProcessEffect822, 1)}, NoOwnerStep(), kCallsFirst,
     false, false},
    {828, {}, {Call(SR::ProcessEffect242, 4, "effect\\bbbb.bmp"), Call(SR::ProcessEffect822, 2)}, NoOwnerStep(),
     kCallsFirst, false, false},
    // Three torch squares a third of a turn apart, and their ripples.
    {829, {}, {EffectCall{SR::ProcessEffect827, nullptr, {0, 1, 0, 0}, 120, 3}, Call(SR::ProcessEffect822, 2)},
     NoOwnerStep(), kCallsFirst, false, false},
    {830, {Wave(1, WP::Listener, kBeginSpellWave)}, {CallT(SR::ProcessEffect830, "", 45, 1),
     CallT(SR::ProcessEffect830, "", 25, 0)}, NoOwnerStep(), kCallsFirst, false, false},
    // The bubble cylinder and the twin rings under it.
    {831, {}, {Call(SR::ProcessEffectGroup831, 0), Call(SR::ProcessEffect831, 3, "effect\\cir0002.bmp")},
     NoOwnerStep(), kCallsFirst, false, false},
    {832, {}, {Call(SR::ProcessEffect832, 0, "effect\\ring_white.tga")}, {4, 52, 0, kBitAdditive | kBitGlow, 2, 1,
     OwnerColour::EvenOdd, {5, 5, 255}, {255, 255, 255}}, kOwnerFirst, false, false},
    {835, {}, {Call(SR::ProcessEffect439, 10), Call(SR::ProcessEffect439, 11)}, Tint(20, 100, kBitGlow, 255, 255, 150),
     kCallsFirst, false, false, 4},
    {847, {}, {Call(SR::ProcessEffect847, 1)}, Flicker(4, 90, 255, 89, 182), kOwnerFirst, false, false},
    {848, {}, {Call(SR::ProcessEffect847, 2)}, Flicker(4, 90, 182, 89, 255), kOwnerFirst, false, false},
    {864, {}, {Call(SR::ProcessEffect847, 2), Call(SR::ProcessEffect813, 6)}, Flicker(4, 90, 182, 89, 255),
     kOwnerFirst, false, false},
    {869, {Every(1, 10, 4, WP::WithCopy, "effect\\\xba\xb9\xc8\xa3\xb0\xdd.wav")}, {CallT(SR::ProcessEffect495,
     "effect\\melody_a.bmp", 6, 1), CallT(SR::ProcessEffect495, "effect\\melody_b.bmp", 6, 1)}, NoOwnerStep(),
     kCallsFirst, false, false, 2},
    // The bubble cylinder: two sets of walls, the second 20 fainter.
    {880, {}, {CallT(SR::ProcessEffect880, "", 45, 1), CallT(SR::ProcessEffect880, "", 25, 1)}, NoOwnerStep(),
     kCallsFirst, false, false},
    {881, {}, {Call(SR::ProcessEffect201, 2, "effect\\emp shock.tga"), Call(SR::ProcessEffect201, 3,
               "effect\\cir0002.bmp")}, NoOwnerStep(), kCallsFirst, false, false},
    {882, {Wave(10, WP::WithCopy, "effect\\LG_EXEEDBREAK.wav")}, {CallT(SR::ProcessEffect882,
     "effect\\alpha_center.tga", 0, 0, 40)}, NoOwnerStep(), kCallsFirst, false, false},
    {883, {}, {CallT(SR::ProcessEffect883, "effect\\ef_epitree.tga", 30), Call(SR::ProcessEffect754Part2),
     Call2(SR::ProcessEffect754, kAlphaDownTexture, 1, 0)}, NoOwnerStep(), kCallsFirst, false, false},
    {885, {Wave(5, WP::WithCopy, "effect\\mon_\xb8\xcd\xb7\xe6\xb0\xfa\xb0\xad.wav")}, {CallEach(SR::ProcessEffect366,
     "effect\\alpha_center.tga", 0, 8, 6)}, NoOwnerStep(), kCallsFirst, false, false},
    {886, {}, {Call(SR::ProcessEffectGroup223, 3, "effect\\ring_blue.tga")}, Tint(0, 30, kBitAdditive | kBitGlow, 0,
     0, 255), kCallsFirst, false, false},
    // Fewer while effects are reduced.
    {889, {Wave(5, WP::WithCopy, "effect\\mon_\xb8\xcd\xb7\xe6\xb0\xfa\xb0\xad.wav")},
     {{SR::ProcessEffect262, "effect\\alpha_center.tga", {2, 0, 0, 0}, 0, 20, nullptr, 6}}, NoOwnerStep(), kCallsFirst,
     false, false},
    {890, {}, {}, NoOwnerStep(), kCallsFirst, false, false},
    {894, {Wave(3, WP::WithCopy, nullptr)}, {CallT(SR::ProcessEffect365, "effect\\explosive_1_128.bmp", 0, 4)},
     NoOwnerStep(), kCallsFirst, false, false},
    {905, {Wave(3, WP::WithCopy, nullptr)}, {CallT(SR::ProcessEffect365, "effect\\explosive_1_128.bmp", 0, 10)},
     NoOwnerStep(), kCallsFirst, false, false},
    {906, {Wave(3, WP::WithCopy, "effect\\\xc7\xc1\xb7\xb9\xbc\xc5.wav"), Wave(25, WP::WithCopy,
     "effect\\LG_SHIELDPRESS.wav")}, {Call(SR::ProcessEffect365Part2, 0, "effect\\shield.bmp"),
     CallT(SR::ProcessEffect365, "effect\\explosive_1_128.bmp", -28, 0)}, NoOwnerStep(), kCallsFirst, false, false},
    {907, {Wave(26, WP::WithCopy, "effect\\LG_PINPOINTATTACK.wav")}, {CallT(SR::ProcessEffect495,
     "effect\\shield.bmp", 5, 7), CallT(SR::ProcessEffect495, "effect\\sword.bmp", 9, 7)}, {0, kEveryFrame, 0, 0x2, 4,
     2, OwnerColour::None, {}, {}}, kOwnerFirst, false, false, 4},
    {908, {Wave(0, WP::WithCopy, nullptr)}, {CallT(SR::ProcessEffect882, "effect\\alpha_center.tga", 1, 0, 40)},
     NoOwnerStep(), kCallsFirst, false, false},
    {909, {Wave(10, WP::WithCopy, "effect\\LG_BANDING.wav")}, {CallT(SR::ProcessEffect882, "effect\\alpha_center.tga",
     2, 0, 40)}, NoOwnerStep(), kCallsFirst, false, false},
    {910, {Wave(10, WP::WithCopy, "effect\\LG_INSPIRATION.wav")}, {CallT(SR::ProcessEffect882,
     "effect\\alpha_center.tga", 3, 0, 40)}, NoOwnerStep(), kCallsFirst, false, false},
    {928, {}, {Call(SR::ProcessEffect791, 0, nullptr, 3)}, Flicker(6, 40, 0, 0, 255, kBitGlow), kOwnerFirst, false,
     false},
    {930, {Wave(3, WP::WithCopy, "effect\\\xc7\xc1\xb7\xb9\xbc\xc5.wav"),
            Wave(22, WP::WithCopy, "effect\\S\xb9\xd9\xb7\xb9\xc6\xbc\xb8\xa3\xbd\xba\xc7\xc7\xbe\xee.wav")},
     {Texts(SR::ProcessEffect365Part2, kSpearRain, 3, 4, 0),
      CallT(SR::ProcessEffect365, "effect\\explosive_1_128.bmp", -28, 0)},
     NoOwnerStep(), kCallsFirst, false, false},
    {934, {}, {Call(SR::ProcessEffectGroup223, 4, "effect\\ring_white.tga")}, {10, 34, 0, kBitAdditive | kBitGlow, 4,
     2, OwnerColour::None, {}, {}}, kCallsFirst, false, false},
    {936, {}, {Call(SR::ProcessEffectGroup223, 4, "effect\\ring_red.tga")}, Tint(0, 30, kBitAdditive | kBitGlow, 255,
     0, 0), kCallsFirst, false, false},
    {937, {}, {Call(SR::ProcessEffectGroup223, 4, "effect\\ring_yellow.tga")}, Tint(0, 30, kBitAdditive | kBitGlow,
     255, 255, 0), kCallsFirst, false, false},
    {938, {}, {Call(SR::ProcessEffectGroup223, 4, "effect\\ring_brown.tga")}, Tint(0, 30, kBitAdditive | kBitGlow, 80,
     40, 0), kCallsFirst, false, false},
    {943, {}, {Call(SR::ProcessEffect832, 1, "effect\\ring_white.tga")}, {4, 52, 0, kBitAdditive | kBitGlow, 2, 1,
     OwnerColour::EvenOdd, {55, 255, 55}, {255, 255, 255}}, kOwnerFirst, false, false},
    {944, {Wave(1, WP::Listener, "effect\\\xb8\xc5\xc1\xf7 \xc5\xa9\xb7\xa1\xbd\xac.wav")},
     {Call(SR::ProcessEffect857, 0, "effect\\stone_part.bmp")}, NoOwnerStep(), kCallsFirst, false, false},
    {963, {}, {}, Tint(0, kEveryFrame, 0, 105, 105, 105), kCallsFirst, false, false},
    {970, {}, {Call(SR::ProcessEffect804, 4), Call(SR::ProcessEffect804Part2, 10, "effect\\ring_red.tga", 7)},
     NoOwnerStep(), kCallsFirst, false, false},
    {971, {}, {Call(SR::ProcessEffect804, 4), Call(SR::ProcessEffect804Part2, 10, "effect\\ring_red.tga", 7)},
     NoOwnerStep(), kCallsFirst, false, false},
    {972, {}, {Call(SR::ProcessEffect804, 4), Call(SR::ProcessEffect804Part2, 10, "effect\\ring_red.tga", 7)},
     NoOwnerStep(), kCallsFirst, false, false},
    {973, {}, {Call(SR::ProcessEffect804, 4), Call(SR::ProcessEffect804Part2, 10, "effect\\ring_red.tga", 7)},
     NoOwnerStep(), kCallsFirst, false, false},
    {1037, {}, {}, Tint(0, kEveryFrame, 0, 251, 200, 4), kCallsFirst, false, false},
    {1065, {}, {}, Tint(0, kEveryFrame, kBitAdditive, 255, 255, 255), kCallsFirst, false, false},
    {1082, {Wave(20, WP::WithCopy, kQigongWave)}, {Call(SR::ProcessEffect361, 2)},
     Tint(0, 10, kBitAdditive, 0, 255, 0), kOwnerFirst, false, false},
    // 1122 and 1131 start their count over before they reach the duration
    // of their id (the effect's own code).
    {1122, {}, {Call(SR::ProcessEffect757, 0, "effect\\emp shock.tga")}, NoOwnerStep(), kCallsFirst, false, false},
    {1131, {}, {}, Tint(0, kEveryFrame, kBitAdditive, 255, 255, 255), kCallsFirst, false, false},
    {1132, {Wave(0, WP::WithCopy, kDiamondBodyWave)}, {}, NoOwnerStep(), kCallsFirst, false, false},
    {1148, {}, {}, Tint(0, kEveryFrame, 0, 220, 150, 0), kCallsFirst, false, false},
    {1195, {Wave(0, WP::WithCopy, kBeginSpellWave)}, {}, NoOwnerStep(), kCallsFirst, false, false},
    {1206, {Knock("effect\\T_\xb3\xaf\xb6\xf3\xc2\xf7\xb1\xe2.wav")}, {Call(SR::ProcessEffect553, 4,
     "effect\\270\xb9\xd9\xb6\xf7.tga"), Call(SR::ProcessEffect553, 5, "effect\\270\xb9\xd9\xb6\xf7.tga")},
     NoOwnerStep(), kCallsFirst, false, false},
    {1207, {}, {Call(SR::ProcessEffect383, 1)}, NoOwnerStep(), kCallsFirst, false, false},
    {1208, {}, {Call(SR::ProcessEffect383, 2)}, NoOwnerStep(), kCallsFirst, false, false},
    {1209, {}, {}, {0, 60, kBitGlow, kBitAdditive, 2, 1, OwnerColour::EvenOdd, {155, 155, 255}, {50, 50, 50}},
     kCallsFirst, false, false},
    {1365, {Wave(5, WP::WithCopy, kWhirlKickWave)}, {}, NoOwnerStep(), kCallsFirst, false, false},
    {1545, {}, {}, Tint(0, 30, kBitAdditive | kBitGlow, 0, 0, 255), kCallsFirst, false, false},
};


// The key-frame rows: their sounds, then the animation step, whose false
// result ends the effect unless the row ignores it. The rows of the
// routine form (KeysR) move the effect to its owner on their sound frame.
constexpr EffectCall Call4(EffectRoutine routine, int16_t a, int16_t b, int16_t c, int16_t d) {
    // For a call that needs numbers beyond the second slot or none of the text handling. Row 669
    // is its one user, with {1, 255, 0, 0} for ProcessEffect669. Like the other single-call
    // helpers it makes one call a frame with a step of 0.
    return {routine, nullptr, {a, b, c, d}, 0, 1};
}
// The common key-frame row: up to three sounds and the animation. Sounds not given come from the
// defaults of EffectWave. Row 104 uses all three slots: one play on frame 0, two on 40 and 47, and
// one on 65. Repeats that fit one regular gap belong in a single Every, which leaves the other
// slots free.
constexpr AroundStep Keys(int16_t id, EffectWave a = {}, EffectWave b = {}, EffectWave c = {}) {
    // The last two flags are the ones in which the helpers below differ. The first makes the
    // effect follow its owner's place and is off here; the second lets a false result from the
    // animation end the effect and is on, so such an effect can finish before its duration.
    return {id, {a, b, c}, {Call(SR::UpdateStrAnimation)}, NoOwnerStep(), kCallsFirst, false, true};
}
// Goes through ProcessEffectGroup52 in place of UpdateStrAnimation and otherwise ends like Keys,
// on a false result. It has room for one sound. Rows without one, such as 569 or 603, leave the
// slot empty. Row 244 in the first table calls the same routine but with the end flag off, so it
// cannot be rewritten as one of these without changing when it ends.
constexpr AroundStep KeysR(int16_t id, EffectWave a = {}) {
    return {id, {a}, {Call(SR::ProcessEffectGroup52)}, NoOwnerStep(), kCallsFirst, false, true};
}
// The same call as Keys, but with the end flag off: the animation may report that it is over and
// the effect still goes on until something else ends it. Choosing between Keys and this one is
// thus a choice about lifetime, not about drawing, and swapping them shows only after the
// animation has run out.
constexpr AroundStep KeysIgnored(int16_t id, EffectWave a = {}) {
    return {id, {a}, {Call(SR::UpdateStrAnimation)}, NoOwnerStep(), kCallsFirst, false, false};
}
// KeysIgnored with the follow flag set, so the effect keeps to its owner's place and does not end
// with the animation. Used for 727, 728, 734 and 745 to 749. All but 749 play a sound on frame 1,
// without a copy.
constexpr AroundStep KeysFollowing(int16_t id, EffectWave a = {}) {
    return {id, {a}, {Call(SR::UpdateStrAnimation)}, NoOwnerStep(), kCallsFirst, true, false};
}
// A routine call before the animation step, whose result is ignored.
constexpr AroundStep KeysAfter(int16_t id, EffectCall first, EffectWave a = {}) {
    // `first` takes the first call slot and the animation the second, so the routine has already
    // run when the animation is stepped on that frame. The end flag is off, as the animation may
    // stop before the routine is done. Rows 813 to 818 use it to give ProcessEffect813 the numbers
    // 0 to 5; 864 in the first table passes 6 to the same routine.
    return {id, {a}, {first, Call(SR::UpdateStrAnimation)}, NoOwnerStep(), kCallsFirst, false, false};
}
// The animation anchored `dy` from the owner instead of 80 above it.
constexpr AroundStep KeysAt(int16_t id, int16_t dy) {
    // `dy` travels as the first number of the call to UpdateStrAnimationAt, so KeysAt(1048, 0)
    // sets the animation on the owner's own spot, and 251, 1040 and 1050 shift it by -20, 40 and
    // -25. The row takes no sound; one that needs both has to be written out.
    return {id, {}, {Call(SR::UpdateStrAnimationAt, dy)}, NoOwnerStep(), kCallsFirst, false, true};
}

// The key-frame rows whose first steps are their own code (sounds by lot
// or on many frames, shakes, the anchor at the target, columns of light):
// the animation, its false result ending the effect.
constexpr AroundStep KeysOwn(int16_t id, EffectWave a = {}, bool follows = false) {
    // With only an id this makes the same row as Keys; the separate name tells the reader that the
    // effect does more than its row says, so the row alone must not be taken for the whole step.
    // `follows` allows what neither Keys nor KeysFollowing gives, an effect that follows its owner
    // and also ends with its animation. Only 218 and 219 ask for that, with the same sound on
    // frames 0 and 30.
    return {id, {a}, {Call(SR::UpdateStrAnimation)}, NoOwnerStep(), kCallsFirst, follows, true};
}
// The ground circles: the begin-spell sound and the owner's place on the
// first frame, then the circle of the text's ring of the kind, or the pair
// of texture rings at 45 and 25 degrees.
constexpr AroundStep MagicCircle(int16_t id, const char* ring, int16_t kind) {
    // There is no animation step here and the end flag is off, so the circle does not end the
    // effect by itself. The follow flag is on, unlike in QuietCircle. `kind` goes in as the first
    // number of LaunchMagicCirclePrim: 54 and 1449 use 2, 55 uses 1, 57 uses 0, and 56, 59 and
    // 1664 use 33.
    return {id, {Wave(0, WP::WithCopy, kBeginSpellWave)}, {CallT(SR::LaunchMagicCirclePrim, ring, kind)},
            NoOwnerStep(), kCallsFirst, true, false};
}
// The same routine as in MagicCircle, with the kind fixed at 3, no sound and no following. Rows
// 172 to 179 differ from one another in the ring picture only.
constexpr AroundStep QuietCircle(int16_t id, const char* ring) {
    return {id, {}, {CallT(SR::LaunchMagicCirclePrim, ring, 3)}, NoOwnerStep(), kCallsFirst, false, false};
}
// Two calls of the same routine with the same picture, one for each tilt. The angle is the first
// number and the kind the second, while MagicCircle puts the kind first, so the arguments of the
// two cannot be exchanged. TextureRings(12, "effect\\ring_yellow.tga", 1) makes calls with {45, 1}
// and {25, 1}. Row 1418 has the 45 degree ring alone, with kind 20, and is therefore written out.
constexpr AroundStep TextureRings(int16_t id, const char* ring, int16_t kind) {
    return {id, {Wave(0, WP::WithCopy, kBeginSpellWave)},
            {CallT(SR::LaunchTexturePrim, ring, 45, kind), CallT(SR::LaunchTexturePrim, ring, 25, kind)},
            NoOwnerStep(), kCallsFirst, true, false};
}

// "effect\흡기.wav", "effect\복호격.wav", "effect\mon_연환.wav",
// "effect\고성방가.wav", "effect\아숨프티오.wav", "effect\폭염룡.wav",
// "effect\빙정락.wav".
constexpr const char* kTigerStrikeWave = "effect\\\xba\xb9\xc8\xa3\xb0\xdd.wav";
// This and the four constants after it serve one row each: 273, 311, 440, 635 and 636, in that
// order. kTigerStrikeWave serves four, 269 to 272. Rows 495, 770, 820 and 869 play that same file
// but spell its bytes out, as they stand above the constant's declaration and cannot name it
// there; a changed name has to be changed in those rows too.
constexpr const char* kChainWave = "effect\\mon_\xbf\xac\xc8\xaf.wav";
constexpr const char* kSongWave = "effect\\\xb0\xed\xbc\xba\xb9\xe6\xb0\xa1.wav";
constexpr const char* kAssumptioWave = "effect\\\xbe\xc6\xbc\xfb\xc7\xc1\xc6\xbc\xbf\xc0.wav";
constexpr const char* kBlazeDragonWave = "effect\\\xc6\xf8\xbf\xb0\xb7\xe6.wav";
constexpr const char* kIceFallWave = "effect\\\xba\xf9\xc1\xa4\xb6\xf4.wav";

// The second table of around steps, consulted only for ids the first one lacks. The rows are in id
// order and not grouped by helper, so a new row goes where its number belongs, whichever helper
// makes it. A few are written in braces because no helper fits: 145 and 926 call the looping form
// of the animation, 1057 the one over the owner, and 369 keeps a colour on its owner for as long
// as it lasts.
constexpr AroundStep kKeyFrameSteps[] = {
    TextureRings(12, "effect\\ring_yellow.tga", 1),
    Keys(25),
    Keys(29),
    Keys(30, Wave(0, WP::NoCopy, "effect\\magician_thunderstorm.wav")),
    Keys(41, Wave(0, WP::NoCopy, "effect\\EF_Angelus.wav")),
    KeysOwn(49),
    MagicCircle(54, "effect\\ring_blue.tga", 2),
    MagicCircle(55, "effect\\ring_yellow.tga", 1),
    MagicCircle(56, "effect\\Magic_Green.tga", 33),
    MagicCircle(57, "effect\\ring_yellow.tga", 0),
    TextureRings(58, "effect\\ring_white.tga", 0),
    MagicCircle(59, "effect\\Magic_Violet.tga", 33),
    Keys(65, Wave(0, WP::NoCopy, "effect\\thief_invenom.wav")),
    Keys(66, Wave(0, WP::NoCopy, "effect\\Acolyte_cure.wav")),
    Keys(67, Every(5, 25, 2, WP::NoCopy, "effect\\swordman_provoke.wav")),
    Keys(68, Wave(0, WP::NoCopy, "effect\\st_mvp.wav")),
    Keys(69, Wave(0, WP::NoCopy, "effect\\hunter_skidtrap.wav")),
    Keys(75, Wave(0, WP::NoCopy, "effect\\priest_gloria.wav", 1)),
    Keys(76, Wave(0, WP::NoCopy, "effect\\priest_magnificat.wav")),
    Keys(77, Wave(0, WP::NoCopy, "effect\\priest_resurrection.wav")),
    Keys(78, Wave(0, WP::NoCopy, "effect\\priest_recovery.wav")),
    Keys(83, Wave(0, WP::NoCopy, "effect\\priest_sanctuary.wav")),
    Keys(84, Wave(60, WP::NoCopy, "effect\\priest_impositio.wav")),
    Keys(85, Wave(15, WP::NoCopy, "effect\\priest_lexaeterna.wav")),
    Keys(88, Wave(0, WP::NoCopy, "effect\\priest_suffragium.wav")),
    KeysOwn(90),
    Keys(91, Wave(0, WP::NoCopy, "effect\\priest_benedictio.wav")),
    Keys(92, Wave(0, WP::NoCopy, "effect\\wizard_meteor.wav")),
    KeysOwn(95),
    Keys(96, Wave(75, WP::NoCopy, "effect\\wizard_fire_pillar_a.wav")),
    Keys(97, Wave(0, WP::NoCopy, "effect\\wizard_fire_pillar_b.wav")),
    Keys(101, Every(20, 35, 2, WP::NoCopy, "effect\\black_weapon_repair_a.wav")),
    Keys(103, Wave(0, WP::NoCopy, "effect\\black_weapon_perfection.wav")),
    Keys(104, Wave(0, WP::NoCopy, "effect\\black_maximize_power_circle.wav"),
         Every(40, 7, 2, WP::NoCopy, "effect\\black_maximize_power_sword.wav"),
         Wave(65, WP::NoCopy, "effect\\black_maximize_power_sword_bic.wav")),
    Keys(106, Wave(20, WP::NoCopy, "effect\\hunter_blastmine.wav")),
    Keys(107, Wave(0, WP::NoCopy, "effect\\hunter_claymoretrap.wav")),
    Keys(108, Wave(0, WP::NoCopy, "effect\\hunter_freezingtrap.wav")),
    Keys(111, Wave(0, WP::NoCopy, "effect\\hunter_springtrap.wav")),
    Keys(112, Wave(0, WP::NoCopy, "effect\\priest_kyrie_eleison_b.wav"),
         Wave(15, WP::NoCopy, "effect\\priest_kyrie_eleison_a.wav")),
    Keys(113, Wave(0, WP::NoCopy, "effect\\priest_magnus.wav", 1)),
    Keys(124, Wave(0, WP::NoCopy, "effect\\assasin_poisonreact.wav")),
    Keys(127, Wave(0, WP::NoCopy, "effect\\assasin_poisonreact.wav")),
    Keys(129, Wave(10, WP::NoCopy, "effect\\assasin_venomsplasher.wav")),
    Keys(131, Wave(0, WP::NoCopy, "effect\\knight_autocounter.wav")),
    Keys(133),
    Keys(134),
    KeysIgnored(136),
    {145, {}, {Call(SR::UpdateStrAnimationLooping)}, NoOwnerStep(), kCallsFirst, false, false},
    Keys(154, Wave(15, WP::NoCopy, "effect\\bs_refinesuccess.wav")),
    Keys(155, Wave(5, WP::NoCopy, "effect\\bs_refinefailed.wav")),
    QuietCircle(172, "effect\\ring_black.tga"),
    QuietCircle(173, "effect\\ring_red.tga"),
    QuietCircle(174, "effect\\ring_blue.tga"),
    QuietCircle(175, "effect\\ring_yellow.tga"),
    QuietCircle(176, "effect\\ring_jadu.tga"),
    QuietCircle(177, "effect\\ring_brown.tga"),
    QuietCircle(178, "effect\\ring_white.tga"),
    QuietCircle(179, "effect\\ring_purple.tga"),
    KeysOwn(183),
    KeysOwn(185),
    KeysR(204, Wave(0, WP::WithCopy, "_heal_effect.wav", -80)),
    KeysR(205, Wave(0, WP::WithCopy, "_heal_effect.wav", -80)),
    KeysR(206, Wave(0, WP::WithCopy, "_heal_effect.wav", -80)),
    KeysR(207, Wave(0, WP::WithCopy, "_heal_effect.wav", -80)),
    KeysR(208, Wave(0, WP::WithCopy, kDrawInWave, -80)),
    KeysR(209, Wave(0, WP::WithCopy, kDrawInWave, -80)),
    KeysR(210, Wave(0, WP::WithCopy, "_heal_effect.wav", -80)),
    KeysR(211, Wave(0, WP::WithCopy, kDrawInWave, -80)),
    KeysOwn(218, Wave(0, WP::Listener, "effect\\ac_concentration.wav"), true),
    KeysOwn(219, Wave(30, WP::Listener, "effect\\ac_concentration.wav"), true),
    KeysR(234, Wave(0, WP::WithCopy, "effect\\sage_spell breake.wav")),
    KeysR(245, Wave(0, WP::Listener, "effect\\cru_holy cross.wav")),
    KeysAt(251, -20),
    KeysR(255, Wave(10, WP::WithCopy, "_enemy_hit_wind1.wav", -150)),
    KeysR(256, Wave(10, WP::WithCopy, "_enemy_hit_wind1.wav", -150)),
    KeysR(257, Wave(10, WP::WithCopy, "_enemy_hit_wind1.wav", -150)),
    KeysR(258, Wave(10, WP::WithCopy, "_enemy_hit_wind1.wav", -150)),
    KeysR(269, Wave(6, WP::WithCopy, kTigerStrikeWave)),
    KeysR(270, Wave(6, WP::WithCopy, kTigerStrikeWave)),
    KeysR(271, Wave(6, WP::WithCopy, kTigerStrikeWave)),
    KeysR(272, Wave(6, WP::WithCopy, kTigerStrikeWave)),
    KeysR(273, Wave(0, WP::WithCopy, kChainWave)),
    KeysR(305, Wave(0, WP::WithCopy, "effect\\p_success.wav")),
    KeysR(306, Wave(0, WP::WithCopy, "effect\\p_failed.wav")),
    KeysR(311, Wave(0, WP::WithCopy, kSongWave)),
    {369, {Wave(0, WP::NoCopy, "effect\\knight_twohandquicken.wav")}, {Call(SR::UpdateStrAnimation)},
     Tint(0, kEveryFrame, 0, 255, 255, 160), kCallsFirst, false, false},
    KeysIgnored(390, Wave(0, WP::WithCopy, "effect\\black_overthrust.wav")),
    KeysIgnored(391),
    KeysIgnored(392, Wave(0, WP::WithCopy, "effect\\kyrie_guard.wav")),
    KeysIgnored(406),
    KeysIgnored(407),
    KeysIgnored(440, Wave(0, WP::WithCopy, kAssumptioWave)),
    KeysIgnored(491),
    KeysIgnored(492),
    KeysIgnored(507),
    KeysIgnored(508),
    KeysR(565, Wave(0, WP::WithCopy, "effect\\h_moonlight_1.wav")),
    KeysR(566, Wave(0, WP::WithCopy, "effect\\h_moonlight_2.wav")),
    KeysR(567, Wave(0, WP::WithCopy, "effect\\h_moonlight_3.wav")),
    KeysR(568, Wave(0, WP::WithCopy, "levelup.wav")),
    KeysR(569),
    KeysR(593, Wave(0, WP::WithCopy, "_heal_effect.wav")),
    KeysR(594, Wave(0, WP::WithCopy, "_heal_effect.wav")),
    KeysR(595, Wave(0, WP::WithCopy, "_heal_effect.wav")),
    KeysR(596, Wave(0, WP::WithCopy, "_heal_effect.wav")),
    KeysR(597, Wave(0, WP::WithCopy, "_heal_effect.wav")),
    KeysR(598, Wave(0, WP::WithCopy, "_heal_effect.wav")),
    KeysR(603),
    KeysR(608, Wave(45, WP::WithCopy, "_heal_effect.wav")),
    KeysR(609, Wave(50, WP::WithCopy, "caramel_die.wav")),
    KeysAfter(612, Call(SR::ProcessEffectGroup570, 14)),
    KeysIgnored(635, Wave(0, WP::WithCopy, kBlazeDragonWave)),
    KeysIgnored(636, Wave(0, WP::WithCopy, kIceFallWave)),
    KeysIgnored(646),
    KeysIgnored(649),
    KeysIgnored(668, Wave(1, WP::WithCopy, "effect\\dragonfear.wav")),
    KeysAfter(669, Call4(SR::ProcessEffect669, 1, 255, 0, 0), Wave(1, WP::WithCopy, "effect\\wideb.wav")),
    KeysIgnored(670),
    KeysIgnored(677, Wave(1, WP::WithCopy, "effect\\wideb.wav")),
    KeysIgnored(699),
    KeysIgnored(704),
    KeysIgnored(705),
    KeysIgnored(706),
    KeysIgnored(708, Wave(0, WP::NoCopy, "effect\\wizard_stormgust.wav")),
    KeysIgnored(709),
    KeysR(717),
    KeysIgnored(721),
    KeysFollowing(727, Wave(1, WP::NoCopy, "crimson_r.wav")),
    KeysFollowing(728, Wave(1, WP::NoCopy, "hell_in.wav")),
    KeysIgnored(731),
    KeysFollowing(734, Wave(1, WP::NoCopy, "chainlight.wav")),
    KeysFollowing(745, Wave(1, WP::NoCopy, "aimed.wav")),
    KeysFollowing(746, Wave(1, WP::NoCopy, "arrowstorm.wav")),
    KeysFollowing(747, Wave(1, WP::NoCopy, "lauagnus.wav")),
    KeysFollowing(748, Wave(1, WP::NoCopy, "lauagnus.wav")),
    KeysFollowing(749),
    KeysAfter(813, Call(SR::ProcessEffect813, 0)),
    KeysAfter(814, Call(SR::ProcessEffect813, 1)),
    KeysAfter(815, Call(SR::ProcessEffect813, 2)),
    KeysAfter(816, Call(SR::ProcessEffect813, 3)),
    KeysAfter(817, Call(SR::ProcessEffect813, 4)),
    KeysAfter(818, Call(SR::ProcessEffect813, 5)),
    Keys(920),
    {926, {}, {Call(SR::UpdateStrAnimationLooping)}, NoOwnerStep(), kCallsFirst, false, false},
    KeysR(959),
    KeysR(960),
    KeysR(964),
    KeysR(965),
    KeysR(966),
    KeysR(967),
    KeysR(975),
    KeysIgnored(987),
    KeysIgnored(988),
    KeysIgnored(1006),
    KeysR(1015, Wave(0, WP::WithCopy, "effect\\p_success.wav")),
    KeysR(1016, Wave(0, WP::WithCopy, "effect\\p_failed.wav")),
    KeysR(1017, Wave(0, WP::WithCopy, "effect\\p_failed.wav")),
    KeysR(1018, Wave(0, WP::WithCopy, "effect\\p_failed.wav")),
    KeysR(1019),
    KeysR(1020),
    KeysR(1021),
    KeysR(1029),
    KeysR(1031),
    KeysR(1033),
    KeysAt(1040, 40),
    Keys(1042, Wave(0, WP::NoCopy, "effect\\all_full_throttle.wav")),
    Keys(1043, Wave(0, WP::NoCopy, "effect\\sr_flashcombo.wav")),
    Keys(1044, Wave(0, WP::NoCopy, "effect\\rk_luxanima.wav")),
    Keys(1046, Wave(0, WP::NoCopy, "effect\\so_elemental_shield.wav")),
    Keys(1047, Wave(0, WP::NoCopy, "effect\\ab_offertorium.wav")),
    KeysAt(1048, 0),
    Keys(1049, Wave(0, WP::NoCopy, "effect\\gn_illusiondoping.wav")),
    KeysAt(1050, -25),
    KeysR(1055),
    {1057, {}, {Call(SR::UpdateStrAnimationOverOwner)}, NoOwnerStep(), kCallsFirst, false, true},
    {1418, {Wave(0, WP::WithCopy, kBeginSpellWave)},
     {CallT(SR::LaunchTexturePrim, "effect\\new_comet\\new_comet_cast_ring\\ring_rainbow.tga", 45, 20)},
     NoOwnerStep(), kCallsFirst, true, false},
    MagicCircle(1449, "effect\\new_jackfrost\\ring_ice.tga", 2),
    MagicCircle(1664, "effect\\ring_yellow.tga", 33),
};

// Works for each table whose rows have an `id`. Taking the array by reference keeps its length in
// N, so no count has to be passed. Being constexpr, it can run inside the assertions below, and
// the check costs nothing when the program runs.
template <typename Row, std::size_t N>
constexpr bool SortedById(const Row (&rows)[N]) {
    // Starting at 1 gives each row a neighbour before it, and a table of one row passes without a
    // comparison. Comparing neighbours is enough: if each id is below the next, the whole table is
    // in order. The test is >= and not >, so a repeated id fails as well; 349, 350, 351 passes and
    // 349, 350, 350 does not.
    for (std::size_t i = 1; i < N; ++i)
        if (rows[i - 1].id >= rows[i].id) return false;
    return true;
}
// FindRow does a binary search, which would miss rows that are there if the order were broken.
// With this check a row put in the wrong place, or added twice, stops the build instead of making
// an effect lose its step at run time.
static_assert(SortedById(kAroundSteps), "the rows are sorted by id");
// Each table is checked by itself, so an id that stands in both is not caught. The row here would
// then never be found, because FindAroundStep asks the first table before this one. Look in
// kAroundSteps before adding an id here.
static_assert(SortedById(kKeyFrameSteps), "the key-frame rows are sorted by id");

using DP = DrawParam;

// Fills the place of a span that a row does not use. Its ends are both 0, which could also mean a
// span of frame 0 alone; what sets it apart is the divisor of 0, since Span and Held give 1 or
// more. Code that reads spans has to pass over this one before it divides.
constexpr DrawParamSpan NoSpan() { return {0, 0, 0, 0, 0}; }
// The parameter is the frame times `mul` plus `add`, over its frames.
constexpr DrawParamSpan Span(int32_t from, int32_t to, int16_t mul, int16_t add, uint8_t div = 1) {
    // Span(17, 50, 1, -17) counts from 0 on frame 17 to 33 on frame 50, Span(0, 15, -3, 45) falls
    // from 45 to 0, and Span(0, 150, 1, 0, 3) climbs to 50 at a third of a step a frame. Each span
    // that gives a divisor here has an `add` of 0. The ends are 32 bits wide because kEveryFrame
    // does not fit in 16.
    return {from, to, mul, add, div};
}
// A multiplier of 0 takes the frame out of the sum, so the parameter is `value` from the given
// frame on. It often follows a ramp to keep what the ramp reached: in 544 the first span comes to
// 200 / 8 = 25 on frame 200 and Held(201, 25) carries on from there. Starting it one frame after
// the ramp's end keeps the two from overlapping.
constexpr DrawParamSpan Held(int16_t from, int16_t value) { return {from, kEveryFrame, 0, value, 1}; }

// A bit asked for (when clear) on every frame, with its parameter.
constexpr DrawModeStep Mode(int16_t id, uint32_t bit, DrawParam param = DP::None, DrawParamSpan a = NoSpan(),
                            DrawParamSpan b = NoSpan()) {
    // The bit's window and the spans of its parameter are separate things. Here the window is the
    // whole life of the effect, while a span may cover less of it: 417 asks for its bit on every
    // frame but works out a time for frames 0 to 14 only. With two spans the second takes over
    // where the first stops, as in 488, where the level rises to 199 on frame 199, is 200 on frame
    // 200 and sinks to 1 on frame 399. Rows with DP::None, such as 375, leave both empty.
    return {id, bit, false, 0, kEveryFrame, 1, param, {a, b}, NoWave()};
}
// The same over a window of frames, every `period`th frame.
constexpr DrawModeStep Window(int16_t id, uint32_t bit, int32_t first, int32_t last, DrawParam param,
                              DrawParamSpan a, uint8_t period = 1) {
    // `first` and `last` bound the bit, and the span has ends of its own that must be kept in step
    // by hand. The `add` usually undoes the late start, so 466 begins at 14 - 14 = 0; 445 begins
    // at 36 - 35 = 1. Only 625 and 626 use the period, asking on every fourth frame with the level
    // held at 20. There is room for one span and no sound, which is why 543, 1072 and 1224 are
    // written out.
    return {id, bit, false, first, last, period, param, {a, NoSpan()}, NoWave()};
}
// Set without the test, over a window.
constexpr DrawModeStep Always(int16_t id, uint32_t bit, int32_t first, int32_t last, DrawParam param,
                              DrawParamSpan a) {
    // The flag after the bit is what differs from Window: the request is made again on each frame
    // of the window, even if the bit is already there. There is no period to pass; it is fixed at
    // 1. Beware of the span's start: 425 subtracts its 30 and so counts from 0, while 550 and 602
    // subtract nothing and pass the frame itself, from 31 and 21 on.
    return {id, bit, true, first, last, 1, param, {a, NoSpan()}, NoWave()};
}

// An id may stand here and in the around tables as well, as 413, 415, 445, 466, 488, 543, 602,
// 886, 936 to 938 and 1545 do, so a change to such an effect may have to touch two rows. The
// parameter kind has to suit the bit: 0x10 goes with LevelA and 0x400 with LevelB throughout. In
// 543 the level climbs to 25 by frame 25 and falls from 24 to 0 over frames 151 to 175; the frames
// between belong to the bit's window but to neither span.
constexpr DrawModeStep kDrawModeSteps[] = {
    Mode(375, 0x8),
    Mode(382, 0x4),
    Window(413, 0x20, 17, 50, DP::Time, Span(17, 50, 1, -17)),
    Window(414, 0x40, 0, 17, DP::Time, Span(0, 17, 2, 0)),
    Window(415, 0x80, 30, kEveryFrame, DP::Time, Span(30, kEveryFrame, 1, -30)),
    Mode(417, 0x100, DP::Time, Span(0, 14, 1, 0)),
    Mode(419, 0x200),
    Mode(420, 0x10, DP::LevelA, Span(0, 45, 1, 0)),
    Mode(421, 0x10, DP::LevelA, Held(0, 45)),
    Mode(422, 0x400, DP::LevelB, Span(0, 45, 1, 0)),
    Mode(423, 0x400, DP::LevelB, Held(0, 45)),
    Mode(424, 0x800, DP::LevelC, Span(0, 200, 1, 0), Held(201, 200)),
    Always(425, 0x1000, 30, kEveryFrame, DP::Time, Span(30, kEveryFrame, 1, -30)),
    Mode(426, 0x2000, DP::Time, Span(0, kEveryFrame, 1, 0)),
    Mode(427, 0x800, DP::Time, Span(0, 149, 1, 50)),
    Mode(442, 0x8000, DP::LevelE, Span(0, kEveryFrame, 1, 0)),
    Window(445, 0x10000, 36, kEveryFrame, DP::Time, Span(36, kEveryFrame, 1, -35)),
    // The second request of 446 (0x40 while below frame 25) is its own code.
    Mode(446, 0x20000, DP::LevelD, Span(0, kEveryFrame, 1, 0)),
    Mode(449, 0x4000, DP::LevelD, Span(0, 50, 1, 0)),
    Mode(458, 0x2000, DP::Time, Span(0, kEveryFrame, 1, 0)),
    Window(466, 0x40, 14, 49, DP::Time, Span(14, 49, 1, -14)),
    Mode(474, 0x2),
    // The around row of 488 runs this before its routine calls.
    Mode(488, 0x800, DP::LevelC, Span(0, 199, 1, 0), Span(200, 399, -1, 400)),
    Window(540, 0x10, 0, 15, DP::LevelA, Span(0, 15, -3, 45)),
    Window(542, 0x4000, 0, 150, DP::LevelD, Span(0, 150, 1, 0, 3)),
    {543, 0x4000, false, 0, 199, 1, DP::LevelD, {Span(0, 25, 1, 0), Span(151, 175, -1, 175)}, NoWave()},
    Mode(544, 0x40000, DP::LevelD, Span(0, 200, 1, 0, 8), Held(201, 25)),
    Always(548, 0x40000, 0, 16, DP::LevelD, Span(0, 16, 3, 0)),
    Always(549, 0x4000, 0, 16, DP::LevelD, Span(0, 16, 3, 0)),
    Always(550, 0x2000, 31, 50, DP::Time, Span(31, 50, 1, 0)),
    Always(602, 0x2000, 21, kEveryFrame, DP::Time, Span(21, kEveryFrame, 1, 0)),
    Window(625, 0x4000, 0, kEveryFrame, DP::LevelD, Held(0, 20), 4),
    Window(626, 0x40000, 0, kEveryFrame, DP::LevelD, Held(0, 20), 4),
    Mode(655, 0x80000, DP::LevelC, Span(0, 200, 1, 0), Held(201, 200)),
    Window(656, 0x80000, 0, 39, DP::LevelC, Span(0, 39, -5, 200)),
    Mode(667, 0x2, DP::LevelC, Span(0, 24, 8, 0), Held(25, 200)),
    Mode(823, 0x100000),
    // The afterimages of 886, 936 to 938 and 1545 come before their calls
    // and owner steps.
    Always(886, 0x1000, 0, kEveryFrame, DP::Time, Span(0, kEveryFrame, 1, 0)),
    Always(936, 0x1000, 0, kEveryFrame, DP::Time, Span(0, kEveryFrame, 1, 0)),
    Always(937, 0x1000, 0, kEveryFrame, DP::Time, Span(0, kEveryFrame, 1, 0)),
    Always(938, 0x1000, 0, kEveryFrame, DP::Time, Span(0, kEveryFrame, 1, 0)),
    Mode(1003, 0x4000, DP::LevelD, Held(0, 20)),
    {1072, 0x10000, false, 11, kEveryFrame, 1, DP::Time, {Span(11, kEveryFrame, 1, -10), NoSpan()},
     Wave(0, WP::WithCopy, kDodgeWave)},
    // The frames before the duration only.
    {1224, 0x40, false, 14, kEveryFrame, 1, DP::Time, {Span(14, kEveryFrame, 1, -14), NoSpan()},
     Wave(5, WP::WithCopy, kInfiltrateWave), true},
    Mode(1398, 0x40000, DP::LevelD, Span(0, 200, 1, 0, 8), Held(201, 25)),
    Mode(1420, 0x4000, DP::LevelD, Span(0, 150, 1, 0, 8), Held(151, 15)),
    Always(1545, 0x1000, 0, kEveryFrame, DP::Time, Span(0, kEveryFrame, 1, 0)),
};

// The same check for the third table. The rows are of another type here, which the template
// accepts because it reads nothing but `id`.
static_assert(SortedById(kDrawModeSteps), "the draw-mode rows are sorted by id");

// One search for the three tables, each with its own row type. The pointer it returns goes into
// the constant table itself, so it stays valid for the whole run and the caller must not free it.
// An id without a row gives null, which is an ordinary answer and not an error.
template <typename Row, std::size_t N>
const Row* FindRow(const Row (&rows)[N], int32_t effectId) {
    // Finds the first row whose id is not below the one asked for, in a number of steps that grows
    // with the logarithm of the table's length. This is the row wanted only if the id exists;
    // otherwise it is the next higher one. Asking the draw-mode rows for 416 stops at 417.
    const Row* it = std::lower_bound(rows, rows + N, effectId, [](const Row& row, int32_t id) { return row.id < id; });
    // Both tests are needed, in this order. An id above the last row, such as 5000, leaves `it`
    // one past the end, where it must not be read, so the bounds test comes first and cuts the
    // other one off. The second test turns the near miss described above into null: 417 is not
    // 416.
    return it != rows + N && it->id == effectId ? it : nullptr;
}

}  // namespace

// Independent of FindAroundStep: an effect may have a row in one, in both or in neither, so
// finding one here does not spare the caller the other lookup. For 488 both give a row, for 375
// only this one does, and for 221 it returns null.
const DrawModeStep* FindDrawModeStep(int32_t effectId) { return FindRow(kDrawModeSteps, effectId); }

// Hides from the caller that the around steps are kept in two tables. Both hold the same row type,
// so the caller handles the result alike whichever table it came from.
const AroundStep* FindAroundStep(int32_t effectId) {
    // The first table wins, and the second is not searched at all once a row is found here. An id
    // such as 369 is not in it, the search stops at 376, and the lookup goes on below.
    if (const AroundStep* row = FindRow(kAroundSteps, effectId)) return row;
    // The last place to look, so its null is the final answer: an id below 12, the first row of
    // this table, has no around step at all. Callers have to test the pointer before using it.
    return FindRow(kKeyFrameSteps, effectId);
}
