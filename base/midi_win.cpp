/*
 * Plays a MIDI file through the Windows MIDI stream interface on a worker thread, and keeps a set
 * of players by channel, of which at most one exists after each Play. Create reads the file and
 * hands its bytes to cMidiFile::Init; Open prepares the buffers, starts the worker, opens the
 * stream and queues the first buffer. Each filled buffer ends in an event with the callback bit,
 * whose position callback reaches the worker, which queues the next buffer or, at the end-of-track
 * event, stops, rewinds and restarts when looping. Caller and worker share the state, stream
 * handle and buffers under m_Lock, and every multimedia call goes through a replaceable function
 * table.
 */
#include "base/midi.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/paths.h"
#include "base/report.h"

namespace {

// The winmm functions that every stream call goes through unless SetMidiStreamApi installs another
// table.
const MidiStreamApi kWinmmStream = {
    ::midiStreamOpen,       ::midiStreamProperty, ::midiStreamOut,
    ::midiStreamRestart,    ::midiStreamStop,     ::midiStreamPause,
    ::midiStreamClose,      ::midiOutReset,       ::midiOutPrepareHeader,
    ::midiOutUnprepareHeader,
};
// Api loads this pointer on each call, so an exchanged table applies from the next multimedia call
// on.
std::atomic<const MidiStreamApi*> g_streamApi{&kWinmmStream};

const MidiStreamApi& Api() { return *g_streamApi.load(); }

// Writes a failing multimedia call as "Midi <file> <operation> <error text>". The text
// comes from the MIDI output error table, into a buffer of this call.
void LogFailure(const std::string& file, const char* operation, MMRESULT code) {
  char text[MAXERRORLENGTH + 1] = {};
  // When the error table has no text for the code, the numeric code is written instead.
  if (::midiOutGetErrorTextA(code, text, MAXERRORLENGTH) != MMSYSERR_NOERROR) {
    std::snprintf(text, sizeof text, "MMRESULT %u", static_cast<unsigned>(code));
  }
  WriteReportEx("Midi %s %s %s", file.c_str(), operation, text);
}

// Holds a critical section for the scope it lives in. A critical section can be entered again by
// the thread that owns it, so Stop and Restart taking m_Lock inside OnPositionCallback do not
// block.
class Hold {
 public:
  explicit Hold(CRITICAL_SECTION& lock) : lock_(lock) { ::EnterCriticalSection(&lock_); }
  ~Hold() { ::LeaveCriticalSection(&lock_); }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

 private:
  CRITICAL_SECTION& lock_;
};

// The midiOut calls below (reset, prepare, unprepare) are given the stream handle in the output
// handle's type.
HMIDIOUT AsOut(HMIDISTRM stream) { return reinterpret_cast<HMIDIOUT>(stream); }

}  // namespace

const MidiStreamApi* SetMidiStreamApi(const MidiStreamApi* api) {
  // Returns the previous table; null installs the winmm table again.
  return g_streamApi.exchange(api ? api : &kWinmmStream);
}

cMidi::cMidi(const char* fileName) {
  ::InitializeCriticalSection(&m_Lock);
  // Open runs only when Create read the file and Init accepted it; otherwise the object gets no
  // stream and no worker.
  if (Create(fileName)) Open();
}

cMidi::~cMidi() {
  Close();
  ::DeleteCriticalSection(&m_Lock);
}

bool cMidi::Create(const char* fileName) {
  m_FileName = fileName ? fileName : "";
  HANDLE file = ::CreateFileA(m_FileName.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  std::vector<uint8_t> bytes;
  bool read = false;
  if (file != INVALID_HANDLE_VALUE) {
    LARGE_INTEGER size = {};
    // The size must fit the DWORD that ReadFile takes, so a file of 0x7FFFFFFF bytes or more is
    // not read.
    if (::GetFileSizeEx(file, &size) && size.QuadPart >= 0 && size.QuadPart < 0x7FFFFFFF) {
      bytes.assign(static_cast<size_t>(size.QuadPart), 0);
      DWORD got = 0;
      // An empty file counts as read and goes on to Init with no bytes, which then decides on it.
      read = bytes.empty() ||
             (::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) &&
              got == bytes.size());
    }
    ::CloseHandle(file);
  }
  if (!read) {
    WriteReportEx("Midi %s Create ファイルが開けません", m_FileName.c_str());
    return false;
  }
  return Init(m_FileName.c_str(), bytes.data(), bytes.size());
}

