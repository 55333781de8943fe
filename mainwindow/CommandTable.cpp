/*
 * Turns a list of entries into menus, actions and tool buttons, and keeps them findable by object
 * name. Containers must be registered with addContainer() before build() runs, and build() adds
 * each menu it makes as a further container for the entries after it. Items and tool buttons start
 * disabled; connect() enables one and attaches its handler, either from build() itself or later by
 * name. m_connected records that state, and the two check lists are drawn from it and from
 * m_planned.
 */
#include "mainwindow/CommandTable.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

CommandTable::CommandTable(QWidget *owner)
    : QObject(owner)
    , m_owner(owner)
{
}

void CommandTable::addContainer(const QString &name, QWidget *container)
{
    m_containers.insert(name, container);
}

void CommandTable::build(const std::vector<Entry> &entries)
{
    // Entries are taken in order, so a menu must stand before the items placed in it: its name
    // becomes a container only once its own entry is built.
    for (const Entry &e : entries) {
        QWidget *in = m_containers.value(e.container);
        if (!in)
            qFatal("Command table: no container \"%s\" for \"%s\"", qPrintable(e.container),
                   qPrintable(e.name));
        // At most one of the three casts succeeds; the non-null pointer tells the branches below
        // what kind of container they fill.
        auto *menu = qobject_cast<QMenu *>(in);
        auto *bar = qobject_cast<QMenuBar *>(in);
        auto *tools = qobject_cast<QToolBar *>(in);
        switch (e.kind) {
        case Kind::Menu: {
            QMenu *sub = menu ? menu->addMenu(e.text) : bar->addMenu(e.text);
            sub->setObjectName(e.name);
            m_containers.insert(e.name, sub);
            break;
        }
        case Kind::Separator: {
            QAction *separator = menu ? menu->addSeparator() : tools->addSeparator();
            // A named separator can be fetched through action(), but it gets no m_connected entry,
            // so connect() rejects its name.
            if (!e.name.isEmpty()) {
                separator->setObjectName(e.name);
                m_actions.insert(e.name, separator);
            }
            break;
        }
        case Kind::Item: {
            auto *a = new QAction(e.text, m_owner);
            a->setObjectName(e.name);
            a->setShortcuts(e.keys);
            if (!e.icon.isNull())
                a->setIcon(e.icon);
            if (menu)
                menu->addAction(a);
            else if (bar)
                bar->addAction(a);
            m_owner->addAction(a); // shortcuts work while the menu bar is hidden
            m_actions.insert(e.name, a);
            a->setEnabled(false);
            m_connected.insert(e.name, false);
            break;
        }
        case Kind::Tool: {
            auto *b = new QToolButton;
            b->setObjectName(e.name);
            b->setIcon(e.icon);
            b->setAutoRaise(true);
            // setHints() can clear the tool tip, so the property keeps the text from which it is
            // restored.
            b->setProperty("hint", e.text);
            b->setToolTip(e.text);
            b->setAccessibleName(e.text);
            b->setEnabled(false);
            tools->addWidget(b);
            m_tools.insert(e.name, b);
            m_hinted << b;
            m_connected.insert(e.name, false);
            break;
        }
        }
        if (e.planned)
            m_planned << e.name;
        // Comes last because connect() looks the name up in the tables filled above.
        if (e.handler)
            connect(e.name, e.handler);
    }
}

void CommandTable::adopt(QAction *action)
{
    m_actions.insert(action->objectName(), action);
}

void CommandTable::connect(const QString &name, const std::function<void()> &handler)
{
    QAction *a = m_actions.value(name);
    QToolButton *b = m_tools.value(name);
    // Adopted actions are entered in m_actions alone, so their names stop the program here as
    // well.
    if (!m_connected.contains(name) || (!a && !b))
        qFatal("Command table: no command \"%s\"", qPrintable(name));
    if (a) {
        a->setEnabled(true);
        QObject::connect(a, &QAction::triggered, this, handler);
    }
    if (b) {
        b->setEnabled(true);
        QObject::connect(b, &QToolButton::clicked, this, handler);
    }
    m_connected[name] = true;
}

void CommandTable::setHints(bool on)
{
    for (QToolButton *button : std::as_const(m_hinted))
        button->setToolTip(on ? button->property("hint").toString() : QString());
}

QStringList CommandTable::unconnected() const
{
    QStringList names;
    for (auto it = m_connected.cbegin(); it != m_connected.cend(); ++it)
        if (!it.value() && !m_planned.contains(it.key()))
            names << it.key();
    // QHash iterates in no fixed order; sorting makes the result repeatable.
    names.sort();
    return names;
}

QStringList CommandTable::connectedButPlanned() const
{
    QStringList names;
    for (const QString &name : m_planned)
        if (m_connected.value(name))
            names << name;
    names.sort();
    return names;
}
