#pragma once
// Reading and writing the player's record files safely: a file is taken only when it read
// whole, and a failed write says so in the report.
#include "project/ed_data.h"

// Reads the file into a copy of the record and takes the copy only when it read whole;
// the record is unchanged otherwise. 1 on success.
template <class Record>
int LoadWhole(Record& record, const char* path) {
  Record fresh(record);
  if (!fresh.Load(path)) return 0;
  record = fresh;
  return 1;
}

// Writes the record (the earlier file stays when the write fails); a failed write
// leaves the report line "「path」の書き込みに失敗しました！". 1 on success.
int SaveReported(cEdData& record, const char* path);
