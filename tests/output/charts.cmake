oriel_core_test(chart_core_tests ${CMAKE_CURRENT_LIST_DIR}/ChartCountsTest.cpp
                ${CMAKE_CURRENT_LIST_DIR}/ChartRangeTest.cpp)
oriel_ui_test(chart_window_tests ${CMAKE_CURRENT_LIST_DIR}/TfrmChartTest.cpp
              ${CMAKE_CURRENT_LIST_DIR}/TfrmSelectDateRangeTest.cpp)
