# The four month calendars: the logic in the core, the controls in the windows library.
target_sources(oriel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CalendarMarks.cpp ${CMAKE_CURRENT_LIST_DIR}/CalendarMarks.h
    ${CMAKE_CURRENT_LIST_DIR}/PopupSummaryText.cpp ${CMAKE_CURRENT_LIST_DIR}/PopupSummaryText.h
    ${CMAKE_CURRENT_LIST_DIR}/PopupTracker.cpp ${CMAKE_CURRENT_LIST_DIR}/PopupTracker.h
    ${CMAKE_CURRENT_LIST_DIR}/RowDrag.h)
target_sources(oriel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CalendarPanel.cpp ${CMAKE_CURRENT_LIST_DIR}/CalendarPanel.h
    ${CMAKE_CURRENT_LIST_DIR}/PopupSummary.cpp ${CMAKE_CURRENT_LIST_DIR}/PopupSummary.h)
