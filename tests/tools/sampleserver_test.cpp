// The sample server spoken to as the client speaks to it: plain sockets on
// 127.0.0.1 carrying the client's own requests, through the whole road from
// the login token to walking and chatting on the map.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <mutex>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/loginrequests.h"
#include "base/bytewriter.h"
#include "gamemode/actorappearlayouts.h"
#include "gamemode/packetdecoders.h"
#include "network/packetlengthtable.h"
#include "support/appearpacket.h"
#include "support/buildpaths.h"
#include "support/loginservers.h"
#include "support/loopbackserver.h"
#include "support/sampleserver.h"

namespace {

using testsupport::Bytes;

// One connection to a port of the sample server, reading whole packets.
class SampleClient {
public:
    explicit SampleClient(uint16_t port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sa.sin_port = htons(port);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
    }
    ~SampleClient() { ::close(fd_); }
    SampleClient(const SampleClient&) = delete;
    SampleClient& operator=(const SampleClient&) = delete;

    bool Connected() const { return connected_; }
    void Send(const Bytes& bytes) {
        ASSERT_EQ(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    // Exactly n bytes, or fewer when the server goes quiet for the wait.
    Bytes Read(size_t n) {
        Bytes out;
        while (out.size() < n) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, testsupport::LoopbackServer::kWaitMs) <= 0) break;
            uint8_t buffer[4096];
            const ssize_t got = ::recv(fd_, buffer, std::min(sizeof buffer, n - out.size()), 0);
            if (got <= 0) break;
            out.insert(out.end(), buffer, buffer + got);
        }
        return out;
    }
    // The next whole packet, framed as the client frames it; empty on silence.
    Bytes Packet() {
        Bytes packet = Read(2);
        if (packet.size() < 2) return {};
        const auto [kind, length] = PacketLengthTable().GetLength(packet[0] | packet[1] << 8);
        size_t size = static_cast<size_t>(length);
        if (kind != CPacketLengthTable::kFixed) {
            const Bytes field = Read(2);
            if (field.size() < 2) return {};
            packet.insert(packet.end(), field.begin(), field.end());
            size = static_cast<size_t>(field[0] | field[1] << 8);
        }
        if (size < packet.size()) return {};
        const Bytes rest = Read(size - packet.size());
        packet.insert(packet.end(), rest.begin(), rest.end());
        return packet;
    }
    // The next packet with this id, passing any other (a bounded number);
    // empty on silence.
    Bytes FirstWithId(uint16_t id) {
        for (int i = 0; i < 2000; ++i) {
            Bytes p = Packet();
            if (p.empty() || Id(p) == id) return p;
        }
        return {};
    }
    // The next packet with this id, passing the monster's steps and the
    // weights told as the bag changes (kept in order for Weights).
    Bytes PacketWithId(uint16_t id) {
        for (;;) {
            Bytes p = Packet();
            if (p.empty() || Id(p) == id) return p;
            if (Id(p) == 0x00B0 && p.size() == 8 && p[2] == 24 && p[3] == 0) {
                weights_.push_back(static_cast<int32_t>(p[4] | p[5] << 8 | p[6] << 16 | p[7] << 24));
                continue;
            }
            if (Id(p) != 0x0086) return {};
        }
    }
    // The weights passed so far, taken.
    std::vector<int32_t> Weights() { return std::exchange(weights_, {}); }
    static uint16_t Id(const Bytes& p) { return p.size() < 2 ? 0 : static_cast<uint16_t>(p[0] | p[1] << 8); }

private:
    int fd_ = -1;
    bool connected_ = false;
    std::vector<int32_t> weights_;
};

uint32_t U32At(const Bytes& p, size_t at) {
    uint32_t v = 0;
    if (p.size() >= at + 4) std::memcpy(&v, p.data() + at, 4);
    return v;
}

uint16_t U16At(const Bytes& p, size_t at) { return p.size() >= at + 2 ? static_cast<uint16_t>(p[at] | p[at + 1] << 8) : 0; }

std::string TextAt(const Bytes& p, size_t at, size_t width) {
    if (p.size() < at + width) return "<short>";
    const std::string text(p.begin() + static_cast<std::ptrdiff_t>(at), p.begin() + static_cast<std::ptrdiff_t>(at + width));
    return text.substr(0, text.find('\0'));
}

// The names in a character list page, in order.
std::vector<std::string> PageNames(const Bytes& page) {
    std::vector<std::string> names;
    for (size_t at = 4; at + 155 <= page.size(); at += 155) names.push_back(TextAt(page, at + 88, 24));
    return names;
}

LoginPacket AccountLogin(const char* id, const char* password) {
    char field[64] = {};
    std::strncpy(field, password, sizeof field - 1);
    return BuildLoginRequest(55, id, field, 1, 0);
}

class SampleServerTest : public ::testing::Test {
protected:
    explicit SampleServerTest(std::chrono::milliseconds wanderEvery = std::chrono::milliseconds(20))
        : server_(Quick(wanderEvery)) {}
    sample::SampleServer::Options Quick(std::chrono::milliseconds wanderEvery) {
        sample::SampleServer::Options options;
        options.wanderEvery = wanderEvery;
        options.log = [this](const std::string& line) {
            std::lock_guard lock(logMutex_);
            log_.push_back(line);
        };
        return options;
    }
    std::vector<std::string> Log() {
        std::lock_guard lock(logMutex_);
        return log_;
    }
    // Logs an account in (the sample account unless named), plays its first
    // character and loads the map, up to the NPC and the monster showing and
    // the monster's first step; `greeting` gets the map's packets on the way.
    void EnterMap(SampleClient& map, std::vector<Bytes>* greeting = nullptr, const char* login = sample::kAccount,
                  const char* password = sample::kPassword) {
        SampleClient account(ports_.account);
        account.Send(AccountLogin(login, password));
        const Bytes accepted = account.Packet();
        ASSERT_EQ(SampleClient::Id(accepted), 0x0AC4);
        SampleClient character(ports_.character);
        character.Send(BuildCharServerEnter(U32At(accepted, 8), U32At(accepted, 4), U32At(accepted, 12), 1));
        character.Read(4);
        character.Packet();
        character.Packet();
        character.Send(BuildSelectChar(0));
        const Bytes address = character.Packet();
        ASSERT_EQ(SampleClient::Id(address), 0x0071);
        map.Send(BuildMapEnter(U32At(accepted, 8), U32At(address, 2), U32At(accepted, 4), 0, 0));
        ASSERT_EQ(SampleClient::Id(map.Packet()), 0x0073);
        map.Send(BuildIdOnly(0x007D));
        // The character's look and numbers come between the actors; the
        // count bounds the wait should the server stop sending actors.
        int actors = 0;
        for (int packets = 0; actors < 2 && packets < 64; ++packets) {
            const Bytes packet = map.Packet();
            ASSERT_FALSE(packet.empty()) << "the map server sent " << actors << " actors";
            if (SampleClient::Id(packet) == 0x09FF) ++actors;
            if (greeting) greeting->push_back(packet);
        }
        ASSERT_EQ(actors, 2);
        // The character's items follow; the monster's first step ends the
        // map's greeting.
        int packets = 0;
        for (Bytes packet = map.Packet(); SampleClient::Id(packet) != 0x0086; packet = map.Packet()) {
            ASSERT_FALSE(packet.empty());
            ASSERT_LT(++packets, 64);
            if (greeting) greeting->push_back(packet);
        }
    }
    // The player walks to a cell: the move's answer.
    static void WalkTo(SampleClient& map, int x, int y) {
        uint8_t cell[3];
        testsupport::PackCell(cell, x, y, 0);
        map.Send(ByteWriter().U16(0x035F).Bytes(cell, 3).Take());
        ASSERT_EQ(SampleClient::Id(map.FirstWithId(0x0087)), 0x0087);
    }
    static Bytes Attack(uint32_t target, uint8_t action) {
        ByteWriter w;
        w.U16(0x0437).U32(target).U8(action);
        return w.Take();
    }

    std::mutex logMutex_;
    std::vector<std::string> log_;
    sample::SampleServer server_;
    sample::SampleServer::Ports ports_ = server_.Listening();
};

