#pragma once
// The test's own command page template (command_test.rc).
#define IDD_TEST_COMMAND_PAGE 3901
#define IDC_TEST_PARAM 1200
#define IDC_TEST_SLIDER 1202
// A command list (the timing of its refill).
#define IDD_TEST_COMMAND_LIST 3902
#define IDC_TEST_COMMANDS 1095
