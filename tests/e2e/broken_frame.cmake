# A variant of the program built from the same sources with frame 5 cut short at build time,
# for the tests of the default error report.
enable_language(ASM)
set(good_frame "${PROJECT_SOURCE_DIR}/assets/frames/frame05.jpg")
set(broken_frame "${CMAKE_CURRENT_BINARY_DIR}/frame05-truncated.jpg")
add_custom_command(OUTPUT "${broken_frame}"
  COMMAND dd "if=${good_frame}" "of=${broken_frame}" bs=4000 count=1 status=none
  DEPENDS "${good_frame}" VERBATIM)

set(broken_inputs ${SULVANE_FRAME_FILES} ${SULVANE_ICON_FILES})
list(TRANSFORM broken_inputs REPLACE ".*/frame05\\.jpg$" "${broken_frame}")
sulvane_embedded_assets(sulvane_assets_broken ${broken_inputs})

# Listed first, the broken pictures are the ones the linker takes.
add_executable(sulvane_broken_frame "${PROJECT_SOURCE_DIR}/runtime/main.cpp")
target_link_libraries(sulvane_broken_frame PRIVATE sulvane_assets_broken sulvane_runtime)
sulvane_warnings(sulvane_broken_frame)
