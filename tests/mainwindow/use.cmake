oriel_ui_test(mainwindow_use_tests ${CMAKE_CURRENT_LIST_DIR}/MainWindowUseTest.cpp)
