# Writes a Debian copyright file: TEMPLATE with the texts of the licences
# put in, as Debian's Software::License modules give them (package
# libsoftware-license-perl), in the file's indented form:
#   @LICENSE_TEXT@ MIT (Expat), @BSD_2_CLAUSE_TEXT@ FreeBSD,
#   @BSD_3_CLAUSE_TEXT@ BSD, @POSTGRESQL_TEXT@ PostgreSQL.
#   cmake -DTEMPLATE=... -DOUTPUT=... -P MakeCopyright.cmake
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
    string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
    string(STRIP "${text}" text)
    string(REPLACE "\n\n" "\n.\n" text "${text}")
    string(REPLACE "\n" "\n " text "${text}")
    set(${variable} " ${text}" PARENT_SCOPE)
endfunction()

licence_text(MIT "The Ondrel developers" LICENSE_TEXT)
licence_text(FreeBSD "the copyright holders" BSD_2_CLAUSE_TEXT)
licence_text(BSD "the copyright holders" BSD_3_CLAUSE_TEXT)
licence_text(PostgreSQL "the copyright holders" POSTGRESQL_TEXT)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
