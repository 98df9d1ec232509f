// The chat command vocabulary: the parser of typed command lines, the word
// list it falls back on, the lists the command list window shows, and the
// greeting to all friends.
#include <algorithm>
#include <cstring>
#include <span>
#include <string_view>

#include "app/modemgr.h"
#include "app/soundmgr.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "resource/tokenizer.h"
#include "ui/uiwindowmgr.h"

namespace {

// One entry of the word list: a word, or (word null) the text of a message.
struct CommandWord {
    // When this is null, the word is looked up by message number while the list is built.
    const char* word;
    int32_t message;
    // Several entries may share a code, one for each spelling of a command.
    int32_t code;
};

// InitChatCommandList builds the sorted word list from these entries, and ProcessChatCommand asks
// for a word's code only when no parser row fits. A word may stand both here and in a row: "/ex"
// with a name fits the row of code 17, while "/ex" alone fails that row's token count and is left
// to the entry with 14. "/help" stands here twice, with 13 and with 76, so the order of the
// entries matters for equal words.
constexpr CommandWord kCommandWords[] = {
    {"/stat", 0, 2},
    {"/killall", 0, 5},
    {"/wjqthrwk", 0, 6},
    {"/snrn", 0, 6},
    {"/who", 0, 6},
    {"/w", 0, 6},
    {"/\xc1\xa2\xbc\xd3\xc0\xda", 0, 6},  // /접속자
    {"/\xb4\xa9\xb1\xb8", 0, 6},  // /누구
    {"/\xa4\xb8", 0, 6},  // /ㅈ
    {"/\xc1\xc8", 0, 6},  // /좨
    {"/dmadkr", 0, 7},
    {"/bgm", 0, 7},
    {"/\xc0\xbd\xbe\xc7", 0, 7},  // /음악
    {"/\xa4\xd0\xc8\xe5", 0, 7},  // /ㅠ흐
    {"/effect", 0, 8},
    {"/dlvprxm", 0, 8},
    {"/\xc0\xcc\xc6\xe5\xc6\xae", 0, 8},  // /이펙트
    {"/whkvy", 0, 9},
    {"/wkdth", 0, 9},
    {"/where", 0, 9},
    {"/\xc1\xc2\xc7\xa5", 0, 9},  // /좌표
    {"/\xc0\xe5\xbc\xd2", 0, 9},  // /장소
    {"/sound", 0, 10},
    {"/gyrhkdma", 0, 10},
    {"/\xc8\xbf\xb0\xfa\xc0\xbd", 0, 10},  // /효과음
    {"/help", 0, 13},
    {"/h", 0, 13},
    {"/\xa4\xc7", 0, 13},  // /ㅗ
    {"/ex", 0, 14},
    {"/\xc2\xf7\xb4\xdc", 0, 14},  // /차단
    {"/exall", 0, 15},
    {"/\xc2\xf7\xb4\xdc\xc0\xfc\xba\xce", 0, 15},  // /차단전부
    {"/inall", 0, 16},
    {"/\xc7\xd8\xc1\xa6\xc0\xfc\xba\xce", 0, 16},  // /해제전부
    {"/stand", 0, 20},
    {"/tjrl", 0, 20},
    {"/\xbc\xad\xb1\xe2", 0, 20},  // /서기
    {"/\xa4\xa4\xa4\xb5\xb9\xb6", 0, 20},  // /ㄴㅅ뭉
    {"/sit", 0, 21},
    {"/dkswrl", 0, 21},
    {"/\xbe\xc9\xb1\xe2", 0, 21},  // /앉기
    {"/\x86n", 0, 21},  // /냣
    {"/coxldqkd", 0, 22},
    {"/chat", 0, 22},
    {"/\xc3\xa4\xc6\xc3\xb9\xe6", 0, 22},  // /채팅방
    {"/\xc3\xce\xa4\xb5", 0, 22},  // /촘ㅅ
    {"/q", 0, 23},
    {"/\xa4\xb2", 0, 23},  // /ㅂ
    {"/xkfxhl", 0, 26},
    {"/leave", 0, 26},
    {"/\xc5\xbb\xc5\xf0", 0, 26},  // /탈퇴
    {nullptr, 544, 28},
    {nullptr, 545, 29},
    {"/delight", 0, 30},
    {"/rlQma", 0, 30},
    {nullptr, 546, 30},
    {"/\xa4\xa1", 0, 30},  // /ㄱ
    {"/heart", 0, 31},
    {"/gkxm", 0, 31},
    {nullptr, 547, 31},
    {"/sweat", 0, 32},
    {"/Eka", 0, 32},
    {nullptr, 549, 32},
    {"/aha", 0, 33},
    {"/dkgk", 0, 33},
    {nullptr, 550, 33},
    {"/fret", 0, 34},
    {"/Wkwmd", 0, 34},
    {nullptr, 551, 34},
    {"/ghk", 0, 35},
    {"/anger", 0, 35},
    {nullptr, 552, 35},
    {"/money", 0, 36},
    {"/ehs", 0, 36},
    {nullptr, 553, 36},
    {nullptr, 554, 37},
    {"/rkdnl", 0, 38},
    {"/gawi", 0, 38},
    {"/\xb0\xa1\xc0\xa7", 0, 38},  // /가위
    {"/wnajr", 0, 39},
    {"/bawi", 0, 39},
    {"/qkdnl", 0, 39},
    {"/\xc1\xd6\xb8\xd4", 0, 39},  // /주먹
    {"/\xb9\xd9\xc0\xa7", 0, 39},  // /바위
    {"/qh", 0, 40},
    {"/bo", 0, 40},
    {"/\xba\xb8", 0, 40},  // /보
    {"/tip", 0, 41},
    {"/\xbb\xfe\xa4\xc4", 0, 41},  // /샤ㅔ
    {"/rldjr", 0, 42},
    {"/memo", 0, 42},
    {"/\xb1\xe2\xbe\xef", 0, 42},  // /기억
    {"/skillsnap", 0, 44},
    {"/tmzlftmsoq", 0, 44},
    {"/\xb3\xaa\xa4\xc1\xa4\xd3\xa4\xd3\xb4\xa9\xb8\xde", 0, 44},  // /나ㅑㅣㅣ누메
    {"/\xbd\xba\xc5\xb3\xbd\xba\xb3\xc0", 0, 44},  // /스킬스냅
    {"/snap", 0, 45},
    {"/tmsoq", 0, 45},
    {"/\xb4\xa9\xb8\xde", 0, 45},  // /누메
    {"/\xbd\xba\xb3\xc0", 0, 45},  // /스냅
    {"/itemsnap", 0, 46},
    {"/dkdlxpatmsoq", 0, 46},
    {"/\xa4\xc1\xa4\xb5\xb5\xe5\xb4\xa9\xb8\xde", 0, 46},  // /ㅑㅅ드누메
    {"/\xbe\xc6\xc0\xcc\xc5\xdb\xbd\xba\xb3\xc0", 0, 46},  // /아이템스냅
    {"/rkfanfl", 0, 50},
    {"/savechat", 0, 50},
    {"/\xb0\xa5\xb9\xab\xb8\xae", 0, 50},  // /갈무리
    {"/miss", 0, 52},
    {"/camera", 0, 53},
    {"/tp", 0, 58},
    {"/fog", 0, 59},
    {"/objlight", 0, 64},
    {nullptr, 555, 65},
    {"/\xa4\xa3", 0, 65},  // /ㄳ
    {nullptr, 556, 66},
    {nullptr, 557, 67},
    {"/sorry", 0, 67},
    {nullptr, 558, 68},
    {"/\xc7\xcf\xc7\xcf", 0, 68},  // /하하
    {"/\xa4\xb7", 0, 68},  // /ㅇ
    {"/smile", 0, 68},
    {nullptr, 559, 69},
    {nullptr, 560, 70},
    {nullptr, 561, 71},
    {"/\xbf\xf8\xc3\xf2", 0, 71},  // /원츄
    {"/\xa4\xba", 0, 71},  // /ㅊ
    {nullptr, 562, 72},
    {nullptr, 563, 73},
    {"/\xa4\xbe", 0, 73},  // /ㅎ
    {nullptr, 564, 74},
    {"/o", 0, 74},
    {nullptr, 565, 75},
    {"/x", 0, 75},
    {nullptr, 566, 76},
    {"/\xa4\xba\xa4\xba", 0, 76},  // /ㅊㅊ
    {"/help", 0, 76},
    {nullptr, 567, 77},
    {nullptr, 548, 78},
    {nullptr, 568, 79},
    {nullptr, 569, 80},
    {"/\xc5\xb1", 0, 80},  // /킥
    {"/\xa4\xbb", 0, 80},  // /ㅋ
    {"/\xc4\xc9\xc4\xc9", 0, 80},  // /케케
    {nullptr, 570, 81},
    {nullptr, 571, 82},
    {nullptr, 572, 83},
    {"/\xb2\xf4\xb4\xf6", 0, 84},  // /끄덕
    {nullptr, 573, 84},
    {"/emotion", 0, 85},
    {"/\xc0\xcc\xb8\xf0\xbc\xc7", 0, 85},  // /이모션
    {"/autosavechat", 0, 101},
    {"/noshift", 0, 102},
    {"/ns", 0, 102},
    {"/aura", 0, 103},
    {"/aura2", 0, 104},
    {"/noctrl", 0, 106},
    {"/nc", 0, 106},
    {"/doridori", 0, 107},
    {"/bingbing", 0, 108},
    {"/bangbang", 0, 109},
    {"/skillfail", 0, 110},
    {"/sf", 0, 110},
    {"/notalkmsg", 0, 111},
    {"/nm", 0, 111},
    {"/set1", 0, 112},
    {"/\xbd\xc5\xb0\xed", 0, 113},  // /신고
    {"/tlsrh", 0, 113},
    {"/report", 0, 113},
    {"/clipmouse", 0, 115},
    {"/lightmap", 0, 116},
    {"/quickspell", 0, 117},
    {"/q1", 0, 117},
    {"/quickspell2", 0, 118},
    {"/q2", 0, 118},
    {"/q3", 0, 119},
    {nullptr, 772, 120},
    {"/\xa4\xb9", 0, 120},  // /ㅉ
    {"/e1", 0, 120},
    {nullptr, 773, 121},
    {"/e2", 0, 121},
    {nullptr, 774, 122},
    {"/e3", 0, 122},
    {nullptr, 775, 123},
    {"/e4", 0, 123},
    {nullptr, 776, 124},
    {"/\xba\xce", 0, 124},  // /부
    {"/e5", 0, 124},
    {nullptr, 777, 125},
    {"/e6", 0, 125},
    {nullptr, 778, 126},
    {"/\xbf\xa5", 0, 126},  // /엠
    {"/e7", 0, 126},
    {nullptr, 779, 127},
    {"/e8", 0, 127},
    {nullptr, 780, 128},
    {"/e9", 0, 128},
    {nullptr, 781, 129},
    {"/\xa4\xb8", 0, 129},  // /ㅈ
    {"/e10", 0, 129},
    {nullptr, 782, 130},
    {"/\xa4\xba\xa4\xbb", 0, 130},  // /ㅊㅋ
    {"/e11", 0, 130},
    {nullptr, 783, 131},
    {"/\xc7\xc7", 0, 131},  // /피
    {"/e12", 0, 131},
    {"/battlemode", 0, 132},
    {"/bm", 0, 132},
    {"/notrade", 0, 133},
    {"/nt", 0, 133},
    {"/set2", 0, 135},
    {"/window", 0, 138},
    {"/wi", 0, 138},
    {"/pvpinfo", 0, 139},
    {"/pi", 0, 139},
    {"/loading", 0, 142},
    {"/blacksmith", 0, 143},
    {"/alchemist", 0, 144},
    {"/notalkmsg2", 0, 145},
    {"/nm2", 0, 145},
    {"/lv", 0, 146},
    {"/sp", 0, 147},
    {"/taekwon", 0, 149},
    {"/\xc0\xda\xb5\xbf\xc0\xc0\xb4\xe4", 0, 150},  // /자동응답
    {"/automsg", 0, 150},
    {"/am", 0, 150},
    {nullptr, 945, 151},
    {"/e13", 0, 151},
    {nullptr, 946, 152},
    {"/e14", 0, 152},
    {nullptr, 947, 153},
    {"/\xc7\xd1\xbc\xfb", 0, 153},  // /한숨
    {"/e15", 0, 153},
    {nullptr, 948, 154},
    {"/e16", 0, 154},
    {nullptr, 949, 155},
    {"/\xbd\xc3\xb2\xf8\xbd\xc3\xb2\xf8", 0, 155},  // /시끌시끌
    {"/e17", 0, 155},
    {nullptr, 950, 156},
    {"/e18", 0, 156},
    {"/otl", 0, 156},
    {nullptr, 951, 157},
    {"/dice", 0, 157},
    {"/e19", 0, 157},
    {"/pk", 0, 158},
    {"/traceai", 0, 159},
    {"/hw", 0, 160},
    {"/\xa4\xc7\xa4\xb8", 0, 160},  // /ㅗㅈ
    {"/\xc8\xa3\xb9\xae\xc1\xf6\xb4\xc9", 0, 161},  // /호문지능
    {"/hoai", 0, 161},
    {"/loginout", 0, 162},
    {"/li", 0, 162},
    {"/set3", 0, 163},
    {"/shopping", 0, 164},
    {"/sh", 0, 164},
    {"/\xb7\xaf\xba\xea", 0, 168},  // /러브
    {"/e20", 0, 168},
    {"/minigame", 0, 170},
    {"/\xbf\xeb\xba\xb4\xc1\xf6\xb4\xc9", 0, 171},  // /용병지능
    {"/merai", 0, 171},
    {"/cn", 0, 178},
    {"/\xc3\xca\xb4\xeb\xbc\xf6\xb6\xf4", 0, 179},  // /초대수락
    {"/accept", 0, 179},
    {"/\xc3\xca\xb4\xeb\xb0\xc5\xba\xce", 0, 180},  // /초대거부
    {"/refuse", 0, 180},
    {"/\xc0\xe5\xba\xf1\xb0\xf8\xb0\xb3", 0, 182},  // /장비공개
    {"/wkdqlrhdro", 0, 182},
    {"/eqopen", 0, 182},
    {"/battlechat", 0, 183},
    {"/\xc0\xfc\xc0\xe5", 0, 183},  // /전장
    {"/e27", 0, 184},
    {"/\xc8\xec", 0, 184},  // /흠
    {"/hum", 0, 184},
    {"/e28", 0, 185},
    {"/\xb8\xdb", 0, 185},  // /멍
    {"/abs", 0, 185},
    {"/e29", 0, 186},
    {"/\xbf\xf3", 0, 186},  // /웁
    {"/oops", 0, 186},
    {"/e30", 0, 187},
    {"/\xc0\xa1", 0, 187},  // /웩
    {"/spit", 0, 187},
    {"/e31", 0, 188},
    {"/\xc5\xbb\xb7\xc2", 0, 188},  // /탈력
    {"/ene", 0, 188},
    {"/e32", 0, 189},
    {"/\xb0\xf8\xc8\xb2", 0, 189},  // /공황
    {"/panic", 0, 189},
    {"/e33", 0, 190},
    {"/\xc0\xa7\xbd\xba\xc6\xdb", 0, 190},  // /위스퍼
    {"/whisp", 0, 190},
    {"/tingonly", 0, 192},
    {"/\xbb\xf3\xc5\xc2\xc1\xa4\xba\xb8", 0, 198},  // /상태정보
    {"/stateinfo", 0, 198},
    {"/show_addressbar", 0, 202},
    {"/stopwatch", 0, 203},
    {"/buildinfo", 0, 204},
    {"/monsterhp", 0, 210},
    {"/\xa4\xd1\xa4\xc0\xa4\xcc\xa4\xa4\xa4\xb5\xa4\xa7\xb0\xed\xa4\xc4", 0, 210},  // /ㅡㅐㅜㄴㅅㄷ고ㅔ
    {nullptr, 2861, 220},
    {"/viewpointvalue", 0, 224},
    {"/mable", 0, 237},
    {nullptr, 3513, 238},
    {nullptr, 3532, 240},
};

// How a row of the parser fills the arguments and the result.
enum class Action : uint8_t {
    None,          // no arguments
    // Fills no argument; the message stays in the caller's line and is found through the returned
    // position.
    Skip,          // the message starts after the command word and its blanks
    Volume,        // first = token 2, or the current volume
    LineAfterWord, // first = the line after the command word and one blank
    JoinBlankEach, // first = tokens 2 to n, each followed by one blank
    Token2,        // first = token 2
    Token2Joined,  // first = token 2; more tokens: tokens 2 to n joined by blanks
    MapMove,       // first = token 2; second and third = tokens 3 and 4 or "0"
    Tokens234,     // tokens 2, 3 and 4 (as many as there are)
    // Unlike Tokens234, this always offers all three arguments, whatever token count its row
    // names.
    Shift,         // tokens 2 to n into the arguments in order
    Stat,          // sends the stat raise itself
    Hi,            // first = token 2; the last chat text becomes tokens 2 to n
    Invite,        // first = the line after its first blank; else a message is the last chat text
    Camera,        // first and second = tokens 2 and 3; n = 4: third = token 4
};

// Says how the number of tokens in the line is compared with the row's own number; Any ignores
// that number.
enum class Count : uint8_t { Any, Exactly, AtLeast };

// One row describes a command completely: the words that name it, the number of tokens it needs,
// and what is done with them. The typed word is lowered before the comparison, so ASCII letters in
// a row's words must be lower case. An action that reads a token without a check depends on the
// row's count to guarantee it; changing either one means checking the other.
struct CommandRow {
    // Six places are the most one row needs so far, as the deal row fills them all. The matcher
    // skips the null ones.
    const char* words[6];  // unused places stay null
    // In the invite rows this is no word but the text left as the last chat text when the line
    // names nobody.
    int32_t message;  // a further word: the text of this message (0: none)
    Count count;
    // Counts the command word too, so "/guild Name" has 2. For Tokens234 it also sets how many
    // arguments are filled, namely one less than this.
    size_t tokens;
    int32_t code;
    Action action;
    int32_t result;  // the position returned when the action sets none (-1 or 0)
};

// Korean spellings are CP949 bytes; the letters typed in English keyboard
// mode spell the same keys.
const CommandRow kCommandRows[] = {
    {{"/\xa4\xd0", "/b"}, 0, Count::Any, 0, 1, Action::Skip, -1},                                 // /ㅠ
    {{"/lb", "/\xa4\xd3\xa4\xd0"}, 0, Count::Any, 0, 86, Action::Skip, -1},                       // /ㅣㅠ
    {{"/nb", "/\xa4\xcc\xa4\xd0"}, 0, Count::Any, 0, 89, Action::Skip, -1},                       // /ㅜㅠ
    {{"/\xc6\xc4\xb6\xf5\xb8\xbb", "/bb"}, 0, Count::Any, 0, 99, Action::Skip, -1},               // /파란말
    {{"/nlb", "/\xa4\xcf\xa4\xd0"}, 0, Count::Any, 0, 90, Action::Skip, -1},                      // /ㅟㅠ
    {{"/\xc1\xf6\xbf\xaa\xc6\xc4\xb6\xf5\xb8\xbb", "/mb"}, 0, Count::Any, 0, 100, Action::Skip, -1},  // /지역파란말
    {{"/kill"}, 0, Count::Any, 0, 4, Action::Skip, -1},
    {{"/v", "/\xa4\xbd"}, 0, Count::Any, 0, 11, Action::Volume, -1},         // /ㅍ
    {{"/bv", "/\xa4\xd0\xa4\xbd"}, 0, Count::Any, 0, 12, Action::Volume, -1},  // /ㅠㅍ
    {{"/gc", "/guildchat"}, 0, Count::AtLeast, 2, 56, Action::LineAfterWord, -1},
    {{"/ex", "/\xc2\xf7\xb4\xdc"}, 0, Count::AtLeast, 2, 17, Action::LineAfterWord, -1},  // /차단
    {{"/in", "/\xc7\xd8\xc1\xa6"}, 0, Count::AtLeast, 2, 18, Action::LineAfterWord, -1},  // /해제
    {{"/red"}, 0, Count::Any, 0, 19, Action::JoinBlankEach, -1},
    // /거래, /교환, /ㅇㄷ미
    {{"/\xb0\xc5\xb7\xa1", "/rjfo", "/\xb1\xb3\xc8\xaf", "/ryghks", "/deal", "/\xa4\xb7\xa4\xa7\xb9\xcc"},
     0, Count::Exactly, 2, 24, Action::Token2, -1},
    {{"/\xb1\xe6\xb5\xe5", "/rlfem", "/guild"}, 0, Count::Exactly, 2, 54, Action::Token2, -1},          // /길드
    {{"/\xc7\xd8\xc3\xbc", "/gocp", "/breakguild"}, 0, Count::Exactly, 2, 55, Action::Token2, -1},      // /해체
    {{"/\xb0\xe1\xbc\xba", "/ruftjd", "/organize"}, 0, Count::Exactly, 2, 25, Action::Token2, -1},      // /결성
    // /몬스터, /아이템
    {{"/\xb8\xf3\xbd\xba\xc5\xcd", "/\xbe\xc6\xc0\xcc\xc5\xdb", "/item", "/monster"},
     0, Count::AtLeast, 2, 47, Action::Token2Joined, -1},
    {{"/\xb8\xca\xc0\xcc\xb5\xbf", "/mapmove", "/mm"}, 0, Count::AtLeast, 2, 48, Action::MapMove, -1},  // /맵이동
    {{"/\xc1\xa6\xb8\xed", "/wpaud", "/expel"}, 0, Count::Exactly, 2, 27, Action::Token2, -1},          // /제명
    {{"/sm"}, 0, Count::Exactly, 2, 57, Action::Token2, -1},
    {{"/resetstate"}, 0, Count::Any, 0, 60, Action::None, -1},
    {{"/resetskill"}, 0, Count::Any, 0, 61, Action::None, -1},
    {{"/changemaptype", "/cmt"}, 0, Count::Exactly, 4, 62, Action::Tokens234, -1},
    // /엠블렘, /앰블렘
    {{"/emblem", "/\xbf\xa5\xba\xed\xb7\xbd", "/\xbe\xda\xba\xed\xb7\xbd", "/dpaqmffpa", "/doaqmffpa"},
     0, Count::Any, 0, 63, Action::None, -1},
    {{"/hide"}, 0, Count::Any, 0, 87, Action::None, -1},
    {{"/\xc6\xf9\xc6\xae", "/font"}, 0, Count::Any, 0, 91, Action::None, -1},  // /폰트
    {{"/mineffect"}, 698, Count::Any, 0, 226, Action::None, -1},
    {{"/remove"}, 0, Count::Exactly, 2, 92, Action::Token2, -1},
    {{"/summon"}, 0, Count::Exactly, 2, 95, Action::Token2, -1},
    {{"/shift"}, 0, Count::Any, 0, 93, Action::Shift, -1},
    {{"/recall"}, 0, Count::Exactly, 2, 94, Action::Token2, -1},
    {{"/check"}, 0, Count::Exactly, 2, 140, Action::Token2, -1},
    {{"/rc"}, 0, Count::Exactly, 2, 141, Action::Token2, -1},
    {{"/\xbf\xe4\xb1\xdd"}, 0, Count::Any, 0, 98, Action::None, -1},                                   // /요금
    {{"/\xc0\xcc\xb8\xa7\xc7\xa5\xbd\xc3", "/showname"}, 0, Count::Any, 0, 105, Action::None, 0},  // /이름표시
    {{"/str+", "/agi+", "/luk+", "/int+", "/vit+", "/dex+"}, 0, Count::AtLeast, 2, 134, Action::Stat, 0},
    {{"/hi"}, 0, Count::Any, 0, 148, Action::Hi, -1},
    {{"/\xc3\xca\xb4\xeb", "/cheo", "/invite"}, 2532, Count::Any, 0, 181, Action::Invite, -1},  // /초대
    // /길드초대
    {{"/\xb1\xe6\xb5\xe5\xc3\xca\xb4\xeb", "/rlfemcheo", "/guildinvite"}, 2533, Count::Any, 0, 208, Action::Invite,
     -1},
    {{"/web"}, 0, Count::AtLeast, 2, 205, Action::Token2, 0},
    {{"/navi", "/navigation"}, 0, Count::AtLeast, 3, 206, Action::Tokens234, -1},
    {{"/navi2", "/navigation2"}, 0, Count::AtLeast, 4, 207, Action::Tokens234, -1},
    {{"/naviopen"}, 0, Count::Any, 0, 214, Action::None, -1},
    {{"/cl", "/clanchat"}, 0, Count::AtLeast, 2, 211, Action::LineAfterWord, -1},
    {{}, 2527, Count::Any, 0, 213, Action::None, -1},
    {{"/cashshop"}, 0, Count::Any, 0, 215, Action::None, -1},
    {{"/goldpc"}, 0, Count::Any, 0, 216, Action::None, -1},
    {{"/roulette"}, 0, Count::Any, 0, 217, Action::None, -1},
    {{"/quake"}, 0, Count::Any, 0, 218, Action::None, -1},
    {{"/\xc6\xae\xc0\xad", "/\xc6\xae\xc0\xa7\xc5\xcd", "/twitter"}, 0, Count::Any, 0, 219, Action::None, -1},  // /트윗, /트위터
    // /매크로등록, /매크로확인, /매크로신고
    {{"/\xb8\xc5\xc5\xa9\xb7\xce\xb5\xee\xb7\xcf", "/macro_register", "/mr"}, 0, Count::Any, 0, 221, Action::None, -1},
    {{"/\xb8\xc5\xc5\xa9\xb7\xce\xc8\xae\xc0\xce", "/macro_preview", "/mp"}, 0, Count::Any, 0, 222, Action::Token2,
     -1},
    {{"/\xb8\xc5\xc5\xa9\xb7\xce\xbd\xc5\xb0\xed", "/macro_detector", "/md"}, 0, Count::Any, 0, 223, Action::None, -1},
    {{"/setcamera"}, 0, Count::AtLeast, 3, 225, Action::Camera, -1},
    {{"/resetcooltime", "/rct"}, 0, Count::Any, 0, 227, Action::None, -1},
    {{"/call", "/\xc8\xa3\xc3\xe2"}, 0, Count::Any, 0, 228, Action::None, -1},                                 // /호출
    {{"/\xc8\xaf\xba\xb9", "/changedress", "/nocosplay"}, 0, Count::Any, 0, 236, Action::None, -1},            // /환복
    {{"/\xb3\xeb\xc1\xa1\xba\xb8\xb1\xe2", "/showshop"}, 0, Count::Any, 0, 247, Action::None, -1},             // /노점보기
    {{"/prison"}, 0, Count::Any, 0, 248, Action::Token2, -1},
    // /모험가중개소, /중개소
    {{"/\xb8\xf0\xc7\xe8\xb0\xa1\xc1\xdf\xb0\xb3\xbc\xd2", "/\xc1\xdf\xb0\xb3\xbc\xd2", "/agency"}, 0, Count::Any, 0,
     234, Action::None, -1},
};

// The rows whose further word is a message text: the messages of the invite
// rows are what those commands leave as the last chat text instead.
bool MessageIsWord(const CommandRow& row) { return row.action != Action::Invite && row.message != 0; }

// A row fits when both the word and the number of tokens fit. "/guild" with two further tokens
// makes 3 where the row wants exactly 2, so the row is refused and the search goes on. The message
// text is looked up only when none of the fixed words is equal.
bool RowMatches(const CommandRow& row, const std::string& word, size_t n) {
    bool named = std::any_of(std::begin(row.words), std::end(row.words), [&](const char* w) { return w && word == w; });
    if (!named && MessageIsWord(row)) named = word == MsgStr(row.message);
    if (!named) return false;
    switch (row.count) {
        case Count::Any: return true;
        case Count::Exactly: return n == row.tokens;
        case Count::AtLeast: return n >= row.tokens;
    }
    return false;
}

// ASCII letters of a CP949 text in lower case; a lead byte takes its trail byte along.
void LowerWord(std::string& word) {
    // Trail bytes must be left alone because some of them have the values of ASCII letters, as in
    // the word "/\x86n". Lowering such a byte would turn the character into a different one. The
    // length never changes, which lets ProcessChatCommand use the lowered word's size as a
    // position in the typed line.
    for (size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        if (c >= 0x80) {
            // A lead byte at the very end moves the index past the size, which simply ends the
            // loop.
            ++i;
        } else if (c >= 'A' && c <= 'Z') {
            word[i] = static_cast<char>(c - 'A' + 'a');
        }
    }
}

// The check gives an empty text for a position past the end, where substr would throw.
std::string FromByte(std::string_view line, size_t at) { return at < line.size() ? std::string(line.substr(at)) : ""; }

// The last chat text is the side channel for commands that have more to hand over than the three
// arguments. Without a window manager the text is dropped.
void SetLastChatText(const std::string& text) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetLastChatText(text);
}

