#include "core/ui/listclick.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QMouseEvent>

namespace jxc {

namespace {

// Notes, before the view takes a mouse press, whether it falls on the current item: a press on
// another makes that one current, which has called the click by the time the button is released.
class PressOnCurrent : public QObject {
public:
    explicit PressOnCurrent(QAbstractItemView *view) : QObject(view), m_view(view)
    {
        view->viewport()->installEventFilter(this);
    }
    bool onCurrent = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            const QModelIndex at = m_view->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            const QModelIndex current = m_view->currentIndex();
            onCurrent = at.isValid() && at.siblingAtColumn(0) == current.siblingAtColumn(0);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractItemView *m_view;
};

} // namespace

void onListClick(QAbstractItemView *view, const std::function<void(const QModelIndex &)> &click)
{
    auto *press = new PressOnCurrent(view);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, press,
                     [click](const QModelIndex &current) {
                         if (current.isValid())
                             click(current);
                     });
    QObject::connect(view, &QAbstractItemView::clicked, press, [press, click](const QModelIndex &index) {
        if (press->onCurrent)
            click(index);
    });
}

} // namespace jxc
