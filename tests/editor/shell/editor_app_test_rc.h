#pragma once
// The editor start-up test's own template: the page of a property sheet that stands in
// for a later folder's window.
#define IDD_TEST_PAGE 9001
