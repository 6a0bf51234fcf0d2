# Turns config/content-types.json into the C++ definition of content_type_rules()
# (host/assets/content_type.h) when CMake configures; a change to the file configures again.
# The file is checked here, so a malformed rule stops the build rather than typing answers wrongly.

# A bare type/subtype: nothing that needs quoting in C++, and no parameters.
set(_ZAMLORA_TYPE "^[a-z0-9][a-z0-9.+-]*/[a-z0-9][a-z0-9.+-]*$")
set(_ZAMLORA_HEX "^[0-9A-Fa-f][0-9A-Fa-f]( [0-9A-Fa-f][0-9A-Fa-f])*$")

# The JSON value at the members given, in out; the configure stops when it does not match
# pattern, saying what it should have been.
function(_zamlora_json_value out json pattern should)
  string(JSON value GET "${json}" ${ARGN})
  if(NOT value MATCHES "${pattern}")
    string(JOIN "." where ${ARGN})
    message(FATAL_ERROR "content-types.json: ${where} should be ${should}, not \"${value}\"")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The indices of the JSON array or object at the members given, in out: none when it is absent
# or empty.
function(_zamlora_indices out json)
  set(indices "")
  string(JSON count ERROR_VARIABLE missing LENGTH "${json}" ${ARGN})
  if(NOT missing AND count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      list(APPEND indices ${i})
    endforeach()
  endif()
  set(${out} "${indices}" PARENT_SCOPE)
endfunction()

# The hex bytes at the members given ("89 50 4E") as a C++ string_view initialiser,
# {"\x89\x50\x4E", 3}, in out, and their count in out_size.
function(_zamlora_hex_bytes out out_size json)
  _zamlora_json_value(hex "${json}" "${_ZAMLORA_HEX}" "space-separated hex bytes" ${ARGN})
  string(REPLACE " " ";" bytes "${hex}")
  list(LENGTH bytes size)
  list(TRANSFORM bytes PREPEND "\\x")
  string(JOIN "" literal ${bytes})
  set(${out} "{\"${literal}\", ${size}}" PARENT_SCOPE)
  set(${out_size} ${size} PARENT_SCOPE)
endfunction()

# A constexpr array of the rows in body, named name, or nothing when body is empty: C++ has no
# arrays of no elements, so the rules then hold an empty span, "{}".
function(_zamlora_array element name body out_code out_span)
  if(body STREQUAL "")
    set(${out_code} "" PARENT_SCOPE)
    set(${out_span} "{}" PARENT_SCOPE)
  else()
    set(${out_code} "constexpr ${element} ${name}[] = {\n${body}};\n" PARENT_SCOPE)
    set(${out_span} "${name}" PARENT_SCOPE)
  endif()
endfunction()

# The parts listed under member `list` of signature i (absent means none), as array `name`.
function(_zamlora_byte_patterns json i list name out_code out_span)
  set(rows "")
  _zamlora_indices(parts "${json}" signatures ${i} ${list})
  foreach(k IN LISTS parts)
    set(part signatures ${i} ${list} ${k})
    _zamlora_json_value(offset "${json}" "^[0-9]+$" "a whole number" ${part} offset)
    _zamlora_hex_bytes(bytes size "${json}" ${part} hex)
    set(mask "{}")
    string(JSON ignored ERROR_VARIABLE no_mask GET "${json}" ${part} mask)
    if(NOT no_mask)
      _zamlora_hex_bytes(mask mask_size "${json}" ${part} mask)
      if(NOT mask_size EQUAL size)
        message(FATAL_ERROR "content-types.json: the mask of signatures.${i}.${list}.${k} "
                            "should be as long as its hex")
      endif()
    endif()
    string(APPEND rows "    {${offset}, ${bytes}, ${mask}},\n")
  endforeach()
  _zamlora_array(BytePattern ${name} "${rows}" code span)
  set(${out_code} "${code}" PARENT_SCOPE)
  set(${out_span} "${span}" PARENT_SCOPE)
endfunction()

function(zamlora_generate_content_types json_file output)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${json_file}")
  file(READ "${json_file}" json)

  # These three must be there (string(JSON) stops the configure when one is missing).
  foreach(member signatures extensions fallback)
    string(JSON ignored TYPE "${json}" ${member})
  endforeach()

  set(patterns "")
  set(signatures "")
  _zamlora_indices(indices "${json}" signatures)
  foreach(i IN LISTS indices)
    _zamlora_json_value(type "${json}" "${_ZAMLORA_TYPE}" "a type/subtype" signatures ${i} type)
    _zamlora_byte_patterns("${json}" ${i} bytes "kBytes${i}" code bytes_span)
    if(bytes_span STREQUAL "{}")
      message(FATAL_ERROR "content-types.json: signatures.${i} has no bytes to match")
    endif()
    string(APPEND patterns "${code}")
    _zamlora_byte_patterns("${json}" ${i} unless "kUnless${i}" code unless_span)
    string(APPEND patterns "${code}")
    string(APPEND signatures "    {\"${type}\", ${bytes_span}, ${unless_span}},\n")
  endforeach()

  set(extensions "")
  _zamlora_indices(indices "${json}" extensions)
  foreach(i IN LISTS indices)
    string(JSON extension MEMBER "${json}" extensions ${i})
    # Looked up in lower case, and without a ".": the text after the path's last one.
    if(NOT extension MATCHES "^[a-z0-9_-]+$")
      message(FATAL_ERROR "content-types.json: extension \"${extension}\" should be lower case "
                          "letters, digits, _ and -")
    endif()
    _zamlora_json_value(type "${json}" "${_ZAMLORA_TYPE}" "a type/subtype" extensions ${extension})
    string(APPEND extensions "    {\"${extension}\", \"${type}\"},\n")
  endforeach()

  set(endings "")
  _zamlora_indices(indices "${json}" extensionOnly)
  foreach(i IN LISTS indices)
    _zamlora_json_value(ending "${json}" "^[A-Za-z0-9._-]+$" "a plain path ending" extensionOnly ${i})
    string(APPEND endings "    \"${ending}\",\n")
  endforeach()

  _zamlora_json_value(fallback "${json}" "${_ZAMLORA_TYPE}" "a type/subtype" fallback)

  _zamlora_array(Signature kSignatures "${signatures}" signatures_code signatures_span)
  _zamlora_array(ExtensionType kExtensions "${extensions}" extensions_code extensions_span)
  _zamlora_array(std::string_view kExtensionOnly "${endings}" endings_code endings_span)

  file(CONFIGURE OUTPUT "${output}" @ONLY CONTENT
"// Generated by CMake from config/content-types.json (cmake/content-types.cmake): the
// content-type rules. Edit the JSON file, not this one.
#include \"assets/content_type.h\"

namespace zamlora::assets {

namespace {

${patterns}${signatures_code}${extensions_code}${endings_code}
constexpr ContentTypeRules kRules{${endings_span}, ${signatures_span}, ${extensions_span}, \"${fallback}\"};

}  // namespace

const ContentTypeRules& content_type_rules() { return kRules; }

}  // namespace zamlora::assets
")
endfunction()
