#pragma once
// The window handle type, declared without <windows.h> (the same type it declares).
struct HWND__;
typedef struct HWND__* HWND;
