add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp)
target_link_libraries(bench_startup PRIVATE oriel_bench_support benchmark::benchmark)
add_dependencies(bench_startup oriel)
