// The rows of the effect ids from 491 that only call per-effect routines,
// and the lists of the ids from 491 without a case and of those whose step
// may end the effect.
#include "effect/effectsteps_from491.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace routinerows {

using SR = EffectRoutine;

// Builds the base that the other helpers extend. Arguments left out become 0, so a row lists only
// the numbers its routine needs. The fourth number is filled in by row 673 alone, which passes 2,
// 0, 0, 255.
constexpr RoutineCall Call(SR routine, int16_t a = 0, int16_t b = 0, int16_t c = 0, int16_t d = 0) {
    // The member defaults matter here: no text, no reduced text, a step of 0 and one repeat. A
    // call that no other helper touches therefore runs once per round with fixed arguments.
    RoutineCall call;
    call.routine = routine;
    call.args[0] = a;
    call.args[1] = b;
    call.args[2] = c;
    call.args[3] = d;
    return call;
}
// Takes three numbers at most, so the fourth argument stays 0. Only the pointer is stored and the
// characters are not copied, so the text must outlive the table. String literals do.
constexpr RoutineCall Text(SR routine, const char* text, int16_t a = 0, int16_t b = 0, int16_t c = 0) {
    RoutineCall call = Call(routine, a, b, c);
    call.text = text;
    return call;
}
// `n` calls in a row, the first argument growing by `step` each time.
constexpr RoutineCall Times(RoutineCall call, uint8_t n, int16_t step = 0) {
    // Sets the count rather than multiplying it, so of two nested uses the outer one wins. The
    // count is eight bits wide and must stay at or below 255. With 0, ForEachRoutineCall would
    // skip this call and still go on to the next one of the row.
    call.times = n;
    // Only the first argument moves; the others stay the same in all repeats. Row 651 starts at 2
    // with ten repeats and a step of 2, so its last call gets 2 + 9 * 2 = 20. Row 834 starts at 0
    // with two repeats and a step of 45, giving 0 and then 45.
    call.argStep = step;
    // The call came in by value, so this returns a changed copy. That is what lets the helpers be
    // nested inside one another within a constant expression.
    return call;
}
// The text to use while effects are reduced.
constexpr RoutineCall Reduced(RoutineCall call, const char* reducedText) {
    // The normal text stays in place beside this one. ForEachRoutineCall takes the reduced text
    // only when its flag is set and this pointer is not null, so calls without this helper show
    // the same picture in both modes.
    call.reducedText = reducedText;
    return call;
}
// Calls left out are default ones whose routine is None, and ForEachRoutineCall leaves the round
// at the first None. The calls must therefore be given from the left without a gap, since one
// placed after an empty call would not run.
constexpr RoutineRow Row(int16_t id, RoutineCall a, RoutineCall b = {}, RoutineCall c = {}, RoutineCall d = {}) {
    // The values are matched to the members of RoutineRow by position: id, calls, rounds. Changing
    // the order of the members means changing this line too.
    return {id, {a, b, c, d}, 1};
}
// The calls of the row in turn, `n` times a frame.
constexpr RoutineRow Rounds(uint8_t n, RoutineRow row) {
    // Rounds repeat the whole list, while Times repeats one call before the next begins. Two calls
    // a and b in 2 rounds run as a, b, a, b; with Times of 2 on each they would run as a, a, b, b.
    // Both counts multiply: row 1115 has 40 rounds of 4 repeats, which makes 160 calls a frame,
    // with the first argument going 11, 12, 13, 14 and starting again at 11 each round.
    row.rounds = n;
    return row;
}
// The rows whose routine draws the status marks of the effect's id (their
// textures and kinds stand in the marks' own table).
constexpr RoutineRow Marks(int16_t id) { return Row(id, Call(SR::ProcessEffectGroup348)); }
// The variant has to be written out because it does not follow from the id. Ids 739 to 743 take
// 53, 52, 51, 54 and 50, and ids 919 and 1610 share variant 63.
constexpr RoutineRow Sprite(int16_t id, int16_t variant) { return Row(id, Call(SR::ProcessEffectGroup570, variant)); }
// The repeats have no step, so each of them gets the same variant. Clouds(515, 3, 80) makes eighty
// calls a frame with 3 as the first argument. Ids 592 and 1045 use the same variant 5 and differ
// only in their counts, 80 and 30.
constexpr RoutineRow Clouds(int16_t id, int16_t variant, uint8_t times) {
    return Row(id, Times(Call(SR::ProcessEffectGroup229, variant), times));
}

// "effect\토마.bmp"
constexpr const char* kTomahawk = "effect\\\xc5\xe4\xb8\xb6.bmp";
// "유저인터페이스\item\" (the interface's item pictures) followed by
// 레드슬림포션, 옐로우슬림포션, 화이트슬림포션 (the slim potions), 화염병 (fire
// bottle), 염산병 (acid bottle), 버서크포션 (berserk potion), 베넘나이프 (venom
// knife), 수리검 (throwing star), 쿠나이_독 (poison kunai), 풍마_열화 (wind
// demon), 폭탄버섯포자 (bomb mushroom spores), 배틀액스 (battle axe), 스패너
// (spanner), each ".bmp".
constexpr const char* kRedPotion = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\"
                                   "\xb7\xb9\xb5\xe5\xbd\xbd\xb8\xb2\xc6\xf7\xbc\xc7.bmp";
