# Whole-program flows through the real main window and the dialogs it opens.
oriel_ui_test(main_flow_tests ${CMAKE_CURRENT_LIST_DIR}/MainFlowTest.cpp)
