#pragma once
// The parts of the sample world, each written by a file of its own; the
// whole is put together by sample::WriteSampleWorld.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/sampleworld_picture.h"

class ArchiveWriter;

namespace sample {

// Files that lie beside the program rather than in the archive, by their
// path relative to the sample folder.
using LooseFiles = std::map<std::string, std::string>;

// The hot-key script of the sample ("Lua Files\HotKey_v2"): default
// bindings, the player's changes and the player's file.
extern const char* const kSampleHotKeyScript;

// The data scripts the client data runs at start and asks while it runs, the
// managers' scripts beside the program, and the item and skill tables.
// The scripts; the account-linked settings are kept by the web service on
// `accountDataPort`.
void AddSampleScripts(ArchiveWriter& archive, LooseFiles& loose, uint16_t accountDataPort,
                      const std::string& pagesHost);
// The interface pictures of the login, server, character and game windows.
void AddSampleInterface(ArchiveWriter& archive);
// The light title strip of the windows with a fixed title ("titlebar_fix.bmp")
// and the status window's body with its labels ("statwin_bg.bmp").
SamplePicture SampleFixedTitleStrip();
SamplePicture SampleStatusBody();
// The colour of the status window's labels in its body.
inline constexpr uint32_t kSampleStatusLabel = 0xFF3C5A82u;
// The exit, restart and rebirth menus' pictures and the loading pictures.
void AddSampleSessionPictures(ArchiveWriter& archive);
// The HUD launchers' pictures: the menu button bar's buttons.
void AddSampleLauncherPictures(ArchiveWriter& archive);
// The shortcut, quick slot, hot-key and stopwatch windows' pictures and the slot machine.
void AddSampleHudBarPictures(ArchiveWriter& archive);
void AddSampleItemToolFiles(ArchiveWriter& archive);
// The items' icons and dragged sprites and the item windows' pieces.
void AddSampleItemPictures(ArchiveWriter& archive);
// The item information and trade windows' pictures.
void AddSampleItemInfoPictures(ArchiveWriter& archive);
// The cursor, the shadow, the players' bodies and heads, a monster and an NPC.
void AddSampleSprites(ArchiveWriter& archive);
// The world map's scripts and pictures, the map's name and facilities, the
// mini-map strip's buttons and the tip box's tips and pictures.
void AddSampleNavigation(ArchiveWriter& archive, LooseFiles& loose);
// The navigation scripts: the maps, the NPC, the monster and the portals a search finds.
void AddSampleNavigationData(ArchiveWriter& archive);
// The skill, mini-map, memo and illustration windows' pictures.
void AddSampleHudWindowPictures(ArchiveWriter& archive);
void AddSampleLevelCaps(ArchiveWriter& archive);
// The battleground queues' script, pictures, buttons and sounds.
void AddSampleEntryQueue(ArchiveWriter& archive);
// The menu icon bar's pictures and the quest data script.
void AddSampleQuestWindows(ArchiveWriter& archive);
// The menu icon bar's pictures by their path below the interface folder.
std::vector<std::pair<std::string, std::string>> SampleMenuIconPictures();
// The quest windows' pictures, their close buttons and the mail and roulette icons, the same way.
std::vector<std::pair<std::string, std::string>> SampleQuestWindowPictures();
// The Lapine boxes' pictures and data scripts, and the pictures by their
// path below the interface folder.
void AddSampleLapineBoxes(ArchiveWriter& archive);
std::vector<std::pair<std::string, std::string>> SampleLapinePictures();
// The cash shop window's pictures and banner script, and the pictures by
// their path below the interface folder.
void AddSampleCashMall(ArchiveWriter& archive);
std::vector<std::pair<std::string, std::string>> SampleCashMallPictures();
// The equipment swap panel's pictures, and the same by their path below the
// interface folder.
void AddSampleSwapEquipPictures(ArchiveWriter& archive);
std::vector<std::pair<std::string, std::string>> SampleSwapEquipPictures();
// The ten equipment slots' boxes of an equipment page, two columns of five
// from the row at `top`, each box named by a faint label that a worn piece's
// icon covers.
void DrawSampleEquipSlots(SamplePicture& page, int top);
// The cash shop's, its call button's and the store search's pictures, and
// the same by their path below the interface folder.
void AddSampleCashShopWindows(ArchiveWriter& archive);
std::vector<std::pair<std::string, std::string>> SampleCashShopPictures();
// The achievement, attendance and mileage windows' pictures and the
// achievement and attendance scripts (over the managers' empty ones).
void AddSampleAchievementWindows(ArchiveWriter& archive, LooseFiles& loose);
// Those pictures by their path below the interface folder.
std::vector<std::pair<std::string, std::string>> SampleAchievementPictures();
// The party and friends window's and the mini party windows' pictures.
void AddSamplePartyPictures(ArchiveWriter& archive);
// The party booking and party finder windows' pictures and the party alarm,
// and those pictures by their path below the interface folder.
void AddSampleBookingWindows(ArchiveWriter& archive);
// Their message texts over the placeholders of `texts` (by message id).
void AddSampleBookingMessages(std::vector<std::string>& texts, std::string_view placeholder);
std::vector<std::pair<std::string, std::string>> SampleBookingPictures();
// The texts of the settings, hot-key, player menu, trade and skill aim
// windows over the placeholders of `texts` (by message id).
void AddSampleWindowMessages(std::vector<std::string>& texts, std::string_view placeholder);
// The navigation window's and the route sharing's pictures.
void AddSampleNavigationWindowPictures(ArchiveWriter& archive);
// The navigation's list icons, preview marks, road-sign buttons and ground marks.
void AddSampleNavigationMarkPictures(ArchiveWriter& archive);
// The guild windows' pictures and the guild tip file.
void AddSampleGuildWindows(ArchiveWriter& archive, LooseFiles& loose);
// The cart choice window's cart looks and corners and the storage's kind tabs.
void AddSampleNpcWindowPictures(ArchiveWriter& archive);
// The mail windows' pictures.
void AddSampleMailPictures(ArchiveWriter& archive);
// The bank window's pictures and the board over a chat room's owner, and
// the bank's texts.
void AddSampleBankAndRoomBoardPictures(ArchiveWriter& archive);
void AddSampleBankMessages(std::vector<std::string>& texts, std::string_view placeholder);
// The texts of every other line, box and label the client can show, over
// the placeholders of `texts` (by message id).
void AddSampleClientMessages(std::vector<std::string>& texts, std::string_view placeholder);
// The roulette board's, the clan window's, the guild storage log's and the
// emotion windows' pictures and sprites.
void AddSampleGameWindowPictures(ArchiveWriter& archive);
// The crafting material lines, the pet evolution recipe and their windows' pictures.
void AddSampleCraftingFiles(ArchiveWriter& archive, LooseFiles& loose);
// The chat window's default tab layout and the script that hands a layout to
// the client, and the pictures of the chat window and its tab windows.
void AddSampleChatTabs(ArchiveWriter& archive);
std::string SampleChatTabLayoutScript();
std::string SampleChatTabLayoutFunctions();
// The emotions the data scripts list, one action each of the emotion sprite.
inline constexpr int kSampleEmotionCount = 12;
// The emotion list's script functions.
std::string SampleEmotionFunctions();
// The map of sample_setup.h: attributes, ground, world and its two models.
void AddSampleMap(ArchiveWriter& archive);
// The second map, reached through the portal of the first.
void AddSampleCove(ArchiveWriter& archive);
// "etcinfo.txt" with the cove's snow, and the snow flake's sprite.
void AddSampleWeather(ArchiveWriter& archive);
std::string SampleEtcInfo();

// The styling shop's pictures, tables and headgears, and the dress room's lists.
void AddSampleStylingShop(ArchiveWriter& archive);
// The styling shop's and the dress room's pictures by their path below the interface folder.
std::vector<std::pair<std::string, std::string>> SampleStylingPictures();
// The headgears the styling shop sells (their item ids are in the item script).
struct SampleStylingItem {
    int id;
    const char* name;
    const char* resource;
    int view;
    uint32_t colour;
};
const std::vector<SampleStylingItem>& SampleStylingItems();
std::string SampleStylingShopScript();
std::string SampleDressRoomScript();
// The data scripts' readers of a map's effect script (part of the common script).
std::string SampleEffectToolScript();
}  // namespace sample
