#pragma once
// The sample server: the servers of a login and a small game on 127.0.0.1,
// enough to try the client on the sample world without any other server.
// It lets the sample account in (and refuses a wrong password as a real
// account server does), lists one server and its characters, makes and
// deletes characters, lets a character onto the sample map, answers walk
// requests with the player's move, shows a wandering monster and a standing
// NPC, lets the player fight the monster (its HP falls with each blow and
// with the Strike skill; it strikes back at the player's HP, falls, leaves a
// tunic and comes back once the tunic is taken), takes the player through a
// portal to a second map and back, echoes chat to the speaker, gives the
// character a few items to drink, drop, put on (the tunic dyes the clothes)
// and take off, and an unidentified ring it cannot wear, and lets the NPC
// talk, sell potions and tunics and keep the player's storage. A second client may log in beside the first with the friend's
// account: the two see each other, whisper to each other, make a party and
// trade.
// tools/sampleserver runs it; the scenario test runs it in its own process.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/loopbackserver.h"
#include "support/sample_setup.h"

namespace testsupport {
class HttpLoopbackServer;
}

namespace sample {

// Little-endian fields of a request; 0 past its end.
inline uint16_t SampleU16At(const testsupport::Bytes& packet, size_t at) {
    return packet.size() < at + 2 ? 0 : static_cast<uint16_t>(packet[at] | packet[at + 1] << 8);
}
inline uint32_t SampleU32At(const testsupport::Bytes& packet, size_t at) {
    return packet.size() < at + 4 ? 0
                                  : static_cast<uint32_t>(SampleU16At(packet, at) | SampleU16At(packet, at + 2) << 16);
}
// A text field of a request: up to its first zero byte within `width`.
inline std::string SampleTextAt(const testsupport::Bytes& packet, size_t at, size_t width) {
    if (packet.size() <= at) return {};
    const size_t n = std::min(width, packet.size() - at);
    const std::string text(packet.begin() + static_cast<std::ptrdiff_t>(at),
                           packet.begin() + static_cast<std::ptrdiff_t>(at + n));
    return text.substr(0, text.find('\0'));
}

class SampleServer {
public:
    struct Ports {
        uint16_t altLogin = 0;  // the login window's first stop: it hands out a token
        uint16_t account = 0;
        uint16_t character = 0;
        uint16_t map = 0;
        uint16_t accountData = 0;  // the web service of the account-linked settings
        uint16_t pages = 0;        // the web pages: the game's page and the social link's sign-in
    };
    struct Cell {
        int x = 0, y = 0;
        bool operator==(const Cell&) const = default;
    };
    struct Options {
        Ports ports;  // 0: an ephemeral port
        // How often the monster takes its next step.
        std::chrono::milliseconds wanderEvery{2500};
        // Where the server says what happens (logins, characters made); may be empty.
        std::function<void(const std::string&)> log;
        // The web pages' loopback address (127.x.y.z in host order; 0: 127.0.0.1):
        // the social link's pages are told by their port, 3000, which other
        // programs on the machine may hold on 127.0.0.1.
        uint32_t pagesAddress = 0;
        // Called on the pages' own thread before a result page of the social
        // link is answered; the page's load waits while it runs. May be empty.
        std::function<void()> beforeLinkResult;
        // The network's sign-in page refuses the link: it moves on to the
        // failure page in place of the success page.
        bool linkRefused = false;
    };

    // The ports the sample client configuration names: the account server at
    // `loginPort`, the character and map servers on the next two ports, the
    // alternative login server where the client looks for it.
    static Ports FixedPorts(uint16_t loginPort);

    // Listens at once; a port that cannot be bound throws std::runtime_error
    // whose text names the port and the reason.
    explicit SampleServer(const Options& options);
    ~SampleServer();
    SampleServer(const SampleServer&) = delete;
    SampleServer& operator=(const SampleServer&) = delete;

    // The ports really listened on.
    Ports Listening() const;

