# Installs a file that names installed folders: the demo family
# (@TORVELIN_DEMO_DIR@) and the documentation (@TORVELIN_DOC_DIR@). Those
# follow the prefix of the installation itself (`cmake --install --prefix`,
# `make install PREFIX=...`), so they are filled in at install time; the
# project's values (version, date, ...) are filled in now.
function(torvelin_install_configured template name destination)
  set(TORVELIN_DEMO_DIR "@TORVELIN_DEMO_DIR@")
  set(TORVELIN_DOC_DIR "@TORVELIN_DOC_DIR@")
  set(staged ${CMAKE_BINARY_DIR}/install-time/${name}.in)
  configure_file(${template} ${staged} @ONLY)
  install(CODE "
    set(TORVELIN_DEMO_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/torvelin/demo\")
    set(TORVELIN_DOC_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}\")
    configure_file(${staged} ${CMAKE_BINARY_DIR}/${name} @ONLY)
    file(INSTALL ${CMAKE_BINARY_DIR}/${name} DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${destination}\")
  ")
endfunction()
