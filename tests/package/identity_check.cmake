# debian/ is static text that cannot be configured: it must name the domain
# that the top CMakeLists.txt sets, so that a new publisher's domain is one
# line there and this check points at what else to change.
#   cmake -DDOMAIN=... -DSOURCE_DIR=... -P identity_check.cmake
set(failed FALSE)
foreach(file debian/control debian/copyright.in debian/changelog debian/upstream/metadata)
    if(NOT EXISTS ${SOURCE_DIR}/${file})
        continue()
    endif()
    file(READ ${SOURCE_DIR}/${file} text)
    # A template's places for licence texts are no addresses.
    string(REGEX REPLACE "@[A-Z0-9_]+@" "" text "${text}")
    string(FIND "${text}" "${DOMAIN}" at)
    if(at EQUAL -1)
        message(SEND_ERROR "${file} does not name ${DOMAIN}")
        set(failed TRUE)
    endif()
    # Every address there is on the domain or on debian.org.
    string(REGEX MATCHALL "https?://[^/ \n>]+|@[A-Za-z0-9.-]+" addresses "${text}")
    foreach(address ${addresses})
        string(REGEX REPLACE "^https?://|^@" "" host "${address}")
        if(NOT host STREQUAL DOMAIN AND NOT host MATCHES "(^|\\.)debian\\.(org|net)$")
            message(SEND_ERROR "${file} names ${host}, not ${DOMAIN}")
            set(failed TRUE)
        endif()
    endforeach()
endforeach()
if(NOT failed)
    message(STATUS "debian/ names ${DOMAIN} only")
endif()
