#pragma once
// Resource ids of the run-code page (run_code_page.rc).

#define IDD_RUN_CODE 252
#define IDC_CODE_TEXT 1377
#define IDC_CODE_COMMON 1045
#define IDC_CODE_COMMON_RENAME 1378
#define IDC_CODE_STAGE 1049
#define IDC_CODE_STAGE_RENAME 1051
