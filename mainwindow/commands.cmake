# The task commands of the two lists.
target_sources(oriel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TaskCommands.cpp ${CMAKE_CURRENT_LIST_DIR}/TaskCommands.h
    ${CMAKE_CURRENT_LIST_DIR}/TaskLists.cpp ${CMAKE_CURRENT_LIST_DIR}/TaskLists.h
    ${CMAKE_CURRENT_LIST_DIR}/TaskListsFiles.cpp)