int32_t CurrentVolume(bool music) {
    const CSoundMgr* sound = InstanceCSoundMgr();
    // Without a sound manager a volume command with no number reports 0.
    if (!sound) return 0;
    return music ? sound->GetBGMVolume() : sound->GetEffectVolume();
}

// Stat kinds of "/str+", "/agi+", "/luk+", "/int+", "/vit+" and "/dex+".
int32_t StatKind(const std::string& word) {
    // Must cover each word of the parser's Stat row. A word added there but not here would be sent
    // with kind 0.
    static constexpr std::pair<const char*, int32_t> kKinds[] = {{"/str+", 13}, {"/agi+", 14}, {"/luk+", 18},
                                                                 {"/int+", 16}, {"/vit+", 15}, {"/dex+", 17}};
    for (const auto& [name, kind] : kKinds) {
        if (word == name) return kind;
    }
    return 0;
}

// Null both without a mode manager and when it has no game mode to give, so callers test just one
// pointer.
CGameMode* RunningGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

}  // namespace

// Lowers the first token, then tries the parser rows in order; the first row that fits sets the
// code, the arguments and the result. Plain chat gives code 0 and position 0. For a command with a
// message the result is the position in the line where the message starts, and otherwise it is the
// row's fixed -1 or 0. Arguments that a row does not fill keep what the caller had in them, so the
// caller should pass them empty. A word without a fitting row is looked up in the word list.
int32_t CClientData::ProcessChatCommand(const char* line, int32_t& code, std::string& first, std::string& second,
                                        std::string& third) {
    // This code remains when the line is null or holds no token.
    code = 3;
    if (!line) return -1;
    const std::string_view text(line);
    CTokenizer tokenizer;
    tokenizer.Tokenize(text);
    const std::vector<std::string>& tokens = tokenizer.Tokens();
    const size_t n = tokens.size();
    if (n == 0) return -1;
    // A copy, so that only the command word is lowered and the arguments keep their case.
    std::string word = tokens[0];
    LowerWord(word);
    // Looks at the line's first byte, not at the first token, so " /sit" with a leading blank is
    // plain chat. Past this point the command word is known to start at byte 0, which the
    // positions below rely on.
    if (text[0] != '/') {
        code = 0;
        return 0;
    }
    // With the tokens "/red", "a" and "b" this gives "a b " when each is followed by a blank and
    // "a b" otherwise. With the command word alone it gives an empty text.
    auto joinFrom2 = [&](bool blankAfterEach) {
        std::string joined;
        for (size_t i = 1; i < n; ++i) {
            if (!blankAfterEach && i > 1) joined += ' ';
            joined += tokens[i];
            if (blankAfterEach) joined += ' ';
        }
        return joined;
    };
    for (const CommandRow& row : kCommandRows) {
        // A word that fits with the wrong number of tokens does not stop the search; a later row
        // or the word list may still take it.
        if (!RowMatches(row, word, n)) continue;
        code = row.code;
        switch (row.action) {
            case Action::None: break;
            case Action::Skip: {
                // For "/b  hello" the position starts at 2, the length of the word, and moves over
                // both blanks to 4. For "/b" alone it is 2, the length of the line, which means an
                // empty message.
                size_t at = std::min(word.size(), text.size());
                while (at < text.size() && text[at] == ' ') ++at;
                return static_cast<int32_t>(at);
            }
            case Action::Volume:
                // Code 12 is the row of "/bv", the music volume; the other Volume row is about
                // effects. With no number typed, the current volume is returned as text, so the
                // caller gets a value either way.
                first = n >= 2 ? tokens[1] : std::to_string(CurrentVolume(row.code == 12));
                break;
            // Skips exactly one byte after the word, so "/gc hello" gives "hello" and further
            // blanks at the front are kept.
            case Action::LineAfterWord: first = FromByte(text, word.size() + 1); break;
            case Action::JoinBlankEach: first = joinFrom2(true); break;
            case Action::Token2:
                // The test is needed because some rows of this kind accept any number of tokens,
                // such as "/prison"; there the argument stays as the caller passed it.
                if (n >= 2) first = tokens[1];
                break;
            // Reading the second token is covered by the row, which demands at least 2.
            case Action::Token2Joined: first = n >= 3 ? joinFrom2(false) : tokens[1]; break;
            case Action::MapMove:
                first = tokens[1];
                // Coordinates count only as a pair. With exactly 4 tokens both are taken; with 2,
                // 3 or more than 4 both become "0".
                second = n == 4 ? tokens[2] : "0";
                third = n == 4 ? tokens[3] : "0";
                break;
            case Action::Tokens234:
            case Action::Shift: {
                // Only three arguments exist; further tokens are dropped.
                std::string* args[] = {&first, &second, &third};
                // For "/navi" the row says 3, so two arguments are filled; "/navi2" says 4 and
                // fills three. A Tokens234 row must not say more than 4, or the index below would
                // leave the array of three.
                const size_t count = row.action == Action::Shift ? 3 : row.tokens - 1;
                for (size_t i = 1; i < n && i <= count; ++i) *args[i - 1] = tokens[i];
                break;
            }
            case Action::Stat:
                // This command acts during parsing instead of leaving the work to the caller.
                // "/str+ 5" sends kind 13 with amount 5. Without a running game nothing is sent,
                // but the code and the result are the same. The row demands 2 tokens, so the
                // amount is present.
                if (CGameMode* game = RunningGameMode())
                    game->SendMsg(CGameMode::MSG_RAISE_STAT, StatKind(word), DecimalTextToInt(tokens[1].c_str()));
                break;
            case Action::Hi:
                // For the tokens "/hi", "one" and "two" the argument is "one" and the last chat
                // text becomes "one two ", with the closing blank. "/hi" alone changes neither.
                if (n >= 2) {
                    first = tokens[1];
                    SetLastChatText(joinFrom2(true));
                }
                break;
            case Action::Invite: {
                // Searches the whole line instead of using the tokens, so a name with blanks stays
                // in one piece: "/invite Some Name" gives "Some Name". A blank at the very end
                // gives an empty argument, since the position after it is still a valid start for
                // substr.
                const size_t blank = text.find(' ');
                if (blank == std::string_view::npos) {
                    SetLastChatText(MsgStr(row.message));
                } else {
                    first = std::string(text.substr(blank + 1));
                }
                break;
            }
            case Action::Camera:
                // Two values are certain because the row demands at least 3 tokens. The third is
                // taken only from a line of exactly 4, and otherwise keeps the caller's value.
                first = tokens[1];
                second = tokens[2];
                if (n == 4) third = tokens[3];
                break;
        }
        // Most rows return -1 here, while "/web", "/showname" and the stat words return 0; Skip
        // has already returned its own position.
        return row.result;
    }
    // Replaces the preset 3 with whatever the lookup answers for the word. The arguments are not
    // touched on this path, so anything typed after the word is not handed over.
    code = GetChatCommandNumber(word);
    return -1;
}

