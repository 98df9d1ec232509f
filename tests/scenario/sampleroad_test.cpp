// The main road on the sample world and the sample server, as a new user
// walks it: the real program drawing with OpenGL on the display (Xvfb with
// Mesa in CI), only synthetic keyboard and mouse events, from the login
// window with the sample account through the server list and the character
// selection onto the sample map (its potion glow and its boards drawn), a walk by a click on
// the ground, a chat line typed right after that click (Enter giving the
// line the focus again) which the server echoes, a fight with the monster by clicks on it (its HP bar falling, its
// blows back showing over the player and costing HP) until it falls and comes
// back once the loot it leaves is picked up by a click, the striking skill
// from F3 flashing on it, the basic information panel in its full form, the equipment
// window with the sword the server gave, the status window opened by its key
// (Alt+A) with the character's stats, a whisper to the account's other
// character who answers in a whisper window of her own, a talk with the
// NPC whose shop, chosen in its buy-or-sell box, sells three potions dragged
// into its cart, and out by the window's close. No box of any title may show
// on the way, and no text of the sample's message table may be one it lacks. Each screen is taken by the
// program's own screenshot key and kept in the test's output folder
// ("sampleroad/" in the folder the test started in: login, servers,
// characters, map, chat, blows, fight, loot, skill, status, equipment, statuswindow, whisper, chattab,
// chatoptions, chattearoff, shop,
// inventory and the others .jpg), so that a failure can be seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/actorpicktree.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "3dlib/world.h"
#include "actor/actornamecard.h"
#include "actor/gameactor.h"
#include "actor/item.h"
#include "actor/msgeffect.h"
#include "app/client.h"
#include "app/loginshared.h"
#include "app/mode.h"
#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "base/clientinfo.h"
#include "base/mouse.h"
#include "base/msgstringtable.h"
#include "base/luabridge.h"
#include "clientdata/clientdata.h"
#include "contents/signboard/signboardobjects.h"
#include "effect/effectmgr.h"
#include "effect/ez2strparticle.h"
#include "effect/emittereffect.h"
#include "effect/ez2streffect.h"
#include "effect/effectprim.h"
#include "effect/flooreffects.h"
#include "effect/teveffect.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "gamemode/screencell.h"
#include "resource/bitmapres.h"
#include "resource/sprres.h"
#include "scenario/scenario_driver.h"
#include "scenario/scenario_fieldwindows.h"
#include "scenario/scenario_steps.h"
#include "support/chatview.h"
#include "support/client_run.h"
#include "support/realdisplay.h"
#include "support/realglscene.h"
#include "support/sampleserver.h"
#include "support/sampleworld.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uigage.h"
#include "ui/controls/uichathisbox.h"
#include "ui/controls/uilistbox.h"
#include "ui/controls/uislotbmpbutton.h"
#include "ui/controls/uistatic.h"
#include "ui/windows/uibuttonsofbasicwnd.h"
#include "ui/windows/uiseekpartylistwnd.h"
#include "ui/windows/uiescoptionwnd.h"
#include "ui/windows/uihotkeywnd.h"
#include "ui/controls/uitabcontrol.h"
#include "ui/windows/guildinfo.h"
#include "ui/windows/uiguildinfomanagewnd.h"
#include "ui/windows/uiguildmembermanagewnd.h"
#include "ui/windows/uiguildskillwnd.h"
#include "ui/windows/uiitemwnd.h"
#include "ui/windows/uicashshopparts.h"
#include "ui/windows/uicashshopwnd.h"
#include "ui/windows/uichatroommakewnd.h"
#include "ui/windows/uichatroomwnd.h"
#include "ui/windows/uilapineboxwnd.h"
#include "ui/windows/uishortcutwnd.h"
#include "ui/controls/uitextviewer.h"
#include "ui/controls/uitagtextviewer.h"
#include "navigation/worldviewdata.h"
#include "ui/minimapsettings.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uibasicinfownd.h"
#include "ui/windows/loadingscreen.h"
#include "ui/windows/uichoosesellbuywnd.h"
#include "ui/windows/uichoosewnd.h"
#include "ui/windows/uiequipwnd.h"
#include "ui/windows/uiitemcollectionwnd.h"
#include "ui/windows/uiitemdropcntwnd.h"
#include "ui/windows/uiitempurchasewnd.h"
#include "ui/windows/uiitemshopwnd.h"
#include "ui/windows/uiitemstorewnd.h"
#include "ui/windows/uiloginwnd.h"
#include "ui/windows/uiminimapzoomwnd.h"
#include "ui/windows/uiillustwnd.h"
#include "ui/controls/uitoggle.h"
#include "ui/windows/uimessengergroupwnd.h"
#include "ui/windows/uiminimapwnd.h"
#include "ui/windows/uinewskilllistwnd.h"
#include "ui/windows/uiqomapwnd.h"
#include "ui/windows/uitipboxwnd.h"
#include "ui/windows/uinewchatwnd.h"
#include "ui/windows/uibattlemsgoptionwnd.h"
#include "ui/windows/uisubchathiswnd.h"
#include "ui/windows/uinewselectcharwnd.h"
#include "ui/windows/uisaydialogwnd.h"
#include "ui/windows/uiselectserverwnd.h"
#include "ui/windows/uistatuswnd.h"
#include "ui/windows/uiwhisperwnd.h"
#include "ui/windows/uiquestdisplay.h"
#include "ui/windows/uimenuiconwnd.h"
#include "ui/windows/uivessaquestwnd.h"

namespace fs = std::filesystem;

namespace {

UILoginWnd* SampleRoadLogin() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? dynamic_cast<UILoginWnd*>(windows->GetWindow(UILoginWnd::kWindowId)) : nullptr;
}

UIWindow* SampleRoadFocus() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetFocus() : nullptr;
}

UIServerListBox* SampleRoadServers() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    auto* servers = windows ? dynamic_cast<UISelectServerWnd*>(windows->GetWindow(UISelectServerWnd::kWindowId)) : nullptr;
    return servers ? servers->GetList() : nullptr;
}

UINewSelectCharWnd* SampleRoadCharacters() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? dynamic_cast<UINewSelectCharWnd*>(windows->GetWindow(UINewSelectCharWnd::kWindowId)) : nullptr;
}

CGameMode* SampleRoadGame() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

UIBasicInfoWnd* SampleRoadBasicInfo() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? dynamic_cast<UIBasicInfoWnd*>(windows->GetWindow(UIBasicInfoWnd::kWindowId)) : nullptr;
}

CPlayer* SampleRoadPlayer() {
    CGameMode* game = SampleRoadGame();
    return game && game->m_world ? game->m_world->m_player : nullptr;
}

sample::SampleServer::Cell SampleRoadPlayerCell() {
    sample::SampleServer::Cell cell{-1, -1};
    if (CPlayer* player = SampleRoadPlayer()) SampleRoadGame()->WorldToCell(player->m_pos.x, player->m_pos.z, cell.x, cell.y);
    return cell;
}

std::pair<int, int> SampleRoadScreenPoint(const UIWindow* window, int x, int y) {
    for (const UIWindow* w = window; w; w = w->GetParent()) {
        x += w->GetX();
        y += w->GetY();
    }
    return {x, y};
}

// The window a click at a screen point reaches, with its top window, for a
// step's account.
std::string SampleRoadWindowAt(int x, int y) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* hit = windows ? windows->GetWindowAt(x, y) : nullptr;
    std::string seen = "(" + std::to_string(x) + "," + std::to_string(y) + "): ";
    if (!hit) return seen + "no window";
    const UIWindow* root = hit->GetRootWindow();
    return seen + "window " + std::to_string(hit->GetId()) + " in " + std::to_string(root ? root->GetId() : 0) +
           (windows->m_modalWindow ? ", modal " + std::to_string(windows->m_modalWindow->GetId()) : "") +
           (windows->GetCapture() ? ", captured by " + std::to_string(windows->GetCapture()->GetId()) : "");
}

template <typename W>
W* SampleRoadWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? dynamic_cast<W*>(windows->GetWindow(id)) : nullptr;
}

// A click on the middle of a window's button of the id.
void SampleRoadClickControl(const UIWindow* window, int32_t id) {
    for (const auto& child : window->Children()) {
        if (child->GetId() != static_cast<uint32_t>(id) || !dynamic_cast<const UIBitmapButton*>(child.get())) continue;
        const auto [x, y] = SampleRoadScreenPoint(child.get(), child->GetWidth() / 2, child->GetHeight() / 2);
        ScenarioDriver::Click(x, y);
        return;
    }
}

// Every 16th pixel of every 16th row of the back buffer: enough to see that
// the picture is not one colour and that it changes.
std::vector<uint32_t> SampleRoadPixels() {
    std::vector<uint32_t> pixels;
    if (!g_renderer) return pixels;
    for (int y = 8; y < g_renderer->m_height; y += 16)
        for (int x = 8; x < g_renderer->m_width; x += 16) pixels.push_back(RealGlScene::BackBufferPixel(x, y));
    return pixels;
}

size_t SampleRoadColours(std::vector<uint32_t> pixels) {
    std::sort(pixels.begin(), pixels.end());
    return static_cast<size_t>(std::unique(pixels.begin(), pixels.end()) - pixels.begin());
}

// The sampled pixels that show the sample's grass: green well above red and blue.
size_t SampleRoadGrass(const std::vector<uint32_t>& pixels) {
    return static_cast<size_t>(std::count_if(pixels.begin(), pixels.end(), [](uint32_t p) {
        const int r = static_cast<int>(p >> 16 & 0xFF), g = static_cast<int>(p >> 8 & 0xFF), b = static_cast<int>(p & 0xFF);
        return g > 60 && g > r + 20 && g > b + 20;
    }));
}

// Moves the program's newest screenshot (the highest number of its
// "ScreenShot" folder) to the test's output folder under the given name, and
// lets older ones that steps took without keeping them go; false while there
// is none.
bool SampleRoadKeepShot(const fs::path& runDir, const fs::path& output, const std::string& name) {
    std::error_code ec;
    std::vector<fs::path> shots;
    for (const auto& file : fs::directory_iterator(runDir / "ScreenShot", ec)) shots.push_back(file.path());
    if (shots.empty()) return false;
    const fs::path newest = *std::max_element(shots.begin(), shots.end());
    fs::create_directories(output, ec);
    fs::copy_file(newest, output / (name + ".jpg"), fs::copy_options::overwrite_existing, ec);
    for (const fs::path& shot : shots) fs::remove(shot, ec);
    return true;
}

// The file name of an actor's sprite, lower-cased after its last folder
// separator ("" when it has none): the sprite names of the sample are told
// apart by it from the picture every actor starts with.
std::string SampleRoadSpriteFile(const CSprRes* sprite) {
    std::string name = sprite && sprite->GetName() ? sprite->GetName() : "";
    name = name.substr(name.find_last_of('\\') + 1);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// A character's body, head and headgear as the screen shows them: the pixels
// of its tunic, its hair and its top and middle headgear (each colour is the
// sample's for that character only) and of the legs (the players' only) the
// ground must not hide. A robe there is a second figure standing on the
// character.
struct SampleRoadLook {
    size_t tunic = 0, hair = 0, legs = 0, robe = 0, topGear = 0, midGear = 0;
};
struct SampleRoadWearer {
    uint32_t tunic, hair, topGear, midGear;
};
constexpr SampleRoadWearer kSampleRoadFirst{sample::kFirstCharacterTunic, sample::kFirstCharacterHair,
                                            sample::kCapColour, sample::kGlassesColour};
// The second character wears no middle headgear: its band stands in.
constexpr SampleRoadWearer kSampleRoadSecond{sample::kSecondCharacterTunic, sample::kSecondCharacterHair,
                                             sample::kFlowerBandColour, sample::kFlowerBandColour};
SampleRoadLook SampleRoadLookIn(int left, int top, int right, int bottom, const SampleRoadWearer& wearer) {
    const std::vector<size_t> counts = RealGlScene::CountNear(
        left, top, right, bottom,
        {wearer.tunic, wearer.hair, sample::kCharacterLegs, sample::kNpcRobe, wearer.topGear, wearer.midGear});
    return {counts[0], counts[1], counts[2], counts[3], counts[4], counts[5]};
}
// Body and head both drawn: a few dozen pixels of each at the least.
constexpr size_t kSampleRoadWhole = 12;

// Around the player, who stands in the middle of the screen (the camera
// follows it).
SampleRoadLook SampleRoadPlayerLook(const SampleRoadWearer& wearer = kSampleRoadFirst) {
    const int cx = g_renderer->m_width / 2, cy = g_renderer->m_height / 2;
    return SampleRoadLookIn(cx - 80, cy - 160, cx + 80, cy + 40, wearer);
}
// The first character once the tunic it put on has dyed its clothes.
constexpr SampleRoadWearer kSampleRoadDyed{sample::kWornTunic, sample::kFirstCharacterHair, sample::kCapColour,
                                           sample::kGlassesColour};

// A facing angle in the middle of those the camera shows as the direction.
float SampleRoadAngleOf(CPc& actor, int direction) {
    for (int angle = 0; angle < 360; ++angle) {
        const float a = static_cast<float>(angle);
        if (actor.GetDirection(a) == direction && actor.GetDirection(std::fmod(a + 20.0f, 360.0f)) == direction &&
            actor.GetDirection(std::fmod(a + 340.0f, 360.0f)) == direction)
            return a;
    }
    return 0.0f;
}

// The player wears a piece of the item.
bool SampleRoadWears(uint32_t itemId) {
    const CClientData* data = InstanceCClientData();
    if (!data) return false;
    for (int32_t position = 0; position < CClientData::kEquipTableSize; ++position)
        if (data->GetEquipItem(position).GetItemId() == static_cast<int32_t>(itemId)) return true;
    return false;
}

// The bag holds the five potions, the tunic, the ring not yet identified and
// the Lapine box, and the sword is worn.
bool SampleRoadHasSampleItems() {
    const CClientData* data = InstanceCClientData();
    if (!data || data->GetInventoryItemCount() != 4) return false;
    if (data->GetInventoryItemByIndex(sample::kLapineBoxIndex).GetItemId() != static_cast<int32_t>(sample::kLapineBoxItem))
        return false;
    const ITEM_RECORD potions = data->GetInventoryItemByIndex(2);
    const ITEM_RECORD tunic = data->GetInventoryItemByIndex(4);
    const ITEM_RECORD ring = data->GetInventoryItemByIndex(5);
    return potions.GetItemId() == static_cast<int32_t>(sample::kPotionItem) && potions.count == 5 &&
           tunic.GetItemId() == static_cast<int32_t>(sample::kTunicItem) &&
           ring.GetItemId() == static_cast<int32_t>(sample::kRingItem) && ring.isIdentified == 0 &&
           SampleRoadWears(sample::kSwordItem);
}

const ActorPickEntry* SampleRoadPickOf(const CActorPickNode& node, uint32_t id) { return ScenarioPickOf(node, id); }

CGameActor* SampleRoadMonster() {
    CGameMode* game = SampleRoadGame();
    return game && game->m_world ? game->m_world->GetActor(sample::SampleServer::kMonsterId) : nullptr;
}

// The way to the NPC: a click on it where it is drawn; while it is not on
// the screen, a click on the ground a little way from the player toward it.
// Clicks are two seconds apart, time for the walk or the answer.
struct SampleRoadNpcWalk {
    int groundClicks = 0;
    int npcClicks = 0;
    std::chrono::steady_clock::time_point lastClick{};

    void ClickTowardNpc() {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastClick < std::chrono::seconds(2)) return;
        const CGameActor* npc = SampleRoadGame()->m_world->GetGameActorByAID(sample::SampleServer::kNpcId);
        const CPlayer* player = SampleRoadPlayer();
        if (!npc || !player) return;
        lastClick = now;
        const ActorPickEntry* pick = SampleRoadPickOf(g_actorPickTree, sample::SampleServer::kNpcId);
        const float x = pick ? (pick->left + pick->right) / 2 : 0.0f;
        const float y = pick ? (pick->top + pick->bottom) / 2 : 0.0f;
        const int margin = 40;
        if (pick && x > margin && y > margin && x < g_renderer->m_width - margin && y < g_renderer->m_height - margin) {
            ++npcClicks;
            ScenarioDriver::Click(static_cast<int>(x), static_cast<int>(y));
            return;
        }
        const float fromX = static_cast<float>(player->m_screenAnchorX);
        const float fromY = static_cast<float>(player->m_screenAnchorY);
        const float dx = static_cast<float>(npc->m_screenAnchorX) - fromX;
        const float dy = static_cast<float>(npc->m_screenAnchorY) - fromY;
        const float length = std::max(1.0f, std::hypot(dx, dy));
        const float step = std::min(length, 160.0f);
        // The ground only: a point where an actor is drawn (the monster come
        // back) would be a strike, so the walk turns aside a little instead.
        for (const float turn : {0.0f, 0.6f, -0.6f, 1.2f, -1.2f}) {
            const float c = std::cos(turn), s = std::sin(turn);
            const float groundX = fromX + (dx * c - dy * s) / length * step;
            const float groundY = fromY + (dx * s + dy * c) / length * step;
            if (g_actorPickTree.Find(groundX, groundY)) continue;
            ++groundClicks;
            ScenarioDriver::Click(static_cast<int>(groundX), static_cast<int>(groundY));
            return;
        }
    }

    std::string Seen() const {
        std::string seen = "ground clicks " + std::to_string(groundClicks) + ", NPC clicks " + std::to_string(npcClicks);
        const CGameActor* npc = SampleRoadGame()->m_world->GetGameActorByAID(sample::SampleServer::kNpcId);
        const CPlayer* player = SampleRoadPlayer();
        if (npc && player)
            seen += ", NPC on screen at " + std::to_string(npc->m_screenAnchorX) + "," +
                    std::to_string(npc->m_screenAnchorY) + ", player at " + std::to_string(player->m_screenAnchorX) +
                    "," + std::to_string(player->m_screenAnchorY);
        return seen;
    }
};

