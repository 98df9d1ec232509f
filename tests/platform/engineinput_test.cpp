// What an input-method engine says, turned into the input-method messages and
// context state the text-input code reads: the order of results and
// compositions, a reading kept apart, the candidate list handed on by its own
// notification, the keys as the engine reads them, and the way back to SDL's
// text input where no daemon answers.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/engineinput.h"
#include "platform/ibus_context.h"
#include "platform/ibuskeys.h"
#include "platform/ime.h"
#include "platform/window.h"

using namespace platform;

namespace {

HWND const kWindow = reinterpret_cast<HWND>(0x4242);

// The messages as the dispatch makes each one's state current, with what
// the context then answers.
struct Seen {
    uint32_t message;
    uint32_t flags;  // lParam of a composition, wParam of a notification
    std::u16string composition;
    std::u16string result;
    uint32_t candidates;
};

std::vector<Seen> Dispatch(const std::vector<MSG>& out) {
    std::vector<Seen> seen;
    for (const MSG& msg : out) {
        if (msg.message == WM_IME_COMPOSITION) ImeActivateNext(msg.hwnd);
        if (msg.message == WM_IME_NOTIFY && (msg.wParam == IMN_OPENCANDIDATE || msg.wParam == IMN_CHANGECANDIDATE))
            ImeActivateNextCandidates(msg.hwnd);
        HIMC context = ImmGetContext(msg.hwnd);
        char16_t text[64] = {};
        Seen s{msg.message, static_cast<uint32_t>(msg.message == WM_IME_NOTIFY ? msg.wParam : msg.lParam), {}, {}, 0};
        if (msg.message == WM_IME_COMPOSITION) {
            const int32_t c = ImmGetCompositionStringW(context, GCS_COMPSTR, text, sizeof text);
            s.composition.assign(text, static_cast<size_t>(c / 2));
            const int32_t r = ImmGetCompositionStringW(context, GCS_RESULTSTR, text, sizeof text);
            s.result.assign(text, static_cast<size_t>(r / 2));
        }
        if (msg.message == WM_IME_NOTIFY) {
            std::vector<uint8_t> record(ImmGetCandidateListW(context, 0, nullptr, 0));
            if (record.size() >= 12) {
                ImmGetCandidateListW(context, 0, record.data(), static_cast<uint32_t>(record.size()));
                std::memcpy(&s.candidates, record.data() + 8, 4);
            }
        }
        seen.push_back(s);
    }
    return seen;
}

class EngineOutputTest : public ::testing::Test {
protected:
    void TearDown() override { ImeDestroyContext(kWindow); }
    std::vector<Seen> Say(const EventTranslator::EngineChange& change) {
        std::vector<MSG> out;
        translator.EngineOutput(out, kWindow, change);
        return Dispatch(out);
    }
    EventTranslator translator;
};

EventTranslator::EngineChange Composing(std::u16string text) {
    EventTranslator::EngineChange change;
    change.cursor = static_cast<int32_t>(text.size());
    change.composition = std::move(text);
    change.compositionChanged = true;
    return change;
}

}  // namespace

// A committed syllable ends its composition before the engine's next one
// starts, so the line takes the result and still shows what is composed.
TEST_F(EngineOutputTest, AResultEndsTheCompositionAndTheNextStartsAfterIt) {
    std::vector<Seen> seen = Say(Composing(u"\uD55C"));  // 한
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, WM_IME_STARTCOMPOSITION);
    EXPECT_EQ(seen[1].composition, u"\uD55C");

    EventTranslator::EngineChange next = Composing(u"\u3131");  // ㄱ
    next.results = {u"\uD55C"};
    seen = Say(next);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].message, WM_IME_COMPOSITION);  // already composing: no second start
    EXPECT_EQ(seen[0].flags, GCS_RESULTSTR);
    EXPECT_EQ(seen[0].result, u"\uD55C");
    EXPECT_EQ(seen[1].message, WM_IME_ENDCOMPOSITION);
    EXPECT_EQ(seen[2].message, WM_IME_STARTCOMPOSITION);
    EXPECT_EQ(seen[3].composition, u"\u3131");
    EXPECT_EQ(seen[3].result, u"") << "the new composition carries no result";

    // The same result with nothing composed after it.
    EventTranslator::EngineChange last = Composing(u"");
    last.results = {u"\uAC00"};
    seen = Say(last);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].flags, GCS_RESULTSTR);
    EXPECT_EQ(seen[0].result, u"\uAC00");
    EXPECT_EQ(seen[1].message, WM_IME_ENDCOMPOSITION) << "the end takes the composition away";
}

