# The charts window over a 100,000-task store.
add_executable(bench_charts ${CMAKE_CURRENT_LIST_DIR}/bench_charts.cpp)
target_link_libraries(bench_charts PRIVATE oriel_bench_support oriel_ui benchmark::benchmark)
