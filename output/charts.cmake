# The task charts: the counting in the core, the windows over Qt Charts.
target_sources(oriel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ChartCounts.cpp ${CMAKE_CURRENT_LIST_DIR}/ChartCounts.h
    ${CMAKE_CURRENT_LIST_DIR}/ChartRange.cpp ${CMAKE_CURRENT_LIST_DIR}/ChartRange.h
    ${CMAKE_CURRENT_LIST_DIR}/CategoryTableModel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CategoryTableModel.h)
target_sources(oriel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ChartView.cpp ${CMAKE_CURRENT_LIST_DIR}/ChartView.h
    ${CMAKE_CURRENT_LIST_DIR}/TfrmChart.cpp ${CMAKE_CURRENT_LIST_DIR}/TfrmChart.h
    ${CMAKE_CURRENT_LIST_DIR}/TfrmSelectDateRange.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TfrmSelectDateRange.h)
