# Import from Outlook's exported calendars: the iCalendar reader, the object model over it, the
# import and its dialog.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBICAL REQUIRED IMPORTED_TARGET GLOBAL libical)
target_link_libraries(oriel_core PUBLIC PkgConfig::LIBICAL)
target_sources(oriel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ICalendar.cpp ${CMAKE_CURRENT_LIST_DIR}/ICalendar.h
    ${CMAKE_CURRENT_LIST_DIR}/OutlookModel.cpp ${CMAKE_CURRENT_LIST_DIR}/OutlookModel.h
    ${CMAKE_CURRENT_LIST_DIR}/OutlookImport.cpp ${CMAKE_CURRENT_LIST_DIR}/OutlookImport.h)
target_sources(oriel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TfrmOutlookImport.cpp ${CMAKE_CURRENT_LIST_DIR}/TfrmOutlookImport.h)