// The two literals are joined into one path by the compiler. Writing the name as byte escapes
// keeps its bytes the same whatever encoding the source file is saved or read in.
constexpr const char* kYellowPotion = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\"
                                      "\xbf\xbb\xb7\xce\xbf\xec\xbd\xbd\xb8\xb2\xc6\xf7\xbc\xc7.bmp";
constexpr const char* kWhitePotion = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\"
                                     "\xc8\xad\xc0\xcc\xc6\xae\xbd\xbd\xb8\xb2\xc6\xf7\xbc\xc7.bmp";
constexpr const char* kFireBottle = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\"
                                    "\xc8\xad\xbf\xb0\xba\xb4.bmp";
constexpr const char* kAcidBottle = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\"
                                    "\xbf\xb0\xbb\xea\xba\xb4.bmp";
constexpr const char* kBerserkPotion = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\"
                                       "\xb9\xf6\xbc\xad\xc5\xa9\xc6\xf7\xbc\xc7.bmp";
constexpr const char* kVenomKnife = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\"
                                    "\xba\xa3\xb3\xd1\xb3\xaa\xc0\xcc\xc7\xc1.bmp";
constexpr const char* kThrowingStar = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\"
                                      "\xbc\xf6\xb8\xae\xb0\xcb.bmp";
// A hex escape swallows all the hex digits that follow it. The underscore is not one, so it ends
// the escape before it and can stand in the same literal. A name part starting with a digit or a
// letter from a to f would need a literal of its own, as in kLightning1.
constexpr const char* kPoisonKunai = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\"
                                     "\xc4\xed\xb3\xaa\xc0\xcc_\xb5\xb6.bmp";
constexpr const char* kWindDemon = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\"
                                   "\xc7\xb3\xb8\xb6_\xbf\xad\xc8\xad.bmp";
constexpr const char* kBombSpores = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\"
                                    "\xc6\xf8\xc5\xba\xb9\xf6\xbc\xb8\xc6\xf7\xc0\xda.bmp";
constexpr const char* kBattleAxe = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\"
                                   "\xb9\xe8\xc6\xb2\xbe\xd7\xbd\xba.bmp";
constexpr const char* kSpanner = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\"
                                 "\xbd\xba\xc6\xd0\xb3\xca.bmp";
// "effect\번개1.bmp" (lightning).
constexpr const char* kLightning1 = "effect\\\xb9\xf8\xb0\xb3" "1.bmp";
// "effect\썬더스톰파티클.tga" (thunderstorm particle).
constexpr const char* kStormParticle = "effect\\\xbd\xe3\xb4\xf5\xbd\xba\xc5\xe8\xc6\xc4\xc6\xbc\xc5\xac.tga";
// "effect\회전카운터" (the turning counter) 1 to 10, no leading zero.
#define TURN_COUNTER(n) "effect\\\xc8\xb8\xc0\xfc\xc4\xab\xbf\xee\xc5\xcd" #n ".tga"

// These paths are literals with static storage, so the rows can keep bare pointers to them for the
// whole run of the program. Rows that name the same constant differ only in their routine or
// numbers.
constexpr const char* kBbbb = "effect\\bbbb.bmp";
constexpr const char* kWhitelight = "effect\\whitelight.tga";
constexpr const char* kWhite02 = "effect\\white02.bmp";
constexpr const char* kRingBlue = "effect\\ring_blue.tga";
constexpr const char* kMpa3 = "effect\\mpa3.tga";
constexpr const char* kThrow = "effect\\throw.bmp";
constexpr const char* kLine3 = "effect\\line3.tga";
constexpr const char* kMelodyA = "effect\\melody_a.bmp";
constexpr const char* kMelodyB = "effect\\melody_b.bmp";
constexpr const char* kFreezeA = "effect\\freeze_a.bmp";
constexpr const char* kShockwave = "effect\\shockwave_c.bmp";
constexpr const char* kGuardK = "effect\\guardK.tga";
constexpr const char* kCloud11 = "effect\\cloud11.tga";
constexpr const char* kPriestSpell = "effect\\priest_spell.bmp";
// The cross impact's lines and the reverberation's notes, full and reduced.
constexpr const char* kCrossPitch = "effect\\new_crossimpact\\new_crossimpact_line\\line_pitch.tga";
// The reduced path has the same tail as the full one and differs by the extra folder after the
// first. Both go into the same call through Reduced, so the routine and its numbers are the same
// in either mode.
constexpr const char* kCrossPitchReduced =
    "effect\\mineffect\\new_crossimpact\\new_crossimpact_line\\line_pitch.tga";
