# What `cmake --install` puts under the prefix: the program and the builder of
# its sample data, with what a desktop installation expects beside them. The
# programs find their installed files from their own folder
# (<bin>/../share/quorlin/..., QUORLIN_INSTALL_DATADIR), so an installation
# may move.

install(TARGETS quorlin make_sample_data RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The menu entry and its icon. quorlin.png is quorlin.svg drawn at 256 pixels
# (rsvg-convert -w 256 -h 256); draw it again when the picture changes.
install(FILES ${PROJECT_SOURCE_DIR}/resources/quorlin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/quorlin.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/resources/quorlin.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

# The help page that the program opens when its data directory has none.
install(CODE "
  include(\"${PROJECT_SOURCE_DIR}/cmake/HelpPage.cmake\")
  quorlin_copy_help_page(\"\${CMAKE_INSTALL_PREFIX}/${QUORLIN_INSTALL_DATADIR}/help\" INSTALL)
")

# The results that make_sample_data reads by default.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/results/ DESTINATION ${QUORLIN_INSTALL_DATADIR}/results)
