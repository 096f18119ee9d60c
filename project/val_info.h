#pragma once
// Variable names: the names of the project's common variables (data\GValInfo.dat, a list
// file of cEdValInfo records whose positions are the variable numbers) and of a stage's
// variables, which the stage file holds.

#include <cstdio>
#include <string>

#include "base/checked.h"
#include "project/ed_data.h"

// One variable name.
class cEdValInfo : public cEdData {
 public:
  void RegisterFields(int version) override;

  std::string m_strName;
};

// Reads the common variable names (the game strips carriage returns). 1 on success; 0
// when the file cannot be opened or is broken, and the list keeps what it held.
int LoadValInfo(cVector<cEdValInfo>& list, const char* path);
// Writes them; the file that was there stays whole when the write fails. 1 on success.
int SaveValInfo(cVector<cEdValInfo>& list, const char* path);
