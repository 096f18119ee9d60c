#pragma once
// The drawing-mode dialog's template and control ids.
#define IDD_DRAWING_MODE 103
#define IDC_DM_START 1000
#define IDC_DM_CANCEL 1001
#define IDC_DM_DIRECT3D 1002
#define IDC_DM_DIRECTDRAW 1003
#define IDC_DM_NO_DIALOG 1004
#define IDC_DM_NOTE 1005
#define IDC_DM_GROUP 1006
