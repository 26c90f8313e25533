# A variant of the program built from the same sources with frame 5 cut short at build time,
# for the tests of the default error report.
enable_language(ASM)
set(good_frame "${PROJECT_SOURCE_DIR}/assets/frames/frame05.jpg")
set(broken_frame "${CMAKE_CURRENT_BINARY_DIR}/frame05-truncated.jpg")
add_custom_command(OUTPUT "${broken_frame}"
  COMMAND dd "if=${good_frame}" "of=${broken_frame}" bs=4000 count=1 status=none
  DEPENDS "${good_frame}" VERBATIM)

set(broken_asm "${CMAKE_CURRENT_BINARY_DIR}/broken_blobs.S")
set(asm_text ".section .rodata\n")
set(index 0)
foreach(i RANGE 0 17)
  string(LENGTH "${i}" len)
  if(len EQUAL 1)
    set(i "0${i}")
  endif()
  set(file "${PROJECT_SOURCE_DIR}/assets/frames/frame${i}.jpg")
  if(i STREQUAL "05")
    set(file "${broken_frame}")
  endif()
  list(APPEND broken_inputs "${file}")
endforeach()
foreach(icon icon32x32-2 icon32x32-16 icon16x16-16)
  list(APPEND broken_inputs "${PROJECT_SOURCE_DIR}/assets/icon/${icon}.bmp")
endforeach()
foreach(file IN LISTS broken_inputs)
  string(APPEND asm_text
         ".balign 64\n.global sulvane_blob_${index}\nsulvane_blob_${index}:\n"
         ".incbin \"${file}\"\n.global sulvane_blob_${index}_end\nsulvane_blob_${index}_end:\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND asm_text ".section .note.GNU-stack,\"\",@progbits\n")
file(GENERATE OUTPUT "${broken_asm}" CONTENT "${asm_text}")
set_source_files_properties("${broken_asm}" PROPERTIES OBJECT_DEPENDS "${broken_inputs}")

add_library(sulvane_assets_broken STATIC "${broken_asm}" "${PROJECT_SOURCE_DIR}/assets/embedded_assets.cpp")
target_include_directories(sulvane_assets_broken PUBLIC "${PROJECT_SOURCE_DIR}/assets")
target_link_libraries(sulvane_assets_broken PUBLIC sulvane_form_layout)
target_compile_options(sulvane_assets_broken PRIVATE $<$<COMPILE_LANGUAGE:ASM>:-Wno-error>)

# Listed first, the broken pictures are the ones the linker takes.
add_executable(sulvane_broken_frame "${PROJECT_SOURCE_DIR}/runtime/main.cpp")
target_link_libraries(sulvane_broken_frame PRIVATE sulvane_assets_broken sulvane_runtime)
sulvane_warnings(sulvane_broken_frame)
