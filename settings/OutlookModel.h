#pragma once

#include "settings/ICalendar.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

// The part of Outlook's object model that the import walks, over calendars exported as
// iCalendar: the application is opened on a source (an .ics file or a folder of them), its
// "MAPI" namespace holds one top-level folder, and every calendar file gives that folder one
// subfolder of appointments and one of tasks, for the kinds it holds. Indexes are 1-based, as
// in Outlook; a call Outlook would refuse throws OutlookError.
class OutlookError : public std::runtime_error
{
public:
    explicit OutlookError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// A property that cannot be read is empty, as reading it through automation would fail.
class OutlookItem
{
public:
    explicit OutlookItem(ICalendarComponent component)
        : m_c(std::move(component))
    {
    }

    bool isAppointment() const { return m_c.kind == ICalendarComponent::Kind::Event; }

    std::optional<QDateTime> Start() const;
    std::optional<QString> Subject() const { return m_c.summary; }
    std::optional<QString> Location() const { return m_c.location; }
    std::optional<QString> Body() const { return m_c.description; }
    // Appointments: 0 no meeting, 1 a meeting, 5 cancelled.
    std::optional<int> MeetingStatus() const;
    std::optional<bool> ReminderSet() const;
    // Tasks: 0 not started, 1 in progress, 2 complete, 4 deferred.
    std::optional<int> Status() const;

    // The whole of what the file gave, for what the object model has no property for.
    const ICalendarComponent &component() const { return m_c; }

    static constexpr int olMeetingCanceled = 5;
    static constexpr int olTaskComplete = 2;

private:
    ICalendarComponent m_c;
};

class OutlookItems
{
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    const OutlookItem &Item(int index) const;
    void add(OutlookItem item) { m_items.push_back(std::move(item)); }

private:
    std::vector<OutlookItem> m_items;
};

class OutlookFolder;

class OutlookFolders
{
public:
    OutlookFolders();
    ~OutlookFolders();
    OutlookFolders(OutlookFolders &&) noexcept;
    OutlookFolders &operator=(OutlookFolders &&) noexcept;

    int Count() const { return static_cast<int>(m_folders.size()); }
    OutlookFolder &GetFirst() const;
    OutlookFolder &Folders(int index) const;
    OutlookFolder &add(std::unique_ptr<OutlookFolder> folder);

private:
    std::vector<std::unique_ptr<OutlookFolder>> m_folders;
};

class OutlookFolder
{
public:
    static constexpr int olAppointmentItem = 1;
    static constexpr int olTaskItem = 3;
    static constexpr int olMailItem = 0;

    OutlookFolder(QString name, int defaultItemType)
        : m_name(std::move(name))
        , m_defaultItemType(defaultItemType)
    {
    }

    const QString &Name() const { return m_name; }
    int DefaultItemType() const { return m_defaultItemType; }
    OutlookItems &Items() { return m_items; }
    const OutlookItems &Items() const { return m_items; }
    OutlookFolders &Folders() { return m_folders; }
    const OutlookFolders &Folders() const { return m_folders; }

private:
    QString m_name;
    int m_defaultItemType;
    OutlookItems m_items;
    OutlookFolders m_folders;
};

class OutlookNamespace
{
public:
    OutlookFolders &Folders() { return m_folders; }

private:
    OutlookFolders m_folders;
};

class OutlookApplication
{
public:
    // Reads the whole source: every .ics file of a folder (by name), or the one file. Throws
    // OutlookError, with the file and the fault, when the source or one of its files cannot be
    // read.
    explicit OutlookApplication(const QString &source);

    // Only "MAPI" is known.
    OutlookNamespace &GetNamespace(const QString &type);

    // The .ics files of a source, in the order they become folders.
    static QStringList calendarFiles(const QString &source);

private:
    OutlookNamespace m_mapi;
};
