oriel_core_test(options_core_tests
    ${CMAKE_CURRENT_LIST_DIR}/OptionsTest.cpp)
oriel_ui_test(options_window_tests
    ${CMAKE_CURRENT_LIST_DIR}/TfrmOptionsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TfrmColorTest.cpp)