constexpr const char* kCrossRed = "effect\\new_crossimpact\\new_crossimpact_line\\line_red.tga";
constexpr const char* kCrossRedReduced = "effect\\mineffect\\new_crossimpact\\new_crossimpact_line\\line_red.tga";
constexpr const char* kReverbMelody = "effect\\new_reverberation\\melody_a.bmp";
constexpr const char* kReverbMelodyReduced = "effect\\mineffect\\new_reverberation\\melody_a.bmp";
constexpr const char* kReverbNote1 = "effect\\new_reverberation\\rev_note_01.tga";
constexpr const char* kReverbNote1Reduced = "effect\\mineffect\\new_reverberation\\rev_note_01.tga";
constexpr const char* kReverbNote2 = "effect\\new_reverberation\\rev_note_02.tga";
constexpr const char* kReverbNote2Reduced = "effect\\mineffect\\new_reverberation\\rev_note_02.tga";

// The kind goes to the picture's routine and the shape to the second routine, whose first number
// is fixed at -16. They are separate parameters because they do not run in step: id 498 passes 2
// and 2, while id 499 passes 3 and 0.
constexpr RoutineRow Potion(int16_t id, const char* picture, int16_t kind, int16_t shape) {
    return Row(id, Text(SR::ProcessEffect365Part2, picture, kind), Text(SR::ProcessEffect365, kBbbb, -16, shape));
}
// Makes one call with one picture. Row 539 calls the same routine with two pictures, kinds 10 and
// 11, and is therefore written out with Row.
constexpr RoutineRow Thrown(int16_t id, const char* picture, int16_t kind) {
    return Row(id, Text(SR::ProcessEffectGroup298, picture, kind));
}
// Four throws a frame, each a pair of strokes.
constexpr RoutineRow Throws(int16_t id) {
    // The rounds wrap the finished pair, so the first argument alternates 10, 11, 10, 11 and so
    // on, eight calls a frame. Repeating each call with Times would instead make all the tens
    // before the elevens.
    return Rounds(4, Row(id, Text(SR::ProcessEffect836, kThrow, 10), Text(SR::ProcessEffect836, kThrow, 11)));
}
// The song: its line, then the two notes.
constexpr RoutineRow Song(int16_t id, int16_t kind) {
    // All three calls get the same kind, 0 for id 854 and 1 for id 858. Row 863 uses the line's
    // routine alone with kind 2 and has no notes, so it does not go through this helper.
    return Row(id, Text(SR::ProcessEffect858, kLine3, kind), Text(SR::ProcessEffect858Part2, kMelodyA, kind),
               Text(SR::ProcessEffect858Part2, kMelodyB, kind));
}
// Three status marks, then the chant's layer.
constexpr RoutineRow MarksThenChant(int16_t id, int16_t chant) {
    // The first call is the one Marks makes. It is repeated here because Marks returns a finished
    // row, to which no second call can be added.
    return Row(id, Call(SR::ProcessEffectGroup348), Call(SR::ProcessEffect202, chant));
}
// The ten ids from 758 to 767 differ only in their texture, so both numbers are 0. Rows 859, 862
// and 879 use the same routine with 1 or 2 as the first number and are written with Row.
constexpr RoutineRow Counter(int16_t id, const char* texture) {
    return Row(id, Text(SR::ProcessEffectGroup758, texture, 0, 0));
}
// The same routine named after the id, without arguments.
constexpr RoutineRow Own(int16_t id, SR routine) { return Row(id, Call(routine)); }

