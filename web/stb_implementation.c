// The stb code the browser build needs (Debian's libstb carries it for the native build).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
