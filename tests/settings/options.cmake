oriel_core_test(options_core_tests
    ${CMAKE_CURRENT_LIST_DIR}/OptionsTest.cpp)