// Fills four startup tables: the sorted command words, the help list, the window shortcuts and
// their labels. Each table is emptied or replaced first, so a second call does not double the
// entries. Message words, the server type and the service type are read during the call, so all
// three must be set up before it.
void CClientData::InitChatCommandList() {
    StartupTables& t = m_startupTables;
    t.chatWords.clear();
    // Servers of type 3 do not know the shift and ctrl switches by their words.
    const auto shiftOrCtrlWord = [](const char* word) {
        // The null test comes first because entries that take their word from a message have
        // nothing for strcmp to read.
        return word && (std::strcmp(word, "/noshift") == 0 || std::strcmp(word, "/ns") == 0 ||
                        std::strcmp(word, "/noctrl") == 0 || std::strcmp(word, "/nc") == 0);
    };
    for (const CommandWord& entry : kCommandWords) {
        // Only the word list loses these entries. Codes 102 and 106 stand in no parser row, so on
        // such a server the four words have no other place to be found.
        if (g_serverType == kServerType3 && shiftOrCtrlWord(entry.word)) continue;
        t.chatWords.emplace_back(entry.word ? entry.word : MsgStr(entry.message), entry.code);
    }
    // The stable sort keeps equal words in the order of the table above: of the two "/help"
    // entries, 13 stays ahead of 76.
    std::stable_sort(t.chatWords.begin(), t.chatWords.end(),
                     [](const WordCode& a, const WordCode& b) { return a.first < b.first; });

    // Stays in the order written here, unlike the word list. It is a selection with its own copies
    // of the codes, so a code changed in the tables above must be changed here too.
    t.chatHelp = {{"/taekwon", 149}, {"/hi", 148},       {"/blacksmith", 143}, {"/alchemist", 144}, {"/help", 13},
                  {"/sit", 21},      {"/stand", 20},     {"/q", 23},           {"/leave", 26},      {"/where", 9},
                  {"/memo", 42},     {"/chat", 22},      {"/savechat", 50},    {"/doridori", 107},  {"/bangbang", 109},
                  {"/bingbing", 108}, {"/ex", 14},       {"/inall", 16},       {"/exall", 15},      {"/pvpinfo", 139}};

    // Letter i belongs to window name i in both name lists below. The three must keep the same
    // length and order, or names and keys drift apart.
    static constexpr const char* kLetters = "CADOEWSQVGPIZHMLJ";
    static constexpr const char* kWindowNames[] = {
        "Chat",  "Status",       "DetailLevel",  "Option",    "Items",       "Merchant",
        "Skill", "Equipment",    "BasicInfo",    "Guild",     "PartySetting", "FriendOption",
        "Messenger", "WhisperList", "Emotion",   "EmotionList", "PetInfo"};
    // The Brazilian service's names, in Windows-1252.
    static constexpr const char* kBrazilNames[] = {
        "Sala de Chat", "Atributos",     "Detalhes",    "Configura\xe7\xe3o", "Invent?io",      "Carrinho",
        "Habilidades",  "Equipamentos",  "Inf. B?icas", "Cl?",               "Conf. Grupo",    "Conf. Contatos",
        "Grupo",        "Contatos",      "Atalhos",     "Lista Emoticons",   "Bicho de Est."};
    const bool brazil = g_serviceType == kServiceBrazil;
    t.windowShortcuts.clear();
    t.shortcutLabels.clear();
    // The bound is the common length of the letters and the two name lists. Index 4 gives the pair
    // "Items" and E with the label "Alt + E"; the label is the same for every service, and only
    // the name changes.
    for (size_t i = 0; i < 17; ++i) {
        t.windowShortcuts.emplace_back(brazil ? kBrazilNames[i] : kWindowNames[i], kLetters[i]);
        t.shortcutLabels.push_back(std::string("Alt + ") + kLetters[i]);
    }
}