    // What the game side saw, for tests and the log.
    std::vector<Cell> WalkRequests() const;
    std::vector<std::string> ChatLines() const;
    // The web pages asked for, in order (paths with their queries), and the
    // address they are served at ("127.x.y.z").
    std::vector<std::string> PageRequests() const;
    std::string PagesHost() const;
    // The whispers the players sent ("name : text").
    std::vector<std::string> Whispers() const;
    // The party's members by name, leader first (empty without a party).
    std::vector<std::string> PartyMembers() const;
    // A trade between two players is asked or open.
    bool Trading() const;
    // The sample account's characters.
    std::vector<std::string> CharacterNames() const;
    // How long a character's deletion, once reserved, waits before it may
    // be confirmed: none, so that a player sees it through at once.
    static constexpr int32_t kDeletionWaitSeconds = 0;
    // The answers to the NPC's menu (1 for its first row).
    std::vector<int> MenuAnswers() const;
    // The talk's Next (0x00B9) and Close (0x0146) requests, in order.
    std::vector<uint16_t> TalkRequests() const;
    Cell PlayerCell() const;
    Cell MonsterCell() const;
    // The monster's hit points left (0 while it is down) and the blows the
    // player has struck.
    uint32_t MonsterHp() const;
    size_t PlayerBlows() const;
    // A character has loaded the map (and sees the monster and the NPC).
    bool InMap() const;
    // The player stands on the second map, the cove.
    bool OnCove() const;
    // The requests a server of the sample took no handler for ("the map
    // server: packet 0x0123 is not understood; ignored"), each once, and
    // the clients cut off for bytes that were no packets: a walk of the
    // sample world that leaves any of them met a window the sample does not
    // answer.
    std::vector<std::string> NotUnderstood() const;

    // The game's identities.
    static constexpr uint32_t kAccountId = 2000001;
    // The web services' token every login of the sample is given (16 bytes).
    static constexpr const char* kWebToken = "HalvernSampleTok";
    static constexpr uint32_t kMonsterId = 110001;
    static constexpr uint32_t kNpcId = 110002;
    // The skill points the character has to spend, and the highest level a
    // skill of the sample is raised to.
    static constexpr int32_t kSkillPoints = 3;
    static constexpr int16_t kSkillMostLevel = 10;
    // The achievement whose reward waits, and what it gives: one red potion,
    // once.
    static constexpr uint32_t kRewardAchievement = 101;
    static constexpr uint32_t kRewardItem = kPotionItem;
    // The status points the character starts with to raise its six stats
    // (each from kStatStart, for kStatRaiseCost a point, up to kStatMost),
    // and the points left.
    static constexpr int16_t kStatusPoints = 12;
    static constexpr uint8_t kStatStart = 5, kStatRaiseCost = 2, kStatMost = 99;
    int32_t StatusPoints() const;
    // The status window's derived values (status variables 41 to 54: attack,
    // its bonus, magic attack, defence, magic defence, hit, flee, critical,
    // attack speed) as the six stats (STR to LUK) give them.
    static constexpr uint16_t kFirstDerivedValue = 41;
    static std::array<int16_t, 14> DerivedValues(const std::array<uint8_t, 6>& stats);
    // The skill points left, and a skill's level now (0: not learned).
    int32_t SkillPoints() const;
    int16_t SkillLevel(uint16_t skill) const;
    // What a red potion drunk and the Mend skill (per level) heal.
    static constexpr int32_t kPotionHeal = 45;
    static constexpr int32_t kMendHealPerLevel = 20;
    // The weight limit the character carries, in tenths, and the share of it
    // from which the client tells the player of being overweight.
    static constexpr int32_t kMostWeight = 24000;
    static constexpr int32_t kOverweightPercent = 50;
    // The weight of what the bag holds, in tenths, as the server tells it.
    int32_t BagWeight() const;
    // The bank's balance an account starts with, and its balance now.
    static constexpr int64_t kStartBankBalance = 25000;
    int64_t BankBalance(uint32_t accountId) const;
    // The running quest the character has on entering the map (in the quest data script).
    static constexpr uint32_t kQuestId = 1001;
    // Its hunt: the monster, this many times, of which the character has
    // hunted kQuestHuntedAtStart; each fall of the monster counts one more.
    static constexpr uint32_t kQuestHuntId = 901;
    static constexpr int16_t kQuestHuntCount = 5, kQuestHuntedAtStart = 3;
    // How many the quest's hunt counts now.
    int16_t QuestHunted() const;
    // The NPC's portrait shown beside its talk ("Illust\<name>.bmp").
    static constexpr const char* kNpcPortrait = "harbour_trader";
    // The character that answers whispers (the account's other character,
    // played elsewhere), and its answer.
    static constexpr uint32_t kWhisperPartnerId = 150777;
    static constexpr const char* kWhisperAnswer = "Greetings from the far field!";
    // The character's one friend, on line: another player's character (not
    // the account's other one, whose whispers then keep their own window).
    static constexpr uint32_t kFriendAccountId = 2000002;
    // The guild the sample character leads, Oswin in it: both carry it to
    // everyone who sees them.
    static constexpr uint32_t kGuildId = 4401;
    static bool InGuild(uint32_t accountId) { return accountId == kAccountId || accountId == kFriendAccountId; }
    static constexpr uint32_t kFriendCharId = 150901;
    static constexpr const char* kFriendName = "Oswin";
    // The guild the sample character leads, with the friend in it, and
    // their positions in it.
    static constexpr const char* kGuildName = "Lanternwardens";
    static constexpr const char* kLeaderPosition = "Chief";
    static constexpr const char* kMemberPosition = "Ward";
    // The sample's one party, as the invitation names it.
    static constexpr uint32_t kPartyId = 7001;
    // The answers to an invitation (0x02C5) and to making a party (0x00FA)
    // that the sample gives; the message table's texts say the same.
    static constexpr uint32_t kInviteInParty = 0, kInviteRefused = 1, kInviteJoined = 2, kInviteNoParty = 3,
                              kInviteNotOnLine = 7;
    static constexpr uint8_t kPartyMade = 0, kPartyTaken = 1, kPartyAlreadyIn = 2;
    // The money the friend's player has to trade with.
    static constexpr int32_t kFriendMoney = 800;

