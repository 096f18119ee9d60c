#include "project/val_info.h"

#include "project/record_list.h"

void cEdValInfo::RegisterFields(int) {
  ClearFields();
  AddString(m_strName);
}

int LoadValInfo(cVector<cEdValInfo>& list, const char* path) {
  // Read into a copy and take it only when whole.
  cVector<cEdValInfo> loaded = list;
  if (!LoadList(loaded, path)) return 0;
  list.swap(loaded);
  return 1;
}

int SaveValInfo(cVector<cEdValInfo>& list, const char* path) { return SaveList(list, path); }
