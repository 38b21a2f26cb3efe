# ondrel_static_pie_runs(RESULT): sets RESULT to ON where a static PIE links
# and runs, OFF otherwise. Linking alone proves little: a cross toolchain
# may link one that crashes at start (a libc without the start file of a
# static PIE, rcrt1.o, links one with the dynamic start). So the program is
# run, under the emulator of a cross build; a cross build that has none
# cannot run it and does not link statically.
include(CheckCXXSourceRuns)

function(ondrel_static_pie_runs result)
    if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
        message(STATUS "A cross build without an emulator: the command line uses the shared glibc")
        set(${result} OFF PARENT_SCOPE)
        return()
    endif()
    # What the command line needs of the static runtime at start: its
    # constructors, thread-local storage, the heap, and unwinding.
    set(CMAKE_REQUIRED_FLAGS -fPIE)
    set(CMAKE_REQUIRED_LINK_OPTIONS -static-pie)
    set(CMAKE_REQUIRED_QUIET ON)
    check_cxx_source_runs([[
#include <cstdio>
#include <stdexcept>
#include <string>
static thread_local int calls = 0;
static std::string made(int n) {
    ++calls;
    if (n < 0) throw std::runtime_error("negative");
    return std::string(static_cast<std::size_t>(n), 'x');
}
int main() {
    try {
        made(-1);
    } catch (const std::runtime_error&) {
        return std::puts(made(40).c_str()) >= 0 && calls == 2 ? 0 : 1;
    }
    return 1;
}
]] ONDREL_STATIC_PIE_RUNS)
    # A cross build's run that failed leaves the word FAILED_TO_RUN, which
    # is no false constant: only 1 says the program ran and returned 0.
    if("${ONDREL_STATIC_PIE_RUNS}" STREQUAL "1")
        set(${result} ON PARENT_SCOPE)
    else()
        message(STATUS "The toolchain makes no static PIE that runs: the command line uses the shared glibc")
        set(${result} OFF PARENT_SCOPE)
    endif()
endfunction()
