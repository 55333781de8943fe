oriel_core_test(outlook_import_tests ${CMAKE_CURRENT_LIST_DIR}/OutlookImportTest.cpp)
oriel_ui_test(outlook_import_ui_tests ${CMAKE_CURRENT_LIST_DIR}/TfrmOutlookImportTest.cpp)
