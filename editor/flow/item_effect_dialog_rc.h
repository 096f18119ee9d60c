#pragma once
// Resource ids of the item-effect dialog (item_effect_dialog.rc); its buttons are those of
// the command dialog (command_rc.h).

#define IDD_ITEM_EFFECT 216
