#pragma once
// The steps that write the default project's data files under default\.

// The data steps run after the bitmaps.
constexpr int kDefaultDataStepOrder = 60;

// Empty folders of default\ (so of every new data\): stage palette files, the backups of
// stages being saved and the stages of older releases.
constexpr const char* kDefaultDataFolders[] = {"default\\pltx", "default\\work",
                                               "default\\stgx\\old_ver"};