// Each helper yields exactly one row, and the rows must stand in strictly rising id order because
// FindRoutineRowFrom491 searches by halving. A new row goes in at its id's place, not at the end;
// otherwise the assertion below stops the build. The number in a routine's name need not match the
// row's id: 744 runs ProcessEffect120, and 1602 to 1606 share one routine. Calls run from left to
// right, so row 1150 makes thirty calls of its first routine and then one of its second.
constexpr RoutineRow kRows[] = {
    Row(494, Text(SR::ProcessEffect249, kTomahawk)),
    Potion(497, kRedPotion, 1, 1),
    Potion(498, kYellowPotion, 2, 2),
    Potion(499, kWhitePotion, 3, 0),
    Row(504, Call(SR::ProcessEffect228, 1)),
    Row(506, Text(SR::ProcessEffect506, kWhitelight, 0)),
    Row(509, Call(SR::ProcessEffect363, 2)),
    Row(510, Call(SR::ProcessEffect328, 1)),
    Own(513, SR::ProcessEffect513),
    Row(514, Text(SR::ProcessEffect514, kRingBlue)),
    Clouds(515, 3, 80),
    Clouds(516, 4, 80),
    Row(517, Text(SR::ProcessEffect517, kWhite02)),
    Row(519, Call(SR::ProcessEffect363, 3)),
    Row(520, Text(SR::ProcessEffect520, "effect\\shield_boomerang.bmp")),
    Own(522, SR::ProcessEffect522),
    // The tarot cards "effect\Tarot01.tga" to "effect\Tarot14.tga".
    Marks(523), Marks(524), Marks(525), Marks(526), Marks(527), Marks(528), Marks(529),
    Marks(530), Marks(531), Marks(532), Marks(533), Marks(534), Marks(535), Marks(536),
    Row(539, Text(SR::ProcessEffectGroup298, kFireBottle, 10), Text(SR::ProcessEffectGroup298, kAcidBottle, 11)),
    Thrown(541, kBerserkPotion, 1),
    Row(545, Call(SR::ProcessEffect363, 4)),
    Row(546, Text(SR::ProcessEffect543, kWhite02, 2)),
    Row(551, Call(SR::ProcessEffect551, 0)),
    Row(552, Text(SR::ProcessEffect552, kRingBlue, 0)),
    Marks(554),
    Row(556, Text(SR::ProcessEffect556, "effect\\thunder_ball_0001.bmp", 1)),
    Row(557, Call(SR::ProcessEffect557, 0, 0, 0)),
    Row(558, Call(SR::ProcessEffect557, 1, 0, 0)),
    Row(559, Call(SR::ProcessEffect557, 0, 1, 0)),
    Row(560, Call(SR::ProcessEffect557, 1, 1, 0)),
    Row(561, Call(SR::ProcessEffect561, 0)),
    Row(562, Call(SR::ProcessEffect561, 1)),
    Row(564, Text(SR::ProcessEffect342, "effect\\ring_red.tga")),
    Sprite(570, 0), Sprite(571, 1),
    Row(573, Times(Call(SR::ProcessEffect573, 0), 80)),
    Row(574, Times(Call(SR::ProcessEffect573, 1), 80)),
    Row(575, Times(Call(SR::ProcessEffect573, 2), 80)),
    Sprite(576, 2), Sprite(577, 3), Sprite(578, 4), Sprite(579, 5), Sprite(580, 6),
    Row(581, Text(SR::ProcessEffect307, kCloud11, 11)),
    Row(582, Call(SR::ProcessEffect338, 11, 0), Call(SR::ProcessEffect338, 10, 0)),
    Sprite(583, 7),
    Sprite(585, 9), Sprite(586, 10), Sprite(587, 11), Sprite(588, 12), Sprite(589, 13),
    Clouds(592, 5, 80),
    Thrown(600, kVenomKnife, 3),
    Own(601, SR::MadeInPlace601),
    Row(604, Call(SR::ProcessEffect453, 2)),
    Row(606, Call(SR::ProcessEffect267, 2)),
    Row(607, Call(SR::ProcessEffect267, 1)),
    Thrown(613, kThrowingStar, 3),
    Thrown(614, kPoisonKunai, 3),
    Thrown(615, kWindDemon, 3),
    Thrown(616, "effect\\coin_a.bmp", 3),
    Own(617, SR::ProcessEffect617),
    Row(618, Call(SR::ProcessEffect618), Times(Text(SR::ProcessEffect366, "effect\\alpha_center.tga", 0, 2), 2, 1)),
    Row(619, Call(SR::ProcessEffect79, 2)),
    Row(620, Text(SR::ProcessEffect239, kRingBlue, 14, 0, 0)),
    Own(622, SR::MadeInPlace622),
    Row(629, Call(SR::ProcessEffect228, 3)),
    Sprite(631, 16), Sprite(634, 19),
    Sprite(638, 21), Sprite(639, 22), Sprite(640, 23), Sprite(641, 24), Sprite(642, 25),
    Sprite(645, 28), Sprite(647, 29),
    Row(651, Text(SR::ProcessEffect650Part2, "effect\\mjin2.tga", 2), Text(SR::ProcessEffect650Part2, "effect\\mjin.tga", 3),
        Times(Text(SR::ProcessEffect651, kMpa3, 2, 0), 10, 2)),
    Own(665, SR::ProcessEffect665),
    Row(671, Text(SR::ProcessEffect242, "effect\\hanmoon1.tga", 3)),
    Row(672, Text(SR::ProcessEffect242, "effect\\hanmoon2.tga", 3)),
    Row(673, Call(SR::ProcessEffect669, 2, 0, 0, 255)),
    Row(674, Text(SR::ProcessEffectGroup278, "effect\\curse.bmp", 6)),
    Row(675, Text(SR::ProcessEffect336, kGuardK, 2)),
    Row(678, Call(SR::ProcessEffect202, 2)),
    Row(679, Text(SR::ProcessEffect200, "effect\\ring_white.tga", 1)),
    Row(680, Text(SR::ProcessEffect201, "effect\\pikapika2.bmp", 1)),
    Marks(681),
    Sprite(682, 32), Sprite(683, 33), Sprite(684, 34), Sprite(685, 35), Sprite(686, 36),
    Row(689, Call(SR::ProcessEffect689, 0)),
    Row(690, Call(SR::ProcessEffect689, 1)),
    Row(691, Call(SR::ProcessEffect689, 2)),
    Row(692, Call(SR::ProcessEffect202, 3)),
    Marks(693), Marks(694),
    Row(695, Text(SR::ProcessEffect650Part2, "effect\\glow04.bmp", 5), Times(Text(SR::ProcessEffect651, kMpa3, 2, 2), 10, 2)),
    Row(696, Call(SR::ProcessEffect689, 3)),
    Clouds(697, 7, 80),
    Clouds(698, 8, 80),
    Marks(700), Marks(701), Marks(702),
    Row(703, Text(SR::ProcessEffect703, "effect\\alpha_upper.tga", 0), Call(SR::ProcessEffect202, 4)),
    Sprite(707, 37),
    MarksThenChant(710, 5),
    Row(711, Call(SR::ProcessEffect557, 0, 10, 10), Times(Call(SR::ProcessEffect202, 6), 2)),
    MarksThenChant(712, 7),
    Row(713, Call(SR::ProcessEffect713, 0)),
    Row(714, Call(SR::ProcessEffect713, 1)),
    Row(715, Text(SR::ProcessEffect374, kRingBlue, 10), Text(SR::ProcessEffect374, kRingBlue, 11)),
    Row(716, Text(SR::ProcessEffect374, kRingBlue, 10), Text(SR::ProcessEffect374, kRingBlue, 11)),
    Row(719, Text(SR::ProcessEffect307, kCloud11, 12)),
    Row(725, Call(SR::ProcessEffect119, 2)),
    Sprite(729, 38), Sprite(730, 39),
    Own(732, SR::ProcessEffect732),
    Row(735, Call(SR::ProcessEffect228, 10)),
    Row(736, Call(SR::ProcessEffect228, 11)),
    Row(737, Call(SR::ProcessEffect228, 12)),
    Row(738, Call(SR::ProcessEffect228, 13)),
    Sprite(739, 53), Sprite(740, 52), Sprite(741, 51), Sprite(742, 54), Sprite(743, 50),
    Own(744, SR::ProcessEffect120),
    Own(751, SR::ProcessEffect751),
    Own(752, SR::ProcessEffect752),
    Marks(755),
    Own(756, SR::ProcessEffect756),
    Row(757, Text(SR::ProcessEffect757, "effect\\emp shock.tga", 0)),
    Counter(758, TURN_COUNTER(1)), Counter(759, TURN_COUNTER(2)), Counter(760, TURN_COUNTER(3)),
    Counter(761, TURN_COUNTER(4)), Counter(762, TURN_COUNTER(5)), Counter(763, TURN_COUNTER(6)),
    Counter(764, TURN_COUNTER(7)), Counter(765, TURN_COUNTER(8)), Counter(766, TURN_COUNTER(9)),
    Counter(767, TURN_COUNTER(10)),
    Row(772, Call(SR::ProcessEffect20, 1)),
    Row(773, Text(SR::ProcessEffectGroup223, "effect\\ring_purple.tga", 1)),
    Row(774, Text(SR::ProcessEffect249, kBattleAxe)),
    Row(778, Call(SR::ProcessEffect119, 3)),
    Row(780, Call(SR::ProcessEffect119, 4)),
    Row(783, Text(SR::ProcessEffect280, "effect\\slash01.tga", 8)),
    Row(784, Text(SR::ProcessEffect280, kStormParticle, 8)),
    Row(785, Text(SR::ProcessEffect331, kSpanner, 2)),
    Row(787, Call(SR::ProcessEffect787, 0)),
    Marks(788), Marks(789), Marks(790),
    Own(792, SR::ProcessEffect792),
    Row(793, Text(SR::ProcessEffect331, kWhite02, 3)),
    Own(795, SR::ProcessEffect102),
    Row(796, Text(SR::ProcessEffect435, "effect\\storm2.tga", 10), Text(SR::ProcessEffect796, "effect\\white01.bmp", 0)),
    Row(798, Times(Call(SR::ProcessEffect227, 2), 16)),
    Row(800, Times(Text(SR::ProcessEffect718, "effect\\ring_red.tga", 3), 3)),
    Row(801, Call(SR::ProcessEffect27, 3)),
    Row(803, Times(Text(SR::ProcessEffectGroup467, "", 1, 0), 10, 30)),
    Own(806, SR::ProcessEffect806),
    Row(808, Times(Text(SR::ProcessEffectGroup467, "", 1, 2), 5, 30)),
    Own(809, SR::ProcessEffect809),
    Row(811, Text(SR::ProcessEffect811, "effect\\freezing_stick.bmp", 0)),
    Row(819, Call(SR::ProcessEffect232, 2)),
    Row(821, Call(SR::ProcessEffect821, 0)),
    Own(824, SR::ProcessEffect824),
    Row(826, Call(SR::ProcessEffect454, 2)),
    Row(833, Call(SR::ProcessEffect833, 3)),
    Row(834, Times(Call(SR::ProcessEffect337, 0), 2, 45)),
    Throws(836),
    // The ground sign's routine takes its angle first, then its kind.
    Row(838, Call(SR::ProcessEffect827, 0, 2)),
    // The routine draws "effect\W_Comp_00.tga" to "effect\W_Comp_24.tga".
    Row(839, Call(SR::ProcessEffect839, 0)),
    // The casting cylinders take their kind (their height 45 is their own).
    Row(840, Call(SR::ProcessEffectGroup831, 3)), Row(841, Call(SR::ProcessEffectGroup831, 4)),
    Row(842, Call(SR::ProcessEffectGroup831, 5)), Row(843, Call(SR::ProcessEffectGroup831, 6)),
    Row(844, Call(SR::ProcessEffectGroup831, 7)), Row(845, Call(SR::ProcessEffectGroup831, 8)),
    Row(846, Times(Call(SR::ProcessEffect846, 0, 0), 40)),
    Row(849, Text(SR::ProcessEffect849, kWhitelight, 0)),
    Row(850, Text(SR::ProcessEffect506, kWhitelight, 2)),
    Row(851, Call(SR::ProcessEffect851, 0)),
    Row(852, Call(SR::ProcessEffect851, 2)),
    Row(853, Call(SR::ProcessEffectGroup853, 0)),
    Song(854, 0),
    Row(856, Text(SR::ProcessEffect856, kMelodyA, 0)),
    Row(857, Text(SR::ProcessEffect857, kLightning1, 0)),
    Song(858, 1),
    Row(859, Text(SR::ProcessEffectGroup758, kPriestSpell, 1, 0)),
    Row(860, Text(SR::ProcessEffect856, kMelodyA, 1)),
    Row(861, Text(SR::ProcessEffect861, kFreezeA, 2)),
    Row(862, Text(SR::ProcessEffectGroup758, kPriestSpell, 2, 0)),
    Row(863, Text(SR::ProcessEffect858, kLine3, 2)),
    Row(865, Text(SR::ProcessEffect861, kFreezeA, 3)),
    Row(866, Call(SR::ProcessEffectGroup853, 2)),
    Row(867, Text(SR::ProcessEffect861, kFreezeA, 4)),
    Row(868, Call(SR::ProcessEffectGroup853, 3)),
    Row(870, Call(SR::ProcessEffectGroup853, 4)),
    Row(871, Text(SR::ProcessEffect861, kFreezeA, 5)),
    Row(872, Call(SR::ProcessEffectGroup853, 5)),
    Row(873, Text(SR::ProcessEffect861, kFreezeA, 6)),
    Row(874, Call(SR::ProcessEffectGroup853, 6)),
    Row(875, Text(SR::ProcessEffect861, kFreezeA, 7)),
    Row(876, Call(SR::ProcessEffectGroup853, 7)),
    Row(877, Text(SR::ProcessEffect861, kFreezeA, 8)),
    Row(878, Call(SR::ProcessEffectGroup853, 8)),
    Row(879, Text(SR::ProcessEffectGroup758, "effect\\kiss2.bmp", 2, 0)),
    Row(884, Text(SR::ProcessEffect884, kWhite02)),
    Row(887, Call(SR::ProcessEffect330, 8)),
    Row(888, Call(SR::ProcessEffect888, 0, 0), Call(SR::ProcessEffect888, 0, 180)),
    Own(891, SR::ProcessEffect891),
    Own(892, SR::ProcessEffect892),
    Rounds(4, Row(893, Call(SR::ProcessEffect893, 0), Call(SR::ProcessEffect893, 1))),
    Row(895, Text(SR::ProcessEffect895, "effect\\alpha_center.tga", 0, 0)),
    Row(896, Text(SR::ProcessEffect896, kShockwave, 0, 0)),
    Row(897, Text(SR::ProcessEffect897, kShockwave, 0, 0)),
    Row(898, Text(SR::ProcessEffect898, kShockwave, 0, 0)),
    Row(899, Times(Text(SR::ProcessEffect718, kRingBlue, 12), 6)),
    Row(900, Text(SR::ProcessEffect900, kShockwave, 0, 0)),
    Row(901, Call(SR::ProcessEffect901, 9)),
    Marks(902),
    Row(903, Call(SR::ProcessEffectGroup831, 10)),
    Throws(904),
    Own(911, SR::ProcessEffect911),
    Sprite(912, 61),
    Own(913, SR::ProcessEffect913),
    Thrown(914, kBombSpores, 1),
    Row(915, Call(SR::ProcessEffectGroup853, 9)),
    Row(916, Call(SR::ProcessEffectGroup853, 10)),
    Row(917, Call(SR::ProcessEffectGroup853, 11)),
    Row(918, Call(SR::ProcessEffectGroup853, 12)),
    Sprite(919, 63),
    Row(921, Call(SR::ProcessEffectGroup570, 64), Call(SR::ProcessEffectGroup570, 65)),
    Row(922, Call(SR::ProcessEffectGroup853, 13)),
    Row(923, Call(SR::ProcessEffect901, 10)),
    Row(924, Call(SR::ProcessEffect20, 1)),
    Own(925, SR::ProcessEffect925),
    Row(927, Call(SR::ProcessEffectGroup853, 14)),
    Row(929, Call(SR::ProcessEffectGroup853, 15)),
    Row(931, Text(SR::ProcessEffect849, kWhitelight, 2), Text(SR::ProcessEffect849, kWhitelight, 1)),
    Row(932, Text(SR::ProcessEffect506, kWhitelight, 3)),
    Own(935, SR::ProcessEffect935),
    Row(939, Text(SR::ProcessEffect939, kRingBlue, 0, 0, 0)),
    Marks(940),
    Row(941, Call(SR::ProcessEffect901, 20)),
    Own(942, SR::ProcessEffect942),
    Clouds(945, 9, 65),
    Row(946, Call(SR::ProcessEffect713, 2)),
    Sprite(947, 70), Sprite(948, 71), Sprite(949, 72), Sprite(950, 73), Sprite(951, 74), Sprite(952, 75),
    Sprite(953, 76), Sprite(954, 77), Sprite(955, 78), Sprite(956, 79), Sprite(957, 80), Sprite(958, 81),
    Sprite(961, 82), Sprite(962, 83),
    Row(969, Text(SR::ProcessEffect969, kMelodyA, 1), Text(SR::ProcessEffect969, kMelodyB, 1),
        Text(SR::ProcessEffect969, kMelodyA, 1), Text(SR::ProcessEffect969, kMelodyB, 1)),
    Own(1004, SR::MadeInPlace1004),
    Sprite(1026, 84), Sprite(1028, 85),
    Own(1030, SR::ProcessEffect1030),
    Row(1032, Text(SR::ProcessEffect336, kGuardK, 3)),
    Row(1038, Times(Text(SR::ProcessEffect347, kWhite02, 1), 50)),
    Sprite(1041, 86),
    Clouds(1045, 5, 30),
    Own(1051, SR::ProcessEffect1051),
    Row(1052, Call(SR::ProcessEffect216, 1)),
    Sprite(1053, 87), Sprite(1054, 88),
    Own(1081, SR::ProcessEffect1081),
    Row(1088, Text(SR::ProcessEffect318, "effect\\ring_yellow.tga", 4)),
    // Forty rounds of the four layers 11 to 14.
    Rounds(40, Row(1115, Times(Call(SR::ProcessEffectGroup229, 11), 4, 1))),
    Sprite(1120, 90),
    Row(1135, Call(SR::ProcessEffect228, 4)),
    Clouds(1145, 15, 65),
    Row(1149, Text(SR::ProcessEffect336, kGuardK, 4)),
    // The glow thirty times, then the bursts in their four quarter circles
    // (the routine walks the quarters and their four textures itself).
    Row(1150, Times(Text(SR::ProcessEffect411Part2, kWhitelight, 1), 30), Call(SR::ProcessEffect411, 1)),
    Row(1185, Text(SR::ProcessEffect321, "effect\\ring_red.tga", 1)),
    Row(1204, Call(SR::ProcessEffect551, 99)),
    // Its routine is the blue light ring's with the fade 99.
    Row(1205, Text(SR::ProcessEffect552, kRingBlue, 99)),
    Row(1210, Call(SR::ProcessEffect232, 0)),
    Row(1240, Call(SR::ProcessEffect1240, 1240)),
    Own(1286, SR::MadeInPlace1286),
    Own(1399, SR::ProcessEffect142),
    Rounds(4, Row(1409, Call(SR::ProcessEffect1409, 0), Call(SR::ProcessEffect1409, 1))),
    Own(1448, SR::MadeInPlace1448),
    Marks(1525),
    Sprite(1531, 91),
    Rounds(2, Row(1568, Reduced(Text(SR::ProcessEffect836, kCrossPitch, 10), kCrossPitchReduced),
                  Reduced(Text(SR::ProcessEffect836, kCrossPitch, 11), kCrossPitchReduced),
                  Reduced(Text(SR::ProcessEffect836, kCrossRed, 10), kCrossRedReduced),
                  Reduced(Text(SR::ProcessEffect836, kCrossRed, 11), kCrossRedReduced))),
    Row(1569, Reduced(Text(SR::ProcessEffect856, kReverbMelody, 2), kReverbMelodyReduced),
        Call(SR::ProcessEffect1569, 28)),
    Row(1594, Reduced(Text(SR::ProcessEffect969, kReverbNote1, 3), kReverbNote1Reduced),
        Reduced(Text(SR::ProcessEffect969, kReverbNote2, 3), kReverbNote2Reduced)),
    Row(1600, Text(SR::ProcessEffect336, kGuardK, 5)),
    Marks(1601),
    // The plants by id.
    Own(1602, SR::MadeInPlace1602), Own(1603, SR::MadeInPlace1602), Own(1604, SR::MadeInPlace1602),
    Own(1605, SR::MadeInPlace1602), Own(1606, SR::MadeInPlace1602),
    Sprite(1610, 63),
    Row(1656, Call(SR::ProcessEffectGroup831, 9)),
};
#undef TURN_COUNTER

