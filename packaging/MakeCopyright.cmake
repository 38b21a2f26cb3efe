# Writes a Debian copyright file: TEMPLATE with the texts of the licences
# put in, as Debian's Software::License modules give them (package
# libsoftware-license-perl), in the file's indented form:
#   @LICENSE_TEXT@ MIT (Expat), @BSD_2_CLAUSE_TEXT@ FreeBSD,
#   @BSD_3_CLAUSE_TEXT@ BSD, @POSTGRESQL_TEXT@ PostgreSQL;
# and @HPND_TEXT@, which no module has, as xkb-data's copyright file gives
# the licence of its translations.
#   cmake -DTEMPLATE=... -DOUTPUT=... [-DHPND_SOURCE=copyright file] -P MakeCopyright.cmake

# A text in the copyright file's indented form: paragraphs apart by " .".
function(indented text variable)
    string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
    string(STRIP "${text}" text)
    string(REPLACE "\n\n" "\n.\n" text "${text}")
    string(REPLACE "\n" "\n " text "${text}")
    set(${variable} " ${text}" PARENT_SCOPE)
endfunction()

function(licence_text module holder variable)
    execute_process(
        COMMAND perl -MSoftware::License::${module}
            -e "print Software::License::${module}->new({holder => '${holder}', year => 2026})->license"
        OUTPUT_VARIABLE text
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "no licence text: install libsoftware-license-perl")
    endif()
    # Its first line is a title, and a copyright line no part of the licence.
    string(REGEX REPLACE "^The [^\n]* License\n+" "" text "${text}")
    string(REGEX REPLACE "(^|\n)Copyright \\(c\\)[^\n]*\n+" "\\1" text "${text}")
    indented("${text}" text)
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# The HPND text of a package's copyright file: from its permission notice to
# the end of its disclaimer.
function(hpnd_text copyright variable)
    if(NOT EXISTS ${copyright})
        message(FATAL_ERROR "no HPND text: ${copyright} is missing (install xkb-data)")
    endif()
    file(READ ${copyright} text)
    set(last "PERFORMANCE OF THIS SOFTWARE.")
    string(FIND "${text}" "Permission to use, copy, modify, distribute, and sell this software" start)
    if(start LESS 0)
        message(FATAL_ERROR "no HPND text in ${copyright}")
    endif()
    string(SUBSTRING "${text}" ${start} -1 text)
    string(FIND "${text}" "${last}" end)
    if(end LESS 0)
        message(FATAL_ERROR "no HPND text in ${copyright}")
    endif()
    string(LENGTH "${last}" length)
    math(EXPR end "${end} + ${length}")
    string(SUBSTRING "${text}" 0 ${end} text)
    # Where the file is itself in the indented form (a later release), its
    # own indent and paragraph marks go first.
    string(REGEX REPLACE "\n[ \t]+" "\n" text "${text}")
    string(REGEX REPLACE "\n\\.\n" "\n\n" text "${text}")
    indented("${text}" text)
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

licence_text(MIT "The Ondrel developers" LICENSE_TEXT)
licence_text(FreeBSD "the copyright holders" BSD_2_CLAUSE_TEXT)
licence_text(BSD "the copyright holders" BSD_3_CLAUSE_TEXT)
licence_text(PostgreSQL "the copyright holders" POSTGRESQL_TEXT)
file(READ ${TEMPLATE} template)
if(NOT HPND_SOURCE)
    set(HPND_SOURCE /usr/share/doc/xkb-data/copyright)
endif()
if(template MATCHES "@HPND_TEXT@")
    hpnd_text(${HPND_SOURCE} HPND_TEXT)
endif()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
