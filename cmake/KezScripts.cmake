# SPDX-FileCopyrightText: 2026 KEZ Genwright developers
# SPDX-License-Identifier: MIT
# kez_copy_scripts(TARGET INSTALLATION FILES...): a target (built by default) that copies the
# template files FILES, given below the current source folder, into lib/INSTALLATION/script,
# keeping their relative paths, and copies again whenever one changes. The target's property
# KEZ_SCRIPT_DIR names the folder, for the tests that run the scripts. The same files install
# into the expert installation's script/ folder under KEZ_INSTALL_EXPERTDIR.
function(kez_copy_scripts target installation)
  set(script_dir ${CMAKE_BINARY_DIR}/lib/${installation}/script)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(copies)
  foreach(source IN LISTS ARGN)
    file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR} ${source})
    set(copy ${script_dir}/${relative})
    add_custom_command(OUTPUT ${copy}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${copy}
      DEPENDS ${source}
      COMMENT "Copying ${folder}/${relative}"
      VERBATIM)
    list(APPEND copies ${copy})
    get_filename_component(subfolder ${relative} DIRECTORY)
    install(FILES ${source} DESTINATION ${KEZ_INSTALL_EXPERTDIR}/${installation}/script/${subfolder})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${copies})
  set_target_properties(${target} PROPERTIES KEZ_SCRIPT_DIR ${script_dir})
endfunction()
