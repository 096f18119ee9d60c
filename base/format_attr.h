#pragma once
// Lets the compiler check printf-style arguments of our formatting functions.
#if defined(__MINGW32__)
#define KV_PRINTF(fmt, args) __attribute__((format(gnu_printf, fmt, args)))
#elif defined(__GNUC__)
#define KV_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define KV_PRINTF(fmt, args)
#endif
