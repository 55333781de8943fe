# The main window's own parts: lists, memo, titles, icons, help, and the start-up helpers of
# the program.
target_sources(oriel_core PRIVATE
    EndOfRunSaves.cpp EndOfRunSaves.h
    FinalSave.cpp FinalSave.h
    ListSort.cpp ListSort.h
    ListTitles.cpp ListTitles.h
    VersionReminder.cpp VersionReminder.h
    RowDrag.h
    ${PROJECT_SOURCE_DIR}/app/StartupGate.cpp ${PROJECT_SOURCE_DIR}/app/StartupGate.h)
target_sources(oriel_ui PRIVATE
    ArrowKeys.cpp ArrowKeys.h
    CommandTable.cpp CommandTable.h
    FilterCommand.cpp FilterCommand.h
    MainCommandTable.cpp MainCommandTable.h
    MainIcons.cpp MainIcons.h
    MainInput.cpp MainInput.h
    MainLayout.cpp MainLayout.h
    MainListViews.cpp MainListViews.h
    MainLook.cpp MainLook.h
    MainPanels.cpp MainPanels.h
    MainTray.cpp MainTray.h
    NotesMemo.cpp NotesMemo.h
    PartCommands.cpp PartCommands.h
    PartWindows.cpp PartWindows.h
    LinkMemo.cpp LinkMemo.h
    ListCommands.cpp ListCommands.h
    TaskListDelegate.cpp TaskListDelegate.h
    TaskListView.cpp TaskListView.h
    TitleRow.cpp TitleRow.h
    TfrmHelp.cpp TfrmHelp.h help.qrc
    TfrmMainCommands.cpp
    ${PROJECT_SOURCE_DIR}/app/SingleInstance.cpp ${PROJECT_SOURCE_DIR}/app/SingleInstance.h
    ${PROJECT_SOURCE_DIR}/app/TerminationSignals.cpp ${PROJECT_SOURCE_DIR}/app/TerminationSignals.h)
