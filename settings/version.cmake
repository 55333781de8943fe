# The version check, the About window and what they share.
target_sources(oriel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/VersionCheck.cpp ${CMAKE_CURRENT_LIST_DIR}/VersionCheck.h)
target_sources(oriel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/VersionDownload.cpp ${CMAKE_CURRENT_LIST_DIR}/VersionDownload.h
    ${CMAKE_CURRENT_LIST_DIR}/TfrmVersionCheck.cpp ${CMAKE_CURRENT_LIST_DIR}/TfrmVersionCheck.h
    ${CMAKE_CURRENT_LIST_DIR}/TfrmAbout.cpp ${CMAKE_CURRENT_LIST_DIR}/TfrmAbout.h)
