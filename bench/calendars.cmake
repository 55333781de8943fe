# Redrawing the four month calendars over a 100,000-task store.
add_executable(bench_calendars ${CMAKE_CURRENT_LIST_DIR}/bench_calendars.cpp)
target_link_libraries(bench_calendars PRIVATE oriel_bench_support oriel_ui benchmark::benchmark)