    // The NPC's talk and shop: its greeting, its second line, its menu, the money the
    // character starts with and the wares.
    static constexpr const char* kNpcGreeting = "Welcome, traveller! Potions and tunics, fresh from the harbour.";
    static constexpr const char* kNpcSecondLine = "Something for the road, or are you on your way?";
    static constexpr const char* kNpcMenu = "Shop:Storage:Barter:Leave";
    // Each page of its talk starts with its name in brackets, as the speaker.
    static constexpr const char* kNpcSpeaker = "[Warden Tamsin]";
    // Its answer to each row of the menu (Shop, Storage, Barter, Leave), after
    // which the talk offers Close; what the row chose opens once it is closed.
    static constexpr const char* kNpcMenuAnswers[] = {
        "Close our talk, and my wares are yours to see.", "Close our talk, and your storage opens.",
        "Close our talk, and we can barter.", "Safe roads, traveller."};
    // The NPC's shop ("Shop", the menu's first row).
    static constexpr int32_t kNpcShopRow = 1;
    // The NPC's storage ("Storage", the menu's second row): its name, its
    // slots, and what it keeps at the start.
    static constexpr int32_t kNpcStorageRow = 2;
    // Its barter ("Barter", the third row): a tunic for potions, a few in stock.
    static constexpr int32_t kNpcBarterRow = 3;
    static constexpr int32_t kBarterKey = 1, kBarterStock = 3, kBarterPotions = 2;
    static constexpr const char* kStorageName = "Harbour";
    static constexpr int16_t kStorageSlots = 100;
    static constexpr int32_t kStartMoney = 1500;
    struct Ware {
        uint32_t itemId;
        uint8_t type;
        int32_t price;
        uint32_t wear;
    };
    static constexpr Ware kWares[] = {{kPotionItem, 0, 50, 0}, {kTunicItem, 4, 300, 16}};
    // What the NPC pays for a piece that is not one of its wares.
    static constexpr int32_t kOtherSalePrice = 10;
    // The player's attack range in cells, as the server tells it to a
    // player who strikes from farther than the reach it allows: the range
    // and a little more (the player and the monster step while they fight).
    static constexpr int16_t kPlayerAttackRange = 1;
    static constexpr int kAttackReach = 3;
    // A fight: the player's blow, the monster's answer, the monster's life.
    static constexpr int16_t kPlayerBlow = 15;
    static constexpr int16_t kMonsterBlow = 3;
    static constexpr uint32_t kMonsterHp = 60;
    // The blow of the player's striking skill (the skill bar's third slot).
    static constexpr int16_t kSkillBlow = 25;
    // The sample character's HP on entering the map and at most; the
    // monster's blows take it no lower than the least (nobody dies here).
    static constexpr int32_t kPlayerStartHp = 240, kPlayerMaxHp = 250, kPlayerLeastHp = 10;
    // Every player's SP and levels, the same in the character list, the
    // numbers on the map, the party and the trade request.
    static constexpr int32_t kPlayerSp = 55, kPlayerMaxSp = 60;
    static constexpr uint16_t kPlayerBaseLevel = 12, kPlayerJobLevel = 7;
    // What the character list shows of each character besides: its own
    // experience and six status values.
    static constexpr uint64_t kFirstCharacterExp = 1860, kSecondCharacterExp = 645;
    static constexpr std::array<uint8_t, 6> kFirstCharacterStats{9, 7, 6, 3, 8, 4};
    static constexpr std::array<uint8_t, 6> kSecondCharacterStats{4, 6, 5, 9, 7, 6};
    // The sample character's HP now, and the strikes of its skill the
    // server answered.
    int32_t PlayerHp() const;
    size_t SkillBlows() const;
    // The monster's steps it stays away once it fell, and at most as many
    // more while its loot still lies on the ground (a player picking it up
    // meets no monster standing over it; one who leaves it meets the
    // monster again).
    static constexpr size_t kMonsterDownSteps = 2;
    static constexpr size_t kMonsterLootWaitSteps = 24;
    // What the monster leaves where it fell: a tunic, lying as this object.
    static constexpr uint32_t kLootId = 110100;
    static constexpr uint32_t kLootItem = kTunicItem;
    // Whether the loot lies on the ground, and how many pieces were picked up.
    bool LootOnGround() const;
    size_t LootPicked() const;
    // The options the client switched, in order (kind * 2 + value), whether
    // the running quest runs, the swap set's pieces by bag index, and the
    // emotions the player showed.
    std::vector<uint32_t> OptionsTold() const;
    bool QuestActive() const;
    std::vector<uint16_t> SwapSet() const;
    std::vector<uint8_t> Emotions() const;

private:
    struct Character {
        uint32_t id = 0;
        uint8_t slot = 0;
        std::string name;
        uint8_t sex = 0;
        uint16_t job = 0, hairStyle = 0, hairColor = 0;
        uint16_t headTop = 0, headMid = 0;  // headgear view ids
        uint32_t accountId = kAccountId;
        // What the character list tells of it besides the levels, HP and SP
        // every player shares: its experience and six status values.
        uint64_t exp = 0;
        std::array<uint8_t, 6> stats{1, 1, 1, 1, 1, 1};
    };
    // A client on the map server, by the server's client number: who plays
    // and where. The sample account's player also lives in the fields
    // below (its fight, bag, talk and portals); another player only walks,
    // whispers and joins the party.
    struct MapSession {
        uint32_t accountId = 0;
        Character character;
        bool inMap = false;
        bool friendsShown = false;  // the friend list went to this connection
        Cell cell{kStartX, kStartY};
    };
    // The party: its name and its members' account ids, the leader first.
    struct Party {
        std::string name;
        std::vector<uint32_t> members;
        // Each member's character as it joined: a member who has left the
        // map is still listed by name, shown away.
        std::map<uint32_t, Character> characters;
    };

