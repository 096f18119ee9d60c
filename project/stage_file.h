#pragma once
// Stage files on disk: their names and generations, the backup kept while a file is
// rewritten, the check that finds a broken file by its end marker and the repair from
// that backup, and the loading of the current stage on the loader thread while the
// caller's window keeps taking its messages.
//
// A stage file is named after the stage, with the extension "stgx_" and a three-digit
// generation: this release writes generation 690 (its data version), and a reader given
// a name takes the highest generation present. Stage files live in data\stgx\; while the
// editor rewrites one, the file it replaces waits in data\work\ under the same name;
// files of older generations go to data\stgx\old_ver\ when the project options say so.

#include <cstdint>
#include <cstdio>
#include <string>

class cEdData;
class cEdStage;
class cThread;

// The extension this release writes: the stage tag, '_' and the data version ("stgx_690").
std::string CurrentStageExtension();
// The path a stage is saved to: the path with its extension replaced by the current one
// (a path without a dot gets it appended).
std::string StageFilePath(const std::string& path);

// Loads the newest generation of a file into a record: the path's extension is replaced
// by the tag and the highest of "<name>.<tag>_999" down to "_000" that exists is loaded.
// 1 when one was found and loaded; 0 when none exists (the record untouched) or it could
// not be read.
int LoadFrom(cEdData& record, const char* path, const char* tag);

// Whether a stage file is broken: it opens, it is of release 174 or later, and its last
// four bytes are not the end marker. A file that cannot be opened, or an older one, is not.
bool IsBrokenStageFile(const char* path);
// The same check of a file opened by FileOpenRead (its version in g_nReadVersion).
bool IsBrokenStageStream(std::FILE* file);

// The Windows programs' file operations and the loader thread.
#ifdef _WIN32

// Repairs a broken stage file from its backup data\work\<file name>: the broken file is
// deleted and the backup moved in its place, and the author is told. A file that is not
// broken, or a broken one without a backup, is left as it is (its load then shows what
// is wrong). Always 1.
int RecoverBrokenStage(const char* path);

// Loads the current stage (CurrentStage()) from a stage file on the loader thread. With
// numbered, the newest generation of the path's name is taken (0 when there is none).
// The path is stored in the stage, a broken file is repaired first, and while the load
// runs the caller dispatches nothing (LoadOnLoaderThread without dispatch). With copyTo,
// the copy gets the loaded stage's settings, backgrounds, stage variable names, removal
// areas and ranking items, with empty grids and palette. 1 on success; 0 after the error box "ステージ
// ファイル %s の読み込みに失敗しました！" when the load failed, and 0 without a box when
// WM_QUIT arrived meanwhile (the load still ends before this returns).
int LoadStage(const char* path, int numbered, cEdStage* copyTo);

// Runs record.Load(path) on the loader thread while the calling thread takes its
// messages; *loaded becomes 1 when the load succeeded. The wait ends with the load
// whatever the queue holds. With dispatch set every message is translated and
// dispatched. Without it nothing is dispatched: the windows waiting to be painted are
// painted before the load begins, the author's keys and clicks meanwhile are dropped, the
// messages other threads send are answered, and paint, timers and posted messages stay
// queued for after the load. The load always runs to its end: a thread stopped inside the
// C runtime could leave the heap or a file lock held. Returns 1 when it loaded, 0 when it
// failed, and -1 when WM_QUIT arrived (logged as "msg.message == WM_QUIT").
int LoadOnLoaderThread(cEdData& record, const char* path, int32_t* loaded, bool dispatch);
// The loader thread of the program, and the wait for a load still running (the main
// window's end calls it).
cThread& StageLoadThread();
void EndStageLoad();

// Saves a stage over its existing file: the file is first moved to data\work\<file
// name>, the stage written to the path, and the backup deleted only once the write
// succeeded. A write that fails leaves nothing at the path (it writes beside the file and
// replaces it only when complete), so the backup goes back in its place. The result of
// the write.
int SaveStageInPlace(cEdStage& stage, const char* path);
// What becomes of an older generation of a stage saved anew, by the project option:
// 0 moved to data\stgx\old_ver\<file name>, 1 kept, 2 deleted. 1 when done.
int HandleOlderStageFile(const char* path, int choice);

#endif
