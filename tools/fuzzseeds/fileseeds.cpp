/*
 * Builds small sample inputs in memory and passes them to PutSeed, which stores each one in a
 * folder named after its target. Where a target reads several formats, Selected puts the choosing
 * byte in front, so the numbers here have to agree with that target's own switch; chat mark-up, AI
 * scripts and video go out without one. WriteFileSeeds runs the groups in turn and then the font
 * and zip writers. The seed root should be set before it is called, since PutSeed resolves its
 * paths against it.
 */
#include "fuzzseeds/fileseeds.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "clientdata/chatbanlog.h"
#include "clientdata/clientdatatypes.h"
#include "fuzzseeds/fontseeds.h"
#include "fuzzseeds/seedfiles.h"
#include "fuzzseeds/zipseeds.h"
#include "navigation/navimgr.h"
#include "support/media_writer.h"
#include "support/video_hugepacket.h"

namespace {

// The selector becomes byte 0 and the input follows unchanged from byte 1. The string is built by
// count, so selector 0 still gives a real leading zero byte.
std::string Selected(uint8_t selector, const std::string& bytes) { return std::string(1, static_cast<char>(selector)) + bytes; }

// Copies by iterator range, so zero bytes inside binary data survive on the way to the string
// overload.
std::string Selected(uint8_t selector, const std::vector<uint8_t>& bytes) {
    return Selected(selector, std::string(bytes.begin(), bytes.end()));
}

void WebReplies() {
    const struct {
        const char* name;
        uint8_t selector;
        const char* reply;
    } replies[] = {
        {"account", 0,
         R"({"Type":1,"data":{"WhisperBlockList":["Oswin","Ismarre"],"EmotionHotkey":["/hi","/thx"],)"
         R"("UserHotkey_V2":{"InterfaceTab":[{"index":1,"key1":65,"key2":0,"desc":"inventory"}],)"
         R"("EmotionTab":[{"index":0,"key1":49,"key2":1}]}}})"},
        {"account-older", 0, R"({"Type":1,"data":{"UserHotkey":[{"tab":1,"index":2,"key1":66,"key2":0,"desc":"x"}]}})"},
        {"character", 1,
         R"({"Type":1,"data":{"UseSkillInfo":[{"SKID":5,"SKLv":3},null],"HomunSkillInfo":[{"HomunSKID":8001,"HomunSKLv":2}]}})"},
        {"character-none", 1, R"({"Type":4})"},
        {"emblem-upload", 2, R"({"Type":1,"version":4})"},
        {"emblem-download", 3, "GIF89a\x02\x00\x02\x00\x80\x00\x00"},
        {"store", 4,
         R"({"Type":1,"data":{"Title":"Lanterns","Item":[{"ID":501,"Count":3,"Price":50,"Identified":1,)"
         R"("RefiningLevel":0,"RandomOptionCount":1,"RandomOptionList":[{"OptIndex":1,"Value":5,"Parm1":0}]}]}})"},
        {"store-saved", 5, R"({"Type":1})"},
        {"party-registered", 6, R"({"Result":1})"},
        {"party-list", 7,
         R"({"Type":1,"totalPage":1,"data":[{"CharName":"Oswin","AID":2000002,"GID":150004,"Assist":1,"Healer":0,)"
         R"("Dealer":1,"Tanker":0,"MinLV":1,"MaxLV":99,"Type":1,"Memo":"field hunt"}]})"},
        {"my-party", 8,
         R"({"Type":1,"data":{"CharName":"Yrelle","AID":2000001,"GID":150003,"MinLV":1,"MaxLV":50,"Memo":"cove"}})"},
        {"recruiting-stopped", 9, R"({"Result":1})"},
        {"master-changed", 10, R"({"Result":3})"},
    };
    // The name is only the seed's file name; the reader is picked by the selector, which is why
    // both account replies carry 0.
    for (const auto& r : replies) PutSeed("webreplies", r.name, Selected(r.selector, std::string(r.reply)));
}

void SavedFiles() {
    CHAT_BAN_RECORD ban;
    ban.targetAid = 2000002;
    ban.targetGid = 150004;
    ban.minutes = 30;
    ban.date = PackBanDate(2026, 12, 17);
    ban.time = PackBanTime(21, 5, 0);
    std::strcpy(ban.targetName, "Oswin");
    std::strcpy(ban.serverName, "Halvern");
    std::vector<uint8_t> log;
    AppendChatBanRecord(log, ban);
    // The same record goes in a second time so that the log holds more than one entry for its
    // reader to step through.
    AppendChatBanRecord(log, ban);
    PutSeed("savedfiles", "chatban", Selected(0, log));
    PutSeed("savedfiles", "miniparty", Selected(1, std::string("{Yrelle,1,2000002,0}\r\n{Yrelle,0,2000003,1}\r\n{Oswin,1,5,2}\r\n")));
    PutSeed("savedfiles", "memo", Selected(2, std::string("10\t20\tby the brook\r\n40\t50\tportal\r\n300\t10\toutside\r\n")));
    PutSeed("savedfiles", "mystyle",
            Selected(3, std::string("characterName:Yrelle\r\nslotNum:1\r\nheadStyle:3\r\nheadPalette:2\r\nbodyStyle:1\r\n*\r\n")));
    // Stores whatever state the shared navigation manager holds at this moment, so anything that
    // changes the manager earlier in the run changes this seed.
    PutSeed("savedfiles", "navigation", Selected(4, InstanceCNaviMgr().WriteState()));
}

void DataTables() {
    std::string mapInfo;
    for (int row = 0; row < 3; ++row) {
        // Each cell gets its own value, row * 100 + i: row 0 holds 0 to 26 and row 2 holds 200 to
        // 226. A value read from the wrong column or row therefore shows. Each number ends in a
        // tab, so the closing text forms one more cell.
        for (int i = 0; i < 27; ++i) mapInfo += std::to_string(row * 100 + i) + "\t";
        mapInfo += "// row\r\n";
    }
    PutSeed("datatables", "mapinfo", Selected(0, mapInfo));
    // The first entry has its five values on one line; the second breaks off after the fourth and
    // leaves the last on a line of its own.
    PutSeed("datatables", "fog", Selected(1, std::string("field.rsw#10#200#0xff112233#0.5#\r\ncove.rsw#1#2#0xff000000#\r\n0.25#\r\n")));
    PutSeed("datatables", "viewpoint", Selected(2, std::string("field.rsw#1#2#3#4#5#6#7#8#9#\r\nfield@001.rsw#1#2#3#4#5#6#7#8#9#\r\n")));
    // The 3 in the first line equals the number of rows below it; keep the two in step when adding
    // a row.
    PutSeed("datatables", "mappos",
            Selected(3, std::string("3@\r\n0#field#10#20#30#40#\r\n2#cove#100#100#200#150#\r\n7#lost#1#1#2#2#\r\n")));
}

void ChatMarkup() {
    PutSeed("chatmarkup", "styles", std::string("^FF0000red<FONT SIZE=14 COLOR=00FF00>big</FONT>after <b>bold<i>both</i></b>"));
    PutSeed("chatmarkup", "links",
            std::string("<ITEML>0000001jn</ITEML> at <NAVI>[field]<INFO>field,40,41,0,000,0</INFO></NAVI> ^n501^ <URL>x<INFO>y</INFO></URL>"));
    PutSeed("chatmarkup", "wrap", std::string("a long line of words that wraps ^0000FFblue words\r\nand a second line"));
    // The first bracketed name is 36 characters long, 38 with its brackets; the other two are
    // short, with 5 and 7.
    PutSeed("chatmarkup", "names", std::string("x[a name of thirty-eight bytes, nearly]y [Oswin] [Ismarre]"));
}

void AiScripts() {
    for (const char* name : {"inner.lua", "USER_AI\\util.lua", "../AI/inner.lua"})
        PutSeed("aiscript", std::string("name-") + std::to_string(std::strlen(name)), std::string(name));
    PutSeed("aiscript", "chunk", std::string("\x1bLua\x51\x00 compiled"));
}

void MediaFiles() {
    std::vector<int16_t> tone(400);
    // A sawtooth that climbs from -15000 to 13500 in steps of 1500 and starts again after 20
    // samples, so 400 samples make 20 waves and stay within int16_t.
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>((i % 20) * 1500 - 15000);
    PutSeed("sound", "effect.wav", Selected(0, WritePcmWav(1, 8000, tone)));
    PutSeed("sound", "adpcm.wav", Selected(0, WriteImaAdpcmWav(1, 8000, 256, tone, nullptr)));
    // Two silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz, 417 bytes each).
    std::string mp3;
    // Four header bytes and 413 zeros make 417, the whole part of 144 * 128000 / 44100, so the
    // second header starts exactly where the first frame ends.
    for (int i = 0; i < 2; ++i) mp3 += std::string("\xFF\xFB\x90\x64", 4) + std::string(413, '\0');
    PutSeed("sound", "music.mp3", Selected(1, mp3));
    PutSeed("video", "clip", MakeVideoClip(16, 16, 3, 10));
    PutSeed("video", "clipwithsound", MakeVideoClip(16, 16, 3, 10, 8000));
    // sizeof gives the byte count only while kVideoWithHugePacket is an array; a pointer would
    // give the pointer's size.
    PutSeed("video", "hugepacket", kVideoWithHugePacket, sizeof kVideoWithHugePacket);
}

}  // namespace

void WriteFileSeeds() {
    WebReplies();
    SavedFiles();
    DataTables();
    ChatMarkup();
    AiScripts();
    MediaFiles();
    WriteFontSeeds();
    WriteZipSeeds();
}
