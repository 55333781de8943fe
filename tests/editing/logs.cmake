oriel_core_test(editing_logs_core_tests
    ${CMAKE_CURRENT_LIST_DIR}/AbbreviationExpanderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CompletedLogTest.cpp)
