// Ids of the test dialogs' templates and controls.
#define IDD_BOUND 200
#define IDD_SMALL 201
#define IDD_MISSING 299
#define IDC_OK 1000
#define IDC_CANCEL 1001
#define IDC_NAME 1002
#define IDC_TEXT 1003
#define IDC_HSCROLL 1008
#define IDC_VSCROLL 1009
