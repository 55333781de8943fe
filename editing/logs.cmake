# The completed-tasks log, the category list editor, the abbreviations and the notes memo.
target_sources(oriel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AbbreviationExpander.cpp ${CMAKE_CURRENT_LIST_DIR}/AbbreviationExpander.h
    ${CMAKE_CURRENT_LIST_DIR}/Abbreviations.cpp ${CMAKE_CURRENT_LIST_DIR}/Abbreviations.h
    ${CMAKE_CURRENT_LIST_DIR}/Categories.cpp ${CMAKE_CURRENT_LIST_DIR}/Categories.h
    ${CMAKE_CURRENT_LIST_DIR}/CompletedLog.cpp ${CMAKE_CURRENT_LIST_DIR}/CompletedLog.h)
target_sources(oriel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TfrmAbbreviation.cpp ${CMAKE_CURRENT_LIST_DIR}/TfrmAbbreviation.h
    ${CMAKE_CURRENT_LIST_DIR}/TfrmComplete.cpp ${CMAKE_CURRENT_LIST_DIR}/TfrmComplete.h
    ${CMAKE_CURRENT_LIST_DIR}/TfrmEditAbbreviation.cpp ${CMAKE_CURRENT_LIST_DIR}/TfrmEditAbbreviation.h
    ${CMAKE_CURRENT_LIST_DIR}/TfrmListBox.cpp ${CMAKE_CURRENT_LIST_DIR}/TfrmListBox.h
    ${CMAKE_CURRENT_LIST_DIR}/TpopDBRichEdit.cpp ${CMAKE_CURRENT_LIST_DIR}/TpopDBRichEdit.h)
