# The month calendars: their decisions without a display, then the panel offscreen.
oriel_core_test(calendar_logic_tests
    ${CMAKE_CURRENT_LIST_DIR}/CalendarLogicTest.cpp)
oriel_ui_test(calendar_panel_tests
    ${CMAKE_CURRENT_LIST_DIR}/CalendarPanelTest.cpp)
