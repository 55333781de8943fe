target_sources(oriel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/MoveTasks.cpp ${CMAKE_CURRENT_LIST_DIR}/MoveTasks.h)
target_sources(oriel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TfrmMoveTasks.cpp ${CMAKE_CURRENT_LIST_DIR}/TfrmMoveTasks.h)
