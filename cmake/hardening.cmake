# Debian's hardening flags, as dpkg-buildflags gives them with every hardening feature on (on
# Debian 12: the stack protector, fortified functions, format checks, read-only relocations
# bound at start), for the whole build. Optimisation and debug information stay
# the build type's; the file-prefix map is left out, as it names the build folder and would
# keep the compiler cache from serving another clone. The sanitizer and fuzzing builds go
# without: their run-time checks replace these.
option(ZAMLORA_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ON)
if(ZAMLORA_HARDENING AND NOT zamlora_sanitizer_flags)
  find_program(ZAMLORA_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND "${CMAKE_COMMAND}" -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              "${ZAMLORA_DPKG_BUILDFLAGS}" --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-O[0-9s]?$|^-g$|^-ffile-prefix-map=")
    set(hardening_${kind} ${flags})
  endforeach()
  # Fortified functions need an optimised build (glibc warns otherwise, and warnings fail it).
  add_compile_options(
    "$<$<AND:$<COMPILE_LANGUAGE:C,CXX>,$<NOT:$<CONFIG:Debug>>>:${hardening_CPPFLAGS}>"
    "$<$<COMPILE_LANGUAGE:C,CXX>:${hardening_CXXFLAGS}>")
  add_link_options(${hardening_LDFLAGS})
endif()
