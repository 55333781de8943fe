target_sources(oriel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/OutputCommands.cpp ${CMAKE_CURRENT_LIST_DIR}/OutputCommands.h
    ${CMAKE_CURRENT_LIST_DIR}/TfrmPrint.cpp ${CMAKE_CURRENT_LIST_DIR}/TfrmPrint.h)
