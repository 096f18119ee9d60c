#include "project/data_paths.h"

// Constant strings: they exist before any start-up code runs and never change.

const char* const g_szDataDir = "data\\";
const char* const g_szDefaultDir = "default\\";
const char* const g_szOldVersionDir = "data\\stgx\\old_ver\\";
const char* const g_szWorkDir = "data\\work\\";

const char* const g_szEditConfigPath = "e_data\\EditConfig.dat";
const char* const g_szPrjOptionPath = "data\\PrjOption.dat";
const char* const g_szPrjOptionDefaultPath = "default\\PrjOption.dat";
const char* const g_szCommonPalettePath = "data\\CommonPalette.cpltx";
const char* const g_szCommonPaletteDefaultPath = "default\\CommonPalette.cpltx";
const char* const g_szValInfoPath = "data\\GValInfo.dat";
const char* const g_szValInfoDefaultPath = "default\\GValInfo.dat";
// The three asterisks take the place of the three-digit generation in the "stgx_" plus digits
// extension.
const char* const g_szDefaultStagePath = "data\\stgx\\Default.stgx_***";
const char* const g_szDefaultStageDefaultPath = "default\\stgx\\Default.stgx_***";
const char* const g_szWorldMapPath = "data\\WorldMap.dat";
const char* const g_szWorldMapDefaultPath = "default\\WorldMap.dat";

// The macros join literals at compile time: KV_DATABASE("Anime") gives
// "data\\database\\Anime.dat".
#define KV_DATABASE(name) "data\\database\\" name ".dat"
#define KV_DATABASE_TWIN(name) "default\\database\\" name ".dat"

// The entries must follow DatabaseFile: g_aszDatabasePaths[kDbSwordType] is the SwordType file. An
// entry left out would leave a null pointer at the end, not a compile error.
const char* const g_aszDatabasePaths[kDatabaseFiles] = {
    KV_DATABASE("AnimeSet"),    KV_DATABASE("Anime"),   KV_DATABASE("Bmp_CharaExc"),
    KV_DATABASE("SwordType"),   KV_DATABASE("Effect"),  KV_DATABASE("CharaEffect"),
    KV_DATABASE("ScrEffect"),   KV_DATABASE("Picture"), KV_DATABASE("Sound"),
    KV_DATABASE("Bgm"),
};

// Same names in the same order as g_aszDatabasePaths, so index i of each array names the same
// file.
const char* const g_aszDatabaseDefaultPaths[kDatabaseFiles] = {
    KV_DATABASE_TWIN("AnimeSet"),  KV_DATABASE_TWIN("Anime"),   KV_DATABASE_TWIN("Bmp_CharaExc"),
    KV_DATABASE_TWIN("SwordType"), KV_DATABASE_TWIN("Effect"),  KV_DATABASE_TWIN("CharaEffect"),
    KV_DATABASE_TWIN("ScrEffect"), KV_DATABASE_TWIN("Picture"), KV_DATABASE_TWIN("Sound"),
    KV_DATABASE_TWIN("Bgm"),
};

#undef KV_DATABASE
#undef KV_DATABASE_TWIN

const char* const g_szSystemPath = "data\\System.dat";
const char* const g_szSystemDefaultPath = "default\\System.dat";

const char* const g_szChallengeStagePrefix = "data\\stgx\\c";

const char* const g_szStoryDir = "user_data\\story\\";
const char* const g_szChallengeDir = "user_data\\challenge\\";
const char* const g_szFreeDir = "user_data\\free\\";
// Only the start of a slot's file name: the slot number and the extension are added by the caller.
const char* const g_szStorySlotPrefix = "user_data\\story\\Story";
const char* const g_szChallengePath = "user_data\\challenge\\Challenge.dat";
const char* const g_szOptionPath = "user_data\\Option.dat";
const char* const g_szUserDataDir = "user_data\\";
const char* const g_szKeyConfigPath = "user_data\\KeyConfig.dat";
const char* const g_szBootPath = "user_data\\Boot.dat";

// Tags carry no dot; a stage file's extension is the tag followed by '_' and the generation.
const char* const g_szCommonPaletteTag = "cpltx";
const char* const g_szStageTag = "stgx";
const char* const g_szStagePaletteTag = "pltx";
const char* const g_szRankingTag = "rkg";

// Ten choices, indexed by the stored colour code; the final "" only ends the list.
const char* const ColorNames[11] = {"なし", "白",   "黒",   "赤", "緑", "青",
                                    "黄",   "赤紫", "青紫", "4色", ""};
