add_executable(bench_import ${CMAKE_CURRENT_LIST_DIR}/bench_import.cpp
               ${CMAKE_CURRENT_LIST_DIR}/bench_main.cpp)
target_link_libraries(bench_import PRIVATE oriel_bench_support benchmark::benchmark)
