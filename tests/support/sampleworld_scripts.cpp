// The sample world's scripts and tables: the data scripts the client data
// loads at start and asks by function name while it runs, the scripts of the
// managers beside the program, and the item and skill tables.
#include <string>
#include <string_view>
#include <vector>

#include "base/msgstringtable.h"
#include "clientdata/championmonstermgr.h"
#include "clientdata/checkattendancemgr.h"
#include "clientdata/iteminfomgr.h"
#include "clientdata/jobtables.h"
#include "clientdata/mapinfomgr.h"
#include "clientdata/petevolutionmgr.h"
#include "clientdata/privateairplanemgr.h"
#include "clientdata/tipboxmgr.h"
#include "clientdata/towninfomgr.h"
#include "contents/achievement/achievementmgr.h"
#include "support/archive_writer.h"
#include "support/sample_setup.h"
#include "support/sampleworld_parts.h"

namespace sample {
namespace {

// Produces the text side of the sample world: a message table, Lua scripts, item and job tables,
// and stub scripts for the managers. AddSampleScripts is the entry point; it joins fixed script
// literals with pieces generated from shared constants, puts most of them into the archive and
// hands the manager scripts over as loose files. The Lua pieces meet through globals such as
// SAMPLE_HEADGEAR_NAMES and SignBoardList, which their functions look up when called, so a file
// that fills a global has to be loaded before the first question that needs it. SampleMessageText
// and IsPlaceholderText work from the same texts and placeholder wording.
const std::string kSampleLuaFolder = "data\\LuaFiles514\\Lua Files\\";

// The texts of the messages a user meets on the road from the login window
// to the map and on its failures (a wrong password, a server that is down or
// goes away); every other message reads "Message <number>", so no window
// shows an empty label and a missing text can be named.
constexpr std::string_view kPlaceholder = "Message ";
// One row that replaces a placeholder. The text points at a string literal, which lives as long as
// the program, and it is copied into a std::string when the list is built, so changing a built
// list leaves the rows as they are.
struct SampleMessage {
    // The id is the position in the finished table, so it has to lie between 0 and kMsgStringCount
    // - 1. SampleMessageTexts looks it up with at(), and an id outside that range, a negative one
    // included, ends in std::out_of_range whenever the texts are built.
    int id;
    const char* text;
};
// Rows may stand in any order, because each is placed by its id; if an id came twice, the later
// row would win. Texts go into the table as written, and nothing here fills in their % marks: %s
// and %d wait for values, %% stands for one percent sign, %I64d is the Microsoft form for a 64-bit
// number and row 3011 is a date pattern in the manner of strftime. Keep the number, kind and order
// of the marks when rewording a row. No text may hold a # or a line break, which end a row.
constexpr SampleMessage kSampleMessages[] = {
    // The styling shop and the dress room.
    {1575, "The new look could not be bought."},
    {2763, "Hair Colour"},
    {2764, "Hair Style"},
    {2765, "Clothes Colour"},
    {2766, "Costume"},
    {2773, "Money:"},
    {2780, "You do not have enough money."},
    {2813, "Styling Shop"},
    {2814, "You do not have the item this costs."},
    {2815, "You can pay with the other item."},
    {2816, "Delete this favourite look?"},
    {2817, "All three favourite places are taken."},
    {2818, "Buy the ticked changes?"},
    {2819, "The look was kept as a favourite."},
    {2820, "Your money and your bank together would cover it."},
    {2831, "Accessories"},
    {2832, "Second Costume"},
    {2833, "Favourites"},
    {2834, "This hair style cannot be coloured."},
    {2835, "Change the look on the left; what differs from your own look is listed here with its price."},
    {2836, "Enjoy your new look!"},
    {2837, "Hair"},
    // The equipment window: its pages, the open-equipment box, the release
    // and cart buttons and what the release lets go.
    {1805, "Equipment"},
    {2419, "Costume"},
    {2685, "Titles"},
    {2686, "No title"},
    {1361, "%s's equipment"},
    {1362, "Show to others"},
    {223, "Nothing to let go"},
    {237, "Cart"},
    {3636, "Let the cart or the mount go"},
    {441, "Send the falcon away"},
    {442, "Dismount"},
    {2096, "Leave the saddle"},
    {1464, "Let the dragon go"},
    {1463, "Let the beast go"},
    {1460, "The skill cannot be used yet."},
    {525, "Close your shop first."},
    // The item information windows: the move restrictions, the preview, the
    // read buttons and the card picture's empty title.
    {2796, "Where it may not go"},
    {2922, "Try on"},
    {1294, "Read"},
    {1295, "Read aloud"},
    {527, "Card"},
    // The trade's answers.
    {69, "The player turned the trade down."},
    {70, "The player is too far away to trade."},
    {72, "The player is already trading."},
    {73, "That cannot be traded."},
    // The other refusals of an offer, and of a request the partner cannot take now.
    {1938, "The trade takes no more of that."},
    {1939, "The other side cannot carry that."},
    {1708, "%s cannot trade now."},
    {74, "The trade was cancelled."},
    {75, "The trade is done."},
    {76, "The trade failed."},
    // The mail windows.
    {531, "That name is too long."},
    {1026, "Write a mail"},
    {1297, "Previous page"},
    {1298, "Next page"},
    {2587, "Your mail was sent."},
    {2588, "You took the items of the mail."},
    {2589, "You cannot carry the items."},
    {2590, "The items cannot be taken now."},
    {2591, "You took the Dude of the mail."},
    {2592, "You cannot carry that much Dude."},
    {2593, "The Dude cannot be taken now."},
    {2594, "The item was put into the mail."},
    {2595, "Type the name of the recipient."},
    {2596, "A title has 4 to 51 letters."},
    {2597, "The mail could not be sent."},
    {2598, "The recipient's mail box is full."},
    {2599, "That name is too long."},
    {2602, "The item could not be taken back."},
    {2603, "The mail was not sent: the recipient was not found."},
    {2604, "The mail box cannot be opened now."},
    {2611, "Check the recipient first."},
    {2612, "Mails with Dude or items are kept until you take them."},
    {2613, "You do not have that much Dude."},
    {2615, "There is no such character."},
    {2628, "The text is too long."},
    {2629, "That item cannot be sent."},
    {2630, "The item could not be put into the mail."},
    {2643, "You cannot pay the postage."},
    {2697, "A mail holds five items at most."},
    {2699, "The mail is too heavy."},
    {2701, "Answer the sender"},
    {2702, "Read the mail"},
    {2727, "Mail"},
    {2849, "Refresh"},
    {2850, "%d min"},
    {2851, "%d h"},
    {2852, "%d days"},
    {2853, "Returned"},
    {2854, "Delete the chosen mails?"},
    {2907, "(deleted)"},
    {2992, "Close the refine window first."},
    {3028, "The mail holds a word that cannot be sent."},
    {3034, " mails"},
    {3035, "Weight"},
    {3042, "Links cannot be typed into a mail."},
    {3190, "The mail box is being fetched from the server. Please wait a moment."},
    {3191, "Fetching mail"},
    {3192, "Title"},
    {3193, "Sender"},
    {3388, "Unknown"},
    {3542, "Delete"},
    {3543, "Answer"},
    {3544, "Send"},
    {3545, "Check"},
    {3546, "Sent"},
    {3547, "Received"},
    {3548, "Returned"},
    {3549, "Search"},
    {3588, "Delete"},
    {3589, "Delete all"},
    {3590, "Delete every mail of %s?"},
    {3591, "Take"},
    {3592, "Take all"},
    {3593, "Take the items and Dude of the chosen mails?"},
    {3594, "Take every item and Dude of %s?"},
    {0, "Please read the notice, then press OK to go on."},
    {1, "The server cannot be reached. Please try again later."},
    {2, "The connection to the server was lost."},
    {9, "The server refused the login."},
    {17, "Do you want to quit?"},
    {22, "Welcome to Tervalon!"},
    {54, "The deal is done."},
    {55, "You do not have enough money."},
    {57, "The sale failed."},
    {92, "Do you want to buy or sell?"},
    {95, "That command is not known."},
    {100, "Enjoy your stay."},
    {104, "Equipment"},
    {105, "Status"},
    {106, "Inventory"},
    // The inventory and the cart.
    {222, "Cart"},
    {588, "ea."},
    {657, "The worn ammunition cannot be moved."},
    {1226, "Do you want to use %s?"},
    {1465, "Use"},
    {1471, "Etc"},
    // The storage: its kind boxes, sort box, search and waiting notice.
    {1095, "Search"},
    {1466, "Cash"},
    {1467, "Armour"},
    {1468, "Weapon"},
    {1469, "Ammo"},
    {1470, "Card"},
    {3151, "Costume"},
    {3274, "A-Z"},
    {3275, "Z-A"},
    {3276, "None"},
    {3540, "The storage is on its way."},
    {3603, "One moment, please."},
    {2050, "Eq"},
    {2051, "Fav"},
    {2373, "Do you want to use this item?"},
    {2380, "A cart cannot be opened on this map."},
    {2551, "%s (%d options) %d ea."},
    {2735, "You have nothing to identify it with."},
    {2842, "Compare items"},
    {2843, "Lock item drops"},
    {2951, "Item deals are locked."},
    {2952, "Lock item deals"},
    {3007, "Sort favorites"},
    {3560, "Slot count"},
    // A refused or timed-out login through the token server.
    {3440, "The login could not be completed now. Please try again in a moment."},
    {119, "You can buy only one of this item at a time."},
    {121, "Entering the map..."},
    {122, "Please wait..."},
    {123, "Connecting to the character server..."},
    {124, "Connecting to the map server..."},
    {153, "You got %s x %d."},
    // A whisper that found no one, and a chat room's title.
    {148, " is not in the game now."},
    {149, " does not take your whispers."},
    {150, " takes no whispers at all."},
    {89, "[Private] "},
    {90, "[Open] "},
    // A quest reward's count.
    {182, "x %d"},
    {269, "Atk"},
    {270, "Def"},
    {696, " x %d"},
    {166, "Purchase"},
    {167, "Shop"},
    // The item exchange, the points shop's lines and the shops' option balloons.
    {1568, "Items to hand in"},
    {1569, "Handed in"},
    {1584, "Hand these items in?"},
    {1210, "%s: %d cash points"},
    {1290, "%s: %d coins"},
    {1305, "%s: %d free points"},
    {1306, "Free points"},
    {1307, "Cash"},
    {1329, "Too few cash points, and no free points to spend."},
    {2758, "%s (%d options) %d %s %d -> %s %s"},
    {2759, "%s (%d options) %d %s %s %s"},
    {2760, "%s (%d options) %d -> %s %s"},
    {2761, "%s (%d options) %s %s"},
    {183, "%s: %d ea."},
    {283, "Skill Tree"},
    {284, "Skill points: %d"},
    {286, "Passive"},
    {322, "Skill description"},
    {498, "The refining succeeded."},
    {499, "The refining failed."},
    {574, "Emotions"},
    // The emotion shortcuts a new player has (Ctrl+1 to Ctrl+0): the words
    // of the first ten emotions.
    {544, "/!"}, {545, "/?"}, {546, "/delight"}, {547, "/heart"}, {549, "/sweat"}, {550, "/aha"}, {551, "/fret"},
    {552, "/anger"}, {553, "/money"}, {554, "/..."},
    {937, "Homunculus skills"},
    {1093, "Other"},
    {1262, "Mercenary skills"},
    {1376, "Descriptions"},
    {1377, "Raise the planned skills now?"},
    {1537, "The refining failed; the item keeps its level."},
    {2169, "Merge items"},
    {2170, "Tick at least two stacks of the same item."},
    {2171, "The items were merged."},
    {2172, "These items cannot be merged."},
    {2173, "The merge failed."},
    {2343, "Skill points "},
    {2600, "%s (%d options)"},
    // The roulette board, the clan window, the guild storage log and the
    // emotion list.
    {2632, "The roulette cannot be opened now."},
    {2633, "The roulette cannot be closed now."},
    {2634, "You have no coins for a spin."},
    {2635, "The roulette is busy; try again."},
    {2636, "Your bag is too full for the prize."},
    {2637, "The prize is too heavy to carry."},
    {2638, "The prize cannot be taken now."},
    {2640, "Wait until the wheel stops."},
    {2641, "Roulette"},
    {2683, "Take the prize"},
    {2684, "Spin"},
    {2693, "The top row is reached."},
    {2700, "The roulette is closed for today."},
    {2355, "Clan"},
    {2356, "Level"},
    {2357, "Clan name"},
    {2358, "Emblem"},
    {2359, "Allied clans"},
    {2360, "Rival clans"},
    {2362, "Clan master"},
    {2363, "Members online"},
    {2364, "Clan ground"},
    {2538, "Item"},
    {2539, "Count"},
    {2540, "Member"},
    {2541, "Time"},
    {2542, "Move"},
    {2543, "The guild storage log is empty."},
    {2544, "All"},
    {2545, "Put in"},
    {2546, "Taken out"},
    {2547, "Guild storage log"},
    {2548, "Red rows: items of value"},
    {1816, "The guild storage log cannot be read now."},
    {542, "Emotion list"},
    {1053, "Previous"},
    {1054, "Next"},
    {2741, "Close"},
    {2742, "Quests"},
    {2743, "Show the quest marks"},
    {2744, "Places"},
    {2745, "Show the town's places"},
    {2746, "Friends"},
    {2747, "Show the party and the guild"},
    {2748, "Put a memo on the map"},
    {2749, "The boss"},
    {2750, "You are here"},
    {2751, "Delete this memo?"},
    {2752, "A quest"},
    {2753, "The memo's text"},
    {2754, "Save the memo"},
    {2755, "Memo"},
    {168, "Sell"},
    {169, "Storage"},
    {170, " is put on."},
    {171, " is taken off."},
    {185, "Sell items"},
    {186, "Buy items"},
    {187, "Unnamed land"},  // a map without a display name
    {218, "Close"},
    {238, "Basic Information"},
    {267, "The password is wrong."},
    {295, "Move without asking the amount"},
    {307, "You are carrying 90 percent of your weight limit."},
    {308, "You are no longer overweight."},
    {309, "You are carrying less than 90 percent of your weight limit."},
    {482, "[New] "},
    {764, "That server is closed for now."},
    {825, "Quiet"},
    {826, "Lively"},
    {827, "Busy"},
    {828, "Crowded"},
    {829, "Full"},
    {940, "Logged in."},
    {1012, "PIN"},
    {1013, "New PIN"},
    {1014, "Confirm"},
    {1016, "The new PIN and its confirmation differ."},
    {1483, "Game menu"},
    {1548, "Restart at your save point?"},
    {1604, "Someone"},
    {1605, "%s hits you for %d."},
    {1606, "%s is hit by %s for %d."},
    {1607, "You hit %s for %d."},
    {1608, "%s hits %s for %d."},
    {1609, "%s x %d left the bag."},
    {1697, "h"},
    {1704, "You can move at most %d at once."},
    {1807, "min"},
    // The barter markets: titles, the price balloons and their refusals.
    {3689, "Items to trade"},
    {3553, "%s x %d"},
    {3699, "%I64d Dude"},
    {3554, "That offer is no longer there."},
    {3556, "You do not have the items the trade asks for."},
    {3557, "This offer is sold out."},
    {3567, "You cannot carry more than %d of one item."},
    {3568, "Your bag has no room for the items."},
    {3569, "You can trade for only one of this item at a time."},
    {3665, "An item you wear cannot pay for a trade."},
    {3691, "You cannot carry more than %d of one item."},
    {3692, "You can choose at most %d of one offer."},
    {56, "You cannot carry that much."},
    {807, "You can choose at most 30000 at once."},
    // The party and friends window, its row menu and the mini party windows.
    {96, "Leave the party"},
    {97, "Expel from the party"},
    {98, "Party board"},
    {99, "Whisper"},
    {101, "Party options"},
    // The friends tab's button is 48 pixels wide with its mark: a short word.
    {102, "Pals"},
    {1041, "%s has come into the game."},
    // A party made on the sample server, its invitations and their answers.
    {71, "That player is not on line."},
    {77, "The party is made."},
    {78, "That party's name is taken."},
    {79, "You are in a party already."},
    {80, "That player is in the party already."},
    {83, "Only the party's leader invites."},
    {84, "You left the party."},
    // After the party's name in brackets, which the invitation names instead
    // of whoever sent it.
    {94, " - you are invited into this party. Join it?"},
    {2059, "%s is invited to the party."},
    {2060, " did not join the party."},
    {2061, " joined the party."},
    {1042, "%s has left the game."},
    {355, "Friend options"},
    {356, "Delete it for good?"},
    {357, "Leave the party?"},
    {359, "Open a whisper window for friends"},
    {360, "Whisper"},
    {361, "Open a whisper window for others"},
    {362, "Ring when it opens"},
    {363, "Expel this member?"},
    {581, "(unknown)"},
    {1330, "Invite %s"},
    {1532, "Hand over the lead"},
    {1533, "Hand over the lead to this member?"},
    {1534, "The lead goes only to a member who is on line."},
    {1626, "Unlock"},
    {1627, "Lock"},
    {2054, "Make a party"},
    {2055, "Leave the party"},
    {2056, "Invite to the party"},
    // The party's forms: its name, whom to invite, and its options.
    {2057, "Party name"},
    {2058, "Character's name"},
    {291, "Party options"},
    {292, "Experience"},
    {287, "Keep own"},
    {288, "Shared evenly"},
    {293, "Item pick-up"},
    {289, "Keep own"},
    {290, "Shared"},
    {738, "Item hand-out"},
    {739, "Keep own"},
    {740, "Shared in turn"},
    {2070, "Only the party's leader invites."},
    {2808, "Report"},
    {3041, "That player's name is not known yet."},
    {3101, "Show in a small window"},
    {3102, "Close the small window"},
    {3145, "That slot is taken."},
    // The party tab's footer word: it stands in the 38 pixels before the count's picture.
    {3231, "Crew"},
    {3236, "There is nothing to choose."},
    {1808, "s"},
    {1887, "Press four keys."},
    {1899, "PIN"},
    {1905, "Enter your PIN with the keys."},
    {1906, "The keys change places after a reset."},
    {1955, "Time %02d:%02d:%02d / %02d:%02d:%02d"},
    {1956, "Speed x0.25"},
    {1957, "Speed x0.5"},
    {1958, "Speed x1"},
    {1959, "Speed x2"},
    {1960, "Speed x4"},
    {1961, "Speed x8"},
    {1962, "Speed x16"},
    {1963, "Speed"},
    {1964, "Server: %s"},
    {1965, "Character: %s"},
    {1966, "Map: %s"},
    {1967, "Recorded: %04d-%02d-%02d %02d:%02d:%02d"},
    {1968, "Play time: %02d:%02d:%02d"},
    {1969, "This replay file cannot be read."},
    {1970, "This replay was recorded for another service."},
    {1971, "Recording options"},
    {1972, "Type a name for the replay file."},
    {1973, "What is recorded"},
    {1974, "File name"},
    {1975, "%.1f %% - jump to %02d:%02d:%02d"},
    {1976, "%.1f %%"},
    {1977, "Start recording"},
    {1978, "Stop recording"},
    {1979, "Start recording under this name"},
    {1980, "Options"},
    {1981, "Back"},
    {1982, "Close"},
    {1989, "A replay file of that name exists already."},
    {1990, "Recording started."},
    {1991, "is saved."},
    {2082, "Select a server"},
    {2083, "Select a zone"},
    {2084, "Replays"},
    {2085, "Replay files"},
    {2086, "About the replay"},
    {2566, "Enter your four-digit PIN."},
    {2812, "A name cannot hold a link."},
    {2960, "Equipment preview"},
    {2966, "Refine"},
    {2967, "The blessing protects the item."},
    {2968, "You do not have enough money."},
    {2969, "You do not have enough blessings."},
    {2970, "This item cannot be refined."},
    {2971, "Success!"},
    {2972, "Failure..."},
    {2973, "Back"},
    {2974, "Success rate"},
    {2975, "Reset"},
    {2986, "Swap set"},
    {2988, "Ores may break the item on failure."},
    {2989, "Enriched ores may lower the item's level on failure."},
    {2990, "This material keeps the item safe."},
    {2991, "The mail window is closed while you refine."},
    {3013, "The bank window is closed while you refine."},
    {3014, "The bank cannot open while you refine."},
    {3029, "The ID needs at least %d characters."},
    {3030, "The password needs at least %d characters."},
    {3045, "Close"},
    {3110, "Swap set"},
    {3129, "Menu"},
    {3130, "Shortcut bar keys"},
    {3131, "System"},
    {3132, "Hold a name"},
    {3133, "see its keys"},
    {3137, "Shortcut bar"},
    {3138, "Sit down"},
    {3139, "Numbers"},
    {3140, "Enter"},
    {3147, "Hanja"},
    {3148, "Key settings"},
    {3150, "The replay could not be opened again."},
    {3111, "Swap"},
    {3112, "Strength: physical attack and weight limit"},
    {3113, "Agility: attack speed and flee"},
    {3114, "Vitality: HP and defence"},
    {3115, "Intelligence: SP and magic attack"},
    {3116, "Dexterity: hit and casting time"},
    {3117, "Luck: critical hits and lucky dodges"},
    {3118, "Attack"},
    {3119, "Defence"},
    {3120, "Hit"},
    {3121, "Critical"},
    {3122, "Guild"},
    {3123, "Status points"},
    {3124, "Magic attack"},
    {3125, "Magic defence"},
    {3126, "Flee"},
    {3127, "Attack speed"},
    {174, "Tip of the Day"},
    {175, "Did you know?"},
    {176, "Show at start"},
    {2196, "Search the world map"},
    {2202, "Close"},
    {2210, "Map, monster or NPC"},
    {2240, "Navigation Help"},
    {2241, "It finds maps, monsters and NPCs."},
    {2242, "Type a name in the search field"},
    {2243, "and press Enter or the search button."},
    {2244, "The results list what was found."},
    {2245, "Pick a result to see where it is;"},
    {2246, "the picture shows where it stands."},
    {2247, "FIND shows the way there."},
    {2248, "Arrows on the ground show the way."},
    {2249, "L lists every map on the way."},
    {2250, "R changes how the way is marked."},
    {2251, "Share puts its link into the chat."},
    {2252, "The small form keeps to a corner."},
    {2253, "Closing the window while guiding"},
    {2254, "asks whether to stop the guidance."},
    {2255, "The world map shows the same search"},
    {2256, "and the route across the maps."},
    {3216, "Data files keep searches for later."},
    {3217, "The airship button flies you"},
    {3218, "when you carry its ticket."},
    {2440, "Details"},
    {2767, "The mini-map cannot be shown on this map."},
    {2855, "Facility icons"},
    {2856, "Zoom in"},
    {2857, "Zoom out"},
    {2858, "Mini-map"},
    {2859, "World map"},
    {3213, "Open the navigation window"},
    {3225, "Chat window"},
    {3238, "Tips"},
    {3241, "Again"},
    {3242, "The choice of materials changed: choose again."},
    {3243, "You have no more of this material."},
    {3244, "You do not have enough money to refine again."},
    {3245, "You do not have enough blessings to refine again."},
    {3246, "The item was lost."},
    // The battleground queue: its window, help, stand-by and call windows,
    // the refusals, and the server's answers.
    {1539, "Battlegrounds"},
    {2099, " Your application was accepted."},
    {2100, "The queue is full."},
    {2101, "You are already waiting in a queue."},
    {2102, "The battle is not open now."},
    {2103, "Your level does not meet the condition."},
    {2104, "You applied too recently; wait a moment."},
    {2105, "A member does not meet the condition."},
    {2106, "The application could not be made."},
    {2107, "Your party is already waiting."},
    {2108, "Your guild is already waiting."},
    {2109, "The battle is closed for today."},
    {2110, "You left the queue."},
    {2111, "There is no such queue."},
    {2112, "You are not waiting in that queue."},
    {2113, "The queue was closed."},
    {2114, " The application ended."},
    {2115, " The battle is ready."},
    {2116, "Choose a battle in the list on the left."},
    {2117, "Its kind, members and condition show beside it."},
    {2118, "Apply alone with the first button."},
    {2119, "A party leader applies for the party."},
    {2120, "A guild master applies for the guild."},
    {2121, "While you wait, the stand-by window shows your place."},
    {2122, "When the battle is ready you are called."},
    {2123, "Answer within 20 seconds, or the call lapses."},
    {2124, "The battle menu button shows your place again."},
    {2125, "Battleground help"},
    {2126, "The battle of %s is ready."},
    {2127, "Will you enter now?"},
    {2128, "OK takes you to the battle."},
    {2129, "Cancel leaves the queue."},
    {2130, "Without an answer the call lapses."},
    {2131, "Good luck."},
    {2132, "You answered the call."},
    {2133, "Battle call"},
    {2134, "%d seconds left"},
    {2135, "Waiting for battle"},
    {2136, "Battle: %s"},
    {2137, "Members: %d"},
    {2138, "Your place in line: %d"},
    {2139, "Battle"},
    {2140, "Kind"},
    {2141, "Members"},
    {2142, "Condition"},
    {2143, "Reward"},
    {2144, "Rules"},
    {2145, "Note"},
    {2146, "- apply alone?"},
    {2147, "- apply with your party?"},
    {2148, "- apply with your guild?"},
    {2149, "Battles"},
    {2150, "%d against %d"},
    {2151, "Level %d and up"},
    {2152, "Level %d and below"},
    {2153, "Level %d to %d"},
    {2154, "Anyone may enter"},
    {2155, "No application can be made on this map."},
    {2156, "No application can be made in your state."},
    {2157, "You are in no party."},
    {2158, "Only the party leader can apply for the party."},
    {2159, "Your party has more members online than the battle takes."},
    {2160, "You are in no guild."},
    {2161, "Only the guild master can apply for the guild."},
    {2162, "Your guild has more members than the battle takes."},
    {3253, "Search the tips"},
    {3250, "Player"},
    {3258, "(event)"},
    {3259, "(test)"},
    {3260, "(free)"},
    {3261, "Quiet"},
    {3262, "Lively"},
    {3263, "Busy"},
    {3264, "Full"},
    {3285, "Rate %d%%"},
    {3311, "You are carrying %d percent of your weight limit."},
    {3336, "Make a new account?"},
    {3339, "Delete"},
    // The character creation: its title, races, hair and buttons.
    {3355, "Make a Character"},
    {3016, "Human"},
    {3018, "Doram"},
    {3020, "The people of Halvern: farmers, sailors and travellers of every trade."},
    {3021, "A small and quick folk of the woods beyond the field."},
    {3345, "Make"},
    {3351, "Cancel"},
    {3346, "Hair Style"},
    {3347, "Hair Colour"},
    {2174, "Turn left"},
    {2175, "Turn right"},
    {3340, "Keep"},
    {3341, "Start"},
    {3342, "Delete now"},
    {3343, "Choose a character"},
    {3344, "Play time"},
    {3411, "Remember ID"},
    {3414, "Join"},
    {3431, "Close"},
    {3457, "Your saved settings are still on their way."},
    {3531, "%s cannot be raised with skill points."},
    {3578, "Replay recording is %s."},
    // The menu icon bar's tool tips and the quest display's menu.
    {103, "Party"}, {265, "Options"}, {351, "Switch the quest on or off"}, {1317, "Quests"}, {1622, "Quest details"},
    {2003, "Battlefield"}, {2030, "Done"}, {2350, "Recording"}, {2353, "Navigation"}, {2646, "Achievements"},
    {3128, "Key guide"}, {3134, "Guild"}, {3135, "Bank"}, {3136, "Mail"}, {3239, "Tips"}, {3473, "Attendance"},
    {3514, "Adventurer agency"},
    // The quest window and its detail window.
    {2019, "Show quests on screen"}, {2195, "Ends"}, {3400, "Quests"}, {3401, "About"}, {3402, "Goals"},
    {3403, "Where"}, {3404, "Whom"}, {3405, "Where to go"}, {3406, "Reward"}, {3407, "Run or rest the quest"},
    {3408, "Lock the quest"}, {3409, "Show on screen"},
    // The chat line of a hunt that counted one more: the quest, whom, how many of how many.
    {1610, "%s: %s %d / %d"},
    // The captcha windows.
    {2869, "The time for the picture check ran out. The connection ends."},
    {2870, "The picture check failed too often. The connection ends."},
    {2871, "Thank you: the picture check is passed."},
    {2872, "The word must have at least 4 characters."},
    {2873, "Register the picture with the word \"%s\"?"},
    {2874, "Choose a picture first."},
    {2875, "That was not the word. %d tries left."},
    {2880, "The picture is registered."},
    {2881, "The registration window was closed before the upload."},
    {2882, "The server did not take the picture."},
    {2883, "Please type the word the picture shows"},
    {2884, "and press the button (or Enter)"},
    {2885, "before the time runs out."},
    {2886, "%d tries left"},
    // The bot report window.
    {2876, "Report %d players as macro users?"},
    {2887, "Players"},
    {2888, "Area"},
    {2889, "Report players you pick in the world"},
    {2890, "Report everyone around a cell"},
    {2891, "Cells around the clicked cell (0 to 5)"},
    // The social posting window.
    {2844, "Take a picture of the screen first."},
    {2845, "Post"},
    {2901, "Write your post here."},
    {2954, "Picture of the whole screen"},
    {2955, "Picture of a part of the screen"},
    {2956, "Post the text and the picture"},
    {2961, "No picture yet"},
    {3038, "HalvernField"},
    {3039, "Posts are public. Do not post your account name or password."},
    {3234, "Connect your account first (ConnectSns)."},
    {3235, "The posting service is not available."},
    // The warp list, the selection lists and the cart choice.
    {212, "Anywhere at random"},
    {213, "Where to?"},
    {521, "Identify which item?"},
    {522, "Insert the card into"},
    {599, "Hatch which egg?"},
    {659, "Choose a cart"},
    {697, "Cast which spell?"},
    // The party finder's board and its registration window.
    {3504, "Party finder"},
    {3356, "Recruit members"},
    {3357, "Register your party"},
    {3366, "Search"},
    {3367, "Reset"},
    {3419, "Leader or memo"},
    {3375, "Stop recruiting"},
    {3371, "Register"},
    {3376, "Change"},
    {3415, "Leader"},
    {408, "Level"},
    {3369, "Type"},
    {504, "Roles"},
    {3359, "Memo"},
    {3370, "Entries are seen by every player of this world."},
    {3377, "Any"},
    {3360, "Hunting"},
    {3361, "Quest"},
    {3362, "Dungeon"},
    {3363, "Boss"},
    {3364, "Trade"},
    {3365, "Chat"},
    {3420, "Defender"},
    {3491, "Healer"},
    {3444, "Attacker"},
    {3508, "Support"},
    {3417, "The party could not be registered."},
    {3418, "Your party is on the party finder."},
    {3459, "Your party no longer recruits."},
    {3507, "The entry could not be withdrawn."},
    {3506, "Only a party leader can register the party."},
    {3372, "The memo holds a word that is not allowed."},
    {3516, "The highest level is below the lowest."},
    // The achievement window: its tabs and sub-tabs, the overview, the top
    // bar, the tracing limit and the completion banner.
    {2651, "Latest achievements"}, {2656, "Overview"}, {2657, "Adventure"}, {2658, "Roads"}, {2659, "Towns"},
    {2660, "Depths"}, {2661, "Battle"}, {2662, "Beasts"}, {2663, "Bosses"}, {2664, "Duels"}, {2665, "Sieges"},
    {2666, "Skills"}, {2667, "Survival"}, {2668, "Crafting"}, {2669, "Forging"}, {2670, "Brewing"},
    {2671, "Fellowship"}, {2672, "Party"}, {2673, "Guild"}, {2674, "Collection"}, {2675, "Items"},
    {2676, "Cards"}, {2677, "Titles"}, {2678, "Feats"}, {2679, "All achievements"},
    {2680, "No more than three achievements can be traced."}, {2681, "Achievement reached: %s"},
    {3105, "Achievement level"}, {3106, "All"}, {3107, "Rewards waiting"},
    // The mileage window's tool tip.
    {2619, "Points grow each hour you play; at %d points a reward waits."},
    // The attendance window.
    {3465, "Daily attendance on %s"}, {3466, "From %d/%d to %d/%d"}, {3467, "Day %d"},
    {3468, "Take today's stamp: day %d."}, {3469, "Days attended: %d. See you tomorrow."}, {3470, "Days left"},
    {3471, "d"}, {3472, "The attendance event has ended."},
    // The players' shops: the set-up of a vending shop or a buying store
    // with its checks and questions, the mirrors of the items to place, the
    // own open shop, and another player's shop with the pick and its confirmation.
    {224, "Open a shop"}, {1720, "Open a buying store"}, {282, "Title"}, {369, "Price"}, {3222, "You get"},
    {3223, "The shop keeps 5% of a price above 10,000,000 Dude."}, {3224, "Prices above 10,000,000 Dude add 5%."},
    {2479, "Spell out dear prices"}, {3637, "Load"}, {3638, "Load the items of your last shop"},
    {232, "Cart items"}, {1733, "Items to ask for"}, {1738, "Items the store wants"},
    {1721, "Price"}, {1722, "Your Dude"}, {1723, "Total"},
    {225, "Give your shop a title."}, {14, "The title holds a word that is not allowed."},
    {587, "A shop cannot be opened while a chat room is open."},
    {602, "Type the price in digits only."}, {603, "An unidentified item cannot be sold."},
    {604, "An item is priced at 0 Dude. Open the shop anyway?"},
    {2467, "A price above 1,000,000,000 Dude is shown as 1,000,000,000. Go on?"},
    {2473, "Sell %s for"}, {2474, "100000000"}, {2475, " %d hundred million"}, {2476, "10000"},
    {2477, " %d ten thousand"}, {2478, " Dude?"}, {2494, "Put at least one item in the shop."},
    {1705, "At most %d of one item."}, {1724, "Put at least one item in the store."},
    {1725, "Give %s a price."}, {1726, "%s may cost at most 99,990,000 Dude."}, {1727, "How many %s do you want?"},
    {1728, "You would hold more than 9,999 %s."}, {1729, "That item is already asked for."},
    {1732, "    %s  :  %s Dude  x  %s"}, {3683, "You do not have the Dude for that total."},
    {1870, "The total may be at most 2,147,483,647 Dude."},
    {2915, "Open the shop on this spot?"}, {2930, "Click the spot where the shop will stand."},
    {2639, "The shop could not be opened."}, {3229, "A shop cannot be opened here."},
    {3237, "My shop"}, {226, "My shop"}, {1734, "My buying store"}, {1735, "Budget: %s Dude"},
    {2642, "Ring on every sale"}, {2698, "Ring on every purchase"}, {2925, "Close"},
    {2926, "Close the shop that stands on the map?"}, {2927, "%d d %02d:%02d:%02d left"},
    {231, "Sold %s x %d."}, {311, "Everything is sold; the shop closes."},
    {1736, "%s: %s Dude, %d wanted"}, {2756, "%s [%d options] %d ea"}, {2757, "%s [%d options] %s Dude"},
    {227, "Shop"}, {1737, "Buying store"}, {228, "To buy"}, {2326, "Buy"}, {2327, "Buy these items for"},
    {2328, " Dude?"}, {2329, "Dude leaves your bag at once."}, {1706, "The shop offers only %d."},
    {1739, "The store wants only %d."}, {694, "You cannot hold that much Dude."},
    {1740, "The store cannot pay for that much."},
    // Crafting, repair and weapon refine; the para shop; the trade logs; pet evolution.
    {424, "There is nothing in the list."}, {812, "Repair"}, {425, "Make"}, {910, "Refine a weapon"},
    {426, " to make"}, {427, " needs:"}, {428, " could not be made."}, {429, " was made."},
    {430, " is lost."}, {431, " is yours now."}, {2530, "Bought"},
    {2531, "The shop offers fewer; the amount was cut."}, {2536, "That would be too heavy to carry."},
    {2559, "Sold from my shop"}, {2560, "Bought by my store"}, {2567, "Pet evolution"},
    {2569, "Materials:"}, {2570, "The pet and the materials are given up."},
    {2574, "A material is missing."}, {2576, "The pet is not close enough to you yet."},
    {2607, "Take the pet's accessory off first."},
    // The guild window, its tabs and the small guild windows.
    {328, "Guild"}, {329, "Level"}, {330, "Master"}, {331, "Members"}, {332, "Average level"}, {333, "Agits"},
    {335, "Tax"}, {336, "Emblem"}, {338, "Allies"}, {339, "Rivals"}, {340, "Info"}, {341, "Members"},
    {342, "Positions"}, {343, "Skills"}, {344, "Expelled"}, {345, "Notice"}, {366, "That is not the guild's name."},
    {407, "Name"}, {462, "Reason"}, {503, "Position"}, {506, "Part"}, {507, "Deeds"}, {508, "Leave the guild"},
    {509, "Expel"}, {510, "Rank"}, {511, "Title"}, {512, "Invite"}, {513, "Expel"}, {2499, "Store"}, {514, "Rate"},
    {515, "Subject"}, {516, "Notice"}, {517, "Guild"}, {518, "Members"}, {519, "Levels"}, {520, "Points"},
    {523, "Why do you leave the guild?"}, {524, "Why is this member expelled?"}, {2043, "Whisper"},
    {2074, "Guilds"}, {2075, "Found a guild with your friends."}, {2076, "New guild"}, {2077, "The guild's name:"},
    {2078, "Guild tips"}, {2080, "Type the guild's name first."}, {2088, "Disband"},
    {2089, "Type the guild's name again:"}, {2564, "Disbanding ends the guild for every member."},
    {2864, "Members on line first"}, {2923, "Hand over the guild"}, {2924, "Make %s the master? %s leads from now."},
    {3011, "%Y-%m-%d %H:%M"}, {3012, "Last seen %s"}, {3037, "The emblem folder holds no picture."},
    {3486, "A rate lies between %d and %d."}, {3586, "The emblem could not be sent."},
    {3587, "An emblem is a picture of 24 x 24 up to 50 KB."}, {3629, "Enter"}, {3630, "Give up"},
    {3631, "Enter %s for %d Dude (%d Dude to keep it)?"}, {3633, "Not during a guild war."}, {3640, "Agit"},
    // The chat tab options: a label per message kind, the window's titles.
    {1291, "System"}, {1277, "Public talk"}, {1278, "Party talk"}, {1279, "Guild talk"}, {1280, "Whispers"},
    {1281, "Own hits"}, {1282, "Hits taken"}, {1283, "Party hits"}, {1284, "Party status"}, {1285, "Items"},
    {1286, "Skills"}, {1287, "Shops"}, {1288, "Battle"}, {1331, "Trades"}, {1549, "Unused"},
    {1618, "Experience"}, {1619, "Quests"}, {1620, "Notices"}, {1623, "Broadcasts"},
    {2365, "Battleground talk"}, {2980, "Achievements"}, {1289, "Chat tab options"}, {1777, " options"},
    {1578, "No more than ten chat tabs."}, {1776, "That tab's name does not fit on the chat window."},
    // The chat input line's buttons and lists.
    {85, "Normal talk"}, {86, "Party talk"}, {437, "Guild talk"}, {2361, "Clan talk"},
    {192, "No one to whisper to yet."}, {3187, "Whisper names"}, {3188, "Chat mode"}, {3189, "Chat height"},
    {312, "Save the talk"}, {358, "Ask for friendship"},
    // The chat room forms, the room password box, the ban list, the prompts.
    {13, "Give the room a title."}, {15, "Type the password."}, {16, "A password takes four characters or more."},
    {125, "New chat room"}, {126, "Chat room settings"}, {130, "Talk"}, {131, "people"},
    {190, "Only plain letters here."}, {200, "Private"}, {201, "Public"}, {661, "No chat room now."},
    {714, "Chat bans"}, {719, "Ban (logged)"}, {720, "Longest ban"}, {721, "Ban"}, {389, "Ban minutes"},
    {390, "Logged ban minutes"}, {436, "What shall be written here?"}, {942, "Your away reply is kept."},
    {943, "Away reply off."}, {944, "Reply while away:"}, {64, "The chat room is open."},
    {65, "A room of that title is open already."},
    // The cash shop window: title, cart, tabs, buttons, labels, questions and refusals.
    {3288, "Cash Shop"}, {3289, "Cart"}, {3290, "New"}, {3291, "Popular"}, {3292, "Limited"}, {3293, "Rental"},
    {3294, "Lasting"}, {3295, "Boosts"}, {3296, "Healing"}, {3297, "Other"}, {3298, "On Sale"}, {3299, "Charge"},
    {3300, "Buy"}, {3301, "https://shop.halvern.example/charge"}, {3302, "Search by name"}, {3303, "Points"},
    {3304, "Points to use"}, {3305, "Cash"}, {3306, "Stock"}, {1779, "Add"}, {1855, "Stock"}, {2522, "Sale ends in"},
    {3771, "Buy these for %d cash?"}, {3772, "Buy these for %d cash and %d points?"}, {1069, "Nothing matches."},
    {1254, "Not enough cash."}, {1860, "More points than the cart costs."}, {3312, "The cart holds %d kinds."},
    {2523, "Sold out."}, {2524, "Only %d left."}, {1814, "The purchase failed."}, {1944, "The purchase was refused."},
    {1945, "The cash shop is busy."}, {1946, "The item cannot be bought now."}, {1947, "The bag is too full."},
};

// Builds the whole list in layers: first a placeholder for every id, then the rows of
// kSampleMessages, then four helpers that are handed the list and the placeholder wording. The
// order matters, since a later layer writes over an earlier one; with the placeholders last, the
// real texts would be lost. The list is built anew on each call. Both SampleMessageTable and
// SampleMessageText take it from here, so a text changed in the rows reaches the client's table
// and the lookups together.
std::vector<std::string> SampleMessageTexts() {
    // The list gets its full size at once, so that a position is a message id from the start and
    // at() below can tell a wrong id from a right one. Appending the rows one by one would not do,
    // because they come in no numeric order and leave gaps.
    std::vector<std::string> texts(static_cast<size_t>(kMsgStringCount));
    // Every slot is filled before any real text arrives. Id 22, for example, first reads Message
    // 22, and the next loop turns it into the welcome line; an id that no later step touches keeps
    // its number. Filling the gaps afterwards would need another way to tell a gap from a text
    // that is meant to be empty.
    for (int id = 0; id < kMsgStringCount; ++id)
        texts[static_cast<size_t>(id)] = std::string(kPlaceholder) + std::to_string(id);
    // These ids come from a table kept by hand and not from a loop's own bound, so they are
    // checked: at() throws for a wrong one, where plain indexing would write outside the vector.
    // The highest id among the rows is 3772, so kMsgStringCount has to be at least 3773. An id
    // equal to the count is already one too far.
    for (const SampleMessage& m : kSampleMessages) texts.at(static_cast<size_t>(m.id)) = m.text;
    // The four helpers run after the table's rows, so they find those texts in place, and what
    // they set stands last. Each is given the placeholder wording along with the list, so a change
    // of kPlaceholder reaches them as well as IsPlaceholderText. The list counts as finished only
    // after the fourth call; a text read from it earlier could still be a placeholder.
    AddSampleBookingMessages(texts, kPlaceholder);
    AddSampleWindowMessages(texts, kPlaceholder);
    AddSampleBankMessages(texts, kPlaceholder);
    AddSampleClientMessages(texts, kPlaceholder);
    // The local list is moved out or built directly in the caller's place, so the strings are not
    // copied one by one. The caller owns the result and may change it without any effect on the
    // next call.
    return texts;
}

// The rows carry no ids: a reader has to count them, and row n, counted from 0, is message n. That
// is why the placeholders are written out as well; leaving one out would move every later message
// one place forward and give each window the text of its neighbour.
std::string SampleMessageTable() {
    std::string table;
    // Each row is the text, a # and a Windows line end, the last row too. Id 22 comes out as
    // Welcome to Tervalon!# and is the 23rd row of the table. An empty text would still leave a
    // row holding only the #, so the count stays right. The list is a temporary here, and the
    // range loop keeps it alive until its last turn.
    for (const std::string& text : SampleMessageTexts()) table += text + "#\r\n";
    return table;
}

// The functions the client data asks by name. Each answers for the sample's
// two jobs and few items and nothing (nil) for the rest, so the client keeps
// its built-in defaults there; a missing function would be reported once for
// every question.
const char* const kSampleCommonScript = R"lua(
-- Tervalon sample data: the questions the client asks of its data scripts.
function ReqJobName(job) return SAMPLE_JOB_NAMES[job] end
function ReqshadowFactor(job) return 1.0 end
function ReqAccName(view) return SAMPLE_HEADGEAR_NAMES[view] end
function ReqWeaponName(weaponType) return nil end
function ReqWeaponHitWaveName(weaponType) return nil end
function ReqWeaponNameByClassNum(classNumber) return nil end
function GetRealWeaponId(weapon) return weapon end

function GetTableIntValueForC(tableName, key)
  local t = rawget(_G, tableName)
  if type(t) == "table" and type(t[key]) == "number" then return t[key] end
  return 0
end
function GetTableStringValueForC(tableName, key)
  local t = rawget(_G, tableName)
  if type(t) == "table" and type(t[key]) == "string" then return t[key] end
  return nil
end
function GetTableBoolValueForC(tableName, key)
  local t = rawget(_G, tableName)
  return type(t) == "table" and t[key] == true
end

-- Options: what the last run saved ("SaveData\\OptionInfo.lua" fills
-- OptionInfoList), else the sample's own, and a nil answer reads as 0 (off);
-- the effects switch, which a player keeps on, answers 1, and so does the
-- sample player's own: a whisper opens a window of its own. The texture
-- detail is the full one a new player has (0 would shrink every picture to a
-- quarter, its texts to unreadable strokes). The screen mode is the 32-bit one
-- the client draws in at its 1024 x 768, so the settings window shows it.
OptionInfoList = OptionInfoList or {}
local sampleOptions = { ["/effect"] = 1, AutoOpen1to1Window = 1, TEXTUREMODE = 2,
                        WIDTH = 1024, HEIGHT = 768, BITPERPIXEL = 32 }
local sampleCommands = { "/effect", "/sound", "/bgm", "/snap", "/miss", "/fog" }
function l_GetOptionValue(key)
  local saved = OptionInfoList[key]
  if saved ~= nil then return saved end
  return sampleOptions[key]
end
function l_GetDefaultOptionValue(key) return nil end
-- The command list window's switches: each takes its saved value, else keeps
-- the value it has.
function SetCmdOnOffList()
  for _, command in ipairs(sampleCommands) do
    local value = tonumber(OptionInfoList[command]) or c_GetCmdOnOffValue(command)
    if value >= 0 then c_SetCmdOnOffList(command, value) end
  end
end
-- Starts the saved file anew with the switches; the client adds its options.
function SaveToFileCmdOnOffValueEx(value)
  local file = io.open("SaveData\\OptionInfo.lua", "wb")
  if not file then return end
  file:write("OptionInfoList = OptionInfoList or {}\r\n")
  for _, command in ipairs(sampleCommands) do
    file:write(string.format("OptionInfoList[%q] = %d\r\n", command, c_GetCmdOnOffValue(command)))
  end
  file:close()
end

-- Layers: a robe is drawn over the body. The scripts place the menu button
-- bar (window 182) under the basic information window, the quick slot bar
-- (159) beside the shortcut bar and the hot-key settings (156) in the middle
-- (places on a 1024 x 768 screen).
function DrawOnTop(robe, sex, job, action, motion) return true end
SAMPLE_WINDOW_PLACES = { [182] = {220, 44, 0, 134}, [159] = {77, 34, 525, 0}, [156] = {436, 450, 294, 150} }
function GetWindowInfo(id)
  local place = SAMPLE_WINDOW_PLACES[id]
  if place then return place[1], place[2], place[3], place[4] end
  return 0, 0, 0, 0
end
function _New_DrawOnTop(robe, sex, job, action, motion) return true, 0 end
function IsForceRenderEffect(id) return false end
-- Effects: no hat effects beyond the client's own.
hatEffectTable = {}
function GetTableSizeForC(tableName)
  local t = rawget(_G, tableName)
  if type(t) ~= "table" then return 0 end
  return #t
end
function GetNpcLocationRadius(job) return 0 end

-- Chat: no line of the sample's players calls up an emotion.
function ReqEmotionByMsgStr(text) return -1 end

-- The key text a window's button shows in its tip: the basic information's size key.
SAMPLE_WINDOW_KEYS = { [0] = "Alt+V", [8] = "Alt+E" }
function GetBeHaviorOfWindow(id) return SAMPLE_WINDOW_KEYS[id] or "" end

-- No item is drawn see-through.
function querytransparentiteminfo(index) return 0, 0, 0, 0 end

-- The titles a character may carry: the equipment window's titles tab, the
-- name cards and the achievement rewards name them by number.
SAMPLE_TITLES = { [1] = "Lantern Bearer", [2] = "Field Walker" }
function GetTitleString(id) return SAMPLE_TITLES[id] or "" end

-- The emotions' actions of the emotion sprite, one each (the hot keys' Ctrl+digit).
function GetEmotionAction(emotion)
  if emotion >= 0 and emotion < SAMPLE_EMOTION_COUNT then return emotion end
  return -1
end

-- No status icon, headgear effect, layered headgear, robe, scaled skill area,
-- random option or pet of the sample: the client keeps its defaults.
function GetEFSTImgFileName(id, group) return "" end
function GetHatEffectID(id) return -1 end
function IsEffectHatItem(id) return false end
function IsTopLayer(view) return false end
function OffsetItemPos_GetUppingBottomItem(view) return false, 0, 0 end
function ReqRobSprName(id) return "" end
function GetSkillScale(id, level) return 0, 0 end
function GetVarOptionName(id) return "" end
function IsPetAccessory(id) return false end
function GetPetAccActName(id) return nil end
function GetPetFood(job) return -1 end
function GetPetIllustName_V3(job, big) return nil end
function GetPetJTID_by_PetEggITID(id) return -1 end
function GetPetName(job) return "" end
function GetPetString(id) return "" end

-- "/help" lists these lines in the chat window.
HelpMsgStr = { "/sit sits down and stands up again.", "/tip shows the tip of the day." }
function getHelpMsg(i) return HelpMsgStr[i] or "" end

-- Skills: the sample's three.
SKID = { TV_FIRSTSTEPS = 1, TV_STRIKE = 5, TV_MENDING = 28, TV_WATCHBANNER = 10000, TV_HALLKEEPING = 10001 }
SAMPLE_SKILL_NAMES = { [1] = "First Steps", [5] = "Strike", [28] = "Mending", [10000] = "Banner of the Watch",
  [10001] = "Hall Keeping" }
-- The sample guild's agit and what entering it costs.
SAMPLE_AGITS = { [1] = "Harbour Keep Hall" }
function get_agit_name(id) return SAMPLE_AGITS[id] end
function get_agit_costzeny(id, second) if second then return 5000 end return 20000 end
function GetSkillName(id) return SAMPLE_SKILL_NAMES[id] end
function GetSkillIdName(id)
  for name, value in pairs(SKID) do if value == id then return name end end
  return nil
end
function IsLevelUseSkill(id) return false end
-- The skill tree of the sample's one job line: First Steps, Strike after
-- two levels of it, and Mending, in the first tab (cells count seven a row).
function GetInheritJob(job) return 1 end
JobInheritTable = { [1] = 0 }
function InitSkillTreeView(job, kind)
  if job ~= 0 then return end
  c_AddSkillList(0, 1, "tv_firststeps", 0, 9, 1)
  c_AddSkillList(0, 5, "tv_strike", 1, 10, 1)
  c_AddNeedSkillList(5, 1, 2)
  c_AddSkillList(0, 28, "tv_mending", 2, 10, 1)
end
SAMPLE_SKILL_TEXTS = { [1] = "The first steps of every adventurer.",
                      [5] = "A heavy blow of the sword.", [28] = "Restores the HP of a friend." }
function GetSkillDescript(job, id, brief)
  return (SAMPLE_SKILL_NAMES[id] or "Skill") .. "\n" .. (SAMPLE_SKILL_TEXTS[id] or "")
end
function JobSkillTab_GetTabName(job)
  if job == 0 then return "Novice", "Second", "Third" end
  return "", "", ""
end
function OffsetItemPos_GetOffsetForDoram(kind, action, sex) return 0, 0 end
-- Skill effects: Strike shows a flash of lightning (the classic effect 29,
-- drawn by its animation file) and a red cut (122) on what it strikes; no
-- skill has use or ground effects of its own here.
SAMPLE_TARGET_EFFECTS = { [5] = { 29, 122 } }
function HaveSkillEffectInfo(id) return SAMPLE_TARGET_EFFECTS[id] ~= nil end
-- The casting glow stays the client's own (-1); no waves.
function GetBeginEffectID(id) return -1 end
function GetEffectWaveFileName(id) return "" end
function GetEffectNum(id) return 0 end
function GetEffectID(id, index) return -1 end
function IsOnTarget(id) return false end
function GetTargetEffectWaveFileName(id) return "" end
function GetTargetEffectNum(id) return #(SAMPLE_TARGET_EFFECTS[id] or {}) end
function GetTargetEffectID(id, index) return (SAMPLE_TARGET_EFFECTS[id] or {})[index] or -1 end
function GetGroundEffectNum(id) return 0 end
function GetGroundEffectID(id, index) return -1 end
function GetSkillAttackRange(id, level, job) return 1, 1 end
function GetLevelUseSpAmount(id, level) return 0 end

-- Weapons: the sample's sword shoots no arrows.
function IsItemUsingArrow(view) return false end

-- Status icons: no time limits and no descriptions in this sample.
function GetTimeLimitInfo(id) return 0, -1 end
function GetStateIconDescript(id, line) return "", 0, 0, 0 end
)lua";

