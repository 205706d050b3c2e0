#include "core/ui/changedelsewhere.h"

#include "core/database.h"
#include "core/ui/messagebox.h"

#include <QMessageBox>

namespace jxc {

void showChangedElsewhere(QWidget *window, const QString &refusal, const std::function<void()> &showStored)
{
    try {
        showStored();
    } catch (const DbError &) {
        // The refusal below says what matters: nothing of the input was stored.
    }
    MessageBox box(QMessageBox::Warning, QString(), refusal, QMessageBox::Ok, window);
    box.exec();
}

} // namespace jxc
