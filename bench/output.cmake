# The year view and the web calendar publisher over a 100,000-task store.
add_executable(bench_output ${CMAKE_CURRENT_LIST_DIR}/bench_output.cpp)
target_link_libraries(bench_output PRIVATE oriel_bench_support oriel_ui benchmark::benchmark)
