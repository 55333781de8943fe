# oriel-cli as whole processes, beside the parse and durable-write floors.
add_executable(bench_cli ${CMAKE_CURRENT_LIST_DIR}/bench_cli.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_main.cpp)
target_link_libraries(bench_cli PRIVATE oriel_bench_support benchmark::benchmark)
add_dependencies(bench_cli floor_parse floor_writefsync oriel-cli)
target_compile_definitions(bench_cli PRIVATE ORIEL_CLI_PROGRAM="$<TARGET_FILE:oriel-cli>")
