#pragma once

#include <QPlainTextEdit>

namespace jxc {

// A remark's text box, as high as a one-line box: a line of its font does not quite fit it. Qt
// then lets such a box scroll one step past its last line, and it shows nothing at all; this one
// always keeps a line of what it holds in view. Nor does Qt bring a line that does not fit into
// view as the cursor goes to it within a paragraph wrapped in the box: this one shows the line
// holding the cursor as the remark is typed.
class RemarkBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit RemarkBox(QWidget *parent = nullptr);

    // Shows `text` from its first line; a box that holds it already keeps its cursor.
    void setRemark(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    void keepALineInView();
    void showCursorLine();
};

} // namespace jxc
