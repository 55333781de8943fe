oriel_core_test(version_check_tests ${CMAKE_CURRENT_LIST_DIR}/VersionCheckTest.cpp)
oriel_ui_test(version_check_ui_tests ${CMAKE_CURRENT_LIST_DIR}/TfrmVersionCheckTest.cpp)
oriel_ui_test(settings_commands_tests ${CMAKE_CURRENT_LIST_DIR}/SettingsCommandsTest.cpp)
