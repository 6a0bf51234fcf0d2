# The two files Debian asks of every package, in /usr/share/doc/zamlora: the copyright file,
# naming the licences of the works the program's asset table holds (their texts read from the
# npm packages they come from, where those ship one), and the changelog of a native package,
# compressed as Debian does (gzip -9n).
include(GNUInstallDirs)
set(zamlora_modules "${CMAKE_SOURCE_DIR}/node_modules")

# Rewritten only when the text changes, so an unchanged configure rebuilds nothing. The texts are
# written as they are: a licence's addresses hold @ signs.
function(zamlora_write_if_changed path text)
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${text}")
endfunction()
set(zamlora_docs "${CMAKE_BINARY_DIR}/package-docs")

function(zamlora_npm_version package out)
  file(READ "${zamlora_modules}/${package}/package.json" json)
  string(JSON version GET "${json}" version)
  set(${out} "${version}" PARENT_SCOPE)
endfunction()
zamlora_npm_version(brython BRYTHON_VERSION)
zamlora_npm_version(codemirror CODEMIRROR_VERSION)
zamlora_npm_version(@fontsource/ibm-plex-sans-arabic PLEX_VERSION)
zamlora_npm_version(@fontsource/jetbrains-mono MONO_VERSION)
zamlora_npm_version(@fortawesome/fontawesome-free FONTAWESOME_VERSION)

set(zamlora_licences
  "Brython:${CMAKE_SOURCE_DIR}/config/package/brython-license.txt"
  "The Python standard library modules:${CMAKE_SOURCE_DIR}/config/package/python-license.txt"
  "CodeMirror:${zamlora_modules}/codemirror/LICENSE"
  "IBM Plex Sans Arabic:${zamlora_modules}/@fontsource/ibm-plex-sans-arabic/LICENSE"
  "JetBrains Mono:${zamlora_modules}/@fontsource/jetbrains-mono/LICENSE"
  "Font Awesome Free:${zamlora_modules}/@fortawesome/fontawesome-free/LICENSE.txt")
file(READ "${CMAKE_SOURCE_DIR}/config/package/copyright-head.txt" copyright)
string(CONFIGURE "${copyright}" copyright @ONLY)
set(read_files "${CMAKE_SOURCE_DIR}/config/package/copyright-head.txt")
foreach(entry ${zamlora_licences})
  string(FIND "${entry}" ":" colon)
  string(SUBSTRING "${entry}" 0 ${colon} work)
  math(EXPR colon "${colon} + 1")
  string(SUBSTRING "${entry}" ${colon} -1 licence_file)
  file(READ "${licence_file}" text)
  string(STRIP "${text}" text)
  string(APPEND copyright "\n\n${work}\n\n${text}\n")
  list(APPEND read_files "${licence_file}")
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${read_files}
             "${zamlora_modules}/.package-lock.json")
zamlora_write_if_changed("${zamlora_docs}/copyright" "${copyright}")

# The date honours SOURCE_DATE_EPOCH, so a reproducible build writes the same changelog.
string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
zamlora_write_if_changed("${zamlora_docs}/changelog" "zamlora (${PROJECT_VERSION}) unstable; urgency=medium

  * Zamlora ${PROJECT_VERSION}.

 -- ${PACKAGE_MAINTAINER}  ${changelog_date}
")
add_custom_command(
  OUTPUT "${zamlora_docs}/changelog.gz"
  COMMAND gzip -9nkf "${zamlora_docs}/changelog"
  # gzip gives the copy its source's time, which would leave it looking out of date.
  COMMAND "${CMAKE_COMMAND}" -E touch "${zamlora_docs}/changelog.gz"
  DEPENDS "${zamlora_docs}/changelog"
  VERBATIM)
add_custom_target(zamlora_package_docs ALL DEPENDS "${zamlora_docs}/changelog.gz")
install(FILES "${zamlora_docs}/copyright" "${zamlora_docs}/changelog.gz"
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
