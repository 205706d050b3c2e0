#pragma once

#include <QObject>

class QApplication;

namespace jxc {

// The file lists of the dialogs Qt makes by itself (the print dialog's box for an output file
// and its "..." dialog) name kinds and icons as FileDialog does, from file names alone, and
// change no file: each window gets it as it shows, before its lists are filled. Installed once
// on the application, which it also keeps from the desktop's dialogs, whose lists read the
// files as well:
//
//     FileListGuard::install(app);
class FileListGuard : public QObject {
public:
    using QObject::QObject;

    static void install(QApplication &app);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace jxc
