#include "support/sampleserver.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>

#include "base/bytewriter.h"
#include "base/clientinfo.h"
#include "gamemode/actorappearlayouts.h"
#include "support/appearpacket.h"
#include "support/httpserver.h"
#include "support/loginservers.h"

namespace sample {
namespace {

using testsupport::Bytes;
using testsupport::LoopbackServer;

// The refusal code of a wrong id or password, as the client reads it.
constexpr uint8_t kRefuseWrongPassword = 1;
// The character server's slots: all of them usable.
constexpr uint8_t kSlots = 9;
// Characters in one page of the character list; a shorter page is the last.
constexpr size_t kPageSize = 3;
constexpr uint16_t kActorSpeed = 150;
// The monster's round, relative to its first cell: to the west and the
// north of it, clear of the hut that stands to its south-east.
constexpr SampleServer::Cell kMonsterRound[] = {{-3, 0}, {-3, -3}, {0, -3}, {0, 0}};

// The character's numbers as a map server sends them after the map is
// loaded: HP, SP, weight, levels, experience, money and the stats, so the
// basic information and status windows show a character.
std::vector<Bytes> SampleCharacterNumbers(int32_t hp, int32_t money, int32_t weight, int32_t skillPoints,
                                          int32_t statusPoints, const std::array<uint8_t, 6>& stats) {
    std::vector<Bytes> packets;
    const auto param = [&packets](uint16_t number, int32_t value) {
        packets.push_back(ByteWriter().U16(0x00B0).U16(number).I32(value).Take());
    };
    const auto value = [&packets](uint16_t kind, int32_t v) {
        packets.push_back(ByteWriter().U16(0x00B1).U16(kind).I32(v).Take());
    };
    param(6, SampleServer::kPlayerMaxHp);  // max HP
    param(5, hp);                          // HP
    param(8, SampleServer::kPlayerMaxSp);  // max SP
    param(7, SampleServer::kPlayerSp);     // SP
    // The share from which the weight counts as heavy comes first: the
    // weight lines compare with it.
    packets.push_back(ByteWriter().U16(0x0ADE).U32(SampleServer::kOverweightPercent).Take());
    param(25, SampleServer::kMostWeight);  // in tenths
    param(24, weight);
    value(22, 1200);  // base experience needed
    value(1, 300);    // base experience
    value(23, 800);   // job experience needed
    value(2, 120);    // job experience
    value(20, money);
    param(12, skillPoints);
    ByteWriter status;
    status.U16(0x00BD).I16(static_cast<int16_t>(statusPoints));
    for (const uint8_t v : stats) status.U8(v).U8(SampleServer::kStatRaiseCost);  // STR..LUK and their costs
    for (int16_t v : SampleServer::DerivedValues(stats)) status.I16(v);
    packets.push_back(status.Take());
    return packets;
}

// The character's quest list (0x09F8): one running quest of the quest data
// script, hunting the sample's monster, `hunted` of its count so far.
Bytes SampleQuestList(int16_t hunted, bool active) {
    ByteWriter body;
    body.I32(1).U32(SampleServer::kQuestId).U8(active ? 1 : 0).U32(0).U32(0).I16(1);
    body.U32(SampleServer::kQuestHuntId).U32(0).U32(kMonsterJob).I16(0).I16(0).I16(hunted);
    body.I16(SampleServer::kQuestHuntCount).FixedString(kMonsterName, 24);
    return testsupport::VarPacket(0x09F8, body.Take());
}

// The character's achievements (0x0A23): "Out of the Gate" completed with its
// reward waiting, "Field Walker" two corners of four on, "Hopper Hunter" three
// hoppers of ten.
Bytes SampleAchievementList() {
    struct Standing {
        uint32_t id;
        uint8_t completed;
        uint32_t progress;
        uint32_t time;
    };
    constexpr Standing kStanding[] = {{101, 1, 1, 1765000000}, {102, 0, 2, 0}, {201, 0, 3, 0}};
    ByteWriter body;
    body.U32(static_cast<uint32_t>(std::size(kStanding))).U32(10).U16(1).U32(10).U32(100);
    for (const Standing& s : kStanding) {
        body.U32(s.id).U8(s.completed).U32(s.progress).U32(s.completed ? 1 : 0).Zeros(8 * 4);
        body.U32(s.time).U8(0);
    }
    return testsupport::VarPacket(0x0A23, body.Take());
}

bool SampleInMap(const SampleServer::Cell& c, bool onCove) {
    const int width = onCove ? kCoveWidth : kMapWidth, height = onCove ? kCoveHeight : kMapHeight;
    return c.x >= 0 && c.y >= 0 && c.x < width && c.y < height;
}

std::unique_ptr<LoopbackServer> ListenOrSay(uint16_t port, const char* what) {
    try {
        return std::make_unique<LoopbackServer>(LoopbackServer::FixedPort{port});
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string("the sample ") + what + " server " + e.what() +
                                 (std::strstr(e.what(), std::strerror(EADDRINUSE))
                                      ? " (the port is taken: is a sample server already running?)"
                                      : ""));
    }
}

Bytes SampleAppear(uint8_t objectType, uint32_t id, int job, SampleServer::Cell at, uint32_t hp, const char* name) {
    ActorAppearFields f;
    f.objectType = objectType;
    f.actorId = id;
    f.speed = kActorSpeed;
    f.job = job;
    testsupport::PackCell(f.position, at.x, at.y, 0);
    f.xSize = f.ySize = 5;
    f.maxHp = f.hp = static_cast<int32_t>(hp);
    f.name = name;
    return testsupport::BuildAppearPacket(0x09FF, f);
}

}  // namespace

