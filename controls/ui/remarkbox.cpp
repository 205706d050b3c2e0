#include "controls/ui/remarkbox.h"

#include <QScrollBar>

namespace jxc {

RemarkBox::RemarkBox(QWidget *parent) : QPlainTextEdit(parent)
{
    // The box scrolls by lines: the scroll bar's value is the line at its top.
    QScrollBar *lines = verticalScrollBar();
    connect(lines, &QScrollBar::valueChanged, this, &RemarkBox::keepALineInView);
    connect(lines, &QScrollBar::rangeChanged, this, &RemarkBox::keepALineInView);
}

void RemarkBox::setRemark(const QString &text)
{
    if (toPlainText() != text)
        setPlainText(text);
    verticalScrollBar()->setValue(0);
}

void RemarkBox::keepALineInView()
{
    const int last = qMax(0, document()->lineCount() - 1);
    if (verticalScrollBar()->value() > last)
        verticalScrollBar()->setValue(last);
}

} // namespace jxc
