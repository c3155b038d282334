# What makes quorvanel.exe a program of the Windows desktop: SDL's WinMain, which hands main()
# its arguments in UTF-8, and the resources: the icon the asset generator draws, the version
# information Explorer shows, and the manifest.
target_link_libraries(quorvanel PRIVATE SDL2::SDL2main)

set(QUORVANEL_ICO ${PROJECT_BINARY_DIR}/windows/quorvanel.ico)
add_custom_command(
  OUTPUT ${QUORVANEL_ICO}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/windows
  COMMAND ${QUORVANEL_ASSETGEN} --ico ${QUORVANEL_ICO} ${QUORVANEL_ICON_SIZES}
  DEPENDS ${QUORVANEL_ASSETGEN}
  COMMENT "Drawing the Windows icon"
  VERBATIM)

# Windows writes a version as four numbers: 0.1 is 0,1,0,0 in the resources, 0.1.0.0 in the
# manifest.
set(QUORVANEL_VERSION_PARTS ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} 0 0)
if(NOT PROJECT_VERSION_PATCH STREQUAL "")
  list(REMOVE_AT QUORVANEL_VERSION_PARTS 2)
  list(INSERT QUORVANEL_VERSION_PARTS 2 ${PROJECT_VERSION_PATCH})
endif()
list(JOIN QUORVANEL_VERSION_PARTS "," QUORVANEL_VERSION_COMMAS)
list(JOIN QUORVANEL_VERSION_PARTS "." QUORVANEL_VERSION_DOTS)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/quorvanel.rc.in
               ${PROJECT_BINARY_DIR}/windows/quorvanel.rc @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/quorvanel.manifest.in
               ${PROJECT_BINARY_DIR}/windows/quorvanel.manifest @ONLY)
target_sources(quorvanel PRIVATE ${PROJECT_BINARY_DIR}/windows/quorvanel.rc)
set_source_files_properties(${PROJECT_BINARY_DIR}/windows/quorvanel.rc PROPERTIES
  OBJECT_DEPENDS "${QUORVANEL_ICO};${PROJECT_BINARY_DIR}/windows/quorvanel.manifest")
