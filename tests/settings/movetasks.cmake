oriel_core_test(movetasks_tests ${CMAKE_CURRENT_LIST_DIR}/MoveTasksTest.cpp)
oriel_ui_test(movetasks_ui_tests ${CMAKE_CURRENT_LIST_DIR}/TfrmMoveTasksTest.cpp)
