target_sources(oriel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Options.cpp ${CMAKE_CURRENT_LIST_DIR}/Options.h
    ${CMAKE_CURRENT_LIST_DIR}/Autostart.cpp ${CMAKE_CURRENT_LIST_DIR}/Autostart.h)
