# What `all` builds: the program and what the package ships, so that
# `cmake --build build/cmake --target package` (which builds `all` first) compiles no test.
# Every other library and executable, the tests, their helpers and the benchmarks, is left to
# the target `zamlora_tests`; scripts/build.sh builds both. Called once, after every folder.

# Appends to the global list ZAMLORA_PROGRAM_TARGETS the target and every target of this
# project it links or depends on.
function(zamlora_collect_needed target)
  get_property(needed GLOBAL PROPERTY ZAMLORA_PROGRAM_TARGETS)
  if(target IN_LIST needed OR NOT TARGET "${target}")
    return()
  endif()
  get_target_property(imported "${target}" IMPORTED)
  if(imported)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY ZAMLORA_PROGRAM_TARGETS "${target}")
  set(dependencies "")
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES MANUALLY_ADDED_DEPENDENCIES)
    get_target_property(values "${target}" ${property})
    if(values)
      list(APPEND dependencies ${values})
    endif()
  endforeach()
  foreach(dependency ${dependencies})
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dependency "${dependency}")
    zamlora_collect_needed("${dependency}")
  endforeach()
endfunction()

function(zamlora_directory_targets directory out)
  get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    zamlora_directory_targets("${subdirectory}" more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The targets given are the roots of what the program needs: the program, and those its build
# runs by command rather than links.
function(zamlora_split_program_targets)
  foreach(root ${ARGN})
    zamlora_collect_needed("${root}")
  endforeach()
  get_property(needed GLOBAL PROPERTY ZAMLORA_PROGRAM_TARGETS)
  zamlora_directory_targets("${CMAKE_SOURCE_DIR}" targets)
  add_custom_target(zamlora_tests)
  foreach(target ${targets})
    get_target_property(type "${target}" TYPE)
    # Custom targets keep their own choice (tidy is never part of `all`).
    if(type STREQUAL "UTILITY" OR type STREQUAL "INTERFACE_LIBRARY" OR target IN_LIST needed)
      continue()
    endif()
    set_target_properties("${target}" PROPERTIES EXCLUDE_FROM_ALL TRUE)
    add_dependencies(zamlora_tests "${target}")
  endforeach()
endfunction()
