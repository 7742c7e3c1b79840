// The OpenGL entry points: libepoxy on the desktop, the GLES 3 headers (WebGL 2) in the
// browser. Include this first in every file that calls GL.
#pragma once
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