bool cMidi::Open() {
  // Each header points at its own buffer and carries its index in dwUser.
  for (int i = 0; i < m_BufferCount; ++i) {
    m_Buffers[i].assign(m_BufferSize, 0);
    m_Headers[i] = MIDIHDR();
    m_Headers[i].lpData = reinterpret_cast<LPSTR>(m_Buffers[i].data());
    m_Headers[i].dwBufferLength = m_BufferSize;
    m_Headers[i].dwUser = static_cast<DWORD_PTR>(i);
  }
  m_NextBuffer = 0;

  // The worker thread receives the stream's callbacks; its message queue must exist
  // before the stream opens.
  m_hThread = ::CreateThread(nullptr, 0, &cMidi::ThreadProc, this, 0, &m_ThreadId);
  if (!m_hThread) {
    LogFailure(m_FileName, "Open", MMSYSERR_NOMEM);
    return false;
  }
  // Posting fails until the worker has a message queue, which its first GetMessageA creates; the
  // loop retries every millisecond and gives up once the thread has ended.
  while (!::PostThreadMessageA(m_ThreadId, WM_APP, 0, 0)) {
    if (::WaitForSingleObject(m_hThread, 0) == WAIT_OBJECT_0) {
      LogFailure(m_FileName, "Open", MMSYSERR_ERROR);  // the thread ended at its start
      return false;
    }
    ::Sleep(1);
  }

  UINT device = MIDI_MAPPER;
  HMIDISTRM stream = nullptr;
  // CALLBACK_THREAD sends the stream's messages, MM_MOM_POSITIONCB among them, to the worker's
  // queue; one device, the MIDI mapper.
  MMRESULT result = Api().streamOpen(&stream, &device, 1, static_cast<DWORD_PTR>(m_ThreadId),
                                     0, CALLBACK_THREAD);
  if (result != MMSYSERR_NOERROR) {
    LogFailure(m_FileName, "Open", result);
    return false;
  }

  // The handle is stored, and the first buffer queued, under the lock, because the worker may
  // already be handling callbacks.
  Hold hold(m_Lock);
  m_hStream = stream;
  MIDIPROPTIMEDIV division = {};
  division.cbStruct = sizeof division;
  // The image's division is set before any buffer is queued, so the delta times of the stream
  // events are read in its ticks.
  division.dwTimeDiv = TimeDivision();
  result = Api().streamProperty(stream, reinterpret_cast<LPBYTE>(&division),
                                MIDIPROP_SET | MIDIPROP_TIMEDIV);
  if (result != MMSYSERR_NOERROR) LogFailure(m_FileName, "Property", result);

  Rewind();
  m_State = kStopped;
  // The stream stays stopped with the first buffer in its queue until Restart starts it.
  QueueBuffer();
  return true;
}

void cMidi::Close() {
  // The worker ends first, so that no callback can touch the stream or the buffers
  // while they are released.
  if (m_hThread) {
    // Posts until the quit message is accepted or the thread has ended; either way the infinite
    // wait that follows then returns.
    while (!::PostThreadMessageA(m_ThreadId, WM_QUIT, 0, 0) &&
           ::WaitForSingleObject(m_hThread, 1) == WAIT_TIMEOUT) {
    }
    ::WaitForSingleObject(m_hThread, INFINITE);
    ::CloseHandle(m_hThread);
    m_hThread = nullptr;
  }
  if (m_hStream) {
    // The reset comes before the unprepare calls so that no header is still held by the stream.
    MMRESULT result = Api().outReset(AsOut(m_hStream));
    if (result != MMSYSERR_NOERROR) LogFailure(m_FileName, "Reset", result);
    for (int i = 0; i < m_BufferCount; ++i) {
      result = Api().outUnprepareHeader(AsOut(m_hStream), &m_Headers[i], sizeof(MIDIHDR));
      if (result != MMSYSERR_NOERROR) LogFailure(m_FileName, "Unprepare", result);
    }
    result = Api().streamClose(m_hStream);
    if (result != MMSYSERR_NOERROR) LogFailure(m_FileName, "Close", result);
    m_hStream = nullptr;
  }
  // Swapping with empty vectors releases their memory, not only their contents.
  for (auto& buffer : m_Buffers) std::vector<uint8_t>().swap(buffer);
  std::vector<uint8_t>().swap(m_Image);
}

void cMidi::QueueBuffer() {
  // At the end of the track nothing is queued, and a header the stream still holds is not
  // refilled.
  if (AtEnd()) return;
  const int index = m_NextBuffer;
  MIDIHDR& header = m_Headers[index];
  if (header.dwFlags & MHDR_INQUEUE) return;

  // FillBuffer advances the read position, so each buffer continues where the previous one
  // stopped.
  uint32_t used = FillBuffer(m_Buffers[index].data(), m_BufferSize);
  header.lpData = reinterpret_cast<LPSTR>(m_Buffers[index].data());
  header.dwBufferLength = m_BufferSize;
  header.dwBytesRecorded = used;
  header.dwUser = static_cast<DWORD_PTR>(index);
  // The header is reset so that the prepare call starts from an unprepared header.
  header.dwFlags = 0;
  header.lpNext = nullptr;
  header.reserved = 0;
  header.dwOffset = 0;
  std::memset(header.dwReserved, 0, sizeof header.dwReserved);
  // A fill of zero bytes leaves the header unqueued and m_NextBuffer unchanged.
  if (used == 0) return;

  MMRESULT result = Api().outPrepareHeader(AsOut(m_hStream), &header, sizeof(MIDIHDR));
  if (result != MMSYSERR_NOERROR) LogFailure(m_FileName, "Prepare", result);
  result = Api().streamOut(m_hStream, &header, sizeof(MIDIHDR));
  if (result != MMSYSERR_NOERROR) LogFailure(m_FileName, "Out", result);
  // Only a queued buffer moves the index on, cycling through m_BufferCount headers.
  m_NextBuffer = (m_NextBuffer + 1) % m_BufferCount;
}