// The effect tool's readers, part of the common script.
const char* const kSampleEffectToolScript = R"lua(
-- The effect tool's helpers: a map's effect script ("EffectTool\<map>")
-- holds its version and its tables as globals; each table lists the map's
-- effects of a kind in their order, each entry a list of {code, values...}.
function IsExistValue(name) return rawget(_G, name) ~= nil end
function GetValue(name)
  local v = rawget(_G, name)
  if type(v) == "number" then return v end
  return 0
end
local function ReadEffectToolTable(name, set)
  local t = rawget(_G, name)
  if type(t) ~= "table" then return end
  for index, entry in ipairs(t) do
    for _, row in ipairs(entry) do set(index - 1, unpack(row)) end
  end
end
function ReadEmitterInfoz(name) ReadEffectToolTable(name, SetEmitterInfo) end
function ReadEmitterInfoz_ver_1_0(name) ReadEffectToolTable(name, SetEmitterInfo) end
function ReadMagicFloorInfoz(name) ReadEffectToolTable(name, SetMagicFloorInfo) end
function ReadEvilsPawInfoz(name) ReadEffectToolTable(name, SetEvilsPawInfo) end
function ReadAnimatedEmitterInfoz(name) ReadEffectToolTable(name, SetAnimatedEmitterInfo) end
function ReadEZ2STRInfoz(name) ReadEffectToolTable(name, SetEZ2STRInfo) end
-- The older "Effect" table: each row starts with the effect id.
function ReadEffectInfoz(name)
  ReadEffectToolTable(name, function(index, id, code, value) SetOtherEffectInfo(id, index, code, value) end)
