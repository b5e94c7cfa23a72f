// The one home of stb's implementations: the image reader and writer for pictures and screenshots, and
// the TrueType rasteriser with its rectangle packer, which Debian's Dear ImGui leaves to the program
// when it builds its font atlas. Everything else includes the headers only.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>
