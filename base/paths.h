#pragma once
// Path and file-name helpers shared by both programs. Paths are Shift-JIS text held in
// buffers of MAX_PATH (260) characters; every helper that looks for '\' steps over
// double-byte characters, whose second byte may be 0x5C. Helpers that return bool
// leave their target as it was when they return false, unless said otherwise.

#include <cstddef>
#include <string>
#include <vector>

// The buffer length every path helper assumes (MAX_PATH).
constexpr size_t kPathBuffer = 260;

// An absolute path is left alone (true); a relative one is replaced by its absolute form
// against the current folder. False, with the path unchanged, when that cannot be made
// or does not fit in the buffer.
bool MakeAbsolutePath(char* path);
// A relative path is left alone (true); an absolute one is rewritten relative to the
// current folder (".\data\..." or "..\..."). False, with the path unchanged, when the
// current folder cannot be read or no relative form exists (another drive).
bool MakeRelativePath(char* path);
bool MakeRelativePathStr(std::string& path);

// Whether two paths name the same file as Windows reads them: each made absolute against
// the current folder, then compared as the file system compares names (letters in either
// case, PlatformSameFileName). A path that cannot be made absolute is compared as it
// stands.
bool IsSamePath(const std::string& a, const std::string& b);

// Keeps the text after the last backslash; a path without one is left alone (false).
bool StripDirectory(char* path);
// The file-name part of a path (the text after its last backslash), at most 259 bytes.
void StripPath(std::string& path);

// Copies source to target and replaces the text after the last '.' of the whole text
// (folder names included) by ext, or cuts the text at that dot when ext is null.
// False when there is no dot: the target then holds the plain copy.
bool ChangeExtension(char* target, const char* source, const char* ext);
// Removes the last '.' and what follows it; false when there is no dot.
bool RemoveExtension(char* path);
bool RemoveExtensionStr(std::string& path);
// Copies the text after the last '.' of source into target; false when there is no dot.
bool GetExtension(char* target, const char* source);
// Copies source and inserts '_' and the digits x and y before its last '.':
// ("a.rplx", 0, 7) gives "a_07.rplx". False when source has no '.'.
bool InsertNumberTag(char* target, const char* source, int x, int y);

// The newest generation of a numbered file: the path's extension is replaced by tag (a
// path without a dot stays as it is) and "<base>_999" down to "<base>_000" are tried;
// the first that exists (a folder counts too) is copied to target. False when none
// exists or the names would not fit in a path buffer.
bool FindNumberedFile(char* target, const char* path, const char* tag);
bool FindNumberedFileStr(std::string& target, const std::string& path, const char* tag);

// True when p[0] is a lead byte and p[1] a trail byte of a double-byte character.
bool IsDbcsChar(const char* p);
// The number of characters of a text: a double-byte pair counts once, every other byte
// once, except "\n", which is not counted.
int CountChars(const char* text);

// Splits the buffer that the open dialog fills (length bytes) and appends the chosen
// paths to list: with several files the buffer holds the folder, each file name and an
// empty text, and each name is appended as "<folder>\<name>"; otherwise the buffer holds
// one full path, which is appended as it stands.
void SplitMultiSelect(const char* buffer, size_t length, std::vector<std::string>& list);
