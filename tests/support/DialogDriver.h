#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// What a dialog that the action leaves open means.
enum class LeftOpen { Cancel, Fails };

// Drives a dialog that the code under test opens modally: once a dialog of type D is the
// active modal window, act(d) runs inside its event loop. A dialog that never appears fails
// the test (and whatever else is open is cancelled); one that the action leaves open is
// cancelled, so the test cannot hang.
template<typename D>
void whenModal(std::function<void(D *)> act, LeftOpen leftOpen = LeftOpen::Cancel,
               int attemptsLeft = 300, int delay = 0)
{
    QTimer::singleShot(delay, qApp, [act = std::move(act), leftOpen, attemptsLeft] {
        auto *d = qobject_cast<D *>(QApplication::activeModalWidget());
        if (!d) {
            if (attemptsLeft > 0) {
                whenModal<D>(act, leftOpen, attemptsLeft - 1, 5);
                return;
            }
            ADD_FAILURE() << "the expected dialog " << D::staticMetaObject.className()
                          << " never opened";
            if (auto *other = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                other->reject();
            return;
        }
        act(d);
        if (d->isVisible() && QApplication::activeModalWidget() == d) {
            if (leftOpen == LeftOpen::Fails)
                ADD_FAILURE() << D::staticMetaObject.className() << " was left open";
            d->reject();
        }
    });
}
