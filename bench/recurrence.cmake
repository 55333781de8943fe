add_executable(bench_recurrence ${CMAKE_CURRENT_LIST_DIR}/bench_recurrence.cpp
               ${CMAKE_CURRENT_LIST_DIR}/bench_main.cpp)
target_link_libraries(bench_recurrence PRIVATE oriel_bench_support benchmark::benchmark)
