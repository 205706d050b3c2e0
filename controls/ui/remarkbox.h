#pragma once

#include <QPlainTextEdit>

namespace jxc {

// A remark's text box, as high as a one-line box: a line of its font does not quite fit it. Qt
// then lets such a box scroll one step past its last line, and it shows nothing at all; this one
// always keeps a line of what it holds in view.
class RemarkBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit RemarkBox(QWidget *parent = nullptr);

    // Shows `text` from its first line; a box that holds it already keeps its cursor.
    void setRemark(const QString &text);

private:
    void keepALineInView();
};

} // namespace jxc