// A reading typed apart from the composition is one composition message of
// its own kind, which leaves the composition (and the reading keys the
// text-input object keeps) as they are.
TEST_F(EngineOutputTest, AReadingChangeLeavesTheCompositionAlone) {
    EventTranslator::EngineChange reading;
    reading.readingShown = true;
    reading.readingChanged = true;
    std::vector<Seen> seen = Say(reading);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, WM_IME_STARTCOMPOSITION);
    EXPECT_EQ(seen[1].flags, GCS_COMPREADSTR);

    seen = Say(reading);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].flags, GCS_COMPREADSTR);

    // The reading becomes a character, then the reading goes and nothing is left.
    seen = Say(Composing(u"\u7A2E"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].flags, GCS_COMPSTR | GCS_CURSORPOS);
    EXPECT_EQ(seen[0].composition, u"\u7A2E");
    seen = Say(Composing(u""));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].message, WM_IME_ENDCOMPOSITION);
}

// The candidate list comes with its own notification: opened once, changed
// after, closed when the engine hides it; a composition in between keeps it.
TEST_F(EngineOutputTest, TheCandidateListOpensChangesAndClosesByItsNotifications) {
    EventTranslator::EngineChange open;
    open.candidatesChanged = true;
    open.candidatesShown = true;
    open.candidates = {u"\u97D3", u"\u6F22", u"\u5BD2"};
    open.pageSize = 9;
    std::vector<Seen> seen = Say(open);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, WM_IME_NOTIFY);
    EXPECT_EQ(seen[0].flags, IMN_OPENCANDIDATE);
    EXPECT_EQ(seen[0].candidates, 3u);

    Say(Composing(u"\uD55C"));
    EXPECT_EQ(ImmGetCandidateListW(ImmGetContext(kWindow), 0, nullptr, 0) > 0, true)
        << "a composition message leaves the list as its notification brought it";

    open.candidates.pop_back();
    seen = Say(open);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].flags, IMN_CHANGECANDIDATE);
    EXPECT_EQ(seen[0].candidates, 2u);

    EventTranslator::EngineChange close;
    close.candidatesChanged = true;
    seen = Say(close);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].flags, IMN_CLOSECANDIDATE);
    EXPECT_TRUE(Say(close).empty()) << "closed once";
}

// The program pages candidates by nine: an engine's list of pages of nine
// goes whole, another's current page goes alone so its numbers are the ones
// the engine's keys pick.
TEST(EngineCandidates, PagesOfNineGoWholeOthersByTheCurrentPage) {
    auto list = [](int n) {
        std::vector<std::u16string> all;
        for (int i = 0; i < n; ++i) all.push_back(std::u16string(1, static_cast<char16_t>(u'a' + i)));
        return all;
    };
    struct Case {
        int count, cursor, pageSize;
        int first, shown, selection;
    } cases[] = {
        {100, 10, 9, 0, 100, 10},  // nine a page: the whole list, the cursor as it is
        {8, 3, 10, 0, 8, 3},       // one page
        {25, 13, 10, 10, 9, 3},    // pages of ten: the second page, cut to nine
        {25, 22, 10, 20, 5, 2},    // the last, short page
        {25, 19, 10, 10, 9, 8},    // the tenth of a page is cut: the ninth stands for it
        {12, 40, 5, 10, 2, 1},     // a cursor past the end is the last candidate
        {2000, 1000, 9, 999, 9, 1},  // a list too long to hand on whole goes by its page
    };
    for (const Case& c : cases) {
        const std::vector<std::u16string> all = list(c.count);
        const EngineInput::Offered offered = EngineInput::CandidatesToOffer(all, c.cursor, c.pageSize);
        SCOPED_TRACE(testing::Message() << c.count << " cursor " << c.cursor << " page " << c.pageSize);
        ASSERT_EQ(static_cast<int>(offered.candidates.size()), c.shown);
        EXPECT_EQ(offered.candidates.front(), all[static_cast<size_t>(c.first)]);
        EXPECT_EQ(offered.selection, c.selection);
        EXPECT_LE(offered.pageSize, 9);
    }
    EXPECT_TRUE(EngineInput::CandidatesToOffer({}, 0, 9).candidates.empty());
}

