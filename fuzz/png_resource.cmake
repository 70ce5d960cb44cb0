# PNG files from the resource override folder: the header read and the
# decoder, on inputs long enough for legal pictures of the largest size. stb_image is compiled into the target from its header, so that the
# decoder itself is instrumented; the program uses Debian's libstb build.
quibblo_add_fuzzer(fuzz_png_resource
  SOURCES PngResourceFuzzer.cpp StbImageInstrumented.c
  LIBS quibblo_resources quibblo_platform
  SEEDS ${PROJECT_SOURCE_DIR}/resources/bitmaps ${CMAKE_CURRENT_SOURCE_DIR}/seeds/png
  FLAGS -max_len=65536)
# stb_image forms "null + 0" and copies 0 bytes to null for an empty data
# chunk that comes before any data; nothing is ever read or written through
# it, so only those two checks are left out for the library's code.
# Everything else in it stays checked.
set_source_files_properties(StbImageInstrumented.c PROPERTIES COMPILE_OPTIONS "-w;-fno-sanitize=pointer-overflow,nonnull-attribute")
