#pragma once

#include <QHash>
#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QAction;
class QToolButton;
class QWidget;

// The commands of a window described once, as data: every menu, menu item, tool button and
// separator with its name, text, shortcuts, icon, hint and handler, in the order shown. The
// table builds them into the containers the window registered (menu bar, menus, tool bars,
// the tray menu, context menus). A command without a handler is shown disabled until the part
// providing it connects it by name; connecting a name the table does not hold is a fault of
// the program and stops it at once, so a misspelt name cannot go unnoticed.
class CommandTable : public QObject
{
    Q_OBJECT
public:
    enum class Kind { Menu, Item, Tool, Separator };

    struct Entry
    {
        Kind kind = Kind::Item;
        // Object name of the menu or tool bar it goes in; empty for the menu bar.
        QString container;
        // Object name of the item, tool button or menu (separators may go without).
        QString name;
        // The menu text; for a tool button, its hint.
        QString text;
        QList<QKeySequence> keys;
        QIcon icon;
        // Empty: the part that provides the command connects it later (connect()).
        std::function<void()> handler;
        // The part that provides the command is still to come: it stays disabled.
        bool planned = false;
    };

    // owner holds the actions, so that their shortcuts work while the menus are closed.
    explicit CommandTable(QWidget *owner);

    void addContainer(const QString &name, QWidget *container);
    void build(const std::vector<Entry> &entries);
    // An action made elsewhere (the calendars' own) joins the table under its object name.
    void adopt(QAction *action);

    // Enables the menu item or tool button of that name and connects it to the handler.
    void connect(const QString &name, const std::function<void()> &handler);

    QAction *action(const QString &name) const { return m_actions.value(name); }
    QToolButton *tool(const QString &name) const { return m_tools.value(name); }
    QWidget *container(const QString &name) const { return m_containers.value(name); }
    // Tool buttons show their hints, or none.
    void setHints(bool on);

    // For the check that the table and the wiring agree: the entries with no handler yet, and
    // the planned ones that have one.
    QStringList unconnected() const;
    QStringList connectedButPlanned() const;
    const QStringList &planned() const { return m_planned; }

private:
    QWidget *m_owner;
    QHash<QString, QWidget *> m_containers;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QToolButton *> m_tools;
    QHash<QString, bool> m_connected; // by name, for every item and tool button
    QStringList m_planned;
    QList<QToolButton *> m_hinted;
};
