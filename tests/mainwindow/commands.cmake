oriel_core_test(task_command_tests ${CMAKE_CURRENT_LIST_DIR}/TaskCommandsTest.cpp)