end
)lua";

}  // namespace

// The hot keys: four pages of default bindings (1 and 2 the skill bars, 3 the
// interface, 4 the emotions), each numbered from 0, and the player's changes
// on top of them. The changes are kept in the file the client names, which
// the client runs at the next start: texts are written with %q and numbers
// through tonumber, so whatever a description holds comes back as a text.
const char* const kSampleHotKeyScript = R"lua(
-- Tervalon sample data: the hot keys.
HotKeyPages = { [1] = {}, [2] = {}, [3] = {}, [4] = {} }
for i = 0, 8 do
  HotKeyPages[1][i] = { key1 = 112 + i, key2 = 0, name = "F" .. (i + 1), desc = "Skill bar 1 slot " .. (i + 1) }
  HotKeyPages[2][i] = { key1 = 112 + i, key2 = 16, name = "Shift+F" .. (i + 1), desc = "Skill bar 2 slot " .. (i + 1) }
end
-- The interface keys with what they do (the client's behaviour numbers): the
-- status window, the equipment window, the inventory, the skill window, the party
-- and friends window on either tab, the quests, the basic information panel's
-- size, the world map, the guild window, the strip over the mini-map, the
-- mini-map window, the cash shop, a new chat room, the emotion list (Alt+L,
-- as its close button's tip says) and the emotion shortcuts. No behaviour
-- opens the options: they are the Esc key's, and no key is listed for them.
local interface = { {"Status", 65, 147}, {"Equipment", 81, 101}, {"Items", 69, 109}, {"Skills", 83, 102},
                    {"Map", 77, 108}, {"Friends", 72, 104}, {"Party", 90, 105}, {"Guild", 71, 110},
                    {"Quests", 85, 103}, {"Basic information size", 86, 100}, {"Mini-map", 78, 113},
                    {"Mini-map window", 87, 150}, {"Cash shop", 67, 137}, {"Chat room", 82, 106},
                    {"Emotion list", 76, 111}, {"Emotion shortcuts", 74, 114} }
for i, entry in ipairs(interface) do
  HotKeyPages[3][i - 1] = { key1 = entry[2], key2 = 18, name = "Alt+" .. string.char(entry[2]), desc = entry[1],
                            behaviour = entry[3] }
end
-- Insert sits the character down and stands it up again (the "/sit" command).
HotKeyPages[3][#interface] = { key1 = 45, key2 = 0, name = "Insert", desc = "Sit", behaviour = 112 }
-- Enter gives the chat line the focus when no field has it.
HotKeyPages[3][#interface + 1] = { key1 = 13, key2 = 0, name = "Enter", desc = "Chat", behaviour = 131 }
-- Ctrl and a digit send the emotion shortcut of the same place (the emotion
-- shortcut window's texts, emotion words at first).
for i = 0, 9 do
  HotKeyPages[4][i] = { key1 = 48 + (i + 1) % 10, key2 = 17, name = "Ctrl+" .. (i + 1) % 10, desc = "Emotion " .. (i + 1),
                        behaviour = 200 + i }
end

UserHotKeys = {}

local function Binding(page, index)
  local user = UserHotKeys[page] and UserHotKeys[page][index]
  local default = HotKeyPages[page] and HotKeyPages[page][index]
  return user, default
end

function GetOriginalHotKeyListSize(page)
  local n = 0
  while HotKeyPages[page] and HotKeyPages[page][n] do n = n + 1 end
  return n
end

-- The text of a key with the key held with it: "Alt+Q", "F1", "Ctrl+1".
local MODIFIER_NAMES = { [16] = "Shift+", [17] = "Ctrl+", [18] = "Alt+", [9] = "Tab+" }
function GetKeyDes(key, modifier)
  local name
  if key >= 112 and key <= 123 then name = "F" .. (key - 111)
  elseif (key >= 48 and key <= 57) or (key >= 65 and key <= 90) then name = string.char(key)
  elseif key == 32 then name = "Space"
  elseif key == 9 then name = "Tab"
  elseif key == 13 then name = "Enter"
  elseif key == 45 then name = "Insert"
  else name = "Key " .. key end
  return (MODIFIER_NAMES[modifier] or "") .. name
end

function GetHotKey(page, index)
  local user, default = Binding(page, index)
  local b = user or default
  if not b then return 0, 0, "", "" end
  local name = default and default.name or ""
  if user then name = b.key1 ~= 0 and GetKeyDes(b.key1, b.key2) or "" end
  return b.key1, b.key2, name, b.desc
end

-- What a pressed key does, by the bindings as the player has them: the keys
-- of pages 1 and 2 use the skill bar's slots (nine a page), those of pages 3
-- and 4 their interface or emotion behaviour; -1 for a key bound to nothing
-- that acts.
function GetBehaviorOfHotKey(user, key, modifier)
  for page = 1, 4 do
    for index = 0, GetOriginalHotKeyListSize(page) - 1 do
      local key1, key2 = GetHotKey(page, index)
      if key1 == key and key2 == modifier then
        if page < 3 then return (page - 1) * 9 + index end
        local behaviour = HotKeyPages[page][index].behaviour
        if behaviour then return behaviour end
      end
    end
  end
  return -1
end

function GetOriginalHotKeyInfo(page, index)
  local _, default = Binding(page, index)
  if not default then return 0, 0, "", "" end
  return default.key1, default.key2, default.name, default.desc
end

-- A description only for the bindings the player changed.
function GetUserHotKeyInfo(page, index)
  local user, default = Binding(page, index)
  if not user then return 0, 0, "", "" end
  return user.key1, user.key2, default and default.name or "", user.desc
end

-- What the player's file calls, one line a binding.
function SetUserHotKey(page, index, key1, key2, desc)
  page, index = tonumber(page), tonumber(index)
  if not page or not index then return end
  UserHotKeys[page] = UserHotKeys[page] or {}
  UserHotKeys[page][index] = { key1 = tonumber(key1) or 0, key2 = tonumber(key2) or 0, desc = tostring(desc or "") }
end

function ChangeUserHotKey(page, index, desc, key1, key2) SetUserHotKey(page, index, key1, key2, desc) end

function ResetTheHotKey(page, index, key1, key2)
  local user = UserHotKeys[page] and UserHotKeys[page][index]
  if user then user.key1, user.key2 = key1, key2 end
end

local function WriteUserHotKeys(path)
  local file = io.open((string.gsub(path, "\\", "/")), "w")
  if not file then return end
  file:write("-- The player's hot keys.\n")
  for page = 1, 4 do
    local indexes = {}
    for index in pairs(UserHotKeys[page] or {}) do indexes[#indexes + 1] = index end
    table.sort(indexes)
    for _, index in ipairs(indexes) do
      local b = UserHotKeys[page][index]
      file:write(string.format("SetUserHotKey(%d, %d, %d, %d, %q)\n", page, index, tonumber(b.key1) or 0,
                               tonumber(b.key2) or 0, tostring(b.desc)))
    end
  end
  file:close()
end

function SaveUserHotKeys(path) WriteUserHotKeys(path) end
function ClearUserHotKeys(path)
  UserHotKeys = {}
  WriteUserHotKeys(path)
end
)lua";

namespace {

// The order of the headgear drawn over a head: the middle (eyes) under the
// top; a headgear the sample does not have is not drawn. No garment is worn
// as a headgear, and every headgear sits on a rider as on a walker.
const char* const kSampleLayerPriorityScript = R"lua(
-- Tervalon sample data: the order of the layers drawn over a head.
SAMPLE_LAYER_PRIORITY = { [2] = 10, [4] = 20, [3] = 30 }
function GetLayerPriority(direction, kind, view)
  if SAMPLE_HEADGEAR_NAMES[view] == nil then return -1 end
  return SAMPLE_LAYER_PRIORITY[kind] or -1
end
TB_Layer_Priority = {
  IsHelmRobe = function(robe) return false end,
  IsIgnoredRidingState = function(view) return false end,
}
)lua";

// The headgear names the data scripts answer, by view id.
std::string SampleHeadgearNames() {
    // Opens the Lua table that two scripts read. ReqAccName answers the name for a view id from
    // it, and GetLayerPriority takes a view without an entry as a headgear that is not to be drawn
    // and answers -1. A new headgear of the sample therefore has to be added here, or it has
    // neither a name nor a layer.
    std::string table = "SAMPLE_HEADGEAR_NAMES = {";
    // The braced list compiles only while all the pairs have the same type, so a new view or name
    // constant has to be declared like the others. The names go between the quotes as they are; a
    // quote or a backslash in one would be read by Lua as part of its own syntax. A view 7 with
    // the name x would add [7] = "x" and a comma.
    for (const auto& [view, name] : {std::pair{kCapView, kCapName}, std::pair{kGlassesView, kGlassesName},
                                     std::pair{kFlowerBandView, kFlowerBandName}})
        table += " [" + std::to_string(view) + "] = \"" + name + "\",";
    // Lua accepts the comma left after the last entry, so the loop needs no special case for it.
    // The line end keeps the table apart from the script text that is joined on after it in
    // Common.lua.
    return table + " }\n";
}

// A manager's script beside the program: nothing to add, and a good answer.
const char* const kSampleEmptyManagerScript =
    "-- Tervalon sample data: nothing for this manager.\n"
    "function main()\n"
    "  return true, 'good'\n"
    "end\n";

// Loading this text only defines main(); the calls inside happen when main() is run, so AddItem
// and the two description functions have to exist by then. An item may have several description
// calls, each adding one line. Ring 2621 shows why there are two pairs of names: it is the one row
// where they differ, Ring with plain_ring and Moonstone Band with moonstone_band, and the one item
// with an unidentified description. Texts stand in single quotes, so an apostrophe in one needs a
// Lua escape. The closing true and 'good' match the answer of the empty manager scripts.
const char* const kSampleItemScript =
    "-- Sample items: names, resource names, slot counts and looks.\n"
    "function main()\n"
    "  AddItem(5101, 'Wool Cap', 'wool_cap', 'Wool Cap', 'wool_cap', 0, 7)\n"
    "  AddItem(5102, 'Round Glasses', 'round_glasses', 'Round Glasses', 'round_glasses', 0, 12)\n"
    "  AddItem(5103, 'Flower Band', 'flower_band', 'Flower Band', 'flower_band', 0, 18)\n"
    "  AddItem(501, 'Red Potion', 'red_potion', 'Red Potion', 'red_potion', 0, 0)\n"
    "  AddItem(1101, 'Sword', 'sword', 'Sword', 'sword', 3, 2)\n"
    "  AddItem(2301, 'Woven Tunic', 'woven_tunic', 'Woven Tunic', 'woven_tunic', 1, 0)\n"
    "  AddItem(2621, 'Ring', 'plain_ring', 'Moonstone Band', 'moonstone_band', 0, 0)\n"
    "  AddItem(12001, 'Lapine Box', 'lapine_box', 'Lapine Box', 'lapine_box', 0, 0)\n"
    "  -- What the information window tells of each.\n"
    "  AddItemIdentifiedDesc(5101, 'A warm cap of grey wool.')\n"
    "  AddItemIdentifiedDesc(5101, 'Def : 1')\n"
    "  AddItemIdentifiedDesc(5102, 'Glasses with round lenses.')\n"
    "  AddItemIdentifiedDesc(5103, 'A band of field flowers.')\n"
    "  AddItemIdentifiedDesc(501, 'A potion of red herbs.')\n"
    "  AddItemIdentifiedDesc(501, 'Restores about 45 HP.')\n"
    "  AddItemIdentifiedDesc(501, 'Weight : 7')\n"
    "  AddItemIdentifiedDesc(1101, 'A plain sword of iron.')\n"
    "  AddItemIdentifiedDesc(1101, 'Atk : 25')\n"
    "  AddItemIdentifiedDesc(1101, 'Weight : 50')\n"
    "  AddItemIdentifiedDesc(2301, 'A tunic woven of coarse cloth.')\n"
    "  AddItemIdentifiedDesc(2301, 'Def : 1')\n"
    "  AddItemIdentifiedDesc(2301, 'Weight : 10')\n"
    "  AddItemUnidentifiedDesc(2621, 'A ring whose power is not known yet.')\n"
    "  AddItemIdentifiedDesc(2621, 'A band set with a moonstone.')\n"
    "  AddItemIdentifiedDesc(2621, 'Max SP + 10')\n"
    "  AddItemIdentifiedDesc(12001, 'A box of sealed gifts.')\n"
    "  AddItemIdentifiedDesc(12001, 'Open it to receive one of them.')\n"
    "  return true, 'good'\n"
    "end\n";

// The sample map's effect script: the format of the effect tool's second
// version, with the glow (the map's first effect-file effect) made larger and
// a little see-through.
std::string SampleMapEffectScript() {
    // The map's name becomes part of the Lua global names, as in _abc_emitterInfo for a map named
    // abc, so it may hold only letters, digits and underscores. The reader functions of the effect
    // tool script take such a full name as their argument and look it up among the globals; they
    // pass over a name they do not find without an error, so a misspelt prefix shows itself only
    // by an effect that stays untuned.
    const std::string prefix = std::string("_") + kMapName + "_";
    // The same text goes into the emitter's row three times, so the three values cannot drift
    // apart when kSmokeGrey changes; the fourth value of that row is fixed at 255.
    const std::string grey = std::to_string(kSmokeGrey);
    // The nesting has three levels: the table, an entry for each effect, and rows of a code
    // followed by its values. ReadEZ2STRInfoz walks it in order and calls SetEZ2STRInfo with 0, 49
    // and the scale, then with 0, 50 and the alpha, where the leading 0 is the entry's place
    // counted from 0. A row such as {0} passes its code alone. Each table here has one entry, so
    // all its calls carry index 0; a second effect would be a second entry beside the first, not
    // more rows inside it.
    return "-- Tervalon sample data: the effects of the sample map.\n" + prefix + "effect_version = 2\n" + prefix +
           "ez2strInfo = { { {49, " + std::to_string(kGlowScale) + "}, {50, " + std::to_string(kGlowAlpha) + "} } }\n" +
           prefix + "emitterInfo = { { {6, " + grey + ", " + grey + ", " + grey + ", 255}, {7, 10, 20}, {8, 3, 6}, " +
           "{0} } }\n" + prefix + "magicfloorInfo = { { {42, " + std::to_string(kMagicFloorSize) + "}, {17, 0}, {19, " +
           std::to_string(kMagicFloorAlpha) + "}, {0} } }\n";
}

// The deployment rows of the job tables: the high first jobs draw like their
// first jobs in this sample.
std::string SampleJobResourceTable() {
    // Indexed by the job number itself, so the seven names have to stay in the order of jobs 0 to
    // 6: job 0 takes High Novice and job 6 takes High Thief. The test against 6 in the loop below
    // keeps the index inside this list, so the limit and the list can only grow together, with a
    // name for each new job.
    static const char* const kHighNames[] = {"High Novice", "High Swordman", "High Mage",  "High Archer",
                                             "High Acolyte", "High Merchant", "High Thief"};
    // The fields of a row carry no names and are known only by their place, so this line is the
    // guide to their order, and a # follows each one. A column added here has to be added to the
    // rows below in the same place.
    std::string text = "// job#name#body sprite#imf#weapon folder#palette#palette outside the home service#\r\n";
    // The sprite, the imf, the weapon folder and the palette are taken from the built-in row of
    // the first job and not typed again, so a change to the built-in rows reaches the high jobs as
    // well.
    for (const JobRow& row : BuiltInJobRows()) {
        // This leaves the loop and does not just skip a row, so it relies on the built-in rows
        // listing jobs 0 to 6 before any higher one. A higher job placed among them would cut off
        // the rows after it, with no sign of it but a shorter table.
        if (row.job > 6) break;
        // A high job's number is 4001 plus that of its first job: 0 becomes 4001 and 6 becomes
        // 4007. The first # of the final pair closes the palette field and the second closes the
        // last column, which is empty here. With a single # the row would have one field less than
        // the header names.
        text += std::to_string(4001 + row.job) + "#" + kHighNames[row.job] + "#" + row.bodySprite + "#" + row.imf +
                "#" + row.weaponFolder + "#" + row.bodyPalette + "##\r\n";
    }
    // With all seven first jobs among the built-in rows the text has eight lines, the header and
    // jobs 4001 to 4007. With none of them it would be the header alone.
    return text;
}

// The map's boards: row 1 only gives the defaults of the rows after it.
std::string SampleSignBoardList() {
    // Turns a text into a Lua string literal. Lua takes a single backslash as the start of an
    // escape, so each one is doubled: a\b.bmp is written as a\\b.bmp and read back by Lua as
    // a\b.bmp. Quotes and line breaks are passed through as they are, so the constants given to it
    // must not hold any. An empty text gives just the two quotes, which Lua reads as an empty
    // string.
    const auto quoted = [](std::string text) {
        std::string out = "\"";
        // Both branches are made a std::string because a conditional needs one type for its two
        // results; a bare char beside a literal would not compile. The four backslashes in the
        // source stand for two in the output.
        for (char c : text) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
        return out + "\"";
    };
    // The parameters follow the columns of a board row, but two columns are filled in by the
    // lambda: the map's name comes first and a 3 comes fourth in each row. It catches quoted by
    // reference, which holds because both are used only inside this function; a row lambda handed
    // out of it would refer to a local that is gone.
    const auto row = [&](int x, int y, int kind, const std::string& image, const std::string& caption,
                         const std::string& colour) {
        // The eight fields come out in the order in which GetSignBoardListTable hands them back as
        // r[1] to r[8]: map, x, y, 3, kind, image, caption and colour. Lua tells them apart by
        // position alone, so a field moved or left out shifts all that follow. That is why an
        // empty caption or colour is written as an empty string and not dropped.
        return "  { " + quoted(kMapName) + ", " + std::to_string(x) + ", " + std::to_string(y) + ", 3, " +
               std::to_string(kind) + ", " + quoted(image) + ", " + quoted(caption) + ", " + quoted(colour) + " },\n";
    };
    // The first row is written out by hand because it names no map, which the lambda would fill
    // in. The boards after it differ in kind: 3 has an icon, a caption and a colour, 1 has a
    // picture only, and 2 has a sprite, whose .spr ending is added here to the bare name in
    // kFlagSprite. New boards go after the first row, so that the defaults keep their place at
    // index 1.
    return "-- Tervalon sample data: the fixed boards of the sample map.\nSignBoardList = {\n"
           "  { \"\", 0, 0, 3, 1, " + quoted(kSignBoardIcon) + ", \"\", \"0,0,0\" },\n" +
           row(kSignBoardX, kSignBoardY, 3, kSignBoardIcon, kSignBoardCaption, kSignBoardColour) +
           row(kBitmapBoardX, kBitmapBoardY, 1, kBitmapBoardPicture, "", "") +
           row(kFlagX, kFlagY, 2, std::string(kFlagSprite) + ".spr", "", "") + "}\n";
}

// Gives a row back as eight separate values, not as a table. Indexes count from 1, as in any Lua
// list, so index 1 is the row of defaults and index 4 the last board of the sample; index 5 gives
// a single nil, which lets a caller step upwards until nothing comes. SignBoardList is looked up
// at the time of the call and is filled by another script, so both have to be loaded before the
// first call, in either order.
constexpr const char* kSampleSignBoardFunctions = R"(-- Tervalon sample data: one board row by its index.
function GetSignBoardListTable(index)
  local r = SignBoardList[index]
  if r == nil then return nil end
  return r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]
end
)";

}  // namespace

// Answers what the client's table holds for one id, so a caller can compare a shown text with it
// and need not repeat the words. Three cases have to be told apart: an id with a text gives that
// text, an id that nothing filled gives its placeholder, and an id outside the table gives an
// empty string. A caller that must know whether a real text exists can pass the result to
// IsPlaceholderText.
std::string SampleMessageText(int id) {
    // The whole list is built for each question and dropped on return, placeholders, rows and
    // helpers included. That hardly matters for a few lookups; code that goes through many ids
    // does better to keep the texts it has already asked for.
    const std::vector<std::string> texts = SampleMessageTexts();
    // The sign is tested apart from the size, because the cast would turn -1 into the largest
    // number a size_t can hold. Id 0 and the last id both pass; an id equal to the list's size is
    // the first to give the empty string. The result is a copy in either case, so it outlives the
    // local list.
    return id >= 0 && static_cast<size_t>(id) < texts.size() ? texts[static_cast<size_t>(id)] : std::string();
}

// Finds the placeholder wording anywhere in a text and not only at its start, so a label built
// around a placeholder is recognised as well: x Message 12 counts. The number is needed too, since
// a real sentence may hold the same word, as in Message board. Letters are compared exactly, so
// message 12 does not count. The number itself is not looked up, so it need not belong to an id of
// the table.
bool IsPlaceholderText(std::string_view text) {
    // After a hit without a digit the search goes on one character further, so a later placeholder
    // is still found: in Message to all: Message 7 the hit at 0 is followed by the letter t, and
    // the one at 16 by the 7. Each turn starts beyond the last hit, so the loop comes to an end.
    // An empty text has no hit, and the body does not run.
    for (size_t at = text.find(kPlaceholder); at != std::string_view::npos; at = text.find(kPlaceholder, at + 1)) {
        // kPlaceholder ends with a blank, so its 8 characters lead straight to the place where the
        // number has to begin. For a hit at 16 that is position 24.
        const size_t digit = at + kPlaceholder.size();
        // The length is tested first, because the wording can be the very end of the text; digit
        // then equals the size and there is no character to read. One digit is enough, and how the
        // number goes on does not matter. The plain comparison also works for bytes above 127,
        // which isdigit accepts only after a cast to unsigned char.
        if (digit < text.size() && text[digit] >= '0' && text[digit] <= '9') return true;
    }
    // Reached for a text without the wording and for one in which every hit is followed by
    // something other than a digit.
    return false;
}

// Hands out the effect tool's readers on their own, the same text that AddSampleScripts joins into
// Common.lua. They need no other sample script, only the host's Set functions and Lua's unpack.
// ReadEffectToolTable turns Lua's places, which start at 1, into indexes from 0 and passes each
// row on as separate arguments. ReadEffectInfoz changes the order: a row of id, code and value in
// the first entry becomes SetOtherEffectInfo(id, 0, code, value). A missing table is passed over,
// and GetValue answers 0 for a name that holds no number.
std::string SampleEffectToolScript() { return kSampleEffectToolScript; }

namespace {

// Where the client loads and saves the account-linked settings.
std::string SampleAccountDataUrls(uint16_t port) {
    // The port is the caller's and the host is a constant, so the server that is to answer these
    // requests has to listen on kHost at just this port. Nothing is put between the port and the
    // paths joined on below, so each path constant has to begin with a slash.
    const std::string site = std::string("http://") + kHost + ":" + std::to_string(port);
    // The script is a single table with the two addresses under the keys Load and Save, the names
    // a reader has to ask for. They stand between double quotes without any escaping, which is
    // enough as long as the host and path constants hold no quote or backslash.
    return "-- The account-linked settings (key bindings, emotion shortcuts, blocked\n"
           "-- whisperers) live with the sample server's web service.\n"
           "AccountLinkedUserDataUrl = { Load = \"" + site + kAccountDataLoadPath + "\", Save = \"" + site +
           kAccountDataSavePath + "\" }\n";
}

// The social posting service on the sample's own machine (the sample
// server's web pages, on port 3000 of `pagesHost`): its sign-in links the
// account, its upload takes posts.
std::string SampleTwitterDataUrls(const std::string& pagesHost) {
    // Unlike for the account settings, the host is the caller's here and the port is the constant,
    // so the two services may stand under different host names. The name goes into the Lua text as
    // given; it must be a bare host without scheme, port or slash, because these are added around
    // it.
    const std::string site = "http://" + pagesHost + ":" + std::to_string(kPagesPort);
    // Upload and Auth are the keys of the table, and each address is the site followed by its own
    // path. The paths come from constants, so a change to kUploadPath or kSignInPath reaches the
    // script and any other user of the constant at once.
    return "-- The social posting service on the sample's own machine: its sign-in\n"
           "-- links the account, its upload takes posts.\n"
           "TwitterDataUrl = { Upload = \"" + site + kUploadPath + "\", Auth = \"" + site + kSignInPath + "\" }\n";
}

}  // namespace

void AddSampleScripts(ArchiveWriter& archive, LooseFiles& loose, uint16_t accountDataPort,
                      const std::string& pagesHost) {
    // The message texts are built during this call, before any other file is added. An id in
    // kSampleMessages that lies outside the table therefore shows itself here, as an exception
    // from at(), while the scripts are still missing from the archive.
    archive.Add("data\\msgStringTable.txt", SampleMessageTable());
    // The job names are the sprite names of the sample's monster and NPC.
    const std::string jobNames = "SAMPLE_JOB_NAMES = { [" + std::to_string(kMonsterJob) + "] = \"" + kMonsterSprite +
                                 "\", [" + std::to_string(kNpcJob) + "] = \"" + kNpcSprite + "\" }\n" +
                                 "SAMPLE_EMOTION_COUNT = " + std::to_string(kSampleEmotionCount) + "\n";
    // All these pieces become one Lua chunk, and Lua compiles a chunk as a whole, so a syntax
    // error in one piece keeps every function of the file from being defined. The generated tables
    // come first, but the functions read them only when called: ReqJobName looks into
    // SAMPLE_JOB_NAMES, and GetEmotionAction gives back its argument from 0 up to
    // SAMPLE_EMOTION_COUNT - 1 and -1 for anything else. jobNames is a std::string and stands at
    // the front, which makes each + a string join; two bare literals could not be added.
    archive.Add(kSampleLuaFolder + "Common.lua", jobNames + SampleHeadgearNames() + kSampleCommonScript +
                                                  SampleEffectToolScript() + SampleEmotionFunctions() +
                                                  SampleAccountDataUrls(accountDataPort) +
                                                  SampleTwitterDataUrls(pagesHost));
    // The script ranks a headgear by its kind: 2 gives 10, 4 gives 20, 3 gives 30, and any other
    // kind gives -1. Before that it looks the view up in SAMPLE_HEADGEAR_NAMES and answers -1 for
    // a view without a name. That table is defined in Common.lua, so Common.lua has to be loaded
    // before the first call; indexing the missing global would be a Lua error.
    archive.Add(kSampleLuaFolder + "DataInfo\\TB_Layer_Priority.lua", kSampleLayerPriorityScript);
    // GetBehaviorOfHotKey searches the pages in order, and the first match that acts wins. Pages 1
    // and 2 give slots: F1 gives 0 and Shift+F3 gives (2 - 1) * 9 + 2 = 11. Pages 3 and 4 give the
    // stored behaviour, so Ctrl+0, the tenth of page 4, gives 209. A changed binding hides its
    // default. A page is counted from index 0 up to the first gap, so a new binding has to
    // continue the numbering. Saving writes SetUserHotKey calls, so this script has to be loaded
    // before a saved file is run.
    archive.Add(kSampleLuaFolder + "HotKey_v2.lua", kSampleHotKeyScript);
    // This script holds the function alone and the next one the rows. Loading only this one is no
    // error by itself; the first call would be, because it indexes SignBoardList, which is nil
    // until the other script has run.
    archive.Add(kSampleLuaFolder + "SignBoardList_F.lua", kSampleSignBoardFunctions);
    // Positions, pictures and texts of the boards come from constants, so code that looks for a
    // board on the map can use the same names and follows when a board is moved. The list is a
    // plain global: loading the script again replaces the whole of it, defaults and boards
    // together.
    archive.Add(kSampleLuaFolder + "SignBoardList.lua", SampleSignBoardList());
    // The sample map's effect script tunes its glow.
    archive.Add(kSampleLuaFolder + "EffectTool\\" + kMapName + ".lua", SampleMapEffectScript());
    // The newer layer tables are present (their rule is _New_DrawOnTop above).
    archive.Add(kSampleLuaFolder + "SprEditInfo\\_New_2DLayerDir_F.lua", "-- Tervalon sample data: no layer table.\n");
    // Item id, then the eight move restrictions (0 = allowed).
    archive.Add("data\\ItemMoveInfoV5.txt", "// id\tdrop\ttrade\tstorage\tcart\tshop\tmail\tauction\tguild\r\n"
                                               "1101\t0\t0\t0\t0\t0\t0\t0\t0\t\r\n");
    archive.Add(std::string("data\\") + kJobResourceTableFile, SampleJobResourceTable());

    // The key is the manager class's own constant, so a renamed script file is followed here
    // without an edit. This manager must stay out of the list below, because the loop would put
    // the empty script in place of the items.
    loose[CItemInfoMgr::kScriptFile] = kSampleItemScript;
    // Eight managers share one script, whose main() adds nothing and answers true and 'good'. To
    // give one of them content of its own, take its name out of this list or set its entry after
    // the loop, because an assignment to the same name replaces what was there. A new manager has
    // to be listed, or this function leaves no script for it at all.
    for (const char* file : {CChampionMonsterMgr::kScriptFile, CTownInfoMgr::kScriptFile, CPetEvolutionMgr::kScriptFile,
                             CPrivateAirplaneMgr::kScriptFile, CCheckAttendanceMgr::kScriptFile,
                             CMapInfoMgr::kScriptFile, CTipBoxMgr::kScriptFile, CAchievementMgr::kScriptFile})
        loose[file] = kSampleEmptyManagerScript;
}

}  // namespace sample