    void ScriptAltLogin();
    // The web service that keeps the account-linked settings (key bindings,
    // emotion shortcuts, blocked whisperers): it holds none for the sample
    // account and takes what the client saves.
    void ServeAccountData(uint16_t port);
    void ServePages(uint16_t port);
    void ScriptAccount();
    void ScriptCharacter();
    void ScriptMap();
    void ScriptFight();
    // The monster takes a blow (from a plain strike or the skill, packed as
    // `blow`), shows its HP and strikes back, or falls and leaves its loot.
    void StrikeMonster(int client, int16_t damage, const testsupport::Bytes& blow);
    // An attack on the monster under way: the map client whose player
    // attacks, on and on or for one blow still owed, whether a blow has
    // landed, and when its next step is due.
    struct PlayerAttack {
        int client = 0;
        bool onAndOn = false;
        bool struck = false;
        std::chrono::steady_clock::time_point due;
    };
    // The attack's next step (the wander thread, at its time, the lock
    // held): the attacker walked up to the monster when it is out of
    // range, else a blow.
    void AttackStep(std::unique_lock<std::mutex>& lock);
    // The player sits down or stands up (the action request's type) for
    // everyone on the map to see.
    void SitOrStand(testsupport::LoopbackServer& server, uint8_t action);
    void ScriptLoot();
    // The fallen monster's loot falling on its cell (empty when it lies there already).
    testsupport::Bytes DropLoot();
    // The monster struck down falls once the blow has shown (the wander
    // thread, at its time, the lock held): its death, the quest's count and
    // its loot, for the striker.
    std::vector<testsupport::Bytes> TakeFall();
    void Wander();
    uint32_t Tick() const;
    void Log(const std::string& line) const;
    // The items the character carries, and the answers to using them.
    struct SampleItem {
        uint16_t index = 0;
        uint32_t itemId = 0;
        uint8_t type = 0;
        int16_t count = 1;
        uint32_t wear = 0, worn = 0;
        bool identified = true;
    };
    // The trade between two players: the asker's side first; items are
    // offered from the sample account's bag only.
    struct TradeState {
        std::array<int, 2> clients{};
        std::array<uint32_t, 2> accounts{};
        bool open = false;
        std::array<bool, 2> locked{}, confirmed{};
        std::array<int32_t, 2> money{};
        std::array<std::vector<SampleItem>, 2> items;
    };
    void ScriptTrade();
    // The status window's raises, emotions, the count of players, and the
    // party and friends window's own requests.
    void ScriptSocial();
    // The requests of the game's many small windows and keys: names, the
    // clock, turns, the bank, skill levels raised, the windows' close
    // notices that want no answer.
    void ScriptRequests();
    // The options kept on the server, the quest run or rested, the swap set.
    void ScriptSettings();
    // A piece of the swap set: its bag index and where it is worn.
    struct SwapEntry {
        uint16_t index = 0;
        uint32_t location = 0;
    };
    // The swap set told to the sample account's client as it comes into the game.
    void ShowSwapSet(testsupport::LoopbackServer& server);
    // The swap set's list as the client is told it (under the lock).
    testsupport::Bytes SwapList() const;
    // Mend on the player: the skill's show and the HP it heals.
    void Mend(testsupport::LoopbackServer& server, uint16_t level, uint32_t target);
    // The player's HP raised by `amount` (at most its maximum), told to it
    // and to its party (called without the lock).
    void Heal(testsupport::LoopbackServer& server, int32_t amount);
    // A name card's answer for an actor id (under the lock; empty for none).
    testsupport::Bytes NameCard(uint32_t id) const;
    // The bag's weight (under the lock), and, after each request of the
    // map, the weight told to the sample account's client when it changed.
    int32_t WeightOfBag() const;
    void FollowWeight(testsupport::LoopbackServer& server);
    // The character's skill list and shortcut table as the skills stand (under the lock).
    std::vector<testsupport::Bytes> SkillsAndShortcuts() const;
    // The side (0 the asker, 1 the asked) of a map client in the trade; -1 for none.
    int TradeSide(int client) const;
    // The portals: a walk that ends on the portal cell of the player's map
    // sets a warp for when the player has walked there (called under the
    // lock); the warp itself moves the player to the other map (under the
    // lock) and is the map change to send.
    void NoteWalkForWarp(Cell from, Cell to);
    testsupport::Bytes TakeWarp();
    void ScriptItems();
    void ScriptNpc();
    // The storage: its list on the menu's choice, moves in and out, closing.
    void ScriptNpcStorage();
    std::vector<testsupport::Bytes> StorageOpened();
    // The barter: its offer list on the menu's choice, and a purchase paid
    // with potions from the bag.
    void ScriptNpcBarter();
    testsupport::Bytes BarterOpened() const;
    void ScriptMail();
    // The battleground queue: every application accepted and stood by, every
    // cancel granted.
    void ScriptEntryQueue();
    // Chat rooms: every room asked for is made.
    void ScriptChatRooms();
    // The cash shop: its lists, its opening with the balances, purchases.
    void ScriptCashShop();
    // Quitting, going back to the character selection, and a client that goes.
    void ScriptSessionEnds();
    // The map client's player leaves the map: the other players see it go.
    void LeaveMap(int client, const std::string& why);
    static const Ware* FindWare(uint32_t itemId);
    // The bag of the map client's player: the sample character's or another player's.
    // The bag and what the character wears: its headgear too, which is the
    // character's own (the bag is the account's).
    void ShowItems(testsupport::LoopbackServer& server, bool sampleAccount, const Character& playing);
    // A tunic put on or taken off dyes the wearer's clothes or undyes them
    // (sent after the answer, the map's send lock held).
    void SendTunicDye(testsupport::LoopbackServer& server, uint32_t wearer, bool worn);
    // The clothes colour of an account's characters as their bag dresses
    // them (under the lock): the dyed one while the tunic is worn.
    uint16_t WornClothesColour(uint32_t accountId) const;
    SampleItem* FindItem(uint16_t index);
    // The bag of the map client whose request is handled (under the lock):
    // the sample character's, or another player's; a piece in a bag.
    std::vector<SampleItem>& SenderBag();
    static SampleItem* FindIn(std::vector<SampleItem>& bag, uint16_t index);
    uint16_t Stock(const Ware& ware, uint16_t amount);
    static int32_t SalePrice(const SampleItem& item);
    // A character list record (under the lock: it reads the played character's HP).
    testsupport::Bytes Record(const Character& c) const;
    testsupport::Bytes NextPage(uint32_t accountId);
    void ShowActors(testsupport::LoopbackServer& server);
    void ShowPlayerHeadgear(testsupport::LoopbackServer& server, const MapSession& session);
    void ShowFriends(testsupport::LoopbackServer& server);
    // The account a login id and password open (0: none).
    static uint32_t AccountOf(const std::string& id, const std::string& password);
    // The map server's sessions (under the lock): the sender's, and the
    // client number of the player with a name on the map (0: none).
    MapSession* SenderSession();
    int MapClientNamed(const std::string& name, int except) const;
    int MapClientOf(uint32_t accountId) const;
    // The players on the map see each other as they come and walk.
    void ShowPlayers(testsupport::LoopbackServer& server, int client);
    void TellOthers(int client, const testsupport::Bytes& packet);
    // A whisper to a player on the map goes to that player's client; true
    // when there was one.
    bool RelayWhisper(testsupport::LoopbackServer& server, const std::string& to, const std::string& text);
    void ScriptParty();
    // The sample character's guild: told on map entry, its pages on request.
    void ScriptGuild();
    void ShowGuild(testsupport::LoopbackServer& server);
    // The party's list to every member on the map, then each member's HP to the others.
    void SendPartyList();
    // A member's HP as the party shows it (under the lock), and told to
    // every member on the map once it changed.
    testsupport::Bytes MemberHp(uint32_t accountId) const;
    void TellPartyHp(uint32_t accountId);

