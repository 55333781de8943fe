target_sources(oriel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TextSearch.cpp ${CMAKE_CURRENT_LIST_DIR}/TextSearch.h)
target_sources(oriel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FindCommand.cpp ${CMAKE_CURRENT_LIST_DIR}/FindCommand.h
    ${CMAKE_CURRENT_LIST_DIR}/TfrmFind.cpp ${CMAKE_CURRENT_LIST_DIR}/TfrmFind.h)