TEST_F(SampleServerTest, WalksTheRoadFromTheLoginTokenToTheMap) {
    // The login window's first stop hands out a token.
    {
        SampleClient token(ports_.altLogin);
        ASSERT_TRUE(token.Connected());
        token.Send(BuildAltLoginRequest(sample::kAccount, sample::kPassword, ""));
        const Bytes answer = token.Packet();
        ASSERT_EQ(SampleClient::Id(answer), 0x0AD1);
        EXPECT_EQ(U32At(answer, 4), 0u);
        EXPECT_GT(answer.size(), 8u);
    }
    // The account server refuses a wrong password as the client expects, then
    // lets the sample account in with its one server.
    {
        SampleClient account(ports_.account);
        account.Send(AccountLogin(sample::kAccount, "wrong-password"));
        const Bytes refusal = account.Packet();
        ASSERT_EQ(refusal.size(), 23u);
        EXPECT_EQ(SampleClient::Id(refusal), 0x006A);
        EXPECT_EQ(refusal[2], 1);
    }
    SampleClient account(ports_.account);
    account.Send(AccountLogin(sample::kAccount, sample::kPassword));
    const Bytes accepted = account.Packet();
    // The accepted login carries the web services' token (the social link's
    // sign-in takes the account only with it), then the one server.
    ASSERT_EQ(SampleClient::Id(accepted), 0x0AC4);
    ASSERT_EQ(accepted.size(), 64u + 160u);
    EXPECT_EQ(TextAt(accepted, 47, 16), sample::SampleServer::kWebToken);
    EXPECT_EQ(accepted[63], 0);
    const uint32_t loginId1 = U32At(accepted, 4), aid = U32At(accepted, 8), loginId2 = U32At(accepted, 12);
    EXPECT_EQ(TextAt(accepted, 64, 4), "\x7F");  // 127.0.0.1, then the port
    EXPECT_EQ(U16At(accepted, 68), ports_.character);
    EXPECT_EQ(TextAt(accepted, 70, 20), sample::kServerName);

    // The character server lists the two characters.
    SampleClient character(ports_.character);
    character.Send(BuildCharServerEnter(aid, loginId1, loginId2, 1));
    EXPECT_EQ(U32At(character.Read(4), 0), aid);
    EXPECT_EQ(SampleClient::Id(character.Packet()), 0x082D);
    const Bytes pages = character.Packet();
    ASSERT_EQ(SampleClient::Id(pages), 0x09A0);
    EXPECT_EQ(U32At(pages, 2), 1u);
    character.Send(BuildIdOnly(0x09A1));
    const Bytes page = character.Packet();
    ASSERT_EQ(SampleClient::Id(page), 0x099D);
    EXPECT_EQ(PageNames(page), (std::vector<std::string>{sample::kFirstCharacter, sample::kSecondCharacter}));
    EXPECT_EQ(U16At(page, 4 + 80), sample::kFirstCharacterTopHeadgear);  // the first record's headgear
    EXPECT_EQ(U16At(page, 4 + 82), sample::kFirstCharacterMidHeadgear);
    // Its levels and HP, the same the map's numbers, the party and a trade request show.
    EXPECT_EQ(U16At(page, 4 + 72), sample::SampleServer::kPlayerBaseLevel);
    EXPECT_EQ(U32At(page, 4 + 24), sample::SampleServer::kPlayerJobLevel);
    EXPECT_EQ(static_cast<int32_t>(U32At(page, 4 + 50)), sample::SampleServer::kPlayerStartHp);
    EXPECT_EQ(static_cast<int32_t>(U32At(page, 4 + 54)), sample::SampleServer::kPlayerMaxHp);

    // A new character in the third slot; its name cannot be taken twice.
    character.Send(BuildMakeChar("Brenna", 2, 3, 1, 0, 0));
    const Bytes made = character.Packet();
    ASSERT_EQ(SampleClient::Id(made), 0x006D);
    EXPECT_EQ(TextAt(made, 2 + 88, 24), "Brenna");
    EXPECT_EQ(made[2 + 88 + 24 + 6], 2);                  // slot
    EXPECT_EQ(U16At(made, 2 + 84), 3);                    // hair colour
    character.Send(BuildMakeChar("Brenna", 3, 0, 1, 0, 0));
    EXPECT_EQ(SampleClient::Id(character.Packet()), 0x006E);
    // Deleting it leaves the two characters.
    character.Send(BuildDeleteChar(1, U32At(made, 2), "someone@example.com"));
    EXPECT_EQ(SampleClient::Id(character.Packet()), 0x006F);
    character.Send(BuildDeleteChar(1, U32At(made, 2), "someone@example.com"));
    EXPECT_EQ(SampleClient::Id(character.Packet()), 0x0070);
    EXPECT_EQ(server_.CharacterNames(), (std::vector<std::string>{sample::kFirstCharacter, sample::kSecondCharacter}));
    // The character window's way: the deletion reserved (with no wait),
    // cancelled, reserved again and confirmed with the code; a character of
    // no one's is refused each step.
    character.Send(BuildMakeChar("Corwen", 2, 0, 1, 0, 0));
    const Bytes remade = character.Packet();
    ASSERT_EQ(SampleClient::Id(remade), 0x006D);
    const uint32_t corwen = U32At(remade, 2);
    struct Step {
        uint16_t request, answer;
        uint32_t id, result;
    };
    const Step steps[] = {{0x0827, 0x0828, corwen, 1}, {0x082B, 0x082C, corwen, 1}, {0x0827, 0x0828, corwen, 1},
                          {0x0827, 0x0828, 999, 2},    {0x082B, 0x082C, 999, 2},    {0x0829, 0x082A, corwen, 1},
                          {0x0829, 0x082A, corwen, 3}};
    for (const Step& step : steps) {
        ByteWriter request;
        request.U16(step.request).U32(step.id);
        if (step.request == 0x0829) request.FixedString("123456", 6);
        character.Send(request.Take());
        const Bytes answer = character.Packet();
        ASSERT_EQ(SampleClient::Id(answer), step.answer) << step.request;
        EXPECT_EQ(U32At(answer, 2), step.id);
        EXPECT_EQ(U32At(answer, 6), step.result) << step.request << " " << step.id;
        if (step.answer == 0x0828) {
            EXPECT_EQ(answer.size(), 14u);
            EXPECT_EQ(U32At(answer, 10), static_cast<uint32_t>(sample::SampleServer::kDeletionWaitSeconds));
        }
    }
    EXPECT_EQ(server_.CharacterNames(), (std::vector<std::string>{sample::kFirstCharacter, sample::kSecondCharacter}));

    // A client that stays a while at the character window keeps the line
    // alive; the server takes it without a word.
    character.Send(BuildKeepAlive(aid));

    // The second character plays: the map server's address.
    character.Send(BuildSelectChar(1));
    const Bytes address = character.Packet();
    ASSERT_EQ(SampleClient::Id(address), 0x0071);
    EXPECT_EQ(server_.NotUnderstood(), std::vector<std::string>{}) << "the keep-alive before it was taken";
    const uint32_t charId = U32At(address, 2);
    EXPECT_EQ(TextAt(address, 6, 16), std::string(sample::kMapName) + ".gat");
    EXPECT_EQ(U16At(address, 26), ports_.map);

    // The map server lets the character in on its start cell.
    SampleClient map(ports_.map);
    map.Send(BuildMapEnter(aid, charId, loginId1, 0, 0));
    const Bytes entered = map.Packet();
    ASSERT_EQ(SampleClient::Id(entered), 0x0073);
    int x = 0, y = 0, direction = 0;
    DecodeCellAndDirection(entered.data() + 6, x, y, direction);
    EXPECT_EQ(x, sample::kStartX);
    EXPECT_EQ(y, sample::kStartY);

    // Once the map is loaded the player's headgear is told (the second
    // character wears a top one only), the character's numbers come (HP, SP,
    // weight, experience, money and stats), then the NPC stands and the
    // monster shows, then wanders.
    map.Send(BuildIdOnly(0x007D));
    const Bytes look = map.Packet();
    ASSERT_EQ(SampleClient::Id(look), 0x01D7);
    EXPECT_EQ(U32At(look, 2), aid);
    EXPECT_EQ(look[6], 4);  // the top headgear
    EXPECT_EQ(U32At(look, 7), static_cast<uint32_t>(sample::kSecondCharacterTopHeadgear));
    struct Shown {
        uint8_t type;
        int job, x, y;
    };
    std::vector<Shown> shown;
    int64_t hp = -1;
    int32_t points = -1, job = -1;
    Bytes skills, shortcuts;
    while (shown.size() < 2) {
        const Bytes packet = map.Packet();
        ASSERT_FALSE(packet.empty()) << "the map server sent " << shown.size() << " actors";
        if (SampleClient::Id(packet) == 0x00B0 && U16At(packet, 2) == 5) hp = U32At(packet, 4);
        if (SampleClient::Id(packet) == 0x00B0 && U16At(packet, 2) == 12) points = static_cast<int32_t>(U32At(packet, 4));
        if (SampleClient::Id(packet) == 0x00C3 && skills.empty()) job = packet[7];
        if (SampleClient::Id(packet) == 0x010F) skills = packet;
        if (SampleClient::Id(packet) == 0x0B20) shortcuts = packet;
        if (SampleClient::Id(packet) != 0x09FF) continue;
        ActorAppearFields f;
        ASSERT_TRUE(ReadActorAppearFields(*FindActorAppearLayout(0x09FF), packet, f));
        DecodeCellAndDirection(f.position, x, y, direction);
        shown.push_back({f.objectType, f.job, x, y});
    }
    EXPECT_EQ(hp, 240) << "the character's HP comes before the actors";
    // The job came before the skills (the client builds the job's skill tree
    // first), and the skill points.
    EXPECT_EQ(job, 0);
    EXPECT_EQ(points, sample::SampleServer::kSkillPoints);
    // The character's skills and the shortcut bar's first table: the potion in
    // slot 0, the healing skill at its level in slot 1, the striking skill in
    // slot 2, the rest empty.
    ASSERT_EQ(skills.size(), 4u + 3u * 37u);
    EXPECT_EQ(U16At(skills, 4), sample::kSampleSkill);
    EXPECT_EQ(U16At(skills, 10), sample::kSampleSkillLevel);
    EXPECT_EQ(U16At(skills, 4 + 37), 1);
    EXPECT_EQ(U16At(skills, 4 + 2 * 37), sample::kSampleStrikeSkill);
    EXPECT_EQ(U16At(skills, 10 + 2 * 37), sample::kSampleStrikeSkillLevel);
    ASSERT_EQ(shortcuts.size(), 271u);
    EXPECT_EQ(shortcuts[2], 0);
    EXPECT_EQ(U16At(shortcuts, 3), 0);
    EXPECT_EQ(shortcuts[5], 0);
    EXPECT_EQ(U32At(shortcuts, 6), sample::kPotionItem);
    EXPECT_EQ(shortcuts[12], 1);
    EXPECT_EQ(U32At(shortcuts, 13), sample::kSampleSkill);
    EXPECT_EQ(U16At(shortcuts, 17), sample::kSampleSkillLevel);
    EXPECT_EQ(shortcuts[19], 1);
    EXPECT_EQ(U32At(shortcuts, 20), sample::kSampleStrikeSkill);
    EXPECT_EQ(U16At(shortcuts, 24), sample::kSampleStrikeSkillLevel);
    EXPECT_TRUE(std::all_of(shortcuts.begin() + 26, shortcuts.end(), [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(shown[0].type, 6);
    EXPECT_EQ(shown[0].job, sample::kNpcJob);
    EXPECT_EQ(shown[0].x, sample::kNpcX);
    EXPECT_EQ(shown[1].type, 5);
    EXPECT_EQ(shown[1].job, sample::kMonsterJob);
    EXPECT_EQ(shown[1].y, sample::kMonsterY);
    // The character's items come next, then the monster's first step.
    Bytes step = map.Packet();
    int itemPackets = 0;
    for (; SampleClient::Id(step) != 0x0086 && itemPackets < 8; ++itemPackets) step = map.Packet();
    EXPECT_GT(itemPackets, 0);
    ASSERT_EQ(SampleClient::Id(step), 0x0086);
    EXPECT_EQ(U32At(step, 2), sample::SampleServer::kMonsterId);
    int sx, sy, dx, dy, subX, subY;
    DecodeMoveData(step.data() + 6, sx, sy, dx, dy, subX, subY);
    EXPECT_EQ(sx, sample::kMonsterX);
    EXPECT_EQ(sy, sample::kMonsterY);
    EXPECT_NE(dx * 100 + dy, sx * 100 + sy);

    // A walk request is answered with the player's move, from where it stands.
    ByteWriter walk;
    uint8_t cell[3];
    testsupport::PackCell(cell, 22, 25, 0);
    walk.U16(0x035F).Bytes(cell, 3);
    map.Send(walk.Take());
    const Bytes move = map.PacketWithId(0x0087);
    ASSERT_EQ(move.size(), 12u);
    DecodeMoveData(move.data() + 6, sx, sy, dx, dy, subX, subY);
    EXPECT_EQ(sx * 100 + sy, sample::kStartX * 100 + sample::kStartY);
    EXPECT_EQ(dx * 100 + dy, 22 * 100 + 25);
    EXPECT_TRUE(server_.PlayerCell() == (sample::SampleServer::Cell{22, 25}));

    // Chat comes back to the speaker.
    ByteWriter chatText;
    chatText.CString("Mirel : hello");
    map.Send(testsupport::VarPacket(0x00F3, chatText.Take()));
    const Bytes echo = map.PacketWithId(0x008E);
    ASSERT_GE(echo.size(), 4u);
    EXPECT_EQ(TextAt(echo, 4, echo.size() - 4), "Mirel : hello");
    EXPECT_EQ(server_.ChatLines(), std::vector<std::string>{"Mirel : hello"});

    // A click on the NPC: its portrait at the bottom right (kind 2), its
    // greeting and Next; Next: the second line and the menu.
    const uint32_t npc = sample::SampleServer::kNpcId;
    map.Send(ByteWriter().U16(0x0090).U32(npc).U8(1).Take());
    const Bytes portrait = map.PacketWithId(0x01B3);
    ASSERT_EQ(portrait.size(), 67u);
    EXPECT_EQ(TextAt(portrait, 2, 64), sample::SampleServer::kNpcPortrait);
    EXPECT_EQ(portrait[66], 2);
    const Bytes speaker = map.PacketWithId(0x00B4);
    ASSERT_GT(speaker.size(), 8u);
    EXPECT_EQ(TextAt(speaker, 8, speaker.size() - 8), sample::SampleServer::kNpcSpeaker);
    const Bytes greeting = map.PacketWithId(0x00B4);
    ASSERT_GT(greeting.size(), 8u);
    EXPECT_EQ(U32At(greeting, 4), npc);
    EXPECT_EQ(TextAt(greeting, 8, greeting.size() - 8), sample::SampleServer::kNpcGreeting);
    EXPECT_EQ(map.PacketWithId(0x00B5), ByteWriter().U16(0x00B5).U32(npc).Take());
    map.Send(ByteWriter().U16(0x00B9).U32(npc).Take());
    EXPECT_EQ(TextAt(map.PacketWithId(0x00B4), 8, speaker.size() - 8), sample::SampleServer::kNpcSpeaker);
    const Bytes second = map.PacketWithId(0x00B4);
    ASSERT_GT(second.size(), 8u);
    EXPECT_EQ(TextAt(second, 8, second.size() - 8), sample::SampleServer::kNpcSecondLine);
    const Bytes menu = map.PacketWithId(0x00B7);
    ASSERT_GT(menu.size(), 8u);
    EXPECT_EQ(TextAt(menu, 8, menu.size() - 8), sample::SampleServer::kNpcMenu);
    // Each answer of the menu: a fresh page with the NPC's name and its
    // answer to the row, and Close; once the talk is closed the portrait goes
    // with it.
    const auto answerAndClose = [&map, &speaker](int32_t row) {
        const uint32_t npc = sample::SampleServer::kNpcId;
        map.Send(ByteWriter().U16(0x00B8).U32(npc).U8(static_cast<uint8_t>(row)).Take());
        EXPECT_EQ(map.PacketWithId(0x08D6), ByteWriter().U16(0x08D6).U32(npc).Take()) << row;
        EXPECT_EQ(TextAt(map.PacketWithId(0x00B4), 8, speaker.size() - 8), sample::SampleServer::kNpcSpeaker) << row;
        const Bytes answer = map.PacketWithId(0x00B4);
        ASSERT_GT(answer.size(), 8u);
        EXPECT_EQ(TextAt(answer, 8, answer.size() - 8), sample::SampleServer::kNpcMenuAnswers[row - 1]) << row;
        EXPECT_EQ(map.PacketWithId(0x00B6), ByteWriter().U16(0x00B6).U32(npc).Take()) << row;
        if (row == 4) return;  // "Leave": nothing opens after the talk
        map.Send(ByteWriter().U16(0x0146).U32(npc).Take());
        const Bytes portraitGone = map.PacketWithId(0x01B3);
        ASSERT_EQ(portraitGone.size(), 67u) << row;
        EXPECT_EQ(portraitGone[66], 255) << row;
    };
    // "Shop": once the talk is closed, buy or sell; buying shows the wares,
    // potions and tunics at their prices.
    answerAndClose(sample::SampleServer::kNpcShopRow);
    EXPECT_EQ(map.PacketWithId(0x00C4), ByteWriter().U16(0x00C4).U32(npc).Take());
    map.Send(ByteWriter().U16(0x00C5).U32(npc).U8(0).Take());
    const Bytes wares = map.PacketWithId(0x00C6);
    ASSERT_EQ(wares.size(), 4u + 2u * 13u);
    EXPECT_EQ(U32At(wares, 4), 50u);
    EXPECT_EQ(U32At(wares, 4 + 9), sample::kPotionItem);
    EXPECT_EQ(U32At(wares, 4 + 13 + 9), sample::kTunicItem);
    // Three potions join the stack; the money goes down by 150.
    map.Send(ByteWriter().U16(0x00C8).U16(10).U16(3).U32(sample::kPotionItem).Take());
    EXPECT_EQ(map.PacketWithId(0x00CA), (Bytes{0xCA, 0x00, 0}));
    const Bytes gained = map.PacketWithId(0x00A0);
    ASSERT_EQ(gained.size(), 33u);
    EXPECT_EQ(U16At(gained, 2), 2);  // the potions' index
    EXPECT_EQ(U16At(gained, 4), 3);
    EXPECT_EQ(U32At(gained, 6), sample::kPotionItem);
    const Bytes money = map.PacketWithId(0x00B1);
    EXPECT_EQ(U16At(money, 2), 20);
    EXPECT_EQ(U32At(money, 4), static_cast<uint32_t>(sample::SampleServer::kStartMoney - 150));
    // More than the money: refused whole.
    map.Send(ByteWriter().U16(0x00C8).U16(10).U16(100).U32(sample::kTunicItem).Take());
    EXPECT_EQ(map.PacketWithId(0x00CA), (Bytes{0xCA, 0x00, 1}));
    // Selling: the bag's potions and tunic at half the NPC's price, the
    // unidentified ring and the Lapine box at the price of what the NPC does
    // not sell, not the sword in the hand.
    map.Send(ByteWriter().U16(0x00C5).U32(npc).U8(1).Take());
    constexpr int32_t other = sample::SampleServer::kOtherSalePrice;
    EXPECT_EQ(map.PacketWithId(0x00C7),
              testsupport::VarPacket(
                  0x00C7,
                  ByteWriter()
                      .U16(2).I32(25).I32(25).U16(4).I32(150).I32(150).U16(5).I32(other).I32(other)
                      .U16(sample::kLapineBoxIndex).I32(other).I32(other)
                      .Take()));
    // Two of the eight potions and the tunic: both leave the bag, the money goes up by 200.
    map.Send(ByteWriter().U16(0x00C9).U16(12).U16(2).U16(2).U16(4).U16(1).Take());
    EXPECT_EQ(map.PacketWithId(0x00AF), ByteWriter().U16(0x00AF).U16(2).I16(2).Take());
    EXPECT_EQ(map.PacketWithId(0x00AF), ByteWriter().U16(0x00AF).U16(4).I16(1).Take());
    EXPECT_EQ(U32At(map.PacketWithId(0x00B1), 4), static_cast<uint32_t>(sample::SampleServer::kStartMoney - 150 + 200));
    EXPECT_EQ(map.PacketWithId(0x00CB), (Bytes{0xCB, 0x00, 0}));
    // The worn sword, the tunic now gone and more potions than the bag holds: refused whole.
    for (const auto& [index, amount] : std::vector<std::pair<uint16_t, uint16_t>>{{3, 1}, {4, 1}, {2, 7}}) {
        map.Send(ByteWriter().U16(0x00C9).U16(8).U16(index).U16(amount).Take());
        EXPECT_EQ(map.PacketWithId(0x00CB), (Bytes{0xCB, 0x00, 1})) << index;
    }
    // "Storage": the talk offers Close; once it is closed, the slots and the
    // list of three potions under the storage's name.
    answerAndClose(sample::SampleServer::kNpcStorageRow);
    EXPECT_EQ(map.PacketWithId(0x00F2), ByteWriter().U16(0x00F2).I16(1).I16(100).Take());
    const Bytes stored = map.PacketWithId(0x0995);
    ASSERT_EQ(stored.size(), 4u + 24u + 34u);
    EXPECT_EQ(TextAt(stored, 4, 24), sample::SampleServer::kStorageName);
    EXPECT_EQ(U16At(stored, 28), 2);
    EXPECT_EQ(U32At(stored, 30), sample::kPotionItem);
    EXPECT_EQ(U16At(stored, 35), 3);
    // Two of the six potions go in and join the stored three; five come back out.
    map.Send(ByteWriter().U16(0x0364).U16(2).I32(2).Take());
    EXPECT_EQ(map.PacketWithId(0x00AF), ByteWriter().U16(0x00AF).U16(2).I16(2).Take());
    const Bytes added = map.PacketWithId(0x01C4);
    ASSERT_EQ(added.size(), 32u);
    EXPECT_EQ(U16At(added, 2), 2);
    EXPECT_EQ(U32At(added, 4), 2u);
    EXPECT_EQ(U32At(added, 8), sample::kPotionItem);
    EXPECT_EQ(map.PacketWithId(0x00F2), ByteWriter().U16(0x00F2).I16(1).I16(100).Take());
    map.Send(ByteWriter().U16(0x0365).U16(2).I32(5).Take());
    EXPECT_EQ(map.PacketWithId(0x00F6), ByteWriter().U16(0x00F6).U16(2).I32(5).Take());
    const Bytes back = map.PacketWithId(0x00A0);
    EXPECT_EQ(U16At(back, 2), 2);
    EXPECT_EQ(U16At(back, 4), 5);
    EXPECT_EQ(map.PacketWithId(0x00F2), ByteWriter().U16(0x00F2).I16(0).I16(100).Take());
    // More than either side holds is refused, so the client frees the entry.
    map.Send(ByteWriter().U16(0x0364).U16(2).I32(99).Take());
    EXPECT_EQ(map.PacketWithId(0x0AA7), ByteWriter().U16(0x0AA7).U16(2).U16(0).Take());
    map.Send(ByteWriter().U16(0x0365).U16(2).I32(1).Take());
    EXPECT_EQ(map.PacketWithId(0x0AA7), ByteWriter().U16(0x0AA7).U16(2).U16(0).Take());
    map.Send(ByteWriter().U16(0x0193).Take());
    EXPECT_EQ(map.PacketWithId(0x00F8), (Bytes{0xF8, 0x00}));
    // "Barter": once the talk is closed, a tunic for two potions, three in
    // stock; two tunics take four of the nine potions and come as two new
    // records.
    answerAndClose(sample::SampleServer::kNpcBarterRow);
    const Bytes offers = map.PacketWithId(0x0B0E);
    ASSERT_EQ(offers.size(), 4u + 25u);
    EXPECT_EQ(U32At(offers, 4), sample::kTunicItem);
    EXPECT_EQ(U32At(offers, 9), static_cast<uint32_t>(sample::SampleServer::kBarterStock));
    EXPECT_EQ(U32At(offers, 13), sample::kPotionItem);
    map.Send(ByteWriter().U16(0x0B0F).U16(18).U32(sample::kTunicItem).I32(2).U16(2).I32(sample::SampleServer::kBarterKey)
                 .Take());
    EXPECT_EQ(map.PacketWithId(0x00AF), ByteWriter().U16(0x00AF).U16(2).I16(4).Take());
    for (int tunic = 0; tunic < 2; ++tunic) EXPECT_EQ(U32At(map.PacketWithId(0x00A0), 6), sample::kTunicItem);
    map.Send(ByteWriter().U16(0x0B12).Take());
    // "Leave" ends the talk.
    answerAndClose(4);
}

// The monster steps slowly enough that a fallen one is still away when the
// next request arrives.
class SampleFightTest : public SampleServerTest {
protected:
    SampleFightTest() : SampleServerTest(std::chrono::milliseconds(300)) {}
};

TEST_F(SampleFightTest, ThePlayerFightsTheMonsterUntilItFallsAndComesBack) {
    using sample::SampleServer;
    SampleClient map(ports_.map);
    ASSERT_NO_FATAL_FAILURE(EnterMap(map));
    // From the start cell the monster is out of reach: the server tells
    // where both stand and the attack range, and nothing is struck.
    map.Send(Attack(SampleServer::kMonsterId, 0));
    const Bytes far = map.PacketWithId(0x0139);
    ASSERT_EQ(far.size(), 16u);
    EXPECT_EQ(U32At(far, 2), SampleServer::kMonsterId);
    EXPECT_EQ(U16At(far, 10) * 100 + U16At(far, 12), sample::kStartX * 100 + sample::kStartY);
    EXPECT_EQ(U16At(far, 14), SampleServer::kPlayerAttackRange);
    EXPECT_EQ(server_.PlayerBlows(), 0u);
    // On a corner of the monster's round the monster is always in reach.
    ASSERT_NO_FATAL_FAILURE(WalkTo(map, sample::kMonsterX, sample::kMonsterY));
    // The NPC is not struck; a sitting order (whatever target it names) sits
    // the player down and the next stands it up, as the action's answer
    // says. Every strike on the monster is answered by its HP bar and its
    // own blow back, which costs the player HP, until it falls.
    map.Send(Attack(SampleServer::kNpcId, 0));
    for (const uint8_t action : {2, 3}) {
        map.Send(Attack(SampleServer::kMonsterId, action));
        const Bytes posture = map.PacketWithId(0x008A);
        ASSERT_EQ(posture.size(), 29u);
        EXPECT_EQ(U32At(posture, 2), SampleServer::kAccountId);
        EXPECT_EQ(U32At(posture, 6), 0u);
        EXPECT_EQ(posture[26], action);
    }
    const int strikes = static_cast<int>(SampleServer::kMonsterHp / SampleServer::kPlayerBlow);
    for (int i = 0; i < strikes; ++i) {
        map.Send(Attack(SampleServer::kMonsterId, i % 2 == 0 ? 0 : 7));
        const Bytes blow = map.PacketWithId(0x008A);
        ASSERT_EQ(blow.size(), 29u) << "strike " << i;
        EXPECT_EQ(U32At(blow, 2), SampleServer::kAccountId);
        EXPECT_EQ(U32At(blow, 6), SampleServer::kMonsterId);
        EXPECT_EQ(static_cast<int16_t>(U16At(blow, 22)), SampleServer::kPlayerBlow);
        const uint32_t hpLeft = SampleServer::kMonsterHp - static_cast<uint32_t>((i + 1) * SampleServer::kPlayerBlow);
        EXPECT_EQ(map.PacketWithId(0x0977),
                  ByteWriter().U16(0x0977).U32(SampleServer::kMonsterId).U32(hpLeft).U32(SampleServer::kMonsterHp).Take());
        if (i + 1 == strikes) break;
        const Bytes back = map.PacketWithId(0x008A);
        ASSERT_EQ(back.size(), 29u);
        EXPECT_EQ(U32At(back, 2), SampleServer::kMonsterId);
        EXPECT_EQ(U32At(back, 6), SampleServer::kAccountId);
        EXPECT_EQ(static_cast<int16_t>(U16At(back, 22)), SampleServer::kMonsterBlow);
        const int32_t hp = SampleServer::kPlayerStartHp - (i + 1) * SampleServer::kMonsterBlow;
        EXPECT_EQ(map.PacketWithId(0x00B0), ByteWriter().U16(0x00B0).U16(5).I32(hp).Take());
    }
    EXPECT_EQ(server_.PlayerHp(), SampleServer::kPlayerStartHp - (strikes - 1) * SampleServer::kMonsterBlow);
    const Bytes fell = map.PacketWithId(0x0080);
    ASSERT_EQ(fell.size(), 7u);
    EXPECT_EQ(U32At(fell, 2), SampleServer::kMonsterId);
    EXPECT_EQ(fell[6], 1);  // died
    EXPECT_EQ(server_.PlayerBlows(), static_cast<size_t>(strikes));
    // The quest's hunt counts it: one more than at the start.
    const Bytes hunt = map.PacketWithId(0x09FA);
    ASSERT_EQ(hunt.size(), 18u);
    EXPECT_EQ(U32At(hunt, 6), SampleServer::kQuestId);
    EXPECT_EQ(U32At(hunt, 10), SampleServer::kQuestHuntId);
    EXPECT_EQ(U16At(hunt, 14), SampleServer::kQuestHuntCount);
    EXPECT_EQ(U16At(hunt, 16), SampleServer::kQuestHuntedAtStart + 1);
    // It leaves its loot on its cell: a pick-up of anything else takes
    // nothing; the loot's goes off the ground and into the bag.
    const Bytes loot = map.PacketWithId(0x009E);
    ASSERT_EQ(loot.size(), 19u);
    EXPECT_EQ(U32At(loot, 2), SampleServer::kLootId);
    EXPECT_EQ(U32At(loot, 6), SampleServer::kLootItem);
    EXPECT_TRUE(server_.LootOnGround());
    // While the loot lies the monster stays away, past the steps it stays
    // down otherwise, and a strike at it is not answered: the chat echo is
    // the next thing the player hears.
    std::this_thread::sleep_for(std::chrono::milliseconds(300) * (SampleServer::kMonsterDownSteps + 3));
    map.Send(Attack(SampleServer::kMonsterId, 0));
    ByteWriter waiting;
    waiting.CString("Aldric : where did it go?");
    map.Send(testsupport::VarPacket(0x00F3, waiting.Take()));
    ASSERT_EQ(SampleClient::Id(map.PacketWithId(0x008E)), 0x008E);
    EXPECT_EQ(server_.MonsterHp(), 0u);
    map.Send(ByteWriter().U16(0x0362).U32(SampleServer::kMonsterId).Take());
    map.Send(ByteWriter().U16(0x0362).U32(SampleServer::kLootId).Take());
    EXPECT_EQ(map.PacketWithId(0x00A1), ByteWriter().U16(0x00A1).U32(SampleServer::kLootId).Take());
    const Bytes picked = map.PacketWithId(0x00A0);
    ASSERT_EQ(picked.size(), 33u);
    EXPECT_EQ(U16At(picked, 2), 7);  // the bag's next index (after the Lapine box)
    EXPECT_EQ(U16At(picked, 4), 1);
    EXPECT_EQ(U32At(picked, 6), SampleServer::kLootItem);
    EXPECT_FALSE(server_.LootOnGround());
    EXPECT_EQ(server_.LootPicked(), 1u);

    // The loot taken, the monster comes back whole at its first cell.
    const Bytes again = map.PacketWithId(0x09FF);
    ActorAppearFields f;
    ASSERT_TRUE(ReadActorAppearFields(*FindActorAppearLayout(0x09FF), again, f));
    int x = 0, y = 0, direction = 0;
    DecodeCellAndDirection(f.position, x, y, direction);
    EXPECT_EQ(f.actorId, SampleServer::kMonsterId);
    EXPECT_EQ(f.hp, static_cast<int32_t>(SampleServer::kMonsterHp));
    EXPECT_EQ(x * 100 + y, sample::kMonsterX * 100 + sample::kMonsterY);
    EXPECT_EQ(server_.PlayerBlows(), static_cast<size_t>(strikes));
    EXPECT_EQ(server_.MonsterHp(), SampleServer::kMonsterHp);
}

// An attack on and on from far off: the server walks the player up to the
// monster (its move told to the player) and strikes again and again, after
// the monster as it wanders, until it falls; no other request is sent.
TEST_F(SampleFightTest, AnAttackOnAndOnWalksThePlayerUpAndStrikesUntilTheMonsterFalls) {
    using sample::SampleServer;
    SampleClient map(ports_.map);
    ASSERT_NO_FATAL_FAILURE(EnterMap(map));
    ASSERT_NO_FATAL_FAILURE(WalkTo(map, sample::kStartX - 6, sample::kStartY));
    map.Send(Attack(SampleServer::kMonsterId, 7));
    size_t blows = 0, movesBeforeBlow = 0;
    for (;;) {
        const Bytes p = map.Packet();
        ASSERT_FALSE(p.empty()) << "after " << blows << " blows";
        const uint16_t id = SampleClient::Id(p);
        if (id == 0x0080 && U32At(p, 2) == SampleServer::kMonsterId) break;
        if (id == 0x0087 && blows == 0) ++movesBeforeBlow;
        if (id == 0x008A && U32At(p, 2) == SampleServer::kAccountId) {
            ASSERT_EQ(U32At(p, 6), SampleServer::kMonsterId);
            ++blows;
        }
    }
    EXPECT_GE(movesBeforeBlow, 1u);
    EXPECT_EQ(blows, static_cast<size_t>(SampleServer::kMonsterHp / SampleServer::kPlayerBlow));
    EXPECT_EQ(server_.PlayerBlows(), blows);
    const SampleServer::Cell player = server_.PlayerCell();
    EXPECT_NE(player.x * 100 + player.y, (sample::kStartX - 6) * 100 + sample::kStartY);
}

// The striking skill on the monster is a skill hit of its blow with the
// monster's HP and blow back; another skill, or the striking one on anything
// but the monster, is not answered (the chat echo comes first).
TEST_F(SampleServerTest, TheStrikingSkillHitsTheMonsterAndNothingElseIsAnswered) {
    using sample::SampleServer;
    SampleClient map(ports_.map);
    ASSERT_NO_FATAL_FAILURE(EnterMap(map));
    const auto skill = [](uint16_t level, uint16_t id, uint32_t target) {
        return ByteWriter().U16(0x0438).U16(level).U16(id).U32(target).Take();
    };
    map.Send(skill(sample::kSampleSkillLevel, sample::kSampleSkill, SampleServer::kMonsterId));
    map.Send(skill(sample::kSampleStrikeSkillLevel, sample::kSampleStrikeSkill, SampleServer::kNpcId));
    ByteWriter chat;
    chat.CString("Aldric : ready");
    map.Send(testsupport::VarPacket(0x00F3, chat.Take()));
    ASSERT_EQ(SampleClient::Id(map.PacketWithId(0x008E)), 0x008E);
    EXPECT_EQ(server_.SkillBlows(), 0u);

    // A level the character does not have is shown as the one it has.
    map.Send(skill(9, sample::kSampleStrikeSkill, SampleServer::kMonsterId));
    const Bytes hit = map.PacketWithId(0x01DE);
    ASSERT_EQ(hit.size(), 33u);
    EXPECT_EQ(U16At(hit, 2), sample::kSampleStrikeSkill);
    EXPECT_EQ(U32At(hit, 4), SampleServer::kAccountId);
    EXPECT_EQ(U32At(hit, 8), SampleServer::kMonsterId);
    EXPECT_EQ(U32At(hit, 24), static_cast<uint32_t>(SampleServer::kSkillBlow));
    EXPECT_EQ(U16At(hit, 28), sample::kSampleStrikeSkillLevel);
    EXPECT_EQ(U16At(hit, 30), 1);  // one blow
    EXPECT_EQ(hit[32], 6);         // the skill's full show
    EXPECT_EQ(U32At(map.PacketWithId(0x0977), 6), SampleServer::kMonsterHp - SampleServer::kSkillBlow);
    EXPECT_EQ(U32At(map.PacketWithId(0x008A), 2), SampleServer::kMonsterId);
    EXPECT_EQ(map.PacketWithId(0x00B0),
              ByteWriter().U16(0x00B0).U16(5).I32(SampleServer::kPlayerStartHp - SampleServer::kMonsterBlow).Take());
    // The star of slashes on the striker.
    EXPECT_EQ(map.PacketWithId(0x01F3),
              ByteWriter().U16(0x01F3).U32(SampleServer::kAccountId).I32(sample::kSampleStrikeStarEffect).Take());
    EXPECT_EQ(server_.SkillBlows(), 1u);
    EXPECT_EQ(server_.PlayerBlows(), 0u);
}

// A red potion drunk heals and Mend heals by its level, both up to the
// character's most HP, told as the HP number; every piece that leaves the
// bag lightens the weight the server tells, from the weight and the share
// of it that counts as heavy the map started with.
TEST_F(SampleServerTest, ThePotionAndMendHealAndTheWeightFollowsTheBag) {
    using sample::SampleServer;
    SampleClient map(ports_.map);
    std::vector<Bytes> greeting;
    ASSERT_NO_FATAL_FAILURE(EnterMap(map, &greeting));
    const auto first = [&greeting](uint16_t id, uint16_t number) {
        for (const Bytes& p : greeting)
            if (SampleClient::Id(p) == id && (number == 0xFFFF || U16At(p, 2) == number)) return p;
        return Bytes{};
    };
    EXPECT_EQ(first(0x0ADE, 0xFFFF), ByteWriter().U16(0x0ADE).U32(SampleServer::kOverweightPercent).Take());
    const int32_t startWeight = server_.BagWeight();
    EXPECT_EQ(first(0x00B0, 24), ByteWriter().U16(0x00B0).U16(24).I32(startWeight).Take());
    EXPECT_EQ(first(0x00B0, 25), ByteWriter().U16(0x00B0).U16(25).I32(SampleServer::kMostWeight).Take());
    EXPECT_LT(startWeight * 100 / SampleServer::kMostWeight, SampleServer::kOverweightPercent);

    map.Send(ByteWriter().U16(0x0439).U16(2).U32(SampleServer::kAccountId).Take());
    const Bytes drunk = map.PacketWithId(0x01C8);
    ASSERT_EQ(drunk.size(), 15u);
    EXPECT_EQ(U16At(drunk, 12), 4);  // potions left
    const int32_t afterPotion = std::min(SampleServer::kPlayerMaxHp, SampleServer::kPlayerStartHp + SampleServer::kPotionHeal);
    EXPECT_EQ(map.PacketWithId(0x00B0), ByteWriter().U16(0x00B0).U16(5).I32(afterPotion).Take());
    EXPECT_EQ(server_.PlayerHp(), afterPotion);
    ByteWriter chat;
    chat.CString("Aldric : drunk");
    map.Send(testsupport::VarPacket(0x00F3, chat.Take()));
    ASSERT_EQ(SampleClient::Id(map.PacketWithId(0x008E)), 0x008E);
    const int32_t afterDrink = server_.BagWeight();
    EXPECT_LT(afterDrink, startWeight);
    EXPECT_EQ(map.Weights(), std::vector<int32_t>{afterDrink});

    // Mend on the caster: the skill's show with the amount healed in its
    // level field, then the HP, capped at the most.
    map.Send(ByteWriter().U16(0x0438).U16(1).U16(sample::kSampleSkill).U32(SampleServer::kAccountId).Take());
    EXPECT_EQ(map.PacketWithId(0x011A), ByteWriter()
                                            .U16(0x011A)
                                            .U16(sample::kSampleSkill)
                                            .I16(SampleServer::kMendHealPerLevel)
                                            .U32(SampleServer::kAccountId)
                                            .U32(SampleServer::kAccountId)
                                            .U8(1)
                                            .Take());
    const int32_t afterMend = std::min(SampleServer::kPlayerMaxHp, afterPotion + SampleServer::kMendHealPerLevel);
    EXPECT_EQ(map.PacketWithId(0x00B0), ByteWriter().U16(0x00B0).U16(5).I32(afterMend).Take());
    EXPECT_EQ(server_.PlayerHp(), SampleServer::kPlayerMaxHp) << "healed no higher than the most";

    // Dropping two potions lightens the bag again.
    map.Send(ByteWriter().U16(0x0363).U16(2).U16(2).Take());
    EXPECT_EQ(map.PacketWithId(0x07FA), ByteWriter().U16(0x07FA).U16(0).U16(2).I16(2).Take());
    map.Send(testsupport::VarPacket(0x00F3, ByteWriter().CString("Aldric : dropped").Take()));
    ASSERT_EQ(SampleClient::Id(map.PacketWithId(0x008E)), 0x008E);
    EXPECT_EQ(map.Weights(), std::vector<int32_t>{server_.BagWeight()});
    EXPECT_LT(server_.BagWeight(), afterDrink);
}

// A skill point raises a skill by one level: the skill's new level and the
// points left come back, until the points are spent; a skill the character
// does not have is not raised. The skill list after a map entry shows the
// levels reached.
TEST_F(SampleServerTest, SkillPointsRaiseTheSkillsUntilSpent) {
    using sample::SampleServer;
    SampleClient map(ports_.map);
    ASSERT_NO_FATAL_FAILURE(EnterMap(map));
    const auto raise = [](uint16_t id) { return ByteWriter().U16(0x0112).U16(id).Take(); };
    struct Case {
        uint16_t skill;
        int16_t level;
        int32_t pointsLeft;
    };
    const Case cases[] = {{sample::kSampleStrikeSkill, sample::kSampleStrikeSkillLevel + 1, 2},
                          {1, 1, 1},
                          {sample::kSampleSkill, sample::kSampleSkillLevel + 1, 0}};
    for (const Case& c : cases) {
        map.Send(raise(c.skill));
        const Bytes update = map.PacketWithId(0x010E);
        ASSERT_EQ(update.size(), 11u) << c.skill;
        EXPECT_EQ(U16At(update, 2), c.skill);
        EXPECT_EQ(static_cast<int16_t>(U16At(update, 4)), c.level) << c.skill;
        EXPECT_EQ(update[10], c.pointsLeft > 0 ? 1 : 0) << "raisable while points are left";
        EXPECT_EQ(map.PacketWithId(0x00B0), ByteWriter().U16(0x00B0).U16(12).I32(c.pointsLeft).Take()) << c.skill;
        EXPECT_EQ(server_.SkillLevel(c.skill), c.level);
    }
    // No points left: the level stays.
    map.Send(raise(sample::kSampleStrikeSkill));
    EXPECT_EQ(static_cast<int16_t>(U16At(map.PacketWithId(0x010E), 4)), sample::kSampleStrikeSkillLevel + 1);
    EXPECT_EQ(map.PacketWithId(0x00B0), ByteWriter().U16(0x00B0).U16(12).I32(0).Take());
    EXPECT_EQ(server_.SkillPoints(), 0);
    map.Send(raise(77));
    map.Send(testsupport::VarPacket(0x00F3, ByteWriter().CString("Aldric : raised").Take()));
    EXPECT_EQ(SampleClient::Id(map.PacketWithId(0x008E)), 0x008E) << "an unknown skill is not answered";

    // Entering again, the skill list and the points show the levels reached.
    SampleClient again(ports_.map);
    std::vector<Bytes> greeting;
    ASSERT_NO_FATAL_FAILURE(EnterMap(again, &greeting));
    for (const Bytes& p : greeting) {
        if (SampleClient::Id(p) == 0x00B0 && U16At(p, 2) == 12) {
            EXPECT_EQ(U32At(p, 4), 0u);
        }
        if (SampleClient::Id(p) != 0x010F) continue;
        ASSERT_EQ(p.size(), 4u + 3u * 37u);
        EXPECT_EQ(U16At(p, 10), sample::kSampleSkillLevel + 1);
        EXPECT_EQ(U16At(p, 10 + 37), 1);
        EXPECT_EQ(U16At(p, 10 + 2 * 37), sample::kSampleStrikeSkillLevel + 1);
    }
}

// The small requests of the map's windows and keys: a name card for the
// monster, the NPC and the player (with its guild), the server's clock, the
// bank balance; the close notices are taken without an answer. None is left
// not understood.
TEST_F(SampleServerTest, TheSmallRequestsOfTheWindowsAreAnswered) {
    using sample::SampleServer;
    SampleClient map(ports_.map);
    ASSERT_NO_FATAL_FAILURE(EnterMap(map));
    struct Card {
        uint32_t id;
        std::string name, guild, position;
    };
    const Card cards[] = {{SampleServer::kMonsterId, sample::kMonsterName, "", ""},
                          {SampleServer::kNpcId, sample::kNpcName, "", ""},
                          {SampleServer::kAccountId, sample::kFirstCharacter, SampleServer::kGuildName,
                           SampleServer::kLeaderPosition}};
    for (const Card& c : cards) {
        map.Send(ByteWriter().U16(0x0368).U32(c.id).Take());
        const Bytes card = map.PacketWithId(0x0195);
        ASSERT_EQ(card.size(), 102u) << c.id;
        EXPECT_EQ(U32At(card, 2), c.id);
        EXPECT_EQ(TextAt(card, 6, 24), c.name);
        EXPECT_EQ(TextAt(card, 30, 24), "") << "no party";
        EXPECT_EQ(TextAt(card, 54, 24), c.guild);
        EXPECT_EQ(TextAt(card, 78, 24), c.position);
    }
    for (const uint16_t quiet : {0x021D, 0x0118, 0x09D4, 0x0A70, 0x084A, 0x0B1C}) {
        ByteWriter w;
        w.U16(quiet);
        if (quiet == 0x021D) w.U32(1);
        map.Send(w.Take());
    }
    map.Send(ByteWriter().U16(0x0368).U32(424242).Take());  // nobody: no card
    map.Send(ByteWriter().U16(0x0360).U32(1234).Take());
    const Bytes tick = map.PacketWithId(0x007F);
    EXPECT_EQ(tick.size(), 6u) << "the clock is the next answer";
    map.Send(ByteWriter().U16(0x09AB).U32(SampleServer::kAccountId).Take());
    const Bytes bank = map.PacketWithId(0x09A6);
    ASSERT_EQ(bank.size(), 12u);
    EXPECT_GT(U32At(bank, 2), 0u);
    EXPECT_EQ(U16At(bank, 10), 0);
    EXPECT_EQ(server_.NotUnderstood(), std::vector<std::string>{});
    map.Send(ByteWriter().U16(0x0A71).U16(5).U8(0).Take());
    map.Send(testsupport::VarPacket(0x00F3, ByteWriter().CString("Aldric : odd").Take()));
    ASSERT_EQ(SampleClient::Id(map.PacketWithId(0x008E)), 0x008E);
    EXPECT_EQ(server_.NotUnderstood(),
              std::vector<std::string>{"the map server: packet 0x0A71 is not understood; ignored"});
}

// The mail box's header count comes as the player's status 824 (its second
// value) with each list and after a deletion; a chat room made shows its
// sign and, to its owner, the room with its one member.
TEST_F(SampleServerTest, TheMailCountAndTheChatRoomsMembersAreTold) {
    using sample::SampleServer;
    SampleClient map(ports_.map);
    ASSERT_NO_FATAL_FAILURE(EnterMap(map));
    const auto count = [](int32_t mails) {
        return ByteWriter().U16(0x043F).I16(824).U32(SampleServer::kAccountId).U8(1).I32(9999).I32(0).I32(mails).I32(0).Take();
    };
    map.Send(ByteWriter().U16(0x0AC0).U8(0).Zeros(23).Take());
    EXPECT_EQ(map.PacketWithId(0x043F), count(2));
    ASSERT_EQ(SampleClient::Id(map.PacketWithId(0x0AC2)), 0x0AC2);
    map.Send(ByteWriter().U16(0x09F5).U8(0).I64(7001).Take());
    EXPECT_EQ(map.PacketWithId(0x09F6), ByteWriter().U16(0x09F6).U8(0).I64(7001).Take());
    EXPECT_EQ(map.PacketWithId(0x043F), count(1));

    const std::string title = "Harbour talk";
    ByteWriter room;
    room.U16(0x00D5).U16(static_cast<uint16_t>(15 + title.size())).I16(20).U8(1).Zeros(8).Bytes(std::string_view(title));
    map.Send(room.Take());
    EXPECT_EQ(map.PacketWithId(0x00D6), ByteWriter().U16(0x00D6).U8(0).Take());
    for (const uint16_t id : {0x00D7, 0x00DF}) {
        const Bytes shown = map.PacketWithId(id);
        ASSERT_EQ(shown.size(), 17u + title.size()) << id;
        EXPECT_EQ(U32At(shown, 4), SampleServer::kAccountId) << "the owner";
        EXPECT_EQ(U16At(shown, 12), 20) << "the limit";
        EXPECT_EQ(U16At(shown, 14), 1) << "one member";
        EXPECT_EQ(shown[16], 1);
        EXPECT_EQ(TextAt(shown, 17, title.size()), title);
    }
}

// A party's member who comes back onto the map (from the character
// selection) is told the party it is still in.
TEST_F(SampleServerTest, APartyMemberBackOnTheMapIsToldItsParty) {
    using sample::SampleServer;
    {
        SampleClient map(ports_.map);
        ASSERT_NO_FATAL_FAILURE(EnterMap(map));
        map.Send(ByteWriter().U16(0x01E8).FixedString("Wanderers", 24).U8(0).U8(0).Take());
        EXPECT_EQ(map.FirstWithId(0x00FA), (Bytes{0xFA, 0x00, SampleServer::kPartyMade}));
        ASSERT_EQ(SampleClient::Id(map.FirstWithId(0x0AE5)), 0x0AE5);
    }
    SampleClient again(ports_.map);
    std::vector<Bytes> greeting;
    ASSERT_NO_FATAL_FAILURE(EnterMap(again, &greeting));
    auto list = std::find_if(greeting.begin(), greeting.end(), [](const Bytes& p) { return SampleClient::Id(p) == 0x0AE5; });
    const Bytes told = list != greeting.end() ? *list : again.FirstWithId(0x0AE5);
    ASSERT_GE(told.size(), 4u + 24u + 46u);
    EXPECT_EQ(TextAt(told, 4, 24), "Wanderers");
    EXPECT_EQ(U32At(told, 28), SampleServer::kAccountId);
    EXPECT_EQ(TextAt(told, 36, 24), sample::kFirstCharacter);
    EXPECT_EQ(server_.PartyMembers(), std::vector<std::string>{sample::kFirstCharacter});
}

// The bank's balance opens the bank window, deposits and withdrawals move
// money between the bank and the purse (refused beyond either); another
// player's equipment shows its look and what it wears.
TEST_F(SampleServerTest, TheBankAndTheEquipmentViewAnswer) {
    using sample::SampleServer;
    SampleClient map(ports_.map);
    ASSERT_NO_FATAL_FAILURE(EnterMap(map));
    map.Send(ByteWriter().U16(0x09AB).U32(SampleServer::kAccountId).Take());
    EXPECT_EQ(map.PacketWithId(0x09A6), ByteWriter().U16(0x09A6).I64(SampleServer::kStartBankBalance).I16(0).Take());
    struct Move {
        uint16_t request, answer;
        int32_t amount;
        int16_t result;
        int64_t bank;
        int32_t purse;
    };
    constexpr int64_t bank = SampleServer::kStartBankBalance;
    constexpr int32_t purse = SampleServer::kStartMoney;
    const Move moves[] = {{0x09A7, 0x09A8, 500, 0, bank + 500, purse - 500},
                          {0x09A7, 0x09A8, purse, 3, bank + 500, purse - 500},
                          {0x09A9, 0x09AA, 2000, 0, bank - 1500, purse + 1500},
                          {0x09A9, 0x09AA, static_cast<int32_t>(bank), 1, bank - 1500, purse + 1500}};
    for (const Move& m : moves) {
        map.Send(ByteWriter().U16(m.request).U32(SampleServer::kAccountId).I32(m.amount).Take());
        EXPECT_EQ(map.PacketWithId(m.answer),
                  ByteWriter().U16(m.answer).I16(m.result).I64(m.bank).U32(static_cast<uint32_t>(m.purse)).Take())
            << m.request << " " << m.amount;
    }
    EXPECT_EQ(server_.BankBalance(SampleServer::kAccountId), bank - 1500);

    // The equipment of the player itself here (Oswin's is told the same way):
    // the sword in the hand.
    map.Send(ByteWriter().U16(0x02D6).U32(SampleServer::kAccountId).Take());
    const Bytes shown = map.PacketWithId(0x0A2D);
    ASSERT_EQ(shown.size(), 45u + 67u);
    EXPECT_EQ(TextAt(shown, 4, 24), sample::kFirstCharacter);
    EXPECT_EQ(U16At(shown, 45), 3);  // the sword's index
    EXPECT_EQ(U32At(shown, 47), sample::kSwordItem);
    EXPECT_EQ(U32At(shown, 45 + 11), 2u) << "worn in the hand";
    EXPECT_EQ(shown[45 + 66], 1) << "identified";
    // Nobody of that id: no answer.
    map.Send(ByteWriter().U16(0x02D6).U32(31337).Take());
    map.Send(testsupport::VarPacket(0x00F3, ByteWriter().CString("Aldric : seen").Take()));
    EXPECT_EQ(SampleClient::Id(map.PacketWithId(0x008E)), 0x008E);
}

// The status window's raises spend two points a stat until too few are
// left; an emotion shows over the player; the count of players, the party's
// option and a friend removed are answered.
TEST_F(SampleServerTest, StatRaisesEmotionsAndTheSocialWindowsAreAnswered) {
    using sample::SampleServer;
    SampleClient map(ports_.map);
    ASSERT_NO_FATAL_FAILURE(EnterMap(map));
    int32_t left = SampleServer::kStatusPoints;
    uint8_t strength = SampleServer::kStatStart;
    for (int raise = 0; raise < SampleServer::kStatusPoints / SampleServer::kStatRaiseCost + 1; ++raise) {
        map.Send(ByteWriter().U16(0x00BB).U16(13).U8(1).Take());
        const bool can = left >= SampleServer::kStatRaiseCost;
        if (can) {
            ++strength;
            left -= SampleServer::kStatRaiseCost;
        }
        EXPECT_EQ(map.PacketWithId(0x00BC), ByteWriter().U16(0x00BC).U16(13).U8(can ? 1 : 0).U8(strength).Take()) << raise;
        EXPECT_EQ(map.PacketWithId(0x00B0), ByteWriter().U16(0x00B0).U16(9).I32(left).Take()) << raise;
        // The attack follows the strength.
        if (can) {
            EXPECT_EQ(map.PacketWithId(0x00B0), ByteWriter().U16(0x00B0).U16(41).I32(10 + strength).Take()) << raise;
        }
    }
    EXPECT_EQ(server_.StatusPoints(), 0);
    map.Send(ByteWriter().U16(0x00BF).U8(3).Take());
    EXPECT_EQ(map.PacketWithId(0x00C0), ByteWriter().U16(0x00C0).U32(SampleServer::kAccountId).U8(3).Take());
    map.Send(ByteWriter().U16(0x00C1).Take());
    EXPECT_EQ(map.PacketWithId(0x00C2), ByteWriter().U16(0x00C2).U32(1).Take());
    map.Send(ByteWriter().U16(0x0102).U32(1).Take());
    EXPECT_EQ(map.PacketWithId(0x0101), ByteWriter().U16(0x0101).U32(1).Take());
    map.Send(ByteWriter().U16(0x0203).U32(SampleServer::kFriendAccountId).U32(SampleServer::kFriendCharId).Take());
    EXPECT_EQ(map.PacketWithId(0x020A),
              ByteWriter().U16(0x020A).U32(SampleServer::kFriendAccountId).U32(SampleServer::kFriendCharId).Take());
    EXPECT_EQ(server_.NotUnderstood(), std::vector<std::string>{});
}

// Each player drinks from a bag of its own: another player's potion leaves
// its own stack and heals no one the sample keeps the HP of.
TEST_F(SampleServerTest, AnotherPlayerDrinksFromItsOwnBag) {
    using sample::SampleServer;
    SampleClient aldric(ports_.map);
    ASSERT_NO_FATAL_FAILURE(EnterMap(aldric));
    SampleClient oswin(ports_.map);
    ASSERT_NO_FATAL_FAILURE(EnterMap(oswin, nullptr, sample::kSecondAccount, sample::kSecondPassword));
    const auto drink = [](SampleClient& map) {
        map.Send(ByteWriter().U16(0x0439).U16(2).U32(0).Take());
        return map.FirstWithId(0x01C8);
    };
    for (int sip = 1; sip <= 2; ++sip) {
        const Bytes drunk = drink(oswin);
        ASSERT_EQ(drunk.size(), 15u);
        EXPECT_EQ(U32At(drunk, 8), SampleServer::kFriendAccountId);
        EXPECT_EQ(U16At(drunk, 12), 5 - sip);
    }
    const Bytes own = drink(aldric);
    ASSERT_EQ(own.size(), 15u);
    EXPECT_EQ(U32At(own, 8), SampleServer::kAccountId);
    EXPECT_EQ(U16At(own, 12), 4) << "the first character's stack is its own";
    // The heal is told after the use: wait for the HP line before asking the
    // server for the HP it keeps.
    Bytes hp;
    for (int i = 0; i < 20 && !(hp.size() == 8 && U16At(hp, 2) == 5); ++i) hp = aldric.FirstWithId(0x00B0);
    ASSERT_EQ(hp.size(), 8u);
    EXPECT_EQ(server_.PlayerHp(), std::min(SampleServer::kPlayerMaxHp, SampleServer::kPlayerStartHp + SampleServer::kPotionHeal));
}

// The achievement list comes with the map; the reward of "Out of the Gate" is
// granted and any other refused. The attendance event opens at two days,
// takes today's stamp once and then reads as taken.
TEST_F(SampleServerTest, TheAchievementsAndTheAttendanceEventAnswer) {
    SampleClient map(ports_.map);
    std::vector<Bytes> greeting;
    ASSERT_NO_FATAL_FAILURE(EnterMap(map, &greeting));
    const auto list = std::find_if(greeting.begin(), greeting.end(),
                                   [](const Bytes& p) { return SampleClient::Id(p) == 0x0A23; });
    ASSERT_NE(list, greeting.end());
    ASSERT_EQ(list->size(), 22u + 3 * 50);
    EXPECT_EQ(U32At(*list, 4), 3u);
    EXPECT_EQ(U32At(*list, 22), 101u);
    EXPECT_EQ((*list)[26], 1) << "completed";
    EXPECT_EQ((*list)[22 + 49], 0) << "its reward waits";

    // The reward, a red potion, joins the bag's potions before the grant;
    // claimed again, or for an achievement without a reward, it is refused.
    map.Send(ByteWriter().U16(0x0A25).U32(101).Take());
    const Bytes reward = map.PacketWithId(0x00A0);
    ASSERT_EQ(reward.size(), 33u);
    EXPECT_EQ(U16At(reward, 2), 2);  // the potions' index
    EXPECT_EQ(U16At(reward, 4), 1);
    EXPECT_EQ(U32At(reward, 6), sample::kPotionItem);
    EXPECT_EQ(map.PacketWithId(0x0A26), ByteWriter().U16(0x0A26).U8(0).U32(101).Take());
    for (const uint32_t id : {101u, 102u}) {
        map.Send(ByteWriter().U16(0x0A25).U32(id).Take());
        EXPECT_EQ(map.PacketWithId(0x0A26), ByteWriter().U16(0x0A26).U8(1).U32(id).Take()) << id;
    }
    EXPECT_EQ(map.Weights(), std::vector<int32_t>{server_.BagWeight()}) << "the potion's weight follows";

    map.Send(ByteWriter().U16(0x0A68).U8(5).Take());
    EXPECT_EQ(map.PacketWithId(0x0AE2), ByteWriter().U16(0x0AE2).U8(7).U32(20).Take());
    map.Send(ByteWriter().U16(0x0AEF).Take());
    EXPECT_EQ(map.PacketWithId(0x0AF0), ByteWriter().U16(0x0AF0).U32(0).U32(3).Take());
    map.Send(ByteWriter().U16(0x0A68).U8(5).Take());
    EXPECT_EQ(map.PacketWithId(0x0AE2), ByteWriter().U16(0x0AE2).U8(7).U32(31).Take());
}

// The tunic put on dyes the player's clothes and taken off undyes them; the
// ring the character carries unidentified cannot be put on.
TEST_F(SampleServerTest, APutOnTunicDyesTheClothesAndTheUnidentifiedRingStaysOff) {
    using sample::SampleServer;
    SampleClient map(ports_.map);
    ASSERT_NO_FATAL_FAILURE(EnterMap(map));
    const auto bodyPalette = [](uint32_t palette) {
        return ByteWriter().U16(0x01D7).U32(SampleServer::kAccountId).U8(7).U32(palette).U32(0).Take();
    };
    map.Send(ByteWriter().U16(0x0998).U16(4).U32(0xFFFF).Take());
    EXPECT_EQ(map.PacketWithId(0x0999), ByteWriter().U16(0x0999).U16(4).U32(16).U16(0).U8(0).Take());
    EXPECT_EQ(map.PacketWithId(0x01D7), bodyPalette(sample::kWornTunicPalette));
    map.Send(ByteWriter().U16(0x00AB).U16(4).Take());
    EXPECT_EQ(map.PacketWithId(0x099A), ByteWriter().U16(0x099A).U16(4).U32(16).U8(0).Take());
    EXPECT_EQ(map.PacketWithId(0x01D7), bodyPalette(0));
    map.Send(ByteWriter().U16(0x0998).U16(5).U32(136).Take());
    EXPECT_EQ(map.PacketWithId(0x0999), ByteWriter().U16(0x0999).U16(5).U32(0).U16(0).U8(2).Take());
}

// A walk that ends on the field's portal is followed by the map change to
// the cove once the player has had the time to walk there; the cove's portal
// leads back, where the NPC and the monster show again. A walk elsewhere
// before the player reaches a portal keeps it on its map.
TEST_F(SampleFightTest, ThePortalsTakeThePlayerToTheCoveAndBack) {
    SampleClient map(ports_.map);
    std::vector<Bytes> greeting;
    ASSERT_NO_FATAL_FAILURE(EnterMap(map, &greeting));
    // The friend comes into the game once, with the player (the monster's
    // first step may come before it); a map change is no news of the friend.
    const auto isFriendState = [](const Bytes& p) { return SampleClient::Id(p) == 0x0206; };
    auto friendStates = std::count_if(greeting.begin(), greeting.end(), isFriendState);
    // The next packet of the id, past whatever else the server says.
    auto until = [&map, &friendStates, &isFriendState](uint16_t id) {
        for (int i = 0; i < 200; ++i) {
            Bytes p = map.Packet();
            if (isFriendState(p)) ++friendStates;
            if (p.empty() || SampleClient::Id(p) == id) return p;
        }
        return Bytes{};
    };
    auto walkTo = [&map, &until](int x, int y) {
        uint8_t cell[3];
        testsupport::PackCell(cell, x, y, 0);
        map.Send(ByteWriter().U16(0x035F).Bytes(cell, 3).Take());
        ASSERT_EQ(SampleClient::Id(until(0x0087)), 0x0087);
    };
    auto mapChange = [&until](const char* name, int x, int y) {
        const Bytes change = until(0x0091);
        ASSERT_EQ(change.size(), 22u);
        EXPECT_EQ(TextAt(change, 2, 16), std::string(name) + ".gat");
        EXPECT_EQ(U16At(change, 18), x);
        EXPECT_EQ(U16At(change, 20), y);
    };
    // Turned aside at once: no change (the chat echo comes first, after the wait).
    ASSERT_NO_FATAL_FAILURE(walkTo(sample::kFieldPortalX, sample::kFieldPortalY));
    ASSERT_NO_FATAL_FAILURE(walkTo(sample::kStartX, sample::kStartY));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ByteWriter chat;
    chat.CString("Aldric : still here");
    map.Send(testsupport::VarPacket(0x00F3, chat.Take()));
    for (Bytes packet = map.Packet(); SampleClient::Id(packet) != 0x008E; packet = map.Packet()) {
        ASSERT_FALSE(packet.empty());
        EXPECT_NE(SampleClient::Id(packet), 0x0091);
    }
    EXPECT_FALSE(server_.OnCove());

    ASSERT_NO_FATAL_FAILURE(walkTo(sample::kFieldPortalX, sample::kFieldPortalY));
    ASSERT_NO_FATAL_FAILURE(mapChange(sample::kCoveMapName, sample::kCoveArrivalX, sample::kCoveArrivalY));
    EXPECT_TRUE(server_.OnCove());
    EXPECT_FALSE(server_.InMap());
    map.Send(ByteWriter().U16(0x007D).Take());
    // The cove's ground is smaller than the field's: a cell past it is not walked to.
    uint8_t far[3];
    testsupport::PackCell(far, sample::kCoveWidth + 2, 3, 0);
    map.Send(ByteWriter().U16(0x035F).Bytes(far, 3).Take());
    ASSERT_NO_FATAL_FAILURE(walkTo(sample::kCovePortalX, sample::kCovePortalY));
    ASSERT_NO_FATAL_FAILURE(mapChange(sample::kMapName, sample::kFieldArrivalX, sample::kFieldArrivalY));
    map.Send(ByteWriter().U16(0x007D).Take());
    ASSERT_EQ(SampleClient::Id(until(0x09FF)), 0x09FF);
    EXPECT_FALSE(server_.OnCove());
    EXPECT_TRUE(server_.PlayerCell() == (sample::SampleServer::Cell{sample::kFieldArrivalX, sample::kFieldArrivalY}));
    // The chat echo comes after all the field's greeting.
    ByteWriter back;
    back.CString("Aldric : back again");
    map.Send(testsupport::VarPacket(0x00F3, back.Take()));
    ASSERT_EQ(SampleClient::Id(until(0x008E)), 0x008E);
    EXPECT_EQ(friendStates, 1);
}

// A walk through the cove's portal, from in front of the gap between the
// pillars to a cell beyond it, takes the player back as it steps on the
// portal: the change comes, the walk's end is never reached.
TEST_F(SampleFightTest, AWalkThroughThePortalTakesThePlayerThrough) {
    SampleClient map(ports_.map);
    ASSERT_NO_FATAL_FAILURE(EnterMap(map));
    auto until = [&map](uint16_t id) {
        for (int i = 0; i < 200; ++i) {
            Bytes p = map.Packet();
            if (p.empty() || SampleClient::Id(p) == id) return p;
        }
        return Bytes{};
    };
    auto walkTo = [&map, &until](int x, int y) {
        uint8_t cell[3];
        testsupport::PackCell(cell, x, y, 0);
        map.Send(ByteWriter().U16(0x035F).Bytes(cell, 3).Take());
        ASSERT_EQ(SampleClient::Id(until(0x0087)), 0x0087);
    };
    ASSERT_NO_FATAL_FAILURE(walkTo(sample::kFieldPortalX, sample::kFieldPortalY));
    ASSERT_EQ(SampleClient::Id(until(0x0091)), 0x0091);
    map.Send(ByteWriter().U16(0x007D).Take());
    ASSERT_NO_FATAL_FAILURE(walkTo(sample::kCovePortalX, sample::kCovePortalY - 2));
    ASSERT_NO_FATAL_FAILURE(walkTo(sample::kCovePortalX, sample::kCovePortalY + 3));
    const Bytes change = until(0x0091);
    ASSERT_EQ(change.size(), 22u);
    EXPECT_EQ(TextAt(change, 2, 16), std::string(sample::kMapName) + ".gat");
    EXPECT_FALSE(server_.OnCove());
    EXPECT_TRUE(server_.PlayerCell() == (sample::SampleServer::Cell{sample::kFieldArrivalX, sample::kFieldArrivalY}));
}

// A player's appearance among packets read, or among the next ones; its
// actor id is 0 when none came.
ActorAppearFields PlayerShown(SampleClient& client, const std::vector<Bytes>& read, uint32_t id) {
    const auto asPlayer = [id](const Bytes& packet, ActorAppearFields& f) {
        return SampleClient::Id(packet) == 0x09FF && ReadActorAppearFields(*FindActorAppearLayout(0x09FF), packet, f) &&
               f.objectType == 0 && f.actorId == id;
    };
    ActorAppearFields f;
    for (const Bytes& packet : read)
        if (asPlayer(packet, f)) return f;
    for (int i = 0; i < 2000; ++i) {
        const Bytes packet = client.Packet();
        if (packet.empty()) break;
        if (asPlayer(packet, f)) return f;
    }
    return ActorAppearFields{};
}

bool ShowsPlayer(SampleClient& client, const std::vector<Bytes>& read, uint32_t id, const std::string& name) {
    const ActorAppearFields f = PlayerShown(client, read, id);
    return f.actorId == id && f.name == name;
}

Bytes WhisperTo(const std::string& name, const std::string& text) {
    return testsupport::VarPacket(0x0096, ByteWriter().FixedString(name, 24).Bytes(std::string_view(text)).Take());
}

Bytes InviteInto(const std::string& name) { return ByteWriter().U16(0x02C4).FixedString(name, 24).Take(); }

Bytes InviteAnswer(uint32_t result, const std::string& name) {
    return ByteWriter().U16(0x02C5).FixedString(name, 24).U32(result).Take();
}

// Two clients at once, the sample account's and the friend's: each sees the
// other, whispers go both ways, and the leader's invitation makes both
// members of one party, which one of them leaves again.
TEST_F(SampleServerTest, TwoClientsSeeEachOtherWhisperAndMakeAParty) {
    using sample::SampleServer;
    SampleClient aldric(ports_.map), oswin(ports_.map);
    ASSERT_NO_FATAL_FAILURE(EnterMap(aldric));
    std::vector<Bytes> greeting;
    ASSERT_NO_FATAL_FAILURE(EnterMap(oswin, &greeting, sample::kSecondAccount, sample::kSecondPassword));
    EXPECT_TRUE(ShowsPlayer(oswin, greeting, SampleServer::kAccountId, sample::kFirstCharacter));
    EXPECT_TRUE(ShowsPlayer(aldric, {}, SampleServer::kFriendAccountId, SampleServer::kFriendName));

    aldric.Send(WhisperTo(SampleServer::kFriendName, "Shall we walk together?"));
    EXPECT_EQ(aldric.FirstWithId(0x09DF), ByteWriter().U16(0x09DF).U8(0).U32(SampleServer::kFriendCharId).Take());
    const Bytes heard = oswin.FirstWithId(0x0097);
    ASSERT_GT(heard.size(), 32u);
    EXPECT_EQ(TextAt(heard, 4, 24), sample::kFirstCharacter);
    EXPECT_EQ(std::string(heard.begin() + 32, heard.end()), "Shall we walk together?");
    oswin.Send(WhisperTo(sample::kFirstCharacter, "Gladly."));
    const Bytes sent = oswin.FirstWithId(0x09DF);
    ASSERT_EQ(sent.size(), 7u);
    EXPECT_EQ(sent[2], 0);
    const Bytes answer = aldric.FirstWithId(0x0097);
    ASSERT_GT(answer.size(), 32u);
    EXPECT_EQ(TextAt(answer, 4, 24), SampleServer::kFriendName);
    EXPECT_EQ(std::string(answer.begin() + 32, answer.end()), "Gladly.");

    // Only a leader invites; a name not on the map is not asked.
    aldric.Send(InviteInto(SampleServer::kFriendName));
    EXPECT_EQ(aldric.FirstWithId(0x02C5), InviteAnswer(SampleServer::kInviteNoParty, SampleServer::kFriendName));
    aldric.Send(ByteWriter().U16(0x01E8).FixedString("Wanderers", 24).U8(0).U8(0).Take());
    EXPECT_EQ(aldric.FirstWithId(0x00FA), (Bytes{0xFA, 0x00, SampleServer::kPartyMade}));
    EXPECT_EQ(aldric.FirstWithId(0x0AE5).size(), 28u + 54u);
    aldric.Send(InviteInto("Nobody"));
    EXPECT_EQ(aldric.FirstWithId(0x02C5), InviteAnswer(SampleServer::kInviteNotOnLine, "Nobody"));

    aldric.Send(InviteInto(SampleServer::kFriendName));
    EXPECT_EQ(oswin.FirstWithId(0x02C6),
              ByteWriter().U16(0x02C6).U32(SampleServer::kPartyId).FixedString("Wanderers", 24).Take());
    oswin.Send(ByteWriter().U16(0x02C7).U32(SampleServer::kPartyId).U8(1).Take());
    EXPECT_EQ(aldric.FirstWithId(0x02C5), InviteAnswer(SampleServer::kInviteJoined, SampleServer::kFriendName));
    for (SampleClient* client : {&aldric, &oswin}) {
        const Bytes list = client->FirstWithId(0x0AE5);
        ASSERT_EQ(list.size(), 28u + 2 * 54u);
        EXPECT_EQ(TextAt(list, 4, 24), "Wanderers");
        struct Member {
            uint32_t accountId;
            std::string name;
            uint8_t role;
        };
        for (const auto& [i, m] : {std::pair{0, Member{SampleServer::kAccountId, sample::kFirstCharacter, 0}},
                                   std::pair{1, Member{SampleServer::kFriendAccountId, SampleServer::kFriendName, 1}}}) {
            const size_t at = 28 + static_cast<size_t>(i) * 54;
            EXPECT_EQ(U32At(list, at), m.accountId);
            EXPECT_EQ(TextAt(list, at + 8, 24), m.name);
            EXPECT_EQ(list[at + 48], m.role) << m.name;
            EXPECT_EQ(list[at + 49], 0) << m.name << " is on line";
            EXPECT_EQ(U16At(list, at + 52), SampleServer::kPlayerBaseLevel) << m.name;
        }
        // Then each member's hit points, for the party window's gauges.
        const Bytes hp = client->FirstWithId(0x080E);
        ASSERT_EQ(hp.size(), 14u);
        EXPECT_EQ(U32At(hp, 10), 250u);
    }
    EXPECT_EQ(server_.PartyMembers(), (std::vector<std::string>{sample::kFirstCharacter, SampleServer::kFriendName}));
    // The monster's blow back on the leader is told to the other member's
    // party window: its HP is the one after the blow.
    ASSERT_NO_FATAL_FAILURE(WalkTo(aldric, sample::kMonsterX, sample::kMonsterY));
    aldric.Send(Attack(SampleServer::kMonsterId, 0));
    bool toldHp = false;
    for (int i = 0; i < 4 && !toldHp; ++i) {
        const Bytes hp = oswin.FirstWithId(0x080E);
        ASSERT_EQ(hp.size(), 14u);
        toldHp = U32At(hp, 2) == SampleServer::kAccountId &&
                 static_cast<int32_t>(U32At(hp, 6)) == SampleServer::kPlayerStartHp - SampleServer::kMonsterBlow;
    }
    EXPECT_TRUE(toldHp) << "the leader's HP after the blow";
    // An answer no invitation asked for changes nothing.
    oswin.Send(ByteWriter().U16(0x02C7).U32(SampleServer::kPartyId).U8(1).Take());
    aldric.Send(InviteInto(SampleServer::kFriendName));
    EXPECT_EQ(aldric.FirstWithId(0x02C5), InviteAnswer(SampleServer::kInviteInParty, SampleServer::kFriendName));

    oswin.Send(BuildIdOnly(0x0100));
    const Bytes left = ByteWriter().U16(0x0105).U32(SampleServer::kFriendAccountId).FixedString(SampleServer::kFriendName, 24).U8(0).Take();
    EXPECT_EQ(aldric.FirstWithId(0x0105), left);
    EXPECT_EQ(oswin.FirstWithId(0x0105), left);
    EXPECT_EQ(server_.PartyMembers(), (std::vector<std::string>{sample::kFirstCharacter}));
}

// Another player is shown as a server shows one: without an HP gauge over
// it (a player's HP is its party's to know, and a gauge there would be the
// monsters' one), and in the tunic the sample player wears, put on while the
// other looks or before the other came.
TEST_F(SampleServerTest, AnotherPlayerShowsNoGaugeAndTheTunicTheSamplePlayerWears) {
    using sample::SampleServer;
    const Bytes dyed = ByteWriter().U16(0x01D7).U32(SampleServer::kAccountId).U8(7).U32(sample::kWornTunicPalette)
                           .U32(0).Take();
    SampleClient aldric(ports_.map);
    ASSERT_NO_FATAL_FAILURE(EnterMap(aldric));
    {
        SampleClient oswin(ports_.map);
        std::vector<Bytes> greeting;
        ASSERT_NO_FATAL_FAILURE(EnterMap(oswin, &greeting, sample::kSecondAccount, sample::kSecondPassword));
        const ActorAppearFields first = PlayerShown(oswin, greeting, SampleServer::kAccountId);
        ASSERT_EQ(first.actorId, SampleServer::kAccountId);
        EXPECT_EQ(first.hp, -1);
        EXPECT_EQ(first.maxHp, -1);
        EXPECT_EQ(first.bodyPalette, 0);
        const ActorAppearFields friendShown = PlayerShown(aldric, {}, SampleServer::kFriendAccountId);
        ASSERT_EQ(friendShown.actorId, SampleServer::kFriendAccountId);
        EXPECT_EQ(friendShown.hp, -1);
        EXPECT_EQ(friendShown.maxHp, -1);
        // The tunic put on (bag index 4) dyes the clothes the friend sees.
        aldric.Send(ByteWriter().U16(0x0998).U16(4).U32(0xFFFF).Take());
        EXPECT_EQ(oswin.FirstWithId(0x01D7), dyed);
    }
    SampleClient oswin(ports_.map);
    std::vector<Bytes> greeting;
    ASSERT_NO_FATAL_FAILURE(EnterMap(oswin, &greeting, sample::kSecondAccount, sample::kSecondPassword));
    const ActorAppearFields later = PlayerShown(oswin, greeting, SampleServer::kAccountId);
    ASSERT_EQ(later.actorId, SampleServer::kAccountId);
    EXPECT_EQ(later.bodyPalette, sample::kWornTunicPalette);
    EXPECT_EQ(later.hp, -1);
}

// Two players trade: the asked one accepts; the sample player offers
// potions, its friend money; offers beyond what a side has are refused; both
// lock and confirm, and the offers change hands.
TEST_F(SampleServerTest, TwoClientsTradePotionsForMoney) {
    using sample::SampleServer;
    SampleClient aldric(ports_.map), oswin(ports_.map);
    ASSERT_NO_FATAL_FAILURE(EnterMap(aldric));
    ASSERT_NO_FATAL_FAILURE(EnterMap(oswin, nullptr, sample::kSecondAccount, sample::kSecondPassword));
    const auto request = [](uint16_t id, uint16_t index, uint32_t amount) {
        return ByteWriter().U16(id).U16(index).U32(amount).Take();
    };
    const auto offerAnswer = [](uint16_t index, uint8_t result) {
        return ByteWriter().U16(0x00EA).U16(index).U8(result).Take();
    };

    // Nobody of that account on the map: answered at once.
    aldric.Send(ByteWriter().U16(0x00E4).U32(4242).Take());
    EXPECT_EQ(aldric.FirstWithId(0x01F5), ByteWriter().U16(0x01F5).U8(1).U32(0).U16(12).Take());
    aldric.Send(ByteWriter().U16(0x00E4).U32(SampleServer::kFriendAccountId).Take());
    const Bytes asked = oswin.FirstWithId(0x01F4);
    ASSERT_EQ(asked.size(), 32u);
    EXPECT_EQ(TextAt(asked, 2, 24), sample::kFirstCharacter);
    EXPECT_EQ(U16At(asked, 30), SampleServer::kPlayerBaseLevel);
    oswin.Send(ByteWriter().U16(0x00E6).U8(3).Take());
    for (SampleClient* client : {&aldric, &oswin}) {
        const Bytes opened = client->FirstWithId(0x01F5);
        ASSERT_EQ(opened.size(), 9u);
        EXPECT_EQ(opened[2], 3);
    }
    EXPECT_TRUE(server_.Trading());

    aldric.Send(request(0x00E8, 2, 2));
    EXPECT_EQ(aldric.FirstWithId(0x00EA), offerAnswer(2, 0));
    const Bytes potions = oswin.FirstWithId(0x080F);
    ASSERT_EQ(potions.size(), 30u);
    EXPECT_EQ(U32At(potions, 2), sample::kPotionItem);
    EXPECT_EQ(U32At(potions, 7), 2u);
    struct Offer {
        uint16_t index;
        uint32_t amount;
        uint8_t result;
    };
    // More money than the friend has, money it has, an item it does not carry.
    for (const Offer& o : {Offer{0, 900, 1}, Offer{0, 300, 0}, Offer{2, 1, 1}}) {
        oswin.Send(request(0x00E8, o.index, o.amount));
        EXPECT_EQ(oswin.FirstWithId(0x00EA), offerAnswer(o.index, o.result)) << o.index << " " << o.amount;
    }
    const Bytes money = aldric.FirstWithId(0x080F);
    ASSERT_EQ(money.size(), 30u);
    EXPECT_EQ(U32At(money, 2), 0u) << "item id 0: money";
    EXPECT_EQ(U32At(money, 7), 300u);

    // Confirming before both locked does nothing; then both lock and confirm.
    aldric.Send(ByteWriter().U16(0x00EF).Take());
    aldric.Send(ByteWriter().U16(0x00EB).Take());
    EXPECT_EQ(aldric.FirstWithId(0x00EC), (Bytes{0xEC, 0x00, 0}));
    EXPECT_EQ(oswin.FirstWithId(0x00EC), (Bytes{0xEC, 0x00, 1}));
    oswin.Send(ByteWriter().U16(0x00EB).Take());
    EXPECT_EQ(oswin.FirstWithId(0x00EC), (Bytes{0xEC, 0x00, 0}));
    EXPECT_EQ(aldric.FirstWithId(0x00EC), (Bytes{0xEC, 0x00, 1}));
    aldric.Send(ByteWriter().U16(0x00EF).Take());
    oswin.Send(ByteWriter().U16(0x00EF).Take());
    for (SampleClient* client : {&aldric, &oswin}) EXPECT_EQ(client->FirstWithId(0x00F0), (Bytes{0xF0, 0x00, 0}));
    EXPECT_EQ(aldric.FirstWithId(0x00AF), ByteWriter().U16(0x00AF).U16(2).I16(2).Take());
    EXPECT_EQ(aldric.FirstWithId(0x00B1), ByteWriter().U16(0x00B1).U16(20).I32(SampleServer::kStartMoney + 300).Take());
    const Bytes gained = oswin.FirstWithId(0x00A0);
    ASSERT_GE(gained.size(), 10u);
    EXPECT_EQ(gained[4] | gained[5] << 8, 2) << "two potions";
    EXPECT_EQ(U16At(gained, 2), 2) << "onto the stack of potions Oswin's bag shows";
    EXPECT_EQ(U32At(gained, 6), sample::kPotionItem);
    // The friend's client is told the money it has left, as it was told the
    // money it had.
    EXPECT_EQ(oswin.FirstWithId(0x00B1), ByteWriter().U16(0x00B1).U16(20).I32(SampleServer::kFriendMoney - 300).Take());
    EXPECT_FALSE(server_.Trading());
}

// The ways out: going back to the character selection and quitting are
// granted; a player who goes (by either, or whose client is killed) leaves
// the other player's map as logged out.
TEST_F(SampleServerTest, QuitAndTheCharacterSelectionAreGrantedAndAPlayerWhoGoesLeavesTheMap) {
    using sample::SampleServer;
    const Bytes loggedOut = ByteWriter().U16(0x0080).U32(SampleServer::kFriendAccountId).U8(2).Take();
    SampleClient aldric(ports_.map);
    ASSERT_NO_FATAL_FAILURE(EnterMap(aldric));
    {
        SampleClient oswin(ports_.map);
        ASSERT_NO_FATAL_FAILURE(EnterMap(oswin, nullptr, sample::kSecondAccount, sample::kSecondPassword));
        EXPECT_TRUE(ShowsPlayer(aldric, {}, SampleServer::kFriendAccountId, SampleServer::kFriendName));
        oswin.Send(ByteWriter().U16(0x00B2).U8(1).Take());
        EXPECT_EQ(oswin.FirstWithId(0x00B3), (Bytes{0xB3, 0x00, 1}));
        EXPECT_EQ(aldric.FirstWithId(0x0080), loggedOut);
    }
    {
        SampleClient oswin(ports_.map);
        ASSERT_NO_FATAL_FAILURE(EnterMap(oswin, nullptr, sample::kSecondAccount, sample::kSecondPassword));
        EXPECT_TRUE(ShowsPlayer(aldric, {}, SampleServer::kFriendAccountId, SampleServer::kFriendName));
    }  // killed: its connection just ends
    EXPECT_EQ(aldric.FirstWithId(0x0080), loggedOut);
    // A restart stands the player where it is.
    aldric.Send(ByteWriter().U16(0x00B2).U8(0).Take());
    EXPECT_EQ(aldric.FirstWithId(0x00B3), (Bytes{0xB3, 0x00, 0}));
    EXPECT_TRUE(server_.InMap());
    aldric.Send(ByteWriter().U16(0x018A).U16(0).Take());
    EXPECT_EQ(aldric.FirstWithId(0x018B), (Bytes{0x8B, 0x01, 0x00, 0x00}));
    EXPECT_FALSE(server_.InMap());
    const std::vector<std::string> log = Log();
    for (const char* line : {"Oswin goes back to the character selection", "Oswin is gone", "Aldric quits the game"})
        EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
}

TEST_F(SampleServerTest, AClientSendingGarbageIsDroppedAndTheOtherServedOn) {
    SampleClient player(ports_.map);
    ASSERT_NO_FATAL_FAILURE(EnterMap(player));
    SampleClient garbage(ports_.map);
    ASSERT_TRUE(garbage.Connected());
    garbage.Send(Bytes{0xF3, 0x00, 0x01, 0x00, 0x41});  // a chat whose length is shorter than its head
    EXPECT_TRUE(garbage.Packet().empty());
    // A request the server does not speak is named once; the player is served on.
    player.Send(Bytes{0x78, 0x01, 2, 0});
    player.Send(Bytes{0x78, 0x01, 3, 0});
    ByteWriter chat;
    chat.CString("Aldric : still here");
    player.Send(testsupport::VarPacket(0x00F3, chat.Take()));
    EXPECT_EQ(SampleClient::Id(player.FirstWithId(0x008E)), 0x008E);
    const std::vector<std::string> log = Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "the map server: packet 0x0178 is not understood; ignored"), 1);
    EXPECT_NE(std::find(log.begin(), log.end(), "the map server: client 2 sent bytes that are no packets; disconnected"),
              log.end());
}

TEST_F(SampleServerTest, ClientsWithoutTheAccountsLoginAreTurnedAway) {
    // Ids that the account server never handed out.
    SampleClient character(ports_.character);
    character.Send(BuildCharServerEnter(sample::SampleServer::kAccountId, 1, 2, 1));
    EXPECT_EQ(character.Packet(), (Bytes{0x6C, 0x00, 0x00}));
    SampleClient map(ports_.map);
    map.Send(BuildMapEnter(sample::SampleServer::kAccountId, 150000, 1, 0, 0));
    EXPECT_EQ(map.Packet(), (Bytes{0x74, 0x00, 0x00}));
}

TEST(SampleServerProgram, ATakenPortIsNamedAndEndsTheProgram) {
    testsupport::LoopbackServer taken;
    const std::string command = std::string(testsupport::SampleServerProgram()) + " " + std::to_string(taken.Port()) + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(output.find("127.0.0.1:" + std::to_string(taken.Port())), std::string::npos) << output;
    EXPECT_NE(output.find("the port is taken"), std::string::npos) << output;

    // The class says the same to a program that runs it in process.
    sample::SampleServer::Options options;
    options.ports.account = taken.Port();
    EXPECT_THROW(sample::SampleServer server(options), std::runtime_error);
}

}  // namespace