SampleServer::Ports SampleServer::FixedPorts(uint16_t loginPort) {
    Ports ports;
    ports.altLogin = static_cast<uint16_t>(g_secondPort);
    ports.account = loginPort;
    ports.character = static_cast<uint16_t>(loginPort + 1);
    ports.map = static_cast<uint16_t>(loginPort + 2);
    ports.accountData = static_cast<uint16_t>(loginPort + kAccountDataPortOffset);
    ports.pages = kPagesPort;
    return ports;
}

SampleServer::SampleServer(const Options& options) : options_(options), start_(std::chrono::steady_clock::now()) {
    account_ = ListenOrSay(options.ports.account, "account");
    character_ = ListenOrSay(options.ports.character, "character");
    map_ = ListenOrSay(options.ports.map, "map");
    altLogin_ = ListenOrSay(options.ports.altLogin, "login token");
    ServeAccountData(options.ports.accountData);
    ServePages(options.ports.pages);
    for (const auto& [server, what] : {std::pair{account_.get(), "account"}, std::pair{character_.get(), "character"},
                                       std::pair{map_.get(), "map"}, std::pair{altLogin_.get(), "login token"}}) {
        server->TellRefusals([this, what = std::string(what)](const std::string& line) {
            const std::string told = "the " + what + " server: " + line;
            {
                std::lock_guard lock(mutex_);
                notUnderstood_.push_back(told);
            }
            Log(told);
        });
    }

    std::random_device seed;
    loginId1_ = seed();
    loginId2_ = seed();
    characters_.push_back({nextCharId_++, 0, kFirstCharacter, kFirstCharacterSex, kCharacterJob, kHairStyle, 0,
                           kFirstCharacterTopHeadgear, kFirstCharacterMidHeadgear});
    characters_.push_back({nextCharId_++, 1, kSecondCharacter, kSecondCharacterSex, kCharacterJob, kHairStyle, 0,
                           kSecondCharacterTopHeadgear, kSecondCharacterMidHeadgear});
    // Each character of the list has its own experience and status values.
    characters_[0].exp = kFirstCharacterExp;
    characters_[0].stats = kFirstCharacterStats;
    characters_[1].exp = kSecondCharacterExp;
    characters_[1].stats = kSecondCharacterStats;
    characters_.push_back({kFriendCharId, 0, kFriendName, kFirstCharacterSex, kCharacterJob, kHairStyle, 0, 0, 0,
                           kFriendAccountId});

    ScriptAltLogin();
    ScriptAccount();
    ScriptCharacter();
    ScriptMap();
    ScriptItems();
    ScriptNpc();
    ScriptMail();
    ScriptEntryQueue();
    ScriptFight();
    ScriptLoot();
    ScriptParty();
    ScriptGuild();
    ScriptTrade();
    ScriptChatRooms();
    ScriptCashShop();
    ScriptSessionEnds();
    ScriptRequests();
    ScriptSocial();
    ScriptSettings();
    wanderer_ = std::thread([this] { Wander(); });
}

