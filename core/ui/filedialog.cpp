#include "core/ui/filedialog.h"

#include "core/wholefile.h"

#include <QAbstractItemView>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMimeDatabase>

namespace jxc {

namespace {

// Tells a file's kind and icon from its name. Qt's own provider reads the file when the name
// leaves the kind open; a folder's icon it tells without reading anything, so that is left to it.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo &info) const override
    {
        if (info.isDir())
            return QFileIconProvider::icon(info);
        const QMimeType kind = kindOf(info);
        return QIcon::fromTheme(kind.iconName(), QIcon::fromTheme(kind.genericIconName(), icon(File)));
    }

    QString type(const QFileInfo &info) const override
    {
        // Qt's own word for it is English, which its Chinese translation leaves out.
        if (info.isDir())
            return QStringLiteral("文件夹");
        const QMimeType kind = kindOf(info);
        return kind.comment().isEmpty() ? kind.name() : kind.comment();
    }

private:
    static QMimeType kindOf(const QFileInfo &info)
    {
        return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }
};

// One for every list, kept for the program's life: a list may still ask it while its dialog is
// being destroyed.
NameOnlyIconProvider &nameOnly()
{
    static auto *provider = new NameOnlyIconProvider;
    return *provider;
}

// The folder of `path` when it names a file (or a file to be), else the folder it names, for the
// dialog to open on: resolved by the system, as the dialog takes ".." out of a path as text,
// which past a link to a folder leads elsewhere.
QString folderOf(const QString &path)
{
    if (path.isEmpty())
        return path;
    const QFileInfo info(path);
    return info.isDir() ? info.canonicalFilePath() : systemFolder(path);
}

} // namespace

FileDialog::FileDialog(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
    : QFileDialog(parent, caption, folderOf(folder), filter)
{
    setOption(DontUseNativeDialog);
    guardLists(this);
    // Selected only now: a selected file has its kind told at once.
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        selectFile(QFileInfo(folder).fileName());
}

QString FileDialog::openFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
{
    FileDialog dialog(parent, caption, folder, filter);
    dialog.setFileMode(ExistingFile);
    if (dialog.exec() != Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void FileDialog::guardLists(QObject *within)
{
    if (!within)
        return;
    if (auto *dialog = qobject_cast<QFileDialog *>(within)) {
        if (dialog->iconProvider() != &nameOnly())
            dialog->setIconProvider(&nameOnly());
        // Without 重命名, 删除 and 新建文件夹, and with lists that move nothing dropped on them.
        dialog->setOption(ReadOnly);
        // Nor is a file dragged out of them, for another program to move.
        for (QAbstractItemView *view : dialog->findChildren<QAbstractItemView *>())
            if (qobject_cast<QFileSystemModel *>(view->model()))
                view->setDragDropMode(QAbstractItemView::NoDragDrop);
    }
    for (QFileSystemModel *list : within->findChildren<QFileSystemModel *>()) {
        if (list->iconProvider() != &nameOnly())
            list->setIconProvider(&nameOnly());
        list->setReadOnly(true);
    }
}

} // namespace jxc
