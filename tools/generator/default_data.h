#pragma once
// The steps that write the default project's data files under default\.

// The data steps run after the bitmaps.
constexpr int kDefaultDataStepOrder = 60;

// Empty folders of default\ (so of every new data\): stage palette files, the backups of
// stages being saved and the stages of older releases.
constexpr const char* kDefaultDataFolders[] = {"default\\pltx", "default\\work",
                                               "default\\stgx\\old_ver"};

class cEdSystem;
class cEdWorldMap;
// System.dat of the default project: its title, lives, rankings, replay keys, the one
// challenge stage, the system sounds and the screen music.
cEdSystem DefaultSystem();
// WorldMap.dat of the default project: an island with a road from the start to the event
// of the first world, whose page starts the stage "W1-1".
cEdWorldMap DefaultWorldMap();
