# The glyph table of the embedded font, converted at build time from Debian's Shinonome bitmap
# fonts (xfonts-shinonome, public domain) by our own converter. Nothing reads a font at run time.
if(CMAKE_CROSSCOMPILING)
  # The converter runs on the build machine, so a cross build (the web page) is handed one built
  # with the host's compiler; scripts/web builds it first.
  set(QUORVANEL_HOST_FONTCONV "" CACHE FILEPATH "The font converter built for the build machine")
  if(NOT EXISTS "${QUORVANEL_HOST_FONTCONV}")
    message(FATAL_ERROR "a cross build needs QUORVANEL_HOST_FONTCONV, the host's quorvanel-fontconv")
  endif()
  set(QUORVANEL_FONTCONV ${QUORVANEL_HOST_FONTCONV})
else()
  find_package(Freetype REQUIRED)
  add_executable(quorvanel-fontconv ${PROJECT_SOURCE_DIR}/tools/fontconv/fontconv.cpp)
  target_include_directories(quorvanel-fontconv PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(quorvanel-fontconv PRIVATE Freetype::Freetype)
  set(QUORVANEL_FONTCONV quorvanel-fontconv)
endif()

set(QUORVANEL_FONT_DIR /usr/share/fonts/X11/misc CACHE PATH "Where the Shinonome fonts are installed")
# Bold gothic, 14 pixels: ASCII, the half-width katakana (JIS X 0201) and the full-width face.
set(QUORVANEL_FONT_FILES
  ${QUORVANEL_FONT_DIR}/shnm7x14ab.pcf.gz
  ${QUORVANEL_FONT_DIR}/shnm7x14rb.pcf.gz
  ${QUORVANEL_FONT_DIR}/shnmk14b.pcf.gz)
foreach(font ${QUORVANEL_FONT_FILES})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: run scripts/setup (package xfonts-shinonome)")
  endif()
endforeach()

set(QUORVANEL_FONT_SOURCE ${PROJECT_BINARY_DIR}/generated/font_glyphs.cpp)
add_custom_command(
  OUTPUT ${QUORVANEL_FONT_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/generated
  COMMAND ${QUORVANEL_FONTCONV} ${QUORVANEL_FONT_FILES} ${QUORVANEL_FONT_SOURCE}
  DEPENDS ${QUORVANEL_FONTCONV} ${QUORVANEL_FONT_FILES}
  COMMENT "Converting the bitmap font"
  VERBATIM)
list(APPEND QUORVANEL_GENERATED_SOURCES ${QUORVANEL_FONT_SOURCE})
