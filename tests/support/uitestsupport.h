#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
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

// A message box as the operator saw it.
struct SeenMessage {
    bool seen = false;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Records the next modal window into `out` when it is a message box, and closes it. `out` must
// outlive the box.
inline void recordNextMessage(SeenMessage &out, QWidget *besides = nullptr)
{
    onNextModal(
        [&out](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                out.seen = true;
                out.text = box->text();
                out.icon = box->icon();
            }
            modal->close();
        },
        besides);
}

} // namespace jxc::test
