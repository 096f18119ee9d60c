#pragma once
// Resource ids of the palette windows (palette_window.rc): dialog 103 with its canvas and
// scroll bar, the toolbar and the status bar the window makes, the menu bar 168 and the
// popup menu 179, and their commands.

#define IDD_PALETTE 103
#define IDC_PALETTE_CANVAS 1006
#define IDC_PALETTE_VSCROLL 1009
#define IDC_PALETTE_TOOLBAR 122
#define IDC_PALETTE_STATUS 1
#define IDR_PALETTE_MENU 168
#define IDR_PALETTE_POPUP 179

// The pen buttons (the tools 0 to 4) and the right-click mode buttons of the toolbar.
#define ID_PEN_NORMAL 40044
#define ID_PEN_LINE 40045
#define ID_PEN_RECT 40046
#define ID_PEN_FILL 40047
#define ID_PEN_PARAM 40087
#define ID_RIGHT_CLICK_EDIT 40139
#define ID_RIGHT_CLICK_MENU 40140

// The menu bar.
#define ID_DATA_COUNT 40088
#define ID_DATA_MOVE 40089

// The popup menu: the operations on the entry clicked.
#define ID_ENTRY_EDIT 40141
#define ID_ENTRY_CUT 40142
#define ID_ENTRY_COPY 40143
#define ID_ENTRY_PASTE 40144
#define ID_ENTRY_DELETE 40145
#define ID_ENTRY_INSERT_NEW 40146
#define ID_ENTRY_INSERT_COPY 40147
#define ID_ENTRY_COPY_TO_END 40151
#define ID_ENTRY_NEW_AT_END 40152
