#pragma once
// The sound-effect (228) and BGM (229) pages (sound_pages.rc). The sound combo and the
// off-screen check are the shared ids of command_rc.h.

#define IDD_SOUND_PLAY 228
#define IDD_BGM_PLAY 229

#define IDC_BGM_CHOICE 11222
#define IDC_BGM_LOOP 1168
#define IDC_BGM_PLAY 1309
