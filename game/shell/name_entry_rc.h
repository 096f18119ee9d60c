#pragma once
// The name-entry dialog's template and control ids.
#define IDD_NAME_ENTRY 102
#define IDC_NAME_OK 1000
#define IDC_NAME_EDIT 1003
#define IDC_NAME_LABEL 1007
#define IDC_NAME_PICTURE 1075
