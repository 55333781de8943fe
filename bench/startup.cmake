add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp
               ${CMAKE_CURRENT_LIST_DIR}/bench_main.cpp)
target_link_libraries(bench_startup PRIVATE oriel_bench_support benchmark::benchmark)
# The floor of a window: a bare Qt main window shown and painted.
add_executable(bare_window ${CMAKE_CURRENT_LIST_DIR}/bare_window.cpp)
target_link_libraries(bare_window PRIVATE Qt6::Widgets)
add_dependencies(bench_startup oriel bare_window)
