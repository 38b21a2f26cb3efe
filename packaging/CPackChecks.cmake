# Read by cpack before each generator runs. A program must be executable
# to count, as CPackDeb's own search has it.
cmake_policy(SET CMP0109 NEW)
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_DEBIAN_PACKAGE_SHLIBDEPS)
    find_program(ONDREL_DPKG_SHLIBDEPS dpkg-shlibdeps)
    if(NOT ONDREL_DPKG_SHLIBDEPS)
        message(FATAL_ERROR "dpkg-shlibdeps is missing: without it the package would not name the libraries "
            "it needs. Install dpkg-dev and file (bash tools/setup.sh does).")
    endif()
endif()
