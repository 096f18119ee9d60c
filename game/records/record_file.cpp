/*
 * Saves a record and reports a failed write by its path.
 */
#include "game/records/record_file.h"

#include "base/report.h"

int SaveReported(cEdData& record, const char* path) {
  if (record.Save(path)) return 1;
  WriteReport("「%s」の書き込みに失敗しました！", path);
  return 0;
}
