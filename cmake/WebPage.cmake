# The browser page: the game's trapwise.js, .wasm and .data with the page
# around them, assembled in <build>/page, a folder any static server can host.
file(GLOB_RECURSE _trapwise_texts CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/assets/*.json ${CMAKE_SOURCE_DIR}/assets/*.tmj)
add_custom_command(
    OUTPUT ${TRAPWISE_WEB_FONTS}/NotoSansCJKsc-Regular.otf ${TRAPWISE_WEB_FONTS}/NotoSansCJKsc-Bold.otf
    COMMAND /usr/bin/python3 ${TRAPWISE_WEB_DIR}/subset-fonts.py ${CMAKE_SOURCE_DIR}/assets ${TRAPWISE_WEB_FONTS}
    DEPENDS ${TRAPWISE_WEB_DIR}/subset-fonts.py ${_trapwise_texts}
    COMMENT "Cutting the fonts down to the game's characters")
add_custom_target(web_fonts DEPENDS ${TRAPWISE_WEB_FONTS}/NotoSansCJKsc-Regular.otf)
add_dependencies(trapwise web_fonts)
# The packaged files change whenever an asset does.
file(GLOB_RECURSE _trapwise_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET trapwise APPEND PROPERTY LINK_DEPENDS ${_trapwise_assets}
    ${TRAPWISE_WEB_FONTS}/NotoSansCJKsc-Regular.otf)

set(_page ${CMAKE_BINARY_DIR}/page)
set(_page_files index.html manifest.webmanifest)
add_custom_target(web_page ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_page}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:trapwise> $<TARGET_FILE_DIR:trapwise>/trapwise.wasm
        $<TARGET_FILE_DIR:trapwise>/trapwise.data ${_page}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${TRAPWISE_WEB_DIR}/page ${_page}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/icons/256x256/trapwise.png ${_page}/icon-256.png
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/icons/128x128/trapwise.png ${_page}/icon-128.png
    COMMAND /usr/bin/python3 ${TRAPWISE_WEB_DIR}/file-list.py ${_page} trapwise.js trapwise.wasm trapwise.data
    DEPENDS trapwise
    COMMENT "Assembling the page in ${_page}")
