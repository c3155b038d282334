# The pictures and waves of assets/, embedded byte for byte into the program.
file(GLOB QUORVANEL_ASSET_FILES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/assets/*.bmp ${PROJECT_SOURCE_DIR}/assets/*.wav)
set(QUORVANEL_ASSET_SOURCE ${PROJECT_BINARY_DIR}/generated/embedded_assets.cpp)
add_custom_command(
  OUTPUT ${QUORVANEL_ASSET_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DASSET_DIR=${PROJECT_SOURCE_DIR}/assets
          -DOUTPUT=${QUORVANEL_ASSET_SOURCE} -P ${PROJECT_SOURCE_DIR}/cmake/embed_assets.cmake
  DEPENDS ${QUORVANEL_ASSET_FILES} ${PROJECT_SOURCE_DIR}/cmake/embed_assets.cmake
  COMMENT "Embedding the assets"
  VERBATIM)
list(APPEND QUORVANEL_GENERATED_SOURCES ${QUORVANEL_ASSET_SOURCE})
