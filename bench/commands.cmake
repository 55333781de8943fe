# What the user's commands cost the window, and the program's memory after edits.
add_executable(bench_commands ${CMAKE_CURRENT_LIST_DIR}/bench_commands.cpp)
target_link_libraries(bench_commands PRIVATE oriel_bench_support oriel_ui benchmark::benchmark)
# The exit's figure runs the program itself.
add_dependencies(bench_commands oriel)