void cMidi::OnPositionCallback(const MIDIHDR* header) {
  Hold hold(m_Lock);
  // A callback after Close, or for a header other than the first two, is ignored.
  if (!m_hStream || (header != &m_Headers[0] && header != &m_Headers[1])) return;
  // dwOffset locates the event that carried the callback bit; its 12 bytes are delta time, stream
  // id and event word.
  if (header->dwOffset + 12 > header->dwBytesRecorded) return;
  const uint8_t* event = reinterpret_cast<const uint8_t*>(header->lpData) + header->dwOffset;
  // The event word is read little-endian from bytes 8 to 11.
  uint32_t word = event[8] | (static_cast<uint32_t>(event[9]) << 8) |
                  (static_cast<uint32_t>(event[10]) << 16) |
                  (static_cast<uint32_t>(event[11]) << 24);
  // At the end of the track, Stop(0) rewinds and queues the first buffer and, when looping,
  // Restart(1) starts it again; any other callback event marks a finished buffer and queues the
  // next.
  if (word == kMidiEndOfTrackEvent) {
    Stop(0);
    if (m_Loop) Restart(1);
  } else if (!AtEnd()) {
    QueueBuffer();
  }
}

DWORD WINAPI cMidi::ThreadProc(void* param) {
  cMidi* self = static_cast<cMidi*>(param);
  MSG msg;
  // GetMessageA returns 0 for the WM_QUIT that Close posts and -1 on failure; both end the thread.
  while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == MM_MOM_POSITIONCB) {
      self->OnPositionCallback(reinterpret_cast<const MIDIHDR*>(msg.lParam));
    }
  }
  return 0;
}

void cMidi::Restart(int loop) {
  Hold hold(m_Lock);
  if (!HasImage() || !m_hStream) return;
  // The loop flag is updated even when the stream is already playing.
  m_Loop = loop;
  if (m_State == kPlaying) return;
  MMRESULT result = Api().streamRestart(m_hStream);
  if (result != MMSYSERR_NOERROR) LogFailure(m_FileName, "Restart", result);
  const bool wasPaused = m_State == kPaused;
  m_State = kPlaying;
  // After a pause the queued buffers are still in place, so nothing is added; from stopped, one
  // more buffer joins the one that Open or Stop queued.
  if (!wasPaused && !AtEnd()) QueueBuffer();
}

void cMidi::Stop(int pause) {
  Hold hold(m_Lock);
  if (!HasImage() || !m_hStream) return;
  // A pause while not playing does nothing.
  if (!pause) {
    MMRESULT result = Api().streamStop(m_hStream);
    if (result != MMSYSERR_NOERROR) LogFailure(m_FileName, "Stop", result);
    m_State = kStopped;
    Rewind();
    QueueBuffer();
  } else if (m_State == kPlaying) {
    MMRESULT result = Api().streamPause(m_hStream);
    if (result != MMSYSERR_NOERROR) LogFailure(m_FileName, "Pause", result);
    m_State = kPaused;
  }
}

int cMidi::GetState() const {
  Hold hold(m_Lock);
  return m_State;
}

bool cMidiSet::Play(int channel, const char* path, int loop) {
  // Every player is paused and then destroyed, even when the channel or path is refused below.
  for (auto& player : m_Players) {
    if (player) player->Stop(1);
  }
  for (auto& player : m_Players) player.reset();

  if (channel < 0 || channel >= Channels()) return false;
  char extension[MAX_PATH];
  // The length check keeps GetExtension's copy within the buffer; strcmp is case-sensitive, so
  // "song.MID" is refused.
  if (!path || std::strlen(path) >= MAX_PATH || !GetExtension(extension, path) ||
      std::strcmp(extension, "mid") != 0) {
    return false;
  }

  std::unique_ptr<cMidi>& slot = m_Players[channel];
  // The constructor reads the file and opens the stream.
  slot = std::make_unique<cMidi>(path);
  // A file that was refused, or a stream that could not be opened, cannot play.
  if (!slot->HasImage() || !slot->IsOpen()) return false;
  slot->Restart(loop);
  return true;
}

void cMidiSet::Stop(int pause) {
  for (auto& player : m_Players) {
    if (player) player->Stop(pause);
  }
}

// A count of zero or less empties the set.
void cMidiSet::Resize(int channels) { m_Players.resize(channels > 0 ? channels : 0); }

void cMidiSet::Release() { m_Players.clear(); }

cMidi* cMidiSet::Player(int channel) const {
  // Null for a channel out of range or an empty slot.
  if (channel < 0 || channel >= Channels()) return nullptr;
  return m_Players[channel].get();
}
