/* The PNG decoder of stb_image, built with the fuzzer's instrumentation. */
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
