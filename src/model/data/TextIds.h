#pragma once
// The text ids of "data/localString.json" the code shows. The ones shown in more than one place have
// a name here; below them, every id the code shows, grouped by what shows it, with the format each
// text is filled in with: the printf conversions the code passes, in order ("d" an integer, "s" a
// string; "" for a text shown as it stands). Code that shows a new id adds its line to the list, and
// the text table test holds "data/localString.json" to it.

namespace text_id {
inline constexpr int kCancel = 10001;
inline constexpr int kOk = 10002;
inline constexpr int kOpenSlot = 10012;      // the open-slot row and the add-unit dialog
inline constexpr int kLevelUpBy = 10016;     // "Level Up +%d": the levels gained
inline constexpr int kOpenBox = 10021;       // the shop's and the box dialog's open caption
inline constexpr int kDetail = 10028;
inline constexpr int kLevelUp = 10029;
inline constexpr int kClose = 10034;
inline constexpr int kLearn = 10064;
inline constexpr int kExit = 10071;
inline constexpr int kResting = 10138;
inline constexpr int kArenaGreeting = 10159;   // the greeting an arena player starts with
inline constexpr int kLeaveLobbyQuestion = 10188;
inline constexpr int kPaused = 12006;
inline constexpr int kTitleQuestion = 12607;   // back to the title screen?
inline constexpr int kFirstLanguage = 60001;   // the language names, in the order of the languages
}  // namespace text_id

struct ShownTexts {
  const char* shownBy;
  int first;
  int last;  // the ids first to last, both included
  const char* format;
};

