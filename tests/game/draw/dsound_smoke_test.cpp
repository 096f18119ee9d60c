// DirectSound starts on the run's audio device (the null device under Wine) and plays.
#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <vector>

namespace {

class DirectSoundSmoke : public ::testing::Test {
 protected:
  void SetUp() override {
    // A small hidden popup window exists only because SetCooperativeLevel needs a window handle to
    // tie the device to.
    wnd_ = ::CreateWindowExA(0, "STATIC", "dsound", WS_POPUP, 0, 0, 16, 16, nullptr, nullptr,
                             ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(wnd_, nullptr);
    // A null device GUID selects the default playback device.
    ASSERT_EQ(::DirectSoundCreate8(nullptr, &sound_, nullptr), DS_OK);
    ASSERT_EQ(sound_->SetCooperativeLevel(wnd_, DSSCL_PRIORITY), DS_OK);
  }
  // TearDown runs even when an assertion in SetUp stopped it early, so each release is guarded by
  // its null check.
  void TearDown() override {
    if (sound_) sound_->Release();
    if (wnd_) ::DestroyWindow(wnd_);
  }

  HWND wnd_ = nullptr;
  IDirectSound8* sound_ = nullptr;
};

TEST_F(DirectSoundSmoke, CreatesAndPlaysABuffer) {
  WAVEFORMATEX format = {};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = 22050;
  format.wBitsPerSample = 8;
  format.nBlockAlign = 1;
  // For 8-bit mono PCM a frame is one byte, so the block align is 1 and the byte rate equals the
  // sample rate.
  format.nAvgBytesPerSec = 22050;

  DSBUFFERDESC desc = {};
  desc.dwSize = sizeof(desc);
  desc.dwFlags = DSBCAPS_CTRLVOLUME | DSBCAPS_GLOBALFOCUS;
  // 22050 bytes at 22050 bytes a second is one second of sound.
  desc.dwBufferBytes = 22050;
  desc.lpwfxFormat = &format;
  IDirectSoundBuffer* buffer = nullptr;
  ASSERT_EQ(sound_->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);

  void* p1 = nullptr;
  void* p2 = nullptr;
  DWORD n1 = 0, n2 = 0;
  ASSERT_EQ(buffer->Lock(0, desc.dwBufferBytes, &p1, &n1, &p2, &n2, 0), DS_OK);
  BYTE* bytes = static_cast<BYTE*>(p1);
  // Square wave: the value switches every 25 samples between 0x60 and 0xA0, either side of the
  // unsigned 8-bit midpoint 0x80. That gives a 50-sample period, 441 Hz at 22050 Hz.
  for (DWORD i = 0; i < n1; ++i) bytes[i] = static_cast<BYTE>((i / 25) % 2 ? 0xA0 : 0x60);
  ASSERT_EQ(buffer->Unlock(p1, n1, p2, n2), DS_OK);

  // Volume is in hundredths of a decibel, so -600 is 6 dB down.
  ASSERT_EQ(buffer->SetVolume(-600), DS_OK);
  ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  DWORD status = 0;
  ASSERT_EQ(buffer->GetStatus(&status), DS_OK);
  EXPECT_TRUE(status & DSBSTATUS_PLAYING);

  // The play cursor moves: the device really consumes the samples.
  DWORD start = 0, pos = 0, write = 0;
  buffer->GetCurrentPosition(&start, &write);
  bool moved = false;
  // At most 300 polls 10 ms apart, about three seconds, before the test decides the cursor is
  // stuck.
  for (int i = 0; i < 300 && !moved; ++i) {
    ::Sleep(10);
    buffer->GetCurrentPosition(&pos, &write);
    moved = pos != start;
  }
  EXPECT_TRUE(moved);

  EXPECT_EQ(buffer->Stop(), DS_OK);
  buffer->Release();
}

// The plain PCM sample sizes DirectSound makes a secondary buffer for and plays (each
// with a block align and byte rate that agree with it); the WAV reader refuses the rest.
TEST_F(DirectSoundSmoke, PcmSampleSizes) {
  const struct {
    WORD bits;
    bool made;
  } cases[] = {{4, false}, {8, true}, {12, false}, {16, true}, {20, false}, {24, true}, {32, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bits);
    WAVEFORMATEX format = {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = 22050;
    format.wBitsPerSample = c.bits;
    // Two channels times the sample size rounded up to whole bytes: 12 bits gives 2 × 2 = 4 and 24
    // bits gives 2 × 3 = 6.
    format.nBlockAlign = static_cast<WORD>(2 * ((c.bits + 7) / 8));
    format.nAvgBytesPerSec = 22050 * format.nBlockAlign;
    DSBUFFERDESC desc = {};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DSBCAPS_CTRLVOLUME | DSBCAPS_GLOBALFOCUS;
    // 2205 frames, a tenth of a second at 22050 Hz.
    desc.dwBufferBytes = 2205 * format.nBlockAlign;
    desc.lpwfxFormat = &format;
    IDirectSoundBuffer* buffer = nullptr;
    EXPECT_EQ(SUCCEEDED(sound_->CreateSoundBuffer(&desc, &buffer, nullptr)), c.made);
    // A refused size leaves the buffer null, so there is nothing to play or release.
    if (!buffer) continue;
    EXPECT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    DWORD start = 0, pos = 0, write = 0;
    buffer->GetCurrentPosition(&start, &write);
    for (int i = 0; i < 300 && pos == start; ++i) {
      ::Sleep(10);
      buffer->GetCurrentPosition(&pos, &write);
    }
    EXPECT_NE(pos, start);
    buffer->Stop();
    buffer->Release();
  }
}

}  // namespace
