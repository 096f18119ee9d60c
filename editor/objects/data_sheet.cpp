/*
 * Storage for the open data window pointers of the three record classes, each null at start.
 */
#include "editor/objects/data_sheet.h"

cBlockDataSheet* g_lpBlockSheet = nullptr;
cCharaDataSheet* g_lpCharaSheet = nullptr;
cItemDataSheet* g_lpItemSheet = nullptr;
