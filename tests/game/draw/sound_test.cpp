// Sound effects on the run's audio device (the null ALSA device under Wine).
#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/report.h"
#include "game/draw/sound.h"
#include "tests/game/draw/wave_bytes.h"
#include "tests/support/test_support.h"

namespace {

using namespace wave_bytes;

SOUNDFILEDATA FileRecord(const std::string& path, int32_t buffers, int32_t volume) {
  // The record starts zeroed and strncpy copies at most one byte less than the name field. The
  // last byte therefore stays 0, and a long path is cut but still ends in a terminator.
  SOUNDFILEDATA record = {};
  std::strncpy(record.szFileName, path.c_str(), sizeof record.szFileName - 1);
  record.nBufferNum = buffers;
  record.nVolume = volume;
  return record;
}

DWORD Status(IDirectSoundBuffer* buffer) {
  // The call's result is not checked; callers only test DSBSTATUS flag bits in what comes back.
  DWORD status = 0;
  buffer->GetStatus(&status);
  return status;
}

DWORD PlayPosition(IDirectSoundBuffer* buffer) {
  // Only the play cursor, a byte offset, is returned. For the 8-bit mono 22050 Hz files used here,
  // one byte is one sample.
  DWORD play = 0, write = 0;
  buffer->GetCurrentPosition(&play, &write);
  return play;
}

// The error log's lines and a window for DirectSound, in a folder of WAV files.
class SoundFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Report state is reset and the error log is pointed into this test's folder, so TakeLog sees
    // only this test's lines.
    ResetReportState();
    SetErrorLogFile(1, log_.c_str());
    // DS_Init takes a window handle. A 16 × 16 popup STATIC window without WS_VISIBLE serves and
    // is never shown.
    wnd_ = ::CreateWindowExA(0, "STATIC", "sound", WS_POPUP, 0, 0, 16, 16, nullptr, nullptr,
                             ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(wnd_, nullptr);
    // Both tones, 0.2 s and 5 s, are 8-bit mono at 22050 Hz, the format SoundTest hands to
    // DS_Init.
    WriteFileBytes(tone_, Pcm(1, 22050, 8, Tone8(22050, 0.2)));
    WriteFileBytes(long_, Pcm(1, 22050, 8, Tone8(22050, 5.0)));
  }
  void TearDown() override {
    // Sound is released before the window it was started with is destroyed.
    DS_Release();
    ::DestroyWindow(wnd_);
    ResetReportState();
  }

  // The error log lines written since the last call.
  std::string TakeLog() {
    std::string log = ReadFileBytes(log_);
    // Emptying the file after reading makes the next call see only later lines. A "<missing>"
    // reading counts as an empty log.
    WriteFileBytes(log_, "");
    return log == "<missing>" ? std::string() : log;
  }

  // dir_ is declared before log_, tone_ and long_, which are built from dir_.File. Members
  // initialize in declaration order, so moving it below them would use it before it is built.
  TempDir dir_{"sound"};
  // The lists DS_LoadSounds remembers live until DS_Release, as the game's do.
  cVector<SOUNDFILEDATA> files_;
  cVector<DSSOUNDDATA> sounds_;
  std::string log_ = dir_.File("EC_Game.txt");
  std::string tone_ = dir_.File("tone.wav");
  std::string long_ = dir_.File("long.wav");
  HWND wnd_ = nullptr;
};

class SoundTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    // Every SoundTest starts with DirectSound running and an empty error log.
    ASSERT_TRUE(DS_Init(wnd_, 22050, 8, 1));
    EXPECT_EQ(TakeLog(), "");
  }
};

