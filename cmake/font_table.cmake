# The programs draw text on their pictures with 8x8 glyphs taken from a
# console font at build time by tools/font_table, one table per character set.
set(font_table_sources
    ${PROJECT_SOURCE_DIR}/tools/font_table/main.cpp
    ${PROJECT_SOURCE_DIR}/tools/font_table/psf1_font.cpp
    ${PROJECT_SOURCE_DIR}/tools/font_table/character_sets.cpp)
set(font_table_headers ${PROJECT_SOURCE_DIR}/tools/font_table/psf1_font.h
                       ${PROJECT_SOURCE_DIR}/tools/font_table/character_sets.h)

if(EMSCRIPTEN)
  # The generator runs on the build machine: the toolchain's own compiler
  # makes WebAssembly, so the host's compiles it here.
  find_program(KORVEL_HOST_CXX NAMES c++ g++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  set(font_table_program ${CMAKE_BINARY_DIR}/host_tools/font_table)
  add_custom_command(
    OUTPUT ${font_table_program}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host_tools
    COMMAND ${KORVEL_HOST_CXX} -std=c++20 -O1 -o ${font_table_program} -I${PROJECT_SOURCE_DIR}
            ${font_table_sources} -lz
    DEPENDS ${font_table_sources} ${font_table_headers}
            ${PROJECT_SOURCE_DIR}/korvel/platform/code_page_437.h
    COMMENT "Building the font table generator for the build machine")
  # Lets the programs' folders wait for it.
  add_custom_target(font_table DEPENDS ${font_table_program})
  set(font_table_depends font_table ${font_table_program})
else()
  find_package(ZLIB REQUIRED)
  add_executable(font_table ${font_table_sources})
  target_link_libraries(font_table PRIVATE ZLIB::ZLIB)
  target_include_directories(font_table PRIVATE ${PROJECT_SOURCE_DIR})
  set(font_table_program font_table)
  set(font_table_depends font_table)
endif()

# Generates the glyphs of character set `charset` (a name font_table knows)
# from `font` into generated/`include_path` under the calling folder's build
# directory, for `target` to include as "`include_path`".
function(add_font_table target charset font include_path)
  set(table ${CMAKE_CURRENT_BINARY_DIR}/generated/${include_path})
  get_filename_component(table_dir ${table} DIRECTORY)
  add_custom_command(
    OUTPUT ${table}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${table_dir}
    COMMAND ${font_table_program} ${font} ${table} ${charset}
    DEPENDS ${font_table_depends} ${font}
    COMMENT "Generating the 8x8 font table of character set ${charset}")
  target_sources(${target} PRIVATE ${table})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
endfunction()
