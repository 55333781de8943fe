oriel_core_test(mainwindow_core_tests ${CMAKE_CURRENT_LIST_DIR}/EndOfRunSavesTest.cpp
                ${CMAKE_CURRENT_LIST_DIR}/ListSortTest.cpp)
oriel_ui_test(mainwindow_window_tests ${CMAKE_CURRENT_LIST_DIR}/SingleInstanceTest.cpp
              ${CMAKE_CURRENT_LIST_DIR}/TaskListDelegateTest.cpp
              ${CMAKE_CURRENT_LIST_DIR}/TerminationSignalsTest.cpp)