// The fight: the player clicks the monster where it is drawn, and again
// while no blow came of a click for a while (the player walks up to it
// first, and the monster wanders on).
struct SampleRoadFight {
    size_t clicks = 0;
    size_t blowsSeen = 0;
    // The blows the server had counted when the monster fell: later steps may
    // click the monster again once it has come back.
    size_t blowsToFall = 0;
    bool fellOnScreen = false;
    std::chrono::steady_clock::time_point lastClick{};
    // The monster's name as its name card came from the server (the pointer
    // over it asks for the card; a card that has not come reads empty).
    std::string monsterName;

    bool StrikeUntilDown(const sample::SampleServer& server) {
        if (CGameMode* game = SampleRoadGame(); game && monsterName.empty())
            monsterName = game->GetNameCards().GetCard(sample::SampleServer::kMonsterId).name;
        if (server.MonsterHp() == 0) {
            if (blowsToFall == 0) blowsToFall = server.PlayerBlows();
            // The client shows the fall: the monster dies or has left the view.
            const CGameActor* monster = SampleRoadMonster();
            fellOnScreen = fellOnScreen || !monster || monster->m_state == 3;
            return fellOnScreen;
        }
        const size_t blows = server.PlayerBlows();
        const auto now = std::chrono::steady_clock::now();
        if (blows == blowsSeen && clicks > 0 && now - lastClick < std::chrono::seconds(2)) return false;
        const ActorPickEntry* pick = SampleRoadPickOf(g_actorPickTree, sample::SampleServer::kMonsterId);
        if (!pick) return false;
        blowsSeen = blows;
        lastClick = now;
        ++clicks;
        ScenarioDriver::Click(static_cast<int>((pick->left + pick->right) / 2),
                              static_cast<int>((pick->top + pick->bottom) / 2));
        return false;
    }
};

// A click on the loot where it shows itself: a point of its box that no
// actor drawn over it covers (the monster come back onto its cell, or the
// player standing in front of it), as a player aims past them. Returns what
// the try saw, for a failure.
std::string SampleRoadClickLoot(const sample::SampleServer& server) {
    std::string seen;
    const sample::SampleServer::Cell monster = server.MonsterCell();
    seen += "server: loot " + std::string(server.LootOnGround() ? "on the ground" : "gone") + ", picked " +
            std::to_string(server.LootPicked()) + ", monster at " + std::to_string(monster.x) + "," +
            std::to_string(monster.y) + " hp " + std::to_string(server.MonsterHp());
    const CPlayer* player = SampleRoadPlayer();
    CGameMode* game = SampleRoadGame();
    if (player && game) {
        const sample::SampleServer::Cell at = SampleRoadPlayerCell();
        seen += "; player at " + std::to_string(at.x) + "," + std::to_string(at.y) + " state " +
                std::to_string(player->m_state) + " order " + std::to_string(player->m_order) + " on " +
                std::to_string(player->m_orderTarget) + (game->IsPickupRequested(static_cast<int32_t>(
                                                             sample::SampleServer::kLootId))
                                                             ? ", pick-up asked"
                                                             : "");
    }
    const ActorPickEntry* pick = SampleRoadPickOf(g_actorPickTree, sample::SampleServer::kLootId);
    if (!pick) return seen + "; the loot is not drawn";
    // Far from it (it may lie behind the hut), the player first walks up to
    // the loot by a click on the ground beside it, on the player's side.
    CItem* item = game && game->m_world ? game->m_world->GetItem(sample::SampleServer::kLootId) : nullptr;
    if (item && player) {
        int32_t itemX = 0, itemY = 0;
        game->WorldToCell(item->m_pos.x, item->m_pos.z, itemX, itemY);
        const sample::SampleServer::Cell at = SampleRoadPlayerCell();
        seen += "; loot on " + std::to_string(itemX) + "," + std::to_string(itemY);
        if (std::max(std::abs(at.x - itemX), std::abs(at.y - itemY)) > 1) {
            const int besideX = itemX + (at.x > itemX) - (at.x < itemX), besideY = itemY + (at.y > itemY) - (at.y < itemY);
            ScenarioClickToward(besideX, besideY);
            return seen + ", walking up to it";
        }
    }
    seen += "; loot box " + std::to_string(static_cast<int>(pick->left)) + "," +
            std::to_string(static_cast<int>(pick->top)) + " to " + std::to_string(static_cast<int>(pick->right)) +
            "," + std::to_string(static_cast<int>(pick->bottom));
    // From the box's middle outward, so the click lands on the item itself
    // whenever nothing covers it.
    const float cx = (pick->left + pick->right) / 2, cy = (pick->top + pick->bottom) / 2;
    std::optional<std::pair<float, float>> best;
    float bestDistance = 0.0f;
    uint32_t cover = 0;
    for (float y = pick->top + 2; y < pick->bottom - 1; y += 3)
        for (float x = pick->left + 2; x < pick->right - 1; x += 3) {
            const ActorPickEntry* under = g_actorPickTree.Find(x, y);
            if (!under || under->objectId != sample::SampleServer::kLootId) {
                if (under) cover = under->objectId;
                continue;
            }
            const float distance = std::hypot(x - cx, y - cy);
            if (best && distance >= bestDistance) continue;
            best = std::make_pair(x, y);
            bestDistance = distance;
        }
    if (cover) seen += ", partly under object " + std::to_string(cover);
    if (!best) return seen + "; no point of it is free: no click";
    ScenarioDriver::Click(static_cast<int>(best->first), static_cast<int>(best->second));
    return seen + "; clicked at " + std::to_string(static_cast<int>(best->first)) + "," +
           std::to_string(static_cast<int>(best->second));
}

// What the first blows of the fight showed, each noted in the frame it was
// on the screen (a number over the player lasts about a second): the
// monster's HP bar under it lower than whole, a damage number of the
// monster's blow over the player, and the player's HP below what it entered
// the map with, in the basic information panel's line.
struct SampleRoadBlows {
    int32_t monsterBar = -1;
    bool numberOverPlayer = false;
    std::string hpLine;

    void Watch() {
        const CGameActor* monster = SampleRoadMonster();
        if (monster && monster->m_hpGauge && monster->m_hpGauge->GetShow() && monster->GetGaugeHp() > 0 &&
            monster->GetGaugeHp() < static_cast<int32_t>(sample::SampleServer::kMonsterHp))
            monsterBar = monster->GetGaugeHp();
        if (const CPlayer* player = SampleRoadPlayer())
            for (const CMsgEffect* object : player->GetAttachedObjects())
                numberOverPlayer = numberOverPlayer || (object && static_cast<uint32_t>(object->m_value) == kRed);
        const CClientData* data = InstanceCClientData();
        UIBasicInfoWnd* basic = SampleRoadBasicInfo();
        if (data && basic && data->m_hp > 0 && data->m_hp < sample::SampleServer::kPlayerStartHp) {
            const std::string line = basic->GetHpLine();
            if (line.find(std::to_string(data->m_hp) + " / ") != std::string::npos) hpLine = line;
        }
    }
    bool AllSeen() const { return monsterBar > 0 && numberOverPlayer && !hpLine.empty(); }
    std::string Seen() const {
        return "monster's bar " + std::to_string(monsterBar) + (numberOverPlayer ? ", a number over the player" : "") +
               ", HP line \"" + hpLine + "\"";
    }
    // The colour of the numbers of blows the player takes.
    static constexpr uint32_t kRed = 0xFFFF0000u;
};

// The striking skill on the monster: F3 readies it from the shortcut bar,
// then a click on the monster aims it. Noted in the frames they show: the
// scripts' flash and red cut on the monster and its HP bar at most what the
// skill's blow left of it.
struct SampleRoadSkillStrike {
    bool flashOnMonster = false;
    bool cutOnMonster = false;
    int32_t monsterBar = -1;
    int keys = 0, clicks = 0;

    void Aim() {
        CGameMode* game = SampleRoadGame();
        if (!game) return;
        if (game->m_skillTarget.useKind == 0) {
            ++keys;
            ScenarioDriver::PressKey(SDLK_F3, SDL_SCANCODE_F3);
            return;
        }
        const ActorPickEntry* pick = SampleRoadPickOf(g_actorPickTree, sample::SampleServer::kMonsterId);
        if (!pick) return;
        ++clicks;
        ScenarioDriver::Click(static_cast<int>((pick->left + pick->right) / 2),
                              static_cast<int>((pick->top + pick->bottom) / 2));
    }
    bool Struck(const sample::SampleServer& server) {
        const CGameActor* monster = SampleRoadMonster();
        if (server.SkillBlows() == 0 || !monster) return false;
        flashOnMonster = flashOnMonster || monster->HasEffect(sample::kSampleStrikeEffect);
        cutOnMonster = cutOnMonster || monster->HasEffect(sample::kSampleStrikeCutEffect);
        const int32_t bar = monster->GetGaugeHp();
        if (bar >= 0 && bar <= static_cast<int32_t>(sample::SampleServer::kMonsterHp) - sample::SampleServer::kSkillBlow)
            monsterBar = bar;
        return flashOnMonster && cutOnMonster && monsterBar >= 0;
    }
    std::string Seen(const sample::SampleServer& server) const {
        return "F3 " + std::to_string(keys) + " times, " + std::to_string(clicks) + " clicks on the monster; " +
               std::to_string(server.SkillBlows()) + " skill blows heard" + (flashOnMonster ? ", the flash seen" : "") +
               (cutOnMonster ? ", the cut seen" : "") + ", monster's bar " + std::to_string(monsterBar);
    }
};

// The lines of every chat tab that tell of the player's own blows.
std::vector<std::string> SampleRoadBlowLines() {
    std::vector<std::string> lines;
    const UINewChatWnd* chat = testsupport::ChatWindow();
    if (!chat) return lines;
    for (const auto& box : chat->GetTabBoxes())
        for (int32_t i = 0; box && i < box->GetItemCount(); ++i)
            if (box->GetItem(i).rfind("You hit ", 0) == 0) lines.push_back(box->GetItem(i));
    return lines;
}

void SampleRoadPrintScreen() { ScenarioDriver::PressKey(SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN); }

using SampleRoadUntil = ScenarioUntil;

// The map the client stands on.
std::string SampleRoadMapName() {
    const CClientData* data = InstanceCClientData();
    return data ? data->m_mapName : std::string();
}

// A click on a button of the menu bar under the basic information panel; a
// window over the button is closed first with Esc, as a player would.
// What the last try saw, for a failure.
std::string g_sampleRoadMenuSeen;

void SampleRoadClickMenuButton(int32_t control) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* bar = windows ? windows->GetWindow(UIButtonsOfBasicWnd::kWindowId) : nullptr;
    g_sampleRoadMenuSeen = !bar ? "no menu bar" : !bar->GetShow() ? "the menu bar hidden" : "";
    if (!bar) return;
    // The bar shows under the full panel only: the panel's size button opens it.
    UIBasicInfoWnd* basic = SampleRoadBasicInfo();
    if (!bar->GetShow() && basic && basic->GetHeight() != UIBasicInfoWnd::kFullHeight) {
        const auto [x, y] = SampleRoadScreenPoint(basic, basic->GetWidth() - 9, 8);
        ScenarioDriver::Click(x, y);
        return;
    }
    if (!bar->GetShow()) return;
    auto* button = static_cast<UIButtonsOfBasicWnd*>(bar)->GetButton(control);
    if (!button || button->GetWidth() <= 0) {
        g_sampleRoadMenuSeen = "no button " + std::to_string(control);
        return;
    }
    const auto [x, y] = SampleRoadScreenPoint(button, button->GetWidth() / 2, button->GetHeight() / 2);
    const UIWindow* under = windows->GetWindowAt(x, y);
    const UIWindow* focus = windows->GetFocus();
    g_sampleRoadMenuSeen = "button at " + std::to_string(x) + "," + std::to_string(y) + " under window " +
                           (under ? std::to_string(under->GetId()) : std::string("none")) + ", focus " +
                           (focus ? std::to_string(focus->GetId()) : std::string("none"));
    if (under && under != bar && !under->IsChildOf(bar)) {
        ScenarioDriver::PressKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
        return;
    }
    ScenarioDriver::Click(x, y);
}

// The tunics in a list of items.
template <class Items>
int32_t SampleRoadTunicsIn(const Items& items) {
    return static_cast<int32_t>(std::count_if(items.begin(), items.end(), [](const ITEM_RECORD& item) {
        return item.GetItemId() == static_cast<int32_t>(sample::kTunicItem);
    }));
}

// The tunics in the bag (the one the server gave and the monster's loot).
int32_t SampleRoadTunics() {
    const CClientData* data = InstanceCClientData();
    return data ? SampleRoadTunicsIn(data->m_inventory) : 0;
}

// A screen point a little inside the bag's first cell that shows the item;
// nullopt when no cell does.
std::optional<std::pair<int, int>> SampleRoadBagCellOf(const UIItemWnd* bag, uint32_t itemId) {
    if (!bag) return std::nullopt;
    for (int32_t y = 0; y < bag->GetHeight(); y += 4)
        for (int32_t x = 0; x < bag->GetWidth(); x += 4)
            if (bag->GetItemAt(x, y).GetItemId() == static_cast<int32_t>(itemId))
                return SampleRoadScreenPoint(bag, x + 8, y + 8);
    return std::nullopt;
}

// A double-click where `where` says, again a while later until the step
// is over: the second click comes once the program has seen the first
// (its frames read the mouse), well within the mouse's double-click time.
struct SampleRoadDoubleClick {
    using Clock = std::chrono::steady_clock;
    std::function<std::optional<std::pair<int, int>>()> where;
    int clicks = 0;
    Clock::time_point last{};
    void operator()() {
        const auto since = Clock::now() - last;
        if (clicks == 1 && since < std::chrono::milliseconds(150)) return;
        if (clicks == 2 && since < std::chrono::milliseconds(2500)) return;  // the answer, or the equip wait
        const std::optional<std::pair<int, int>> at = where();
        if (!at) return;
        ScenarioDriver::Click(at->first, at->second);
        clicks = clicks == 1 ? 2 : 1;
        last = Clock::now();
    }
};