// Runs while compiling, so a row out of place is found at build time and costs nothing when
// effects run.
constexpr bool RowsSorted() {
    // Starts at 1 because each row is compared with the one before it. Equal ids fail as well: the
    // search stops at the first match, so a second row with the same id could not be reached.
    for (std::size_t i = 1; i < std::size(kRows); ++i)
        if (kRows[i - 1].id >= kRows[i].id) return false;
    // As the ids rise, checking the first row is enough to show that all of them lie above
    // kLastSwitchedEffectId. This keeps the table from claiming an id at or below that limit.
    return kRows[0].id > kLastSwitchedEffectId;
}
// FindRoutineRowFrom491 relies on this order without testing it. An unsorted table would still
// compile without the assertion, and some ids would then not be found.
static_assert(RowsSorted(), "the rows from 491 are sorted by id");

// Inclusive ranges of the ids from 491 that have no case.
struct IdRange {
    // Both ends belong to the range, so a single id is written twice, as in {511, 511}, and {657,
    // 664} covers eight ids.
    int16_t first, last;
};
// The list stops at 1663 because HasNoCaseFrom491 answers for ids above
// kLastSwitchedEffectIdFrom491 before it looks here. No id in these ranges has a row in kRows, so
// giving one of them a row also means cutting it out of its range. An id may be absent from both:
// 500 has neither a row nor a range.
constexpr IdRange kNoCase[] = {
    {511, 511}, {591, 591}, {657, 664}, {837, 837}, {855, 855}, {933, 933}, {968, 968}, {974, 974},
    {976, 986}, {989, 1002}, {1005, 1005}, {1007, 1014}, {1022, 1025}, {1027, 1027}, {1034, 1036},
    {1039, 1039}, {1056, 1056}, {1058, 1064}, {1066, 1071}, {1073, 1080}, {1083, 1087}, {1089, 1114},
    {1116, 1119}, {1121, 1121}, {1123, 1130}, {1133, 1134}, {1136, 1144}, {1146, 1147}, {1151, 1184},
    {1186, 1194}, {1196, 1203}, {1211, 1223}, {1225, 1239}, {1241, 1285}, {1287, 1364}, {1366, 1397},
    {1400, 1408}, {1410, 1417}, {1419, 1419}, {1421, 1447}, {1450, 1524}, {1526, 1530}, {1532, 1544},
    {1546, 1567}, {1570, 1593}, {1595, 1599}, {1607, 1609}, {1611, 1655}, {1657, 1663},
};
// The ids from 491 whose step ends the effect on a false answer.
constexpr IdRange kFalseEnds[] = {
    {565, 569}, {593, 598}, {603, 603}, {608, 609}, {717, 717}, {750, 750}, {754, 754}, {756, 756},
    {795, 795}, {920, 920}, {959, 960}, {964, 967}, {975, 975}, {1015, 1021}, {1029, 1029}, {1031, 1031},
    {1033, 1033}, {1040, 1040}, {1042, 1044}, {1046, 1050}, {1055, 1055}, {1057, 1057},
};

