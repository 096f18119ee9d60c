#pragma once
// The test host of the condition list (flow_test.rc).
#define IDD_CONDITION_HOST 900
#define IDC_HOST_CONDITIONS 1044
