#pragma once
// Resource ids of the flow change's page (flow_change_dialog.rc).

#define IDD_FLOW_CHANGE 217
#define IDC_FLOW_CHANGE_OP 1178
#define IDC_FLOW_CHANGE_ID 1096
#define IDC_FLOW_CHANGE_FLOWS 1179
