#pragma once

#include <QApplication>

class Prompts;

// The program's general error handler: a failure no command caught is shown in a message box
// and the program goes on.
class OrielApplication : public QApplication
{
public:
    OrielApplication(int &argc, char **argv);
    void setPrompts(Prompts *prompts) { m_prompts = prompts; }
    bool notify(QObject *receiver, QEvent *event) override;

private:
    Prompts *m_prompts = nullptr;
};