SampleServer::~SampleServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    wanderer_.join();
    // The servers' threads call into this object, and the map's handlers
    // (a client gone) reach the map server through map_: every thread stops
    // while the servers are all still there.
    for (auto* server : {map_.get(), character_.get(), account_.get(), altLogin_.get()})
        if (server) server->Stop();
    map_.reset();
    character_.reset();
    account_.reset();
    altLogin_.reset();
    accountData_.reset();
    pages_.reset();
}

SampleServer::Ports SampleServer::Listening() const {
    return {altLogin_->Port(), account_->Port(), character_->Port(), map_->Port(), accountData_->Port(), pages_->Port()};
}

uint32_t SampleServer::Tick() const {
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void SampleServer::Log(const std::string& line) const {
    if (options_.log) options_.log(line);
}

void SampleServer::ScriptAltLogin() {
    // Any id gets a token here; the account server checks the password.
    altLogin_->OnPacket(0x0ACF, [](LoopbackServer& server, const Bytes&) {
        ByteWriter body;
        body.I32(0).Bytes("SAMPLE");
        server.Send(testsupport::VarPacket(0x0AD1, body.Take()));
    });
}

void SampleServer::ScriptAccount() {
    account_->OnPacket(0x0064, [this](LoopbackServer& server, const Bytes& packet) {
        const std::string id = SampleTextAt(packet, 6, 24), password = SampleTextAt(packet, 30, 24);
        const uint32_t accountId = AccountOf(id, password);
        if (accountId == 0) {
            Log("login refused for \"" + id + "\"");
            ByteWriter refuse;
            refuse.U16(0x006A).U8(kRefuseWrongPassword).Zeros(20);
            server.Send(refuse.Take());
            return;
        }
        Log("\"" + id + "\" logged in");
        const Bytes entry = testsupport::ServerEntry(character_->Port(), kServerName, 0, 0, 0);
        // The login hands out the web services' token: the social link's
        // sign-in takes the account only with it.
        server.Send(testsupport::AcceptLoginWithWebToken(loginId1_, accountId, loginId2_, 1, kWebToken, 0, entry));
    });
}

uint32_t SampleServer::AccountOf(const std::string& id, const std::string& password) {
    if (id == kAccount && password == kPassword) return kAccountId;
    if (id == kSecondAccount && password == kSecondPassword) return kFriendAccountId;
    return 0;
}

Bytes SampleServer::Record(const Character& c) const {
    testsupport::CharacterLook look;
    look.job = c.job;
    look.hairStyle = c.hairStyle;
    look.hairColor = c.hairColor;
    look.headTop = c.headTop;
    look.headMid = c.headMid;
    look.baseLevel = kPlayerBaseLevel;
    look.jobLevel = kPlayerJobLevel;
    // The sample account's played character shows the HP the monster's blows left.
    look.hp = c.accountId == kAccountId && c.id == playingId_ ? static_cast<uint32_t>(playerHp_)
                                                              : static_cast<uint32_t>(kPlayerStartHp);
    look.maxHp = kPlayerMaxHp;
    look.sp = kPlayerSp;
    look.maxSp = kPlayerMaxSp;
    look.speed = kActorSpeed;
    look.exp = c.exp;
    look.stats = c.stats;
    look.clothesColor = WornClothesColour(c.accountId);
    return testsupport::CharacterRecord(c.id, c.slot, c.name, std::string(kMapName) + ".gat", c.sex, 0, look);
}

Bytes SampleServer::NextPage(uint32_t accountId) {
    std::lock_guard lock(mutex_);
    Bytes records;
    const size_t first = nextPage_ * kPageSize;
    size_t index = 0;
    for (const Character& c : characters_) {
        if (c.accountId != accountId) continue;
        if (index >= first && index < first + kPageSize) {
            const Bytes r = Record(c);
            records.insert(records.end(), r.begin(), r.end());
        }
        ++index;
    }
    ++nextPage_;
    return testsupport::VarPacket(0x099D, records);
}

void SampleServer::ScriptCharacter() {
    character_->OnPacket(0x0065, [this](LoopbackServer& server, const Bytes& packet) {
        size_t pages;
        const uint32_t accountId = SampleU32At(packet, 2);
        {
            std::lock_guard lock(mutex_);
            if ((accountId != kAccountId && accountId != kFriendAccountId) || SampleU32At(packet, 6) != loginId1_ ||
                SampleU32At(packet, 10) != loginId2_) {
                server.Send({0x6C, 0x00, 0x00});
                return;
            }
            characterClients_[server.Sender()] = accountId;
            nextPage_ = 0;
            const auto count = static_cast<size_t>(std::count_if(
                characters_.begin(), characters_.end(), [accountId](const Character& c) { return c.accountId == accountId; }));
            pages = count / kPageSize + 1;  // a full last page is followed by an empty one
        }
        ByteWriter w;
        w.U32(accountId);
        w.U16(0x082D).U16(29).U8(kSlots).U8(0).U8(0).U8(kSlots).U8(kSlots).Zeros(16).U32(0);
        w.U16(0x09A0).U32(static_cast<uint32_t>(pages));
        server.Send(w.Take());
    });
    character_->OnPacket(0x09A1, [this](LoopbackServer& server, const Bytes&) {
        uint32_t accountId;
        {
            std::lock_guard lock(mutex_);
            accountId = characterClients_[server.Sender()];
        }
        server.Send(NextPage(accountId));
    });
    character_->OnPacket(0x0066, [this](LoopbackServer& server, const Bytes& packet) {
        const uint8_t slot = packet.size() > 2 ? packet[2] : 0xFF;
        uint32_t id = 0;
        std::string name;
        {
            std::lock_guard lock(mutex_);
            const uint32_t accountId = characterClients_[server.Sender()];
            for (const Character& c : characters_)
                if (c.slot == slot && c.accountId == accountId) id = c.id, name = c.name;
            if (accountId != 0) selected_[accountId] = id;
            if (accountId == kAccountId) playingId_ = id;
        }
        if (id == 0) {
            server.Send({0x6C, 0x00, 0x00});
            return;
        }
        Log(name + " enters " + kMapName);
        server.Send(testsupport::MapAddress(id, std::string(kMapName) + ".gat", map_->Port()));
    });
    // The keep-alive of a client that stays a while at the character window:
    // taken, with no answer.
    character_->OnPacket(0x0187, [](LoopbackServer&, const Bytes&) {});
    character_->OnPacket(0x0A39, [this](LoopbackServer& server, const Bytes& packet) {
        const std::string name = SampleTextAt(packet, 2, 24);
        const uint8_t slot = packet.size() > 26 ? packet[26] : 0xFF;
        Character made;
        bool taken = name.empty() || slot >= kSlots;
        {
            std::lock_guard lock(mutex_);
            const uint32_t accountId = characterClients_[server.Sender()];
            taken = taken || accountId == 0;
            for (const Character& c : characters_)
                taken = taken || (c.slot == slot && c.accountId == accountId) || c.name == name;
            if (!taken) {
                made = {nextCharId_++, slot, name, packet.size() > 35 ? packet[35] : uint8_t{0},
                        static_cast<uint16_t>(SampleU32At(packet, 31)), static_cast<uint16_t>(packet[29] | packet[30] << 8),
                        static_cast<uint16_t>(packet[27] | packet[28] << 8), 0, 0, accountId};
                characters_.push_back(made);
            }
        }
        if (taken) {
            server.Send({0x6E, 0x00, 0x00});  // the name is taken (or the slot)
            return;
        }
        Log("made " + name);
        ByteWriter w;
        w.U16(0x006D);
        Bytes record;
        {
            std::lock_guard lock(mutex_);  // the record reads the played character's HP
            record = Record(made);
        }
        w.Bytes(record.data(), record.size());
        server.Send(w.Take());
    });
    // Deleting: at once by the old request, or reserved first (the
    // character window's Delete) and then, the wait over, confirmed with
    // the code; a reservation may be cancelled.
    const auto deleteCharacter = [this](LoopbackServer& server, uint32_t id) {
        bool deleted = false;
        {
            std::lock_guard lock(mutex_);
            const uint32_t accountId = characterClients_[server.Sender()];
            const auto it = std::find_if(characters_.begin(), characters_.end(), [id, accountId](const Character& c) {
                return c.id == id && c.accountId == accountId;
            });
            if (it != characters_.end()) {
                characters_.erase(it);
                deleted = true;
            }
        }
        if (deleted) Log("deleted a character");
        return deleted;
    };
    character_->OnPacket(0x01FB, [deleteCharacter](LoopbackServer& server, const Bytes& packet) {
        server.Send(deleteCharacter(server, SampleU32At(packet, 2)) ? Bytes{0x6F, 0x00} : Bytes{0x70, 0x00, 0x00});
    });
    const auto ownCharacter = [this](LoopbackServer& server, uint32_t id) {
        std::lock_guard lock(mutex_);
        const uint32_t accountId = characterClients_[server.Sender()];
        return std::any_of(characters_.begin(), characters_.end(),
                           [id, accountId](const Character& c) { return c.id == id && c.accountId == accountId; });
    };
    // The answers' results: 1 done, 2 (a reservation) refused, 3 (a
    // deletion) no such character.
    constexpr uint32_t kDeletionDone = 1, kReserveRefused = 2, kDeleteUnknown = 3;
    character_->OnPacket(0x0827, [ownCharacter](LoopbackServer& server, const Bytes& packet) {
        const uint32_t id = SampleU32At(packet, 2);
        const bool own = ownCharacter(server, id);
        server.Send(ByteWriter()
                        .U16(0x0828)
                        .U32(id)
                        .U32(own ? kDeletionDone : kReserveRefused)
                        .U32(static_cast<uint32_t>(kDeletionWaitSeconds))
                        .Take());
    });
    character_->OnPacket(0x0829, [deleteCharacter](LoopbackServer& server, const Bytes& packet) {
        const uint32_t id = SampleU32At(packet, 2);
        const bool deleted = deleteCharacter(server, id);
        server.Send(ByteWriter().U16(0x082A).U32(id).U32(deleted ? kDeletionDone : kDeleteUnknown).Take());
    });
    character_->OnPacket(0x082B, [ownCharacter](LoopbackServer& server, const Bytes& packet) {
        const uint32_t id = SampleU32At(packet, 2);
        const bool own = ownCharacter(server, id);
        server.Send(ByteWriter().U16(0x082C).U32(id).U32(own ? kDeletionDone : kReserveRefused).Take());
    });
}

void SampleServer::ShowActors(LoopbackServer& server) {
    Cell monster;
    uint32_t hp;
    {
        std::lock_guard lock(mutex_);
        monster = monster_;
        hp = monsterHp_;
    }
    std::lock_guard send(mapSend_);
    server.Send(SampleAppear(6, kNpcId, kNpcJob, {kNpcX, kNpcY}, 0, kNpcName));
    // The guide has a quest for the player: its mark on the mini-map (icon
    // kind 1, value 1) and over its head.
    server.Send(ByteWriter().U16(0x0446).U32(kNpcId).U16(kNpcX).U16(kNpcY).U16(1).U16(1).Take());
    if (hp > 0) server.Send(SampleAppear(5, kMonsterId, kMonsterJob, monster, hp, kMonsterName));
}

// The player's headgear, as a server tells a character's looks once it
// stands on the map (the character list's looks are the selection's only);
// the player is known by the account id there.
void SampleServer::ShowPlayerHeadgear(LoopbackServer& server, const MapSession& session) {
    const Character& playing = session.character;
    constexpr uint8_t kTopHeadgear = 4, kMidHeadgear = 5;
    std::lock_guard send(mapSend_);
    for (const auto& [type, view] : {std::pair{kTopHeadgear, playing.headTop}, std::pair{kMidHeadgear, playing.headMid}}) {
        if (view == 0) continue;
        ByteWriter w;
        w.U16(0x01D7).U32(session.accountId).U8(type).U32(view).U32(0);
        server.Send(w.Take());
    }
}

void SampleServer::ScriptMap() {
    map_->OnPacket(0x0436, [this](LoopbackServer& server, const Bytes& packet) {
        const uint32_t accountId = SampleU32At(packet, 2), charId = SampleU32At(packet, 6);
        bool known;
        Cell start{kStartX, kStartY};
        {
            std::lock_guard lock(mutex_);
            const auto chosen = selected_.find(accountId);
            known = chosen != selected_.end() && chosen->second == charId && charId != 0 &&
                    SampleU32At(packet, 10) == loginId1_;
            if (known) {
                // An earlier connection of the same account is gone.
                std::erase_if(mapSessions_, [&](const auto& entry) {
                    return entry.second.accountId == accountId && entry.first != server.Sender();
                });
                invitations_.erase(accountId);
                MapSession& session = mapSessions_[server.Sender()];
                session = MapSession{};
                session.accountId = accountId;
                for (const Character& c : characters_)
                    if (c.id == charId) session.character = c;
                // The friend's character stands beside the sample one.
                if (accountId != kAccountId) start = {kStartX + 2, kStartY};
                session.cell = start;
            }
            if (accountId == kAccountId) {
                player_ = {kStartX, kStartY};
                inMap_ = false;
                onCove_ = false;
                warpDue_.reset();
            }
        }
        std::lock_guard send(mapSend_);
        if (!known) {
            server.Send({0x74, 0x00, 0x00});
            return;
        }
        ByteWriter w;
        uint8_t cell[3];
        testsupport::PackCell(cell, start.x, start.y, 0);
        w.U16(0x0073).U32(Tick()).Bytes(cell, 3).U8(5).U8(5);
        server.Send(w.Take());
    });
    // The map is loaded: the actors near the player show up.
    map_->OnPacket(0x007D, [this](LoopbackServer& server, const Bytes&) {
        MapSession session;
        {
            std::lock_guard lock(mutex_);
            if (const MapSession* entered = SenderSession()) session = *entered;
        }
        if (session.accountId == 0) {
            Log("a map load from a client that did not enter; ignored");
            return;
        }
        const bool sampleAccount = session.accountId == kAccountId;
        ShowPlayerHeadgear(server, session);
        int32_t hp = kPlayerStartHp, money, weight, skillPoints, statusPoints;
        std::array<uint8_t, 6> stats{};
        int16_t hunted;
        bool questActive;
        std::vector<Bytes> skills;
        {
            std::lock_guard lock(mutex_);
            hunted = questHunted_;
            questActive = questActive_;
            if (sampleAccount) hp = playerHp_;  // what the monster's blows left
            money = sampleAccount ? money_ : friendMoney_;
            weight = WeightOfBag();
            if (sampleAccount) toldWeight_ = weight;
            skillPoints = skillPoints_;
            statusPoints = statusPoints_;
            stats = stats_;
            skills = SkillsAndShortcuts();
        }
        {
            std::lock_guard send(mapSend_);
            // The job first: the client builds the job's skill tree, which the
            // skill list then fills.
            server.Send(ByteWriter().U16(0x00C3).U32(session.accountId).U8(0).U8(0).Take());
            for (const Bytes& packet : SampleCharacterNumbers(hp, money, weight, skillPoints, statusPoints, stats)) server.Send(packet);
            for (const Bytes& packet : skills) server.Send(packet);
            server.Send(SampleQuestList(hunted, questActive));
            server.Send(SampleAchievementList());
        }
        bool onCove;
        {
            std::lock_guard lock(mutex_);
            onCove = sampleAccount && onCove_;
        }
        if (!onCove) ShowActors(server);  // the cove has no one
        ShowItems(server, sampleAccount, session.character);
        if (sampleAccount) ShowSwapSet(server);
        // The friends are told once a connection, as a server tells them when
        // the player comes into the game: a map change keeps the list.
        bool friendsDue = false;
        {
            std::lock_guard lock(mutex_);
            if (MapSession* entered = SenderSession(); entered && sampleAccount && !entered->friendsShown)
                friendsDue = entered->friendsShown = true;
        }
        if (friendsDue) ShowFriends(server);
        if (sampleAccount) ShowGuild(server);
        bool inParty;
        {
            std::lock_guard lock(mutex_);
            if (MapSession* entered = SenderSession()) entered->inMap = true;
            if (sampleAccount) inMap_ = true;
            inParty = party_ && std::find(party_->members.begin(), party_->members.end(), session.accountId) !=
                                    party_->members.end();
        }
        ShowPlayers(server, server.Sender());
        // A member back from the character selection (or another map) is
        // told its party, as its fellows are told it is back.
        if (inParty) SendPartyList();
    });
    map_->OnPacket(0x035F, [this](LoopbackServer& server, const Bytes& packet) {
        if (packet.size() < 5) return;
        Cell to;
        testsupport::UnpackCell(packet.data() + 2, to.x, to.y);
        Cell from;
        uint32_t walker = 0;
        {
            std::lock_guard lock(mutex_);
            MapSession* session = SenderSession();
            if (!session) return;
            walker = session->accountId;
            // A walk of its own ends the player's attack.
            if (attack_ && attack_->client == server.Sender()) attack_.reset();
            if (walker == kAccountId) {
                walks_.push_back(to);
                if (!SampleInMap(to, onCove_)) return;
                from = player_;
                player_ = to;
                NoteWalkForWarp(from, to);
            } else {
                if (!SampleInMap(to, false)) return;
                from = session->cell;
            }
            session->cell = to;
        }
        wake_.notify_all();
        uint8_t move[6];
        testsupport::PackMove(move, from.x, from.y, to.x, to.y);
        {
            std::lock_guard send(mapSend_);
            server.Send(ByteWriter().U16(0x0087).U32(Tick()).Bytes(move, 6).Take());
        }
        TellOthers(server.Sender(), ByteWriter().U16(0x0086).U32(walker).Bytes(move, 6).U32(Tick()).Take());
    });
    // A reward claimed: only "Out of the Gate" has one waiting, a red
    // potion that comes into the bag; once taken it is not given again.
    map_->OnPacket(0x0A25, [this](LoopbackServer& server, const Bytes& packet) {
        if (packet.size() < 6) return;
        const uint32_t id = SampleU32At(packet, 2);
        bool granted = false;
        uint16_t index = 0;
        {
            std::lock_guard lock(mutex_);
            const Ware* ware = FindWare(kRewardItem);
            if (id == kRewardAchievement && !rewardClaimed_ && ware) {
                rewardClaimed_ = granted = true;
                index = Stock(*ware, 1);
            }
        }
        std::lock_guard send(mapSend_);
        if (granted) {
            // Into the bag: index, count, item, identified, no cards, not
            // worn, its type, no failure.
            ByteWriter gained;
            gained.U16(0x00A0).U16(index).U16(1).U32(kRewardItem).U8(1).U8(0).U8(0).Zeros(16).U16(0).U8(0).U8(0);
            server.Send(gained.Take());
        }
        server.Send(ByteWriter().U16(0x0A26).U8(granted ? 0 : 1).U32(id).Take());
    });
    // The attendance event: two days attended, today's stamp open until taken.
    auto attended = std::make_shared<std::atomic<uint32_t>>(2);
    map_->OnPacket(0x0A68, [this, attended](LoopbackServer& server, const Bytes& packet) {
        if (packet.size() < 3 || packet[2] != 5) return;
        const uint32_t days = attended->load();
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x0AE2).U8(7).U32(days * 10 + (days > 2 ? 1 : 0)).Take());
    });
    map_->OnPacket(0x0AEF, [this, attended](LoopbackServer& server, const Bytes&) {
        uint32_t days = 2;
        const bool taken = !attended->compare_exchange_strong(days, 3);
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x0AF0).U32(taken ? 1 : 0).U32(3).Take());
    });
    map_->OnPacket(0x00F3, [this](LoopbackServer& server, const Bytes& packet) {
        const std::string text = SampleTextAt(packet, 4, packet.size());
        {
            std::lock_guard lock(mutex_);
            chat_.push_back(text);
        }
        ByteWriter body;
        body.CString(text);
        std::lock_guard send(mapSend_);
        server.Send(testsupport::VarPacket(0x008E, body.Take()));
    });
    // A whisper: to a player on the map it goes to that player's client;
    // the second sample character is on line elsewhere and answers; any
    // other name is not on line.
    map_->OnPacket(0x0096, [this](LoopbackServer& server, const Bytes& packet) {
        const std::string name = SampleTextAt(packet, 4, 24);
        const std::string text = SampleTextAt(packet, 28, packet.size());
        {
            std::lock_guard lock(mutex_);
            whispers_.push_back(name + " : " + text);
        }
        if (RelayWhisper(server, name, text)) return;
        const bool online = name == kSecondCharacter;
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x09DF).U8(online ? 0 : 1).U32(online ? kWhisperPartnerId : 0).Take());
        if (!online) return;
        ByteWriter answer;
        answer.FixedString(kSecondCharacter, 24).U32(0).Bytes(std::string_view(kWhisperAnswer));
        server.Send(testsupport::VarPacket(0x0097, answer.Take()));
    });
}

