/*
 * Turns iCalendar files into a tree that is walked like Outlook's: application, namespace, one top
 * folder, then subfolders of items. The OutlookApplication constructor reads every file and builds
 * the whole tree, so later calls only look things up in memory. Items hold their parsed component
 * and work out status values from it on request. Bad sources, indexes and namespace names surface
 * as OutlookError.
 */
#include "OutlookModel.h"

#include <QDir>
#include <QFileInfo>

std::optional<QDateTime> OutlookItem::Start() const
{
    if (!isAppointment())
        return std::nullopt;
    return m_c.start;
}

std::optional<int> OutlookItem::MeetingStatus() const
{
    if (!isAppointment())
        return std::nullopt;
    // Cancellation is tested first, so a cancelled event with an organizer gives 5, not 1.
    if (m_c.status == ICalendarComponent::Status::Cancelled)
        return olMeetingCanceled;
    return m_c.hasOrganizer ? 1 : 0;
}

std::optional<bool> OutlookItem::ReminderSet() const
{
    if (!isAppointment())
        return std::nullopt;
    return m_c.hasAlarm;
}

std::optional<int> OutlookItem::Status() const
{
    if (isAppointment())
        return std::nullopt;
    using S = ICalendarComponent::Status;
    // The completed mark outweighs any status but cancelled: a task in process that carries it
    // gives 2, a cancelled one gives 4.
    if (m_c.status == S::Completed || (m_c.status != S::Cancelled && m_c.completedMark))
        return olTaskComplete;
    if (m_c.status == S::InProcess)
        return 1;
    if (m_c.status == S::Cancelled)
        return 4;
    return 0;
}

const OutlookItem &OutlookItems::Item(int index) const
{
    // With three items, indexes 1 to 3 are valid and 0 or 4 throws.
    if (index < 1 || index > Count())
        throw OutlookError(QStringLiteral("Array index out of bounds"));
    return m_items[index - 1];
}

// Defaulted here because destroying the vector's folders needs the complete OutlookFolder, which
// the header has only declared at that point.
OutlookFolders::OutlookFolders() = default;
OutlookFolders::~OutlookFolders() = default;
OutlookFolders::OutlookFolders(OutlookFolders &&) noexcept = default;
OutlookFolders &OutlookFolders::operator=(OutlookFolders &&) noexcept = default;

OutlookFolder &OutlookFolders::GetFirst() const
{
    return Folders(1);
}

OutlookFolder &OutlookFolders::Folders(int index) const
{
    if (index < 1 || index > Count())
        throw OutlookError(QStringLiteral("Array index out of bounds"));
    return *m_folders[index - 1];
}

// Each folder has its own allocation, so the returned reference stays good when more folders are
// added. The pointer must not be null.
OutlookFolder &OutlookFolders::add(std::unique_ptr<OutlookFolder> folder)
{
    m_folders.push_back(std::move(folder));
    return *m_folders.back();
}

QStringList OutlookApplication::calendarFiles(const QString &source)
{
    const QFileInfo info(source);
    if (!info.isDir())
        return {source};
    QStringList files;
    const QFileInfoList entries
        = QDir(source).entryInfoList({QStringLiteral("*.ics"), QStringLiteral("*.ICS")},
                                     QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &entry : entries)
        files << entry.filePath();
    files.removeDuplicates();
    return files;
}

OutlookApplication::OutlookApplication(const QString &source)
{
    const QFileInfo info(source);
    if (source.trimmed().isEmpty() || !info.exists())
        throw OutlookError(QStringLiteral("%1 does not exist.").arg(source));
    // A pipe or a device would be read without end.
    if (!info.isDir() && !info.isFile())
        throw OutlookError(QStringLiteral("%1 is not a calendar file.").arg(source));
    auto top = std::make_unique<OutlookFolder>(info.fileName(), OutlookFolder::olMailItem);
    for (const QString &path : calendarFiles(source)) {
        std::vector<ICalendarComponent> components;
        // One unreadable file fails the whole source: the exception leaves before the tree reaches
        // m_mapi.
        try {
            components = ICalendar::readFile(path);
        } catch (const ICalendarError &e) {
            throw OutlookError(e.message());
        }
        const QString name = QFileInfo(path).completeBaseName();
        auto events = std::make_unique<OutlookFolder>(name, OutlookFolder::olAppointmentItem);
        auto tasks = std::make_unique<OutlookFolder>(name, OutlookFolder::olTaskItem);
        for (ICalendarComponent &c : components) {
            // A changed occurrence belongs to a series, which is taken once, at its start.
            if (c.isOccurrence)
                continue;
            (c.kind == ICalendarComponent::Kind::Event ? events : tasks)
                ->Items()
                .add(OutlookItem(std::move(c)));
        }
        // A kind with no items gets no folder. Both folders carry the file's base name, so only
        // the item type tells them apart.
        if (events->Items().Count() > 0)
            top->Folders().add(std::move(events));
        if (tasks->Items().Count() > 0)
            top->Folders().add(std::move(tasks));
    }
    m_mapi.Folders().add(std::move(top));
}

// The result refers into this object and is good only as long as the object lives.
OutlookNamespace &OutlookApplication::GetNamespace(const QString &type)
{
    if (type != u"MAPI")
        throw OutlookError(QStringLiteral("Unknown namespace ") + type);
    return m_mapi;
}