inline constexpr ShownTexts kShownTexts[] = {
    // Units and their classes
    {"class names", 30001, 30025, ""},
    {"names of the new game's units", 40201, 40204, ""},
    {"default arena greeting", 10159, 10159, ""},
    // Skills and passives: a name at the id, its description at id + 1000
    {"basic attack name", 70000, 70000, ""},
    {"basic attack description", 71000, 71000, ""},
    {"skill names", 71001, 71084, ""},
    {"skill descriptions", 72001, 72084, ""},
    {"passive names", 73001, 73045, ""},
    {"passive descriptions", 74001, 74045, ""},
    {"learn level too low", 10070, 10070, ""},
    // Quests
    {"main and daily quest titles", 80001, 80025, ""},
    {"weekday quest titles", 80101, 80106, ""},
    {"main and daily quest descriptions", 81001, 81025, ""},
    {"weekday quest descriptions", 81101, 81106, ""},
    {"quest goals", 12500, 12525, ""},
    {"quest reward: orbs", 10112, 10112, ""},
    {"quest reward: gold", 10113, 10113, ""},
    {"quest reward: crystals", 10114, 10114, ""},
    {"quest reward: ether capacity", 10083, 10083, ""},
    {"quest reward: tower hit points", 10082, 10082, ""},
    // Items
    {"item grade names", 23001, 23010, ""},
    {"head names", 51001, 51017, ""},
    {"body names", 52001, 52020, ""},
    {"weapon names", 53001, 53111, ""},
    {"accessory names", 54001, 54055, ""},
    // Battle board captions and banners
    {"level-up caption with the levels gained", 10016, 10016, "d"},
    {"miss, block, dodge and resist caption", 10022, 10022, ""},
    {"status immunity caption", 10023, 10023, ""},
    {"instant kill caption", 10024, 10024, ""},
    {"stage cleared banner", 12101, 12102, ""},
    {"special battle won banner", 12103, 12104, ""},
    {"time over banner", 12105, 12106, ""},
    {"defeat banner", 12107, 12108, ""},
    {"wave boss banner", 12109, 12110, ""},
    {"arena result banners", 10169, 10174, ""},
    // Main screen services the battle uses
    {"global skill: not enough ether", 10014, 10014, ""},
    {"global skill: not ready", 10015, 10015, ""},
    {"touch to continue caption", 10175, 10175, ""},
    {"arena give-up questions", 10196, 10197, ""},
    // Main screen: global skills, face cards, the stage strip and banners, leaving and the entries
    {"global skill explanation suffix", 10013, 10013, ""},
    {"leave the battle question", 10063, 10063, ""},
    {"stage exit button", 10071, 10071, ""},
    {"weekday boss and mine entry texts", 10087, 10088, ""},
    {"dungeon and boss battle titles", 10091, 10096, ""},
    {"entry dialog enter caption", 10119, 10119, ""},
    {"piece event titles", 10128, 10129, ""},
    {"piece event entry texts", 10132, 10133, ""},
    {"joined units caption", 10139, 10139, ""},
    {"special and arena battle start banners", 10166, 10168, ""},
    {"leave the deep-dark dungeon question with its floor", 10198, 10198, "d"},
    // Dialogs
    {"dialog cancel and confirm captions", 10001, 10002, ""},
    {"deep-dark dungeon explanation", 10117, 10117, ""},
    {"deep-dark dungeon restart", 10200, 10200, ""},
    {"deep-dark dungeon resume with its floor", 10201, 10201, "d"},
    // Main screen furniture, tab view and notices
    {"tab view close caption", 10034, 10034, ""},
    {"bottom tab captions", 10035, 10038, ""},
    {"item tools: sale switch, select all, sort, sell", 10040, 10043, ""},
    {"item sale question", 10025, 10025, ""},
    {"item box: worn caption", 10073, 10073, ""},
    {"item box: stat captions", 20002, 20012, ""},
    {"item box: part and weapon kind names", 23013, 23027, ""},
    {"box collector caption", 10045, 10045, ""},
    {"free box notice count", 10054, 10054, ""},
    {"accessories grade toggle", 10066, 10066, ""},
    {"take all rewards caption", 10067, 10067, ""},
    {"free box notice heading", 10085, 10085, ""},
    {"event piece panels", 10130, 10131, ""},
    {"resting unit caption", 10138, 10138, ""},
    {"arena lobby leave question", 10188, 10188, ""},
    {"back to the title question", 12607, 12607, ""},
    {"grade toggle suffix", 23011, 23011, ""},
    // Game-server replies
    {"arena report notices", 10163, 10164, ""},
    {"arena own-info errors", 10178, 10180, ""},
    {"arena comment notices", 10189, 10190, ""},
    {"arena report failed", 10199, 10199, ""},
    // Unit and quest rows, quest dialogs
    {"open-slot row caption", 10012, 10012, ""},
    {"unit row detail and level-up captions", 10028, 10029, ""},
    {"quest reward notice: reward name and amount", 10084, 10084, "ss"},
    {"new quests note", 10086, 10086, ""},
    {"daily or weekday quest taken", 10097, 10097, ""},
    {"quest claim caption", 10120, 10120, ""},
    {"weekday quest entry reward", 10205, 10205, ""},
    // Reward boxes
    {"reward box: not enough to pay", 10311, 10312, ""},
    // The shop, the reward box dialog and the card opening
    {"shop buy captions: exchange, open", 10020, 10021, ""},
    {"box dialog heading", 10053, 10053, ""},
    {"crystal and premium box names", 10055, 10056, ""},
    {"box descriptions", 10057, 10059, ""},
    {"card opening next caption", 10060, 10060, ""},
    {"exchange done: the gold", 10074, 10074, "s"},
    {"exchange names", 10107, 10109, ""},
    {"box dialog open-ten caption", 10204, 10204, ""},
    {"quest kinds", 12001, 12004, ""},
    // Unit actions and their dialogs
    {"skill learned with its name", 10007, 10007, "s"},
    {"new unit joined: class and name", 10044, 10044, "ss"},
    {"release and rebirth explanations", 10046, 10047, ""},
    {"release refused: inventory full", 10048, 10048, ""},
    {"release and rebirth captions", 10049, 10050, ""},
    {"released and reborn notices: class and name", 10051, 10052, "ss"},
    {"skill purchase: orbs or crystals short", 10068, 10069, ""},
    {"card merge caption and explanation", 10099, 10100, ""},
    {"add-unit OK caption", 10072, 10072, ""},
    {"new unit: orbs short", 10089, 10089, ""},
    {"card merge: orbs short, merged", 10126, 10127, ""},
    {"released unit's speech lines", 14001, 14010, ""},
    {"reborn unit's speech lines", 15001, 15005, ""},
    // Front end
    {"title: quit question", 12606, 12606, ""},
    {"loading tips", 13001, 13019, ""},
    {"state names", 24001, 24015, ""},
    // The unit detail panel, its skills page and the text-entry dialogs
    {"detail panel tab captions", 10030, 10033, ""},
    {"rebirth below level 100", 10115, 10115, ""},
    {"unit conditions", 10134, 10137, ""},
    {"skill row: class level needed", 10008, 10008, "d"},
    {"skill row: locked for the class", 10062, 10062, ""},
    {"skill row: learn caption", 10064, 10064, ""},
    {"skill box: global skill note", 20001, 20001, ""},
    {"text entry prompts: unit name", 10026, 10026, ""},
    {"text entry prompts: comment and greeting", 10160, 10161, ""},
    {"text entry prompts: nickname", 10177, 10177, ""},
    {"stock unit names", 40001, 40200, ""},
    {"skill learning: note", 10006, 10006, ""},
    {"skill learning: crystal caption", 10065, 10065, ""},
    // The tutorial overlay
    {"tutorial dialogs", 16001, 16035, ""},
    {"tutorial: quit question and quit label", 16100, 16101, ""},
    // The detail panel's inventory page
    {"inventory page: best equip caption", 10098, 10098, ""},
    // The arena login on the main screen
    {"arena entry question", 10187, 10187, ""},
    {"arena server closed", 10181, 10181, ""},
    {"arena nickname taken, account not created, no opponent", 10182, 10184, ""},
    {"arena welcome: nickname", 10185, 10185, "s"},
    {"arena away results: battles, won, lost, points, crystals", 10186, 10186, "ddddd"},
    {"arena league change: league name", 10193, 10193, "s"},
    {"arena info bar exit", 10071, 10071, ""},
    // The option-list pickers
    {"language names", 60001, 60003, ""},
    {"league names", 10121, 10125, ""},
    {"ranking channel ranges", 10151, 10155, ""},
    // The option panel, the battle record panel and the records page
    {"option panel: pause caption, switch and language captions", 12006, 12009, ""},
    {"option panel: low effect caption", 10081, 10081, ""},
    {"option panel: button captions", 12012, 12015, ""},
    {"battle record panel title", 10039, 10039, ""},
    {"records page: seconds unit", 10116, 10116, ""},
    {"records page: statistic titles", 11001, 11017, ""},
    {"battle record panel: category titles", 11031, 11042, ""},
    // The arena lobby and its actions
    {"arena reward row titles", 10140, 10141, ""},
    {"arena league names on the lobby panel", 10142, 10146, ""},
    {"arena history title and the lobby's button captions", 10147, 10150, ""},
    {"arena opponent button captions", 10156, 10158, ""},
    {"arena report question", 10162, 10162, ""},
    {"arena friendly battle question", 10165, 10165, ""},
    {"arena waiting for an opponent", 10191, 10191, ""},
    {"arena entry: orbs short", 10194, 10194, ""},
    {"arena comment title", 10195, 10195, ""},
    {"arena ranked battle caption", 12005, 12005, ""},
    // The class change of the detail panel's unit
    {"class change question: current and new class names", 10027, 10027, "ss"},
    {"class changed: unit name and class name", 10061, 10061, "ss"},
    {"class change: same class needs a higher grade", 10079, 10079, ""},
    {"class change: orbs short", 10090, 10090, ""},
};
