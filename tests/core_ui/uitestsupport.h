#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace jxc::test {

// Runs `action` on the next modal window that shows up (a message box, a modal window, a
// dialog), from inside its event loop. Gives up after five seconds.
inline void onNextModal(std::function<void(QWidget *)> action, QWidget *besides = nullptr)
{
    auto *timer = new QTimer;
    auto *clock = new QElapsedTimer;
    clock->start();
    QPointer<QWidget> skip(besides);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, action, skip] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != skip && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            action(modal);
        } else if (clock->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            delete clock;
        }
    });
    timer->start(10);
}

} // namespace jxc::test
