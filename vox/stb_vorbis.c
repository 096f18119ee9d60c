/* The Ogg Vorbis decoder of the ogg player: stb_vorbis (public domain), whose header
   carries the whole implementation, compiled once here. */
#include <stb_vorbis.h>
