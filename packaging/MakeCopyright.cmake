# Writes the Debian copyright file: TEMPLATE with the text of the MIT
# (Expat) licence put in, as Debian's Software::License module gives it
# (package libsoftware-license-perl), in the file's indented form.
#   cmake -DTEMPLATE=... -DOUTPUT=... -P MakeCopyright.cmake
execute_process(
    COMMAND perl -MSoftware::License::MIT
        -e "print Software::License::MIT->new({holder => 'The Ondrel developers', year => 2026})->license"
    OUTPUT_VARIABLE text
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "no licence text: install libsoftware-license-perl")
endif()
# Its first line is a title, not part of the licence.
string(REGEX REPLACE "^The MIT License\n+" "" text "${text}")
string(STRIP "${text}" text)
string(REPLACE "\n\n" "\n.\n" text "${text}")
string(REPLACE "\n" "\n " text "${text}")
set(LICENSE_TEXT " ${text}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