int32_t SampleRoadPotions() {
    const CClientData* data = InstanceCClientData();
    return data ? data->FindInventoryItemByItemId(static_cast<int32_t>(sample::kPotionItem), true).count : 0;
}

// The quest window through the menu icon bar, as a player reaches it. The
// bar shows one button at a time: folded, its header (the menu-new one while
// an icon carries a mark), unfolded, the quest icon among the others. The
// menu bar of the full panel lies over the folded bar's header, so the panel
// folds first; another window over the button is closed by its close button
// (Esc where it has none). What the last try saw, for a failure.
std::string g_sampleRoadQuestsSeen;
constexpr int32_t kSampleRoadQuestIcon = 345;

void SampleRoadTowardQuests() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    auto* bar = windows ? dynamic_cast<UIMenuIconWnd*>(windows->GetWindow(UIMenuIconWnd::kWindowId)) : nullptr;
    g_sampleRoadQuestsSeen = bar ? "" : "no menu icon bar";
    if (!bar) return;
    const UIWindow* button = UIMenuIconWnd::IsExpanded() ? bar->GetIcon(kSampleRoadQuestIcon)
                             : bar->GetMarked().empty()  ? bar->GetMenuButton()
                                                         : bar->GetMenuNewButton();
    if (!button || button->GetWidth() <= 0) {
        g_sampleRoadQuestsSeen = "no button to click";
        return;
    }
    const auto [x, y] = SampleRoadScreenPoint(button, button->GetWidth() / 2, button->GetHeight() / 2);
    const UIWindow* under = windows->GetWindowAt(x, y);
    const UIWindow* top = under;
    while (top && top->GetParent()) top = top->GetParent();
    const std::string part = under == bar->GetMenuButton()      ? "its menu button"
                             : under == bar->GetMenuNewButton() ? "its menu-new button"
                             : under == bar->GetCloseButton()   ? "its close button"
                             : under == bar                     ? "the bar"
                             : under                            ? "control " + std::to_string(under->GetId())
                                                                : "nothing";
    g_sampleRoadQuestsSeen = std::string(UIMenuIconWnd::IsExpanded() ? "quest icon" : "header") + " at " +
                             std::to_string(x) + "," + std::to_string(y) + " under window " +
                             (top ? std::to_string(top->GetId()) : std::string("none")) + " (" + part + "), " +
                             std::to_string(bar->GetMarked().size()) + " marks";
    // Either header button unfolds the bar.
    if (under == button || (top == bar && under != bar && !UIMenuIconWnd::IsExpanded())) {
        ScenarioDriver::Click(x, y);
        return;
    }
    if (!top || top == bar) return;
    UIBasicInfoWnd* basic = SampleRoadBasicInfo();
    if (top->GetId() == UIButtonsOfBasicWnd::kWindowId) {
        if (basic && basic->GetHeight() == UIBasicInfoWnd::kFullHeight) {
            const auto [sx, sy] = SampleRoadScreenPoint(basic, basic->GetWidth() - 9, 8);
            ScenarioDriver::Click(sx, sy);
        }
        return;
    }
    for (const auto& child : top->Children())
        if (child->GetId() == static_cast<uint32_t>(UIFrameWnd::kCloseButtonId) && child->GetShow()) {
            SampleRoadClickControl(top, UIFrameWnd::kCloseButtonId);
            return;
        }
    ScenarioDriver::PressKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
}

// Back as before: the quest window closed, the icons folded, the panel full.
bool SampleRoadQuestsPutAway() {
    const UIBasicInfoWnd* basic = SampleRoadBasicInfo();
    return !SampleRoadWindow<UIVessaQuestWnd>(UIVessaQuestWnd::kWindowId) && !UIMenuIconWnd::IsExpanded() && basic &&
           basic->GetHeight() == UIBasicInfoWnd::kFullHeight;
}

void SampleRoadPutQuestsAway() {
    if (const auto* quests = SampleRoadWindow<UIVessaQuestWnd>(UIVessaQuestWnd::kWindowId)) {
        SampleRoadClickControl(quests, UIFrameWnd::kCloseButtonId);
    } else if (const auto* bar = SampleRoadWindow<UIMenuIconWnd>(UIMenuIconWnd::kWindowId);
               bar && UIMenuIconWnd::IsExpanded()) {
        SampleRoadClickControl(bar, UIMenuIconWnd::kCloseButton);
    } else if (UIBasicInfoWnd* basic = SampleRoadBasicInfo()) {
        const auto [x, y] = SampleRoadScreenPoint(basic, basic->GetWidth() - 9, 8);
        ScenarioDriver::Click(x, y);
    }
}

// What the player says: capitals, a comma and a question mark, with its
// first word typed before any space.
constexpr const char* kSampleRoadLine = "Hello, is anyone here?";
// What the player whispers to the account's other character.
constexpr const char* kSampleRoadWhisper = "Are you out in the field?";

using SampleRoadTokenPort = ScenarioTokenPort;

}  // namespace