// The array is taken by reference so that its length is part of the type. One function can then
// check lists of different sizes without being told their lengths.
template <std::size_t N>
constexpr bool RangesSorted(const IdRange (&ranges)[N]) {
    // A range fails if its ends are swapped or if it starts at or before the end of its
    // predecessor. Ranges that touch, such as 1 to 3 followed by 4 to 5, pass. The test for i > 0
    // comes before the look at the previous entry, so the first range does not read in front of
    // the array.
    for (std::size_t i = 0; i < N; ++i)
        if (ranges[i].first > ranges[i].last || (i > 0 && ranges[i - 1].last >= ranges[i].first)) return false;
    return true;
}
// InRanges looks at a single candidate range, which is enough only if the ranges rise and do not
// overlap. Each list is checked by itself; the two are not compared with each other or with kRows.
static_assert(RangesSorted(kNoCase) && RangesSorted(kFalseEnds), "the id ranges are sorted and apart");

// Serves both lists with one binary search. The id stays 32 bits wide in the comparisons, so a
// value too large for the table's 16-bit fields is not cut down into a false match.
template <std::size_t N>
bool InRanges(const IdRange (&ranges)[N], int32_t id) {
    // Finds the first range that ends at or after the id, the only one that could hold it: earlier
    // ranges end too soon and later ones start after this one ends. In kNoCase, ids 660 and 600
    // both lead to {657, 664}.
    const IdRange* it = std::lower_bound(std::begin(ranges), std::end(ranges), id,
                                         [](const IdRange& range, int32_t key) { return range.last < key; });
    // The end test must come first, since an id beyond the last range leaves nothing to read. The
    // start then decides: 657 <= 660 holds, so 660 is inside, while 657 <= 600 fails, so 600 lies
    // in the gap before the range.
    return it != std::end(ranges) && it->first <= id;
}

}  // namespace routinerows