TEST_F(SoundTest, LoadsTheListAndLeavesSilentWhatCannotBeLoaded) {
  const std::string missing = dir_.File("missing.wav");
  const std::string adpcm = dir_.File("adpcm.wav");
  const std::string empty = dir_.File("empty.wav");
  const std::string cut = dir_.File("cut.wav");
  // Format tag 2 is not PCM. Its failure is logged with the same message as the missing file.
  WriteFileBytes(adpcm, Riff(Chunk("fmt ", Format(2, 1, 22050, 4)) + Chunk("data", "abcd")));
  // This PCM file has no samples at all.
  WriteFileBytes(empty, Pcm(1, 22050, 8, ""));
  std::string cutBytes = Pcm(1, 22050, 8, Tone8(22050, 0.1));
  // The last 10 bytes are cut off, so the data chunk promises more than the file holds.
  WriteFileBytes(cut, cutBytes.substr(0, cutBytes.size() - 10));
  SOUNDFILEDATA unended = FileRecord("", 1, 0);
  // The name field is filled with 'a' to its end, leaving no terminator.
  std::memset(unended.szFileName, 'a', sizeof unended.szFileName);

  files_ = {
      FileRecord(tone_, 1, -500), FileRecord(missing, 1, 0), FileRecord(adpcm, 1, 0),
      FileRecord(empty, 1, 0),    FileRecord(cut, 1, 0),     FileRecord(tone_, 3, 0),
      unended,
  };
  // DS_LoadSounds fills the sound at each index from the record at the same index.
  sounds_.resize(files_.size());
  // The call still returns 1 when five of the seven records fail.
  EXPECT_EQ(DS_LoadSounds(&sounds_, &files_, 0), 1);

  // Each failing record writes one log line, in list order. The empty file gets its own message
  // and the other four share one. The unterminated name appears as exactly 260 'a's.
  const std::string failures = missing + "読み込み失敗！\r\n" + adpcm + "読み込み失敗！\r\n" +
                               empty + "生成失敗！\r\n" + cut + "読み込み失敗！\r\n" +
                               std::string(260, 'a') + "読み込み失敗！\r\n";
  EXPECT_EQ(TakeLog(), failures);
  // Failed records end with no buffers and an empty name; the two tone records get 1 and 3
  // buffers.
  const int buffers[] = {1, 0, 0, 0, 0, 3, 0};
  for (int i = 0; i < static_cast<int>(sounds_.size()); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sounds_[i].nBufferNum, buffers[i]);
    EXPECT_EQ(static_cast<int>(sounds_[i].vBuffer.size()), buffers[i]);
    EXPECT_EQ(std::string(sounds_[i].szName), buffers[i] ? tone_ : "");
  }
  EXPECT_EQ(DS_GetVolume(&sounds_[0], 0), -500);  // the record's own volume
  // All three buffers of the second tone record get that record's volume, 0.
  for (int b = 0; b < 3; ++b) EXPECT_EQ(DS_GetVolume(&sounds_[5], b), 0);

  // A second load only tries the sounds that have no buffers yet, at the given volume.
  IDirectSoundBuffer* first = sounds_[0].vBuffer[0];
  // The missing file now exists, at 11025 Hz.
  WriteFileBytes(missing, Pcm(1, 11025, 8, Tone8(11025, 0.1)));
  EXPECT_EQ(DS_LoadSounds(&sounds_, &files_, -1200), 1);
  EXPECT_EQ(TakeLog(), adpcm + "読み込み失敗！\r\n" + empty + "生成失敗！\r\n" + cut +
                           "読み込み失敗！\r\n" + std::string(260, 'a') + "読み込み失敗！\r\n");
  // The first sound keeps the same buffer and its volume, so a sound that is already loaded is not
  // reloaded.
  EXPECT_EQ(sounds_[0].vBuffer[0], first);
  EXPECT_EQ(DS_GetVolume(&sounds_[0], 0), -500);
  EXPECT_EQ(sounds_[1].nBufferNum, 1);
  EXPECT_EQ(DS_GetVolume(&sounds_[1], 0), -1200);

  // A silent sound plays nothing and stays put.
  DS_Play(&sounds_[2], 0);
  // nNext stays 0 because there is no buffer to start.
  EXPECT_EQ(sounds_[2].nNext, 0);
}