// The phonetic symbols of a reading leave the composition; the cursor moves
// back by those before it.
TEST(EngineReading, PhoneticSymbolsAreTakenOutOfTheComposition) {
    struct Case {
        std::u16string preedit;
        int32_t cursor;
        std::u16string composition, reading;
        int32_t cursorAfter;
    } cases[] = {
        {u"\u7A2E\u310F\u3127", 3, u"\u7A2E", u"\u310F\u3127", 1},  // 種ㄏㄧ
        {u"\u3113", 1, u"", u"\u3113", 0},                           // ㄓ
        {u"\u3107\u02C7\u7A2E", 3, u"\u7A2E", u"\u3107\u02C7", 1},   // ㄇˇ種: a tone mark is a reading symbol
        {u"\u7A2E\u8173", 1, u"\u7A2E\u8173", u"", 1},               // characters only
    };
    for (const Case& c : cases) {
        int32_t cursor = c.cursor;
        std::u16string reading;
        EXPECT_EQ(EngineInput::SplitReading(c.preedit, cursor, reading), c.composition);
        EXPECT_EQ(reading, c.reading);
        EXPECT_EQ(cursor, c.cursorAfter);
    }
}

// Keys as the engine reads them: the symbol with Shift on the US layout, the
// key's place (what layout-bound engines go by), the modifiers and a release.
TEST(EngineKeys, SymbolPlaceAndState) {
    struct Case {
        SDL_Keycode key;
        SDL_Scancode scan;
        uint16_t mod;
        bool down;
        uint32_t keyval, keycode, state;
    } cases[] = {
        {SDLK_g, SDL_SCANCODE_G, 0, true, 'g', 34, 0},
        {SDLK_g, SDL_SCANCODE_G, KMOD_LSHIFT, true, 'G', 34, kEngineShiftMask},
        {SDLK_1, SDL_SCANCODE_1, KMOD_RSHIFT, true, '!', 2, kEngineShiftMask},
        {SDLK_SLASH, SDL_SCANCODE_SLASH, 0, false, '/', 53, kEngineReleaseMask},
        {SDLK_F9, SDL_SCANCODE_F9, 0, true, 0xFFC6, 67, 0},
        {SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_LANG1), SDL_SCANCODE_LANG1, 0, true, 0xFF31, 122, 0},  // Hangul
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_LCTRL, true, 0xFF56, 109, kEngineControlMask},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, true, 0xFF0D, 28, kEngineAltMask},
        {SDLK_KP_3, SDL_SCANCODE_KP_3, 0, true, 0xFFB3, 0, 0},
    };
    for (const Case& c : cases) {
        const EngineKey key = EngineKeyFromSdl(c.key, c.scan, c.mod, c.down);
        SCOPED_TRACE(SDL_GetScancodeName(c.scan));
        EXPECT_EQ(key.keyval, c.keyval);
        EXPECT_EQ(key.keycode, c.keycode);
        EXPECT_EQ(key.state, c.state);
    }
}

// Without a daemon at the published address the context is not made, at
// once and with the reason; the choice can also be made by the user.
TEST(EngineChoice, NoDaemonMeansSdlsTextInput) {
    const char* previous = std::getenv("IBUS_ADDRESS");
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("IBUS_ADDRESS", "unix:path=/nonexistent/tervalon-test-bus", 1);
    std::string why;
    EXPECT_EQ(IBusContext::Connect(why, 60000), nullptr);
    EXPECT_FALSE(why.empty());

    setenv("TERVALON_INPUT_METHOD", "sdl", 1);
    std::string note;
    EXPECT_EQ(EngineInput::Choose(note), nullptr);
    EXPECT_NE(note.find("SDL text input"), std::string::npos);
    unsetenv("TERVALON_INPUT_METHOD");
    if (saved)
        setenv("IBUS_ADDRESS", saved->c_str(), 1);
    else
        unsetenv("IBUS_ADDRESS");
}
