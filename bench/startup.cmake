add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp
               ${CMAKE_CURRENT_LIST_DIR}/bench_main.cpp)
target_link_libraries(bench_startup PRIVATE oriel_bench_support benchmark::benchmark)
add_dependencies(bench_startup oriel)
