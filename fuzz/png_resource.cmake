# PNG files from the resource override folder: the header read and the
# decoder. stb_image is compiled into the target from its header, so that the
# decoder itself is instrumented; the program uses Debian's libstb build.
quibblo_add_fuzzer(fuzz_png_resource
  SOURCES PngResourceFuzzer.cpp StbImageInstrumented.c
  LIBS quibblo_resources quibblo_platform
  SEEDS ${PROJECT_SOURCE_DIR}/resources/bitmaps)
set_source_files_properties(StbImageInstrumented.c PROPERTIES COMPILE_OPTIONS -w)
