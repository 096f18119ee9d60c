// The default project's data files under default\, each written through its record class:
// the ten databases with the default cast's entries, System.dat, WorldMap.dat,
// GValInfo.dat, PrjOption.dat and CommonPalette.cpltx; and the folders every new data
// folder starts with.

#include <algorithm>
#include <filesystem>
#include <string>

#include "project/data_paths.h"
#include "project/database.h"
#include "project/ed_data.h"
#include "project/palette.h"
#include "project/prj_option.h"
#include "project/record_list.h"
#include "project/system_data.h"
#include "project/val_info.h"
#include "project/world_map.h"
#include "tools/generator/default_cast.h"
#include "tools/generator/default_data.h"
#include "tools/generator/default_stages.h"
#include "tools/generator/generator.h"

namespace {

// The common variables a project names: 0-255.
constexpr int kCommonVariables = 256;

bool Wrote(const std::string& path, int ok) {
  if (!ok) return GeneratorFailed("cannot write " + path);
  GeneratorWrote(path);
  return true;
}

bool WriteDefaultDataFiles(const GeneratorOutput& out) {
  SetDataVersion(kDataVersion, 0);
  bool ok = true;
  // Records that name database entries are checked against the default databases.
  DefaultDatabaseScope databases;

  // The databases go through the editor's own save (entry 0 of both effect lists has
  // kind 0).
  std::string databasePaths[kDatabaseFiles];
  const char* databaseFiles[kDatabaseFiles];
  for (int file = 0; file < kDatabaseFiles; ++file) {
    databasePaths[file] = out.Path(g_aszDatabaseDefaultPaths[file]);
    databaseFiles[file] = databasePaths[file].c_str();
  }
  std::string failed;
  if (Database().SaveAll(databaseFiles, &failed)) {
    for (const std::string& written : databasePaths) GeneratorWrote(written);
  } else {
    ok = GeneratorFailed("cannot write" + failed);
  }

  cEdSystem system = DefaultSystem();
  std::string path = out.Path(g_szSystemDefaultPath);
  ok = Wrote(path, system.Save(path.c_str())) && ok;

  cEdWorldMap worldMap = DefaultWorldMap();
  path = out.Path(g_szWorldMapDefaultPath);
  ok = Wrote(path, worldMap.Save(path.c_str())) && ok;

  cVector<cEdValInfo> names(kCommonVariables);
  path = out.Path(g_szValInfoDefaultPath);
  ok = Wrote(path, SaveValInfo(names, path.c_str())) && ok;

  cEdPrjOption options;
  path = out.Path(g_szPrjOptionDefaultPath);
  ok = Wrote(path, options.Save(path.c_str())) && ok;

  cEdCommonPalette palette = DefaultCommonPalette();
  path = out.Path(g_szCommonPaletteDefaultPath);
  ok = Wrote(path, palette.Save(path.c_str())) && ok;

  // Folders the editor keeps stage palettes, backups of stages being saved and stages
  // of older releases in.
  for (const char* folder : kDefaultDataFolders) {
    std::string full = out.folder + "/" + folder;
    std::replace(full.begin(), full.end(), '\\', '/');
    std::error_code error;
    std::filesystem::create_directories(full, error);
    if (error) ok = GeneratorFailed("cannot make " + full);
  }
  return ok;
}

}  // namespace

GENERATOR_STEP(kDefaultDataStepOrder, "default data: databases, settings and palettes",
               WriteDefaultDataFiles);
