#pragma once

#include "masterdata/pickerlookup.h"

#include <QSqlRecord>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace jxc {

struct AppState;
class LookupList;
class Uc_button;

// What the customer, supplier and goods pickers share: a code box with a browse button at its
// right end. The browse button lists the file in the lookup list and takes the row picked
// there; the customer and supplier pickers also look a code up whenever the box loses the
// focus with a text in it. A code found or picked leaves its whole row in Rs_frm() and raises
// the picker's event (SHOWKH, ShowKS, SHOWSP); a code not on file empties the box and says so,
// raising nothing.
class CodePicker : public QWidget {
    Q_OBJECT
public:
    CodePicker(AppState &app, PickerKind kind, QWidget *parent = nullptr);

    const PickerSpec &spec() const { return m_spec; }

    // True makes the browse button do nothing (a typed code is still looked up).
    bool UClook = false;
    // True stops typing into the box; the browse button still works.
    bool UcTextLook() const;
    void setUcTextLook(bool locked);

    // The row last found or picked (all its columns); empty after a code not on file.
    const QSqlRecord &Rs_frm() const { return m_rs; }

    QLineEdit *Text1() const { return m_box; }
    Uc_button *Uc_button1() const { return m_button; }

    // The screens, replaced by tests: the not-on-file message, and the modal lookup list (it
    // loads the list; the picked rows are read from the list afterwards).
    std::function<void(const QString &text)> showNotFound;
    std::function<void(LookupList &list)> showList;

    // Looks the code in the box up now, as leaving the box does. For a host whose save is
    // pressed on a button that takes no focus, so that a code typed last is checked too.
    void lookUpTypedCode();

    QSize sizeHint() const override;

protected:
    // The box's text; writing it looks nothing up and raises nothing.
    QString code() const;
    void setCode(const QString &code);
    // Raises the picker's own event.
    virtual void raisePicked() = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void browse();

    AppState &m_app;
    const PickerSpec &m_spec;
    QLineEdit *m_box;
    Uc_button *m_button;
    QSqlRecord m_rs;
    bool m_lookedUp = false; // set by every typed-code lookup, so browse() knows one ran
};

} // namespace jxc
