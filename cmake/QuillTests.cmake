# quill_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [QT])
# Builds one test executable and registers it with CTest. QT marks a widget
# test: it runs on the offscreen platform with a private configuration folder.
# QtTest on Windows logs through OutputDebugString unless told to write to
# standard output.
if(WIN32)
    set(QUILL_QTEST_OUTPUT -o -,txt)
endif()

# The fonts the tests draw with, copied into one folder of this build, and a
# fontconfig that sees that folder alone (FONTCONFIG_FILE): the fonts that
# happen to be installed change no result. Under Wine, the same folder is
# the offscreen platform's font folder, and the fontconfig is Wine's.
set(QUILL_TEST_FONTS ${CMAKE_BINARY_DIR}/test-fonts)
set(QUILL_TEST_FONT_FILES ${QUILL_TEST_FONTS}/files)
set(QUILL_TEST_FONTCONFIG ${QUILL_TEST_FONTS}/fonts.conf)
file(STRINGS ${PROJECT_SOURCE_DIR}/tests/fonts/test_fonts.txt quill_test_fonts REGEX "^/")
file(MAKE_DIRECTORY ${QUILL_TEST_FONT_FILES})
set(quill_test_font_copies)
foreach(font IN LISTS quill_test_fonts)
    if(NOT EXISTS ${font})
        message(FATAL_ERROR "${font} is missing: scripts/setup --tests installs the tests' fonts")
    endif()
    get_filename_component(font_name ${font} NAME)
    file(COPY_FILE ${font} ${QUILL_TEST_FONT_FILES}/${font_name} ONLY_IF_DIFFERENT)
    list(APPEND quill_test_font_copies ${QUILL_TEST_FONT_FILES}/${font_name})
endforeach()
# A font an earlier list named goes.
file(GLOB quill_font_folder ${QUILL_TEST_FONT_FILES}/*)
foreach(file IN LISTS quill_font_folder)
    if(NOT file IN_LIST quill_test_font_copies)
        file(REMOVE ${file})
    endif()
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/tests/fonts/fonts.conf.in ${QUILL_TEST_FONTCONFIG} @ONLY)

function(quill_add_test)
    cmake_parse_arguments(T "QT" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS})
    if(T_QT)
        target_link_libraries(${T_NAME} PRIVATE Qt6::Test)
        add_test(NAME ${T_NAME} COMMAND ${T_NAME} ${QUILL_QTEST_OUTPUT})
        set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 120
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}-config;FONTCONFIG_FILE=${QUILL_TEST_FONTCONFIG}")
    else()
        target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main)
        gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 60)
    endif()
endfunction()
