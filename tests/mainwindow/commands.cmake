oriel_core_test(task_command_tests ${CMAKE_CURRENT_LIST_DIR}/TaskCommandsTest.cpp)
oriel_core_test(task_lists_tests ${CMAKE_CURRENT_LIST_DIR}/TaskListsTest.cpp)
oriel_core_test(task_lists_files_tests ${CMAKE_CURRENT_LIST_DIR}/TaskListsFilesTest.cpp)
