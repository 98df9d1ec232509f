// Sprite bursts of the classic effects on the handler bench: every id's
// sprite, timing and sound as the dispatcher plays it on the struck monster,
// the late launch of Triple Action, the double breeze, the restart from
// outside and the facing choice.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "3dlib/view.h"
#include "base/random.h"
#include "effect/classic/spritebursts.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"
#include "support/recording_sound.h"

namespace effecttest {
namespace {

// Where an id's own sound is heard: at the owner (relative to the player),
// at the listener, or nowhere.
enum class Heard : uint8_t { None, Owner, Listener };

// One row holds the expected state of a sprite right after its launch. Both delay bounds are
// inclusive: equal bounds pin an exact value, as 4, 4 does, while 3, 7 accepts a delay drawn from
// that range.
struct BurstCase {
    int32_t id;
    // Bytes in the Korean code page, without an extension; the comment above a row gives the
    // readable name. ActName appends ".act" before the comparison.
    const char* stem;
    int32_t delayMin, delayMax;  // the sprite's frame delay
    bool loop;                   // after the set-up
    bool motion;                 // the action's motion was started
    // Compared with m_baseAction when zero or more; -1 skips the comparison, so such a row says
    // nothing about the facing.
    int32_t action;              // -1: chosen at random or by the view
    // Null goes together with Heard::None. The name has to match the recorded one exactly, unlike
    // the sprite name, whose comparison ignores case.
    const char* sound;
    Heard heard;
};

// Every id that plays a sprite burst, from the Triple Action stroke to the
// monster sprites.
const BurstCase kCases[] = {
        // 이팩트\캐슬링
        {570, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc4\xb3\xbd\xbd\xb8\xb5", 2, 2, false, false, -1, nullptr, Heard::None},
        // 이팩트\블러드러스트
        {571, "\xc0\xcc\xc6\xd1\xc6\xae\\\xba\xed\xb7\xaf\xb5\xe5\xb7\xaf\xbd\xba\xc6\xae",
         2, 2, false, false, -1, "effect\\h_blood_lust.wav", Heard::Owner},
        // 이팩트\item_thunder
        {576, "\xc0\xcc\xc6\xd1\xc6\xae\\item_thunder", 2, 2, false, false, -1, nullptr, Heard::None},
        // 이팩트\item_cloud
        {577, "\xc0\xcc\xc6\xd1\xc6\xae\\item_cloud", 2, 2, false, false, -1, nullptr, Heard::None},
        // 이팩트\item_curse
        {578, "\xc0\xcc\xc6\xd1\xc6\xae\\item_curse", 2, 2, false, false, -1, nullptr, Heard::None},
        // 이팩트\item_zzz
        {579, "\xc0\xcc\xc6\xd1\xc6\xae\\item_zzz", 2, 2, false, false, -1, nullptr, Heard::None},
        // 이팩트\item_rain
        {580, "\xc0\xcc\xc6\xd1\xc6\xae\\item_rain", 2, 2, false, false, -1, nullptr, Heard::None},
        // 이팩트\m_ef01
        {583, "\xc0\xcc\xc6\xd1\xc6\xae\\m_ef01", 3, 3, false, false, -1, "effect\\ef_firehit.wav", Heard::Owner},
        // 이팩트\m_ef02
        {584, "\xc0\xcc\xc6\xd1\xc6\xae\\m_ef02", 4, 4, false, true, -1, nullptr, Heard::None},
        // 이팩트\m_ef03
        {585, "\xc0\xcc\xc6\xd1\xc6\xae\\m_ef03", 4, 4, false, false, -1, nullptr, Heard::None},
        // 이팩트\m_ef04
        {586, "\xc0\xcc\xc6\xd1\xc6\xae\\m_ef04", 4, 4, true, false, -1, nullptr, Heard::None},
        // 이팩트\m_ef05
        {587, "\xc0\xcc\xc6\xd1\xc6\xae\\m_ef05", 4, 4, false, false, -1, nullptr, Heard::None},
        // 이팩트\m_ef06
        {588, "\xc0\xcc\xc6\xd1\xc6\xae\\m_ef06", 4, 4, false, false, -1, nullptr, Heard::None},
        // 이팩트\m_ef07
        {589, "\xc0\xcc\xc6\xd1\xc6\xae\\m_ef07", 4, 4, false, false, -1, nullptr, Heard::None},
        // 이팩트\합격_
        {612, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc7\xd5\xb0\xdd_", 2, 2, false, false, -1, nullptr, Heard::None},
        // 이팩트\그림자베기
        {630, "\xc0\xcc\xc6\xd1\xc6\xae\\\xb1\xd7\xb8\xb2\xc0\xda\xba\xa3\xb1\xe2",
         4, 4, false, true, -1, nullptr, Heard::None},
        // 이팩트\다다미
        {631, "\xc0\xcc\xc6\xd1\xc6\xae\\\xb4\xd9\xb4\xd9\xb9\xcc", 6, 6, false, true, 0, nullptr, Heard::None},
        // 이팩트\안개베기
        {632, "\xc0\xcc\xc6\xd1\xc6\xae\\\xbe\xc8\xb0\xb3\xba\xa3\xb1\xe2",
         4, 4, false, true, -1, nullptr, Heard::None},
        // 이팩트\일섬
        {633, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc0\xcf\xbc\xb6", 2, 2, false, true, 0, nullptr, Heard::None},
        // 이팩트\화염진
        {634, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc8\xad\xbf\xb0\xc1\xf8", 3, 7, true, true, 0, nullptr, Heard::None},
        // 이팩트\데스페라도
        {637, "\xc0\xcc\xc6\xd1\xc6\xae\\\xb5\xa5\xbd\xba\xc6\xe4\xb6\xf3\xb5\xb5",
         4, 4, false, true, 0, nullptr, Heard::None},
        // 이팩트\라이트닝스피어
        {638, "\xc0\xcc\xc6\xd1\xc6\xae\\\xb6\xf3\xc0\xcc\xc6\xae\xb4\xd7\xbd\xba\xc7\xc7\xbe\xee",
         2, 2, true, true, 0, nullptr, Heard::None},
        // 이팩트\블라인드스피어
        {639, "\xc0\xcc\xc6\xd1\xc6\xae\\\xba\xed\xb6\xf3\xc0\xce\xb5\xe5\xbd\xba\xc7\xc7\xbe\xee",
         2, 2, true, true, 0, nullptr, Heard::None},
        // 이팩트\포이즌스피어
        {640, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc6\xf7\xc0\xcc\xc1\xf0\xbd\xba\xc7\xc7\xbe\xee",
         2, 2, true, true, 0, nullptr, Heard::None},
        // 이팩트\프리징스피어
        {641, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc7\xc1\xb8\xae\xc2\xa1\xbd\xba\xc7\xc7\xbe\xee",
         2, 2, true, true, 0, nullptr, Heard::None},
        // 이팩트\플레어스피어
        {642, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc7\xc3\xb7\xb9\xbe\xee\xbd\xba\xc7\xc7\xbe\xee",
         2, 2, true, true, 0, nullptr, Heard::None},
        // 이팩트\래피드샤워
        {643, "\xc0\xcc\xc6\xd1\xc6\xae\\\xb7\xa1\xc7\xc7\xb5\xe5\xbb\xfe\xbf\xf6",
         4, 4, false, true, 0, nullptr, Heard::None},
        // 이팩트\매지컬불릿
        {644, "\xc0\xcc\xc6\xd1\xc6\xae\\\xb8\xc5\xc1\xf6\xc4\xc3\xba\xd2\xb8\xb4",
         2, 2, false, true, 0, nullptr, Heard::None},
        // 이팩트\스프레드
        {645, "\xc0\xcc\xc6\xd1\xc6\xae\\\xbd\xba\xc7\xc1\xb7\xb9\xb5\xe5",
         4, 4, false, true, -1, nullptr, Heard::None},
        // 이팩트\트래킹
        {647, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc6\xae\xb7\xa1\xc5\xb7", 2, 2, false, true, 0, nullptr, Heard::None},
        // 이팩트\트리플액션
        {648, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc6\xae\xb8\xae\xc7\xc3\xbe\xd7\xbc\xc7",
         2, 2, false, true, 0, nullptr, Heard::None},
        // 이팩트\어스퀘이크
        {666, "\xc0\xcc\xc6\xd1\xc6\xae\\\xbe\xee\xbd\xba\xc4\xf9\xc0\xcc\xc5\xa9",
         4, 4, false, true, 0, nullptr, Heard::None},
        // 이팩트\폭죽_러브
        {682, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc6\xf8\xc1\xd7_\xb7\xaf\xba\xea",
         4, 4, false, true, 0, "effect\\itempokjuk.wav", Heard::Listener},
        // 이팩트\폭죽_화이트데이
        {683, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc6\xf8\xc1\xd7_\xc8\xad\xc0\xcc\xc6\xae\xb5\xa5\xc0\xcc",
         4, 4, false, true, 0, "effect\\itempokjuk.wav", Heard::Listener},
        // 이팩트\폭죽_발렌타인
        {684, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc6\xf8\xc1\xd7_\xb9\xdf\xb7\xbb\xc5\xb8\xc0\xce",
         4, 4, false, true, 0, "effect\\itempokjuk.wav", Heard::Listener},
        // 이팩트\폭죽_생일
        {685, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc6\xf8\xc1\xd7_\xbb\xfd\xc0\xcf",
         4, 4, false, true, 0, "effect\\itempokjuk.wav", Heard::Listener},
        // 이팩트\폭죽_크리스마스
        {686, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc6\xf8\xc1\xd7_\xc5\xa9\xb8\xae\xbd\xba\xb8\xb6\xbd\xba",
         4, 4, false, true, 0, "effect\\itempokjuk.wav", Heard::Listener},
        // 이팩트\mobile_ef04
        {707, "\xc0\xcc\xc6\xd1\xc6\xae\\mobile_ef04", 4, 4, false, true, 0, nullptr, Heard::None},
        // 이팩트\mashofa / effect\t_에너지방출.wav
        {729, "\xc0\xcc\xc6\xd1\xc6\xae\\mashofa",
         4, 4, false, true, 0, "effect\\t_\xbf\xa1\xb3\xca\xc1\xf6\xb9\xe6\xc3\xe2.wav", Heard::Listener},
        // 이팩트\soule / effect\매직 크래쉬.wav
        {730, "\xc0\xcc\xc6\xd1\xc6\xae\\soule",
         4, 4, false, true, 0, "effect\\\xb8\xc5\xc1\xf7 \xc5\xa9\xb7\xa1\xbd\xac.wav", Heard::Listener},
        // 이팩트\기본트랩
        {743, "\xc0\xcc\xc6\xd1\xc6\xae\\\xb1\xe2\xba\xbb\xc6\xae\xb7\xa6",
         2, 2, true, true, 0, nullptr, Heard::None},
        // 이팩트\담황색트랩
        {741, "\xc0\xcc\xc6\xd1\xc6\xae\\\xb4\xe3\xc8\xb2\xbb\xf6\xc6\xae\xb7\xa6",
         2, 2, true, true, 0, nullptr, Heard::None},
        // 이팩트\암청색트랩
        {740, "\xc0\xcc\xc6\xd1\xc6\xae\\\xbe\xcf\xc3\xbb\xbb\xf6\xc6\xae\xb7\xa6",
         2, 2, true, true, 0, nullptr, Heard::None},
        // 이팩트\자홍색트랩
        {739, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc0\xda\xc8\xab\xbb\xf6\xc6\xae\xb7\xa6",
         2, 2, true, true, 0, nullptr, Heard::None},
        // 이팩트\청록색트랩
        {742, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc3\xbb\xb7\xcf\xbb\xf6\xc6\xae\xb7\xa6",
         2, 2, true, true, 0, nullptr, Heard::None},
        // 몬스터\stapo
        {797, "\xb8\xf3\xbd\xba\xc5\xcd\\stapo", 4, 4, false, true, -1, nullptr, Heard::None},
        // 몬스터\Ancient_tree
        {912, "\xb8\xf3\xbd\xba\xc5\xcd\\Ancient_tree", 8, 10, true, true, -1, nullptr, Heard::None},
        // 몬스터\mavka_bullet
        {919, "\xb8\xf3\xbd\xba\xc5\xcd\\mavka_bullet", 6, 6, true, true, -1, nullptr, Heard::None},
        // 몬스터\mavka_bullet
        {1610, "\xb8\xf3\xbd\xba\xc5\xcd\\mavka_bullet", 6, 6, true, true, -1, nullptr, Heard::None},
        // 몬스터\breeze
        {921, "\xb8\xf3\xbd\xba\xc5\xcd\\breeze", 3, 3, true, true, 0, nullptr, Heard::None},
        // 이팩트\거스트
        {947, "\xc0\xcc\xc6\xd1\xc6\xae\\\xb0\xc5\xbd\xba\xc6\xae", 2, 2, true, false, -1, nullptr, Heard::None},
        // 이팩트\블래스트
        {948, "\xc0\xcc\xc6\xd1\xc6\xae\\\xba\xed\xb7\xa1\xbd\xba\xc6\xae",
         2, 2, true, false, -1, nullptr, Heard::None},
        // 이팩트\아쿠아플레이
        {949, "\xc0\xcc\xc6\xd1\xc6\xae\\\xbe\xc6\xc4\xed\xbe\xc6\xc7\xc3\xb7\xb9\xc0\xcc",
         2, 2, true, false, -1, nullptr, Heard::None},
        // 이팩트\업히벌
        {950, "\xc0\xcc\xc6\xd1\xc6\xae\\\xbe\xf7\xc8\xf7\xb9\xfa", 2, 2, true, false, -1, nullptr, Heard::None},
        // 이팩트\와일드스톰
        {951, "\xc0\xcc\xc6\xd1\xc6\xae\\\xbf\xcd\xc0\xcf\xb5\xe5\xbd\xba\xc5\xe8",
         2, 2, true, false, -1, nullptr, Heard::None},
        // 이팩트\칠리에어
        {952, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc4\xa5\xb8\xae\xbf\xa1\xbe\xee",
         2, 2, true, false, -1, nullptr, Heard::None},
        // 이팩트\커즈드소일
        {953, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc4\xbf\xc1\xee\xb5\xe5\xbc\xd2\xc0\xcf",
         2, 2, true, false, -1, nullptr, Heard::None},
        // 이팩트\쿨러
        {954, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc4\xf0\xb7\xaf", 2, 2, true, false, -1, nullptr, Heard::None},
        // 이팩트\트로픽
        {955, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc6\xae\xb7\xce\xc7\xc8", 2, 2, true, false, -1, nullptr, Heard::None},
        // 이팩트\파이로테크닉
        {956, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc6\xc4\xc0\xcc\xb7\xce\xc5\xd7\xc5\xa9\xb4\xd0",
         2, 2, true, false, -1, nullptr, Heard::None},
        // 이팩트\페트롤로지
        {957, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc6\xe4\xc6\xae\xb7\xd1\xb7\xce\xc1\xf6",
         2, 2, true, false, -1, nullptr, Heard::None},
        // 이팩트\히터
        {958, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc8\xf7\xc5\xcd", 2, 2, true, false, -1, nullptr, Heard::None},
        // 이팩트\silent_brz
        {961, "\xc0\xcc\xc6\xd1\xc6\xae\\silent_brz", 4, 4, true, false, -1, nullptr, Heard::None},
        // 이팩트\magma_flow
        {962, "\xc0\xcc\xc6\xd1\xc6\xae\\magma_flow", 4, 4, false, false, -1, nullptr, Heard::None},
        // 이팩트\icemine
        {1026, "\xc0\xcc\xc6\xd1\xc6\xae\\icemine", 10, 10, true, false, -1, nullptr, Heard::None},
        // 이팩트\icemine_
        {1028, "\xc0\xcc\xc6\xd1\xc6\xae\\icemine_", 10, 10, false, true, 0, nullptr, Heard::None},
        // 이팩트\RK_DRAGONBREATH_WATER
        {1041, "\xc0\xcc\xc6\xd1\xc6\xae\\RK_DRAGONBREATH_WATER", 4, 4, false, false, -1, nullptr, Heard::None},
        // 이팩트\wideweb
        {1053, "\xc0\xcc\xc6\xd1\xc6\xae\\wideweb", 4, 4, false, false, -1, nullptr, Heard::None},
        // 이팩트\burnt
        {1054, "\xc0\xcc\xc6\xd1\xc6\xae\\burnt", 4, 4, true, false, -1, nullptr, Heard::None},
        // 이팩트\그라운드드리프트
        {1120, "\xc0\xcc\xc6\xd1\xc6\xae\\\xb1\xd7\xb6\xf3\xbf\xee\xb5\xe5\xb5\xe5\xb8\xae\xc7\xc1\xc6\xae",
         2, 2, true, true, 0, nullptr, Heard::None},
        // 이팩트\나뭇잎_완성
        {1531, "\xc0\xcc\xc6\xd1\xc6\xae\\\xb3\xaa\xb9\xb5\xc0\xd9_\xbf\xcf\xbc\xba",
         4, 4, true, false, -1, nullptr, Heard::None},
};

// Adds to the skill bench the resources of the bursts and helpers to launch an effect on the
// struck monster and pick out its sprites. The bench supplies the monster, the view and Pass(),
// which plays one frame.
class SpriteBurstTest : public SkillBench {
protected:
    void SetUp() override {
        SkillBench::SetUp();
        // A fatal assertion leaves just the function it fails in, so a failure in the base set-up
        // still returns here. Without this check the files would be written for a bench that was
        // never finished.
        if (HasFatalFailure()) return;
        // The stems come from the routine table and not from kCases. A stem that differs between
        // the two therefore still loads, and shows up as a name mismatch in the table test instead
        // of a missing resource.
        for (const tevroutines::SpriteBurst& burst : tevroutines::SpriteBursts()) WriteBall(3, burst.stem);
    }
    // Collects the primitives of kind 5, the kind these tests count as sprites, in list order and
    // skipping empty slots. The pointers are borrowed from the effect: a sprite may leave the list
    // during a pass, so ask again after Pass() instead of keeping an old result.
    std::vector<CEffectPrim*> Sprites(const CTevEffect& effect) const {
        std::vector<CEffectPrim*> out;
        for (CEffectPrim* prim : effect.GetPrimList())
            if (prim && prim->m_primId == 5) out.push_back(prim);
        return out;
    }
    // The effect on the struck monster after `passes` frames.
    CTevEffect* Run(int32_t id, int32_t passes) {
        // Null comes back when the launch fails, and the callers assert on it before they touch
        // the effect.
        CTevEffect* effect = struck_->LaunchEffect(id, C3dVector{}, 0.0f);
        if (!effect) return nullptr;
        // The first pass plays frame 0, so n passes cover frames 0 to n - 1: 30 passes end with
        // frame 29, and frame 30 needs a 31st.
        for (int32_t i = 0; i < passes; ++i) Pass();
        return effect;
    }
    static std::string ActName(const char* stem) { return std::string(stem) + ".act"; }
    // The resource keeps its name in its own case.
    static bool EndsWith(const char* text, const std::string& tail) {
        // A resource without a name counts as an empty string, which then fails the length check
        // below instead of being read through a null pointer.
        const std::string s = text ? text : "";
        // Keeps the iterator arithmetic below inside the string: with a tail longer than the text,
        // the start would lie before its beginning.
        if (s.size() < tail.size()) return false;
        // Comparing the tail alone lets the resource carry a directory in front of the stem. The
        // casts matter because the Korean bytes lie above 0x7f: as a signed char they would be
        // negative, which tolower does not accept.
        return std::equal(tail.begin(), tail.end(), s.end() - static_cast<std::ptrdiff_t>(tail.size()),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                      std::tolower(static_cast<unsigned char>(b)); });
    }
    // The sprites launched over the passes, each counted once (a sprite that
    // played its frames once leaves the list). They are told apart by their
    // object ids, as a new sprite may take the address of one that left.
    size_t Launched(const CTevEffect& effect, std::set<uint64_t>& seen) const {
        // The caller keeps the set from call to call, and an id already in it is ignored. Call
        // this after each pass in which a launch or a departure matters, as a sprite that comes
        // and goes between two calls is not counted.
        for (const CEffectPrim* prim : Sprites(effect)) seen.insert(prim->GetObjectId());
        // The total seen so far, not the number still in the list.
        return seen.size();
    }
};

// Walks the table on one bench and one monster. Effects of earlier rows may still be running,
// which does no harm to the sprite count because Sprites() looks into the list of the row's own
// effect.
TEST_F(SpriteBurstTest, EveryIdLaunchesItsSpriteWithItsTimingLoopAndSound) {
    // kCases has the same 71 rows. A burst added to the routine table fails here until its row and
    // this number follow.
    ASSERT_EQ(tevroutines::SpriteBursts().size(), 71u);
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    // Taken once for all rows, which holds as long as neither the monster nor the player moves
    // during the passes.
    const C3dVector relative = struck_->m_pos - PlayerPos();
    for (const BurstCase& c : kCases) {
        SCOPED_TRACE(c.id);
        // Several rows share a sound, such as the five from 682 to 686. A record left by an
        // earlier row would satisfy the search below even if the current effect stayed silent.
        sound.placed.clear();
        // Seeding with the id gives a row the same random draws on each run, whatever the rows
        // before it consumed.
        ClientSrand(static_cast<uint32_t>(c.id));
        // One pass is enough for a burst launched on frame 0. Id 648 launches on frame 30, which
        // is the 31st pass.
        CTevEffect* effect = Run(c.id, c.id == 648 ? 31 : 1);
        // A failed ASSERT ends the whole test and not just this row; it has to, as the lines below
        // dereference the effect and its first sprite.
        ASSERT_NE(effect, nullptr);
        const std::vector<CEffectPrim*> sprites = Sprites(*effect);
        // The breeze launches two sprites at once. The row describes the first of them; the second
        // has its own checks in the Triple Action and breeze test.
        ASSERT_EQ(sprites.size(), c.id == 921 ? 2u : 1u);
        const CEffectPrim& sprite = *sprites[0];
        EXPECT_TRUE(EndsWith(sprite.GetActName(), ActName(c.stem))) << (sprite.GetActName() ? sprite.GetActName() : "");
        EXPECT_NE(sprite.GetSprRes(), nullptr);
        // Id 634, for example, passes with any delay from 3 to 7, while id 583 has to give exactly
        // 3.
        EXPECT_GE(sprite.m_primFrameDelay, c.delayMin);
        EXPECT_LE(sprite.m_primFrameDelay, c.delayMax);
        EXPECT_EQ(sprite.m_loop != 0, c.loop);
        // The play mode is 1 once the action's motion was started and 0 for a sprite left without
        // it.
        EXPECT_EQ(sprite.m_playMode, c.motion ? 1 : 0);
        if (c.action >= 0) {
            EXPECT_EQ(sprite.m_baseAction, c.action);
        }
        // The sprite's life is tied to the effect's duration, so a looping sprite has an end too.
        EXPECT_EQ(sprite.m_lifeFrames, effect->GetDuration());
        // The null test comes first, so a row without a sound never compares a name with a null
        // pointer and gets the end iterator.
        const auto heard = std::find_if(sound.placed.begin(), sound.placed.end(), [&](const auto& placed) {
            return c.sound && placed.name == c.sound;
        });
        switch (c.heard) {
        // Such a row leaves the recording unchecked, so sounds from elsewhere on the bench cannot
        // fail it.
        case Heard::None:
            break;
        case Heard::Owner:
            // Has to be fatal, as the iterator is dereferenced next.
            ASSERT_NE(heard, sound.placed.end());
            // The recorded place is relative to the listener, so a sound at the monster carries
            // the monster's offset from the player. It comes out of a subtraction, hence the
            // comparison with float tolerance.
            EXPECT_FLOAT_EQ(heard->x, relative.x);
            EXPECT_FLOAT_EQ(heard->z, relative.z);
            break;
        case Heard::Listener:
            ASSERT_NE(heard, sound.placed.end());
            // At the listener the offset is exactly zero, so no tolerance is needed.
            EXPECT_EQ(heard->x, 0.0f);
            EXPECT_EQ(heard->z, 0.0f);
            break;
        }
    }
}

// Checks what the table has no columns for: offset, flags, colour, opacity and size, on a mavka
// bullet, the ancient tree, a trap and a plain picture.
TEST_F(SpriteBurstTest, TheLookOfTheMonsterSpritesAndTheTraps) {
    // Fixes the random draws, among them the bullet's action, which is checked further down by its
    // bound alone.
    ClientSrand(3);
    CTevEffect* bullet = Run(919, 1);
    ASSERT_NE(bullet, nullptr);
    ASSERT_EQ(Sprites(*bullet).size(), 1u);
    // The vector is a temporary, but the reference stays good: it names the primitive, which
    // belongs to the effect's list and not to the vector.
    const CEffectPrim& b = *Sprites(*bullet)[0];
    // Negative y points up, so the bullet hangs 12 units above its anchor.
    EXPECT_EQ(b.m_anchorOffset.y, -12.0f);
    EXPECT_EQ(b.m_primRenderFlags, 5);
    EXPECT_EQ(b.m_flags, 0u);
    EXPECT_GE(b.m_alpha, 254.0f) << "opaque (the primitive caps it)";
    EXPECT_FLOAT_EQ(b.m_size, 0.7f);
    EXPECT_EQ(b.m_red, 155);
    EXPECT_EQ(b.m_green, 255);
    EXPECT_EQ(b.m_blue, 155);
    // The action is drawn at random, so the check is that it stays below 8 and not that it has a
    // given value.
    EXPECT_LT(b.m_baseAction, 8);

    // The ancient tree's look is drawn within its ranges.
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        // Six seeds sample the draws, so that a range that is too wide has more than one chance to
        // show.
        ClientSrand(seed);
        CTevEffect* tree = Run(912, 1);
        ASSERT_NE(tree, nullptr);
        ASSERT_EQ(Sprites(*tree).size(), 1u);
        const CEffectPrim& t = *Sprites(*tree)[0];
        EXPECT_GE(t.m_alpha, 70.0f);
        EXPECT_LE(t.m_alpha, 140.0f);
        // The small margin absorbs float rounding at the ends of the size range; the alpha bounds
        // are whole numbers and go without one.
        EXPECT_GE(t.m_size, 0.4f - 1e-5f);
        EXPECT_LE(t.m_size, 0.8f + 1e-5f);
        EXPECT_EQ(t.m_green, 255);
    }

    // A trap sits just over the ground, blended, without the own-look bits;
    // the plain picture keeps them.
    CTevEffect* trap = Run(743, 1);
    ASSERT_NE(trap, nullptr);
    const CEffectPrim& t = *Sprites(*trap)[0];
    EXPECT_EQ(t.m_anchorOffset.y, -1.0f);
    // An exact comparison, which also proves that bit 0x200 is absent here. For the trap that bit
    // is found in m_flags instead.
    EXPECT_EQ(t.m_primRenderFlags, 1);
    EXPECT_EQ(t.m_flags & 0x200u, 0x200u);
    CTevEffect* castle = Run(570, 1);
    ASSERT_NE(castle, nullptr);
    // Masked, since the other render bits of the plain picture are not the subject here.
    EXPECT_EQ(Sprites(*castle)[0]->m_primRenderFlags & 0x200, 0x200);
}

TEST_F(SpriteBurstTest, TripleActionWaitsForFrameThirtyAndTheBreezeBlowsTwice) {
    // Stops one pass short of the launch, with frame 29 as the last one played.
    CTevEffect* triple = Run(648, 30);
    ASSERT_NE(triple, nullptr);
    EXPECT_TRUE(Sprites(*triple).empty()) << "frames 0 to 29 launch nothing";
    // Plays frame 30, the launch frame.
    Pass();
    EXPECT_EQ(Sprites(*triple).size(), 1u);
    // Frame 31 must not add a second sprite: the launch belongs to frame 30 alone and not to all
    // frames from 30 on.
    Pass();
    EXPECT_EQ(Sprites(*triple).size(), 1u);

    CTevEffect* breeze = Run(921, 1);
    ASSERT_NE(breeze, nullptr);
    const std::vector<CEffectPrim*> both = Sprites(*breeze);
    // Fatal because both elements are indexed below. The order counts as well: the sprite with
    // delay 3 is launched first, and it is the one the table row for 921 describes.
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0]->m_primFrameDelay, 3);
    EXPECT_EQ(both[0]->m_baseAction, 0);
    EXPECT_EQ(both[1]->m_primFrameDelay, 2);
    EXPECT_EQ(both[1]->m_baseAction, 4);
    EXPECT_FLOAT_EQ(both[1]->m_size, 2.5f);
    Pass();
    EXPECT_EQ(Sprites(*breeze).size(), 2u) << "once only";
}

// Writing a huge frame number from outside is the signal to rewind. The burst then plays again
// from frame 0 while the effect's duration stays as it was.
TEST_F(SpriteBurstTest, AFrameCountSetFromOutsideStartsTheBurstOverWithoutMovingTheEnd) {
    // The second pass shows that the burst does not launch again by itself, so the extra sprite
    // counted later can come only from the rewind.
    CTevEffect* burst = Run(947, 2);
    ASSERT_NE(burst, nullptr);
    ASSERT_EQ(Sprites(*burst).size(), 1u);
    const int32_t duration = burst->GetDuration();
    burst->m_frame = 99999998;
    Pass();
    // The first sprite loops and is still in the list, so the relaunched one stands beside it.
    EXPECT_EQ(Sprites(*burst).size(), 2u);
    // The rewind and frame 0 happen within the same pass: the count goes back to 0, the burst
    // launches, and the frame advances to 1.
    EXPECT_EQ(burst->m_frame, 1);
    EXPECT_EQ(burst->GetDuration(), duration);

    // Triple Action's sprite comes again 30 frames after the rewind.
    CTevEffect* triple = Run(648, 31);
    ASSERT_NE(triple, nullptr);
    // Ids are collected instead of list sizes because this sprite does not loop: the first may be
    // gone by the time the second appears, and the list would then hold one in both cases.
    std::set<uint64_t> seen;
    ASSERT_EQ(Launched(*triple, seen), 1u);
    triple->m_frame = 99999998;
    // Replays frames 0 to 29 after the rewind. The ids are gathered in each pass, and none may be
    // new.
    for (int32_t i = 0; i < 30; ++i) {
        Pass();
        Launched(*triple, seen);
    }
    EXPECT_EQ(seen.size(), 1u);
    // Frame 30 comes round again and brings the second sprite.
    Pass();
    EXPECT_EQ(Launched(*triple, seen), 2u);
}

// The action follows from the direction to the target together with the camera's rotation. The
// rows count it backwards from the angle seen: for 584 in steps of 90 degrees, (360 - 270) / 90 =
// 1 and (360 - 90) / 90 = 3; for 645 in steps of 45, which gives 2 and 6 for the same two angles.
TEST_F(SpriteBurstTest, TheCutsFaceTheQuarterTheCameraSeesThemFrom) {
    ASSERT_NE(mode_.m_view, nullptr);
    // With the camera at 0 the expected action depends on the target's direction alone.
    mode_.m_view->m_rotation = 0.0f;
    struct Case {
        int32_t id;
        float dx, dz;  // the target from the monster
        int32_t action;
    } cases[] = {
        {584, 0.0f, 10.0f, 1},    // seen from 270
        {584, 0.0f, -10.0f, 3},   // from 90
        {584, -10.0f, 0.0f, 0},   // from 0
        {584, 10.0f, 0.0f, 2},    // from 180
        {645, 0.0f, 10.0f, 2},
        {645, 0.0f, -10.0f, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Launched directly and not through Run(), because the target has to arrive before the
        // first pass: the burst chooses its action on frame 0.
        CTevEffect* effect = struck_->LaunchEffect(c.id, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr);
        const float target[3] = {struck_->m_pos.x + c.dx, struck_->m_pos.y, struck_->m_pos.z + c.dz};
        // The message carries the address of the three floats as an integer. The array lives until
        // after Pass(), so it is still valid if the effect reads it during the frame.
        effect->SendMsg(nullptr, CTevEffect::MSG_TARGET, reinterpret_cast<int64_t>(target));
        Pass();
        ASSERT_EQ(Sprites(*effect).size(), 1u);
        EXPECT_EQ(Sprites(*effect)[0]->m_baseAction, c.action);
    }
    // The camera's turn moves the quarter: 90 more from 270 is 0.
    mode_.m_view->m_rotation = 90.0f;
    CTevEffect* effect = struck_->LaunchEffect(584, C3dVector{}, 0.0f);
    ASSERT_NE(effect, nullptr);
    // The same direction as in the first row, which gave action 1 with the camera at 0. Now 270 +
    // 90 = 360, which is 0 again, and so action 0.
    const float target[3] = {struck_->m_pos.x, struck_->m_pos.y, struck_->m_pos.z + 10.0f};
    effect->SendMsg(nullptr, CTevEffect::MSG_TARGET, reinterpret_cast<int64_t>(target));
    Pass();
    ASSERT_EQ(Sprites(*effect).size(), 1u);
    EXPECT_EQ(Sprites(*effect)[0]->m_baseAction, 0);
}

// Covers variant numbers without a burst: the lookup answers null, and the group routine has to
// return without launching anything.
TEST_F(SpriteBurstTest, AVariantNoIdPassesLaunchesNothing) {
    EXPECT_EQ(tevroutines::FindSpriteBurst(40), nullptr);
    EXPECT_EQ(tevroutines::FindSpriteBurst(127), nullptr);
    // Id 105 is not one of the burst ids and serves as a bare carrier. No pass is run, so a sprite
    // in its list could come only from the direct calls below.
    CTevEffect* effect = struck_->LaunchEffect(105, C3dVector{}, 0.0f);
    ASSERT_NE(effect, nullptr);
    tevroutines::ProcessEffectGroup570(*effect, 40);
    // A negative variant must be turned away too and not used as an index.
    tevroutines::ProcessEffectGroup570(*effect, -1);
    EXPECT_TRUE(Sprites(*effect).empty());
}

}  // namespace
}  // namespace effecttest
