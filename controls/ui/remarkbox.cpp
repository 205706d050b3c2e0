#include "controls/ui/remarkbox.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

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

void RemarkBox::keyPressEvent(QKeyEvent *event)
{
    QPlainTextEdit::keyPressEvent(event);
    showCursorLine();
}

void RemarkBox::inputMethodEvent(QInputMethodEvent *event)
{
    QPlainTextEdit::inputMethodEvent(event);
    showCursorLine();
}

void RemarkBox::showCursorLine()
{
    if (viewport()->rect().contains(cursorRect().center()))
        return;
    // The scroll bar counts the lines as the box wraps them.
    const QTextCursor at = textCursor();
    const QTextLayout *layout = at.block().layout();
    if (!layout || layout->lineCount() == 0)
        return;
    const int line = layout->lineForTextPosition(at.positionInBlock()).lineNumber();
    verticalScrollBar()->setValue(at.block().firstLineNumber() + line);
}

} // namespace jxc
