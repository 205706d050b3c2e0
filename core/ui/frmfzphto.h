#pragma once

#include <QWidget>

class QLabel;

namespace jxc {

// The full-screen picture viewer: a borderless window covering the screen with the picture
// drawn at its own size from the top-left corner. A click or any key closes it, a modifier alone
// excepted (see ClosingKey).
class FrmfzPhto : public QWidget {
    Q_OBJECT
public:
    explicit FrmfzPhto(QWidget *parent = nullptr);

    // Loads the picture of `path`; a path that names no loadable picture (empty, one blank, a
    // missing or unreadable file) leaves the box empty.
    void setPicturePath(const QString &path);
    // Loads the picture and shows the viewer maximised, without waiting.
    void showPicture(const QString &path);

    QLabel *Picture1 = nullptr;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace jxc
