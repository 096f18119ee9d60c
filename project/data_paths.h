#pragma once
// Where both programs find their project and player files, all relative to the program's
// working folder; the file tags of the palette, stage and ranking files; and the colour
// names. Every project file under data\ has a twin of the same relative name under
// default\, from which a missing data\ is made (default_data.h).

// Folders.
extern const char* const g_szDataDir;        // "data\"
extern const char* const g_szDefaultDir;     // "default\"
extern const char* const g_szOldVersionDir;  // "data\stgx\old_ver\": stages of older versions
extern const char* const g_szWorkDir;        // "data\work\": backup copies of stages

// Project files and their twins under default\.
extern const char* const g_szEditConfigPath;  // "e_data\EditConfig.dat" (no twin)
extern const char* const g_szPrjOptionPath;
extern const char* const g_szPrjOptionDefaultPath;
extern const char* const g_szCommonPalettePath;
extern const char* const g_szCommonPaletteDefaultPath;
extern const char* const g_szValInfoPath;
extern const char* const g_szValInfoDefaultPath;
// The default stage; its generation number is written as "***".
extern const char* const g_szDefaultStagePath;
extern const char* const g_szDefaultStageDefaultPath;
extern const char* const g_szWorldMapPath;
extern const char* const g_szWorldMapDefaultPath;

// The ten database files, in the order in which the database set loads and saves them.
enum DatabaseFile : int {
  kDbAnimeSet,
  kDbAnime,
  kDbBmpCharaExc,
  kDbSwordType,
  kDbEffect,
  kDbCharaEffect,
  kDbScrEffect,
  kDbPicture,
  kDbSound,
  kDbBgm,
  kDatabaseFiles
};
extern const char* const g_aszDatabasePaths[kDatabaseFiles];         // "data\database\..."
extern const char* const g_aszDatabaseDefaultPaths[kDatabaseFiles];  // "default\database\..."

extern const char* const g_szSystemPath;
extern const char* const g_szSystemDefaultPath;

// The challenge stages: "%s%02d-1.%s" with this prefix, a number and the stage tag.
extern const char* const g_szChallengeStagePrefix;  // "data\stgx\c"

// The player's files.
extern const char* const g_szStoryDir;          // "user_data\story\"
extern const char* const g_szChallengeDir;      // "user_data\challenge\"
extern const char* const g_szFreeDir;           // "user_data\free\"
extern const char* const g_szStorySlotPrefix;   // "user_data\story\Story"
extern const char* const g_szChallengePath;     // "user_data\challenge\Challenge.dat"
extern const char* const g_szOptionPath;        // "user_data\Option.dat"
extern const char* const g_szUserDataDir;       // "user_data\"
extern const char* const g_szKeyConfigPath;     // "user_data\KeyConfig.dat"
extern const char* const g_szBootPath;          // "user_data\Boot.dat": the drawing mode

// File tags: a stage file's extension is the tag, '_' and a three-digit generation.
extern const char* const g_szCommonPaletteTag;  // "cpltx"
extern const char* const g_szStageTag;          // "stgx"
extern const char* const g_szStagePaletteTag;   // "pltx"
extern const char* const g_szRankingTag;        // "rkg"

// The choices of a character's invincible effect, ended by "".
extern const char* const ColorNames[11];
