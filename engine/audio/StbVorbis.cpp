// Builds the stb_vorbis decoder from Debian's libstb-dev header into the audio library, so the
// engine needs no audio library of the system. Only decoding from memory is used; the build
// compiles this file without warnings (third-party code).
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>
