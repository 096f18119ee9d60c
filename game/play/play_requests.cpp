/*
 * Passes play's sound and music requests to the host; database sound n goes out as 16 + n.
 */
#include "game/play/play_services.h"

int32_t g_bStageBgmLoop = 0;

void PlaySystemSound(int n) { HostRequests().RequestSound(n); }

void PlayDbSound(int n) {
  if (n == 0) return;
  HostRequests().RequestSound(16 + n);
}

void RequestStageBgm(int bgm, int loop) {
  g_bStageBgmLoop = loop;
  HostRequests().RequestMusic(4, bgm);
}
