// Sprite bursts: each variant's sprite, look and action in one table, and
// the one routine that launches it.
#include "effect/classic/spritebursts.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "3dlib/view.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/effectsteps.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

namespace tevroutines {
namespace {

using Choice = SpriteBurst::Choice;
using Ending = SpriteBurst::Ending;
using Colour = SpriteBurst::Colour;

// A frame count the effect's user sets to play the burst again; the end
// frame stays where it was.
constexpr int32_t kBurstRestartFrame = 99999998;
// Triple Action's sprite waits for the third stroke.
constexpr int32_t kLateVariant = 30;
// The frame on which the late variant launches; the other variants launch on frame 0.
constexpr int32_t kLateLaunchFrame = 30;
constexpr int32_t kBurstPrim = 5;
// The primitive's own colours and drawing rather than its sprite's.
constexpr uint32_t kOwnLookBits = 0x200;
constexpr int32_t kFirstLaunchDelay = 2;
// The size grows in steps of this width above the row's base. Variant 61 starts from 0.4, so a
// draw of 5 steps gives 0.6.
constexpr float kSizeStep = 0.04f;

// Rows are found by their variant number and not by position, so gaps such as 40 to 49 or 62 are
// fine, but a repeated number would hide the later row. Stems carry no extension, since the launch
// adds one for the sprite and one for the actions. Names are written as escaped bytes; a hex
// escape swallows any hex digit that follows it, so a letter from a to f or a digit right after
// one needs the string split. Designators must keep the order of the fields in SpriteBurst.
constexpr SpriteBurst kBursts[] = {
    // 이팩트\캐슬링
    {.variant = 0, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xc4\xb3\xbd\xbd\xb8\xb5"},
    // 이팩트\블러드러스트
    {.variant = 1, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xba\xed\xb7\xaf\xb5\xe5\xb7\xaf\xbd\xba\xc6\xae",
     .sound = "effect\\h_blood_lust.wav"},
    // 이팩트\item_thunder
    {.variant = 2, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\item_thunder"},
    // 이팩트\item_cloud
    {.variant = 3, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\item_cloud"},
    // 이팩트\item_curse
    {.variant = 4, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\item_curse"},
    // 이팩트\item_zzz
    {.variant = 5, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\item_zzz"},
    // 이팩트\item_rain
    {.variant = 6, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\item_rain"},
    // 이팩트\m_ef01
    {.variant = 7, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\m_ef01", .sound = "effect\\ef_firehit.wav", .frameDelay = {3},
     .clearsFlags = true, .alpha = RandomInt{220}},
    // 이팩트\m_ef02
    {.variant = 8, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\m_ef02", .frameDelay = {4}, .choice = Choice::Facing,
     .actions = {0, 3, 2, 1}, .ending = Ending::Motion},
    // 이팩트\m_ef03
    {.variant = 9, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\m_ef03", .frameDelay = {4}},
    // 이팩트\m_ef04
    {.variant = 10, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\m_ef04", .frameDelay = {4}, .loopAfterActions = true},
    // 이팩트\m_ef05
    {.variant = 11, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\m_ef05", .frameDelay = {4}},
    // 이팩트\m_ef06
    {.variant = 12, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\m_ef06", .frameDelay = {4}},
    // 이팩트\m_ef07
    {.variant = 13, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\m_ef07", .frameDelay = {4}},
    // 이팩트\합격_
    {.variant = 14, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xc7\xd5\xb0\xdd_"},
    // 이팩트\그림자베기
    {.variant = 15, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xb1\xd7\xb8\xb2\xc0\xda\xba\xa3\xb1\xe2", .frameDelay = {4},
     .choice = Choice::Coin, .actions = {4, 0}, .ending = Ending::Motion},
    // 이팩트\다다미
    {.variant = 16, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xb4\xd9\xb4\xd9\xb9\xcc", .offsetY = -6.0f, .blendFlags = 1,
     .frameDelay = {6}, .ending = Ending::Motion},
    // 이팩트\안개베기
    {.variant = 17, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xbe\xc8\xb0\xb3\xba\xa3\xb1\xe2", .frameDelay = {4},
     .choice = Choice::Coin, .actions = {2, 0}, .ending = Ending::Motion},
    // 이팩트\일섬
    {.variant = 18, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xc0\xcf\xbc\xb6", .offsetY = -6.0f, .frameDelay = {2},
     .ending = Ending::Motion},
    // 이팩트\화염진
    {.variant = 19, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xc8\xad\xbf\xb0\xc1\xf8", .offsetY = -1.0f, .blendFlags = 1,
     .frameDelay = {3, 5}, .loopAnim = true, .ending = Ending::Motion},
    // 이팩트\데스페라도
    {.variant = 20, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xb5\xa5\xbd\xba\xc6\xe4\xb6\xf3\xb5\xb5", .frameDelay = {4},
     .ending = Ending::Motion},
    // 이팩트\라이트닝스피어
    {.variant = 21, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xb6\xf3\xc0\xcc\xc6\xae\xb4\xd7\xbd\xba\xc7\xc7\xbe\xee",
     .offsetY = -1.0f, .blendFlags = 1, .loopAnim = true, .ending = Ending::Motion},
    // 이팩트\블라인드스피어
    {.variant = 22, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xba\xed\xb6\xf3\xc0\xce\xb5\xe5\xbd\xba\xc7\xc7\xbe\xee",
     .offsetY = -1.0f, .blendFlags = 1, .loopAnim = true, .ending = Ending::Motion},
    // 이팩트\포이즌스피어
    {.variant = 23, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xc6\xf7\xc0\xcc\xc1\xf0\xbd\xba\xc7\xc7\xbe\xee",
     .offsetY = -1.0f, .blendFlags = 1, .loopAnim = true, .ending = Ending::Motion},
    // 이팩트\프리징스피어
    {.variant = 24, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xc7\xc1\xb8\xae\xc2\xa1\xbd\xba\xc7\xc7\xbe\xee",
     .offsetY = -1.0f, .blendFlags = 1, .loopAnim = true, .ending = Ending::Motion},
    // 이팩트\플레어스피어
    {.variant = 25, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xc7\xc3\xb7\xb9\xbe\xee\xbd\xba\xc7\xc7\xbe\xee",
     .offsetY = -1.0f, .blendFlags = 1, .loopAnim = true, .ending = Ending::Motion},
    // 이팩트\래피드샤워
    {.variant = 26, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xb7\xa1\xc7\xc7\xb5\xe5\xbb\xfe\xbf\xf6", .frameDelay = {4},
     .ending = Ending::Motion},
    // 이팩트\매지컬불릿
    {.variant = 27, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xb8\xc5\xc1\xf6\xc4\xc3\xba\xd2\xb8\xb4", .frameDelay = {2},
     .ending = Ending::Motion},
    // 이팩트\스프레드
    {.variant = 28, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xbd\xba\xc7\xc1\xb7\xb9\xb5\xe5", .frameDelay = {4},
     .choice = Choice::Facing, .actions = {0, 6, 4, 2}, .ending = Ending::Motion},
    // 이팩트\트래킹
    {.variant = 29, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xc6\xae\xb7\xa1\xc5\xb7", .frameDelay = {2},
     .ending = Ending::Motion},
    // 이팩트\트리플액션
    {.variant = 30, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xc6\xae\xb8\xae\xc7\xc3\xbe\xd7\xbc\xc7", .frameDelay = {2},
     .ending = Ending::Motion},
    // 이팩트\어스퀘이크
    {.variant = 31, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xbe\xee\xbd\xba\xc4\xf9\xc0\xcc\xc5\xa9", .frameDelay = {4},
     .ending = Ending::Motion},
    // 이팩트\폭죽_러브
    {.variant = 32, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xc6\xf8\xc1\xd7_\xb7\xaf\xba\xea", .frameDelay = {4},
     .ending = Ending::Firework, .listenerSound = "effect\\itempokjuk.wav"},
    // 이팩트\폭죽_화이트데이
    {.variant = 33, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xc6\xf8\xc1\xd7_\xc8\xad\xc0\xcc\xc6\xae\xb5\xa5\xc0\xcc",
     .frameDelay = {4}, .ending = Ending::Firework, .listenerSound = "effect\\itempokjuk.wav"},
    // 이팩트\폭죽_발렌타인
    {.variant = 34, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xc6\xf8\xc1\xd7_\xb9\xdf\xb7\xbb\xc5\xb8\xc0\xce",
     .frameDelay = {4}, .ending = Ending::Firework, .listenerSound = "effect\\itempokjuk.wav"},
    // 이팩트\폭죽_생일
    {.variant = 35, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xc6\xf8\xc1\xd7_\xbb\xfd\xc0\xcf", .frameDelay = {4},
     .ending = Ending::Firework, .listenerSound = "effect\\itempokjuk.wav"},
    // 이팩트\폭죽_크리스마스
    {.variant = 36, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xc6\xf8\xc1\xd7_\xc5\xa9\xb8\xae\xbd\xba\xb8\xb6\xbd\xba",
     .frameDelay = {4}, .ending = Ending::Firework, .listenerSound = "effect\\itempokjuk.wav"},
    // 이팩트\mobile_ef04
    {.variant = 37, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\mobile_ef04", .frameDelay = {4}, .ending = Ending::Motion},
    // 이팩트\mashofa / effect\t_에너지방출.wav
    {.variant = 38, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\mashofa", .frameDelay = {4}, .ending = Ending::Firework,
     .listenerSound = "effect\\t_\xbf\xa1\xb3\xca\xc1\xf6\xb9\xe6\xc3\xe2.wav"},
    // 이팩트\soule / effect\매직 크래쉬.wav
    {.variant = 39, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\soule", .frameDelay = {4}, .ending = Ending::Firework,
     .listenerSound = "effect\\\xb8\xc5\xc1\xf7 \xc5\xa9\xb7\xa1\xbd\xac.wav"},
    // 이팩트\기본트랩
    {.variant = 50, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xb1\xe2\xba\xbb\xc6\xae\xb7\xa6", .offsetY = -1.0f,
     .blendFlags = 1, .loopAnim = true, .ending = Ending::Motion},
    // 이팩트\담황색트랩
    {.variant = 51, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xb4\xe3\xc8\xb2\xbb\xf6\xc6\xae\xb7\xa6", .offsetY = -1.0f,
     .blendFlags = 1, .loopAnim = true, .ending = Ending::Motion},
    // 이팩트\암청색트랩
    {.variant = 52, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xbe\xcf\xc3\xbb\xbb\xf6\xc6\xae\xb7\xa6", .offsetY = -1.0f,
     .blendFlags = 1, .loopAnim = true, .ending = Ending::Motion},
    // 이팩트\자홍색트랩
    {.variant = 53, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xc0\xda\xc8\xab\xbb\xf6\xc6\xae\xb7\xa6", .offsetY = -1.0f,
     .blendFlags = 1, .loopAnim = true, .ending = Ending::Motion},
    // 이팩트\청록색트랩
    {.variant = 54, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xc3\xbb\xb7\xcf\xbb\xf6\xc6\xae\xb7\xa6", .offsetY = -1.0f,
     .blendFlags = 1, .loopAnim = true, .ending = Ending::Motion},
    // 몬스터\stapo
    {.variant = 60, .stem = "\xb8\xf3\xbd\xba\xc5\xcd\\stapo", .frameDelay = {4}, .offsetYAfterActions = -8.0f,
     .choice = Choice::Coin, .actions = {0, 7}, .ending = Ending::Motion},
    // 몬스터\Ancient_tree
    {.variant = 61, .stem = "\xb8\xf3\xbd\xba\xc5\xcd\\Ancient_tree", .offsetY = -1.0f, .blendFlags = 5,
     .frameDelay = {8, 3}, .loopAnim = true, .clearsFlags = true, .alpha = RandomInt{70, 71},
     .size = 0.4f, .sizeSteps = 11, .colour = Colour{85, 255, 85}, .choice = Choice::Eight, .ending = Ending::Motion},
    // 몬스터\mavka_bullet
    {.variant = 63, .stem = "\xb8\xf3\xbd\xba\xc5\xcd\\mavka_bullet", .offsetY = -12.0f, .blendFlags = 5,
     .frameDelay = {6}, .loopAnim = true, .clearsFlags = true, .alpha = RandomInt{255}, .size = 0.7f,
     .colour = Colour{155, 255, 155}, .choice = Choice::Eight, .ending = Ending::Motion},
    // 몬스터\breeze
    {.variant = 64, .stem = "\xb8\xf3\xbd\xba\xc5\xcd\\breeze", .offsetY = -1.0f, .blendFlags = 5, .frameDelay = {3},
     .loopAnim = true, .clearsFlags = true, .alpha = RandomInt{205}, .size = 2.5f,
     .colour = Colour{155, 155, 155}, .ending = Ending::Motion},
    // 몬스터\breeze
    {.variant = 65, .stem = "\xb8\xf3\xbd\xba\xc5\xcd\\breeze", .offsetY = -1.0f, .blendFlags = 5, .frameDelay = {2},
     .loopAnim = true, .clearsFlags = true, .alpha = RandomInt{205}, .size = 2.5f,
     .colour = Colour{155, 155, 155}, .choice = Choice::Fixed, .actions = {4}, .ending = Ending::Motion},
    // 이팩트\거스트
    {.variant = 70, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xb0\xc5\xbd\xba\xc6\xae", .loopAnim = true},
    // 이팩트\블래스트
    {.variant = 71, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xba\xed\xb7\xa1\xbd\xba\xc6\xae", .loopAnim = true},
    // 이팩트\아쿠아플레이
    {.variant = 72, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xbe\xc6\xc4\xed\xbe\xc6\xc7\xc3\xb7\xb9\xc0\xcc",
     .loopAnim = true},
    // 이팩트\업히벌
    {.variant = 73, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xbe\xf7\xc8\xf7\xb9\xfa", .loopAnim = true},
    // 이팩트\와일드스톰
    {.variant = 74, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xbf\xcd\xc0\xcf\xb5\xe5\xbd\xba\xc5\xe8", .loopAnim = true},
    // 이팩트\칠리에어
    {.variant = 75, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xc4\xa5\xb8\xae\xbf\xa1\xbe\xee", .loopAnim = true},
    // 이팩트\커즈드소일
    {.variant = 76, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xc4\xbf\xc1\xee\xb5\xe5\xbc\xd2\xc0\xcf", .loopAnim = true},
    // 이팩트\쿨러
    {.variant = 77, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xc4\xf0\xb7\xaf", .loopAnim = true},
    // 이팩트\트로픽
    {.variant = 78, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xc6\xae\xb7\xce\xc7\xc8", .loopAnim = true},
    // 이팩트\파이로테크닉
    {.variant = 79, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xc6\xc4\xc0\xcc\xb7\xce\xc5\xd7\xc5\xa9\xb4\xd0",
     .loopAnim = true},
    // 이팩트\페트롤로지
    {.variant = 80, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xc6\xe4\xc6\xae\xb7\xd1\xb7\xce\xc1\xf6", .loopAnim = true},
    // 이팩트\히터
    {.variant = 81, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xc8\xf7\xc5\xcd", .loopAnim = true},
    // 이팩트\silent_brz
    {.variant = 82, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\silent_brz", .frameDelay = {4}, .loopAnim = true},
    // 이팩트\magma_flow
    {.variant = 83, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\magma_flow", .frameDelay = {4}},
    // 이팩트\icemine
    {.variant = 84, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\icemine", .offsetY = -1.0f, .blendFlags = 1,
     .frameDelay = {10}, .loopAnim = true},
    // 이팩트\icemine_
    {.variant = 85, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\icemine_", .offsetY = -1.0f, .blendFlags = 1,
     .frameDelay = {10}, .choice = Choice::Fixed, .actions = {0}, .ending = Ending::Motion, .motionDelay = 10},
    // 이팩트\RK_DRAGONBREATH_WATER
    {.variant = 86, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\RK_DRAGONBREATH_WATER", .frameDelay = {4}},
    // 이팩트\wideweb
    {.variant = 87, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\wideweb", .frameDelay = {4}},
    // 이팩트\burnt
    {.variant = 88, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\burnt", .frameDelay = {4}, .loopAnim = true},
    // 이팩트\그라운드드리프트
    {.variant = 90,
     .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xb1\xd7\xb6\xf3\xbf\xee\xb5\xe5\xb5\xe5\xb8\xae\xc7\xc1\xc6\xae",
     .offsetY = -1.0f, .blendFlags = 1, .loopAnim = true, .ending = Ending::Motion},
    // 이팩트\나뭇잎_완성
    {.variant = 91, .stem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xb3\xaa\xb9\xb5\xc0\xd9_\xbf\xcf\xbc\xba", .offsetY = -4.0f,
     .frameDelay = {4}, .loopAnim = true},
};

// RandomFrom takes the spread first and the base second, so passing the two the other way round
// would compile and give wrong values.
int32_t Draw(const RandomInt& value) { return effectprim::RandomFrom(value.spread, value.base); }

// Picks the action number for endings that start a motion. LaunchBurst does not call it for rows
// that end with their actions, so those use up no random number.
int32_t ChooseAction(const CTevEffect& effect, const SpriteBurst& burst) {
    switch (burst.choice) {
    case Choice::Facing:
        // The quarter runs from 0 to 3, so a row with this choice needs four actions. Variant 8
        // lists 0, 3, 2, 1, and quarter 1 therefore plays action 3.
        return burst.actions[static_cast<size_t>(ViewQuarter(effect))];
    case Choice::Coin:
        // Looks at the first two actions alone. Variant 15 plays action 4 on a draw of 0 and
        // action 0 otherwise.
        return burst.actions[effectprim::RandomFrom(2, 0) == 0 ? 0 : 1];
    case Choice::Eight:
        // Here the draw itself is the action number, so the row's action list is not read.
        return effectprim::RandomFrom(8, 0);
    case Choice::Fixed:
    // Any other choice falls back to the first action, as a fixed one does.
    default:
        return burst.actions[0];
    }
}

// Works in layers: common settings first, then whatever the row overrides, then the files and the
// motion. The order matters, because several row settings replace a common one completely.
void LaunchBurst(CTevEffect& effect, const SpriteBurst& burst) {
    // Comes before the launch, so a row's sound plays even when no primitive could be made.
    if (burst.sound) PlayEffectWave(effect, burst.sound);
    CEffectPrim* sprite = Launch(effect, kBurstPrim);
    if (!sprite) return;
    // The sprite lives as long as the effect's duration, whatever the length of its animation.
    sprite->m_lifeFrames = effect.GetDuration();
    sprite->m_anchorOffset.y = 0.0f;
    // The bits are added to both flag words here, but a row may still drop them from either one
    // further down.
    sprite->m_primRenderFlags |= kOwnLookBits;
    sprite->m_flags |= kOwnLookBits;
    sprite->m_primFrameDelay = kFirstLaunchDelay;
    sprite->m_loop = 0;
    sprite->m_alphaSpeed = 0.0f;

    // Tests whether the row gives an offset at all, not whether it is zero, so a row could set 0
    // explicitly. The same holds for the other optional settings below.
    if (burst.offsetY) sprite->m_anchorOffset.y = *burst.offsetY;
    // Assigns instead of adding, so the own-look bits set above are lost for such rows. With a
    // blend value of 1 the render flags are exactly 1.
    if (burst.blendFlags) sprite->m_primRenderFlags = *burst.blendFlags;
    // Drawn anew for each launch, so a row with a spread plays at a different pace from one burst
    // to the next.
    sprite->m_primFrameDelay = Draw(burst.frameDelay);
    if (burst.loopAnim) sprite->m_loop = 1;
    // Clears the whole word, including the own-look bits that were just added to it. The render
    // flags are a separate word and keep theirs unless the row sets a blend value.
    if (burst.clearsFlags) sprite->m_flags = 0;
    if (burst.alpha) sprite->m_alpha = static_cast<float>(Draw(*burst.alpha));
    if (burst.size)
        sprite->m_size = *burst.size + kSizeStep * static_cast<float>(effectprim::RandomFrom(burst.sizeSteps, 0));
    // All three channels come from the row together; without a colour the sprite keeps what the
    // launch gave it.
    if (burst.colour) {
        sprite->m_red = burst.colour->red;
        sprite->m_green = burst.colour->green;
        sprite->m_blue = burst.colour->blue;
    }
    // Chosen before the files are named, while the motion that uses it starts after them. The 0
    // for rows that end with their actions is a placeholder that is not passed on.
    const int32_t action = burst.ending == Ending::ActionsOnly ? 0 : ChooseAction(effect, burst);

    // A string of its own is needed to append the extensions. The stem ending in item_thunder, for
    // example, yields item_thunder.spr and item_thunder.act in the same folder.
    const std::string stem(burst.stem);
    sprite->SetSprName((stem + ".spr").c_str());
    sprite->SetActName((stem + ".act").c_str());
    // This and the next setting are applied once the files are named, so they win over the loop
    // and offset set earlier. Variant 60 gets its -8 here.
    if (burst.loopAfterActions) sprite->m_loop = 1;
    if (burst.offsetYAfterActions) sprite->m_anchorOffset.y = *burst.offsetYAfterActions;
    // Starts the chosen action with the row's delay. Variant 85 passes a delay of 10.
    if (burst.ending != Ending::ActionsOnly) sprite->UpdateMotionSpeed(action, burst.motionDelay, 1);
    // The ending decides whether this sound plays, so a row with the firework ending must name
    // one. All such rows in the table do.
    if (burst.ending == Ending::Firework) effectprim::PlayListenerWave(burst.listenerSound, 0.0f);
    // Kept last so that it runs on the finished settings, after the row's overrides and the
    // motion.
    sprite->ApplyToAllParts();
}

}  // namespace

// Tells from which of four sides the camera sees the effect, as a number from 0 to 3 that
// ChooseAction uses as an index.
int32_t ViewQuarter(const CTevEffect& effect) {
    int16_t fromTarget = 0;
    // Direction from the target to the effect on the ground plane; height plays no part.
    VectorToAngle(effect.m_pos.x - effect.m_targetPos.x, effect.m_pos.z - effect.m_targetPos.z, &fromTarget);
    const CView* view = effectprim::PrimView();
    // Without a view the camera counts as unturned, and the quarter then depends on the direction
    // alone.
    const int32_t camera = view ? effectprim::Whole(view->m_rotation) : 0;
    // The sum can leave the circle on either side. A camera at 300 and a direction of 100 make
    // 400, which wraps to 40 and gives quarter 0.
    int32_t a = (camera + fromTarget) % 360;
    // The remainder of a negative sum is negative. A camera at -100 and a direction of 30 make
    // -70, which becomes 290 and gives quarter 3; without this step a sum of -100 would divide to
    // -1 and index outside the action list.
    if (a < 0) a += 360;
    return a / 90;
}

// A view of the constant table itself, not a copy, so it stays valid for as long as the program
// runs.
std::span<const SpriteBurst> SpriteBursts() { return kBursts; }

// Walks the table from the front and returns a pointer into it, which the caller must not free. A
// number without a row, such as 62, gives null.
const SpriteBurst* FindSpriteBurst(int32_t variant) {
    const auto it = std::find_if(std::begin(kBursts), std::end(kBursts),
                                 [variant](const SpriteBurst& burst) { return burst.variant == variant; });
    // The iterators of a plain array are pointers, so the hit can be returned as it is; the end
    // position must not be, since it points past the last row.
    return it != std::end(kBursts) ? it : nullptr;
}

// Called repeatedly over the effect's life. It follows the owner each time and launches when the
// frame count equals the variant's launch frame.
void ProcessEffectGroup570(CTevEffect& effect, int32_t variant) {
    FollowOwner(effect);
    // Reset before the frame test, so most variants launch again in this same call. The late
    // variant then waits until the count has reached 30 once more.
    if (effect.m_frame == kBurstRestartFrame) effect.m_frame = 0;
    const int32_t launchFrame = variant == kLateVariant ? kLateLaunchFrame : 0;
    // Tests for equality, so a frame count that jumps over the launch frame launches nothing.
    if (effect.m_frame != launchFrame) return;
    // The variant is one signed byte; no id passes one outside the table,
    // and one that did would launch nothing.
    if (const SpriteBurst* burst = FindSpriteBurst(static_cast<int8_t>(variant))) LaunchBurst(effect, *burst);
}

std::optional<bool> RunSpriteBurstRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg) {
    // An empty result leaves the routine to another family; the effect has not been touched at
    // this point.
    if (routine != EffectRoutine::ProcessEffectGroup570) return std::nullopt;
    ProcessEffectGroup570(effect, firstArg);
    // Means that the routine was handled here, whether or not this call launched a sprite.
    return true;
}

}  // namespace tevroutines
