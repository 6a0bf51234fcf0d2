# Sanitizer and fuzzing builds, for separate build folders:
#   -DZAMLORA_SANITIZE=thread    ThreadSanitizer
#   -DZAMLORA_SANITIZE=address   AddressSanitizer with UndefinedBehaviorSanitizer
#   -DZAMLORA_FUZZ=ON            libFuzzer targets (clang), instrumented with ASan and UBSan
set(ZAMLORA_SANITIZE "" CACHE STRING "Sanitizer for the whole build: thread, address or empty")
option(ZAMLORA_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(ZAMLORA_SANITIZE STREQUAL "thread")
  set(zamlora_sanitizer_flags -fsanitize=thread)
elseif(ZAMLORA_SANITIZE STREQUAL "address")
  set(zamlora_sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all)
elseif(NOT ZAMLORA_SANITIZE STREQUAL "")
  message(FATAL_ERROR "ZAMLORA_SANITIZE must be thread, address or empty, not '${ZAMLORA_SANITIZE}'")
endif()

if(ZAMLORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZAMLORA_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  if(zamlora_sanitizer_flags)
    message(FATAL_ERROR "ZAMLORA_FUZZ brings its own sanitizers; leave ZAMLORA_SANITIZE empty")
  endif()
  set(zamlora_sanitizer_flags -fsanitize=fuzzer-no-link,address,undefined
                              -fno-sanitize-recover=all)
endif()

if(zamlora_sanitizer_flags)
  add_compile_options(${zamlora_sanitizer_flags} -fno-omit-frame-pointer)
  add_link_options(${zamlora_sanitizer_flags})
endif()