TEST(SampleRoad, FromTheLoginWindowOntoTheSampleMapForAWalkAndAChat) {
    if (!UseRealDisplay()) GTEST_SKIP() << "no display to draw on (run under Xvfb)";
    ScopedLeakCheckOff mesaKeepsItsMemory;
    const fs::path output = fs::current_path() / "sampleroad";
    ClientRun run;
    sample::SampleServer server(sample::SampleServer::Options{});
    const sample::SampleServer::Ports ports = server.Listening();
    SampleRoadTokenPort tokenPort(ports.altLogin);
    std::string error;
    ASSERT_TRUE(sample::WriteSampleWorld(run.dir.Path(), ports.account, &error)) << error;

    std::vector<uint32_t> standing, walked;
    sample::SampleServer::Cell asked{-1, -1}, walkedTo{-1, -1};
    std::chrono::steady_clock::time_point shown;
    std::string serverLine, startCaption;
    SampleRoadLook firstSlot, secondSlot;
    // The least of the player's tunic, hair and cap seen while it walks, and in
    // each of the eight directions it is then turned to.
    SampleRoadLook walking{~size_t{0}, ~size_t{0}, ~size_t{0}, 0, ~size_t{0}, 0};
    std::vector<SampleRoadLook> facing(8);
    int facingNow = 0, facingFrames = 0;
    std::string playerBody, monsterSprite, npcSprite;
    // The loading pictures the sample world offers and how far the map entry took them.
    size_t loadingPictures = 0;
    int32_t loadingTurn = 0;
    std::vector<std::string> chatLines;
    std::vector<std::string> blowLines;  // the chat's lines of the player's blows, after the fight
    size_t swordIcon = 0;
    std::string hpLine;
    size_t barPixels = 0;
    std::vector<std::string> statTexts;
    size_t statusTitle = 0;
    SampleRoadFight fight;
    SampleRoadBlows blows;
    SampleRoadSkillStrike skillStrike;
    int32_t hpNow = -1;  // the server's HP of the character when the panel showed it
    float glowScale = 0.0f;
    bool monsterBack = false;
    std::string whisperSeen;  // what the whisper step last saw, for a failure
    std::string lootSeen;     // what the loot's pick-up last saw, for a failure
    std::string npcGreeting, cartTotal;
    std::string storageSeen;  // the storage's name and how many entries its tab listed
    std::vector<std::string> npcSecondPage;
    // The talk's button and the menu's OK take one press in 300 ms: the road
    // presses the next only after a pause, as a player would.
    std::chrono::steady_clock::time_point npcPressed;
    const auto npcPressGapOver = [&npcPressed] {
        return std::chrono::steady_clock::now() - npcPressed > std::chrono::milliseconds(400);
    };
    std::string npcSeen;  // what the NPC step last saw, for a failure
    SampleRoadNpcWalk npcWalk;
    std::string tipTitle, worldName;
    std::string tipClickSeen;  // the window under the tip box's close button
    std::string swordClickSeen;  // the windows under the right clicks on the worn sword
    std::string boardsSeen;  // what the board step last saw, for a failure
    float zoomed = 1.0f;
    std::string minimapFacility, npcPortrait;
    int32_t skillPoints = -1;
    std::string skillTexts;  // the ids of placeholder texts the two windows show
    size_t skillRows = 0;
    int32_t swordInfo = 0;  // the item the information window showed
    // The whole road takes about a minute alone and several under a loaded
    // machine: the limit a step leaves room, and a step that hangs still ends
    // the road, with its account, before the test runner's own limit.
    ScenarioDriver road(std::chrono::seconds(240));
    // Each screen of the road is kept as the program's own screenshot.
    const fs::path runDir = run.dir.Path();
    auto keep = [&road, runDir, output](const std::string& name, std::function<void()> then) {
        road.Then("the " + name + " screenshot is written",
                  [runDir, output, name] { return SampleRoadKeepShot(runDir, output, name); }, std::move(then));
    };
    road.Then("the login window shows with the id field focused",
              [] { return SampleRoadLogin() && SampleRoadFocus() == SampleRoadLogin()->GetIdField(); },
              [&shown] {
                  shown = std::chrono::steady_clock::now();
                  // This player keeps the chat input line open (the chat on/off mode off).
                  InstanceUIWindowMgr()->m_changeChatMode = 0;
              });
    // The screen fades in for a quarter of a second first.
    road.Then("the login screen has faded in",
              [&shown] { return std::chrono::steady_clock::now() - shown > std::chrono::milliseconds(500); },
              SampleRoadPrintScreen);
    keep("login", [] { ScenarioDriver::TypeKeys(sample::kAccount); });
    road.Then("the id is typed", [] { return SampleRoadLogin()->GetIdField()->GetText() == sample::kAccount; },
              [] {
                  // Enter in the id field would connect: the player clicks the password field.
                  const UIWindow* field = SampleRoadLogin()->GetPasswordField();
                  const auto [x, y] = SampleRoadScreenPoint(field, 4, field->GetHeight() / 2);
                  ScenarioDriver::Click(x, y);
              });
    road.Then("a click moves the focus to the password field",
              [] { return SampleRoadFocus() == SampleRoadLogin()->GetPasswordField(); },
              [] { ScenarioDriver::TypeKeys(sample::kPassword); });
    road.Then("the password is typed",
              [] { return SampleRoadLogin()->GetPasswordField()->GetText() == sample::kPassword; },
              [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    // The sample's service type preselects no entry of a one-server list:
    // the user clicks the server, then presses Enter.
    road.Then("the server list shows the sample server",
              [] {
                  const UIServerListBox* list = SampleRoadServers();
                  return list && list->GetItemCount() == 1;
              },
              [&serverLine] {
                  serverLine = SampleRoadServers()->GetItem(0);
                  SampleRoadPrintScreen();
              });
    keep("servers", [] {
                  const UIServerListBox* list = SampleRoadServers();
                  const auto [x, y] = SampleRoadScreenPoint(list, 20, list->GetRowHeight() / 2);
                  ScenarioDriver::Click(x, y);
              });
    road.Then("a click selects the server", [] { return SampleRoadServers()->GetCurSel() == 0; },
              [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    road.Then("the character selection shows both sample characters",
              [] {
                  const UINewSelectCharWnd* select = SampleRoadCharacters();
                  return select && select->GetNameLabel(0) && select->GetNameLabel(1) &&
                         select->GetNameLabel(0)->GetText() == sample::kFirstCharacter &&
                         select->GetNameLabel(1)->GetText() == sample::kSecondCharacter;
              },
              [&startCaption] { startCaption = SampleRoadCharacters()->GetStartButton()->GetCaption(); });
    // The selection's backdrop, whose title the picture holds, is drawn at
    // the picture's own size: a texture shrunk by a lower texture detail
    // would draw it at a quarter, its title cut to strokes.
    std::string backdropSeen = "no backdrop texture";
    road.Then("the selection's backdrop is drawn at its picture's size",
              [&backdropSeen] {
                  const std::string path = controls::UIPath(UINewSelectCharWnd::kBackdrop);
                  // The picture's size is read first: making the texture
                  // hands the bitmap back to the resource manager.
                  const CBitmapRes* picture = controls::LoadBitmap(path);
                  if (!picture) return false;
                  const auto width = picture->m_width, height = picture->m_height;
                  const CTexture* texture = g_texMgr ? g_texMgr->GetTexture(path.c_str(), false, false) : nullptr;
                  if (!texture) return false;
                  backdropSeen = "picture " + std::to_string(width) + "x" + std::to_string(height) + ", drawn " +
                                 std::to_string(texture->m_usedWidth) + "x" + std::to_string(texture->m_usedHeight);
                  return texture->m_usedWidth == width && texture->m_usedHeight == height;
              },
              [] {});
    // The characters are drawn a few frames after their names show.
    road.Then("both characters show body, head and headgear",
              [&firstSlot, &secondSlot] {
                  const UIWindow* select = SampleRoadCharacters();
                  const auto [left, top] = SampleRoadScreenPoint(select, 0, 0);
                  const int right = left + select->GetWidth(), bottom = top + select->GetHeight();
                  firstSlot = SampleRoadLookIn(left, top, right, bottom, kSampleRoadFirst);
                  secondSlot = SampleRoadLookIn(left, top, right, bottom, kSampleRoadSecond);
                  return firstSlot.tunic > kSampleRoadWhole && firstSlot.hair > kSampleRoadWhole &&
                         secondSlot.tunic > kSampleRoadWhole && secondSlot.hair > kSampleRoadWhole &&
                         firstSlot.topGear > kSampleRoadWhole && firstSlot.midGear > kSampleRoadWhole &&
                         secondSlot.topGear > kSampleRoadWhole;
              },
              [] {
                  SampleRoadPrintScreen();
              });
    keep("characters", [] {
                  const UIWindow* slot = SampleRoadCharacters()->GetSlotButton(0);
                  const auto [x, y] = SampleRoadScreenPoint(slot, slot->GetWidth() / 2, slot->GetHeight() / 2);
                  ScenarioDriver::Click(x, y);
              });
    road.Then("a click on the first slot selects it", [] { return SampleRoadCharacters()->GetSelected() == 0; },
              [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    // The red potion's glow placed near the start is drawn by the effects pass.
    road.Then("the sample map's glow is drawn",
              [&glowScale] {
                  CEffectMgr* effects = InstanceCEffectMgr();
                  const auto* glow = effects ? dynamic_cast<CEZ2STREffect*>(
                                                   effects->FindEffect(CEffectMgr::kNoOwner, kMapStrEffectId))
                                             : nullptr;
                  if (!glow || !glow->m_strParticle) return false;
                  glowScale = glow->m_strParticle->m_scaleFactor;
                  return (glow->m_strParticle->m_renderFlags & CEZ2STRParticle::kLayerDrawnFlag) != 0;
              },
              [] {});
    // The smoke column and the magic floor off the road, as the map's effect
    // script tuned them: the smoke rises, the floor's circle is small.
    road.Then("the sample map's smoke column rises and its magic floor turns",
              [] {
                  CEffectMgr* effects = InstanceCEffectMgr();
                  const auto* smoke = effects ? dynamic_cast<const CEmitterEffect*>(effects->GetMapEffect(974, 0)) : nullptr;
                  const auto* floor = effects ? dynamic_cast<const CMagicFloorEffect*>(effects->GetMapEffect(1025, 0)) : nullptr;
                  if (!smoke || !floor || floor->GetCircle().empty()) return false;
                  return smoke->GetActivity().ActiveCount() > 0 && smoke->m_color[0] == sample::kSmokeGrey &&
                         floor->GetCircle()[0]->m_size == static_cast<float>(sample::kMagicFloorSize) &&
                         floor->GetCircle()[0]->m_age > 0;
              },
              [] {});
    // The first map of the run greets the player with a tip; its close button closes it.
    road.Then("the tip box shows a tip of the sample",
              [&tipTitle] {
                  auto* tips = dynamic_cast<UITipboxWnd*>(InstanceUIWindowMgr()->GetWindow(UITipboxWnd::kWindowId));
                  if (!tips || tips->PageViewer()->GetItemCount() == 0) return false;
                  tipTitle = tips->TitleLine(0)->GetText();
                  return true;
              },
              SampleRoadPrintScreen);
    keep("tips", [&tipClickSeen] {
        const UIWindow* tips = InstanceUIWindowMgr()->GetWindow(UITipboxWnd::kWindowId);
        const auto [x, y] = SampleRoadScreenPoint(tips, 415 + 30, 341 + 10);
        tipClickSeen = "clicked " + SampleRoadWindowAt(x, y);
        ScenarioDriver::Click(x, y);
    });
    road.Then("the tip box's close button closes it",
              [&tipClickSeen] {
                  const UIWindow* tips = InstanceUIWindowMgr()->GetWindow(UITipboxWnd::kWindowId);
                  if (!tips) return true;
                  const auto [x, y] = SampleRoadScreenPoint(tips, 415 + 30, 341 + 10);
                  tipClickSeen = tipClickSeen.substr(0, tipClickSeen.find("; now ")) + "; now " + SampleRoadWindowAt(x, y);
                  return false;
              },
              [] {});
    // The signboard over the potion shop and the bitmap board with the map's
    // name stand over their cells, drawn in their own colours; the flag waves.
    road.Then("the map's signboard and board are drawn over their cells",
              [&boardsSeen] {
                  CGameMode* game = SampleRoadGame();
                  if (!game || !game->m_world || !g_renderer) return false;
                  size_t drawn = 0, icons = 0;
                  std::string seen;
                  for (const auto& object : game->m_world->m_gameObjectList) {
                      if (auto* icon = dynamic_cast<CIcon*>(object.get())) icons += icon->GetSprRes() != nullptr;
                      auto* board = dynamic_cast<C3DCooRendering*>(object.get());
                      const UIWindow* window = board ? board->GetWindow() : nullptr;
                      if (!window) continue;
                      const uint32_t fill = board->GetKind() == C3DCooRendering::KIND_SIGNBOARD ? 0x3A2A1Au : 0x5A7A3Au;
                      const int left = std::max(0, window->GetX()), top = std::max(0, window->GetY());
                      const int right = std::min(g_renderer->m_width, window->GetX() + window->GetWidth());
                      const int bottom = std::min(g_renderer->m_height, window->GetY() + window->GetHeight());
                      if (right <= left || bottom <= top) continue;
                      const size_t filled = RealGlScene::CountNear(left, top, right, bottom, {fill})[0];
                      drawn += filled > 40;
                      seen += " kind " + std::to_string(board->GetKind()) + " at " + std::to_string(window->GetX()) +
                              "," + std::to_string(window->GetY()) + " fill " + std::to_string(filled);
                      if (const UIWindow* over = InstanceUIWindowMgr()->GetWindowAt(
                              window->GetX() + window->GetWidth() / 2, window->GetY() + window->GetHeight() / 2);
                          over && over != window && !over->IsChildOf(window))
                          seen += " under window " + std::to_string(over->GetId());
                      if (auto* sign = dynamic_cast<const CSignBoardWnd*>(window)) {
                          const std::string caption = sign->m_captionText ? sign->m_captionText->GetText() : "";
                          drawn += caption == sample::kSignBoardCaption;
                          seen += " caption \"" + caption + "\"";
                      }
                  }
                  boardsSeen = std::to_string(drawn) + " of 3 board checks, " + std::to_string(icons) + " flag;" + seen;
                  return drawn == 3 && icons == 1;
              },
              [] {});
    road.Then("the player stands on the sample map with the monster and the NPC in view",
              [&server] {
                  CGameMode* game = SampleRoadGame();
                  return server.InMap() && SampleRoadPlayer() && game->m_world->GetActor(sample::SampleServer::kMonsterId) &&
                         game->m_world->GetActor(sample::SampleServer::kNpcId) &&
                         SampleRoadPlayerCell() == sample::SampleServer::Cell{sample::kStartX, sample::kStartY};
              },
              [&standing, &playerBody, &monsterSprite, &npcSprite, &loadingPictures, &loadingTurn] {
                  CWorld* world = SampleRoadGame()->m_world;
                  loadingPictures = g_loadingScreens.size();
                  loadingTurn = LoadingScreenTurn;
                  playerBody = SampleRoadSpriteFile(SampleRoadPlayer()->GetLayerSpr(0));
                  monsterSprite = SampleRoadSpriteFile(world->GetActor(sample::SampleServer::kMonsterId)->GetSprRes());
                  npcSprite = SampleRoadSpriteFile(world->GetActor(sample::SampleServer::kNpcId)->GetSprRes());
                  standing = SampleRoadPixels();
                  // A click on the ground below the player: it walks toward the camera.
                  ScenarioDriver::Click(g_renderer->m_width / 2, g_renderer->m_height / 2 + 120);
              });
    // The click took the focus from the chat line: the player gives it back
    // with Enter, with no click on the line, and types at once.
    road.Then("the server hears the walk request", [&server] { return !server.WalkRequests().empty(); },
              [&server, &asked] {
                  asked = server.WalkRequests().front();
                  ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
              });
    road.Then("Enter gives the chat line the focus",
              [] { return SampleRoadFocus() == testsupport::ChatWindow()->GetChatLine(); },
              [] { ScenarioDriver::TypeKeys(kSampleRoadLine); });
    road.Then("the line is typed whole",
              [] { return testsupport::ChatWindow()->GetChatLine()->GetText() == kSampleRoadLine; }, [] {});
    // Every frame of the walk shows the player's body and head.
    road.Then("the player walks to the asked cell",
              [&asked, &walking] {
                  const SampleRoadLook now = SampleRoadPlayerLook();
                  walking.tunic = std::min(walking.tunic, now.tunic);
                  walking.hair = std::min(walking.hair, now.hair);
                  walking.legs = std::min(walking.legs, now.legs);
                  walking.topGear = std::min(walking.topGear, now.topGear);
                  walking.robe = std::max(walking.robe, now.robe);
                  return SampleRoadPlayerCell() == asked;
              },
              [&walked, &server, &walkedTo] {
                  walkedTo = server.PlayerCell();
                  walked = SampleRoadPixels();
                  SampleRoadPrintScreen();
              });
    // Standing, the player is turned through the eight directions; each is
    // looked at after a few frames.
    road.Then("the player has faced every direction",
              [&facing, &facingNow, &facingFrames] {
                  CPc* player = SampleRoadPlayer();
                  if (facingNow < 8) {
                      // The player turns as the program turns it: by its facing
                      // angle, whose action the next frame takes.
                      player->m_dirAngle = SampleRoadAngleOf(*player, facingNow);
                      player->m_curAction = player->m_baseAction + facingNow;
                      player->m_curMotion = 0;
                      if (++facingFrames == 4) {
                          facing[static_cast<size_t>(facingNow)] = SampleRoadPlayerLook();
                          ++facingNow;
                          facingFrames = 0;
                      }
                  }
                  return facingNow == 8;
              },
              [] {});
    keep("map", [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    const std::string spoken = std::string(sample::kFirstCharacter) + " : " + kSampleRoadLine;
    road.Then("the echoed line shows in the chat window and the player's balloon",
              [spoken] {
                  return testsupport::ChatWindowShows(spoken, 0x00FF00) && testsupport::PlayerBalloonText() == spoken;
              },
              [&chatLines] {
                  chatLines = testsupport::ChatWindowLines();
                  SampleRoadPrintScreen();
              });
    // The sample server's items came with the map: the potions and the tunic
    // in the bag, the sword in the hand, which the equipment window shows.
    road.Then("the potions and the tunic are in the bag and the sword is worn",
              [] { return SampleRoadHasSampleItems(); }, [] {});
    // The basic information strip's size button opens its full panel: the
    // character's numbers the map server sent after the map was loaded, with
    // the HP and SP bars.
    keep("chat", [] {});
    // The player strikes the monster by clicks on it; the server answers each
    // blow with the monster's HP and its blow back until it falls. The first
    // blows show the monster's HP bar falling, the numbers of its blows over
    // the player and the player's HP falling in the basic information panel.
    road.Then("the monster's HP bar falls as it is hit and its blows back cost the player HP",
              [&fight, &server, &blows] {
                  blows.Watch();
                  if (blows.AllSeen()) return true;
                  fight.StrikeUntilDown(server);
                  return false;
              },
              SampleRoadPrintScreen);
    keep("blows", [] {});
    road.Then("the player strikes the monster until it falls",
              [&fight, &server] { return fight.StrikeUntilDown(server); }, SampleRoadPrintScreen);
    keep("fight", [] {});
    // The fallen monster's loot lies where it fell; a click on it walks the
    // player there and picks it up into the bag.
    SampleRoadUntil lootPicked{[&server] { return server.LootPicked() > 0 && SampleRoadTunics() == 2; },
                               [&server, &lootSeen] { lootSeen = SampleRoadClickLoot(server); }};
    road.Then("the monster's loot lies where it fell",
              [&server] {
                  return server.LootOnGround() && SampleRoadPickOf(g_actorPickTree, sample::SampleServer::kLootId);
              },
              SampleRoadPrintScreen);
    // The blows' chat lines so far: the last one came before the fall.
    keep("loot", [&blowLines] { blowLines = SampleRoadBlowLines(); });
    road.Then("a click on the loot picks it up into the bag", std::ref(lootPicked), SampleRoadPrintScreen);
    keep("pickup", [] {});
    road.Then("the monster comes back whole",
              [&server, &monsterBack] {
                  const CGameActor* monster = SampleRoadMonster();
                  monsterBack =
                      server.MonsterHp() == sample::SampleServer::kMonsterHp && monster && monster->m_state != 3;
                  return monsterBack;
              },
              [] {});
    // The striking skill from the shortcut bar's hot key, aimed by a click on
    // the monster come back: its flash on the monster and its HP bar lower.
    SampleRoadUntil struck{[&skillStrike, &server] { return skillStrike.Struck(server); },
                           [&skillStrike] { skillStrike.Aim(); }};
    road.Then("F3 and a click on the monster strike it with the skill, its flash on the monster", std::ref(struck),
              SampleRoadPrintScreen);
    keep("skill", [] {});
    // As the strike lands the server puts its star of slashes on the player:
    // eight slashes fly out from the player and show.
    road.Then("the strike's star of eight slashes flies out from the player", [] {
        const CPlayer* player = SampleRoadPlayer();
        if (!player) return false;
        for (CTevEffect* star : player->GetAttachedEffects()) {
            if (!star || star->GetEffectId() != sample::kSampleStrikeStarEffect) continue;
            size_t showing = 0;
            for (const CEffectPrim* slash : star->GetPrimList())
                if (slash && slash->m_primId == 92 && slash->m_images[0].alpha > 0) ++showing;
            if (showing == 8) return true;
        }
        return false;
    }, SampleRoadPrintScreen);
    keep("slashstar", [] {});
    // The basic information panel in its full form (its size button opens it
    // where it shows as the strip): the HP the monster's blows left, and the
    // bars. The size button then turns it back to the strip.
    const auto clickPanelSize = [] {
        const UIWindow* basic = SampleRoadBasicInfo();
        if (!basic) return;
        const auto [x, y] = SampleRoadScreenPoint(basic, basic->GetWidth() - 9, 8);
        ScenarioDriver::Click(x, y);
    };
    // The strip's title takes a double click (two clicks a few frames apart,
    // above its name): the full panel opens. Should it not, the size button
    // does after three tries, and the road's account says so.
    int titleSecondClick = -1, titleTries = 0;
    bool panelByDoubleClick = false;
    const auto clickTitle = [] {
        const UIWindow* basic = SampleRoadBasicInfo();
        if (!basic) return;
        const auto [x, y] = SampleRoadScreenPoint(basic, basic->GetWidth() / 2, 1);
        ScenarioDriver::Click(x, y);
    };
    SampleRoadUntil fullPanel{[&hpLine, &barPixels, &hpNow, &server, &titleSecondClick, &titleTries,
                               &panelByDoubleClick, clickTitle] {
                                  if (titleSecondClick >= 0 && ++titleSecondClick == 3) {
                                      clickTitle();
                                      titleSecondClick = -1;
                                  }
                                  UIBasicInfoWnd* basic = SampleRoadBasicInfo();
                                  if (basic && basic->GetHeight() == UIBasicInfoWnd::kFullHeight && titleTries > 0 &&
                                      titleTries <= 3)
                                      panelByDoubleClick = true;
                                  if (!basic || basic->GetHeight() != UIBasicInfoWnd::kFullHeight) return false;
                                  hpLine = basic->GetHpLine();
                                  hpNow = server.PlayerHp();
                                  if (hpLine.find(std::to_string(hpNow) + " / ") == std::string::npos) return false;
                                  const auto [left, top] = SampleRoadScreenPoint(basic, 0, 0);
                                  barPixels = RealGlScene::CountNear(left, top, left + basic->GetWidth(),
                                                                     top + basic->GetHeight(),
                                                                     {sample::kSampleBarBlue})[0];
                                  return barPixels > 0;
                              },
                              [clickPanelSize, clickTitle, &titleSecondClick, &titleTries] {
                                  const UIWindow* basic = SampleRoadBasicInfo();
                                  if (!basic || basic->GetHeight() == UIBasicInfoWnd::kFullHeight) return;
                                  if (++titleTries <= 3) {
                                      clickTitle();
                                      titleSecondClick = 0;
                                  } else {
                                      clickPanelSize();
                                  }
                              }};
    road.Then("the basic information panel shows the character's HP and its bars", std::ref(fullPanel),
              SampleRoadPrintScreen);
    // Alt+Q, the sample's equipment key, opens the equipment window.
    keep("status", [clickPanelSize] {
        clickPanelSize();
        ScenarioDriver::PressKeyWithAlt(SDLK_q, SDL_SCANCODE_Q);
    });
    road.Then("the equipment window shows the sword's icon",
              [&swordIcon] {
                  const UIWindow* equipment = InstanceUIWindowMgr()->GetWindow(UIEquipWnd::kOwnWindowId);
                  if (!equipment) return false;
                  const auto [left, top] = SampleRoadScreenPoint(equipment, 0, 0);
                  swordIcon = RealGlScene::CountNear(left, top, left + equipment->GetWidth(),
                                                     top + equipment->GetHeight(), {sample::kSwordIcon})[0];
                  return swordIcon > kSampleRoadWhole;
              },
              [] {
                  ScenarioDriver::ReleaseModifiers();
                  SampleRoadPrintScreen();
              });
    // A right click on the worn sword's row opens its information window.
    // Should the window not come (the click taken by another window), the
    // click is given again, and the road's account says what it reached.
    const auto rightClickSword = [&swordClickSeen] {
        auto* equipment = SampleRoadWindow<UIEquipWnd>(UIEquipWnd::kOwnWindowId);
        swordClickSeen += equipment ? "" : "no equipment window; ";
        for (int32_t row = 0; equipment && row < 5; ++row) {
            const int32_t y = 37 + 26 * row + 13;
            if (equipment->GetItemAtPosition(equipment->HitTestRow(50, y)).GetItemId() !=
                static_cast<int32_t>(sample::kSwordItem))
                continue;
            const auto [x, screenY] = SampleRoadScreenPoint(equipment, 50, y);
            swordClickSeen += "row " + std::to_string(row) + " " + SampleRoadWindowAt(x, screenY) + "; ";
            ScenarioDriver::RightClick(x, screenY);
        }
    };
    keep("equipment", [] {});
    SampleRoadUntil swordShown{[&swordInfo] {
                                   auto* info = SampleRoadWindow<UIItemCollectionWnd>(UIItemCollectionWnd::kWindowId);
                                   if (!info) return false;
                                   swordInfo = info->GetShownItem().GetItemId();
                                   return swordInfo == static_cast<int32_t>(sample::kSwordItem);
                               },
                               rightClickSword};
    road.Then("the sword's information window shows it", std::ref(swordShown), SampleRoadPrintScreen);
    // Alt+A, the sample's status key, opens the status window with the
    // character's stats the server sent.
    keep("iteminfo", [] {
        InstanceUIWindowMgr()->DeleteWindow(UIItemCollectionWnd::kWindowId);
        ScenarioDriver::PressKeyWithAlt(SDLK_a, SDL_SCANCODE_A);
    });
    road.Then("Alt+A opens the status window with the character's stats",
              [&statTexts, &statusTitle] {
                  auto* status = dynamic_cast<UIStatusWnd*>(InstanceUIWindowMgr()->GetWindow(UIStatusWnd::kWindowId));
                  if (!status) return false;
                  statTexts.clear();
                  for (int32_t stat = 0; stat < 6; ++stat) statTexts.push_back(status->GetValueText(stat));
                  const auto [left, top] = SampleRoadScreenPoint(status, 0, 0);
                  statusTitle = RealGlScene::CountNear(left, top, left + status->GetWidth(), top + UIStatusWnd::kBodyTop,
                                                       {sample::kSampleTitleStrip})[0];
                  // Until the window has faded in and its title strip shows whole.
                  return statusTitle > static_cast<size_t>(UIStatusWnd::kWidth) * 8;
              },
              [] {
                  ScenarioDriver::ReleaseModifiers();
                  SampleRoadPrintScreen();
              });
    // A whisper to the account's other character: her name in the whisper
    // field, the line in the chat line; she answers in a window of her own.
    keep("statuswindow", [] {
        const UIWindow* field = testsupport::ChatWindow()->GetWhisperField();
        const auto [x, y] = SampleRoadScreenPoint(field, 10, field->GetHeight() / 2);
        ScenarioDriver::Click(x, y);
    });
    road.Then("the whisper field takes the name",
              [] { return SampleRoadFocus() == testsupport::ChatWindow()->GetWhisperField(); },
              [] { ScenarioDriver::TypeKeys(sample::kSecondCharacter); });
    road.Then("the name is typed and the chat line clicked",
              [] { return testsupport::ChatWindow()->GetWhisperField()->GetText() == sample::kSecondCharacter; },
              [] {
                  const UIWindow* line = testsupport::ChatWindow()->GetChatLine();
                  const auto [x, y] = SampleRoadScreenPoint(line, 20, line->GetHeight() / 2);
                  ScenarioDriver::Click(x, y);
              });
    road.Then("the chat line takes the whisper",
              [] { return SampleRoadFocus() == testsupport::ChatWindow()->GetChatLine(); },
              [] { ScenarioDriver::TypeKeys(kSampleRoadWhisper); });
    road.Then("the whisper is typed",
              [] { return testsupport::ChatWindow()->GetChatLine()->GetText() == kSampleRoadWhisper; },
              [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    // Her window, opened for the line sent, holds it and her answer.
    const std::vector<std::string> herLines = {
        std::string(sample::kFirstCharacter) + " : " + kSampleRoadWhisper,
        std::string(sample::kSecondCharacter) + " : " + sample::SampleServer::kWhisperAnswer};
    road.Then("the sent whisper and her answer show in her whisper window",
              [herLines, &whisperSeen] {
                  UIWindowMgr* windows = InstanceUIWindowMgr();
                  auto* whisper = windows ? dynamic_cast<UIWhisperWnd*>(windows->FindWhisperWnd(sample::kSecondCharacter))
                                          : nullptr;
                  whisperSeen = "chat window:";
                  for (const std::string& line : testsupport::ChatWindowLines()) whisperSeen += " [" + line + "]";
                  whisperSeen += whisper ? "; her window:" : "; no window of hers";
                  if (whisper)
                      for (const std::string& line : whisper->GetHistory()->GetSourceLines())
                          whisperSeen += " [" + line + "]";
                  return whisper && whisper->GetHistory()->GetSourceLines() == herLines;
              },
              SampleRoadPrintScreen);
    // The NPC: a click on it starts its talk; "Buy" opens its shop, three
    // potions are dragged into the cart and bought. The windows of the steps
    // before are put away so that none covers the NPC.
    keep("whisper", [] {
        UIWindowMgr* windows = InstanceUIWindowMgr();
        windows->DeleteWindow(UIEquipWnd::kOwnWindowId);
        windows->DeleteWindow(UIStatusWnd::kWindowId);
        if (UIWindow* whisper = windows->FindWhisperWnd(sample::kSecondCharacter)) windows->PostDelete(whisper);
    });
    // The chat window's tabs: the player adds a tab from the title strip,
    // tears it off into a window of its own and puts it back, by clicks.
    road.Then("the chat window's title strip offers its tab buttons",
              [] {
                  const UINewChatWnd* chat = testsupport::ChatWindow();
                  return chat && chat->GetLineCount() > 0 && chat->GetTabBoxes().size() == 2;
              },
              [] { SampleRoadClickControl(testsupport::ChatWindow(), UINewChatWnd::kAddTabId); });
    road.Then("a third tab is added and shown",
              [] {
                  const UINewChatWnd* chat = testsupport::ChatWindow();
                  return chat->GetTabBoxes().size() == 3 && chat->GetCurrentTab() == 2;
              },
              SampleRoadPrintScreen);
    keep("chattab", [] { SampleRoadClickControl(testsupport::ChatWindow(), UINewChatWnd::kOptionsId); });
    road.Then("the tab options window shows the new tab's kinds",
              [] {
                  auto* options = SampleRoadWindow<UIBattleMsgOptionWnd>(UIBattleMsgOptionWnd::kWindowId);
                  return options && options->GetTabIndex() == 2 && options->ShowsMainTab();
              },
              SampleRoadPrintScreen);
    // The options button again closes the window; then the tab is torn off.
    keep("chatoptions", [] { SampleRoadClickControl(testsupport::ChatWindow(), UINewChatWnd::kOptionsId); });
    road.Then("the tab options window is closed",
              [] { return SampleRoadWindow<UIWindow>(UIBattleMsgOptionWnd::kWindowId) == nullptr; },
              [] { SampleRoadClickControl(testsupport::ChatWindow(), UINewChatWnd::kTearOffId); });
    road.Then("the new tab hangs in a window of its own",
              [] {
                  auto* tab = dynamic_cast<UISubChatHisWnd*>(InstanceUIWindowMgr()->GetSubChatWnd(0));
                  return tab && tab->GetName() == "NewTab_3" && testsupport::ChatWindow()->GetTabBoxes().size() == 2;
              },
              SampleRoadPrintScreen);
    keep("chattearoff", [] {
        SampleRoadClickControl(InstanceUIWindowMgr()->GetSubChatWnd(0), UISubChatHisWnd::kPutBackId);
    });
    road.Then("the tab is back on the chat window's strip",
              [] {
                  return testsupport::ChatWindow()->GetTabBoxes().size() == 3 &&
                         InstanceUIWindowMgr()->GetSubChatWnd(0) == nullptr;
              },
              [] {});
    // The first tab again, the one that shows every line; clicked again
    // while the strip has not taken a click yet (it may still be laying out
    // the tab that came back).
    SampleRoadUntil firstTab{[] { return testsupport::ChatWindow()->GetCurrentTab() == 0; },
                             [] {
                                 const UIWindow* strip = testsupport::ChatWindow()->GetTabStrip();
                                 const auto [x, y] = SampleRoadScreenPoint(strip, 8, strip->GetHeight() / 2);
                                 ScenarioDriver::Click(x, y);
                             }};
    road.Then("the first tab is current again", std::ref(firstTab), [] {});
    // The NPC is clicked where it is drawn, again while no talk came of a
    // click for a while. The fight may have led the player out of its sight:
    // then the player walks toward it first, by clicks on the ground.
    road.Then("the NPC's greeting and its Next button show",
              [&npcGreeting, &npcSeen, &npcWalk] {
                  auto* say = SampleRoadWindow<UISayDialogWnd>(UISayDialogWnd::kWindowId);
                  if (say && !say->GetViewer()->GetTexts().empty() && say->GetButtons().size() == 1 &&
                      say->GetRequestMsg() == UISayDialogWnd::kNextRequest) {
                      npcGreeting = say->GetViewer()->GetTexts().back();  // under the NPC's name
                      return true;
                  }
                  if (!say) npcWalk.ClickTowardNpc();
                  npcSeen = npcWalk.Seen();
                  return false;
              },
              SampleRoadPrintScreen);
    keep("npctalk", [&npcPressed] {
        SampleRoadClickControl(SampleRoadWindow<UISayDialogWnd>(UISayDialogWnd::kWindowId), UISayDialogWnd::kButtonId);
        npcPressed = std::chrono::steady_clock::now();
    });
    // Next: the page starts afresh with the second line, and the menu of
    // three choices takes the answer.
    road.Then("Next brings the second line and the menu",
              [&npcSecondPage] {
                  auto* say = SampleRoadWindow<UISayDialogWnd>(UISayDialogWnd::kWindowId);
                  auto* menu = SampleRoadWindow<UIChooseWnd>(UIChooseWnd::kWindowId);
                  if (!say || !menu || menu->GetList()->GetItemCount() != 4 || !say->GetButtons().empty()) return false;
                  const auto& texts = say->GetViewer()->GetTexts();
                  npcSecondPage.assign(texts.begin(), texts.end());
                  return true;
              },
              SampleRoadPrintScreen);
    keep("npcmenu", [] {
        // A click on the first row, "Shop".
        const UIListBox* list = SampleRoadWindow<UIChooseWnd>(UIChooseWnd::kWindowId)->GetList();
        const auto [x, y] = SampleRoadScreenPoint(list, 20, 8);
        ScenarioDriver::Click(x, y);
    });
    // The NPC's portrait stands at the bottom right beside its talk.
    road.Then("the NPC's portrait shows beside its talk",
              [&npcPortrait] {
                  auto* portrait = SampleRoadWindow<UIIllustWnd>(UIIllustWnd::kWindowId);
                  if (!portrait || portrait->GetWidth() <= 4) return false;
                  npcPortrait = portrait->GetPicturePath();
                  return true;
              },
              [] {});
    road.Then("the first row is chosen",
              [npcPressGapOver] {
                  return SampleRoadWindow<UIChooseWnd>(UIChooseWnd::kWindowId)->GetList()->GetCurSel() == 0 &&
                         npcPressGapOver();
              },
              [&npcPressed] {
                  SampleRoadClickControl(SampleRoadWindow<UIChooseWnd>(UIChooseWnd::kWindowId), UIChooseWnd::kOkId);
                  npcPressed = std::chrono::steady_clock::now();
              });
    road.Then("the server hears the choice", [&server] { return server.MenuAnswers() == std::vector<int>{1}; },
              [] {});
    // The talk is over: its Close button ends it before the shop opens.
    road.Then("the talk offers Close",
              [npcPressGapOver] {
                  auto* say = SampleRoadWindow<UISayDialogWnd>(UISayDialogWnd::kWindowId);
                  return say && say->GetButtons().size() == 1 &&
                         say->GetRequestMsg() == UISayDialogWnd::kCloseRequest && npcPressGapOver();
              },
              SampleRoadPrintScreen);
    keep("npcclose", [] {
        SampleRoadClickControl(SampleRoadWindow<UISayDialogWnd>(UISayDialogWnd::kWindowId), UISayDialogWnd::kButtonId);
    });
    road.Then("Close ends the talk and the server hears it",
              [&server] {
                  return !SampleRoadWindow<UISayDialogWnd>(UISayDialogWnd::kWindowId) &&
                         server.TalkRequests() == std::vector<uint16_t>{0x00B9, 0x0146};
              },
              [] {});
    road.Then("the NPC asks whether the player buys or sells",
              [] {
                  auto* box = SampleRoadWindow<UIChooseSellBuyWnd>(UIChooseSellBuyWnd::kWindowId);
                  return box && box->GetShow();
              },
              [] {
                  SampleRoadClickControl(SampleRoadWindow<UIChooseSellBuyWnd>(UIChooseSellBuyWnd::kWindowId),
                                         UIChooseSellBuyWnd::kBuyId);
              });
    road.Then("the shop lists the NPC's wares beside an empty cart",
              [] {
                  auto* shop = SampleRoadWindow<UIItemShopWnd>(UIItemShopWnd::kWindowId);
                  auto* cart = SampleRoadWindow<UIItemPurchaseWnd>(UIItemPurchaseWnd::kWindowId);
                  return shop && cart && shop->GetItems().size() == 2 && cart->GetItems().empty();
              },
              [] {
                  const UIWindow* shop = SampleRoadWindow<UIItemShopWnd>(UIItemShopWnd::kWindowId);
                  const auto [x, y] = SampleRoadScreenPoint(shop, UIItemBaseWnd::kGridX + 16, UIItemBaseWnd::kGridY + 16);
                  ScenarioDriver::Press(x, y);
              });
    road.Then("the potions are picked up", [] { return SampleRoadGame()->m_drag->kind == DragState::KIND_SHOP_LIST; },
              [] {
                  const UIWindow* cart = SampleRoadWindow<UIItemPurchaseWnd>(UIItemPurchaseWnd::kWindowId);
                  const auto [x, y] = SampleRoadScreenPoint(cart, UIItemBaseWnd::kGridX + 16, UIItemBaseWnd::kGridY + 16);
                  ScenarioDriver::Release(x, y);
              });
    road.Then("the count box asks how many",
              [] {
                  auto* box = SampleRoadWindow<UIItemDropCntWnd>(UIItemDropCntWnd::kWindowId);
                  return box && box->GetShow() && box->GetNumberText() == "1";
              },
              [] {
                  ScenarioDriver::PressKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
                  ScenarioDriver::TypeKeys("3");
              });
    road.Then("three are typed",
              [] { return SampleRoadWindow<UIItemDropCntWnd>(UIItemDropCntWnd::kWindowId)->GetNumberText() == "3"; },
              [] {
                  SampleRoadClickControl(SampleRoadWindow<UIItemDropCntWnd>(UIItemDropCntWnd::kWindowId),
                                         UIItemDropCntWnd::kOkId);
              });
    road.Then("the cart holds three potions and their price",
              [&cartTotal] {
                  auto* cart = SampleRoadWindow<UIItemPurchaseWnd>(UIItemPurchaseWnd::kWindowId);
                  if (!cart || cart->GetItems().size() != 1 || cart->GetItems()[0].count != 3) return false;
                  cartTotal = cart->GetTotalLabel()->GetFullText();
                  return true;
              },
              SampleRoadPrintScreen);
    keep("shop", [] {
        SampleRoadClickControl(SampleRoadWindow<UIItemPurchaseWnd>(UIItemPurchaseWnd::kWindowId),
                               UIItemPurchaseWnd::kBuyId);
    });
    road.Then("the potions are in the bag and the shop is closed",
              [] {
                  const CClientData* data = InstanceCClientData();
                  return data->GetInventoryItemByIndex(2).count == 8 &&
                         !SampleRoadWindow<UIItemShopWnd>(UIItemShopWnd::kWindowId) &&
                         !SampleRoadWindow<UISayDialogWnd>(UISayDialogWnd::kWindowId) &&
                         testsupport::ChatWindowShows(MsgStr(54), 0xFFFF00);
              },
              [] {});
    // The storage: the NPC's talk again, the menu's second row, the talk's
    // Close, then the storage with what it keeps; its close button closes it.
    road.Then("the NPC greets again",
              [&npcWalk, npcPressGapOver] {
                  auto* say = SampleRoadWindow<UISayDialogWnd>(UISayDialogWnd::kWindowId);
                  if (say && say->GetButtons().size() == 1 && say->GetRequestMsg() == UISayDialogWnd::kNextRequest)
                      return npcPressGapOver();
                  if (!say) npcWalk.ClickTowardNpc();
                  return false;
              },
              [&npcPressed] {
                  SampleRoadClickControl(SampleRoadWindow<UISayDialogWnd>(UISayDialogWnd::kWindowId),
                                         UISayDialogWnd::kButtonId);
                  npcPressed = std::chrono::steady_clock::now();
              });
    road.Then("the menu offers the storage on its second row",
              [npcPressGapOver] {
                  auto* menu = SampleRoadWindow<UIChooseWnd>(UIChooseWnd::kWindowId);
                  return menu && menu->GetList()->GetItemCount() == 4 && menu->GetList()->GetItem(1) == "Storage" &&
                         npcPressGapOver();
              },
              [] {
                  const UIListBox* list = SampleRoadWindow<UIChooseWnd>(UIChooseWnd::kWindowId)->GetList();
                  const auto [x, y] = SampleRoadScreenPoint(list, 20, list->GetRowHeight() + 8);
                  ScenarioDriver::Click(x, y);
              });
    road.Then("the second row is chosen",
              [npcPressGapOver] {
                  return SampleRoadWindow<UIChooseWnd>(UIChooseWnd::kWindowId)->GetList()->GetCurSel() == 1 &&
                         npcPressGapOver();
              },
              [&npcPressed] {
                  SampleRoadClickControl(SampleRoadWindow<UIChooseWnd>(UIChooseWnd::kWindowId), UIChooseWnd::kOkId);
                  npcPressed = std::chrono::steady_clock::now();
              });
    road.Then("the talk offers Close, with no storage beside it",
              [npcPressGapOver] {
                  auto* say = SampleRoadWindow<UISayDialogWnd>(UISayDialogWnd::kWindowId);
                  return say && say->GetRequestMsg() == UISayDialogWnd::kCloseRequest &&
                         !SampleRoadWindow<UIItemStoreWnd>(UIItemStoreWnd::kWindowId) && npcPressGapOver();
              },
              [] {
                  SampleRoadClickControl(SampleRoadWindow<UISayDialogWnd>(UISayDialogWnd::kWindowId),
                                         UISayDialogWnd::kButtonId);
              });
    road.Then("the storage opens with its name and what it keeps",
              [&storageSeen] {
                  auto* store = SampleRoadWindow<UIItemStoreWnd>(UIItemStoreWnd::kWindowId);
                  if (!store || store->GetItems().empty() || store->GetCapacity() == 0) return false;
                  storageSeen = store->GetStoreName() + " " + std::to_string(store->GetItems().size());
                  return true;
              },
              SampleRoadPrintScreen);
    keep("storage", [] {
        SampleRoadClickControl(SampleRoadWindow<UIItemStoreWnd>(UIItemStoreWnd::kWindowId), UIFrameWnd::kCloseButtonId);
    });
    road.Then("the storage closes at the server's word, the talk over",
              [] {
                  return !SampleRoadWindow<UIItemStoreWnd>(UIItemStoreWnd::kWindowId) &&
                         !SampleRoadWindow<UISayDialogWnd>(UISayDialogWnd::kWindowId);
              },
              [] {});
    // The strip over the mini-map came with the map (the mini-map key would
    // close it); its zoom button zooms the picture twice.
    const auto clickZoomIn = [] {
        const UIWindow* strip = InstanceUIWindowMgr()->GetWindow(UIMinimapZoomWnd::kWindowId);
        const auto [x, y] = SampleRoadScreenPoint(strip, strip->GetWidth() - 55 + 6, 128 + 6);
        ScenarioDriver::Click(x, y);
    };
    road.Then("the strip stands over the mini-map from the map's start",
              [] { return InstanceUIWindowMgr()->GetWindow(UIMinimapZoomWnd::kWindowId) != nullptr; },
              clickZoomIn);
    road.Then("the strip's zoom button zooms the mini-map in", [] { return g_minimapSettings.zoom > 1.0f; },
              clickZoomIn);
    road.Then("a second click zooms it further", [&zoomed] {
                  zoomed = g_minimapSettings.zoom;
                  return zoomed > 1.5f;
              },
              [] { ScenarioDriver::PressKeyWithAlt(SDLK_w, SDL_SCANCODE_W); });
    // The mini-map window key opens the mini-map window of the sample's map
    // with its shop's icon.
    road.Then("the mini-map window key opens the map with its shop and the guide's quest mark",
              [&minimapFacility] {
                  auto* minimap = SampleRoadWindow<UIMiniMapWnd>(UIMiniMapWnd::kWindowId);
                  if (!minimap || minimap->GetFacilityIcons().empty() || minimap->GetQuestIcons().empty())
                      return false;
                  minimapFacility = minimap->GetFacilityIcons().begin()->second->GetToolTip();
                  return true;
              },
              [] {
                  ScenarioDriver::ReleaseModifiers();
                  SampleRoadPrintScreen();
              });
    keep("minimap", [] {
        InstanceUIWindowMgr()->DeleteWindow(UIMiniMapWnd::kWindowId);
        ScenarioDriver::PressKeyWithAlt(SDLK_s, SDL_SCANCODE_S);
    });
    // The skill key opens the skill tree: the job's three skills and the
    // points the server sent.
    road.Then("the skill key opens the skill tree with the points to spend",
              [&skillPoints, &skillRows, &skillTexts] {
                  auto* skills = SampleRoadWindow<UINewSkillListWnd>(UINewSkillListWnd::kWindowId);
                  if (!skills) return false;
                  skillRows = skills->GetTabList(skills->GetCurrentTab(), false).size();
                  skillPoints = skills->GetPointsLeft();
                  skillTexts.clear();
                  for (int32_t id : {283, 2343, 1093, 1376, 2742, 2744, 2746, 2748})
                      if (sample::IsPlaceholderText(MsgStr(id))) skillTexts += std::to_string(id) + " ";
                  return skillRows == 3 && skillPoints == sample::SampleServer::kSkillPoints;
              },
              [] {
                  ScenarioDriver::ReleaseModifiers();
                  SampleRoadPrintScreen();
              });
    // The map key opens the world map on the sample's world.
    keep("skills", [] {
        InstanceUIWindowMgr()->DeleteWindow(UINewSkillListWnd::kWindowId);
        ScenarioDriver::PressKeyWithAlt(SDLK_m, SDL_SCANCODE_M);
    });
    road.Then("the map key opens the world map on the sample's world",
              [&worldName] {
                  auto* map = dynamic_cast<UIQoMapWnd*>(InstanceUIWindowMgr()->GetWindow(UIQoMapWnd::kWindowId));
                  const CWorldViewWorldInfo* world = map ? InstanceCWorldViewData().GetCurrentWorld() : nullptr;
                  if (!world) return false;
                  worldName = world->name;
                  return true;
              },
              [] {
                  ScenarioDriver::ReleaseModifiers();
                  SampleRoadPrintScreen();
              });
    // The map key closes the world map, which covers the screen; the menu
    // button bar's item button then opens the inventory.
    SampleRoadUntil mapClosed{[] { return InstanceUIWindowMgr()->GetWindow(UIQoMapWnd::kWindowId) == nullptr; },
                              [] { ScenarioDriver::PressKeyWithAlt(SDLK_m, SDL_SCANCODE_M); }};
    SampleRoadUntil bagOpen{[] { return InstanceUIWindowMgr()->GetWindow(UIItemWnd::kWindowId) != nullptr; },
                            [] { SampleRoadClickMenuButton(UIButtonsOfBasicWnd::ID_ITEM); }};
    keep("worldmap", [] {});
    road.Then("the map key closes the world map", std::ref(mapClosed), [] { ScenarioDriver::ReleaseModifiers(); });
    road.Then("the menu bar's item button opens the inventory", std::ref(bagOpen), SampleRoadPrintScreen);
    // F1 uses the shortcut bar's first slot: the potion the server's shortcut
    // list put there. The server's answer takes one from the bag.
    int32_t potionsBefore = -1, potionsAfter = -1;
    const UIShortCutWnd* shortcutBar = nullptr;
    SampleRoadUntil drunk{[&potionsBefore, &potionsAfter] {
                              potionsAfter = SampleRoadPotions();
                              return potionsBefore > 0 && potionsAfter < potionsBefore;
                          },
                          [] { ScenarioDriver::PressKey(SDLK_F1, SDL_SCANCODE_F1); }};
    keep("menubar", [] {});
    // The menu icon bar's quest icon opens the quest window on the server's
    // quest, with the window's own texts; then all is put away again.
    std::string questTexts;  // the ids of placeholder texts the quest window shows
    SampleRoadUntil questsOpen{[&questTexts] {
                                   const auto* quests = SampleRoadWindow<UIVessaQuestWnd>(UIVessaQuestWnd::kWindowId);
                                   questTexts.clear();
                                   for (int32_t id : {1317, 2019, 3400, 3407, 3408, 3409})
                                       if (sample::IsPlaceholderText(MsgStr(id))) questTexts += std::to_string(id) + " ";
                                   return quests && quests->GetList(UIVessaQuestWnd::TAB_ACTIVE) ==
                                                        std::vector<uint32_t>{sample::SampleServer::kQuestId};
                               },
                               SampleRoadTowardQuests};
    SampleRoadUntil questsAway{SampleRoadQuestsPutAway, SampleRoadPutQuestsAway};
    road.Then("the menu icon bar's quest icon opens the quest window with the server's quest", std::ref(questsOpen),
              SampleRoadPrintScreen);
    keep("quests", [] {});
    road.Then("the quest window closes, the icons fold and the panel is full again", std::ref(questsAway), [] {});
    road.Then("the shortcut bar holds the potion in its first slot",
              [&shortcutBar, &potionsBefore] {
                  shortcutBar = SampleRoadWindow<UIShortCutWnd>(UIShortCutWnd::kWindowId);
                  const SHORTCUT_SLOT* slot = shortcutBar ? shortcutBar->GetSlot(0) : nullptr;
                  potionsBefore = SampleRoadPotions();
                  return slot && slot->id == sample::kPotionItem && potionsBefore > 0;
              },
              [] {});
    road.Then("F1 drinks the potion from the shortcut bar", std::ref(drunk), SampleRoadPrintScreen);
    // The Lapine box in the bag: a double-click uses it and the server opens
    // the synthesis box, whose list holds the red potions (two make one
    // ingredient). A double-click on their row puts one in; make sends it and
    // the server's answer closes the box, two potions fewer in the bag.
    const auto lapineBox = [] { return SampleRoadWindow<UILapineBoxWnd>(UILapineBoxWnd::kWindowId); };
    std::string lapineSeen;  // what the box's first step last saw, for a failure
    SampleRoadDoubleClick onLapineBox{[] {
        return SampleRoadBagCellOf(SampleRoadWindow<UIItemWnd>(UIItemWnd::kWindowId), sample::kLapineBoxItem);
    }};
    SampleRoadDoubleClick onPotionRow{[lapineBox] {
        const UILapineBoxWnd* box = lapineBox();
        if (!box || !box->m_list || box->m_list->m_rows.empty()) return std::optional<std::pair<int, int>>();
        return std::optional(SampleRoadScreenPoint(box->m_list->m_rows.front(), 60, 15));
    }};
    int32_t potionsBeforeBox = -1;
    // The bag is opened for it when it is closed, and put away again after.
    const auto lapineBagShown = [] { return SampleRoadWindow<UIItemWnd>(UIItemWnd::kWindowId) != nullptr; };
    const auto lapineBagKey = [] {
        ScenarioDriver::ReleaseModifiers();
        ScenarioDriver::PressKeyWithAlt(SDLK_e, SDL_SCANCODE_E);
    };
    bool lapineOpenedBag = false;
    SampleRoadUntil lapineBag{[lapineBagShown] { return lapineBagShown(); },
                              [lapineBagKey, &lapineOpenedBag] {
                                  lapineOpenedBag = true;
                                  lapineBagKey();
                              }};
    road.Then("the bag is open for the Lapine box", std::ref(lapineBag), [] { ScenarioDriver::ReleaseModifiers(); });
    road.Then("a double-click on the Lapine box opens the synthesis box with the red potions listed",
              [&onLapineBox, lapineBox, &potionsBeforeBox, &lapineSeen] {
                  const UILapineBoxWnd* box = lapineBox();
                  const auto* bag = SampleRoadWindow<UIItemWnd>(UIItemWnd::kWindowId);
                  const auto cell = SampleRoadBagCellOf(bag, sample::kLapineBoxItem);
                  lapineSeen = std::string(bag ? "bag open" : "no bag") +
                               (cell ? ", box item at " + std::to_string(cell->first) + "," + std::to_string(cell->second)
                                     : std::string(", box item not shown")) +
                               (box ? ", box open with " + std::to_string(box->m_list ? box->m_list->m_rows.size() : 0) +
                                          " rows, " + std::to_string(box->m_list ? box->m_list->m_types.size() : 0) +
                                          " types, " + std::to_string(box->m_neededCount) + " needed"
                                    : std::string(", no box"));
                  if (box && box->m_list && box->m_list->m_rows.size() == 1) {
                      potionsBeforeBox = SampleRoadPotions();
                      return true;
                  }
                  if (!box) onLapineBox();
                  return false;
              },
              SampleRoadPrintScreen);
    road.Then("a double-click on the potions' row puts one ingredient into the box",
              [&onPotionRow, lapineBox] {
                  const UILapineBoxWnd* box = lapineBox();
                  if (box && box->m_entries.size() == 1) return true;
                  onPotionRow();
                  return false;
              },
              SampleRoadPrintScreen);
    SampleRoadUntil lapineMade{[lapineBox, &potionsBeforeBox] {
                                   return !lapineBox() &&
                                          SampleRoadPotions() == potionsBeforeBox - sample::kLapinePotionsPerIngredient;
                               },
                               [lapineBox] {
                                   const UILapineBoxWnd* box = lapineBox();
                                   if (!box || !box->m_make || box->m_make->IsDisabled()) return;
                                   const auto [x, y] = SampleRoadScreenPoint(box->m_make, box->m_make->GetWidth() / 2,
                                                                             box->m_make->GetHeight() / 2);
                                   ScenarioDriver::Click(x, y);
                               }};
    road.Then("make uses up two potions and the box closes", std::ref(lapineMade), SampleRoadPrintScreen);
    SampleRoadUntil lapineBagBack{[lapineBagShown, &lapineOpenedBag] { return !lapineOpenedBag || !lapineBagShown(); },
                                  lapineBagKey};
    road.Then("the bag is as it was before the Lapine box", std::ref(lapineBagBack),
              [] { ScenarioDriver::ReleaseModifiers(); });
    // The cash shop key (Alt+C) asks the server for the shop; its answer
    // opens the shop with the balances over the lists the map entry asked
    // for (the potions and the sword on the first tab) under the script's two
    // banners. The first cell's add button puts a potion into the cart; the
    // key closes the shop again.
    const auto cashShop = [] { return SampleRoadWindow<UICashShopWnd>(UICashShopWnd::kWindowId); };
    const auto cashShopKey = [] {
        ScenarioDriver::ReleaseModifiers();
        ScenarioDriver::PressKeyWithAlt(SDLK_c, SDL_SCANCODE_C);
    };
    SampleRoadUntil shopOpen{[cashShop] {
                                 const UICashShopWnd* shop = cashShop();
                                 return shop && shop->m_cash == static_cast<int32_t>(sample::kCashShopCash) &&
                                        shop->m_shown.size() == 2 && shop->m_banner &&
                                        shop->m_banner->m_dots.size() == 2;
                             },
                             [cashShop, cashShopKey] {
                                 if (!cashShop()) cashShopKey();
                             }};
    road.Then("the cash shop key opens the shop with its lists, balances and banners", std::ref(shopOpen),
              SampleRoadPrintScreen);
    SampleRoadUntil shopCart{[cashShop] {
                                 const UICashShopWnd* shop = cashShop();
                                 return shop && shop->m_cart && shop->m_cart->m_entries.size() == 1 &&
                                        shop->m_cartTotal > 0;
                             },
                             [cashShop] {
                                 const UICashShopWnd* shop = cashShop();
                                 if (!shop || shop->m_cells.empty() || !shop->m_cells[0]->m_add) return;
                                 const UIWindow* add = shop->m_cells[0]->m_add;
                                 const auto [x, y] = SampleRoadScreenPoint(add, add->GetWidth() / 2, add->GetHeight() / 2);
                                 ScenarioDriver::Click(x, y);
                             }};
    road.Then("the first cell's add button puts its item into the cart", std::ref(shopCart), SampleRoadPrintScreen);
    SampleRoadUntil shopClosed{[cashShop] { return !cashShop(); }, cashShopKey};
    road.Then("the cash shop key closes the shop", std::ref(shopClosed), [] { ScenarioDriver::ReleaseModifiers(); });
    // The portal between the two pillars: clicks on the ground walk the
    // player onto its cell and the server moves it to the cove, whose own portal
    // leads back. Each click waits until the player stands on its map.
    std::string portalSeen;  // what the portal steps last saw, for a failure
    auto throughPortal = [&server, &portalSeen](const char* from, int portalX, int portalY) {
        return [&server, &portalSeen, from, portalX, portalY] {
            const bool ready = SampleRoadMapName() == from && server.InMap() && SampleRoadPlayer();
            const bool clicked = ready && ScenarioClickToward(portalX, portalY);
            const sample::SampleServer::Cell at = SampleRoadPlayerCell();
            const std::vector<sample::SampleServer::Cell> walks = server.WalkRequests();
            portalSeen = "map " + SampleRoadMapName() + (server.InMap() ? ", in map" : ", loading") +
                         (server.OnCove() ? " (cove)" : " (field)") + ", player at " + std::to_string(at.x) + "," +
                         std::to_string(at.y) + (clicked ? ", portal clicked" : ", walking toward the portal") +
                         (walks.empty() ? std::string()
                                        : ", last walk to " + std::to_string(walks.back().x) + "," +
                                              std::to_string(walks.back().y));
        };
    };
    auto standsOn = [&server](const char* map, bool cove, int x, int y) {
        return [&server, map, cove, x, y] {
            return SampleRoadMapName() == map && server.InMap() && server.OnCove() == cove && SampleRoadPlayer() &&
                   SampleRoadPlayerCell() == sample::SampleServer::Cell{x, y};
        };
    };
    SampleRoadUntil inCove{standsOn(sample::kCoveMapName, true, sample::kCoveArrivalX, sample::kCoveArrivalY),
                           throughPortal(sample::kMapName, sample::kFieldPortalX, sample::kFieldPortalY)};
    SampleRoadUntil backOnField{standsOn(sample::kMapName, false, sample::kFieldArrivalX, sample::kFieldArrivalY),
                                throughPortal(sample::kCoveMapName, sample::kCovePortalX, sample::kCovePortalY)};
    // The player's own inventory key closes the bag and opens it again; a
    // click on its second tab shows the gear, the loot beside the tunic the
    // server gave. A double-click on a tunic puts it on: the server dyes the
    // clothes, which show once the key has closed the bag again. The road
    // before may have put the bag away: the key opens it first then. Each key
    // is pressed again only after the frames it takes, as every key opens or
    // closes the bag, however soon the next follows.
    const auto bagShown = [] { return InstanceUIWindowMgr()->GetWindow(UIItemWnd::kWindowId) != nullptr; };
    const auto pressBagKey = [] { ScenarioDriver::PressKeyWithAlt(SDLK_e, SDL_SCANCODE_E); };
    const auto bagKey = [pressBagKey] {
        ScenarioDriver::ReleaseModifiers();
        pressBagKey();
    };
    SampleRoadUntil bagBefore{bagShown, bagKey};
    SampleRoadUntil bagClosed{[bagShown] { return !bagShown(); }, bagKey};
    SampleRoadUntil bagAgain{bagShown, bagKey};
    SampleRoadUntil gearTab{[] {
                                const auto* bag = SampleRoadWindow<UIItemWnd>(UIItemWnd::kWindowId);
                                return bag && bag->GetTab() == 1 && SampleRoadTunicsIn(bag->GetItems()) == 2;
                            },
                            [] {
                                ScenarioDriver::ReleaseModifiers();
                                const auto* bag = SampleRoadWindow<UIItemWnd>(UIItemWnd::kWindowId);
                                const UITabControl* tabs = bag ? bag->GetTabControl() : nullptr;
                                if (!tabs) return;
                                const auto [x, y] =
                                    SampleRoadScreenPoint(tabs, tabs->GetWidth() / 2, tabs->TabOffset(1) + 6);
                                ScenarioDriver::Click(x, y);
                            }};
    keep("potion", [] {});
    road.Then("the inventory is open", std::ref(bagBefore), [] {});
    road.Then("the inventory key closes the inventory", std::ref(bagClosed), [] {});
    road.Then("the inventory key opens it again", std::ref(bagAgain), [] {});
    road.Then("a click on the second tab shows both tunics, the loot with them", std::ref(gearTab),
              SampleRoadPrintScreen);
    keep("inventory", [] {});
    SampleRoadDoubleClick onTunic{[] {
        return SampleRoadBagCellOf(SampleRoadWindow<UIItemWnd>(UIItemWnd::kWindowId), sample::kTunicItem);
    }};
    road.Then("a double-click on a tunic puts it on",
              [&onTunic] {
                  if (SampleRoadWears(sample::kTunicItem)) return true;
                  onTunic();
                  return false;
              },
              pressBagKey);
    road.Then("the inventory key closes it once more", [bagShown] { return !bagShown(); },
              [] { ScenarioDriver::ReleaseModifiers(); });
    // The look is read around the player; where a board's caption or another
    // figure covers the player there (the shop's board stands beside the
    // NPC), the player steps toward the portal, where the road goes next, as
    // a player would to see the character.
    std::string dyedSeen;  // what the look's check last saw, for a failure
    int dyedTries = 0;
    SampleRoadUntil dyedLook{[&dyedSeen] {
                                 const SampleRoadLook dyed = SampleRoadPlayerLook(kSampleRoadDyed);
                                 const SampleRoadLook undyed = SampleRoadPlayerLook();
                                 const CPlayer* player = SampleRoadPlayer();
                                 dyedSeen = "dyed tunic " + std::to_string(dyed.tunic) + " px, old tunic " +
                                            std::to_string(undyed.tunic) + " px, hair " +
                                            std::to_string(undyed.hair) + " px; tunic worn: " +
                                            (SampleRoadWears(sample::kTunicItem) ? "yes" : "no") +
                                            (player ? "; player drawn at " + std::to_string(player->m_screenAnchorX) +
                                                          "," + std::to_string(player->m_screenAnchorY)
                                                    : std::string());
                                 return dyed.tunic > kSampleRoadWhole && undyed.tunic < kSampleRoadWhole &&
                                        undyed.hair > kSampleRoadWhole;
                             },
                             [&dyedTries] {
                                 if (dyedTries++ == 0) return;  // a first look where the player stands
                                 const sample::SampleServer::Cell at = SampleRoadPlayerCell();
                                 const int toX = sample::kFieldPortalX + 3, toY = sample::kFieldPortalY + 3;
                                 ScenarioClickToward(at.x + std::clamp(toX - at.x, -3, 3),
                                                       at.y + std::clamp(toY - at.y, -3, 3));
                             }};
    road.Then("the character wears the dyed tunic", std::ref(dyedLook), SampleRoadPrintScreen);
    keep("equipped", [] {});
    road.Then("the field's portal takes the player to the cove", std::ref(inCove), SampleRoadPrintScreen);
    keep("cove", [] {});
    // The cove is a snow map ("etcinfo.txt"): entering it started the snow
    // on the player, whose flakes fall around the player.
    std::string snowSeen = "not in the cove yet";
    road.Then("snow falls around the player in the cove",
              [&snowSeen] {
                  const CPlayer* player = SampleRoadPlayer();
                  const CTevEffect* snow = player ? player->FindEffect(sample::kSampleSnowEffect) : nullptr;
                  if (!snow) {
                      snowSeen = "no snow on the player";
                      return false;
                  }
                  const auto& flakes = snow->GetPrimList();
                  const auto near = std::count_if(flakes.begin(), flakes.end(), [player](const CEffectPrim* flake) {
                      return std::fabs(flake->m_pos.x - player->m_pos.x) < 100.0f &&
                             std::fabs(flake->m_pos.z - player->m_pos.z) < 100.0f;
                  });
                  snowSeen = std::to_string(flakes.size()) + " flakes, " + std::to_string(near) + " near the player";
                  // Two flakes a frame: a few frames of snow.
                  constexpr std::ptrdiff_t kFlakesSeen = 10;
                  return near >= kFlakesSeen;
              },
              SampleRoadPrintScreen);
    keep("snow", [] {});
    road.Then("the cove's portal takes the player back to the field, where the NPC stands again",
              [&backOnField] {
                  return backOnField() && SampleRoadGame()->m_world->GetActor(sample::SampleServer::kNpcId);
              },
              SampleRoadPrintScreen);
    keep("fieldagain", [] { ScenarioDriver::PressKeyWithAlt(SDLK_z, SDL_SCANCODE_Z); });
    // Esc closes the open windows one by one, then opens the Esc menu; its
    // hot-key button opens the hot-key settings.
    // The chat line keeps the focus (this player keeps it open) and takes
    // Esc for itself: a click on the ground below the player takes the focus
    // away first.
    SampleRoadUntil escMenu{[] { return InstanceUIWindowMgr()->GetWindow(UIEscOptionWnd::kWindowId) != nullptr; },
                            ScenarioEscapeToTheMenu};
    SampleRoadUntil hotKeys{[] { return InstanceUIWindowMgr()->GetWindow(UIHotKeyWnd::kWindowId) != nullptr; },
                            [] {
                                if (const UIWindow* menu = InstanceUIWindowMgr()->GetWindow(UIEscOptionWnd::kWindowId))
                                    SampleRoadClickControl(menu, UIEscOptionWnd::ID_HOTKEYS);
                            }};
    // The party key opens the party and friends window on its party tab; a
    // click on the friends tab shows the character's friend on line, and the
    // key closes the window again.
    std::string partyTitle, friendRow, bookingSeen;
    road.Then("the party key opens the party and friends window on its party tab",
              [&partyTitle] {
                  auto* party = SampleRoadWindow<UIMessengerGroupWnd>(UIMessengerGroupWnd::kWindowId);
                  if (!party || party->GetTab() != UIMessengerGroupWnd::kPartyTab) return false;
                  partyTitle = party->GetTitle();
                  return true;
              },
              [] {
                  ScenarioDriver::ReleaseModifiers();
                  SampleRoadPrintScreen();
              });
    keep("party", [] {
        auto* party = SampleRoadWindow<UIMessengerGroupWnd>(UIMessengerGroupWnd::kWindowId);
        if (!party) return;
        const UIWindow* tab = party->GetTabButton(UIMessengerGroupWnd::kFriendsTab);
        const auto [x, y] = SampleRoadScreenPoint(tab, tab->GetWidth() / 2, tab->GetHeight() / 2);
        ScenarioDriver::Click(x, y);
    });
    road.Then("a click on the friends tab lists the friend on line",
              [&friendRow] {
                  auto* party = SampleRoadWindow<UIMessengerGroupWnd>(UIMessengerGroupWnd::kWindowId);
                  if (!party || party->GetTab() != UIMessengerGroupWnd::kFriendsTab || party->GetRows().empty())
                      return false;
                  const CPartyMemberInfo& row = party->GetRows().front();
                  friendRow = party->GetTitle() + " " + row.charName + (row.offline ? " away" : " on line");
                  return row.offline == 0;
              },
              SampleRoadPrintScreen);
    keep("friends", [] { ScenarioDriver::PressKeyWithAlt(SDLK_z, SDL_SCANCODE_Z); });
    road.Then("the party key closes the window",
              [] { return InstanceUIWindowMgr()->GetWindow(UIMessengerGroupWnd::kWindowId) == nullptr; },
              [] { ScenarioDriver::ReleaseModifiers(); });
    // The menu bar's guild button opens the guild window on the guild the
    // server told at map entry; the window asks for its pages and shows
    // them; a click on the tab row opens the members tab; the button closes it.
    SampleRoadUntil guildOpen{[] { return InstanceUIWindowMgr()->GetOpenGuildWindow() != nullptr; },
                              [] { SampleRoadClickMenuButton(UIButtonsOfBasicWnd::ID_GUILD); }};
    road.Then("the menu bar's guild button opens the guild window", std::ref(guildOpen), [] {});
    road.Then("the guild window shows the sample guild, its ally and its two members",
              [] {
                  return SampleRoadWindow<UIGuildInfoManageWnd>(UIGuildInfoManageWnd::kWindowId) &&
                         g_guildInfo.guildName == "Lanternwardens" && g_guildInfo.relations.size() == 1 &&
                         g_guildInfo.members.size() == 2 && !sample::IsPlaceholderText(MsgStr(340));
              },
              SampleRoadPrintScreen);
    keep("guild", [] {
        UIWindow* info = InstanceUIWindowMgr()->GetWindow(UIGuildInfoManageWnd::kWindowId);
        const auto [x, y] = SampleRoadScreenPoint(info, UIGuildWnd::kTabWidth + 20, 30);
        ScenarioDriver::Click(x, y);
    });
    road.Then("its members tab lists both members",
              [] {
                  const auto* members = SampleRoadWindow<UIGuildMemberManageWnd>(UIGuildMemberManageWnd::kWindowId);
                  return members && members->Rows().size() == 2;
              },
              SampleRoadPrintScreen);
    keep("guildmembers", [] {
        UIWindow* members = InstanceUIWindowMgr()->GetWindow(UIGuildMemberManageWnd::kWindowId);
        const auto [x, y] = SampleRoadScreenPoint(members, 3 * UIGuildWnd::kTabWidth + 20, 30);
        ScenarioDriver::Click(x, y);
    });
    road.Then("its skills tab lists the guild's two skills by name, and the guild holds its agit",
              [] {
                  const auto* skills = SampleRoadWindow<UIGuildSkillWnd>(UIGuildSkillWnd::kWindowId);
                  CLuaBridge* lua = InstanceCClientData()->GetLuaBridge();
                  return skills && lua && skills->Skills().size() == 2 &&
                         skills->Skills()[0].GetSkillName(*lua) == "Banner of the Watch" &&
                         g_guildInfo.idList == std::vector<int32_t>{sample::kSampleGuildAgit};
              },
              SampleRoadPrintScreen);
    keep("guildskills", [] {});
    // The window stands over the menu bar: its own close button closes it.
    SampleRoadUntil guildClosed{[] { return InstanceUIWindowMgr()->GetOpenGuildWindow() == nullptr; },
                                [] {
                                    if (UIWindow* guild = InstanceUIWindowMgr()->GetOpenGuildWindow())
                                        SampleRoadClickControl(guild, UIFrameWnd::kCloseButtonId);
                                }};
    road.Then("the guild window's close button closes it", std::ref(guildClosed), [] {});
    // The menu bar's booking button opens the party booking list; its search
    // button lists the friend's booking on the field, and OK closes the list.
    SampleRoadUntil bookingOpen{[] { return InstanceUIWindowMgr()->GetWindow(UISeekPartyListWnd::kWindowId) != nullptr; },
                                [] { SampleRoadClickMenuButton(UIButtonsOfBasicWnd::ID_BOOKING); }};
    SampleRoadUntil bookingFound{[&bookingSeen] {
                                     const CPartyBookingList& booking = InstanceCClientData()->m_partyBooking;
                                     bookingSeen = std::to_string(booking.rows.size()) + " rows";
                                     for (const auto& [id, row] : booking.rows) bookingSeen += ", " + row.name + " at " + row.placeText;
                                     return booking.rows.size() == 1 &&
                                            booking.rows.begin()->second.name == sample::SampleServer::kFriendName &&
                                            !booking.rows.begin()->second.placeText.empty();
                                 },
                                 [] {
                                     if (const UIWindow* list = InstanceUIWindowMgr()->GetWindow(UISeekPartyListWnd::kWindowId))
                                         SampleRoadClickControl(list, UISeekPartyListWnd::kSearchButton);
                                 }};
    SampleRoadUntil bookingClosed{[] { return InstanceUIWindowMgr()->GetWindow(UISeekPartyListWnd::kWindowId) == nullptr; },
                                  [] {
                                      if (const UIWindow* list = InstanceUIWindowMgr()->GetWindow(UISeekPartyListWnd::kWindowId))
                                          SampleRoadClickControl(list, UISeekPartyListWnd::kOkButton);
                                  }};
    road.Then("the menu bar's booking button opens the party booking list", std::ref(bookingOpen), SampleRoadPrintScreen);
    keep("booking", [] {});
    road.Then("its search lists the friend's booking on the field", std::ref(bookingFound), SampleRoadPrintScreen);
    keep("bookingfound", [] {});
    road.Then("its OK button closes the list", std::ref(bookingClosed), [] {});
    // A chat room: Alt+R opens the form, a title and OK make the room (the
    // server makes every room asked for), and the room's close button leaves it.
    const auto roomForm = [] { return InstanceUIWindowMgr()->GetWindow(UIChatRoomMakeWnd::kWindowId); };
    const auto room = [] { return InstanceUIWindowMgr()->GetWindow(UIChatRoomWnd::kWindowId); };
    SampleRoadUntil roomFormOpen{[roomForm] { return roomForm() != nullptr; },
                                 [roomForm] {
                                     if (roomForm()) return;
                                     ScenarioDriver::ReleaseModifiers();
                                     ScenarioDriver::PressKeyWithAlt(SDLK_r, SDL_SCANCODE_R);
                                 }};
    bool roomTitleTyped = false;
    SampleRoadUntil roomMade{[room] { return room() != nullptr; },
                             [roomForm, &roomTitleTyped] {
                                 const UIWindow* form = roomForm();
                                 if (!form) return;
                                 if (!roomTitleTyped) {
                                     ScenarioDriver::ReleaseModifiers();
                                     ScenarioDriver::TypeKeys("Harbour talk");
                                     roomTitleTyped = true;
                                     return;
                                 }
                                 SampleRoadClickControl(form, UIChatRoomMakeWnd::kOkId);
                             }};
    SampleRoadUntil roomLeft{[room] { return room() == nullptr; },
                             [room] {
                                 if (const UIWindow* open = room()) SampleRoadClickControl(open, UIChatRoomWnd::kCloseButtonId);
                             }};
    road.Then("Alt+R opens the chat room form", std::ref(roomFormOpen), [] { ScenarioDriver::ReleaseModifiers(); });
    road.Then("a title and OK make the chat room", std::ref(roomMade), SampleRoadPrintScreen);
    keep("chatroom", [] {});
    road.Then("the room's close button leaves it", std::ref(roomLeft), [] {});
    // The quest the server gave at map entry shows in the quest display,
    // its hunt counting the monster's falls on the road.
    std::string questSeen;
    road.Then("the quest display shows the server's quest, the falls counted",
              [&questSeen, &server] {
                  const auto* display = SampleRoadWindow<UIQuestDisplay>(UIQuestDisplay::kWindowId);
                  const std::vector<UIQuestDisplay::Row> rows =
                      display ? display->Rows() : std::vector<UIQuestDisplay::Row>{};
                  const int16_t hunted = server.QuestHunted();
                  const std::string count = "( " + std::to_string(hunted) + " / " +
                                            std::to_string(sample::SampleServer::kQuestHuntCount) + " )";
                  questSeen = rows.empty() ? "no quest"
                                           : rows[0].title + (rows[0].hunts.empty() ? "" : ", " + rows[0].hunts[0]) +
                                                 "; the server counts " + count;
                  return rows.size() == 1 && rows[0].hunts.size() == 1 && !sample::IsPlaceholderText(rows[0].title) &&
                         hunted > sample::SampleServer::kQuestHuntedAtStart &&
                         rows[0].hunts[0].find(count) != std::string::npos;
              },
              [] {});
    road.Then("Esc opens the Esc menu", std::ref(escMenu), SampleRoadPrintScreen);
    keep("escmenu", [] {});
    std::vector<std::string> lastChatLines;
    // The weight the client shows after the shop, the loot and the potion,
    // against the server's bag, and the share from which it is heavy.
    int32_t weightShown = -1, weightHeavyFrom = -1;
    // The hot-key settings take every key for a binding, Print Screen too:
    // their picture is asked of the mode as the screen key would.
    road.Then("the Esc menu's hot-key button opens the hot-key settings", std::ref(hotKeys),
              [&lastChatLines, &weightShown, &weightHeavyFrom] {
        lastChatLines = testsupport::ChatWindowLines();
        if (const CClientData* data = InstanceCClientData()) weightShown = data->m_weight;
        weightHeavyFrom = g_login.overweightPercent;
        if (CGameMode* game = SampleRoadGame()) game->SendMsg(CMode::MSG_SCREENSHOT);
    });
    keep("hotkeys", [] { ScenarioDriver::CloseWindow(); });
    // Each step's account notes the basic panel's height and its menu bar.
    road.Observe([] {
        UIWindowMgr* windows = InstanceUIWindowMgr();
        const UIWindow* basic = windows ? windows->GetWindow(UIBasicInfoWnd::kWindowId) : nullptr;
        const UIWindow* bar = windows ? windows->GetWindow(UIButtonsOfBasicWnd::kWindowId) : nullptr;
        return "panel " + (basic ? std::to_string(basic->GetHeight()) : std::string("none")) + ", menu bar " +
               (!bar ? "none" : bar->GetShow() ? "shown" : "hidden");
    });
    road.Install();

    EXPECT_EQ(RunClient(""), 0);
    EXPECT_TRUE(road.Finished()) << "waited for: " << road.Waiting() << "\nblows: " << blows.Seen() << "\nskill: " << skillStrike.Seen(server) << "\nbackdrop: " << backdropSeen << "\nloot: " << lootSeen << "\ndyed look: " << dyedSeen << "\nwhisper: " << whisperSeen
                                 << "\nNPC: " << npcSeen << "\nportal: " << portalSeen << "\nboards: " << boardsSeen << "\nmenu bar: " << g_sampleRoadMenuSeen
                                 << "\npanel by double click: " << panelByDoubleClick << "\nbooking: " << bookingSeen << "\nquest display: " << questSeen << "\nquest window: " << g_sampleRoadQuestsSeen << "\nLapine box: " << lapineSeen << "\ntip box: " << tipClickSeen << "\nsword clicks: " << swordClickSeen
                                 << "\nsteps:\n" << road.Account();
    EXPECT_FALSE(road.TimedOut());
    // The map's effect script made the glow larger.
    EXPECT_EQ(glowScale, sample::kGlowScale);
    // No box of any title on the whole road.
    for (const platform::MessageBoxRecord& box : run.boxes.Boxes())
        ADD_FAILURE() << "a box titled \"" << box.caption << "\": " << box.text;

    // The sample world's texts on the road are readable.
    EXPECT_NE(serverLine.find(sample::kServerName), std::string::npos) << serverLine;
    EXPECT_FALSE(sample::IsPlaceholderText(serverLine)) << serverLine;
    EXPECT_EQ(startCaption, "Start");
    // The chat window's lines: the welcome, the echo, the saved screenshots.
    EXPECT_GE(chatLines.size(), 2u);
    for (const std::string& line : chatLines) EXPECT_FALSE(sample::IsPlaceholderText(line)) << line;
    // Every blow the player landed is logged against the monster by name:
    // the last one too, which the monster's fall follows.
    EXPECT_FALSE(blowLines.empty()) << "no line of the player's blows";
    for (const std::string& line : blowLines)
        EXPECT_EQ(line.rfind("You hit " + std::string(sample::kMonsterName) + " for ", 0), 0u) << line;
    // And at the road's end, after the fight, the shop and the windows.
    EXPECT_EQ(weightShown, server.BagWeight() / 10) << "the weight follows the bag";
    EXPECT_EQ(weightHeavyFrom, sample::SampleServer::kOverweightPercent);
    EXPECT_FALSE(lastChatLines.empty());
    for (const std::string& line : lastChatLines) EXPECT_FALSE(sample::IsPlaceholderText(line)) << line;

    // Whole characters: body, head and headgear on the selection, all the
    // walk toward the camera, and in every direction, with no second figure
    // on the player. The glasses show where the face does (turned away, the
    // head hides them).
    EXPECT_GT(firstSlot.tunic, kSampleRoadWhole);
    EXPECT_GT(firstSlot.hair, kSampleRoadWhole);
    EXPECT_GT(firstSlot.topGear, kSampleRoadWhole);
    EXPECT_GT(firstSlot.midGear, kSampleRoadWhole);
    EXPECT_GT(secondSlot.tunic, kSampleRoadWhole);
    EXPECT_GT(secondSlot.hair, kSampleRoadWhole);
    EXPECT_GT(secondSlot.topGear, kSampleRoadWhole);
    EXPECT_GT(walking.tunic, kSampleRoadWhole);
    EXPECT_GT(walking.hair, kSampleRoadWhole);
    EXPECT_GT(walking.legs, kSampleRoadWhole);
    EXPECT_GT(walking.topGear, kSampleRoadWhole);
    EXPECT_EQ(walking.robe, 0u);
    for (size_t d = 0; d < facing.size(); ++d) {
        EXPECT_GT(facing[d].tunic, kSampleRoadWhole) << "direction " << d;
        EXPECT_GT(facing[d].hair, kSampleRoadWhole) << "direction " << d;
        EXPECT_GT(facing[d].legs, kSampleRoadWhole) << "direction " << d;
        EXPECT_GT(facing[d].topGear, kSampleRoadWhole) << "direction " << d;
        const bool faceShows = d <= 2 || d >= 6;
        if (faceShows) EXPECT_GT(facing[d].midGear, kSampleRoadWhole) << "direction " << d;
        else EXPECT_EQ(facing[d].midGear, 0u) << "direction " << d;
        EXPECT_EQ(facing[d].robe, 0u) << "direction " << d;
    }

    // Every actor wears its own sprite of the sample, not the one all start with.
    EXPECT_EQ(playerBody, "\xc3\xca\xba\xb8\xc0\xda_\xb3\xb2.spr");  // the male novice body
    // The map loaded behind the loading window with the first of the sample's pictures.
    EXPECT_GE(loadingPictures, 1u);
    EXPECT_EQ(loadingTurn, 1);
    EXPECT_EQ(monsterSprite, std::string(sample::kMonsterSprite) + ".spr");
    EXPECT_EQ(npcSprite, std::string(sample::kNpcSprite) + ".spr");

    // The walk went where the click asked, and the map was drawn and moved.
    EXPECT_FALSE(asked == (sample::SampleServer::Cell{sample::kStartX, sample::kStartY}));
    EXPECT_EQ(walkedTo, asked);
    EXPECT_GT(SampleRoadColours(standing), 8u) << "the map is drawn in more than a few colours";
    EXPECT_GT(SampleRoadGrass(standing), standing.size() / 4) << "the ground shows its grass";
    EXPECT_NE(standing, walked) << "the picture changes as the player walks";
    // The typed line reached the server as public chat with the speaker's name.
    EXPECT_EQ(server.ChatLines(), std::vector<std::string>{spoken});
    // The whisper reached the server as a whisper to her.
    EXPECT_EQ(server.Whispers(),
              std::vector<std::string>{std::string(sample::kSecondCharacter) + " : " + kSampleRoadWhisper});
    // The sword the server put in the player's hand is drawn in the equipment window.
    EXPECT_GT(swordIcon, kSampleRoadWhole);
    // A right click on it showed it in the item information window.
    EXPECT_EQ(swordInfo, static_cast<int32_t>(sample::kSwordItem));
    // The full panel: the HP the monster's blows left of the sample's, both
    // bars filled.
    EXPECT_LT(hpNow, sample::SampleServer::kPlayerStartHp);
    EXPECT_NE(hpLine.find(std::to_string(hpNow) + " / " + std::to_string(sample::SampleServer::kPlayerMaxHp)),
              std::string::npos)
        << hpLine;
    EXPECT_GT(barPixels, 2u * 100u) << "the HP and SP bars are filled";
    // The status window: the sample's six stats of 5, under its title strip.
    EXPECT_EQ(statTexts, std::vector<std::string>(6, "5"));
    EXPECT_GT(statusTitle, static_cast<size_t>(UIStatusWnd::kWidth) * 8) << "the status window's title is drawn";
    // The tip box showed the sample's first tip, the strip zoomed the mini-map
    // twice (by 4/3 each) and the world map opened on the sample's world.
    EXPECT_EQ(tipTitle, sample::kSampleTipTitle);
    EXPECT_FLOAT_EQ(zoomed, 16.0f / 9.0f);
    EXPECT_EQ(worldName, sample::kSampleWorldName);
    // The fight: the monster took every blow it needs to fall, the client
    // showed the fall, and the monster came back.
    EXPECT_EQ(fight.blowsToFall, sample::SampleServer::kMonsterHp / sample::SampleServer::kPlayerBlow);
    EXPECT_TRUE(fight.fellOnScreen);
    EXPECT_EQ(fight.monsterName, sample::kMonsterName) << "the name over the monster";
    EXPECT_TRUE(monsterBack);
    // Its HP bar fell under the blows, its own blows showed over the player
    // and took HP; the striking skill flashed on it and took the skill's blow.
    EXPECT_TRUE(blows.AllSeen()) << blows.Seen();
    EXPECT_TRUE(skillStrike.flashOnMonster) << skillStrike.Seen(server);
    EXPECT_TRUE(skillStrike.cutOnMonster) << skillStrike.Seen(server);
    EXPECT_GE(server.SkillBlows(), 1u);
    // The potion of the shortcut bar's first slot was drunk by its key; the
    // menu bar, the potion, the Esc menu and the hot-key settings were shown.
    EXPECT_EQ(potionsAfter, potionsBefore - 1);
    // The party and friends window: the party tab outside a party, then the friend.
    EXPECT_EQ(partyTitle, "Party");
    EXPECT_EQ(friendRow, std::string("Pals(1/40) ") + sample::SampleServer::kFriendName + " on line");
    for (const char* shot :
         {"menubar", "quests", "potion", "cove", "fieldagain", "party", "friends", "escmenu", "hotkeys"})
        EXPECT_TRUE(fs::exists(output / (std::string(shot) + ".jpg"))) << output << " " << shot;
    // The cove's snow fell around the player.
    EXPECT_TRUE(fs::exists(output / "snow.jpg")) << snowSeen;
    EXPECT_EQ(questTexts, "") << "placeholder texts of the quest window";
    // The NPC's talk and shop: the server's greeting, the cart's total.
    EXPECT_EQ(npcGreeting, sample::SampleServer::kNpcGreeting);
    EXPECT_EQ(npcSecondPage,
              (std::vector<std::string>{sample::SampleServer::kNpcSpeaker, sample::SampleServer::kNpcSecondLine}));
    EXPECT_EQ(cartTotal, "Total : 150 Dude");
    EXPECT_EQ(storageSeen, std::string(sample::SampleServer::kStorageName) + " 1");
    // The NPC's portrait, the mini-map window with the shop and the skill tree.
    EXPECT_NE(npcPortrait.find(sample::SampleServer::kNpcPortrait), std::string::npos) << npcPortrait;
    EXPECT_EQ(minimapFacility, sample::kSampleShopName);
    EXPECT_EQ(skillRows, 3u);
    EXPECT_EQ(skillTexts, "") << "placeholder texts of the skill and mini-map windows";
    EXPECT_EQ(skillPoints, sample::SampleServer::kSkillPoints);
    for (const char* shot : {"login", "servers", "characters", "map", "chat", "fight", "status", "equipment",
                             "iteminfo", "statuswindow", "whisper", "npctalk", "npcmenu", "npcclose", "shop", "storage", "tips", "minimap",
                             "skills", "worldmap"})
        EXPECT_TRUE(fs::exists(output / (std::string(shot) + ".jpg"))) << output << " " << shot;
    // The bag's steps: the loot, the gear tab, the tunic on.
    for (const char* shot : {"blows", "loot", "skill", "inventory", "equipped"})
        EXPECT_TRUE(fs::exists(output / (std::string(shot) + ".jpg"))) << output << " " << shot;
    // The strike's star of slashes on the player.
    EXPECT_TRUE(fs::exists(output / "slashstar.jpg")) << output;
    // Every request of the road's windows, keys and clicks was answered.
    EXPECT_EQ(server.NotUnderstood(), std::vector<std::string>{});
}
