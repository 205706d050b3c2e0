#pragma once

// The operator's ways of deleting, renaming, moving or making a file in a file dialog, tried on
// what the dialog lists, and whether another program still sees what is saved in the database
// afterwards: the tests of the program's file dialogs (the picture chooser, the PDF file's,
// 添加报表's) and of Qt's own share them.

#include "commands/commandrun.h"
#include "support/testsupport.h"
#include "support/uitestsupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QContextMenuEvent>
#include <QDirIterator>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

namespace jxc::test {

// Every name below `folder`, hidden ones included, with its path from there: to show that
// nothing there changed.
inline QStringList namesBelow(const QString &folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names.append(QDir(folder).relativeFilePath(it.next()));
    names.sort();
    return names;
}

namespace filedialogchecks {

// `path` dragged with `action` and let go onto the item `onto` of `view`, as the view hands a drop
// to its list (a drag within the dialog's own list reaches it only so).
inline void dropOnto(QAbstractItemView *view, const QModelIndex &onto, const QString &path, Qt::DropAction action)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    view->model()->dropMimeData(&data, action, -1, -1, onto);
}

} // namespace filedialogchecks

// Tries in `dialog`, shown (a modal one from inside its loop), every way the operator has to
// change the files and folders `tried` that it lists, in its list and in its detail view: 重命名,
// 删除 and 新建文件夹 of the context menu (each one offered is noted), the keys Delete and F2
// (a name typed into the box F2 opens), the 新建文件夹 button, and a drag of each onto the
// folder `into`, and of each file onto each place of the sidebar, moved, copied or linked, as
// the views hand such a drop to their lists (a drag is moved with the mouse by hand). Every
// question is answered 是. What was offered or changed, in words: empty when nothing was. The
// dialog stays open, on the folder of `tried`.
inline QStringList waysToChangeListedFiles(QFileDialog &dialog, const QStringList &tried, const QString &into)
{
    QStringList found;
    auto *model = dialog.findChild<QFileSystemModel *>();
    if (!model || tried.isEmpty())
        return {QStringLiteral("no file list")};
    const QString folder = QFileInfo(tried.constFirst()).absolutePath();
    dialog.setDirectory(folder);
    dialog.show();
    dialog.activateWindow();
    if (!QTest::qWaitForWindowActive(&dialog))
        return {QStringLiteral("the dialog is not active")};
    // Any question the dialog asks (删除's "Are you sure …") answered 是.
    const ModalAnswers yes({[](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box || !box->button(QMessageBox::Yes))
            return false;
        box->button(QMessageBox::Yes)->click();
        return true;
    }});
    QStringList names = namesBelow(folder);
    const auto noteChanges = [&](const QString &way) {
        QCoreApplication::processEvents();
        const QStringList now = namesBelow(folder);
        if (now != names)
            found.append(way + QStringLiteral(" left ") + now.join(QStringLiteral(", ")));
        names = now;
    };

    if (auto *newFolder = dialog.findChild<QAbstractButton *>(QStringLiteral("newFolderButton"));
        newFolder && newFolder->isVisible() && newFolder->isEnabled()) {
        found.append(QStringLiteral("the 新建文件夹 button is enabled"));
        newFolder->click();
        if (QWidget *box = QApplication::focusWidget())
            QTest::keyClick(box, Qt::Key_Return);
        noteChanges(QStringLiteral("the 新建文件夹 button"));
    }

    for (const QFileDialog::ViewMode mode : {QFileDialog::List, QFileDialog::Detail}) {
        dialog.setViewMode(mode);
        auto *view = dialog.findChild<QAbstractItemView *>(mode == QFileDialog::Detail ? QStringLiteral("treeView")
                                                                                       : QStringLiteral("listView"));
        if (!view || view->model() != model)
            return {QStringLiteral("no view of the file list")};
        for (const QString &path : tried) {
            const QString way = QFileInfo(path).fileName() +
                                (mode == QFileDialog::Detail ? QStringLiteral(" (detail) ") : QStringLiteral(" "));
            QModelIndex at;
            const auto shown = [&] {
                at = model->index(path);
                if (!at.isValid())
                    return false;
                view->scrollTo(at);
                return !view->visualRect(at).isEmpty();
            };
            if (!QFileInfo(path).exists() || !QTest::qWaitFor(shown, 30000)) {
                found.append(way + QStringLiteral("is not listed"));
                continue;
            }
            view->setFocus();
            view->setCurrentIndex(at);

            // The menu runs a loop of its own: looked at, and closed, from inside it.
            bool looked = false;
            QTimer::singleShot(0, view, [&] {
                looked = true;
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                if (!menu) {
                    found.append(way + QStringLiteral("shows no context menu"));
                    return;
                }
                for (QAction *action : menu->actions())
                    if (action->isVisible() && action->isEnabled() &&
                        QStringList{QStringLiteral("qt_rename_action"), QStringLiteral("qt_delete_action"),
                                    QStringLiteral("qt_new_folder_action")}
                            .contains(action->objectName()))
                        found.append(way + QStringLiteral("context menu offers ") + action->text());
                menu->close();
            });
            const QPoint middle = view->visualRect(at).center();
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, middle, view->viewport()->mapToGlobal(middle));
            QApplication::sendEvent(view->viewport(), &menuEvent);
            if (!QTest::qWaitFor([&] { return looked; }))
                found.append(way + QStringLiteral("shows no context menu"));

            // The menu took the keys: back to the list, as a click into it does.
            dialog.activateWindow();
            if (!QTest::qWaitForWindowActive(&dialog))
                found.append(way + QStringLiteral("the dialog is not active"));
            view->setFocus();
            QTest::keyClick(view, Qt::Key_Delete);
            noteChanges(way + QStringLiteral("Delete"));

            if (QFileInfo(path).exists() && QTest::qWaitFor(shown, 30000)) {
                view->setCurrentIndex(at);
                QTest::keyClick(view, Qt::Key_F2);
                // The box for a new name opens over the list, which it takes the keys from.
                if (auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                    box && view->viewport()->isAncestorOf(box)) {
                    found.append(way + QStringLiteral("F2 opens a box for a new name"));
                    box->setText(box->text() + QStringLiteral(".renamed"));
                    QTest::keyClick(box, Qt::Key_Return);
                }
                noteChanges(way + QStringLiteral("F2"));
            }

            const QModelIndex folderAt = model->index(into);
            auto *sidebar = dialog.findChild<QAbstractItemView *>(QStringLiteral("sidebar"));
            for (const Qt::DropAction action : {Qt::MoveAction, Qt::CopyAction, Qt::LinkAction}) {
                if (path != into && QFileInfo(path).exists() && folderAt.isValid()) {
                    filedialogchecks::dropOnto(view, folderAt, path, action);
                    noteChanges(way + QStringLiteral("dropped onto ") + QFileInfo(into).fileName());
                }
                // Not a folder: one dropped there becomes a place of the sidebar, which Qt keeps in
                // the user's settings for every later dialog.
                for (int row = 0; sidebar && row < sidebar->model()->rowCount() && QFileInfo(path).isFile(); ++row) {
                    filedialogchecks::dropOnto(sidebar, sidebar->model()->index(row, 0), path, action);
                    noteChanges(way + QStringLiteral("dropped onto the sidebar"));
                }
            }
        }
    }
    return found;
}

// Whether another program on the database file `path` sees what it and this program save now,
// through `db`, this program's connection: a cashier added by jxc-cashier, then one added here,
// both listed by jxc-cashier afterwards. Only for a database file.
inline bool anotherProgramSeesWhatIsSaved(Database &db, const QString &path)
{
    const CommandRun added =
        runCommand(QStringLiteral("jxc-cashier"),
                   {path, QStringLiteral("add"), QStringLiteral("91"), QStringLiteral("钱七")}, QString(), "1234\n");
    if (added.exitCode != 0)
        return false;
    db.exec(QStringLiteral("INSERT INTO XSPOS_USER (ID, \"USER\", MM) VALUES (?, ?, ?)"),
            {QStringLiteral("92"), QStringLiteral("赵六"), QString()});
    const CommandRun listed = runCommand(QStringLiteral("jxc-cashier"), {path, QStringLiteral("list")});
    return listed.exitCode == 0 && listed.out.contains(QStringLiteral("钱七")) &&
           listed.out.contains(QStringLiteral("赵六"));
}

} // namespace jxc::test
