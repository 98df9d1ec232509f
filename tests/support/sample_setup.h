#pragma once
// What the sample world (tools/makesampledata) and the sample server
// (tools/sampleserver) agree on: where the server listens, the account a new
// user logs in with, and the map and characters it offers. The scenario test
// uses the same values, with its own port.
#include <array>
#include <cstdint>

namespace sample {

// The sample server only ever listens here.
inline constexpr const char* kHost = "127.0.0.1";
// The account (login) server's port in the sample client configuration; the
// character and map servers listen on the next two ports.
inline constexpr uint16_t kLoginPort = 17000;
// The account-linked settings' web service of the sample server: on the
// port this far after the login port (unless a test names another), at
// these paths.
inline constexpr uint16_t kAccountDataPortOffset = 3;
inline constexpr const char* kAccountDataLoadPath = "/accountdata/load";
inline constexpr const char* kAccountDataSavePath = "/accountdata/save";

// The web pages' port: the social link's pages are told by it (":3000").
inline constexpr uint16_t kPagesPort = 3000;
// The pages' paths: the game's page, the social link's sign-in, its two
// result pages and the posting service's upload.
inline constexpr const char* kGamePagePath = "/";
inline constexpr const char* kSignInPath = "/sns/auth";
// The social network's own sign-in page, where the link's sign-in sends the
// player on (the sample serves it beside the link's pages).
inline constexpr const char* kNetworkSignInPath = "/oauth/authenticate";
inline constexpr const char* kLinkSuccessPath = "/success";
inline constexpr const char* kLinkFailPath = "/fail";
inline constexpr const char* kUploadPath = "/sns/upload";

// The sample account shown in the README.
inline constexpr const char* kAccount = "guest";
inline constexpr const char* kPassword = "tervalon";

// A second account, a friend's, for a second client beside the first: its
// one character is the sample character's friend.
inline constexpr const char* kSecondAccount = "wayfarer";
inline constexpr const char* kSecondPassword = "tervalon";

// The one server of the list, its two characters and their map.
inline constexpr const char* kServerName = "Halvern Sample";
inline constexpr const char* kFirstCharacter = "Aldric";
inline constexpr const char* kSecondCharacter = "Mirel";
inline constexpr const char* kMapName = "halvernfield";  // .gat/.gnd/.rsw
inline constexpr const char* kSampleMapDisplayName = "Halvern Field";
// The world map's one world and its picture ("worldview_interface\...").
inline constexpr const char* kSampleWorldName = "Halvern";
inline constexpr const char* kSampleWorldPicture = "wv_halvern.bmp";
// The map's first facility on the mini-map.
inline constexpr const char* kSampleShopName = "Potion Shop";
// The tip box's first tip and its picture ("tipbox\<name>.bmp").
inline constexpr const char* kSampleTipTitle = "Walking the field";
inline constexpr const char* kSampleTipPicture = "tip_walk";
inline constexpr int kMapWidth = 40;
inline constexpr int kMapHeight = 40;
inline constexpr int kStartX = 20;
inline constexpr int kStartY = 20;
// The second map, a small cove, and the portals between the two: a walk onto
// or through a map's portal cell takes the player to the other map's arrival
// cell, beside its own portal. Two pillars stand beside each portal.
inline constexpr const char* kCoveMapName = "halverncove";
inline constexpr const char* kSampleCoveDisplayName = "Halvern Cove";
inline constexpr int kCoveWidth = 20;
inline constexpr int kCoveHeight = 20;
inline constexpr int kFieldPortalX = kStartX - 5, kFieldPortalY = kStartY - 2;
inline constexpr int kFieldArrivalX = kFieldPortalX + 2, kFieldArrivalY = kFieldPortalY;
inline constexpr int kCovePortalX = 10, kCovePortalY = 6;
// The cove's arrival cell lies aside and on the near side of its portal as
// the camera looks: a character there is not seen standing between the
// pillars, where the portal is.
inline constexpr int kCoveArrivalX = kCovePortalX + 3, kCoveArrivalY = kCovePortalY - 2;
// The map effect near the entry cell: a red potion's glow (the map-placed
// effect-file effect, playing its default file) and the glow's texture.
inline constexpr int kGlowCellX = kStartX + 4;
inline constexpr int kGlowCellY = kStartY - 4;
inline constexpr const char* kSampleGlowTexture = "sample_potion_glow";
// The map's effect script makes the glow larger and a little see-through.
inline constexpr float kGlowScale = 1.5f;
inline constexpr float kGlowAlpha = 0.75f;
// A smoke column (an emitter) and a magic floor stand off the road, away from
// where the characters walk; the map's effect script tunes both: the smoke
// grey and thin, the floor's circle small and half see-through.
inline constexpr int kSmokeCellX = kStartX - 8, kSmokeCellY = kStartY + 9;
inline constexpr int kMagicFloorCellX = kStartX + 9, kMagicFloorCellY = kStartY - 9;
inline constexpr int kSmokeGrey = 170;
inline constexpr int kMagicFloorSize = 8;
inline constexpr int kMagicFloorAlpha = 120;

// How the two characters look: the first job every player starts in, one
// hair style; the first character is male (1), the second female (0).
inline constexpr int kCharacterJob = 0;
inline constexpr int kHairStyle = 1;
inline constexpr int kFirstCharacterSex = 1;
inline constexpr int kSecondCharacterSex = 0;
// Their tunics and hair (0xRRGGBB): no other picture of the sample uses these
// colours, so a test can find each character's body and head on the screen.
inline constexpr uint32_t kFirstCharacterTunic = 0x3C5AA0;
inline constexpr uint32_t kFirstCharacterHair = 0x5A3A1A;
inline constexpr uint32_t kSecondCharacterTunic = 0xA03C50;
inline constexpr uint32_t kSecondCharacterHair = 0xC89632;
// The legs of both characters' bodies.
inline constexpr uint32_t kCharacterLegs = 0x4A3A2A;
// A tunic put on dyes the character's clothes: the server gives the body
// this palette, whose tunic colours no other picture uses either.
inline constexpr int kWornTunicPalette = 2;
inline constexpr uint32_t kWornTunic = 0x8C28B4;
inline constexpr uint32_t kWornTunicLight = 0xC07ADC;
// Their headgear, by view id (0: none): the first wears a cap and glasses,
// the second a flower band. Each headgear has a colour of its own.
inline constexpr int kCapView = 7;
inline constexpr int kGlassesView = 12;
inline constexpr int kFlowerBandView = 18;
inline constexpr int kFirstCharacterTopHeadgear = kCapView;
inline constexpr int kFirstCharacterMidHeadgear = kGlassesView;
inline constexpr int kSecondCharacterTopHeadgear = kFlowerBandView;
inline constexpr int kSecondCharacterMidHeadgear = 0;
// The data scripts name each headgear's sprite ("<sex>_wool_cap" in the
// headgear folder of each sex).
inline constexpr const char* kCapName = "_wool_cap";
inline constexpr const char* kGlassesName = "_round_glasses";
inline constexpr const char* kFlowerBandName = "_flower_band";
// The headgear's items, worn where each goes (a cap or band on top, the
// glasses in the middle).
inline constexpr uint32_t kCapItem = 5101, kGlassesItem = 5102, kFlowerBandItem = 5103;
inline constexpr uint32_t kCapColour = 0x1E9688;
inline constexpr uint32_t kGlassesColour = 0x28C8F0;
inline constexpr uint32_t kFlowerBandColour = 0xF0D228;
// The character selection's information panel names each value the window
// writes from x 59 of it: the map on its first row, then the job, the base
// level, experience, HP, SP and the six status values, 17 pixels apart.
inline constexpr std::array<const char*, 12> kSampleInfoLabels = {"Map", "Job", "Lv",  "Exp", "HP",  "SP",
                                                                  "Str", "Agi", "Vit", "Int", "Dex", "Luk"};
inline constexpr int kSampleInfoLabelX = 8;
constexpr int SampleInfoRowTop(int row) { return row == 0 ? 90 : 107 + 17 * (row - 1); }

// The long robe of the NPC's picture (the picture every world object starts
// with too): no player wears it.
inline constexpr uint32_t kNpcRobe = 0x8A5A2A;

// The fill of the HP and SP bars of the basic information window's full
// panel: no other picture of the sample uses it.
inline constexpr uint32_t kSampleBarBlue = 0x2E8BE6;
// The title strip of the basic information panel.
inline constexpr uint32_t kSampleTitleBlue = 0x3C5A82;
// The face of the fixed title strip, under black titles.
inline constexpr uint32_t kSampleTitleStrip = 0xD8E0EC;

// The monster that wanders near the start cell and the NPC that stands
// beside it, by job id (an NPC job lies in 45..999, a monster's above 1000).
inline constexpr int kMonsterJob = 1002;
inline constexpr const char* kMonsterName = "Mossling";
inline constexpr int kMonsterX = 24;
inline constexpr int kMonsterY = 24;
inline constexpr int kNpcJob = 86;
inline constexpr const char* kNpcName = "Warden Tamsin";
inline constexpr int kNpcX = 17;
inline constexpr int kNpcY = 22;
// The sprite names the sample data scripts give those two jobs (the
// monster's under the monster folder, the NPC's under "npc").
inline constexpr const char* kMonsterSprite = "field_slime";
inline constexpr const char* kNpcSprite = "halvern_guide";

// The map's fixed boards ("SignBoardList"): a signboard over the potion
// shop with its caption and icon, a bitmap board with the map's name and an
// animated flag, each on its cell a few steps beyond the start.
inline constexpr int kSignBoardX = kStartX + 3, kSignBoardY = kStartY + 4;
inline constexpr int kBitmapBoardX = kStartX - 3, kBitmapBoardY = kStartY + 5;
inline constexpr int kFlagX = kStartX + 1, kFlagY = kStartY + 4;
inline constexpr const char* kSignBoardCaption = kSampleShopName;
inline constexpr const char* kSignBoardColour = "255,220,120";
inline constexpr const char* kSignBoardIcon = "signboard\\icon_potion.bmp";
inline constexpr const char* kBitmapBoardPicture = "signboard\\board_halvern.bmp";
inline constexpr const char* kFlagSprite = "halvern_flag";

// The items the sample server gives the first character: their ids, their
// resource names and the colour each one's icon is filled with.
inline constexpr uint32_t kPotionItem = 501;
// The character's one skill, its level, and the identifier name its icon is
// drawn by; the shortcut bar holds the potion in slot 0 and the skill in slot 1.
inline constexpr uint16_t kSampleSkill = 28;
inline constexpr uint16_t kSampleSkillLevel = 3;
inline constexpr const char* kSampleSkillIdName = "TV_MENDING";
// The skill that strikes the monster: learned at its first level and in the
// shortcut bar's third slot (F3); the sample's scripts show a flash of
// lightning (that classic effect, drawn by its animation file) on what it
// strikes.
inline constexpr uint16_t kSampleStrikeSkill = 5;
inline constexpr uint16_t kSampleStrikeSkillLevel = 1;
inline constexpr const char* kSampleStrikeSkillIdName = "TV_STRIKE";
inline constexpr int32_t kSampleStrikeEffect = 29;
inline constexpr const char* kSampleStrikeEffectFile = "Lightning.str";
// Beside the flash, a red cut across what it strikes (its "magic_red.tga").
inline constexpr int32_t kSampleStrikeCutEffect = 122;
// As the strike lands, the server puts a star of eight purple slashes on the
// striker, flying out from it (its one picture in the sample's effects).
inline constexpr int32_t kSampleStrikeStarEffect = 409;
inline constexpr const char* kSampleStrikeStarTexture = "purpleslash.tga";
// The sample guild's two skills (the banner learned, the hall not yet) with
// one point to spend, and the one agit it holds.
inline constexpr uint16_t kSampleGuildBannerSkill = 10000;
inline constexpr const char* kSampleGuildBannerSkillIdName = "TV_WATCHBANNER";
inline constexpr uint16_t kSampleGuildHallSkill = 10001;
inline constexpr const char* kSampleGuildHallSkillIdName = "TV_HALLKEEPING";
inline constexpr uint8_t kSampleGuildAgit = 1;
inline constexpr const char* kSampleStrikeFlashTexture = "sample_strike_flash";
inline constexpr uint32_t kSampleStrikeFlash = 0xFFFFF080u;
inline constexpr uint32_t kSwordItem = 1101;
inline constexpr uint32_t kTunicItem = 2301;
inline constexpr const char* kPotionResource = "red_potion";
inline constexpr const char* kSwordResource = "sword";
inline constexpr const char* kTunicResource = "woven_tunic";
inline constexpr uint32_t kPotionIcon = 0xC03030;
inline constexpr uint32_t kSwordIcon = 0x8090A8;
inline constexpr uint32_t kTunicIcon = 0xE0D8B0;
// The ring the character carries unidentified: the name and picture it
// shows until it is identified, and its own.
inline constexpr uint32_t kRingItem = 2621;
inline constexpr const char* kRingUnknownResource = "plain_ring";
inline constexpr const char* kRingResource = "moonstone_band";
inline constexpr uint32_t kRingUnknownIcon = 0xA8A8A0;
inline constexpr uint32_t kRingIcon = 0x9CC8E6;
// The Lapine synthesis box the character carries: using it opens the box,
// which makes nothing out of two red potions (its script's one ingredient).
inline constexpr uint32_t kLapineBoxItem = 12001;
inline constexpr uint16_t kLapineBoxIndex = 6;
inline constexpr const char* kLapineBoxResource = "lapine_box";
inline constexpr uint32_t kLapineBoxIcon = 0xE8B0D0;
inline constexpr int32_t kLapinePotionsPerIngredient = 2;
// The cash shop: the balances the server opens it with, its lists (tab 0:
// red potions and the sword; tab 1: the tunic; prices in cash) and the
// banners with the pages they open.
inline constexpr uint32_t kCashShopCash = 5000, kCashShopPoints = 100;
inline constexpr uint32_t kCashShopPotionPrice = 10, kCashShopSwordPrice = 250, kCashShopTunicPrice = 120;
inline constexpr const char* kSampleBannerPotions = "banner_potions.bmp";
inline constexpr const char* kSampleBannerPotionsPage = "https://shop.halvern.example/potions";
inline constexpr const char* kSampleBannerBlades = "banner_blades.bmp";
inline constexpr const char* kSampleBannerBladesPage = "https://shop.halvern.example/blades";

// The battleground queues of the sample ("Lua Files\EntryQueue\EntryQueueList"):
// the name on the wire and the name shown. The server accepts every
// application and reports the applicant first in line.
inline constexpr int32_t kQueueFirstId = 1, kQueueSecondId = 2;
inline constexpr const char* kQueueFirstName = "Cinderfold";
inline constexpr const char* kQueueFirstDisplay = "Cinderfold Crossing";
inline constexpr const char* kQueueSecondName = "Marrowgate";
inline constexpr const char* kQueueSecondDisplay = "Marrowgate Ruins";
inline constexpr int32_t kQueueStandbyNumber = 1;

// The cove's weather ("etcinfo.txt"): snow falls around the player there, as
// the classic snow effect, whose flakes show the sprite "이팩트\ef_snow"
// (the effects folder).
inline constexpr const char* kSampleSnowWeather = "snow";
inline constexpr int32_t kSampleSnowEffect = 162;
inline constexpr const char* kSampleSnowSprite = "\xc0\xcc\xc6\xd1\xc6\xae\\ef_snow";

}  // namespace sample
