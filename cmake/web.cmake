# The web page: quorvanel.js and quorvanel.wasm beside index.html in QUORVANEL_WEB_DIR, a folder
# any static web server can serve as it is.
set(QUORVANEL_WEB_DIR ${PROJECT_BINARY_DIR}/page CACHE PATH "Where the page is written")

file(GLOB QUORVANEL_WEB_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/web/*.cpp)
# With the runner's model dump, so that a test can compare the page's game with the runner's.
add_executable(quorvanel ${QUORVANEL_WEB_SOURCES} ${PROJECT_SOURCE_DIR}/src/files/game_dump.cpp
  ${PROJECT_SOURCE_DIR}/src/files/model_dump.cpp ${PROJECT_SOURCE_DIR}/src/files/json_writer.cpp
  ${PROJECT_SOURCE_DIR}/src/files/progress_store.cpp)
target_link_libraries(quorvanel PRIVATE quorvanel_core)
set_target_properties(quorvanel PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${QUORVANEL_WEB_DIR})
target_link_options(quorvanel PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sMALLOC=emmalloc
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,allocateUTF8
  -sEXPORTED_FUNCTIONS=_main,_free)

configure_file(${PROJECT_SOURCE_DIR}/src/platform/web/index.html ${QUORVANEL_WEB_DIR}/index.html
  COPYONLY)