// The result points into the constant table, so it stays valid for the whole run and the caller
// must not free it.
const RoutineRow* FindRoutineRowFrom491(int32_t effectId) {
    using routinerows::kRows;
    // Gives the first row whose id is not below the one asked for, which is a match or the next
    // higher row. For 500 it gives row 504.
    const RoutineRow* it = std::lower_bound(std::begin(kRows), std::end(kRows), effectId,
                                            [](const RoutineRow& row, int32_t id) { return row.id < id; });
    // The id has to be compared again because the search also stops at a neighbour: 504 is not
    // 500, so the answer is null. An id above the last row gives the end, which is tested before
    // it is read. An id below the first row stops at 494 and gives null too.
    return it != std::end(kRows) && it->id == effectId ? it : nullptr;
}

// A false answer does not mean that FindRoutineRowFrom491 has a row for the id. Ids below the
// first range, 511, also get false.
bool HasNoCaseFrom491(int32_t effectId) {
    // Covers the open upper end, which the list cannot hold: 1665 returns true here. 1664 itself
    // goes on to the list and gets false, since the last range ends at 1663.
    if (effectId > kLastSwitchedEffectIdFrom491) return true;
    return routinerows::InRanges(routinerows::kNoCase, effectId);
}

// Having a row does not settle this answer: 756 and 795 stand both in kRows and in this list,
// while 757 has a row and is not listed. When a routine's use of its answer changes, this list has
// to be changed separately.
bool EndsOnFalseFrom491(int32_t effectId) { return routinerows::InRanges(routinerows::kFalseEnds, effectId); }
