# The web page: quorvanel.js and quorvanel.wasm beside index.html in QUORVANEL_WEB_DIR, a folder
# any static web server can serve as it is.
set(QUORVANEL_WEB_DIR ${PROJECT_BINARY_DIR}/page CACHE PATH "Where the page is written")

file(GLOB QUORVANEL_WEB_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/web/*.cpp)
# With the runner's model dump, so that a test can compare the page's game with the runner's.
# The files layer's dumps and BMP reader (the page has no zlib, and keeps its progress in
# IndexedDB itself, with no file system), and the session.
file(GLOB QUORVANEL_WEB_SESSION_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/session/*.cpp)
add_executable(quorvanel ${QUORVANEL_WEB_SOURCES} ${PROJECT_SOURCE_DIR}/src/files/game_dump.cpp
  ${PROJECT_SOURCE_DIR}/src/files/model_dump.cpp ${PROJECT_SOURCE_DIR}/src/files/json_writer.cpp
  ${PROJECT_SOURCE_DIR}/src/files/bmp_reader.cpp
  ${QUORVANEL_WEB_SESSION_SOURCES})
target_link_libraries(quorvanel PRIVATE quorvanel_game)
target_include_directories(quorvanel PRIVATE ${PROJECT_SOURCE_DIR}/src)
set_target_properties(quorvanel PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${QUORVANEL_WEB_DIR})
target_link_options(quorvanel PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sMALLOC=emmalloc
  # No file system: its setup alone took a tenth of the page's way to its first frame.
  -sFILESYSTEM=0
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,allocateUTF8
  -sEXPORTED_FUNCTIONS=_main,_free)

configure_file(${PROJECT_SOURCE_DIR}/src/platform/web/index.html ${QUORVANEL_WEB_DIR}/index.html
  COPYONLY)

# The page's Japanese texts as pictures drawn in the game's own font, so that a browser without a
# Japanese font shows them too. The drawer runs on the build machine: scripts/web builds it first.
set(QUORVANEL_HOST_PAGETEXT "" CACHE FILEPATH "The page text drawer built for the build machine")
if(NOT EXISTS "${QUORVANEL_HOST_PAGETEXT}")
  message(FATAL_ERROR "the page needs QUORVANEL_HOST_PAGETEXT, the host's quorvanel-pagetext")
endif()
set(QUORVANEL_PAGE_PICTURES "")
foreach(text help language)
  set(source ${PROJECT_SOURCE_DIR}/src/platform/web/${text}_ja.txt)
  set(output ${QUORVANEL_WEB_DIR}/${text}-ja.png)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${QUORVANEL_HOST_PAGETEXT} ${source} ${output}
    DEPENDS ${QUORVANEL_HOST_PAGETEXT} ${source}
    COMMENT "Drawing the page's ${text} text"
    VERBATIM)
  list(APPEND QUORVANEL_PAGE_PICTURES ${output})
endforeach()
add_custom_target(quorvanel_page_pictures ALL DEPENDS ${QUORVANEL_PAGE_PICTURES})
