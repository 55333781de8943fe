# Showing a note of any size in the notes memo.
add_executable(bench_memo ${CMAKE_CURRENT_LIST_DIR}/bench_memo.cpp)
target_link_libraries(bench_memo PRIVATE oriel_bench_support oriel_ui benchmark::benchmark)
