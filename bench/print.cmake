# Archives and printing over a 100,000-task store.
add_executable(archive_restore ${CMAKE_CURRENT_LIST_DIR}/archive_restore.cpp)
target_link_libraries(archive_restore PRIVATE oriel_core)
add_executable(bench_print ${CMAKE_CURRENT_LIST_DIR}/bench_print.cpp)
target_link_libraries(bench_print PRIVATE oriel_bench_support oriel_ui benchmark::benchmark)
add_dependencies(bench_print floor_parse floor_writefsync archive_restore)
