# The rows of Facebook's locales, from tools/data/facebook-locales.txt
# ("code<TAB>English name<TAB>own name" a line, '#' comments), in the order
# of the list: written when CMake runs, and again whenever the list changes.
set(_ondrel_facebook_list ${PROJECT_SOURCE_DIR}/tools/data/facebook-locales.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_ondrel_facebook_list})
file(STRINGS ${_ondrel_facebook_list} _ondrel_facebook_lines ENCODING UTF-8 REGEX "^[^#]")
set(_ondrel_facebook_rows "// Made by CMake from tools/data/facebook-locales.txt: Facebook's locales,\n"
    "// each with its language's name in English and in itself, in the list's order.\n")
string(CONCAT _ondrel_facebook_rows ${_ondrel_facebook_rows})
set(_ondrel_facebook_codes)
foreach(_ondrel_line IN LISTS _ondrel_facebook_lines)
    # Names are written into string literals as they are: no quote, no backslash.
    if(NOT _ondrel_line MATCHES "^([a-z][a-z]_[A-Z][A-Z])\t([^\t\"\\\\]+)\t([^\t\"\\\\]+)$")
        message(FATAL_ERROR "${_ondrel_facebook_list}: not a code and two names: ${_ondrel_line}")
    endif()
    set(_ondrel_code ${CMAKE_MATCH_1})
    set(_ondrel_english ${CMAKE_MATCH_2})
    set(_ondrel_own ${CMAKE_MATCH_3})
    # The rows hold their names in arrays of FacebookLocale's sizes.
    string(LENGTH "${_ondrel_english}" _ondrel_english_bytes)
    string(LENGTH "${_ondrel_own}" _ondrel_own_bytes)
    if(_ondrel_english_bytes GREATER_EQUAL 40 OR _ondrel_own_bytes GREATER_EQUAL 48)
        message(FATAL_ERROR "${_ondrel_facebook_list}: a name too long for its row: ${_ondrel_line}")
    endif()
    if(_ondrel_code IN_LIST _ondrel_facebook_codes)
        message(FATAL_ERROR "${_ondrel_facebook_list}: ${_ondrel_code} is listed twice")
    endif()
    list(APPEND _ondrel_facebook_codes ${_ondrel_code})
    string(APPEND _ondrel_facebook_rows "{\"${_ondrel_code}\", \"${_ondrel_english}\", \"${_ondrel_own}\"},\n")
endforeach()
set(ONDREL_FACEBOOK_TABLE_DIR ${PROJECT_BINARY_DIR}/generated/facebook)
file(CONFIGURE OUTPUT ${ONDREL_FACEBOOK_TABLE_DIR}/FacebookLocaleTable.inc
    CONTENT "${_ondrel_facebook_rows}" @ONLY)
