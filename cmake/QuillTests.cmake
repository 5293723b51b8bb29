# quill_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [QT])
# Builds one test executable and registers it with CTest. QT marks a widget
# test: it runs on the offscreen platform with a private configuration folder.
# QtTest on Windows logs through OutputDebugString unless told to write to
# standard output.
if(WIN32)
    set(QUILL_QTEST_OUTPUT -o -,txt)
endif()

function(quill_add_test)
    cmake_parse_arguments(T "QT" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS})
    if(T_QT)
        target_link_libraries(${T_NAME} PRIVATE Qt6::Test)
        add_test(NAME ${T_NAME} COMMAND ${T_NAME} ${QUILL_QTEST_OUTPUT})
        set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 120
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}-config")
    else()
        target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main)
        gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 60)
    endif()
endfunction()
