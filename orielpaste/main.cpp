// The password arrives on standard input, never on the command line where every local user
// could read it.
#include "PasteWindow.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QByteArray input;
    {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly))
            return 1;
        // A password is short; anything longer than this is not one.
        input = in.read(4096);
    }
    if (input.endsWith('\n'))
        input.chop(1);
    if (input.endsWith('\r'))
        input.chop(1);
    if (input.isEmpty())
        return 1;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orielpaste"));
    PasteWindow window(QString::fromUtf8(input));
    input.fill('\0');
    window.show();
    return app.exec();
}
