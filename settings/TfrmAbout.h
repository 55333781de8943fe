#pragma once

#include "platform/AppContext.h"

#include <QDialog>

class ClockFace;
class QLabel;
class QTimer;

// "How to contact us": the version, where the program and its data live, two clocks, the
// maker's details and the way to the version check.
class TfrmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAbout(const AppContext &context, QWidget *parent = nullptr);

    static void About1Click(const AppContext &context, QWidget *parent);

private:
    void tick();
    void lblLinkClick();

    const AppContext &m_context;
    ClockFace *m_clock1 = nullptr;
    ClockFace *m_clock2 = nullptr;
    QTimer *m_timer = nullptr;
};