    Options options_;
    std::chrono::steady_clock::time_point start_;
    std::unique_ptr<testsupport::LoopbackServer> altLogin_, account_, character_, map_;
    std::unique_ptr<testsupport::HttpLoopbackServer> accountData_;
    std::unique_ptr<testsupport::HttpLoopbackServer> pages_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    uint32_t loginId1_ = 0, loginId2_ = 0;
    std::vector<Character> characters_;
    uint32_t nextCharId_ = 150000;
    size_t nextPage_ = 0;
    uint32_t playingId_ = 0;
    std::map<uint32_t, uint32_t> selected_;     // account -> the character chosen to play
    std::map<int, uint32_t> characterClients_;  // character server client -> account
    std::map<int, MapSession> mapSessions_;     // map server client -> its player
    std::optional<Party> party_;
    std::optional<TradeState> trade_;
    std::map<uint32_t, uint32_t> invitations_;  // invited account -> the inviting leader's
    bool inMap_ = false;
    bool onCove_ = false;
    std::optional<std::chrono::steady_clock::time_point> warpDue_;
    bool warpNew_ = false;  // the wander thread's wait is to be cut short for a warp or a fall
    std::optional<std::chrono::steady_clock::time_point> fallDue_;
    std::optional<PlayerAttack> attack_;
    int fallClient_ = 0;  // the map client who struck the monster down
    Cell player_{kStartX, kStartY};
    uint32_t cash_ = kCashShopCash, points_ = kCashShopPoints;  // the cash shop's balances
    Cell monster_{kMonsterX, kMonsterY};
    size_t monsterStep_ = 0;
    uint32_t monsterHp_ = kMonsterHp;
    size_t monsterDown_ = 0;      // steps left before a fallen monster comes back
    size_t monsterLootWait_ = 0;  // steps more it waits while its loot lies
    size_t playerBlows_ = 0;
    size_t skillBlows_ = 0;
    int32_t playerHp_ = kPlayerStartHp;
    int32_t skillPoints_ = kSkillPoints;
    int32_t statusPoints_ = kStatusPoints;
    std::array<uint8_t, 6> stats_{kStatStart, kStatStart, kStatStart, kStatStart, kStatStart, kStatStart};
    std::map<uint16_t, int16_t> skillLevels_ = {
        {kSampleSkill, kSampleSkillLevel}, {1, 0}, {kSampleStrikeSkill, kSampleStrikeSkillLevel}};
    int32_t toldWeight_ = -1;
    std::map<uint32_t, int64_t> bank_;  // each account's bank balance
    bool rewardClaimed_ = false;  // "Out of the Gate"'s reward was taken  // the weight the sample account's client was told last
    int16_t questHunted_ = kQuestHuntedAtStart;
    bool lootOnGround_ = false;
    size_t lootPicked_ = 0;
    std::vector<Cell> walks_;
    std::vector<uint32_t> optionsTold_;
    bool questActive_ = true;
    // The tunic (bag index 4) kept in the swap set for the body, as a player
    // left it there: what a first Swap puts on.
    std::vector<SwapEntry> swapSet_ = {{4, 16}};
    std::vector<uint8_t> emotions_;
    std::vector<std::string> notUnderstood_;
    std::vector<std::string> chat_;
    std::vector<SampleItem> items_ = {{2, kPotionItem, 0, 5, 0, 0},
                                      {3, kSwordItem, 5, 1, 2, 2},
                                      {4, kTunicItem, 4, 1, 16, 0},
                                      {5, kRingItem, 4, 1, 136, 0, false},
                                      {kLapineBoxIndex, kLapineBoxItem, 0, 1, 0, 0}};
    // The bag of another player's character: it starts as the sample
    // character's does and takes what that player gains in a trade.
    std::vector<SampleItem> otherItems_ = items_;
    std::vector<std::string> whispers_;
    int32_t money_ = kStartMoney;
    int32_t friendMoney_ = kFriendMoney;  // the friend's player's money, told and traded alike
    std::vector<SampleItem> stored_ = {{2, kPotionItem, 0, 3, 0, 0}};
    int32_t barterStock_ = kBarterStock;
    std::vector<int> menuAnswers_;
    std::vector<uint16_t> talkRequests_;
    int32_t rowAfterTalk_ = 0;  // the menu's row, whose shop, storage or barter opens when the talk closes
    std::mutex mapSend_;  // the wander thread and the map server's thread both send
    std::thread wanderer_;
};

}  // namespace sample
