oriel_core_test(search_tests ${CMAKE_CURRENT_LIST_DIR}/TextSearchTest.cpp)
oriel_ui_test(search_ui_tests ${CMAKE_CURRENT_LIST_DIR}/TfrmFindTest.cpp)
