#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// Drives a dialog that the code under test opens modally: once a dialog of type D is the
// active modal window, act(d) runs inside its event loop. A dialog that never appears fails
// the test; one that the action leaves open is rejected, so the test cannot hang.
template<typename D>
void whenModal(std::function<void(D *)> act, int attemptsLeft = 200, int delay = 0)
{
    QTimer::singleShot(delay, [act, attemptsLeft] {
        auto *d = qobject_cast<D *>(QApplication::activeModalWidget());
        if (!d) {
            if (attemptsLeft > 0)
                whenModal<D>(act, attemptsLeft - 1, 5);
            else
                ADD_FAILURE() << "the expected dialog did not open";
            return;
        }
        act(d);
        if (d->isVisible() && QApplication::activeModalWidget() == d)
            d->reject();
    });
}
