#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace jxc {

struct AppState;
class FrmlistZY;
class Uc_button;

// The staff picker: the salesperson, buyer or clerk of a document, receipt or report filter.
// It holds the code, name and department of the member picked from the staff list; its box,
// which cannot be typed into, shows the code while it has the focus and the name otherwise.
//
//     auto *zy = new UC_ZY(app, this);
//     zy->setUCBH(stored code); zy->setUCMC(stored name);    // showing a record
//     zy->setUClook(!editing);                                // FsCx / FsEdit
//     … zy->UCBH(), zy->UCMC()                                // saving
class UC_ZY : public QWidget {
    Q_OBJECT
public:
    explicit UC_ZY(AppState &app, QWidget *parent = nullptr);

    // The staff code (GZBH). Writing stores it and leaves the box as it is.
    QString UCBH() const { return m_code; }
    void setUCBH(const QString &code) { m_code = code; }
    // The staff name (ZYXM). Writing stores it and shows it in the box.
    QString UCMC() const { return m_name; }
    void setUCMC(const QString &name);
    // The department (BMMC) of the member last picked.
    QString UCBM() const { return m_department; }

    // True makes the browse button do nothing and paints the box in the tooltip colour.
    bool UClook() const { return m_look; }
    void setUClook(bool look);

    QLineEdit *Text1() const { return m_box; }
    Uc_button *Uc_button1() const { return m_button; }

    // The modal staff list, replaced by tests.
    std::function<void(FrmlistZY &list)> showList;

    QSize sizeHint() const override;

signals:
    // A member of staff was picked.
    void Show();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void browse();

    AppState &m_app;
    QLineEdit *m_box;
    Uc_button *m_button;
    QString m_code;
    QString m_name;
    QString m_department;
    bool m_look = false;
};

} // namespace jxc