std::vector<std::string> SampleServer::Whispers() const {
    std::lock_guard lock(mutex_);
    return whispers_;
}

void SampleServer::Wander() {
    std::unique_lock lock(mutex_);
    auto nextStep = std::chrono::steady_clock::now() + options_.wanderEvery;
    for (;;) {
        auto until = warpDue_ ? std::min(nextStep, *warpDue_) : nextStep;
        if (fallDue_) until = std::min(until, *fallDue_);
        if (attack_) until = std::min(until, attack_->due);
        if (wake_.wait_until(lock, until, [this] { return stopping_ || warpNew_; }) && stopping_) return;
        warpNew_ = false;
        const auto now = std::chrono::steady_clock::now();
        if (warpDue_ && now >= *warpDue_) {
            const Bytes change = TakeWarp();
            const int client = MapClientOf(kAccountId);
            lock.unlock();
            {
                std::lock_guard send(mapSend_);
                map_->SendToClient(client, change);
            }
            lock.lock();
            continue;
        }
        if (fallDue_ && now >= *fallDue_) {
            const std::vector<Bytes> fall = TakeFall();
            const int client = fallClient_;
            lock.unlock();
            {
                std::lock_guard send(mapSend_);
                for (const Bytes& packet : fall) map_->SendToClient(client, packet);
            }
            lock.lock();
            continue;
        }
        if (attack_ && now >= attack_->due) {
            AttackStep(lock);
            continue;
        }
        if (now < nextStep) continue;
        nextStep = now + options_.wanderEvery;
        if (!inMap_ || onCove_) continue;
        Bytes packet;
        if (monsterHp_ == 0) {
            // A fallen monster stays away a few steps, and on while its loot
            // lies (for a while at most), then comes back whole; one struck
            // down falls first.
            if (fallDue_) continue;
            if (monsterDown_ > 0 && --monsterDown_ > 0) continue;
            if (lootOnGround_ && monsterLootWait_ > 0) {
                --monsterLootWait_;
                continue;
            }
            monster_ = {kMonsterX, kMonsterY};
            monsterStep_ = 0;
            monsterHp_ = kMonsterHp;
            packet = SampleAppear(5, kMonsterId, kMonsterJob, monster_, monsterHp_, kMonsterName);
        } else {
            const Cell from = monster_;
            const Cell step = kMonsterRound[monsterStep_++ % std::size(kMonsterRound)];
            monster_ = {kMonsterX + step.x, kMonsterY + step.y};
            ByteWriter w;
            uint8_t move[6];
            testsupport::PackMove(move, from.x, from.y, monster_.x, monster_.y);
            w.U16(0x0086).U32(kMonsterId).Bytes(move, 6).U32(Tick());
            packet = w.Take();
        }
        std::vector<int> field;
        for (const auto& [client, session] : mapSessions_)
            if (session.inMap && (session.accountId != kAccountId || !onCove_)) field.push_back(client);
        const int sampleClient = MapClientOf(kAccountId);
        lock.unlock();
        {
            std::lock_guard send(mapSend_);
            bool reached = false;  // the sample account's player still there
            for (int client : field) {
                const bool sent = map_->SendToClient(client, packet);
                if (client == sampleClient) reached = sent;
            }
            if (!reached) {
                std::lock_guard again(mutex_);
                inMap_ = false;  // the player left
            }
        }
        lock.lock();
    }
}

std::vector<SampleServer::Cell> SampleServer::WalkRequests() const {
    std::lock_guard lock(mutex_);
    return walks_;
}

std::vector<std::string> SampleServer::ChatLines() const {
    std::lock_guard lock(mutex_);
    return chat_;
}

std::vector<std::string> SampleServer::CharacterNames() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const Character& c : characters_)
        if (c.accountId == kAccountId) names.push_back(c.name);
    return names;
}

SampleServer::Cell SampleServer::PlayerCell() const {
    std::lock_guard lock(mutex_);
    return player_;
}

bool SampleServer::InMap() const {
    std::lock_guard lock(mutex_);
    return inMap_;
}

std::vector<std::string> SampleServer::NotUnderstood() const {
    std::lock_guard lock(mutex_);
    return notUnderstood_;
}

SampleServer::Cell SampleServer::MonsterCell() const {
    std::lock_guard lock(mutex_);
    return monster_;
}

}  // namespace sample
