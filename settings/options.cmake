target_sources(oriel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Options.cpp ${CMAKE_CURRENT_LIST_DIR}/Options.h
    ${CMAKE_CURRENT_LIST_DIR}/Autostart.cpp ${CMAKE_CURRENT_LIST_DIR}/Autostart.h)
target_sources(oriel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ColourPanel.cpp ${CMAKE_CURRENT_LIST_DIR}/ColourPanel.h
    ${CMAKE_CURRENT_LIST_DIR}/TfrmColor.cpp ${CMAKE_CURRENT_LIST_DIR}/TfrmColor.h
    ${CMAKE_CURRENT_LIST_DIR}/TfrmOptions.cpp ${CMAKE_CURRENT_LIST_DIR}/TfrmOptions.h)
