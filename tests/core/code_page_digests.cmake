# Checks the program's code of every UTF-16 unit in each built-in code page
# against the digests that generate_code_pages.py wrote from the platform
# tables, so that every machine checks all 14 x 65,536 codes without the tables.
#   cmake -DDUMP=<code_page_dump> -DDIGESTS=<digests.txt> [-DEMULATOR=<runner>] -P code_page_digests.cmake
# EMULATOR runs a dump built for another system (Wine for the Windows build).
file(STRINGS "${DIGESTS}" lines)
list(LENGTH lines pages)
if(pages EQUAL 0)
    message(FATAL_ERROR "${DIGESTS} lists no code page")
endif()
set(failures 0)
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^cp([0-9]+) ([0-9a-f]+)$")
        message(FATAL_ERROR "${DIGESTS}: not a digest line: ${line}")
    endif()
    set(page "${CMAKE_MATCH_1}")
    set(expected "${CMAKE_MATCH_2}")
    execute_process(COMMAND ${EMULATOR} "${DUMP}" "${page}" OUTPUT_VARIABLE dump RESULT_VARIABLE result)
    # A Windows dump ends its lines with CR LF.
    string(REPLACE "\r" "" dump "${dump}")
    string(SHA256 actual "${dump}")
    if(NOT result EQUAL 0 OR NOT actual STREQUAL expected)
        message(SEND_ERROR "cp${page}: the program's codes differ from the tables")
        math(EXPR failures "${failures} + 1")
    else()
        message(STATUS "cp${page}: 65536 units as the tables give them")
    endif()
endforeach()
