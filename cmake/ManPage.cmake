# tabrino_man_page(PAGE.1): installs a section-1 manual page written by hand, compressed as
# Debian wants it (gzip -9n: no name or time stamp, so the same page gives the same bytes).
include(GNUInstallDirs)
function(tabrino_man_page page)
  get_filename_component(name ${page} NAME)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/man/${name}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
    COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/${page} > ${out}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${page})
  add_custom_target(man-${name} ALL DEPENDS ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
