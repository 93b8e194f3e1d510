#pragma once

// Answers the next modal window of a kind in a window test, the way a user would once it is up.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

namespace zepo::test {

/// Runs act on the next modal window of kind T (and, when given, with objectName name) once it
/// is up, looked for at each turn of the event loop for a bounded number of turns.
template <typename T>
void whenModalAppears(std::function<void(T&)> act, QString name = {}) {
    auto* timer = new QTimer;
    auto turns = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act, turns, name] {
        auto* modal = dynamic_cast<T*>(QApplication::activeModalWidget());
        if (modal && (name.isEmpty() || modal->objectName() == name)) {
            timer->stop();
            timer->deleteLater();
            act(*modal);
        } else if (++*turns > 2000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window appeared";
        }
    });
    timer->start(1);
}

}  // namespace zepo::test