// Sends one whisper for each entry of the friend list; with an empty list the last chat text is
// not touched either. A null text is replaced by "*^_^*", so the greeting then reads "(Hi) *^_^*",
// while an empty text leaves just the prefix.
void CClientData::SendHiToFriends(const char* text) {
    const std::string greeting = std::string("(Hi) ") + (text ? text : "*^_^*");
    CModeMgr* modes = InstanceCModeMgr();
    CMode* mode = modes ? modes->GetCurrentMode() : nullptr;
    CGameMode* game = modes ? modes->GetGameMode() : nullptr;
    for (const CPartyMemberInfo& friendInfo : m_friends) {
        // Set again for each friend, ahead of the message, because the message itself carries only
        // the name and not the greeting.
        SetLastChatText(greeting);
        // Passes a bare pointer to the name inside the list entry, so it is good only while that
        // entry exists, and the friend list must not change during the loop.
        if (mode) mode->SendMsg(CGameMode::MSG_WHISPER, reinterpret_cast<intptr_t>(friendInfo.charName.c_str()));
        // Goes up by one for each friend and is not raised past 40 here. It needs the game mode,
        // while the whisper goes to the current mode, so the two are tested separately.
        if (game && game->m_silentWhisperCount < 40) ++game->m_silentWhisperCount;
    }
}
