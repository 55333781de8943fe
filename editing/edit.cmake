# The task dialog, the time picker, the reschedule dialog and the spelling check.
find_package(PkgConfig REQUIRED)
pkg_check_modules(HUNSPELL REQUIRED IMPORTED_TARGET GLOBAL hunspell)

target_sources(oriel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AnnualRepeat.cpp ${CMAKE_CURRENT_LIST_DIR}/AnnualRepeat.h
    ${CMAKE_CURRENT_LIST_DIR}/EditRequest.cpp ${CMAKE_CURRENT_LIST_DIR}/EditRequest.h
    ${CMAKE_CURRENT_LIST_DIR}/SpellChecker.cpp ${CMAKE_CURRENT_LIST_DIR}/SpellChecker.h
    ${CMAKE_CURRENT_LIST_DIR}/TimeBar.cpp ${CMAKE_CURRENT_LIST_DIR}/TimeBar.h)
target_link_libraries(oriel_core PUBLIC PkgConfig::HUNSPELL)

target_sources(oriel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ClockFace.cpp ${CMAKE_CURRENT_LIST_DIR}/ClockFace.h
    ${CMAKE_CURRENT_LIST_DIR}/DateEdit.cpp ${CMAKE_CURRENT_LIST_DIR}/DateEdit.h
    ${CMAKE_CURRENT_LIST_DIR}/DateTimeTyping.cpp ${CMAKE_CURRENT_LIST_DIR}/DateTimeTyping.h
    ${CMAKE_CURRENT_LIST_DIR}/EditLook.cpp ${CMAKE_CURRENT_LIST_DIR}/EditLook.h
    ${CMAKE_CURRENT_LIST_DIR}/NotesMemo.cpp ${CMAKE_CURRENT_LIST_DIR}/NotesMemo.h
    ${CMAKE_CURRENT_LIST_DIR}/TfrmEdit.cpp ${CMAKE_CURRENT_LIST_DIR}/TfrmEdit.h
    ${CMAKE_CURRENT_LIST_DIR}/TfrmReschedule.cpp ${CMAKE_CURRENT_LIST_DIR}/TfrmReschedule.h
    ${CMAKE_CURRENT_LIST_DIR}/TfrmSpell.cpp ${CMAKE_CURRENT_LIST_DIR}/TfrmSpell.h
    ${CMAKE_CURRENT_LIST_DIR}/TfrmTimePopup.cpp ${CMAKE_CURRENT_LIST_DIR}/TfrmTimePopup.h
    ${CMAKE_CURRENT_LIST_DIR}/TimeEdit.cpp ${CMAKE_CURRENT_LIST_DIR}/TimeEdit.h
    ${CMAKE_CURRENT_LIST_DIR}/TimeBarPicture.cpp ${CMAKE_CURRENT_LIST_DIR}/TimeBarPicture.h
    ${CMAKE_CURRENT_LIST_DIR}/TimeMarker.cpp ${CMAKE_CURRENT_LIST_DIR}/TimeMarker.h)