TEST_F(SoundTest, CreateSoundMakesTheBuffersAndSetsTheirVolume) {
  // Each case gives the buffers asked for, the volume asked for, the buffers expected and the
  // volume expected on each. −12000 comes back as −10000, the lowest DirectSound volume, and a
  // count of 0 or below still makes one buffer.
  struct Case {
    int32_t count;
    int32_t volume;
    int buffers;
    int32_t expectedVolume;
  } cases[] = {
      {1, 0, 1, 0},   {3, -800, 3, -800}, {2, -12000, 2, -10000},
      {0, 0, 1, 0},   // at least one buffer is made
      {-3, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    DSSOUNDDATA sound;
    ASSERT_TRUE(DS_CreateSound(&sound, tone_.c_str(), c.count, c.volume));
    ASSERT_EQ(sound.nBufferNum, c.buffers);
    ASSERT_EQ(static_cast<int>(sound.vBuffer.size()), c.buffers);
    for (int b = 0; b < c.buffers; ++b) {
      ASSERT_NE(sound.vBuffer[b], nullptr);
      EXPECT_EQ(DS_GetVolume(&sound, b), c.expectedVolume);
    }
    // Releasing a sound empties it, leaving no buffers and a count of 0.
    DS_ReleaseSound(&sound);
    EXPECT_EQ(sound.nBufferNum, 0);
    EXPECT_TRUE(sound.vBuffer.empty());
  }
  // A path that does not fit the sound's record is refused whole.
  const std::string longPath(300, 'x');
  DSSOUNDDATA sound;
  // A 300-character path is refused rather than cut to the name field, and the sound is left
  // without buffers.
  EXPECT_FALSE(DS_CreateSound(&sound, longPath.c_str(), 1, 0));
  EXPECT_EQ(TakeLog(), longPath + "読み込み失敗！\r\n");
  EXPECT_EQ(sound.nBufferNum, 0);
}

// The buffer takes the file's own format and samples; its duplicates share them.
TEST_F(SoundTest, BufferHoldsTheFileFormatAndSamples) {
  std::string samples;
  // The byte pattern repeats only every 251 bytes, so shifted or reordered samples show.
  for (int i = 0; i < 4000; ++i) samples += static_cast<char>(i * 7 % 251);
  const std::string path = dir_.File("stereo16.wav");
  // 4000 bytes of 16-bit stereo are 1000 four-byte frames.
  WriteFileBytes(path, Pcm(2, 44100, 16, samples));
  DSSOUNDDATA sound;
  // With two buffers, the second pass of the loop checks a duplicate.
  ASSERT_TRUE(DS_CreateSound(&sound, path.c_str(), 2, 0));
  for (int b = 0; b < 2; ++b) {
    SCOPED_TRACE(b);
    WAVEFORMATEX format = {};
    ASSERT_EQ(sound.vBuffer[b]->GetFormat(&format, sizeof format, nullptr), DS_OK);
    EXPECT_EQ(format.wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(format.nChannels, 2);
    EXPECT_EQ(format.nSamplesPerSec, 44100u);
    EXPECT_EQ(format.wBitsPerSample, 16);
    void* part1 = nullptr;
    void* part2 = nullptr;
    DWORD size1 = 0, size2 = 0;
    // DSBLOCK_ENTIREBUFFER returns the whole buffer in part1 whatever offset and size are passed,
    // so its length must equal that of the sample data.
    ASSERT_EQ(sound.vBuffer[b]->Lock(0, 0, &part1, &size1, &part2, &size2,
                                     DSBLOCK_ENTIREBUFFER),
              DS_OK);
    EXPECT_EQ(std::string(static_cast<char*>(part1), size1), samples);
    // Unlock is given back the same pointers and sizes that Lock returned.
    sound.vBuffer[b]->Unlock(part1, size1, part2, size2);
  }
  DS_ReleaseSound(&sound);
}

TEST_F(SoundTest, VolumeIsClampedAndChecked) {
  DSSOUNDDATA sound;
  ASSERT_TRUE(DS_CreateSound(&sound, tone_.c_str(), 2, 0));
  struct Case {
    // The before value is set on buffer 1 first and must come back as that call's result. The
    // result field is DS_SetVolume's return, and after is buffer 1's volume afterwards.
    const char* name;
    int32_t before;  // set on buffer 1 first
    int buffer;
    int32_t volume;
    int relative;
    int32_t result;
    int32_t after;  // buffer 1's volume afterwards
  } cases[] = {
      {"absolute", 0, 1, -2500, 0, -2500, -2500},
      {"below the range", 0, 1, -12000, 0, -10000, -10000},
      {"above the range", -300, 1, 500, 0, 0, 0},
      {"relative", -300, 1, -200, 1, -500, -500},
      {"relative up to the top", -300, 1, 500, 1, 0, 0},
      {"relative down to the bottom", -9000, 1, -5000, 1, -10000, -10000},
      {"no such buffer", -300, 2, -100, 0, 0, -300},
      {"negative buffer", -300, -1, -100, 0, 0, -300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a known volume on buffer 1.
    ASSERT_EQ(DS_SetVolume(&sound, 1, c.before, 0), c.before);
    // A relative call adds to the current volume and then clamps. For example, −300 − 200 = −500,
    // −300 + 500 = 200 becomes 0, and −9000 − 5000 = −14000 becomes −10000. A buffer index outside
    // 0 and 1 returns 0 and changes nothing.
    EXPECT_EQ(DS_SetVolume(&sound, c.buffer, c.volume, c.relative), c.result);
    EXPECT_EQ(DS_GetVolume(&sound, 1), c.after);
    EXPECT_EQ(DS_GetVolume(&sound, 0), 0);  // the other buffer keeps its own
  }
  // Reading a buffer that does not exist, or a null sound, gives 0.
  EXPECT_EQ(DS_GetVolume(&sound, 2), 0);
  EXPECT_EQ(DS_GetVolume(nullptr, 0), 0);
  DS_ReleaseSound(&sound);
}

// Three buffers started four times: 0, 1 and 2 play together, then 0 starts again.
TEST_F(SoundTest, BuffersPlayInTurn) {
  DSSOUNDDATA sound;
  ASSERT_TRUE(DS_CreateSound(&sound, long_.c_str(), 3, 0));
  for (int i = 0; i < 3; ++i) {
    // Each play starts buffer nNext and moves nNext on by one, modulo the 3 buffers, so after play
    // i buffers 0 to i are playing.
    DS_Play(&sound, 0);
    EXPECT_EQ(sound.nNext, (i + 1) % 3);
    for (int b = 0; b < 3; ++b) {
      EXPECT_EQ((Status(sound.vBuffer[b]) & DSBSTATUS_PLAYING) != 0, b <= i) << i << b;
    }
  }
  EXPECT_EQ(Status(sound.vBuffer[0]) & DSBSTATUS_LOOPING, 0u);  // flags 0: once

  // Wait until buffer 0 has played a good part of its five seconds.
  DWORD before = 0;
  // At 22050 one-byte samples a second, 11025 bytes is half a second. The loop waits at most 300 ×
  // 10 ms.
  for (int i = 0; i < 300 && before < 11025; ++i) {
    ::Sleep(10);
    before = PlayPosition(sound.vBuffer[0]);
  }
  ASSERT_GE(before, 11025u);
  // The fourth play wraps to buffer 0, which is still playing, and starts it again from the
  // beginning, so its position falls below the earlier reading.
  DS_Play(&sound, 0);
  EXPECT_EQ(sound.nNext, 1);
  EXPECT_TRUE(Status(sound.vBuffer[0]) & DSBSTATUS_PLAYING);
  EXPECT_LT(PlayPosition(sound.vBuffer[0]), before);
  EXPECT_TRUE(Status(sound.vBuffer[1]) & DSBSTATUS_PLAYING);  // not interrupted
  DS_ReleaseSound(&sound);
}

TEST_F(SoundTest, CursorSoundFollowsTheDirections) {
  // The second record has 8 buffers, so up to seven plays per case show as nNext moving modulo 8.
  files_ = {FileRecord(tone_, 1, 0), FileRecord(long_, 8, 0)};
  sounds_.resize(files_.size());
  DS_LoadSounds(&sounds_, &files_, 0);
  ASSERT_EQ(sounds_[1].nBufferNum, 8);
  struct Case {
    uint32_t input;  // 1 left, 2 right, 4 up, 8 down
    int flags;       // 1 horizontal, 2 vertical
    int plays;
  } cases[] = {
      {1, 1, 1}, {2, 1, 1}, {4, 1, 0}, {8, 2, 1}, {4, 2, 1}, {1, 2, 0},
      {1 | 4, 3, 2},  // both directions with both flags: twice
      {2 | 8, 1, 1},  {0, 3, 0}, {16, 3, 0}, {1 | 2 | 4 | 8, 0, 0},
  };
  // A direction plays only when its flag is set: left or right needs flag 1, and up or down needs
  // flag 2. So 2 | 8 with flag 1 plays once, and 16 is no direction.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.input << "/" << c.flags);
    int before = sounds_[1].nNext;
    // The third argument, 1, selects the second remembered sound; the first sound's nNext must
    // never move.
    PlayCursorSound(c.input, c.flags, 1);
    EXPECT_EQ((sounds_[1].nNext - before + 8) % 8, c.plays);
    EXPECT_EQ(sounds_[0].nNext, 0);
  }
}

TEST_F(SoundTest, ReleaseEndsEverySoundOfTheList) {
  files_ = {FileRecord(tone_, 2, 0), FileRecord(long_, 1, 0)};
  sounds_.resize(files_.size());
  DS_LoadSounds(&sounds_, &files_, 0);
  DS_Play(&sounds_[1], 0);
  // DS_Release ends every sound of the remembered list, including the one playing.
  DS_Release();
  for (DSSOUNDDATA& sound : sounds_) {
    EXPECT_EQ(sound.nBufferNum, 0);
    EXPECT_TRUE(sound.vBuffer.empty());
  }
  // Nothing is left to play; a second release finds nothing.
  DS_Play(&sounds_[1], 0);
  PlayCursorSound(1, 1, 1);
  DS_Release();
  // nNext stays 0 because no play found a buffer after the release.
  EXPECT_EQ(sounds_[1].nNext, 0);
  // Sound can start again.
  ASSERT_TRUE(DS_Init(wnd_, 22050, 8, 1));
  // The same lists load again after the new DS_Init.
  EXPECT_EQ(DS_LoadSounds(&sounds_, &files_, 0), 1);
  EXPECT_EQ(sounds_[0].nBufferNum, 2);
  EXPECT_EQ(TakeLog(), "");
}

// Before DS_Init (and in the editor, which never calls it) nothing plays and the create
// calls report success.
TEST_F(SoundFixture, WithoutDirectSoundEveryCallReturnsAtOnce) {
  // Without DS_Init even a missing file is not reported, and the load still returns 1.
  files_ = {FileRecord(tone_, 2, -300),
                                  FileRecord(dir_.File("missing.wav"), 1, 0)};
  sounds_.resize(files_.size());
  EXPECT_EQ(DS_LoadSounds(&sounds_, &files_, 0), 1);
  DSSOUNDDATA sound;
  // Creating a sound from a missing path reports success.
  EXPECT_TRUE(DS_CreateSound(&sound, dir_.File("missing.wav").c_str(), 2, -100));
  IDirectSoundBuffer* slot = nullptr;
  EXPECT_TRUE(DS_CreateBuffer(&slot, tone_.c_str()));
  // Duplicating from null reports success and leaves the slot null.
  EXPECT_TRUE(DS_DuplicateBuffer(&slot, nullptr));
  EXPECT_EQ(slot, nullptr);
  DS_Play(&sound, 0);
  PlayCursorSound(1 | 4, 3, 0);
  EXPECT_EQ(DS_SetVolume(&sound, 0, -500, 0), 0);
  EXPECT_EQ(DS_GetVolume(&sound, 0), 0);
  DS_ReleaseSound(&sound);
  DS_Release();
  // Every sound, loaded or created, ends with no buffers and nNext 0.
  for (const DSSOUNDDATA* s : {&sounds_[0], &sounds_[1], &sound}) {
    EXPECT_EQ(s->nBufferNum, 0);
    EXPECT_EQ(s->nNext, 0);
  }
  EXPECT_EQ(TakeLog(), "");
}

// Without an audio driver DirectSoundCreate fails: DS_Init says so in the error log and
// keeps nothing, so every later call is the no-sound case. Wine can leave the audio
// drivers out for one program name, so the test runs a copy of itself under a name of
// its own for which they are switched off.
TEST_F(SoundFixture, InitFailsWithoutAnAudioDevice) {
  // This environment variable marks the child run. Without it, this is the parent, which sets up
  // and starts the child.
  const char* kChildMark = "KORVANE_SOUND_TEST_NO_DRIVER";
  const char* kCopyName = "sound_test_no_audio.exe";
  if (!std::getenv(kChildMark)) {
    // ntdll.dll exports wine_get_version only under Wine.
    if (!::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "wine_get_version")) {
      GTEST_SKIP() << "audio drivers can only be left out under Wine";
    }
    char exe[MAX_PATH] = {};
    ASSERT_GT(::GetModuleFileNameA(nullptr, exe, MAX_PATH), 0u);
    // The copy goes to the current folder, and FALSE lets it overwrite an earlier copy.
    ASSERT_TRUE(::CopyFileA(exe, kCopyName, FALSE));
    HKEY key = nullptr;
    // Wine reads per-program DLL overrides from this key, named after the copy's file name.
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER,
                                (std::string("Software\\Wine\\AppDefaults\\") + kCopyName +
                                 "\\DllOverrides").c_str(),
                                0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // An empty string value switches each audio driver off for the copy.
    for (const char* driver : {"winealsa.drv", "winepulse.drv", "wineoss.drv"}) {
      ::RegSetValueExA(key, driver, 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
    }
    ::RegCloseKey(key);

    // The child runs only this test.
    std::string command = std::string("\"") + kCopyName +
                          "\" --gtest_filter=SoundFixture.InitFailsWithoutAnAudioDevice";
    ::SetEnvironmentVariableA(kChildMark, "1");
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    BOOL started = ::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0,
                                    nullptr, nullptr, &startup, &process);
    ::SetEnvironmentVariableA(kChildMark, nullptr);
    ASSERT_TRUE(started);
    // The parent waits at most 60 seconds for the child.
    ASSERT_EQ(::WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    DWORD code = 1;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    ::DeleteFileA(kCopyName);
    // A nonzero exit code means the child's run failed.
    EXPECT_EQ(code, 0u) << "the run without audio drivers failed";
    // The parent checks nothing more itself.
    return;
  }

  // In the child no audio driver exists, so DS_Init fails and logs one line.
  EXPECT_FALSE(DS_Init(wnd_, 22050, 8, 1));
  EXPECT_EQ(TakeLog(), "DIRECTSOUNDCREATE_ERR!\r\n");
  files_ = {FileRecord(tone_, 1, 0)};
  sounds_.resize(files_.size());
  // Loading after the failed init behaves as with no DirectSound: it returns success and makes no
  // buffers.
  EXPECT_EQ(DS_LoadSounds(&sounds_, &files_, 0), 1);
  EXPECT_EQ(sounds_[0].nBufferNum, 0);
  DS_Play(&sounds_[0], 0);
  DS_Release();
  // Playing and releasing add nothing to the log.
  EXPECT_EQ(TakeLog(), "");
}

}  // namespace
